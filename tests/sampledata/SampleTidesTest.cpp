// The sample area's reference ports predict tides a Solent skipper would recognise: Portsmouth's
// published levels are about MHWS 4.7 m, MHWN 3.8 m, MLWN 1.9 m, MLWS 0.8 m above chart datum.
// And over a whole year their high and low waters stay close to those of a full harmonic
// prediction from every constituent of the station the records were made from.

#include "SampleFixture.h"
#include "TestSupport.h"
#include "platform/FixedRecord.h"
#include "tides/HarmonicConstants.h"
#include "tides/TideHtPrediction.h"

#if VELMORA_HAVE_LIBTCD
#include "LibtcdOracle.h"
#endif

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace velmora {
namespace {

// The shipped port files, written before texts could be anything but the single-byte code page:
// every record reads and, its texts set again as the program uses them, writes back byte for byte.
TEST(SampleTides, EveryPortRecordReadsAndRewritesByteForByte)
{
    for (const char *file : {"TS/UK.hc", "TS/Refports.hc", "Refports.hc"}) {
        SCOPED_TRACE(file);
        const QString path = test::SampleFile(QString::fromLatin1(file));
        const QByteArray bytes = test::ReadBytes(path);
        const auto records = ReadHarmonicFile(path);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size() * HarmonicConstantsRecord::RecordSize, bytes.size());
        for (qsizetype i = 0; i < records->size(); ++i) {
            const int size = HarmonicConstantsRecord::RecordSize;
            const QByteArray stored = bytes.mid(i * size, size);
            HarmonicConstantsRecord record = (*records)[i];
            EXPECT_EQ(record.PortName.text(), DecodeWindows1252(stored.mid(5, 31)).trimmed());
            record.PortNumber.setText(record.PortNumber.text());
            record.PortName.setText(record.PortName.text());
            record.ZoneLetter.setText(record.ZoneLetter.text());
            ASSERT_EQ(record.ToBytes(), stored) << "record " << i + 1;
        }
    }
}

TEST(SampleTides, PortsmouthRangesLookLikeTheSolent)
{
    const auto ports = ReadHarmonicFile(test::SampleFile(QStringLiteral("Refports.hc")));
    ASSERT_TRUE(ports.has_value());
    ASSERT_GE(ports->size(), 1);
    const HarmonicConstantsRecord &portsmouth = ports->first();
    ASSERT_EQ(portsmouth.PortName.text(), QStringLiteral("Portsmouth"));

    float highest = -99, lowest = 99, smallestRange = 99, largestRange = 0;
    TidePredictionTables tables;
    for (int16_t day = 1; day <= 365; day += 2) {
        PredictDayHeights(portsmouth, 2026, 0, day, false, tables);
        float dayHigh = -99, dayLow = 99;
        for (int m = 1; m <= 145; ++m) { // 00:00 to 24:00
            dayHigh = std::max(dayHigh, tables.TideEvents[size_t(m)].Height);
            dayLow = std::min(dayLow, tables.TideEvents[size_t(m)].Height);
        }
        highest = std::max(highest, dayHigh);
        lowest = std::min(lowest, dayLow);
        smallestRange = std::min(smallestRange, dayHigh - dayLow);
        largestRange = std::max(largestRange, dayHigh - dayLow);
    }
    EXPECT_GT(highest, 4.3f);
    EXPECT_LT(highest, 5.4f);
    EXPECT_GT(lowest, -0.4f);
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(smallestRange, 1.0f); // neaps
    EXPECT_LT(smallestRange, 2.6f);
    EXPECT_GT(largestRange, 3.4f); // springs
    EXPECT_LT(largestRange, 5.0f);
}

#if VELMORA_HAVE_LIBTCD

constexpr int kYear = 2027;

struct TideEvent {
    double hours; // after 0:00 UTC on 1 January
    double height;
    bool high;
};

// The station's full prediction: its mean level above chart datum and every constituent it
// has, with the speed, equilibrium argument and node factor of the libtcd tide database.
class FullPrediction {
public:
    static std::optional<FullPrediction> ForStation(const QString &station, QString *error)
    {
        const auto levels = test::ReadCsv(test::SampleToolsFile(QStringLiteral("ticon-constants.csv")));
        const auto harmonics = test::ReadCsv(test::SampleToolsFile(QStringLiteral("ticon-harmonics.csv")));
        if (!levels || !harmonics) {
            *error = QStringLiteral("the station snapshots cannot be read");
            return std::nullopt;
        }
        FullPrediction full;
        for (const QStringList &row : levels->rows) {
            if (levels->value(row, QStringLiteral("id")) == station)
                full.m_level = levels->number(row, QStringLiteral("MSL")) - levels->number(row, QStringLiteral("LAT"));
        }
        struct Constant {
            std::string name;
            double amplitude, phase;
        };
        std::vector<Constant> constants;
        std::vector<std::string> wanted;
        for (const QStringList &row : harmonics->rows) {
            if (harmonics->value(row, QStringLiteral("id")) != station)
                continue;
            const std::string name = harmonics->value(row, QStringLiteral("constituent")).toStdString();
            constants.push_back({name, harmonics->number(row, QStringLiteral("amplitude")),
                                 harmonics->number(row, QStringLiteral("phase"))});
            for (const auto &[part, k] : Parts(name))
                wanted.push_back(part);
        }
        const auto tcd = test::TcdConstituents(kYear, wanted, error);
        if (!tcd)
            return std::nullopt;
        for (const Constant &c : constants) {
            double speed = 0, argument = 0, factor = 1;
            for (const auto &[part, k] : Parts(c.name)) {
                const test::TcdConstituent &t = tcd->at(part);
                speed += k * t.speed;
                argument += k * t.equilibrium;
                factor *= std::pow(t.nodeFactor, std::abs(k));
            }
            if (!Parts(c.name).empty())
                full.m_waves.push_back({c.amplitude * factor, speed, argument - c.phase});
        }
        return full;
    }

    double height(double hours) const
    {
        double h = m_level;
        for (const Wave &w : m_waves)
            h += w.amplitude * std::cos((w.speed * hours + w.argument) * M_PI / 180);
        return h;
    }

    // High and low waters of the year, found on a one-minute grid.
    std::vector<TideEvent> events() const
    {
        std::vector<TideEvent> found;
        const int minutes = (QDate(kYear, 12, 31).dayOfYear()) * 24 * 60;
        double before = height(-1.0 / 60), now = height(0);
        for (int m = 0; m < minutes; ++m) {
            const double after = height((m + 1) / 60.0);
            if ((now > before && now > after) || (now < before && now < after))
                found.push_back({m / 60.0, now, now > after});
            before = now;
            now = after;
        }
        return found;
    }

private:
    struct Wave {
        double amplitude, speed, argument;
    };

    // The tide database's constituents that make up one of the package's: the same name, or a
    // spelling of its own, or a sum for the few it lacks (the annual sidebands of M2 and S3, two
    // compound long-period tides). The third-degree tides 3N2 and 3L2 are left out, as the
    // generator leaves them out.
    static std::vector<std::pair<std::string, int>> Parts(const std::string &name)
    {
        static const std::map<std::string, std::vector<std::pair<std::string, int>>> kParts = {
            {"EP2", {{"EPS2", 1}}},
            {"LAMBDA2", {{"LDA2", 1}}},
            {"SGM", {{"SIG1", 1}}},
            {"MA2", {{"M2", 1}, {"SA", -1}}},
            {"MB2", {{"M2", 1}, {"SA", 1}}},
            {"MSQM", {{"MF", 1}, {"MSF", 1}}},
            {"MTM", {{"MF", 1}, {"MM", 1}}},
            {"T3", {{"S3", 1}, {"T2", 1}, {"S2", -1}}},
            {"R3", {{"S3", 1}, {"R2", 1}, {"S2", -1}}},
            {"3N2", {}},
            {"3L2", {}},
        };
        const auto found = kParts.find(name);
        return found != kParts.end() ? found->second : std::vector<std::pair<std::string, int>>{{name, 1}};
    }

    double m_level = 0;
    std::vector<Wave> m_waves;
};

// The program's high and low waters of every day of the year, as the tide window lists them.
std::vector<TideEvent> ProgramEvents(const HarmonicConstantsRecord &port)
{
    std::vector<TideEvent> events;
    TidePredictionTables tables;
    for (QDate date(kYear, 1, 1); date.year() == kYear; date = date.addDays(1)) {
        PredictDayHeights(port, kYear, int16_t(date.month()), int16_t(date.dayOfYear()), false, tables);
        int16_t pointCount = 0;
        float range = 0;
        const int16_t count = FindTurningPoints(pointCount, tables, range);
        for (int k = 1; k <= count; ++k) {
            const TidePoint &p = tables.HighLowWaterList[size_t(k)];
            const auto m = size_t(std::lround(p.Time * 6)) + 1;
            events.push_back({(date.dayOfYear() - 1) * 24.0 + p.Time, p.Height,
                              p.Height > tables.TideEvents[m - 1].Height});
        }
    }
    return events;
}

double Percentile95(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[size_t(std::ceil(0.95 * double(values.size()))) - 1];
}

struct Agreement {
    double highTimeMean = 0, highTimeAbsMean = 0, highTimeP95 = 0; // minutes, program minus full
    double lowTimeMean = 0, lowTimeAbsMean = 0, lowTimeP95 = 0;
    double heightP95 = 0; // metres
    double lowestLow = 0, fullLowestLow = 0;
    int unmatched = 0;
};

// Each of the program's high and low waters against the full prediction's nearest one of the
// same kind within three hours.
Agreement Compare(const std::vector<TideEvent> &program, const std::vector<TideEvent> &full)
{
    Agreement a;
    std::vector<double> highTimes, lowTimes, heights;
    a.lowestLow = a.fullLowestLow = 99;
    for (const TideEvent &e : full) {
        if (!e.high)
            a.fullLowestLow = std::min(a.fullLowestLow, e.height);
    }
    for (const TideEvent &e : program) {
        if (!e.high)
            a.lowestLow = std::min(a.lowestLow, e.height);
        const TideEvent *nearest = nullptr;
        for (const TideEvent &f : full) {
            if (f.high == e.high && std::abs(f.hours - e.hours) < 3 &&
                (!nearest || std::abs(f.hours - e.hours) < std::abs(nearest->hours - e.hours)))
                nearest = &f;
        }
        if (!nearest) {
            ++a.unmatched;
            continue;
        }
        (e.high ? highTimes : lowTimes).push_back((e.hours - nearest->hours) * 60);
        heights.push_back(std::abs(e.height - nearest->height));
    }
    auto mean = [](const std::vector<double> &v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? NAN : sum / double(v.size());
    };
    auto magnitudes = [](std::vector<double> v) {
        for (double &x : v)
            x = std::abs(x);
        return v;
    };
    a.highTimeMean = mean(highTimes);
    a.highTimeAbsMean = mean(magnitudes(highTimes));
    a.highTimeP95 = Percentile95(magnitudes(highTimes));
    a.lowTimeMean = mean(lowTimes);
    a.lowTimeAbsMean = mean(magnitudes(lowTimes));
    a.lowTimeP95 = Percentile95(magnitudes(lowTimes));
    a.heightP95 = Percentile95(heights);
    return a;
}

// The method builds each port from four constituents with their satellites in fixed ratios and
// phases, and the shallow-water tides from powers of the combined M2 and S2 amplitude, so its
// low waters swing too far between springs and neaps at these ports; the fitted records hold
// them within the limits below (the records taken straight from M4 and M6 did not).
TEST(SampleTides, ReferencePortsFollowTheFullPredictionOverAYear)
{
    const auto ports = ReadHarmonicFile(test::SampleFile(QStringLiteral("Refports.hc")));
    ASSERT_TRUE(ports.has_value());
    const struct {
        QString name;
        QString station;
        double lowShortfall;  // metres the lowest low water may fall below the full one's
        double heightP95;     // metres
        double highTimeMean;  // minutes, either way
    } cases[] = {
        {QStringLiteral("Portsmouth"), QStringLiteral("ticon/portsmouth-ptm-gbr-bodc"), 0.32, 0.18, 10},
        // Southampton's double high water leaves the program's single one between the two.
        {QStringLiteral("Southampton"), QStringLiteral("ticon/southampton-sou-gbr-da_idh"), 0.37, 0.25, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto port = std::find_if(ports->begin(), ports->end(),
                                       [&c](const HarmonicConstantsRecord &r) { return r.PortName.text() == c.name; });
        ASSERT_NE(port, ports->end());
        QString error;
        const auto full = FullPrediction::ForStation(c.station, &error);
        ASSERT_TRUE(full) << error.toStdString();

        const Agreement a = Compare(ProgramEvents(*port), full->events());
        std::printf("%s %d: HW time error mean %+.1f min (of sizes %.1f), p95 %.1f min; LW time error mean "
                    "%+.1f min (of sizes %.1f), p95 %.1f min; height error p95 %.3f m; lowest LW %.3f m (full "
                    "prediction %.3f m); %d unmatched\n",
                    qPrintable(c.name), kYear, a.highTimeMean, a.highTimeAbsMean, a.highTimeP95, a.lowTimeMean,
                    a.lowTimeAbsMean, a.lowTimeP95, a.heightP95, a.lowestLow, a.fullLowestLow, a.unmatched);
        EXPECT_GE(a.lowestLow, a.fullLowestLow - c.lowShortfall);
        EXPECT_LE(a.heightP95, c.heightP95);
        EXPECT_LE(std::abs(a.highTimeMean), c.highTimeMean);
        EXPECT_LE(std::abs(a.lowTimeMean), 10);
    }
}

#endif

} // namespace
} // namespace velmora
