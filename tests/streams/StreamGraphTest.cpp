/*
 * Checks the stream-graph helpers against hand-made series: the graph's scale top, the mapping
 * from a graph x to a series entry and its time text, the readout line, the table graphs' shared
 * scale, and the day's CSV text and how it is saved. Each test builds its series so that every
 * entry can be told apart. The CSV test runs with a decimal-comma locale set for both the C
 * library and Qt, and puts both back before it checks anything.
 */
#include "streams/StreamGraph.h"

#include "StreamFixtures.h"
#include "TestSupport.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Entry k (1 to 144) has rate k/100 and direction 2k, so entry 61 is 0.61 kn at 122°. Entry 0
// keeps its zero default.
StreamSeries RampSeries()
{
    StreamSeries s{};
    for (int k = 1; k <= 144; ++k)
        s[size_t(k)] = {float(k) / 100, float(k * 2), int16_t(0)};
    return s;
}

TEST(StreamGraph, ScaleTopFromTheDaysHighestRate)
{
    struct Case {
        float highest;
        int top;
    };
    // The expected tops match the highest rate rounded half to even, plus one: 2.5 gives 3, 3.5
    // gives 5 and 0 gives 1.
    for (const Case &c : {Case{2.4f, 3}, Case{2.5f, 3}, Case{2.6f, 4}, Case{0, 1}, Case{3.5f, 5}, Case{0.5f, 1}}) {
        StreamSeries s{};
        // Only entry 77 is set, so it holds the day's highest rate.
        s[77].Rate = c.highest;
        s[0].Rate = 9; // entry 0 takes no part
        EXPECT_EQ(GraphScaleTop(s), c.top) << c.highest;
    }
}

TEST(StreamGraph, EachEntryAtItsOwnTime)
{
    const StreamSeries s = RampSeries();
    const QList<QPointF> curve = DayCurvePoints(s);
    // Entry 0 is not plotted, and entry k stands at x = k - 1.
    ASSERT_EQ(curve.size(), 144);
    EXPECT_EQ(curve.first(), QPointF(0, 0.01f));  // entry 1, computed for 00:00
    EXPECT_EQ(curve.last(), QPointF(143, 1.44f)); // entry 144, for 23:50

    struct Case {
        double x;
        const char *time;
        int entry;
    };
    // One unit of x is ten minutes, so 60.2 is 602 minutes, which is 10:02. The entry is x
    // rounded, plus one, kept within 1 to 144: 60.4 gives 61, 60.6 gives 62, -3 gives 1 and 150
    // gives 144.
    const Case cases[] = {{0, "00:00", 1},      {60, "10:00", 61},    {60.2, "10:02", 61}, {60.4, "10:04", 61},
                          {60.6, "10:06", 62},   {143.95, "24:00", 144}, {144, "24:00", 144}, {-3, "-1:30", 1},
                          {150, "25:00", 144}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        if (c.x >= 0) {
            EXPECT_EQ(PointerTimeText(c.x), QString::fromLatin1(c.time));
        }
        EXPECT_EQ(ReadoutEntry(c.x), c.entry);
    }
    StreamSeries one{};
    one[61] = {1.26f, 73, 2};
    // The rate 1.26 is shown as 1.3, and the direction is padded to three digits.
    EXPECT_EQ(ReadoutText(60.2, one), QStringLiteral("Time: 10:02     Rate: 1.3Kn.    Dir: 073 °T"));
}

TEST(StreamGraph, TableGraphsShareTheSpringScale)
{
    DiamondRows rows = UniformRows(90, 1.0f, 0.5f);
    rows[4].spring = 2.4f;
    Diamond d = MakeDiamond(1, 1, 1, 4, 2, 50, -1, rows);
    // The top is the highest spring rate plus one: 2.4 gives 3.4.
    EXPECT_FLOAT_EQ(TableGraphTop(d), 3.4f);
    d.StreamTable[0][Diamond::kSpringRate] = 5; // slot 0 is never drawn but counts
    EXPECT_FLOAT_EQ(TableGraphTop(d), 6);
    const QList<QPointF> neaps = TableCurvePoints(d, Diamond::kNeapRate);
    ASSERT_EQ(neaps.size(), 13);
    EXPECT_EQ(neaps.first(), QPointF(1, 0.5f));
    EXPECT_EQ(neaps.last(), QPointF(13, 0.5f));
}

TEST(StreamGraph, CsvOfTheDayReadsBackUnderADecimalCommaLocale)
{
    // The text keeps "." whatever the user's locale, so a spreadsheet set to English reads it.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string the first call
    // returned.
    const std::string kept = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // The Qt locale is changed as well, so that both number paths would write a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = StreamSeriesCsv(RampSeries(), QStringLiteral("12 Mar 2026 (Thursday)"), 50.7f, -1.565f);
    // Both locales are put back before any ASSERT can leave the test, so later tests run under the
    // usual locales.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, kept.c_str());

    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 146); // header, 144 rows, and the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Time,Rate kn.,Dir.°T,,Decimal Time,Rate m/s,12 Mar 2026 (Thursday),50.700000,-1.565000"));
    EXPECT_TRUE(lines[145].isEmpty());
    for (int t = 1; t <= 144; ++t) {
        SCOPED_TRACE(t);
        const QStringList f = SplitCsvLine(lines[t]);
        ASSERT_EQ(f.size(), 6);
        const int minutes = (t - 1) * 10;
        EXPECT_EQ(f[0], QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0')));
        bool ok = false;
        EXPECT_NEAR(f[1].toDouble(&ok), t / 100.0, 0.0006);
        EXPECT_TRUE(ok);
        EXPECT_EQ(f[2].toInt(), t * 2);
        EXPECT_TRUE(f[3].isEmpty());
        // Decimal time is (t - 1) / 6 hours. Row 144 gives 143/6, written as 23.833.
        EXPECT_NEAR(f[4].toDouble(), (t - 1) / 6.0, 0.0006);
        // Metres per second are knots times 0.514444.
        EXPECT_NEAR(f[5].toDouble(), t / 100.0 * 0.514444, 0.0006);
    }
    EXPECT_EQ(lines[1].left(6), QStringLiteral("00:00,"));
    EXPECT_EQ(lines[144].left(6), QStringLiteral("23:50,"));
    EXPECT_TRUE(lines[144].contains(QStringLiteral(",23.833,")));

    QTemporaryDir dir;
    const auto saved = SaveStreamSeriesCsv(dir.filePath(QStringLiteral("v1.2/results.txt")), text);
    EXPECT_FALSE(saved); // the folder does not exist
    QDir().mkpath(dir.filePath(QStringLiteral("v1.2")));
    const auto written = SaveStreamSeriesCsv(dir.filePath(QStringLiteral("v1.2/results.txt")), text);
    ASSERT_TRUE(written);
    // Only the ".txt" suffix is replaced. The dot in the folder name "v1.2" is left as it is.
    EXPECT_EQ(*written, dir.filePath(QStringLiteral("v1.2/results.csv")));
    // The file holds the text followed by one more CRLF.
    EXPECT_EQ(ReadBytes(*written), (text + QStringLiteral("\r\n")).toUtf8());
}

} // namespace
