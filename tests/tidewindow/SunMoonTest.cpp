// Sunrise, sunset, twilight and lunar phases against PyEphem (python3-ephem), an independent
// ephemeris, and the sunrise window's table and checks.

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "tidewindow/SunMoon.h"

#include "TestSupport.h"

#include <QDate>
#include <QTextStream>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>

namespace velmora {
namespace {

QString Minutes(double hours) { return HoursToHHMM(float(hours)); }

TEST(SunRiseSetTwilights, TheAlmanacsExamplesToTheMinute)
{
    struct Case {
        const char *where;
        float lat, lon;
        int day, month, year;
        bool summer;
        // astronomical, nautical and civil dawn, sunrise, sunset, civil, nautical, astronomical dusk
        std::array<const char *, 8> times; // "" for an event that does not happen
    };
    const Case cases[] = {
        {"London at midsummer", 51.5f, -0.1f, 21, 6, 2024, false,
         {"", "01:41", "02:55", "03:43", "20:21", "21:09", "22:24", ""}},
        {"the same with summer time", 51.5f, -0.1f, 21, 6, 2024, true,
         {"", "02:41", "03:55", "04:43", "21:21", "22:09", "23:24", ""}},
        {"70 N in polar night", 70, 0, 15, 12, 2024, false,
         {"06:41", "08:01", "09:49", "", "", "14:02", "15:50", "17:09"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const SunEvents e = SunRiseSetTwilights(c.lat, c.lon, c.day, c.month, c.year, 0, c.summer);
        const double ours[8] = {e.AstronomicalDawn, e.NauticalDawn, e.CivilDawn, e.Sunrise,
                                e.Sunset,           e.CivilDusk,    e.NauticalDusk, e.AstronomicalDusk};
        for (int k = 0; k < 8; ++k) {
            if (QLatin1String(c.times[size_t(k)]).isEmpty()) {
                EXPECT_EQ(ours[k], 0) << k;
            } else {
                EXPECT_EQ(Minutes(ours[k]), QLatin1String(c.times[size_t(k)])) << k;
            }
        }
    }
}

TEST(SunRiseSetTwilights, ZoneOffsetAndTheDayNumbersLeapRule)
{
    const SunEvents utc = SunRiseSetTwilights(50.8f, -1.1f, 10, 4, 2026, 0, false);
    const SunEvents zoneK = SunRiseSetTwilights(50.8f, -1.1f, 10, 4, 2026, 1, false);
    EXPECT_NEAR(zoneK.Sunrise, utc.Sunrise - 1, 1e-9);
    // The day number counts every year divisible by 4 as a leap year, 2100 too.
    const SunEvents y2100 = SunRiseSetTwilights(50.8f, -1.1f, 1, 3, 2100, 0, false);
    EXPECT_EQ(y2100.Sunrise, SunRiseSetTwilights(50.8f, -1.1f, 1, 3, 2096, 0, false).Sunrise);
    EXPECT_NE(y2100.Sunrise, SunRiseSetTwilights(50.8f, -1.1f, 1, 3, 2101, 0, false).Sunrise);
    // A position that is no number or beyond the globe has no events (and ends at once).
    for (const auto &[lat, lon] : {std::pair{NAN, 0.0f}, std::pair{10.0f, 1e30f}, std::pair{95.0f, 0.0f}}) {
        const SunEvents none = SunRiseSetTwilights(lat, lon, 1, 1, 2026, 0, false);
        EXPECT_EQ(none.Sunrise, 0);
        EXPECT_EQ(none.AstronomicalDusk, 0);
    }
}

// Each event compared with PyEphem's on every day of 2026 at sites spread over the latitudes and
// round the globe, in Universal Time modulo a day. The almanac's method is a low-precision one
// (its sun is good to about 0.01 degrees, its day number ignores the year's length), so its
// error grows where the sun crosses the altitude at a shallow angle, toward the poles and for
// the deeper twilights; the tolerances follow that. Days whose highest or lowest altitude lies
// within a degree of the event's are skipped: there the event's existence depends on
// hundredths of a degree.
TEST(SunRiseSetTwilights, FollowPyEphemThroughAYear)
{
    struct Site {
        float lat, lon;
    };
    const Site sites[] = {{0, -150}, {30, 120.5f}, {-45, -60.25f}, {50.8f, -1.1f}, {60, 24.9f}, {66, 170}};
    QByteArray input;
    for (const Site &s : sites)
        input += QByteArray::number(s.lat) + ' ' + QByteArray::number(s.lon) + '\n';
    const auto output = test::RunOracle(QStringLiteral("/usr/bin/python3"),
                                        {test::TestToolPath(QStringLiteral("ephem_sun.py")), QStringLiteral("2026")},
                                        input);
    ASSERT_TRUE(output);
    const QList<QByteArray> lines = output->trimmed().split('\n');
    ASSERT_EQ(lines.size(), 365 * int(std::size(sites)));

    // Per event: its altitude and its place in PyEphem's line (after the two extremes).
    struct Event {
        const char *name;
        double SunEvents::*field;
        double altitude;
        int column;
        bool twilightDeep; // nautical or astronomical
    };
    const Event events[] = {
        {"astronomical dawn", &SunEvents::AstronomicalDawn, -18, 2, true},
        {"astronomical dusk", &SunEvents::AstronomicalDusk, -18, 3, true},
        {"nautical dawn", &SunEvents::NauticalDawn, -12, 4, true},
        {"nautical dusk", &SunEvents::NauticalDusk, -12, 5, true},
        {"civil dawn", &SunEvents::CivilDawn, -6, 6, false},
        {"civil dusk", &SunEvents::CivilDusk, -6, 7, false},
        {"sunrise", &SunEvents::Sunrise, -50.0 / 60, 8, false},
        {"sunset", &SunEvents::Sunset, -50.0 / 60, 9, false},
    };
    auto tolerance = [](float lat, bool deep) {
        const float a = std::fabs(lat);
        if (deep)
            return a <= 45 ? 2.0 : a <= 51 ? 4.0 : a <= 60 ? 8.0 : 10.0;
        return a <= 51 ? 1.5 : a <= 60 ? 3.0 : 8.0;
    };

    int line = 0;
    for (const Site &site : sites) {
        double worst = 0;
        int compared = 0;
        for (int day = 0; day < 365; ++day, ++line) {
            const QDate date = QDate(2026, 1, 1).addDays(day);
            const QList<QByteArray> f = lines[line].split(' ');
            ASSERT_EQ(f.size(), 10);
            const double highest = f[0].toDouble();
            const double lowest = f[1].toDouble();
            const SunEvents ours = SunRiseSetTwilights(site.lat, site.lon, date.day(), date.month(), 2026, 0, false);
            for (const Event &e : events) {
                if (std::fabs(highest - e.altitude) < 1 || std::fabs(lowest - e.altitude) < 1)
                    continue;
                SCOPED_TRACE(testing::Message() << e.name << " at " << site.lat << ", " << site.lon << " on "
                                                << date.toString(Qt::ISODate).toStdString());
                const double truth = f[e.column].toDouble();
                const double mine = ours.*e.field;
                ASSERT_EQ(truth < 0, mine == 0) << "ephem " << truth << ", ours " << mine;
                if (truth < 0)
                    continue;
                const double difference = std::remainder(mine - truth, 24.0) * 60;
                EXPECT_LE(std::fabs(difference), tolerance(site.lat, e.twilightDeep)) << "ours " << mine;
                worst = std::max(worst, std::fabs(difference));
                ++compared;
            }
        }
        std::printf("[ oracle   ] sun events at %g, %g: %d compared, worst %.2f min\n", site.lat, site.lon, compared,
                    worst);
    }
}

TEST(LunarPhasesOfMonth, TheExamplesSortedByInstant)
{
    const LunarPhases december = LunarPhasesOfMonth(12, 2024);
    ASSERT_EQ(december.Count, 4);
    QStringList lines;
    for (const auto &phase : december.List)
        lines << phase.Line;
    EXPECT_EQ(lines, (QStringList{"   30 Dec 2024       NEW MOON     ", "   06 Jan 2025       FIRST QUARTER",
                                  "   13 Jan 2025       FULL MOON    ", "   21 Jan 2025       LAST QUARTER "}));
    EXPECT_EQ(december.Text, QStringLiteral("    \r") + lines.join(u'\r') + u'\r');

    const LunarPhases june = LunarPhasesOfMonth(6, 2024);
    EXPECT_EQ(june.List[0].Line, QStringLiteral("   06 Jun 2024       NEW MOON     "));
    EXPECT_EQ(june.List[3].Line, QStringLiteral("   28 Jun 2024       LAST QUARTER "));

    // Before 1900 the lunation numbers are negative and their new and full moons one blank wider.
    const LunarPhases old = LunarPhasesOfMonth(6, 1899);
    QList<qsizetype> lengths;
    for (const auto &phase : old.List)
        lengths << phase.Line.size();
    EXPECT_EQ(lengths, (QList<qsizetype>{35, 34, 35, 34}));
}

// Every month from 1900 to 2100 against PyEphem's phase of the same kind nearest to ours.
// Meeus's series gives dynamical time; PyEphem gives Universal Time, up to a few minutes apart
// over these two centuries, which the tolerance takes in.
TEST(LunarPhasesOfMonth, FollowPyEphemFrom1900To2100)
{
    struct Ours {
        double jd;
        int kind;
        QString line;
    };
    QList<Ours> ours;
    QByteArray input;
    static const QStringList names{"NEW MOON", "FIRST QUARTER", "FULL MOON", "LAST QUARTER"};
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const LunarPhases phases = LunarPhasesOfMonth(month, year);
            for (const auto &phase : phases.List) {
                int kind = 0;
                while (kind < 3 && !phase.Line.contains(names[kind]))
                    ++kind;
                ours.append({phase.JulianDay, kind, phase.Line});
                input += QByteArray::number(kind) + ' ' + QByteArray::number(phase.JulianDay, 'f', 6) + '\n';
            }
        }
    }
    const auto output = test::RunOracle(QStringLiteral("/usr/bin/python3"),
                                        {test::TestToolPath(QStringLiteral("ephem_moon.py"))}, input);
    ASSERT_TRUE(output);
    const QList<QByteArray> lines = output->trimmed().split('\n');
    ASSERT_EQ(lines.size(), ours.size());
    double worst = 0;
    for (int i = 0; i < ours.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        const double truth = f[0].toDouble();
        const double minutes = (ours[i].jd - truth) * 1440;
        worst = std::max(worst, std::fabs(minutes));
        EXPECT_LE(std::fabs(minutes), 7) << ours[i].line.toStdString();
        const double timeOfDay = std::fmod(truth + 0.5, 1.0) * 1440;
        if (timeOfDay < 10 || timeOfDay > 1430)
            continue;
        const QString date = QStringLiteral("   %1 %2 %3")
                                 .arg(f[3].toInt(), 2, 10, QLatin1Char('0'))
                                 .arg(MonthAbbreviation(f[2].toInt()))
                                 .arg(f[1].toInt());
        EXPECT_TRUE(ours[i].line.startsWith(date)) << ours[i].line.toStdString() << " vs " << date.toStdString();
    }
    std::printf("[ oracle   ] lunar phases 1900-2100: %lld compared, worst %.2f min\n", qint64(ours.size()), worst);
}

TEST(SunTable, FillsTheMonthAndChecksPositions)
{
    SunTable table;
    table.Text[31][SunTable::Sunrise] = QStringLiteral("stale");
    FillSunTable(table, 70, 0, 12, 2024, 0, false, QStringLiteral("Tromso"), QStringLiteral(" 70.00.00N "),
                 QStringLiteral("000.00.00E"));
    EXPECT_TRUE(table.Computed());
    EXPECT_EQ(table.Text[5][SunTable::DateColumn], QStringLiteral(" 5 Dec 2024"));
    EXPECT_EQ(table.Times[5][SunTable::DateColumn], 5);
    EXPECT_EQ(table.Text[15][SunTable::Sunrise], QStringLiteral("None"));
    EXPECT_EQ(table.Text[15][SunTable::CivilDawn], QStringLiteral("09:49"));
    EXPECT_EQ(table.LatitudeText, QStringLiteral("70.00.00N"));
    // A day without sunrise has no daylight, but its civil twilight shows.
    const SunResultsRow row = SunResultsRowOf(table, 15);
    EXPECT_TRUE(row.DaylightCaption.isEmpty());
    EXPECT_TRUE(row.Daylight.isEmpty());
    EXPECT_EQ(row.TwilightCaption, QStringLiteral("incl. civil twilight)"));
    EXPECT_TRUE(row.Twilight.startsWith(QStringLiteral("(04:1"))) << row.Twilight.toStdString();

    FillSunTable(table, 50.8f, -1.1f, 4, 2026, 0, false, QStringLiteral("Portsmouth"), QString(), QString());
    EXPECT_FALSE(table.Text[30][SunTable::Sunset].isEmpty());
    EXPECT_TRUE(table.Text[31][SunTable::Sunrise].isEmpty());
    EXPECT_EQ(SunResultsRowOf(table, 10).DaylightCaption, QStringLiteral("Daylight hours"));
    table.Clear();
    EXPECT_FALSE(table.Computed());

    EXPECT_EQ(SunResultsDayAt(0, 30, 30), 1);
    EXPECT_EQ(SunResultsDayAt(30, 30, 30), 30);
    EXPECT_EQ(SunResultsDayAt(15, 31, 31), 15);

    struct Check {
        const char *text;
        bool latitude;
        bool accepted;
    };
    const Check checks[] = {
        {"50.25.41N", true, true},  {"050.25.41N", true, false}, {"91.00.00N", true, false},
        {"N50.25.41", true, false}, {"", true, false},           {" 50.25.41S ", true, true},
        {"50.25.41n", true, false}, {"001.18.11W", false, true}, {"0001.18.11W", false, false},
        {"181.00.00E", false, false}, {"W001.18.11", false, false},
    };
    for (const Check &c : checks) {
        const auto value = c.latitude ? CheckSunLatitude(QLatin1String(c.text)) : CheckSunLongitude(QLatin1String(c.text));
        EXPECT_EQ(value.has_value(), c.accepted) << c.text;
    }
    EXPECT_NEAR(*CheckSunLatitude(QStringLiteral(" 50.25.41S ")), -(50 + 25.41 / 60), 1e-5);
}

} // namespace
} // namespace velmora
