// The tide window's month list, clipboard texts, text files and the layout of the printed month.

#include "core/Calendar.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/TideTables.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// A month list as the month command writes it, `events[d]` high and low waters on day d + 1.
QStringList MonthList(int month, int year, const QList<int> &events, const QString &port = QStringLiteral("Dover"))
{
    // The first four lines are the heading: " Months", "Prediction ", the port name cut to 10
    // characters, and an unpadded month/year. Each day then adds a "  " separator and a "d Mon
    // (Wkd)" header, so day 1's header is always at index 5.
    QStringList lines{" Months", "Prediction ", port.left(10), QStringLiteral("%1/%2").arg(month).arg(year)};
    for (int d = 1; d <= events.size(); ++d) {
        lines << QStringLiteral("  ")
              << QStringLiteral("%1 %2 (%3)").arg(d).arg(MonthAbbreviation(month), WeekdayName(d, month, year).left(3));
        // Event e is written at 2 + 6·e hours with a zero-padded hour and a height of e.25. For
        // example, MonthList(3, 2008, {2, 1}) gives day 1 "02:10   0.25" and "08:10   1.25", then
        // day 2 "02:10   0.25".
        for (int e = 0; e < events[d - 1]; ++e)
            lines << QStringLiteral("%1:10   %2.25").arg(2 + 6 * e, 2, 10, QLatin1Char('0')).arg(e);
    }
    return lines;
}

// Each test writes a one-port area file into its own temporary folder and points the configuration
// at record 1 of that file.
class MonthTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        HarmonicConstantsRecord port = test::PortsmouthRecord();
        port.PortName.setText(u"Southampton Water");
        // The leap February test counts lines that contain a minus sign, so this port must produce
        // some heights below zero.
        port.Z0 = 0.4f; // lows below chart datum
        ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(dir.path(), QStringLiteral("Area.hc")), {port}));
        config.TidePortsFileName.setText(u"Area.hc");
        config.HomePortRecord = 1;
    }
    QTemporaryDir dir;
    ConfigurationRecord config;
};

TEST_F(MonthTable, OneBlockADayOfALeapFebruary)
{
    QString error;
    // The heading keeps only "Southampto", because the port name is cut to 10 characters.
    const QStringList lines = MonthTableLines(dir.path(), config, QStringLiteral("Southampton Water"), 2, 2024, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(lines.mid(0, 4), (QStringList{" Months", "Prediction ", "Southampto", "2/2024"}));
    // An event line has a two-digit hour and minute, three spaces, then a height with two decimals
    // and an optional minus sign.
    static const QRegularExpression event(QStringLiteral("^\\d\\d:\\d\\d   -?\\d+\\.\\d\\d$"));
    int days = 0;
    int negative = 0;
    // The walk starts after the heading. A "  " line opens a day, the line after it must be that
    // day's header, and ++i skips the header. Every other line must match the event pattern.
    for (int i = 4; i < lines.size(); ++i) {
        if (lines[i] == QStringLiteral("  ")) {
            ++days;
            EXPECT_EQ(lines[i + 1], QStringLiteral("%1 Feb (%2)").arg(days).arg(WeekdayName(days, 2, 2024).left(3)));
            ++i;
            continue;
        }
        EXPECT_TRUE(event.match(lines[i]).hasMatch()) << lines[i].toStdString();
        negative += lines[i].contains(u'-') ? 1 : 0;
    }
    // 2024 is a leap year, so there are 29 day blocks. 1 February 2024 was a Thursday.
    EXPECT_EQ(days, 29);
    EXPECT_EQ(lines[5], QStringLiteral("1 Feb (Thu)"));
    EXPECT_GT(negative, 0);
    EXPECT_TRUE(MonthComputed(lines));
}

// The day headers name the month and weekday in the user's language, each language's own short
// names (French June and July are not both "jui"); the print finds day 1's weekday in them and
// the saved text keeps them; heights keep ".".
TEST_F(MonthTable, NamesInTheSystemsLanguageAndThePrintFindsThem)
{
    struct Case {
        const char *locale, *june1, *july1;
    };
    const Case cases[] = {
        {"C", "1 Jun (Mon)", "1 Jul (Wed)"},
        {"de_DE.UTF-8", "1 Juni (Mo.)", "1 Juli (Mi.)"},
        {"fr_FR.UTF-8", "1 juin (lun.)", "1 juil. (mer.)"},
    };
    // Every locale must give the same weekday positions to the print, even though the header text
    // differs.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        test::ScopedSystemLocale locale(c.locale);
        // GTEST_SKIP leaves the whole test, so any locales after a missing one go unchecked.
        if (!locale.installed())
            GTEST_SKIP() << c.locale << " is not installed (locales-all)";
        QString error;
        // The name given here is shorter than the stored "Southampton Water", and the test still
        // expects no error.
        const QStringList june = MonthTableLines(dir.path(), config, QStringLiteral("Southampton"), 6, 2026, &error);
        const QStringList july = MonthTableLines(dir.path(), config, QStringLiteral("Southampton"), 7, 2026, &error);
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(june[5], QString::fromUtf8(c.june1));
        EXPECT_EQ(july[5], QString::fromUtf8(c.july1));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d   -?\\d+\\.\\d\\d$")).match(june[6]).hasMatch());
        // FirstWeekday counts from Monday as 0. 1 June 2026 is a Monday, giving 0, and 1 July 2026
        // is a Wednesday, giving 2; both are read back from the localized header.
        EXPECT_EQ(LayOutMonthPrint(june).FirstWeekday, 0);
        EXPECT_EQ(LayOutMonthPrint(july).FirstWeekday, 2);
        // The saved text keeps the localized header and follows it with CR LF and the tab that
        // opens the first event.
        EXPECT_TRUE(MonthTableText(july).contains(QByteArray(c.july1) + "\r\n\t"));
    }
}

TEST_F(MonthTable, ADamagedPortGivesTheHeadingsAndWhy)
{
    HarmonicConstantsRecord port = test::PortsmouthRecord();
    // An M2H of 1e9 in every month makes the reader refuse the record. The table still returns its
    // four heading lines, and the error explains why.
    port.M2H = 1e9f;
    port.MonthlyM2H.fill(1e9f);
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(dir.path(), QStringLiteral("Area.hc")), {port}));
    QString error;
    EXPECT_EQ(MonthTableLines(dir.path(), config, QStringLiteral("Portsmouth"), 4, 2026, &error).size(), 4);
    EXPECT_TRUE(error.contains(QStringLiteral("is damaged"))) << error.toStdString(); // refused by the record reader
    // The file holds one record, so record 9 is not there. The result is again just the headings,
    // with some error text.
    config.HomePortRecord = 9;
    error.clear();
    EXPECT_EQ(MonthTableLines(dir.path(), config, QStringLiteral("Portsmouth"), 4, 2026, &error).size(), 4);
    EXPECT_FALSE(error.isEmpty());
}

TEST(ClipboardTexts, SpringNeapLabelsTakeTheEarlierRowOnABoundary)
{
    struct Case {
        double lag;
        const char *label;
    };
    // The lag is in days, and a boundary goes to the earlier row: 0.3 is still "Springs", while
    // 0.31 becomes "+1 day". Lags above 14 or below 0 give an empty label.
    const Case cases[] = {{0, "Springs"},          {0.3, "Springs"},        {0.31, "Springs +1 day"},
                          {1.9, "Springs +2 days"}, {4.3, "Neaps -2 days"},  {5.0, "Neaps -1days"},
                          {6.0, "Neaps"},          {10.2, "Springs -3 days"}, {14, "Springs -1 day"},
                          {14.1, ""},              {-0.1, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(SpringNeapLabel(c.lag), QLatin1String(c.label)) << c.lag;
}

TEST(ClipboardTexts, DayMonthAndSunCopies)
{
    TideWindowState window;
    window.TidePortName = QStringLiteral(" Dover ");
    window.TideDay = 5;
    window.TideMonth = 3;
    window.DayTextLines[1] = QStringLiteral("Port : Dover");
    window.DayTextLines[2] = QStringLiteral("Date : 5/3/2008");
    window.DayTextLines[4] = QStringLiteral("03:10   4.4");
    window.DayTextLineCount = 5;
    window.SpringNeapLag = 14.1;
    // A lag of 14.1 has an empty label, which still leaves a final CR LF after the time note.
    EXPECT_EQ(DayTidesCopyText(window, false),
              QStringLiteral("Port : Dover\r\nDate : 5/3/2008\r\n\r\n03:10   4.4\r\n\r\n(Standard Time)\r\n\r\n"));
    window.SpringNeapLag = 0;
    EXPECT_TRUE(DayTidesCopyText(window, true).endsWith(QStringLiteral("(Summer Time)\r\nSprings\r\n")));

    // MonthList(3, 2008, {2, 1}) has 4 + (2 + 2) + (2 + 1) = 11 lines. The first 10 lines are
    // refused, while all 11 give a text.
    QStringList month = MonthList(3, 2008, {2, 1});
    EXPECT_FALSE(MonthTidesCopyText(month.mid(0, 10), window, 2008, false));
    month = month.mid(0, 11);
    const auto text = MonthTidesCopyText(month, window, 2008, false);
    ASSERT_TRUE(text);
    // The month copy reuses the day copy's port and date lines, then the list from day 1's header
    // onward, including day 2's "  " separator.
    EXPECT_EQ(*text, QStringLiteral("Port : Dover\r\nDate : 5/3/2008\r\n\r\n") + month.mid(5).join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\n\r\n(Standard Time)\r\n"));
    // The day's lines are the day's: a month copy leaves them for the next day copy.
    EXPECT_TRUE(DayTidesCopyText(window, false).contains(QStringLiteral("03:10   4.4")));

    // Sun times are decimal hours, so 6.5 becomes 06:30 and 18.25 becomes 18:15.
    window.SunriseTime = 6.5;
    window.SunsetTime = 18.25;
    EXPECT_EQ(SunTimesCopyText(window, 2008),
              QStringLiteral("Port : Dover\r\nDate : 5/3/2008\r\n\r\nSun rise : 06:30\r\nSun set  : 18:15\r\n"));
    EXPECT_EQ(window.DayTextLines[4], QStringLiteral("03:10   4.4"));
}

TEST(TextFiles, HourlySunAndMonth)
{
    // Entry m sits at (m − 1)/6 hours, that is, in 10-minute steps. Entry 2 holds -0.451, which
    // prints as "-0.45", and every other entry prints 1.234 as "1.23".
    std::array<TidePoint, 501> curve{};
    for (size_t m = 1; m <= 147; ++m)
        curve[m] = {float(double(m - 1) / 6), m == 2 ? -0.451f : 1.234f};
    const QStringList hourly = QString::fromUtf8(HourlyDetailsText(QStringLiteral("Port    : Dover"),
                                                                   QStringLiteral("Date   : 5 Jan 2024 (Friday)"), curve))
                                   .split(QStringLiteral("\r\n"));
    // Two header lines plus 144 points from 00:00 to 23:50 make 146 lines. Entries 145 to 147 are
    // filled but not written.
    ASSERT_EQ(hourly.size(), 147); // 146 lines, each ended by CR LF
    EXPECT_TRUE(hourly.last().isEmpty());
    EXPECT_EQ(hourly[0], QStringLiteral("Port    : Dover"));
    EXPECT_EQ(hourly[1], QStringLiteral("Date   : 5 Jan 2024 (Friday)"));
    EXPECT_EQ(hourly[2], QStringLiteral("\t00:00\t1.23"));
    EXPECT_EQ(hourly[3], QStringLiteral("\t00:10\t-0.45"));
    EXPECT_EQ(hourly[145], QStringLiteral("\t23:50\t1.23"));

    SunTable table;
    table.PortName = QStringLiteral("Dover");
    table.LatitudeText = QStringLiteral("51.07.00N");
    table.LongitudeText = QStringLiteral("001.19.00E");
    // Days and columns are indexed from 1.
    for (int d = 1; d <= 30; ++d) {
        for (int c = 1; c <= 7; ++c)
            table.Text[size_t(d)][size_t(c)] = QStringLiteral("c%1").arg(c);
    }
    const QStringList sun = QString::fromUtf8(SunTimesText(table, 30)).split(QStringLiteral("\r\n"));
    // 30 day rows plus 2 heading lines, plus the empty entry after the final CR LF, make 33.
    ASSERT_EQ(sun.size(), 33);
    EXPECT_EQ(sun[0], QStringLiteral("\tDover\t51.07.00N\t001.19.00E"));
    EXPECT_EQ(sun[1], QStringLiteral("\tDate\t\tSunrise\tSunset\tCivil Twilights\tNautical Twilights"));
    // A day row writes its columns in the order 1, 4, 5, 3, 6, 2, 7.
    EXPECT_EQ(sun[2], QStringLiteral("\tc1\tc4\tc5\tc3\tc6\tc2\tc7"));

    QStringList month = MonthList(2, 2025, {2, 1}, QStringLiteral("Ports: mouth"));
    // A three-space line is placed inside day 1's events, and the saved text drops it.
    month.insert(7, QStringLiteral("   "));
    const QStringList saved = QString::fromUtf8(MonthTableText(month)).split(QStringLiteral("\r\n"));
    // The saved text drops " Months", "Prediction " and the separators. Each event becomes tab,
    // time, tab, then a height padded with a space.
    EXPECT_EQ(saved, (QStringList{"Ports: mou", "2/2025", "1 Feb (Sat)", "\t02:10\t 0.25", "\t08:10\t 1.25",
                                  "2 Feb (Sun)", "\t02:10\t 0.25", ""}));
    // The file name trims the spaces from the port name.
    EXPECT_EQ(MonthTableFileName(QStringLiteral(" Dover "), 2, 2025), QStringLiteral("Dover_Feb_2025"));
}

TEST(MonthPrintLayout, CalendarOrRaw)
{
    // March 2026 starts on a Sunday, so FirstWeekday is 6.
    QList<int> march(31, 4);
    const MonthPrintLayout sundayFirst = LayOutMonthPrint(MonthList(3, 2026, march));
    EXPECT_FALSE(sundayFirst.Raw);
    EXPECT_EQ(sundayFirst.FirstWeekday, 6);
    // Each day takes eight slots, so day 2's header lands at slot 8.
    ASSERT_EQ(sundayFirst.DaySlots.size(), 31 * 8);
    EXPECT_EQ(sundayFirst.DaySlots[8], QStringLiteral("2 Mar (Mon)"));
    EXPECT_EQ(sundayFirst.DaySlots[5], QStringLiteral("  "));
    EXPECT_TRUE(sundayFirst.DaySlots[7].isEmpty());

    // 1 February 2027 is a Monday.
    EXPECT_EQ(LayOutMonthPrint(MonthList(2, 2027, QList<int>(28, 3))).FirstWeekday, 0);

    struct Case {
        const char *name;
        int day, events;
        bool raw;
    };
    // A later day fits four events, and five make the layout raw. Day 1 fits up to six, and seven
    // make it raw.
    const Case cases[] = {
        {"five on a later day", 12, 5, true}, {"four on a later day", 12, 4, false},
        {"five on day 1", 1, 5, false},       {"six on day 1", 1, 6, false},
        {"seven on day 1", 1, 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> events(30, 4);
        events[c.day - 1] = c.events;
        EXPECT_EQ(LayOutMonthPrint(MonthList(4, 2026, events)).Raw, c.raw);
    }

    QStringList foreign = MonthList(4, 2026, QList<int>(30, 4));
    // A weekday abbreviation the print cannot find leaves FirstWeekday at -1.
    foreign[5] = QStringLiteral("1 Apr (Mi)");
    EXPECT_EQ(LayOutMonthPrint(foreign).FirstWeekday, -1);
}

} // namespace
} // namespace velmora
