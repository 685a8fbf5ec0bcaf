// Day predictions and reference-port curves against an independent harmonic sum: every
// constituent that the four groups stand for, in double precision, with the speed, equilibrium
// argument and node factor of the libtcd tide database, and the ratios and offsets of the
// simplified method typed in here.

#include "core/ProgramState.h"
#include "settings/ConfigurationRecord.h"
#include "tides/RefPortCurves.h"
#include "tides/TideHtPrediction.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#if VELMORA_HAVE_LIBTCD
#include "LibtcdOracle.h"
#endif

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace velmora {
namespace {

#if VELMORA_HAVE_LIBTCD

enum class Group { M2, S2, K1, O1 };

// Each constituent: its group, its amplitude relative to the group's main constituent, and the
// constant the method adds to its argument.
struct OracleTerm {
    const char *name;
    Group group;
    double ratio;
    double offset;
};
const OracleTerm kTerms[] = {
    {"2N2", Group::M2, 0.02534, 30},  {"MU2", Group::M2, 0.03057, 30},   {"N2", Group::M2, 0.19146, 15},
    {"NU2", Group::M2, 0.03636, 15},  {"M2", Group::M2, 1, 0},           {"LDA2", Group::M2, 0.00738, -15},
    {"L2", Group::M2, 0.02827, -15},  {"T2", Group::S2, 0.05861, 0},     {"S2", Group::S2, 1, 0},
    {"K2", Group::S2, 0.27215, 0},    {"PI1", Group::K1, 0.01939, 0},    {"P1", Group::K1, 0.33093, 0},
    {"K1", Group::K1, 1, 0},          {"PHI1", Group::K1, 0.01424, 0},   {"J1", Group::K1, 0.05591, 0},
    {"2Q1", Group::O1, 0.02534, 0},   {"SIG1", Group::O1, 0.03056, 0},   {"Q1", Group::O1, 0.1946, 0},
    {"RHO1", Group::O1, 0.03637, 0},  {"O1", Group::O1, 1, 0},
};

constexpr double kRad = M_PI / 180;

// The height of a port at t hours after 0:00 UTC on 1 January of the year.
class HarmonicSum {
public:
    struct Event {
        double t;
        bool high;
    };

    HarmonicSum(const HarmonicConstantsRecord &port, const std::map<std::string, test::TcdConstituent> &tcd)
        : m_z0(port.Z0)
    {
        for (const OracleTerm &term : kTerms) {
            double H = 0;
            double g = 0;
            switch (term.group) {
            case Group::M2: H = port.M2H, g = port.M2g; break;
            case Group::S2: H = port.S2H, g = port.S2g; break;
            case Group::K1: H = port.K1H, g = port.K1g; break;
            case Group::O1: H = port.O1H, g = port.O1g; break;
            }
            const test::TcdConstituent &c = tcd.at(term.name);
            m_waves.push_back({term.ratio * H * c.nodeFactor, c.speed, c.equilibrium + term.offset - g});
        }
    }

    double height(double t) const
    {
        double h = m_z0;
        for (const Wave &w : m_waves)
            h += w.amplitude * std::cos((w.phase + w.speed * t) * kRad);
        return h;
    }

    double slope(double t) const
    {
        double s = 0;
        for (const Wave &w : m_waves)
            s -= w.amplitude * w.speed * kRad * std::sin((w.phase + w.speed * t) * kRad);
        return s;
    }

    // High and low waters between two times, found to a fraction of a second.
    std::vector<Event> events(double from, double to) const
    {
        std::vector<Event> found;
        const double step = 1.0 / 60;
        for (double a = from; a < to; a += step) {
            double lo = a;
            double hi = a + step;
            const double sa = slope(lo);
            if ((sa > 0) == (slope(hi) > 0))
                continue;
            for (int i = 0; i < 40; ++i) {
                const double mid = (lo + hi) / 2;
                ((slope(mid) > 0) == (sa > 0) ? lo : hi) = mid;
            }
            found.push_back({(lo + hi) / 2, sa > 0});
        }
        return found;
    }

private:
    struct Wave {
        double amplitude;
        double speed;
        double phase;
    };
    double m_z0;
    std::vector<Wave> m_waves;
};

std::optional<HarmonicSum> OracleFor(int year, const HarmonicConstantsRecord &port)
{
    std::vector<std::string> names;
    for (const OracleTerm &term : kTerms)
        names.emplace_back(term.name);
    QString error;
    const auto tcd = test::TcdConstituents(year, names, &error);
    if (!tcd) {
        ADD_FAILURE() << error.toStdString();
        return std::nullopt;
    }
    return HarmonicSum(port, *tcd);
}

TEST(HarmonicOracle, DayPredictionsFollowTheHarmonicSum)
{
    const HarmonicConstantsRecord port = test::PortsmouthRecord();
    for (int year : {1995, 2024, 2061}) {
        SCOPED_TRACE(year);
        const auto oracle = OracleFor(year, port);
        ASSERT_TRUE(oracle);
        TidePredictionTables tables;
        double worstHeight = 0;
        double worstMinutes = 0;
        double sumMinutes = 0;
        int events = 0;
        const int days = QDate::isLeapYear(year) ? 366 : 365;
        for (int day = 1; day <= days; ++day) {
            const int month = QDate(year, 1, 1).addDays(day - 1).month();
            const int16_t steps = PredictDayHeights(port, int16_t(year), int16_t(month), int16_t(day), false, tables);
            ASSERT_EQ(steps, 301);
            const double midnight = (day - 1) * 24.0;
            for (int m = 1; m <= 145; ++m) {
                const TidePoint &p = tables.TideEvents[size_t(m)];
                worstHeight = std::max(worstHeight, std::fabs(p.Height - oracle->height(midnight + p.Time)));
            }
            int16_t points = 0;
            float range = 0;
            const int16_t count = FindTurningPoints(points, tables, range);
            const auto truth = oracle->events(midnight - 2, midnight + 26);
            for (int e = 1; e <= count; ++e) {
                const TidePoint &ours = tables.HighLowWaterList[size_t(e)];
                if (ours.Time <= 1.0 / 6 + 1e-4 || ours.Time >= 24 - 1.0 / 6 - 1e-4)
                    continue;
                const int m = int(std::lround(ours.Time * 6)) + 1;
                const bool high = ours.Height > tables.TideEvents[size_t(m - 1)].Height;
                double nearest = 1e9;
                for (const HarmonicSum::Event &t : truth) {
                    if (t.high == high)
                        nearest = std::min(nearest, std::fabs(midnight + ours.Time - t.t) * 60);
                }
                worstMinutes = std::max(worstMinutes, nearest);
                sumMinutes += nearest;
                ++events;
            }
        }
        const double meanMinutes = sumMinutes / events;
        std::printf("[ oracle   ] %d: heights within %.3f m; %d high and low waters, worst %.1f min, mean %.2f min\n",
                    year, worstHeight, events, worstMinutes, meanMinutes);
        EXPECT_LE(worstHeight, 0.12);
        EXPECT_LE(worstMinutes, 15);
        EXPECT_LE(meanMinutes, 5);
        EXPECT_GT(events, 4 * days * 0.9); // a semidiurnal port: close to four a day
    }
}

TEST(HarmonicOracle, ReferencePortCurvesFollowTheHarmonicSum)
{
    const int year = 2024;
    const HarmonicConstantsRecord port = test::PortsmouthRecord();
    const auto oracle = OracleFor(year, port);
    ASSERT_TRUE(oracle);
    QTemporaryDir dir;
    ASSERT_TRUE(test::WriteHarmonicFile(RefPortsFilePath(dir.path()), {test::NamedPort(QStringLiteral("Other")), port}));
    ProgramState state;
    ConfigurationRecord config;
    RefPortTables tables;
    double worst = 0;
    for (int day : {1, 2, 59, 60, 61, 150, 200, 300, 365, 366}) {
        InitialiseTides(dir.path(), {0, 2}, int16_t(day), int16_t(year), state, config, tables);
        ASSERT_EQ(tables.RefPortCurve.size(), 2);
        const RefPortCurveSamples &curve = tables.RefPortCurve[1];
        for (int s = 1; s <= 433; ++s) {
            const int block = (s - 1) / 144; // 0 the day before, 1 the curve day, 2 the day after
            const int curveDay = day - 1 + std::min(block, 2);
            const double t = (curveDay - 1) * 24.0 + curve[size_t(s)].Time;
            worst = std::max(worst, std::fabs(curve[size_t(s)].Height - oracle->height(t)));
        }
    }
    std::printf("[ oracle   ] reference-port curves %d: heights within %.3f m\n", year, worst);
    EXPECT_LE(worst, 0.12);
}

#else

TEST(HarmonicOracle, DayPredictionsFollowTheHarmonicSum)
{
    GTEST_SKIP() << "libtcd and xtide-data are needed for the harmonic oracle";
}

#endif

} // namespace
} // namespace velmora
