/*
 * Checks the calendar functions against Python's proleptic Gregorian calendar and against worked
 * examples. Oracle() runs the Python script once per process and sorts its output lines by their
 * first field into one table per kind. Each CalendarOracle test walks one table and counts
 * mismatches in a Mismatches, reporting only the first few. If the script gives no output the
 * tables are empty and each test's size assertion fails. The Calendar tests cover Julian days, day
 * of year, adding seconds and hours, clock texts, entered dates, leap years and names in the
 * system's language.
 */
#include "core/Calendar.h"

#include "TestSupport.h"
#include "platform/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace velmora {

// Readable failures; internal, and found by argument-dependent lookup.
static void PrintTo(const DateTimeParts &p, std::ostream *os)
{
    *os << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":"
        << p.second;
}

// gtest calls this through argument-dependent lookup when an EXPECT_EQ on two CalendarDate values
// fails.
static void PrintTo(const CalendarDate &d, std::ostream *os)
{
    *os << d.year << "-" << d.month << "-" << d.day;
}

namespace {

// Python's proleptic Gregorian calendar is the oracle. Its day ordinal (1 on 1 January of year 1)
// plus 1721424.5 is the Julian day at midnight.
const char *const OracleScript = R"PY(
import calendar, datetime
one = datetime.timedelta(days=1)
out = []
day = datetime.date(1801, 1, 1)
while day <= datetime.date(2099, 12, 31):
    o = day.toordinal()
    midnight = o + 1721424.5
    out.append("D %d %d %d %d %s %.1f" % (day.year, day.month, day.day,
               day.timetuple().tm_yday, day.strftime("%b"), midnight))
    if o % 37 == 0:
        s = (o * 7919) % 86400
        # Half a second past a whole second: no doubt which second it is.
        out.append("T %d %d %d %d %d %d %r %r" % (day.year, day.month, day.day,
                   s // 3600, s // 60 % 60, s % 60, midnight + (s + 0.5) / 86400, midnight + s / 86400))
        for seconds in (((o * 104729) % (4 * 86400)) - 2 * 86400, 3600 * (o % 97 - 48), 1800 * (o % 41)):
            t = datetime.datetime(day.year, day.month, day.day) + datetime.timedelta(seconds=seconds)
            out.append("S %d %d %d %d %d %d %d %d %d %d" % (day.year, day.month, day.day, seconds,
                       t.year, t.month, t.day, t.hour, t.minute, t.second))
    day += one
for year in range(1583, 2501):
    out.append("L %d %d" % (year, calendar.isleap(year)))
base = datetime.date(2000, 1, 1)
for n in list(range(-32768, 32768, 101)) + [32767]:
    d = base + datetime.timedelta(days=n)
    out.append("K %d %d %d %d" % (n, d.year, d.month, d.day))
for y, m, d in ((1700, 1, 1), (1800, 2, 28), (2100, 6, 1), (2200, 3, 1)):
    out.append("X %d %d %d %.1f" % (y, m, d, datetime.date(y, m, d).toordinal() + 1721424.5))
print("\n".join(out))
)PY";

// One table per line kind: D days, T times, S added seconds, L leap years, K day counts, X dates
// outside the exact range; each row holds the fields after the kind letter.
struct OracleLines {
    QList<QList<QByteArray>> days, times, additions, leapYears, dayCounts, drifts;
};

const OracleLines &Oracle()
{
    // A function-local static: the script runs once, on the first call, and every test shares its
    // tables.
    static const OracleLines lines = [] {
        OracleLines result;
        const auto output = test::RunOracle(
            QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(OracleScript)});
        // With no output the tables stay empty, and the size assertions of the oracle tests fail.
        if (!output)
            return result;
        for (const QByteArray &line : output->split('\n')) {
            // The trailing newline of print leaves an empty last line; its kind matches none of
            // the letters below and it is dropped.
            QList<QByteArray> fields = line.split(' ');
            if (fields.isEmpty())
                continue;
            const QByteArray kind = fields.takeFirst();
            if (kind == "D")
                result.days.append(fields);
            else if (kind == "T")
                result.times.append(fields);
            else if (kind == "S")
                result.additions.append(fields);
            else if (kind == "L")
                result.leapYears.append(fields);
            else if (kind == "K")
                result.dayCounts.append(fields);
            else if (kind == "X")
                result.drifts.append(fields);
        }
        return result;
    }();
    return lines;
}

// Narrows to int16_t; every field passed here fits, the day counts running from -32768 to 32767.
int16_t Int(const QByteArray &field) { return int16_t(field.toInt()); }

std::string Text(const DateTimeParts &p)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(p.year).arg(p.month).arg(p.day).arg(p.hour).arg(p.minute).arg(p.second)
        .toStdString();
}

// Counts mismatches over a whole oracle table and reports the first few, so that a fault in a
// formula shows once rather than a hundred thousand times.
class Mismatches {
public:
    // Every mismatch is counted, but only the first five are kept for the failure message.
    void add(const std::string &what)
    {
        if (m_count++ < 5)
            m_first += what + "\n";
    }
    int count() const { return m_count; }
    const std::string &first() const { return m_first; }

private:
    int m_count = 0;
    std::string m_first;
};

TEST(CalendarOracle, IsLeapYearFollowsTheGregorianRule)
{
    const auto &years = Oracle().leapYears;
    // 918 rows: the years 1583 to 2500 inclusive.
    ASSERT_EQ(years.size(), 918);
    Mismatches wrong;
    for (const auto &f : years) {
        if (IsLeapYear(f[0].toInt()) != (f[1] == "1"))
            wrong.add("year " + f[0].toStdString());
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

// Every date from 1801 to 2099: its Julian day at midnight, and back by both inversions.
TEST(CalendarOracle, JulianDayOfEveryDateAndBack)
{
    const auto &days = Oracle().days;
    ASSERT_EQ(days.size(), 109208); // 299 years, 73 of them leap
    Mismatches wrong;
    for (const auto &f : days) {
        const int16_t y = Int(f[0]), m = Int(f[1]), d = Int(f[2]);
        const double expected = f[5].toDouble();
        const std::string date = f[0].toStdString() + "-" + f[1].toStdString() + "-" + f[2].toStdString();
        // Compared exactly: midnight falls on a whole day plus a half, which a double holds
        // exactly.
        const double jd = JulianDay(d, m, y, 0, 0, 0);
        if (jd != expected)
            wrong.add("JulianDay " + date + " = " + std::to_string(jd));
        // The parts are hour, minute, second, day, month, year, so midnight has all three time
        // parts zero.
        const DateTimeParts back = JulianDayToDateTime(expected);
        if (!(back == DateTimeParts{0, 0, 0, d, m, y}))
            wrong.add("JulianDayToDateTime " + date + " = " + Text(back));
        if (!(JulianDayToDate(expected) == CalendarDate{d, m, y}))
            wrong.add("JulianDayToDate " + date);
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

TEST(CalendarOracle, DayOfYearOfEveryDate)
{
    const auto &days = Oracle().days;
    ASSERT_FALSE(days.isEmpty());
    Mismatches wrong;
    for (const auto &f : days) {
        // Outputs start at -1 so a result the function never writes shows up as a mismatch.
        int16_t dayOfMonth = -1, month = -1;
        QString abbreviation;
        const bool found = DayOfYearToDate(Int(f[3]), Int(f[0]), dayOfMonth, abbreviation, month);
        if (!found || dayOfMonth != f[2].toInt() || month != f[1].toInt()
            || abbreviation != QString::fromLatin1(f[4])
            || DayOfYearOfDate(int16_t(dayOfMonth), month, Int(f[0])) != f[3].toInt())
            wrong.add("day " + f[3].toStdString() + " of " + f[0].toStdString());
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

TEST(CalendarOracle, TimesOfDay)
{
    const auto &times = Oracle().times;
    // One T line per day whose ordinal is a multiple of 37: 109208 days give about 2951.
    ASSERT_GT(times.size(), 2900);
    Mismatches wrong;
    for (const auto &f : times) {
        const int16_t y = Int(f[0]), m = Int(f[1]), d = Int(f[2]);
        const int16_t h = Int(f[3]), mi = Int(f[4]), s = Int(f[5]);
        const DateTimeParts expected{h, mi, s, d, m, y};
        // f[6] is half a second past the whole second, so a truncating inversion must land on that
        // second.
        const DateTimeParts fromHalfSecond = JulianDayToDateTime(f[6].toDouble());
        if (!(fromHalfSecond == expected))
            wrong.add("JulianDayToDateTime(" + f[6].toStdString() + ") = " + Text(fromHalfSecond));
        if (!(JulianDayToDate(f[6].toDouble()) == CalendarDate{d, m, y}))
            wrong.add("JulianDayToDate(" + f[6].toStdString() + ")");
        const double jd = JulianDay(d, m, y, h, mi, s);
        // f[7] is the whole second; 1e-9 of a day is about 86 microseconds.
        if (std::fabs(jd - f[7].toDouble()) > 1e-9)
            wrong.add("JulianDay of " + Text(expected));
        // A whole second comes back as that second, not the one before.
        if (!(JulianDayToDateTime(jd) == expected))
            wrong.add("round trip of " + Text(expected) + " = " + Text(JulianDayToDateTime(jd)));
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

TEST(CalendarOracle, AddSecondsToDate)
{
    const auto &additions = Oracle().additions;
    // Three S lines per T line, about 8853; the offsets run up to two days either way.
    ASSERT_GT(additions.size(), 8700);
    Mismatches wrong;
    for (const auto &f : additions) {
        // The oracle writes the result as year, month, day, hour, minute, second in f[4] to f[9];
        // DateTimeParts takes them time first.
        const DateTimeParts expected{Int(f[7]), Int(f[8]), Int(f[9]), Int(f[6]), Int(f[5]), Int(f[4])};
        const DateTimeParts got = AddSecondsToDate(Int(f[2]), Int(f[1]), Int(f[0]), f[3].toDouble());
        if (!(got == expected))
            wrong.add(f[0].toStdString() + "-" + f[1].toStdString() + "-" + f[2].toStdString()
                      + " + " + f[3].toStdString() + " s = " + Text(got));
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

TEST(CalendarOracle, DateFromDaysSince2000OverTheWholeCount)
{
    const auto &counts = Oracle().dayCounts;
    // The count steps by 101 across the whole int16_t range, plus 32767 itself: 650 rows.
    ASSERT_GT(counts.size(), 600);
    Mismatches wrong;
    for (const auto &f : counts) {
        const CalendarDate got = DateFromDaysSince2000(Int(f[0]));
        if (!(got == CalendarDate{Int(f[3]), Int(f[2]), Int(f[1])}))
            wrong.add("day " + f[0].toStdString());
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
    // CalendarDate is day, month, year.
    EXPECT_EQ(DateFromDaysSince2000(0), (CalendarDate{1, 1, 2000}));
}

// Outside 1801 to 2099 the formula drifts a day per common century year; nothing corrects it.
TEST(CalendarOracle, JulianDayDriftsOutsideItsExactRange)
{
    const auto &drifts = Oracle().drifts;
    ASSERT_EQ(drifts.size(), 4);
    const double expectedDrift[] = {-2.0, -1.0, 1.0, 2.0}; // 1700, 28 Feb 1800, 2100, 2200
    for (qsizetype i = 0; i < drifts.size(); ++i) {
        const auto &f = drifts[i];
        // Both values are whole days plus a half, so the difference in days is exact.
        EXPECT_EQ(JulianDay(Int(f[2]), Int(f[1]), Int(f[0]), 0, 0, 0) - f[3].toDouble(), expectedDrift[i])
            << f[0].toStdString();
    }
}

TEST(Calendar, JulianDayExamples)
{
    // Noon of 1 January 2000 is Julian day 2451545.0.
    EXPECT_EQ(JulianDay(1, 1, 2000, 12, 0, 0), 2451545.0);
    // Years below 1000 are taken as 1900 and later.
    EXPECT_EQ(JulianDay(1, 1, 99, 0, 0, 0), 2451179.5);
    // 24 and 1924 meet, 999 and 2899 meet, so 1900 is added below 1000; 1000 itself is taken as
    // written.
    EXPECT_EQ(JulianDay(1, 1, 24, 0, 0, 0), JulianDay(1, 1, 1924, 0, 0, 0));
    EXPECT_EQ(JulianDay(1, 1, 999, 0, 0, 0), JulianDay(1, 1, 2899, 0, 0, 0));
    EXPECT_NE(JulianDay(1, 1, 1000, 0, 0, 0), JulianDay(1, 1, 2900, 0, 0, 0));
}

struct InversionCase {
    double julianDay;
    DateTimeParts dateTime;
    CalendarDate date;
};

TEST(Calendar, BothInversionsOfTheWorkedExamples)
{
    // Each case gives one Julian day with the date and time JulianDayToDateTime returns and the
    // date JulianDayToDate returns; before 15 October 1582 the two disagree.
    const InversionCase cases[] = {
        {2460293.5, {0, 0, 0, 15, 12, 2023}, {15, 12, 2023}},
        {2451545.25, {18, 0, 0, 1, 1, 2000}, {1, 1, 2000}},
        // The first day of the Gregorian calendar.
        {2299160.5, {0, 0, 0, 15, 10, 1582}, {15, 10, 1582}},
        // The day before it: 4 October in the Julian calendar, 14 October proleptic Gregorian.
        {2299159.5, {0, 0, 0, 4, 10, 1582}, {14, 10, 1582}},
        // Day zero of the count, noon of 1 January 4713 BC in the Julian calendar.
        {0.0, {12, 0, 0, 1, 1, -4712}, {24, 11, -4713}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(JulianDayToDateTime(c.julianDay), c.dateTime) << c.julianDay;
        EXPECT_EQ(JulianDayToDate(c.julianDay), c.date) << c.julianDay;
    }
}

TEST(Calendar, TimePartsAreCutNotRounded)
{
    const double oneSecondPast10 = JulianDay(1, 1, 2000, 10, 0, 1);
    // One thousandth of a second, in days.
    const double millisecond = 0.001 / 86400.0;
    EXPECT_EQ(JulianDayToDateTime(oneSecondPast10), (DateTimeParts{10, 0, 1, 1, 1, 2000}));
    EXPECT_EQ(JulianDayToDateTime(oneSecondPast10 - millisecond), (DateTimeParts{10, 0, 0, 1, 1, 2000}));
    // 998 milliseconds past still reads as second 1: the fraction is cut, not rounded up.
    EXPECT_EQ(JulianDayToDateTime(oneSecondPast10 + 998 * millisecond), (DateTimeParts{10, 0, 1, 1, 1, 2000}));
    EXPECT_EQ(JulianDayToDateTime(JulianDay(2, 1, 2000, 0, 0, 0) - millisecond),
              (DateTimeParts{23, 59, 59, 1, 1, 2000}));
    // The last bit below midnight is no time earlier than midnight itself.
    EXPECT_EQ(JulianDayToDateTime(std::nextafter(JulianDay(2, 1, 2000, 0, 0, 0), 0.0)),
              (DateTimeParts{0, 0, 0, 2, 1, 2000}));
}

TEST(Calendar, JulianDayThatIsNoDateFails)
{
    // NaN and a day far beyond any date both throw OverflowError.
    EXPECT_THROW(JulianDayToDateTime(std::numeric_limits<double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(JulianDayToDate(1e12), OverflowError);
}

struct SecondsCase {
    int16_t day, month, year;
    double seconds;
    DateTimeParts expected;
};

TEST(Calendar, AddSecondsToDateExamples)
{
    // Half a second past midnight still reads 00:00:00, and one second back from 1 March 2024
    // lands on 29 February, 2024 being a leap year.
    const SecondsCase cases[] = {
        {31, 12, 2024, 43200, {12, 0, 0, 31, 12, 2024}},
        {31, 12, 2024, 86400, {0, 0, 0, 1, 1, 2025}},
        {1, 1, 2025, -43200, {12, 0, 0, 31, 12, 2024}},
        {15, 6, 2024, 3600, {1, 0, 0, 15, 6, 2024}},
        {15, 6, 2024, 0.5, {0, 0, 0, 15, 6, 2024}},
        {1, 3, 2024, -1, {23, 59, 59, 29, 2, 2024}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddSecondsToDate(c.day, c.month, c.year, c.seconds), c.expected) << c.seconds;
}

TEST(Calendar, DayOfYearToDate)
{
    struct Case {
        int16_t dayOfYear, year;
        int16_t dayOfMonth;
        const char *abbreviation;
        int16_t month;
    };
    // Day 60 is 29 February in a leap year and 1 March otherwise; 2100 is no leap year, so its
    // 365th day is 31 December.
    const Case cases[] = {
        {60, 2024, 29, "Feb", 2},
        {60, 2025, 1, "Mar", 3},
        {60, 1996, 29, "Feb", 2}, // a leap year, whatever table the day came from
        {366, 2024, 31, "Dec", 12},
        {366, 2072, 31, "Dec", 12},
        {365, 2100, 31, "Dec", 12},
        {1, 2025, 1, "Jan", 1},
    };
    for (const auto &c : cases) {
        int16_t dayOfMonth = 0, month = 0;
        QString abbreviation;
        EXPECT_TRUE(DayOfYearToDate(c.dayOfYear, c.year, dayOfMonth, abbreviation, month));
        EXPECT_EQ(dayOfMonth, c.dayOfMonth) << c.dayOfYear << " " << c.year;
        EXPECT_EQ(abbreviation, QLatin1String(c.abbreviation)) << c.dayOfYear << " " << c.year;
        EXPECT_EQ(month, c.month) << c.dayOfYear << " " << c.year;
    }
}

TEST(Calendar, DayOfYearOutOfRangeLeavesTheResultsAlone)
{
    // Day 366 of a common year, zero, 367 and negatives all fail; the seeded outputs show that
    // nothing was written.
    const int16_t outOfRange[][2] = {{366, 2025}, {366, 2100}, {0, 2024}, {367, 2024}, {-5, 2024}};
    for (const auto &c : outOfRange) {
        int16_t dayOfMonth = 17, month = 9;
        QString abbreviation = QStringLiteral("kept");
        EXPECT_FALSE(DayOfYearToDate(c[0], c[1], dayOfMonth, abbreviation, month));
        EXPECT_EQ(dayOfMonth, 17);
        EXPECT_EQ(month, 9);
        EXPECT_EQ(abbreviation, QStringLiteral("kept"));
    }
}

struct HoursCase {
    int16_t dayOfYear, year;
    float timeOfDay, hoursToAdd;
    const char *text;
    float newTime;
    int16_t newDay, newYear;
};

TEST(Calendar, AddHoursToDate)
{
    // First case: 22.5 + 3.25 = 25.75 hours carries one day, giving 1.75 on day 101 of 2024, which
    // is 10 April (31 + 29 + 31 + 10).
    const HoursCase cases[] = {
        {100, 2024, 22.5f, 3.25f, "01:45 (10 Apr)", 1.75f, 101, 2024},
        {366, 2024, 23.0f, 2.0f, "01:00 (1 Jan)", 1.0f, 1, 2025},
        {40, 2025, 9.4999f, 0.0f, "09:29", 9.4999f, 40, 2025},
        {366, 2068, 23.0f, 2.0f, "01:00 (1 Jan)", 1.0f, 1, 2069},
        // 2072 and 1996 are leap years: their 31 December is not skipped.
        {365, 2072, 23.0f, 2.0f, "01:00 (31 Dec)", 1.0f, 366, 2072},
        {365, 1996, 23.0f, 2.0f, "01:00 (31 Dec)", 1.0f, 366, 1996},
        {365, 2100, 23.0f, 2.0f, "01:00 (1 Jan)", 1.0f, 1, 2101},
        // Nothing is carried back before 1 January; day 0 has no month.
        {1, 2024, 0.25f, -0.5f, "23:45 (0 )", 23.75f, 0, 2024},
        // Carried over the year's end once: day 500 of 2025 is day 135 of 2026.
        {300, 2025, 0.0f, 4800.0f, "00:00 (15 May)", 0.0f, 135, 2026},
        // ... and only once: day 765 of 2025 becomes day 400 of 2026, which has no date.
        {365, 2025, 0.0f, 9600.0f, "00:00 (0 )", 0.0f, 400, 2026},
        // A single-precision 10:42 is held a hair below it and still shows as 10:42.
        {100, 2024, float(10 + 42 / 60.0), 0.0f, "10:42", float(10 + 42 / 60.0), 100, 2024},
        {100, 2024, 23.5f, 0.5f, "00:00 (10 Apr)", 0.0f, 101, 2024},
        // 36 microseconds before midnight is the day before, and its time stays below 24.
        {100, 2024, 0.0f, -1e-8f, "23:59 (8 Apr)", std::nextafter(24.0f, 0.0f), 99, 2024},
    };
    for (const auto &c : cases) {
        // The result carries the text, the new time of day, the day of year and the year.
        const AddedHours r = AddHoursToDate(c.dayOfYear, c.year, c.timeOfDay, c.hoursToAdd);
        EXPECT_EQ(r.text, QLatin1String(c.text)) << c.dayOfYear << " " << c.timeOfDay << " + " << c.hoursToAdd;
        // EXPECT_FLOAT_EQ allows four units in the last place.
        EXPECT_FLOAT_EQ(r.timeOfDay, c.newTime) << c.text;
        EXPECT_EQ(r.dayOfYear, c.newDay) << c.text;
        EXPECT_EQ(r.year, c.newYear) << c.text;
    }
}

// Every whole minute of the day, held in single precision, shows as itself: minutes are cut, but
// not by the float's own rounding.
TEST(Calendar, AddHoursToDateShowsEveryWholeMinute)
{
    Mismatches wrong;
    for (int minuteOfDay = 0; minuteOfDay < 1440; ++minuteOfDay) {
        const QString expected = FormatWhole(minuteOfDay / 60, 2) + u':' + FormatWhole(minuteOfDay % 60, 2);
        // Built in double and stored in float, as a time of day held in single precision would be.
        const float start = float(minuteOfDay / 60 + minuteOfDay % 60 / 60.0);
        const QString plainly = AddHoursToDate(200, 2024, start, 0.0f).text;
        // Ten minutes added back to ten minutes before the minute must show the same minute;
        // startsWith allows a bracketed day after it.
        const QString afterTenMinutes = AddHoursToDate(200, 2024, start - 1.0f / 6.0f, 1.0f / 6.0f).text;
        if (plainly != expected || !afterTenMinutes.startsWith(expected))
            wrong.add(expected.toStdString() + ": " + plainly.toStdString() + ", "
                      + afterTenMinutes.toStdString());
    }
    EXPECT_EQ(wrong.count(), 0) << wrong.first();
}

// A time to its nearest minute, with the day in brackets when that minute is on another day
// than the one it is measured from.
TEST(Calendar, RoundedClockText)
{
    struct Case {
        int16_t day, year;
        float hours;
        int16_t sinceDay, sinceYear;
        const char *text;
    };
    const Case cases[] = {
        {100, 2026, 10.6122f, 100, 2026, "10:37"},          // 36.73 minutes
        {100, 2026, 10.125f, 100, 2026, "10:08"},           // 7.5 minutes: halves to even
        {100, 2026, 10.375f, 100, 2026, "10:22"},           // 22.5 minutes
        {100, 2026, 23.9956f, 100, 2026, "00:00 (11 Apr)"}, // 23:59.73 is the next day's midnight
        {101, 2026, 0.6f, 100, 2026, "00:36 (11 Apr)"},
        {365, 2026, 23.999f, 365, 2026, "00:00 (1 Jan)"},   // and past the year's last day
        {366, 2024, 23.999f, 366, 2024, "00:00 (1 Jan)"},
        {1, 2027, 8.0f, 1, 2026, "08:00 (1 Jan)"},          // the same day of another year
    };
    // AddedHours is built as text, hours, day of year, year; the text is left empty as the
    // function is expected to build its own.
    for (const Case &c : cases)
        EXPECT_EQ(RoundedClockText(AddedHours{QString(), c.hours, c.day, c.year}, c.sinceDay, c.sinceYear),
                  QLatin1String(c.text))
            << c.day << " " << c.hours;
}

TEST(Calendar, WeekdaysAndDatesThatDoNotExist)
{
    // WeekdayName takes day, month, year; 29 February 2023 does not exist, so it gets no name and
    // its day of year is 0.
    EXPECT_EQ(WeekdayName(5, 1, 2024), QStringLiteral("Friday"));
    EXPECT_EQ(WeekdayName(1, 3, 2026), QStringLiteral("Sunday"));
    EXPECT_EQ(WeekdayName(29, 2, 2024), QStringLiteral("Thursday"));
    EXPECT_TRUE(WeekdayName(29, 2, 2023).isEmpty());
    EXPECT_EQ(DayOfYearOfDate(29, 2, 2023), 0);
}

// The date entry windows' three boxes: list entries carry blanks, typed months any case.
TEST(Calendar, ReadEnteredDateThreeBoxes)
{
    struct Case {
        const char *day, *month, *year;
        int d, m, y; // 0: no date
    };
    // Blanks are trimmed and month names match in any case, full or as three letters, but "Janu"
    // fails; years must be four digits from 1801 to 2099, and days whole positive numbers that
    // exist in that month.
    const Case cases[] = {
        {" 5  ", "January", " 2024  ", 5, 1, 2024}, {"29", "february", "2024", 29, 2, 2024},
        {"31", "Dec", "2099", 31, 12, 2099},       {"1", "JAN", "1801", 1, 1, 1801},
        {"29", "February", "2023", 0, 0, 0},       {"31", "April", "2026", 0, 0, 0},
        {"1", "Janu", "2026", 0, 0, 0},            {"1", "January", "1800", 0, 0, 0},
        {"1", "January", "2100", 0, 0, 0},         {"", "January", "2026", 0, 0, 0},
        {"1.5", "January", "2026", 0, 0, 0},       {"-1", "January", "2026", 0, 0, 0},
        {"99999999", "January", "2026", 0, 0, 0},  {"1", "January", "26", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "|" << c.month << "|" << c.year);
        const auto date =
            ReadEnteredDate(QLatin1String(c.day), QLatin1String(c.month), QLatin1String(c.year));
        EXPECT_EQ(date.has_value(), c.d != 0);
        if (date) {
            EXPECT_EQ(*date, (CalendarDate{int16_t(c.d), int16_t(c.m), int16_t(c.y)}));
        }
    }
    // Which year texts are years the program does not predict for, for the entry to say so.
    for (const char *year : {"2100", " 1800  ", "26", "9999"})
        EXPECT_TRUE(IsUnpredictedYear(QLatin1String(year))) << year;
    for (const char *year : {"2099", "1801", " 2026  ", "", "21000", "2100.5", "-2100"})
        EXPECT_FALSE(IsUnpredictedYear(QLatin1String(year))) << year;
}

// The reports' names of days and months in the user's language: each language's own short names
// (French June and July are "juin" and "juil.", where the first three letters give "jui" twice),
// and the weekday read back from the brackets a report writes it in.
TEST(Calendar, NamesInTheSystemsLanguage)
{
    struct Case {
        const char *locale;
        const char *june, *july, *march, *monday, *sunday, *sundayFull;
    };
    const Case cases[] = {
        {"C", "Jun", "Jul", "March", "Mon", "Sun", "Sunday"},
        {"de_DE.UTF-8", "Juni", "Juli", "M\u00e4rz", "Mo.", "So.", "Sonntag"},
        {"fr_FR.UTF-8", "juin", "juil.", "mars", "lun.", "dim.", "dimanche"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // GTEST_SKIP returns from the test, so a missing locale also skips every case after it.
        test::ScopedSystemLocale locale(c.locale);
        if (!locale.installed())
            GTEST_SKIP() << c.locale << " is not installed (locales-all)";
        EXPECT_EQ(LocalMonthName(6, QLocale::ShortFormat), QString::fromUtf8(c.june));
        EXPECT_EQ(LocalMonthName(7, QLocale::ShortFormat), QString::fromUtf8(c.july));
        EXPECT_EQ(LocalMonthName(3, QLocale::LongFormat), QString::fromUtf8(c.march));
        EXPECT_EQ(LocalWeekdayName(1, QLocale::ShortFormat), QString::fromUtf8(c.monday));
        EXPECT_EQ(LocalWeekdayName(7, QLocale::ShortFormat), QString::fromUtf8(c.sunday));
        EXPECT_EQ(LocalWeekdayName(7, QLocale::LongFormat), QString::fromUtf8(c.sundayFull));
        EXPECT_TRUE(LocalMonthName(13, QLocale::ShortFormat).isEmpty());
        EXPECT_TRUE(LocalWeekdayName(0, QLocale::LongFormat).isEmpty());

        // Monday is 1 and Sunday 7; the first bracket counts, a bracket left open or none gives 0,
        // and "Mi" names no weekday in any locale tried.
        EXPECT_EQ(WeekdayInBrackets(QStringLiteral("1 x 2026 (%1)").arg(QString::fromUtf8(c.monday))), 1);
        EXPECT_EQ(WeekdayInBrackets(QStringLiteral("7 x 2026 (%1) (Mon)").arg(QString::fromUtf8(c.sundayFull))), 7);
        EXPECT_EQ(WeekdayInBrackets(QStringLiteral("7 x (%1").arg(QString::fromUtf8(c.sunday))), 0);
        EXPECT_EQ(WeekdayInBrackets(QString::fromUtf8(c.sunday)), 0);
        EXPECT_EQ(WeekdayInBrackets(QStringLiteral("1 Feb (Mi)")), 0);
    }
    EXPECT_EQ(WeekdayInBrackets(QStringLiteral("7 Mar (Sun)")), 7) << "the locale put back";
}

TEST(Calendar, MonthAbbreviation)
{
    // Months 1 to 12 have an abbreviation; 0 and 13 give an empty string.
    EXPECT_EQ(MonthAbbreviation(1), QStringLiteral("Jan"));
    EXPECT_EQ(MonthAbbreviation(12), QStringLiteral("Dec"));
    EXPECT_TRUE(MonthAbbreviation(0).isEmpty());
    EXPECT_TRUE(MonthAbbreviation(13).isEmpty());
}

} // namespace
} // namespace velmora
