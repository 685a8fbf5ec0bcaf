#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "streams/HarmonicStreamGrid.h"
#include "tides/HarmonicConstants.h"
#include "tides/TideHtPrediction.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Two grid records packed by Python's struct module: point k at 50 + k/10 N, 1 W, identifier
// "GRID-k", east values 1..15 times k, "NORTH-k", north values 101..115.
QByteArray PythonGridFile()
{
    const QByteArray script = R"(
import struct, sys
out = b''
for k in (1, 2):
    out += struct.pack('<3f', 50 + k / 10, -1.0, 7.0)
    out += ('GRID-%d' % k).ljust(12).encode('ascii')
    out += struct.pack('<15f', *[float(v * k) for v in range(1, 16)])
    out += ('NORTH-%d' % k).ljust(12).encode('ascii')
    out += struct.pack('<15f', *[float(100 + v) for v in range(1, 16)])
sys.stdout.write(out.hex())
)";
    const auto hex = RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    return hex ? QByteArray::fromHex(*hex) : QByteArray();
}

StreamGridRecord PointWith(float amplitude, float eastPhase, float northPhase)
{
    StreamGridRecord p;
    p.Lat = 50.5f;
    p.Lon = -1.5f;
    p.East[StreamGridRecord::M2Amplitude] = amplitude;
    p.East[StreamGridRecord::M2Phase] = eastPhase;
    p.North[StreamGridRecord::M2Amplitude] = amplitude;
    p.North[StreamGridRecord::M2Phase] = northPhase;
    return p;
}

TEST(StreamGridFile, EveryRecordAsPythonPacksIt)
{
    const QByteArray bytes = PythonGridFile();
    ASSERT_EQ(bytes.size(), 312);
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("HarmTS/Sample Chart.l27")), bytes + QByteArray(40, '\0'));
    ScriptedMessages messages;
    QList<StreamGridRecord> grid;
    QList<GridStreamResult> results;
    ASSERT_TRUE(LoadStreamGrid(dir.filePath(QStringLiteral("HarmTS")), QStringLiteral("Sample Chart.l27"), 2026, 100, 12,
                               grid, results));
    // Both records, the last one too; the 40 bytes after them are no record and are named.
    ASSERT_EQ(grid.size(), 2);
    ASSERT_EQ(results.size(), 2);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("part-record of 40 bytes")));
    const StreamGridRecord &two = grid[1];
    EXPECT_FLOAT_EQ(two.Lat, 50.2f);
    EXPECT_EQ(two.Id, QStringLiteral("GRID-2      "));
    EXPECT_EQ(two.East[StreamGridRecord::M2Amplitude], 4); // byte 28
    EXPECT_EQ(two.East[StreamGridRecord::O1Phase], 22);    // byte 64
    EXPECT_EQ(two.Id2, QStringLiteral("NORTH-2     "));
    EXPECT_EQ(two.North[StreamGridRecord::M2Amplitude], 102); // byte 100
    EXPECT_EQ(two.North[StreamGridRecord::O1Phase], 111);     // byte 136
    EXPECT_EQ(results[1].Id, two.Id);
    EXPECT_EQ(grid[0].ToBytes() + grid[1].ToBytes(), bytes);
}

// An identifier outside the code page holds nine bytes of UTF-8 after the mark.
TEST(StreamGridFile, IdentifiersOfEveryScriptReadBackAsWritten)
{
    const std::pair<QString, QString> ids[] = {{QStringLiteral("Кар-12"), QStringLiteral("Сев-1")},
                                               {QStringLiteral("Łódź"), QStringLiteral("Łódź N")},
                                               {QStringLiteral("海図"), QStringLiteral("海図北")},
                                               {QStringLiteral("CAFÉ–BAR"), QStringLiteral("JOSÉ’S N°2")}};
    for (const auto &[east, north] : ids) {
        SCOPED_TRACE(east.toStdString());
        StreamGridRecord point = PointWith(1, 0, 90);
        point.Id = east;
        point.Id2 = north;
        const StreamGridRecord back = StreamGridRecord::FromBytes(point.ToBytes());
        EXPECT_EQ(back.Id.trimmed(), east);
        EXPECT_EQ(back.Id2.trimmed(), north);
    }
}

// Identifiers as a grid file in the code page holds them, whose bytes also form UTF-8, read as
// the code page and are written back unchanged.
TEST(StreamGridFile, CodePageIdentifiersReadAsTheCodePage)
{
    QByteArray bytes;
    for (const test::CodePageName &name : CodePageNames()) {
        StreamGridRecord point = PointWith(1, 0, 90);
        const QByteArray record = point.ToBytes();
        bytes += record.first(12) + name.bytes.leftJustified(12, ' ') + record.sliced(24, 60)
                 + name.bytes.leftJustified(12, ' ') + record.sliced(96);
    }
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("Grid.l27")), bytes);
    const auto grid = ReadStreamGridFile(dir.filePath(QStringLiteral("Grid.l27")));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Records.size(), CodePageNames().size());
    for (qsizetype i = 0; i < grid->Records.size(); ++i) {
        SCOPED_TRACE(CodePageNames()[i].text.toStdString());
        EXPECT_EQ(grid->Records[i].Id.trimmed(), CodePageNames()[i].text);
        EXPECT_EQ(grid->Records[i].Id2.trimmed(), CodePageNames()[i].text);
        EXPECT_EQ(grid->Records[i].ToBytes(),
                  bytes.sliced(i * StreamGridRecord::RecordSize, StreamGridRecord::RecordSize));
    }
}

TEST(StreamGridStreams, RateAndDirectionFromTheComponents)
{
    // Equal east and north tides run along the diagonal: towards 045 or 225 degrees.
    const GridStreamResult diagonal = ComputeGridStreams({PointWith(1.5f, 40, 40)}, 2026, 100, 9.5f)[0];
    EXPECT_NEAR(diagonal.East, diagonal.North, 1e-6);
    EXPECT_NEAR(diagonal.Rate, std::sqrt(2.0) * std::abs(diagonal.East), 1e-5);
    const double d = diagonal.Direction;
    EXPECT_TRUE(std::abs(d - 45) < 1e-3 || std::abs(d - 225) < 1e-3) << d;
    EXPECT_FLOAT_EQ(diagonal.DirectionRadians, float(d * 0.017453293));

    // A quarter period apart the stream turns round the compass at a steady rate.
    std::vector<double> rates;
    for (float t : {1.0f, 4.0f, 7.0f, 10.0f})
        rates.push_back(ComputeGridStreams({PointWith(1.0f, 0, 90)}, 2026, 100, t)[0].Rate);
    for (double r : rates)
        EXPECT_NEAR(r, rates[0], 0.02);

    // Midnight is taken as one minute past, on a copy of the time.
    const StreamGridRecord p = PointWith(1.2f, 10, 70);
    float midnight = 0;
    EXPECT_EQ(ComputeStreamComponent(p, true, 2026, 100, midnight), ComputeStreamComponent(p, true, 2026, 100, 1.0f / 60));
    EXPECT_EQ(midnight, 0);
    EXPECT_EQ(ComputeGridStreams({StreamGridRecord{}}, 2026, 100, 5)[0].Rate, 0);
}

// A grid point with M2 alone, against the M2 term of the day prediction of a port with the same
// M2 alone, at the same moments counted from the same midnight: the grid's component is that
// term, in knots for metres, and the other component of the point is nothing. (The day
// prediction is checked against an independent harmonic sum in the tide tests; its printed
// day starts a day earlier, whose speeds differ by up to a degree a day, so the samples of a
// run from the grid's own midnight are the ones to compare.)
TEST(StreamGridStreams, AComponentOfM2AloneIsTheDayPredictionsM2Term)
{
    constexpr float kAmplitude = 1.7f;
    constexpr float kPhase = 123;
    HarmonicConstantsRecord port;
    port.M2H = kAmplitude;
    port.M2g = kPhase;
    const int16_t year = 2026;
    const int16_t dayOfYear = 100; // 10 April
    const QList<HarmonicTerms> day = HarmonicDaySamples(port, kAmplitude, year, dayOfYear);

    StreamGridRecord east;
    east.East[StreamGridRecord::M2Amplitude] = kAmplitude;
    east.East[StreamGridRecord::M2Phase] = kPhase;
    StreamGridRecord north;
    north.North[StreamGridRecord::M2Amplitude] = kAmplitude;
    north.North[StreamGridRecord::M2Phase] = kPhase;
    for (const int sample : {3, 18, 57, 102, 141}) { // 00:30, 03:00, 09:30, 17:00, 23:30
        const HarmonicTerms &term = day[sample];
        SCOPED_TRACE(term.t);
        ASSERT_NEAR(term.t, sample / 6.0, 1e-4);
        EXPECT_NEAR(ComputeStreamComponent(east, true, year, dayOfYear, term.t), term.M2, 1e-5);
        EXPECT_EQ(ComputeStreamComponent(east, false, year, dayOfYear, term.t), 0);
        EXPECT_NEAR(ComputeStreamComponent(north, false, year, dayOfYear, term.t), term.M2, 1e-5);
        EXPECT_EQ(ComputeStreamComponent(north, true, year, dayOfYear, term.t), 0);
    }
    // The M2 term swings through its whole amplitude over the day, so these are no zeros.
    EXPECT_GT(std::abs(day[57].M2), 1.0f);
}

// The chart window's grid: the file of the configured stream area (its name trimmed) in the
// program folder's HarmTS, computed for the prediction time, and computed again after the time
// moved; a name that would leave that folder reads nothing.
TEST(StreamGridOfTheChart, TheStreamAreasFileForThePredictionTime)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    QList<StreamGridRecord> points{PointWith(1.2f, 10, 70), PointWith(0.4f, 200, 250)};
    points[1].Lat = 50.6f;
    WriteBytes(dir.filePath(QStringLiteral("HarmTS/Solent West.l27")), points[0].ToBytes() + points[1].ToBytes());
    ConfigurationRecord config;
    config.StreamAreaName.setText(QStringLiteral("  Solent West "));
    ProgramState state;
    state.SelectedYear = 2026;
    state.SelectedDayOfYear = 100;
    state.SelectedTimeOfDay = 9.5f;

    ASSERT_TRUE(LoadChartStreamGrid(dir.path(), config, state));
    ASSERT_EQ(StreamGrid().size(), 2);
    EXPECT_EQ(StreamGrid()[1].ToBytes(), points[1].ToBytes());
    const auto rates = [](const QList<GridStreamResult> &results) {
        QList<float> r;
        for (const GridStreamResult &g : results)
            r << g.Rate;
        return r;
    };
    EXPECT_EQ(rates(GridStreamResults()), rates(ComputeGridStreams(points, 2026, 100, 9.5f)));

    state.SelectedTimeOfDay = 10.0f;
    ComputeChartGridStreams(state);
    EXPECT_EQ(rates(GridStreamResults()), rates(ComputeGridStreams(points, 2026, 100, 10.0f)));
    EXPECT_NE(rates(GridStreamResults()), rates(ComputeGridStreams(points, 2026, 100, 9.5f)));
    EXPECT_TRUE(messages.texts().isEmpty());

    // The area's name in the catalogue and its file's name may differ in case.
    config.StreamAreaName.setText(QStringLiteral("SOLENT WEST"));
    ASSERT_TRUE(LoadChartStreamGrid(dir.path(), config, state));
    EXPECT_EQ(StreamGrid().size(), 2);

    config.StreamAreaName.setText(QStringLiteral("../Solent West"));
    WriteBytes(dir.filePath(QStringLiteral("Solent West.l27")), points[0].ToBytes());
    EXPECT_FALSE(LoadChartStreamGrid(dir.filePath(QStringLiteral("HarmTS")), config, state));
    EXPECT_TRUE(StreamGrid().isEmpty());
    EXPECT_TRUE(GridStreamResults().isEmpty());
}

TEST(StreamsText, FixedWidthLinesWithAHeaderFirst)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QString folder = dir.filePath(QStringLiteral("VelmoraFiles/TidalComponents"));
    ASSERT_TRUE(SaveStreamsText(folder, QStringLiteral("9999-1.txt"), QStringLiteral("50.42.00N"),
                                QStringLiteral("001.33.54W"), QStringLiteral("12/03/2026 extra"), QStringLiteral("10:30"),
                                QStringLiteral("1.25")));
    ASSERT_TRUE(SaveStreamsText(folder, QStringLiteral("9999-1.txt"), QStringLiteral("ignored"), QStringLiteral("ignored"),
                                QStringLiteral("12/03/2026"), QStringLiteral("11:00"), QStringLiteral("-0.75")));
    const QByteArray text = ReadBytes(folder + QStringLiteral("/9999-1.txt"));
    EXPECT_EQ(text, QByteArray("50.42.00N ,001.33.54W     \r\n"
                               "12/03/2026,10:30   ,1.25  \r\n"
                               "12/03/2026,11:00   ,-0.75 \r\n"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // A folder that cannot be made: the failure is told and nothing is written.
    WriteBytes(dir.filePath(QStringLiteral("blocked")), "a file");
    EXPECT_FALSE(SaveStreamsText(dir.filePath(QStringLiteral("blocked")), QStringLiteral("x.txt"), {}, {}, {}, {}, {}));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Error saving stream to text \n")));
}

} // namespace
