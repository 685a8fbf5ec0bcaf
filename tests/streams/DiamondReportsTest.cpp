/*
 * Checks the text reports of the diamond window. These cover the slack, maximum and threshold
 * times of one day's stream, the table and port lines of a diamond, and monthly height and stream
 * reports. They also cover the CSV and template outputs, the print layout that places each dated
 * day by weekday row and week column, and the choice of the nearest diamond with a stream.
 * SeriesOf builds a day of 144 ten-minute entries, where entry k falls at (k − 1) × 10 minutes, so
 * entry 61 is 10:00. Date helpers take a day of the year with its year. Report lines are compared
 * as exact strings, blanks included.
 */
#include "streams/DiamondReports.h"

#include "../tides/TideFixtures.h"
#include "StreamFixtures.h"
#include "TestSupport.h"
#include "streams/DiamondFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A day whose entry k (at (k - 1) * 10 minutes) has the given rate; unlisted entries keep `rest`.
StreamSeries SeriesOf(std::initializer_list<std::pair<int, float>> rates, float rest = 1.0f)
{
    // Entry 0 stays default; entries 1 to 144 cover the day.
    StreamSeries s{};
    for (int k = 1; k <= 144; ++k)
        s[size_t(k)].Rate = rest;
    // Listed entries override the background rate; an entry listed twice keeps its last rate.
    for (const auto &[k, rate] : rates)
        s[size_t(k)].Rate = rate;
    return s;
}

TEST(StreamTimes, SlackAndMaximumAtTheTurningEntry)
{
    // Falling to 0.2 kn at entry 61 (10:00) and rising again; a top of 1.9 kn at entry 91 (15:00).
    const StreamSeries day = SeriesOf({{59, 0.6f}, {60, 0.4f}, {61, 0.2f}, {62, 0.5f}, {90, 1.5f}, {91, 1.9f}, {92, 1.4f}});
    // Entry 93 drops back to the 1.0 background after 1.4, so it counts as slack at 920 minutes,
    // 15:20. Entry 63 rises from 0.5 to the background, so it counts as a maximum at 10:20,
    // although rates climb again later.
    EXPECT_EQ(SlackLines(day), (QStringList{QStringLiteral("10:00      0.2kn."), QStringLiteral("15:20      1.0kn.")}));
    EXPECT_EQ(MaximumLines(day), (QStringList{QStringLiteral("10:20      1.0kn."), QStringLiteral("15:00      1.9kn.")}));

    // Flat bottoms and tops give one line each, at their first entry.
    const StreamSeries flat = SeriesOf({{30, 0.3f}, {31, 0.3f}, {100, 2.0f}, {101, 2.0f}});
    // Entry 30, at 290 minutes or 04:50, begins the flat bottom of 0.3.
    EXPECT_EQ(SlackLines(flat).first(), QStringLiteral("04:50      0.3kn."));
    // Entry 100, at 990 minutes, is 16:30.
    EXPECT_EQ(MaximumLines(flat).last(), QStringLiteral("16:30      2.0kn."));
}

TEST(StreamTimes, CrossingsOfTheThreshold)
{
    // On a background of 0.2, entry 20 reaches 0.5 at 03:10 and entry 22 falls back at 03:30.
    // Entry 100 rises to 0.9 at 16:30, and entry 101 returns to exactly 0.5 at 16:40.
    const StreamSeries day = SeriesOf({{20, 0.5f}, {21, 0.7f}, {100, 0.9f}, {101, 0.5f}}, 0.2f);
    // Reaching the threshold from below counts as above; reaching it from above as below.
    EXPECT_EQ(ThresholdLines(day, 0.5, QStringLiteral("0.5")),
              (QStringList{QStringLiteral("Above  0.5kn at 03:10"), QStringLiteral("Below   0.5kn at 03:30"),
                           QStringLiteral("Above  0.5kn at 16:30"), QStringLiteral("Below   0.5kn at 16:40")}));
    // With no crossing there are no lines; NoCrossingLine then says on which side of the threshold
    // the whole day lies.
    EXPECT_TRUE(ThresholdLines(day, 2, QStringLiteral("2")).isEmpty());
    EXPECT_EQ(NoCrossingLine(day, 2), QStringLiteral("Rate is always below threshold"));
    EXPECT_EQ(NoCrossingLine(day, 0.1), QStringLiteral("Rate is always above threshold"));
}

TEST(DiamondTexts, TableLinesAndLabels)
{
    DiamondRows rows = DistinctRows();
    // The first row, HW −6, shows rounding: direction 5 prints as 005, 1.26 as 1.3 and 0.04 as
    // 0.0.
    rows[0] = {5, 1.26f, 0.04f};
    const Diamond d = MakeDiamond(2045, 7, 1, 3.94f, 1.9f, 50.4235f, -1.30183f, rows);
    const QStringList lines = DiamondTableLines(d, QStringLiteral("Portsmouth"), QStringLiteral("2045-7    "),
                                                QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"));
    // Four heading lines, a blank, the column header and 13 slots from −6 to +6.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("\tRef Port \tPortsmouth (1)"));
    // Ranges print with one decimal, so 3.94 shows as 3.9.
    EXPECT_EQ(lines[1], QStringLiteral("\tSpring Range 3.9M, Neap Range 1.9M."));
    EXPECT_EQ(lines[2], QStringLiteral("\tID : 2045-7    "));
    EXPECT_EQ(lines[3], QStringLiteral("\t50.25.41N,001.18.11W"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("\tSlot\tDir\tSp Rate\tNp Rate"));
    EXPECT_EQ(lines[6], QStringLiteral("\t-6\t005\t  1.3\t  0.0"));
    EXPECT_EQ(lines[12], QStringLiteral("\t+0\t070\t  1.0\t  0.5"));
    EXPECT_EQ(lines[13].left(4), QStringLiteral("\t+1\t"));
    EXPECT_EQ(SlotLine(-3), QStringLiteral("Dep Slot HW -3 hours"));
    EXPECT_EQ(SlotLine(0), QStringLiteral("Dep Slot HW +0 hours"));

    DiamondStreamRecord stream;
    stream.Rate = 1.2f;
    stream.Direction = 45;
    EXPECT_EQ(StreamRateLine(stream), QStringLiteral("Tidal Stream = 1.2kn @45°T"));

    RefPortStateRecord port;
    port.PortName = QStringLiteral("Portsmouth");
    port.TurningPointCount = 2;
    port.TurningPoints[1] = {QStringLiteral("04:10"), QStringLiteral("4.3")};
    port.TurningPoints[2] = {QStringLiteral("09:45"), QStringLiteral("1")};
    port.RangeValue = 3.26f;
    port.Slot = 2;
    // Only turning points 1 to TurningPointCount are listed, each as time and height separated by
    // a tab; the range 3.26 rounds to 3.3.
    EXPECT_EQ(RefPortLines(port), (QStringList{QStringLiteral("Tidal Height Prediction"), QStringLiteral("Port Name Portsmouth"),
                                               QStringLiteral("04:10\t4.3"), QStringLiteral("09:45\t1"), QString(),
                                               QStringLiteral("Days Range 3.3 Metres"),
                                               QStringLiteral("Dep Slot HW +2 hours")}));
}

TEST(DiamondTexts, OnlyDateLinesOpenTheGraph)
{
    struct Case {
        const char *line;
        bool date;
    };
    const Case cases[] = {
        {"12 Mar 2026 (Thursday)", true}, {"1 Mar 2026 (Sun)", true},   {"10:40      0.3kn.", false},
        {"Above  0.6kn at 10:20", false},  {"Tidal Height Prediction", false}, {"Dep Slot HW +0 hours", false},
        {"Days Range = 3.1M", false},     {"  ", false},                {"Port Name Portsmouth", false},
        {"Portsmouth", false},
    };
    // Only a day number, month, year and a weekday in parentheses make a date line; times,
    // thresholds and headings do not.
    for (const Case &c : cases)
        EXPECT_EQ(IsDateLine(QString::fromLatin1(c.line)), c.date) << c.line;
    EXPECT_EQ(DayOfMonthOfLine(QStringLiteral("12 Mar 2026 (Thursday)")), 12);
    // Day 71 of 2026 is 12 March, because 31 + 28 = 59 days come before March and 71 − 59 = 12.
    EXPECT_EQ(DateText(71, 2026), QStringLiteral("12 Mar 2026"));
    EXPECT_EQ(WeekdayName(71, 2026), QStringLiteral("Thursday"));
}

TEST(MonthReports, HeightsOfALeapFebruary)
{
    HarmonicConstantsRecord port = PortsmouthRecord();
    port.Z0 = 0.5f; // low waters below chart datum
    MonthTable table;
    // February has no day 30, but the report must still clear that row.
    table[30][1][1] = QStringLiteral("left alone");
    const QStringList lines = MonthHeightReport(port, 2024, 2, false, table);
    EXPECT_EQ(lines[0], QStringLiteral("Monthly Tidal Height Times"));
    EXPECT_EQ(lines[1], QStringLiteral("  "));
    EXPECT_EQ(lines[2], QStringLiteral("1 Feb 2024 (Thu)"));
    // One date line for each day of the leap February, 29 in all.
    EXPECT_EQ(lines.filter(QStringLiteral("(")).size(), 29);
    EXPECT_TRUE(lines.contains(QStringLiteral("29 Feb 2024 (Thu)")));
    EXPECT_EQ(lines.filter(QStringLiteral("Days Range = ")).size(), 29);
    EXPECT_TRUE(table[30][1][1].isEmpty()); // emptied by the clearing, not filled
    // Row 3 of a day holds its number of entries as text with a leading blank.
    const int count = table[1][3][1].trimmed().toInt();
    EXPECT_EQ(table[1][3][1], u' ' + QString::number(count));
    EXPECT_GE(count, 3);
    // Each day's times and heights: "hh:mm", three blanks, the height with two decimals.
    EXPECT_EQ(lines[3], table[1][1][1] + QStringLiteral("   ") + table[1][2][1]);
    // Those low waters print with a minus sign after the three blanks.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.contains(QStringLiteral("   -")); }));
}

// The diamond window's reports name days and months in the user's language, with the language's
// own short names where they abbreviate (French June and July are not both "jui"); the heights
// keep "." as every number the program writes; the printed month finds each weekday it wrote.
TEST(MonthReports, NamesInTheSystemsLanguage)
{
    // ISO weekdays (1 Monday) of 1 to 30 June 2026, from Python's calendar.
    const auto oracle = RunOracle(QStringLiteral("python3"),
                                  {QStringLiteral("-c"), QStringLiteral("import datetime\n"
                                                                        "for d in range(1, 31):\n"
                                                                        "    print(datetime.date(2026, 6, d).isoweekday())\n")});
    ASSERT_TRUE(oracle);
    const QList<QByteArray> weekdays = oracle->trimmed().split('\n');
    ASSERT_EQ(weekdays.size(), 30);

    struct Case {
        const char *locale, *june1, *july1, *dayLine;
    };
    const Case cases[] = {
        {"C", "1 Jun 2026 (Mon)", "1 Jul 2026 (Wed)", "12 Mar 2026 (Thursday)"},
        {"de_DE.UTF-8", "1 Juni 2026 (Mo.)", "1 Juli 2026 (Mi.)", "12 Mar 2026 (Donnerstag)"},
        {"fr_FR.UTF-8", "1 juin 2026 (lun.)", "1 juil. 2026 (mer.)", "12 Mar 2026 (jeudi)"},
    };
    const HarmonicConstantsRecord port = PortsmouthRecord();
    // Heights keep a dot as the decimal sign in every locale; a comma would fail this pattern.
    static const QRegularExpression height(QStringLiteral("^\\d\\d:\\d\\d   -?\\d+\\.\\d\\d$"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        ScopedSystemLocale locale(c.locale);
        // A locale missing from the system skips the whole test rather than failing it.
        if (!locale.installed())
            GTEST_SKIP() << c.locale << " is not installed (locales-all)";
        MonthTable table;
        const QStringList june = MonthHeightReport(port, 2026, 6, false, table);
        EXPECT_EQ(june[2], QString::fromUtf8(c.june1));
        EXPECT_EQ(june[3], table[1][1][1] + QStringLiteral("   ") + table[1][2][1]);
        EXPECT_TRUE(height.match(june[3]).hasMatch()) << june[3].toStdString();
        EXPECT_EQ(MonthHeightReport(port, 2026, 7, false, table)[2], QString::fromUtf8(c.july1));
        // The stream day line keeps "Mar" but names the weekday in the locale's language.
        EXPECT_EQ(MonthStreamDayLines(SeriesOf({}), 71, 2026, StreamReportOption::Slack, 0, QString())[0],
                  QString::fromUtf8(c.dayLine));

        int day = 0;
        // Each date line's vertical fraction is 100 / 11000 × 11 times its ISO weekday, so Monday
        // 1 June sits at weekday 1.
        for (const PrintedReportLine &line : LayOutReportForPrint(june, 100, 11000)) {
            if (!line.DateLine)
                continue;
            ASSERT_LT(day, weekdays.size());
            EXPECT_DOUBLE_EQ(line.PageFraction, 100.0 / 11000 * 11 * weekdays[day++].toInt()) << line.Text.toStdString();
        }
        EXPECT_EQ(day, 30);
        int16_t counter = 0, row = 0;
        double y = 0;
        // Thursday, written in the locale's own language, decodes to weekday 4.
        DecodeDayPrintPos(100, 11000, QString::fromUtf8(c.dayLine), counter, row, y);
        EXPECT_DOUBLE_EQ(y, 100.0 / 11000 * 11 * 4);
    }
}

TEST(MonthReports, StreamDayLinesByOption)
{
    const StreamSeries day = SeriesOf({{20, 0.6f}, {21, 0.7f}}, 0.2f);
    EXPECT_EQ(MonthStreamDayLines(day, 60, 2026, StreamReportOption::Threshold, 0.6f, QStringLiteral("0.6")),
              (QStringList{QStringLiteral("1 Mar 2026 (Sunday)"), QStringLiteral("Above  0.6kn at 03:10"),
                           QStringLiteral("Below   0.6kn at 03:30"), QStringLiteral(" ")}));
    EXPECT_EQ(MonthStreamDayLines(day, 60, 2026, StreamReportOption::Threshold, 0.1f, QStringLiteral("0.1"))[1],
              QStringLiteral("Rate is always above threshold"));
    EXPECT_EQ(MonthStreamDayLines(day, 60, 2026, StreamReportOption::Maximum, 0, QString())[1],
              QStringLiteral("03:20      0.7kn."));
}

TEST(DiamondOutputs, CsvLineTemplateAndSampleFile)
{
    DiamondRows rows = UniformRows(90, 1.5f, 0.75f);
    const Diamond d = MakeDiamond(2045, 7, 9, 3.9f, 1.9f, 50.5f, -1.25f, rows);
    // The position passed in replaces the diamond's own, so 50.75 and −1.5 appear instead of 50.5
    // and −1.25; the id field is 1.
    const QString line = DiamondCsvLine(d, {50.75f, -1.5f});
    const QStringList fields = line.split(u',');
    ASSERT_EQ(fields.size(), 48); // 47 values and the closing comma
    // The neap range 1.9 comes before the spring range 3.9, matching the CSV export header.
    EXPECT_EQ(fields.mid(0, 11), (QStringList{"1", "2045", "7", "50.75", "-1.5", "9", "1.9", "3.9", "90", "1.5", "0.75"}));
    EXPECT_EQ(fields.last(), QString());

    QTemporaryDir dir;
    // Each call appends the line and a CRLF to SampleDiamonds.csv in the given folder, creating
    // the file on first use.
    ASSERT_TRUE(AppendSampleDiamond(dir.path(), line));
    ASSERT_TRUE(AppendSampleDiamond(dir.path(), line));
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("SampleDiamonds.csv"))), (line + "\r\n" + line + "\r\n").toUtf8());

    // "Add Entry" on an area without a diamond file makes it with the template as record 1.
    const QString area = dir.filePath(QStringLiteral("TS/Sample Chart.l25"));
    QDir().mkpath(dir.filePath(QStringLiteral("TS")));
    // Returns the new record's number counting from 1, so the second call gives 2.
    EXPECT_EQ(AppendTemplateDiamond(area), 1);
    EXPECT_EQ(AppendTemplateDiamond(area), 2);
    const auto file = ReadDiamondFile(area);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Records.size(), 3);
    const Diamond t = file->Records[2];
    EXPECT_EQ(t.chartNumber, 999);
    EXPECT_EQ(t.DiaRef, 190);
    EXPECT_EQ(t.RefPort, 9);
    EXPECT_FLOAT_EQ(t.Sprange, 3.9f);
    EXPECT_FLOAT_EQ(t.Nprange, 1.9f);
    EXPECT_FLOAT_EQ(t.lat, 50.5f);
    EXPECT_EQ(t.Lon, 0);

    RefPortStateRecord port;
    port.PortName = QStringLiteral("Portsmouth");
    port.HighWaterTime = QStringLiteral("12:05");
    port.Slot = -2;
    port.MinutesLeft = 17;
    port.RangeValue = 3.0f;
    // The port list and port states run in parallel: RefPort 9 sits at position 2, so the third
    // state is shown.
    const DiamondEntryLines shown = ShowDiamondEntryLines(TemplateDiamond(), {0, 1, 9}, {{}, {}, port}, QString(),
                                                          QStringLiteral("Portsmouth"));
    EXPECT_EQ(shown.Tides.mid(0, 5), (QStringList{"Port Name Portsmouth", "HW Time  12:05", "", "Dep Slot HW -2 hours",
                                                  "Mins left in Slot 17"}));
    EXPECT_EQ(shown.Table[0], QStringLiteral("Ref Port \tPortsmouth (9)"));
    // Unlike DiamondTableLines, this range line has no unit and no blank before the neap value.
    EXPECT_EQ(shown.Table[1], QStringLiteral("Spring Range 3.9, Neap Range1.9"));
    // Latitude 50.5 is 50° 30.00', and longitude 0 is shown as east.
    EXPECT_EQ(shown.Table[2], QStringLiteral("50.30.00N,000.00.00E"));
}

TEST(PrintLayout, WeeksInColumnsAndASecondPage)
{
    // March 2026 starts on a Sunday: the 30th and 31st are in week row 6, on a second page.
    QStringList lines{QStringLiteral("Tidal Stream Times"), QStringLiteral(" ")};
    // Days 60 to 90 of 2026 are 1 to 31 March; each date line is followed by one stream line.
    for (int16_t d = 60; d <= 90; ++d) {
        lines << DateText(d, 2026) + QStringLiteral(" (") + WeekdayName(d, 2026) + u')';
        lines << QStringLiteral("10:40      0.3kn.");
    }
    const QList<PrintedReportLine> layout = LayOutReportForPrint(lines, 100, 11000);
    ASSERT_EQ(layout.size(), lines.size());
    EXPECT_EQ(layout[0].Column, 0);
    // After the two heading lines, day d's date line sits at index 2d.
    const auto dayLine = [&](int day) { return layout[2 * day]; };
    EXPECT_EQ(dayLine(1).Column, 0);
    EXPECT_DOUBLE_EQ(dayLine(1).PageFraction, 100.0 / 11000 * 11 * 7); // a Sunday
    // A new week begins on Monday and moves to the next column.
    EXPECT_EQ(dayLine(2).Column, 1);                                     // Monday of week 2
    EXPECT_DOUBLE_EQ(dayLine(2).PageFraction, 100.0 / 11000 * 11 * 1);
    // Sunday 29 March closes the fifth week, in column 4.
    EXPECT_EQ(dayLine(29).Column, 4);
    EXPECT_TRUE(dayLine(30).NewPageBefore);
    EXPECT_EQ(dayLine(30).Column, 0);
    EXPECT_FALSE(dayLine(31).NewPageBefore);
    // A line without a date keeps the column of the date line above it.
    EXPECT_EQ(layout[2 * 31 + 1].Column, 0);
    // The whole month has only one page break.
    int pages = 0;
    for (const PrintedReportLine &p : layout)
        pages += p.NewPageBefore ? 1 : 0;
    EXPECT_EQ(pages, 1);

    // A weekday in another language matches none: the line keeps the place of the one before.
    int16_t counter = 0, row = 3;
    double y = 0.5;
    DecodeDayPrintPos(100, 11000, QStringLiteral("12 Mär 2026 (Donnerstag)"), counter, row, y);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(y, 0.5);
}

TEST(NearestDiamond, AmongThoseWithAStreamTheLowestOfEqualDistances)
{
    // The function returns 0 when no entry has a stream, as when the list holds only entry 0.
    QList<DiamondStreamRecord> streams(4);
    streams[1].Lat = 50.0;
    streams[1].Lon = -1.0;
    streams[2] = streams[1];
    streams[3].Lat = 50.0;
    streams[3].Lon = -1.01;
    streams[2].HasStream = streams[3].HasStream = true;
    // Entry 1 lies on the target but has no stream, so entry 2, an exact hit, wins over entry 3,
    // which is 0.01 degrees away.
    EXPECT_EQ(NearestDiamondStream(streams, {50.0f, -1.0f}), 2);
    streams[1].HasStream = true;
    // Once entry 1 has a stream it ties with entry 2 at distance 0, and the lower index wins.
    EXPECT_EQ(NearestDiamondStream(streams, {50.0f, -1.0f}), 1);
    EXPECT_EQ(NearestDiamondStream({DiamondStreamRecord{}}, {50.0f, -1.0f}), 0);
}

} // namespace
