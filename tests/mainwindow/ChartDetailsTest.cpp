#include "core/Navigation.h"
#include "mainwindow/ChartDetails.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/StreamExport.h"
#include "platform/Numeric.h"
#include "tides/HarmonicConstants.h"
#include "wind/WindState.h"

#include "ChartWindowTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

constexpr float kLat = 50.5f;
constexpr float kLon = -1.3f;

// A position `miles` due north of the point (a minute of latitude is a mile on a meridian).
float North(float miles)
{
    return Single(kLat + miles / 60.0);
}

class ChartDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetChartWindowRecords();
        Wind() = WindState{};
    }
    void TearDown() override { ChartWindowServices() = ChartWindowHooks{}; }

    QString WritePorts(const QList<float> &milesNorth)
    {
        const QString path = m_dir.filePath(QStringLiteral("ports.hc"));
        test::WriteBytes(path, test::PortsNorthOf(kLat, kLon, milesNorth));
        return path;
    }

    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------- point details

TEST_F(ChartDetailsTest, ThePortSearchPicksTheNearestWithinTheRadiusAndOnlyReads)
{
    // Records 1 to 3: 5 nm, 0.5 nm and 1.5 nm away; the farther one stands later in the file.
    const QString file = WritePorts({5.0f, 0.5f, 1.5f});
    EXPECT_EQ(NearestPortRecord(file, kLat, kLon, 2.0f), 2);
    EXPECT_EQ(NearestPortRecord(WritePorts({5.0f, 1.5f}), kLat, kLon, 2.0f), 2);
    EXPECT_EQ(NearestPortRecord(WritePorts({5.0f, 1.5f}), kLat, kLon, 1.0f), 0);
    EXPECT_EQ(NearestPortRecord(WritePorts({0.5f}), kLat, kLon, 0.5f), 0); // strictly within

    // A missing file gives no port and stays missing; a file that cannot be read gives none.
    const QString missing = m_dir.filePath(QStringLiteral("TS/none.hc"));
    EXPECT_EQ(NearestPortRecord(missing, kLat, kLon, 2.0f), 0);
    EXPECT_FALSE(QFile::exists(missing));
    const QString folder = m_dir.filePath(QStringLiteral("folder.hc"));
    QDir().mkpath(folder);
    EXPECT_EQ(NearestPortRecord(folder, kLat, kLon, 2.0f), 0);
}

TEST_F(ChartDetailsTest, DiamondsAndWrecksNearThePoint)
{
    QList<Diamond> diamonds(3);
    diamonds[1].lat = North(3.0f);
    diamonds[1].Lon = kLon;
    diamonds[2].lat = North(0.8f);
    diamonds[2].Lon = kLon;
    EXPECT_TRUE(DiamondWithin(diamonds, kLat, kLon, 1.0f));
    EXPECT_FALSE(DiamondWithin(diamonds, kLat, kLon, 0.7f));
    // Entry 0 is no diamond, even at the point itself.
    diamonds[0].lat = kLat;
    diamonds[0].Lon = kLon;
    EXPECT_FALSE(DiamondWithin(diamonds.mid(0, 2), kLat, kLon, 1.0f));
}

// ---------------------------------------------------------------- GRIB wind

QString ExpectedRequest(const QString &bounds)
{
    QStringList hours;
    for (int h = 0; h <= 120; h += 3)
        hours << QString::number(h);
    return QStringLiteral("send gfs:") + bounds + QStringLiteral("|0.25,0.25|") + hours.join(QLatin1Char(','))
           + QStringLiteral("|WIND");
}

TEST_F(ChartDetailsTest, GribRequestsOfTheExamplesInEveryLocale)
{
    struct Case {
        float lower, upper, left, right;
        const char *bounds;
    };
    const Case cases[] = {
        {50.2f, 51.0f, -1.5f, 0.3f, "50N,52N,2.5W,1E"},
        {50.2f, 51.0f, -2.0f, 0.3f, "50N,52N,3W,1E"},   // -2.5 lies on a half: up to 3
        {0.2f, 1.1f, 10.0f, 11.3f, "0.5S,2N,10E,12E"},  // -0.3 is south
        {-34.0f, -33.2f, 150.6f, 151.7f, "35S,33S,150.5E,152.5E"},
    };
    const auto check = [&] {
        for (const Case &c : cases) {
            ChartRecord chart;
            chart.LowerLat = c.lower;
            chart.UpperLat = c.upper;
            chart.LeftLon = c.left;
            chart.rightLon = c.right;
            EXPECT_EQ(GribRequestText(chart), ExpectedRequest(QLatin1String(c.bounds))) << c.bounds;
        }
    };
    check();

    // A decimal-comma locale in C and in Qt, checked to be in force, changes nothing.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (locales-all)";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_EQ(std::string(buffer), "2,5");
    EXPECT_EQ(QLocale().toString(2.5), QStringLiteral("2,5"));
    check();
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(ChartDetailsTest, GribWindIsLookedUpForWhenTheBoatPassesEachPoint)
{
    // Points 10 and then 15 nm apart along a meridian, at 5 knots: 0, 2 and 5 hours out.
    QList<RouteLeg> legs(4);
    const float miles[] = {0, 0, 10, 25};
    for (int i = 1; i <= 3; ++i) {
        legs[i].StartLat = North(miles[i]);
        legs[i].StartLon = kLon;
        legs[i].LegSpeed = 5.0f;
    }
    ProgramState &state = State();
    state.SelectedDayOfYear = 365;
    state.SelectedYear = 2026;
    state.SelectedTimeOfDay = 21.0f;
    QList<std::tuple<int, int, float>> asked;
    ChartWindowServices().GetWindAt = [&](float lat, float, int16_t day, int16_t year,
                                          float time) -> std::optional<WindAtPoint> {
        asked << std::tuple{int(day), int(year), time};
        if (lat > North(20.0f))
            return std::nullopt; // the third point lies outside the GRIB area
        return WindAtPoint{10.0f + lat - kLat, 200.0f};
    };
    ChartWindow().GribGapWarned = -1;
    FillRouteWinds(WindSource::Grib, state, ChartWindow(), legs, 14.0f, 292.0f);
    ASSERT_EQ(asked.size(), 3);
    const std::tuple<int, int, float> expected[] = {{365, 2026, 21.0f}, {365, 2026, 23.0f}, {1, 2027, 2.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<0>(asked[i]), std::get<0>(expected[i])) << i;
        EXPECT_EQ(std::get<1>(asked[i]), std::get<1>(expected[i])) << i;
        EXPECT_NEAR(std::get<2>(asked[i]), std::get<2>(expected[i]), 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(legs[3].WindSpeed, legs[2].WindSpeed); // the last wind found
    EXPECT_FLOAT_EQ(Wind().LegWinds[1][3], 14.0f);          // the entered wind
    EXPECT_FLOAT_EQ(Wind().LegWinds[2][3], 292.0f);
    EXPECT_FLOAT_EQ(Wind().LegWinds[1][2], legs[2].WindSpeed);
    EXPECT_EQ(ChartWindow().GribGapWarned, 0);

    // No GRIB data at all: every point has the entered wind.
    ChartWindowServices().GetWindAt = nullptr;
    FillRouteWinds(WindSource::Grib, state, ChartWindow(), legs, 14.0f, 292.0f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(legs[i].WindSpeed, 14.0f) << i;
        EXPECT_FLOAT_EQ(Wind().LegWinds[1][size_t(i)], 14.0f) << i;
    }
    // Points beyond the hundred laid-point winds keep theirs in the leg only.
    QList<RouteLeg> long_(103);
    FillRouteWinds(WindSource::Entered, state, ChartWindow(), long_, 9.0f, 90.0f);
    EXPECT_FLOAT_EQ(long_[102].WindSpeed, 9.0f);
    EXPECT_FLOAT_EQ(Wind().LegWinds[1][100], 9.0f);
}

// ---------------------------------------------------------------- stream export

TEST_F(ChartDetailsTest, StreamRecordTextsOfTheExamples)
{
    EXPECT_EQ(StreamLatitudeText(double(50.7833333f)), QStringLiteral("50.783332"));
    EXPECT_EQ(StreamLongitudeText(double(-1.28333333f)), QStringLiteral("-1.2833333"));
    EXPECT_EQ(StreamLongitudeText(double(1.2833333f)), QStringLiteral("1.2833333"));
    EXPECT_EQ(StreamLatitudeText(50.5), QStringLiteral("50.5"));
    const std::pair<float, const char *> values[] = {
        {2.0f, "2.0000"}, {0.0f, "0.0000"}, {-1.23456f, "-1.234"}, {12.3456f, "12.345"}, {-0.00001f, "0.0000"},
    };
    for (const auto &[value, text] : values)
        EXPECT_EQ(StreamValueText(value), QLatin1String(text)) << value;
    EXPECT_EQ(StreamDateText(7, 3, 2026), QStringLiteral("07/03/2026"));
}

// A stand-in for the stream subsystem: two diamonds with fixed streams, and a writer of the
// 28-byte records (position record first into an empty file, value records after the last).
class StreamExportTest : public ChartDetailsTest {
protected:
    void SetUp() override
    {
        ChartDetailsTest::SetUp();
        ChartWindowHooks &hooks = ChartWindowServices();
        hooks.CalculateDiamondStreams = [] { return 3; };
        hooks.DiamondStream = [](int d) {
            DiamondStreamValue v;
            v.StreamId = d == 1 ? QStringLiteral("9999-1    ") : d == 2 ? QStringLiteral("9999-12   ") : QStringLiteral("7         ");
            v.Lat = double(50.7833333f);
            v.Lon = double(-1.28333333f);
            v.Direction = d == 1 ? 90.0f : 180.0f;
            v.Rate = 2.0f;
            return v;
        };
        hooks.SaveStreamsText = [this](const QString &folder, const QString &file, const QString &lat, const QString &lon,
                                       const QString &date, const QString &time, const QString &value) {
            ++m_writes;
            if (m_failAt == m_writes)
                return false;
            QFile out(folder + QLatin1Char('/') + file);
            if (!out.open(QIODevice::Append))
                return false;
            const auto field = [](const QString &text, int width) { return text.left(width).leftJustified(width).toLatin1(); };
            if (out.size() < 28)
                out.write(field(lat, 10) + ',' + field(lon, 10) + "     \r\n");
            out.write(field(date, 10) + ',' + field(time, 8) + ',' + field(value, 6) + "\r\n");
            return true;
        };
        hooks.UpdateRefPortStates = [this](bool, float t) { m_refPortTimes << t; };
    }

    StreamExportResult Run(int16_t dayOfYear, int16_t year)
    {
        State().SelectedDayOfYear = dayOfYear;
        State().SelectedYear = year;
        State().SelectedTimeOfDay = 15.25f;
        StreamExportSteps steps;
        steps.showCaption = [this](const QString &caption) { m_lastCaption = caption; };
        return ExportTidalStreams(m_dir.path(), m_dir.path(), State(), steps);
    }
    QStringList Lines(const QString &file) const
    {
        return QString::fromLatin1(test::ReadBytes(m_dir.filePath(QStringLiteral("VelmoraFiles/TidalComponents/")) + file))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    int m_writes = 0;
    int m_failAt = 0;
    QList<float> m_refPortTimes;
    QString m_lastCaption;
};

TEST_F(StreamExportTest, ThirtyFourWholeDaysFromMidnightAcrossTheYearEnd)
{
    // From 20 December: the dates run on into January.
    ASSERT_EQ(Run(354, 2026), StreamExportResult::Finished);
    const QStringList x = Lines(QStringLiteral("9999-1-X.txt"));
    ASSERT_EQ(x.size(), 1 + 34 * 24);
    EXPECT_EQ(x[0], QStringLiteral("50.783332 ,-1.2833333     "));
    EXPECT_EQ(x[1], QStringLiteral("20/12/2026,00:00:00,2.0000"));
    EXPECT_EQ(x[24], QStringLiteral("20/12/2026,23:00:00,2.0000"));
    EXPECT_EQ(x[25], QStringLiteral("21/12/2026,00:00:00,2.0000"));
    EXPECT_EQ(x[12 * 24 + 1], QStringLiteral("01/01/2027,00:00:00,2.0000"));
    EXPECT_EQ(x.last(), QStringLiteral("22/01/2027,23:00:00,2.0000"));
    EXPECT_EQ(Lines(QStringLiteral("9999-1-Y.txt"))[1], QStringLiteral("20/12/2026,00:00:00,0.0000"));
    EXPECT_EQ(Lines(QStringLiteral("9999-12-Y.txt"))[1], QStringLiteral("20/12/2026,00:00:00,-2.000"));
    for (const QString &line : x)
        EXPECT_EQ(line.size(), 26);
    // A diamond whose id has two characters or fewer gets no files.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("VelmoraFiles/TidalComponents/7-X.txt"))));
    // The time is left at 00:00 of the day after the last, user-set.
    EXPECT_EQ(State().SelectedDayOfYear, 23);
    EXPECT_EQ(State().SelectedYear, 2027);
    EXPECT_EQ(State().SelectedTimeOfDay, 0.0f);
    EXPECT_EQ(State().TimeSetByUser, -1);
    EXPECT_EQ(m_refPortTimes.first(), 0.0f);
    EXPECT_EQ(m_lastCaption, QStringLiteral("22/01/2027, 23:00:00"));

    // A second run appends a second series to the same files.
    ASSERT_EQ(Run(60, 2024), StreamExportResult::Finished);
    const QStringList again = Lines(QStringLiteral("9999-1-X.txt"));
    ASSERT_EQ(again.size(), 1 + 2 * 34 * 24);
    EXPECT_EQ(again[1 + 34 * 24], QStringLiteral("29/02/2024,00:00:00,2.0000"));
}

TEST_F(StreamExportTest, AFailedWriteEndsTheRunThere)
{
    m_failAt = 5;
    EXPECT_EQ(Run(100, 2026), StreamExportResult::WriteFailed);
    EXPECT_EQ(m_writes, 5); // the four of the first hour, then the first of the second
    EXPECT_EQ(Lines(QStringLiteral("9999-1-X.txt")).size(), 1 + 1);
    // The folder is made by the export itself; a file in its way stops the run before any write.
    QDir(m_dir.filePath(QStringLiteral("VelmoraFiles"))).removeRecursively();
    test::WriteBytes(m_dir.filePath(QStringLiteral("VelmoraFiles")), "in the way");
    m_writes = 0;
    QString error;
    State().SelectedDayOfYear = 100;
    State().SelectedYear = 2026;
    EXPECT_EQ(ExportTidalStreams(m_dir.path(), m_dir.path(), State(), {}, &error), StreamExportResult::FolderFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m_writes, 0);
}

} // namespace
