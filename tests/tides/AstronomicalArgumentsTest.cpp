/*
 * Checks the astronomical arguments of the tide module against an outside reference and against
 * their own rules. Daily mean longitudes are compared with an ERFA script run through python3. The
 * script gets one "year day" pair per line on stdin, and each of the five values it returns is
 * compared through a wrapped angle difference. Other tests check that the group phases are whole
 * degrees in range, that day counts running past either end of a year meet the neighbouring year,
 * and that vector components and clockwise-from-north angles convert both ways.
 */
#include "core/Calendar.h"
#include "tides/AstronomicalArguments.h"

#include "TestSupport.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>

namespace velmora {
namespace {

// Difference of two angles in degrees, -180 to 180.
double AngleDifference(double a, double b)
{
    // std::fmod keeps the sign of a - b, so d starts in (-360, 360) and the two corrections fold
    // it into [-180, 180]; for a = 359 and b = 1, d is 358, which becomes -2.
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// The mean longitudes from the IERS 2003 fundamental arguments (python3-erfa) at 0:00 of the
// day (Terrestrial Time about a minute after UTC): s = F + Omega, h = s - D, p = s - l,
// N = Omega, p1 = h - l'.
const char *const kErfaScript = R"(
import sys, math, datetime, erfa
for line in sys.stdin:
    y, d = map(int, line.split())
    jd = 2451544.5 + (datetime.date(y, 1, 1) - datetime.date(2000, 1, 1)).days + d - 1
    t = (jd - 2451545.0 + 69.0 / 86400) / 36525
    l, lp, F, D, Om = erfa.fal03(t), erfa.falp03(t), erfa.faf03(t), erfa.fad03(t), erfa.faom03(t)
    s = F + Om
    h = s - D
    print(y, d, *(math.degrees(v) % 360 for v in (s, h, s - l, Om, h - lp)))
)";

TEST(AstronomicalArguments, MeanLongitudesFollowTheFundamentalArguments)
{
    QByteArray input;
    // Three days are sampled in each year: 1 January, day 183 and the last day, 365 or 366. Over
    // 110 years that gives 330 input lines.
    for (int year = 1991; year <= 2100; ++year) {
        for (int day : {1, 183, IsLeapYear(year) ? 366 : 365})
            input += QByteArray::number(year) + ' ' + QByteArray::number(day) + '\n';
    }
    // The script prints, for each pair, the year, the day and then s, h, p, N and p1 in degrees
    // modulo 360.
    const auto output = test::RunOracle(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kErfaScript)}, input);
    ASSERT_TRUE(output);
    const QList<QByteArray> lines = output->trimmed().split('\n');
    // One output line is needed for each input line, so no pair can be lost without failing here.
    ASSERT_EQ(lines.size(), input.count('\n'));
    double worst = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split(' ');
        // The seven fields are the year, the day and the five longitudes in the order of ours
        // below.
        ASSERT_EQ(f.size(), 7);
        const int year = f[0].toInt();
        const int day = f[1].toInt();
        const MeanLongitudes m = DayMeanLongitudes(int16_t(year), int16_t(day));
        const double ours[5] = {m.s, m.h, m.p, m.N, m.p1};
        for (int i = 0; i < 5; ++i) {
            // The wrapped difference makes 359.99 against 0.01 count as 0.02 degrees, not 359.98.
            const double d = std::fabs(AngleDifference(ours[i], f[2 + i].toDouble()));
            worst = std::max(worst, d);
            EXPECT_LE(d, 0.05) << year << " day " << day << " value " << i;
        }
        // Only s, h, p and N must also lie in [0, 360); p1 is checked only through its difference.
        for (double v : {m.s, m.h, m.p, m.N})
            EXPECT_TRUE(v >= 0 && v < 360) << year << " day " << day;
    }
    // The worst difference is only printed for the log; the 0.05-degree bound above is what fails
    // the test.
    std::printf("[ oracle   ] mean longitudes 1991-2100 within %.4f degrees\n", worst);
}

TEST(AstronomicalArguments, PhasesAreWholeDegreesAndOnlyS2Reaches360)
{
    int s2At360 = 0;
    for (int year = 1990; year <= 2030; ++year) {
        // Day 0 and days 366 and 367 are included on purpose, so each phase rule also holds for
        // days past either end of the year.
        for (int day = 0; day <= 367; ++day) {
            const DailyArguments a = DailyAstronomicalArguments(int16_t(year), int16_t(day));
            for (const GroupArgument *g : {&a.M2, &a.K1, &a.O1}) {
                // M2, K1 and O1 phases must be whole degrees from 0 to 359. S2 may also equal 360,
                // and at least one day in 1990 to 2030 must reach it.
                ASSERT_EQ(g->Phase, std::floor(g->Phase)) << year << " " << day;
                ASSERT_TRUE(g->Phase >= 0 && g->Phase <= 359) << year << " " << day;
            }
            ASSERT_EQ(a.S2.Phase, std::floor(a.S2.Phase));
            ASSERT_TRUE(a.S2.Phase >= 0 && a.S2.Phase <= 360);
            s2At360 += a.S2.Phase == 360;
        }
    }
    EXPECT_GT(s2At360, 0);
}

// Days before 1 January and past 31 December extend the count: they agree with the same date
// reached from the neighbouring year, whose year-start values come from another row or step.
TEST(AstronomicalArguments, DaysBeyondTheYearMeetTheNeighbouringYear)
{
    // Each case names one date twice. For example, 2001 day 0 is 2000 day 366 because 2000 is a
    // leap year, 1992 day 367 is 1993 day 1, and 2025 day 366 is 2026 day 1.
    const struct {
        int year;
        int day;
        int otherYear;
        int otherDay;
    } cases[] = {{1991, 0, 1990, 365},  {1992, 367, 1993, 1}, {2000, 0, 1999, 365},
                 {2001, 0, 2000, 366},  {2024, 367, 2025, 1}, {2025, 366, 2026, 1}, {2060, 0, 2059, 365}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " day " << c.day);
        const DailyArguments a = DailyAstronomicalArguments(int16_t(c.year), int16_t(c.day));
        const DailyArguments b = DailyAstronomicalArguments(int16_t(c.otherYear), int16_t(c.otherDay));
        for (auto [x, y] : {std::pair{a.M2, b.M2}, {a.S2, b.S2}, {a.K1, b.K1}, {a.O1, b.O1}}) {
            // Phases are whole degrees, so the two routes to a date may differ by one degree; node
            // factors must agree within 0.002.
            EXPECT_LE(std::fabs(AngleDifference(x.Phase, y.Phase)), 1.0);
            EXPECT_NEAR(x.Factor, y.Factor, 0.002);
        }
    }
}

TEST(AstronomicalArguments, ComponentsAndAngles)
{
    const struct {
        float x;
        float y;
        float angle;
    } cases[] = {{1, 1, 45},      {1, -1, 135},     {-1, -1, 225}, {-1, 1, 315}, {0, 1, 0},  {0, 0, 0},
                 {1, 0, 90},      {0, -1, 180},     {-1, 0, 270},  {3, 4, 36.8699f}, {1, -1e-6f, 90.0000573f},
                 {-1e-3f, 1, 359.942704f}};
    for (const auto &c : cases) {
        // Angles run clockwise from +y: (0, 1) gives 0, (1, 0) gives 90 and (0, -1) gives 180. The
        // zero vector gives 0, and (3, 4) gives atan2(3, 4), which is 36.87 degrees.
        EXPECT_NEAR(ComponentsToAngle(c.x, c.y), c.angle, 1e-4) << c.x << ", " << c.y;
        const Polar p = RectangularToPolar(c.x, c.y);
        EXPECT_NEAR(p.radius, std::hypot(c.x, c.y), 1e-6);
        EXPECT_EQ(p.angle, ComponentsToAngle(c.x, c.y));
        // The zero vector is left out of the round trip because its angle carries no direction.
        if (c.x != 0 || c.y != 0) {
            // Back to components: the same vector.
            const Components back = AngleToComponents(p.angle, p.radius);
            EXPECT_NEAR(back.x, c.x, 1e-5);
            EXPECT_NEAR(back.y, c.y, 1e-5);
        }
    }
    // With angle 30 and radius 2, x = 2 sin 30 = 1 and y = 2 cos 30 = the square root of 3.
    const Components c = AngleToComponents(30, 2);
    EXPECT_NEAR(c.x, 1, 1e-6);
    EXPECT_NEAR(c.y, std::sqrt(3.0), 1e-6);
}

} // namespace
} // namespace velmora
