/*
 * Tests the date-format helpers. They turn a Qt short-date format into one of twelve fixed
 * patterns, and they pick that pattern for real locales, including every locale Qt knows. They
 * also turn a date into its day of the year, and write and read a date by pattern. The pattern
 * tests run on hand-written formats first and then on locales. The day-of-year and read/write
 * tests then feed a single date, 3 January 2001, through every pattern, so each pattern has to
 * give the same day, month and year back.
 */
#include "core/DateFormat.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One conversion case: a Qt short format and the pattern expected from it, where an empty pattern
// means the format is refused.
struct FormatCase {
    const char *format;
    const char *pattern;
};

// Reaches every pattern, including those no locale has, and the formats that must be refused.
TEST(DateFormat, ShortFormatToPattern)
{
    // The tie rules can be traced here. "yy/MM/dd" puts the two-digit year last, which leaves
    // month then day, so it becomes MM/DD/YYYY. "dd/MM-yyyy" has both "/" and "-", and "-" wins,
    // so it becomes DD-MM-YYYY. In "dd/MM yyyy" the blank is not a separator, so "/" stands.
    const FormatCase cases[] = {
        {"dd/MM/yyyy", "DD/MM/YYYY"},
        {"d-M-yyyy", "DD-MM-YYYY"},
        {"dd.MM.yyyy", "DD.MM.YYYY"},
        {"M/d/yyyy", "MM/DD/YYYY"},
        {"MM-dd-yyyy", "MM-DD-YYYY"},
        {"M.d.yyyy", "MM.DD.YYYY"},
        {"yyyy/MM/dd", "YYYY/MM/DD"},
        {"yyyy-MM-dd", "YYYY-MM-DD"},
        {"yyyy.M.d", "YYYY.MM.DD"},
        {"yyyy/dd/MM", "YYYY/DD/MM"},
        {"yyyy-dd-MM", "YYYY-DD-MM"},
        {"yyyy.d.M", "YYYY.DD.MM"},
        // Two-digit years count as last wherever they stand.
        {"dd/MM/yy", "DD/MM/YYYY"},
        {"yy/MM/dd", "MM/DD/YYYY"},
        // Blanks and marks beside the separator are tolerated; "." beats "-", "-" beats "/".
        {"yyyy. MM. dd.", "YYYY.MM.DD"},
        {"d. M. yyyy", "DD.MM.YYYY"},
        {"d\u200f/M\u200f/yyyy", "DD/MM/YYYY"},
        {"d.MM.yy '\u0433'.", "DD.MM.YYYY"},
        {"dd/MM-yyyy", "DD-MM-YYYY"},
        {"dd/MM yyyy", "DD/MM/YYYY"},
        // Month names count as the month; weekday names are not the day.
        {"dd-MMM-yyyy", "DD-MM-YYYY"},
        {"ddd dd/MM/yyyy", "DD/MM/YYYY"},
        // Letters inside quotes are text, not fields.
        {"'d' MM/yyyy", ""},
        // No separator among the three, or no day, month or year.
        {"d MMM yyyy", ""},
        {"yyyy'\u5e74'M'\u6708'd'\u65e5'", ""},
        {"dddd, d MMMM yyyy", ""},
        {"MM/yyyy", ""},
        {"dd/MM", ""},
        {"", ""},
    };
    // On failure the format is printed, so the failing case can be found among the table.
    for (const auto &c : cases)
        EXPECT_EQ(DateFormatFromShortFormat(QString::fromUtf8(c.format)), QLatin1String(c.pattern))
            << c.format;
}

struct LocaleCase {
    const char *locale;
    const char *pattern;
};

// Real locales as Qt describes them; the comments give the short format each one has.
TEST(DateFormat, CheckDateFormatOfRealLocales)
{
    const LocaleCase cases[] = {
        {"en_GB", "DD/MM/YYYY"}, // dd/MM/yyyy
        {"en_US", "MM/DD/YYYY"}, // M/d/yy
        {"de_DE", "DD.MM.YYYY"}, // dd.MM.yy
        {"nl_NL", "DD-MM-YYYY"}, // dd-MM-yyyy
        {"sv_SE", "YYYY-MM-DD"}, // yyyy-MM-dd
        {"ja_JP", "YYYY/MM/DD"}, // yyyy/MM/dd
        {"hu_HU", "YYYY.MM.DD"}, // yyyy. MM. dd.
        {"mn_MN", "YYYY.MM.DD"}, // yyyy.MM.dd
        {"fr_FR", "DD/MM/YYYY"}, // dd/MM/yyyy
        {"ko_KR", "MM.DD.YYYY"}, // yy. M. d.
        {"ar_SA", "DD/MM/YYYY"}, // d/M/yyyy with right-to-left marks
        {"bg_BG", "DD.MM.YYYY"}, // d.MM.yy 'г'.
    };
    for (const auto &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // When Qt lacks a locale's data the locale comes back under another name, so the test
        // stops here rather than checking the wrong locale.
        ASSERT_EQ(locale.name(), QLatin1String(c.locale)) << "locale data missing";
        // On failure the locale's actual short format is printed next to its name.
        EXPECT_EQ(CheckDateFormat(locale), QLatin1String(c.pattern))
            << c.locale << " " << locale.dateFormat(QLocale::ShortFormat).toStdString();
    }
}

// The C/POSIX short date, "d MMM yyyy", has blanks for separators but is day, month, year.
TEST(DateFormat, CLocaleIsDayMonthYear)
{
    // This pins Qt's C short format. The converter refuses that format because its separators are
    // blanks, so CheckDateFormat must still return day-month-year for it.
    EXPECT_EQ(QLocale::c().dateFormat(QLocale::ShortFormat), QStringLiteral("d MMM yyyy"));
    EXPECT_EQ(CheckDateFormat(QLocale::c()), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(CheckDateFormat(QLocale(QStringLiteral("POSIX"))), QStringLiteral("DD/MM/YYYY"));
}

// Every locale must get a pattern, even one whose short format the converter refuses, such as a
// format with no separator between its fields.
TEST(DateFormat, EveryRealLocaleGetsAPattern)
{
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                  QLocale::AnyTerritory);
    // Without this bound, a Qt build with little locale data could pass the loop while checking
    // almost nothing.
    ASSERT_GT(locales.size(), 100);
    for (const QLocale &locale : locales) {
        EXPECT_FALSE(CheckDateFormat(locale).isEmpty())
            << locale.name().toStdString() << " " << locale.dateFormat(QLocale::ShortFormat).toStdString();
    }
}

// The result is the day of the year, with 999 for an invalid date or an unknown pattern. For
// example, 31 December 2000 falls in a leap year, so it gives 366.
TEST(DateFormat, MakeLocalDate)
{
    const QString dayFirst = QStringLiteral("DD/MM/YYYY");
    EXPECT_EQ(MakeLocalDate(31, 12, 2000, dayFirst), 366);
    EXPECT_EQ(MakeLocalDate(1, 1, 2001, dayFirst), 1);
    // 29 February 2024 is 31 + 29 = 60. In the non-leap year 2025, 1 March is 31 + 28 + 1, which
    // is also 60.
    EXPECT_EQ(MakeLocalDate(29, 2, 2024, dayFirst), 60);
    EXPECT_EQ(MakeLocalDate(1, 3, 2025, dayFirst), 60);
    EXPECT_EQ(MakeLocalDate(30, 2, 2001, dayFirst), 999);
    // The year 2100 divides by 100 but not by 400, so it has no 29 February.
    EXPECT_EQ(MakeLocalDate(29, 2, 2100, dayFirst), 999);
    EXPECT_EQ(MakeLocalDate(0, 1, 2001, dayFirst), 999);
    EXPECT_EQ(MakeLocalDate(1, 13, 2001, dayFirst), 999);
    // The pattern only has to be one of the twelve; the date means the same under each.
    for (const char *pattern : DateFormatPatterns)
        EXPECT_EQ(MakeLocalDate(3, 1, 2001, QLatin1String(pattern)), 3) << pattern;
    // A valid date still gives 999 under a lower-case Qt format, a blank-separated pattern or a
    // two-digit-year pattern.
    for (const char *unknown : {"", "dd/MM/yyyy", "DD MM YYYY", "DD/MM/YY"})
        EXPECT_EQ(MakeLocalDate(3, 1, 2001, QLatin1String(unknown)), 999) << unknown;
}

// Pairs a pattern with the order of its fields and with the text of 3 January 2001 written by that
// pattern.
struct PatternText {
    const char *pattern;
    DateOrder order;
    const char *text; // 3 January 2001
};

const PatternText PatternTexts[] = {
    {"DD/MM/YYYY", DateOrder::DayMonthYear, "03/01/2001"},
    {"DD-MM-YYYY", DateOrder::DayMonthYear, "03-01-2001"},
    {"DD.MM.YYYY", DateOrder::DayMonthYear, "03.01.2001"},
    {"MM/DD/YYYY", DateOrder::MonthDayYear, "01/03/2001"},
    {"MM-DD-YYYY", DateOrder::MonthDayYear, "01-03-2001"},
    {"MM.DD.YYYY", DateOrder::MonthDayYear, "01.03.2001"},
    {"YYYY/MM/DD", DateOrder::YearMonthDay, "2001/01/03"},
    {"YYYY-MM-DD", DateOrder::YearMonthDay, "2001-01-03"},
    {"YYYY.MM.DD", DateOrder::YearMonthDay, "2001.01.03"},
    {"YYYY/DD/MM", DateOrder::YearDayMonth, "2001/03/01"},
    {"YYYY-DD-MM", DateOrder::YearDayMonth, "2001-03-01"},
    {"YYYY.DD.MM", DateOrder::YearDayMonth, "2001.03.01"},
};

TEST(DateFormat, WriteAndReadByEveryPattern)
{
    // The table must hold one row for each known pattern, so that no pattern goes unchecked.
    ASSERT_EQ(std::size(PatternTexts), DateFormatPatterns.size());
    for (const auto &c : PatternTexts) {
        const QString pattern = QLatin1String(c.pattern);
        EXPECT_EQ(DateOrderOfPattern(pattern), c.order) << c.pattern;
        EXPECT_EQ(FormatDateByPattern(3, 1, 2001, pattern), QLatin1String(c.text)) << c.pattern;
        // The fields start at zero, so a parse that succeeds without writing them would fail the
        // checks below.
        int16_t day = 0, month = 0, year = 0;
        EXPECT_TRUE(ParseDateByPattern(QLatin1String(c.text), pattern, day, month, year)) << c.pattern;
        EXPECT_EQ(day, 3) << c.pattern;
        EXPECT_EQ(month, 1) << c.pattern;
        EXPECT_EQ(year, 2001) << c.pattern;
    }
    // An unknown pattern has no field order, and an empty pattern writes nothing.
    EXPECT_EQ(DateOrderOfPattern(QStringLiteral("DD MM YYYY")), std::nullopt);
    EXPECT_TRUE(FormatDateByPattern(3, 1, 2001, QString()).isEmpty());
}

TEST(DateFormat, ReadingByPattern)
{
    struct Case {
        const char *text;
        bool accepted;
        int16_t day, month, year;
    };
    // Under DD/MM/YYYY, one-digit fields and blanks around fields are accepted. A leap day is
    // checked against its year, so 2023 fails. A two-digit year, the wrong separator, an extra
    // field, a letter, a sign and a three-digit day are all refused.
    const Case cases[] = {
        {"3/1/2001", true, 3, 1, 2001},
        {" 31 / 12 / 2024 ", true, 31, 12, 2024},
        {"29/02/2024", true, 29, 2, 2024},
        {"29/02/2023", false, 0, 0, 0},
        {"31/04/2024", false, 0, 0, 0},
        {"03/01/01", false, 0, 0, 0},
        {"03-01-2001", false, 0, 0, 0},
        {"03/01/2001/5", false, 0, 0, 0},
        {"3a/01/2001", false, 0, 0, 0},
        {"+3/01/2001", false, 0, 0, 0},
        {"003/01/2001", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // Starting the fields at -1 shows that a refused text leaves all three outputs untouched.
        int16_t day = -1, month = -1, year = -1;
        EXPECT_EQ(ParseDateByPattern(QString::fromLatin1(c.text), QStringLiteral("DD/MM/YYYY"),
                                     day, month, year),
                  c.accepted)
            << c.text;
        if (c.accepted) {
            EXPECT_EQ(day, c.day) << c.text;
            EXPECT_EQ(month, c.month) << c.text;
            EXPECT_EQ(year, c.year) << c.text;
        } else {
            EXPECT_EQ(day, -1) << c.text;
            EXPECT_EQ(month, -1) << c.text;
            EXPECT_EQ(year, -1) << c.text;
        }
    }
    int16_t day = -1, month = -1, year = -1;
    // An empty pattern refuses even a well-formed date.
    EXPECT_FALSE(ParseDateByPattern(QStringLiteral("03/01/2001"), QString(), day, month, year));
    EXPECT_EQ(day, -1);
}

} // namespace
} // namespace velmora
