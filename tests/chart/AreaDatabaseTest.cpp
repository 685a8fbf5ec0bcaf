/*
 * Tests the readers that fill the program's lists from a sea area's database file under Charts in
 * the data folder: the chart catalogue with its derived calibration, the wreck lists chosen by the
 * display switches, the tidal diamonds with their reference ports, and the vessel types. The
 * parameterized AreaDatabase fixture writes the same fixture tables as SQLite or as Jet, so each
 * TEST_P runs once per format. Each test calls a reader, then checks its list and the messages
 * ScriptedMessages collected. An emptied list keeps a single blank entry at index 0. Missing,
 * damaged, crafted and oversized files must each give titled messages and leave lists in that
 * empty form.
 */
#include "chart/MathsFunctions.h"
#include "chart/ReadDataBases.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/StartupValues.h"

#include "AreaFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QtEndian>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace velmora {
namespace {

using test::AreaContent;
using test::AreaFormat;
using test::ScriptedMessages;

// The sea-area name SetUp configures; the file the readers open is Charts/<name>.l35 under the
// data folder, as areaPath builds it.
const QString kArea = QStringLiteral("Test Area");

// Three chart rows. By the tests' use, columns 7, 9, 11 and 13 hold the upper, lower, left and
// right edges in degrees, and 8, 10, 12 and 14 the pixel positions of those edges. Row 3 keeps a
// trailing blank in its number and blanks around its area, so the texts can be checked as stored.
QList<QVariantList> ChartRows()
{
    return {
        {1, "Sample Approaches", "9999-1", 75000, 10, "Sample Chart", 2003.0612, 51.0, 100, 50.0, 3900, -2.0, 50, -1.0, 2850},
        {2, "Harbour, West", "9999-2", 12500, 50, "TS1", 2010.1, 50.8, 0, 50.6, 2000, -1.8, 0, -1.4, 1500},
        {3, "O'Neill Bay", "9999-3 ", 3500000, 20, " TS2 ", 1999.5, 50.9, 10, 50.3, 3010, -1.9, 20, -1.1, 2420},
    };
}

// iD, wreck_id, name, latitude, longitude, wreck_category, obstruction_category, status,
// classification.
QList<QVariantList> WreckRows()
{
    // Null cells sit in the name (row 12), obstruction category (row 15) and classification (row
    // 18), to test how each reader meets a missing value. Row 13's 60-character name tests the cut
    // to 50. Statuses 505 and 506 are the ones ExpectedSelection counts as dead.
    const QVariant null;
    return {
        {10, "W10", "Alpha", 50.5, -1.5, 1, 0, 500, 1},
        {11, "W11", "Bravo", 50.51, -1.51, 0, 2, 505, 1},
        {12, "W12", null, 50.52, -1.52, 2, 0, 501, 2},
        {13, "W13", QString(60, u'N'), 50.53, -1.53, 0, 3, 506, 1},
        {14, "W14", "Echo", 50.54, -1.54, 0, 0, 502, 1},
        {15, "W15", "Foxtrot", 50.55, -1.55, 1, null, 503, 1},
        {16, "W16", "Golf", 50.56, -1.56, 1, 0, 506, 1},
        {17, "W17", "Aardvark", 50.57, -1.57, 0, 4, 505, 1},
        {18, "W18", "Hotel", 50.58, -1.58, 1, 0, 500, null},
    };
}

// Four diamond rows. The fifth column is the reference port (5, 12, 5, 3), and the repeat of 5
// tests that ListDiamondRefPorts keeps each port once. The last two columns come back as Nprange
// and Sprange.
QList<QVariantList> DiamondRows()
{
    return {
        {1, 1, 50.5, -1.5, 5, 1.8, 3.9},
        {1, 2, 50.6, -1.4, 12, 1.7, 3.8},
        {1, 3, 50.7, -1.3, 5, 1.6, 3.7},
        {2, 4, 50.8, -1.2, 3, 1.5, 3.6},
    };
}

// Every table the readers use, filled. DiamondsTable's second list gives each row the base of its
// stream table, so diamond k's values start from 1000k.
AreaContent FullArea()
{
    return {test::ChartsTable(ChartRows()), test::WrecksTable(WreckRows()),
            test::DiamondsTable(DiamondRows(), {1000, 2000, 3000, 4000}),
            test::VesselTypesTable({{1, "Steam ship", "SS"}, {2, "Motor vessel", "MV"}})};
}

// Each test gets a fresh temporary data folder holding an empty Charts folder. SetUp points
// Startup().DataFolder and the configured area name at it before every test.
class AreaDatabase : public ::testing::TestWithParam<AreaFormat> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Charts")));
        Startup().DataFolder = m_dir.path();
        Configuration().SeaAreaName.setText(kArea);
    }
    // The file the readers open, built from the folder and name SetUp configured.
    QString areaPath() const { return m_dir.filePath(QStringLiteral("Charts/") + kArea + QStringLiteral(".l35")); }
    // Replaces the whole file with the given tables in the format under test.
    void write(const AreaContent &content) { test::WriteArea(areaPath(), content, GetParam()); }

    QTemporaryDir m_dir;
    // Collects the messages the readers raise, with their titles, so tests can count them and
    // check their numbered texts.
    ScriptedMessages m_messages;
};

TEST_P(AreaDatabase, CatalogueWithDerivedCalibration)
{
    write(FullArea());
    ReadChartsTable();
    // A message here would mean a reader complained about a well-formed file; the joined texts
    // show them all on failure.
    EXPECT_TRUE(m_messages.messages().isEmpty()) << m_messages.texts().join(u'|').toStdString();
    const QList<ChartRecord> &charts = ChartCatalogue();
    ASSERT_EQ(charts.size(), 3);
    EXPECT_EQ(charts[0].chartName, "Sample Approaches");
    EXPECT_EQ(charts[1].chartName, "Harbour, West");
    EXPECT_EQ(charts[2].chartNumber, "9999-3 "); // texts as the database holds them
    EXPECT_EQ(charts[2].TSArea, " TS2 ");
    EXPECT_EQ(charts[0].chartScale, "75000");
    EXPECT_EQ(charts[2].chartScale, "3500000");
    EXPECT_EQ(charts[1].rank, 50);
    EXPECT_EQ(charts[0].issueDate, 2003.0612f);
    // The worked example's calibration.
    EXPECT_FLOAT_EQ(charts[0].MercatorUpper, 1.0381235f);
    EXPECT_FLOAT_EQ(charts[0].MercatorLower, 1.0106832f);
    // PixelHeight is the lower edge's pixel row less the upper's: 3900 - 100 = 3800.
    EXPECT_EQ(charts[0].PixelHeight, 3800.0f);
    // Degrees per pixel across is the longitude span over the pixel span: (-1.0 - -2.0) / (2850 -
    // 50) = 1/2800.
    EXPECT_NEAR(charts[0].DegreesPerPixelLon, 1.0 / 2800, 1e-15);
    // The range is the difference of the two Mercator values taken in double and then narrowed to
    // Single, so the expected value is built the same way rather than typed in.
    EXPECT_EQ(charts[1].MercatorRange, Single(double(MercatorYFromLatitude(50.8f)) - MercatorYFromLatitude(50.6f)));

    // The chart in use is found by the exact number of ChartPath.
    CurrentChart() = ChartRecord{};
    // ChartPath ends in a chart number; ReadChartSettings copies the catalogue record whose number
    // matches it exactly, and "9999-2" picks row 2.
    Configuration().ChartPath.setText(m_dir.path() + QStringLiteral("/Charts/9999-2"));
    ReadChartSettings();
    EXPECT_EQ(CurrentChart(), charts[1]);
    // A number stored with a trailing blank never matches the trimmed path; the chart found
    // before is not kept, as its calibration would place positions on another chart.
    Configuration().ChartPath.setText(m_dir.path() + QStringLiteral("/Charts/9999-3"));
    ReadChartSettings();
    EXPECT_EQ(CurrentChart(), ChartRecord{});
    EXPECT_FALSE(HasCalibration(CurrentChart()));
}

TEST_P(AreaDatabase, ChartRowWithoutScaleEndsTheRead)
{
    QList<QVariantList> rows = ChartRows();
    // Row 2's left and right pixel columns are both 1500, so the pixel span the longitude scale
    // divides by is zero.
    rows[1][12] = 1500; // LeftPixels equal to RightPixels
    write({test::ChartsTable(rows)});
    // The read stops at the bad row. Row 1 is kept, row 2's slot holds an empty record, and row 3
    // is never reached, leaving two entries.
    ReadChartsTable();
    ASSERT_EQ(ChartCatalogue().size(), 2);
    EXPECT_EQ(ChartCatalogue()[0].chartNumber, "9999-1");
    EXPECT_EQ(ChartCatalogue()[1], ChartRecord{});
    ASSERT_EQ(m_messages.messages().size(), 1);
    // The message keeps the numbered "number = text" form, and its title names the reader.
    EXPECT_EQ(m_messages.messages()[0].text, "11 = Division by zero");
    EXPECT_EQ(m_messages.messages()[0].title, "Read Area Charts from Database");
}

// A damaged row may hold a calibration far off the globe (every conversion on it meaningless, and
// a grid stepped over it endless): the read ends at that row, as at any other damaged row, and
// the message names the chart. The globe's own edges are calibrations like any other.
TEST_P(AreaDatabase, ChartCalibratedOffTheGlobeEndsTheRead)
{
    // Each case overrides columns of row 2 only; refused says whether the read must stop at that
    // row.
    struct Case {
        const char *what;
        QList<std::pair<int, double>> columns; // column index in the row, value
        bool refused;
    };
    // The last two cases put one edge exactly on -180 or 360 and move the other edge so left stays
    // below right, showing the limits themselves are accepted.
    const QList<Case> cases{
        {"upper latitude at 2^24 degrees", {{7, 16777216.0}}, true},
        {"lower latitude south of the pole", {{9, -90.5}}, true},
        {"left longitude west of -180", {{11, -180.5}}, true},
        {"right longitude east of 360", {{13, 360.5}}, true},
        {"left longitude at -180", {{11, -180.0}, {13, -179.5}}, false},
        {"right longitude at 360", {{11, 359.5}, {13, 360.0}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows are rebuilt for each case, so one case's changes do not carry into the next.
        QList<QVariantList> rows = ChartRows();
        for (const auto &[column, value] : c.columns)
            rows[1][column] = value;
        write({test::ChartsTable(rows)});
        // Only this case's read is counted, since write replaced the file and the earlier messages
        // are dropped here.
        m_messages.clear();
        ReadChartsTable();
        // An accepted calibration keeps all three rows and raises nothing.
        if (!c.refused) {
            EXPECT_EQ(ChartCatalogue().size(), 3);
            EXPECT_TRUE(m_messages.messages().isEmpty()) << m_messages.texts().join(u'|').toStdString();
            continue;
        }
        // A refused one ends like the zero-division case: row 1 kept, an empty record for row 2,
        // and one message numbered 5 that names the chart and its number.
        ASSERT_EQ(ChartCatalogue().size(), 2);
        EXPECT_EQ(ChartCatalogue()[0].chartNumber, "9999-1");
        EXPECT_EQ(ChartCatalogue()[1], ChartRecord{});
        ASSERT_EQ(m_messages.messages().size(), 1);
        const QString text = m_messages.messages()[0].text;
        EXPECT_TRUE(text.startsWith(u"5 = ")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"\"Harbour, West\" (number 9999-2)")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"off the globe")) << text.toStdString();
        EXPECT_EQ(m_messages.messages()[0].title, "Read Area Charts from Database");
    }
}

// The selection of each display-switch combination, told in the words of the switches and run
// against the same rows: an independent account of which rows each statement must return.
std::optional<int> Int(const QVariant &v)
{
    // A null cell becomes nullopt so the rules can tell missing from zero; QVariant::toInt alone
    // gives 0 for both.
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// Returns the ids, in their expected order, for one setting of the wreck, obstruction, live and
// dead switches. The rules test wreck category, obstruction category, status and classification,
// taken from columns 5 to 8. A setting with no rule returns an empty list, the same as a query
// that must select nothing.
QList<int32_t> ExpectedSelection(int16_t w, int16_t o, int16_t live, int16_t dead)
{
    struct Rule {
        int16_t w, o, live, dead;
        std::function<bool(std::optional<int>, std::optional<int>, std::optional<int>, std::optional<int>)> keep;
        bool byName = false;
    };
    // Dead is a status of 505 or 506; live is any other non-null status, so a null status is
    // neither.
    const auto isDead = [](std::optional<int> s) { return s && (*s == 505 || *s == 506); };
    const auto isLive = [](std::optional<int> s) { return s && *s != 505 && *s != 506; };
    // The first rule needs all four columns non-null and at least 0, which drops row 15 (null
    // obstruction) and row 18 (null classification). The sixth rule, obstruction non-zero and
    // dead, keeps rows 11, 13 and 17, then orders them by name: 17 (Aardvark), 11 (Bravo), 13.
    const QList<Rule> rules{
        {-1, -1, -1, -1, [](auto wc, auto oc, auto s, auto c) { return wc && oc && s && c && *wc > -1 && *oc > -1 && *s > -1 && *c > -1; }},
        {-1, 0, -1, 0, [&](auto wc, auto oc, auto s, auto) { return wc && *wc > 0 && oc && *oc < 1 && isLive(s); }},
        {0, -1, -1, 0, [&](auto, auto oc, auto s, auto) { return oc && *oc > 0 && isLive(s); }},
        {-1, -1, -1, 0, [&](auto, auto, auto s, auto) { return isLive(s); }},
        {-1, 0, 0, -1, [&](auto wc, auto, auto s, auto) { return isDead(s) && wc && *wc > 0; }},
        {0, -1, 0, -1, [&](auto, auto oc, auto s, auto) { return oc && *oc != 0 && isDead(s); }, true},
        {-1, 0, -1, -1, [](auto wc, auto, auto, auto) { return wc && *wc > 0; }},
        {0, -1, -1, -1, [](auto, auto oc, auto, auto) { return oc && *oc > 0; }},
    };
    for (const Rule &rule : rules) {
        if (rule.w != w || rule.o != o || rule.live != live || rule.dead != dead)
            continue;
        QList<QVariantList> rows = WreckRows();
        // stable_sort keeps table order among equal names, and the comparison ignores case.
        if (rule.byName)
            std::stable_sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
                return a[2].toString().compare(b[2].toString(), Qt::CaseInsensitive) < 0;
            });
        QList<int32_t> ids;
        for (const QVariantList &r : rows)
            if (rule.keep(Int(r[5]), Int(r[6]), Int(r[7]), Int(r[8])))
                ids << r[0].toInt();
        return ids;
    }
    return {};
}

TEST_P(AreaDatabase, EverySwitchCombinationSelectsItsRows)
{
    write(FullArea());
    // w also runs to 1, a value no rule covers, so those settings must give an empty statement or
    // no rows.
    for (int16_t w : {-1, 0, 1})
        for (int16_t o : {-1, 0})
            for (int16_t live : {-1, 0})
                for (int16_t dead : {-1, 0}) {
                    const QString statement = BuildWreckQuery(w, o, live, dead);
                    const QList<int32_t> expected = ExpectedSelection(w, o, live, dead);
                    SCOPED_TRACE(testing::Message() << w << o << live << dead << " " << statement.toStdString());
                    // An empty statement is allowed only where the rules expect nothing.
                    if (statement.isEmpty()) {
                        EXPECT_TRUE(expected.isEmpty());
                        continue;
                    }
                    // The wreck search adds its conditions before the closing ")".
                    if (!statement.contains(u"ORDER BY")) {
                        EXPECT_TRUE(statement.contains(u"WHERE") && statement.endsWith(u')'));
                    }
                    ReadWreckList(statement);
                    // A wreck list with no matching rows still holds the single id 0 as its empty
                    // form; otherwise the ids and the filter list must match the expected order
                    // one for one.
                    if (expected.isEmpty()) {
                        EXPECT_EQ(WreckIdList(), QList<int32_t>{0});
                    } else {
                        EXPECT_EQ(WreckIdList(), expected);
                        ASSERT_EQ(WreckFilterList().size(), expected.size());
                        for (qsizetype i = 0; i < expected.size(); ++i)
                            EXPECT_EQ(WreckFilterList()[i].iD, expected[i]);
                    }
                }
}

TEST_P(AreaDatabase, WrecksForDisplayStartAtOneWithNoValueCarriedOver)
{
    write(FullArea());
    ConfigurationRecord &c = Configuration();
    // These switches select live items of any category. By the rule for (-1, -1, -1, 0) that is
    // rows 10, 12, 14, 15 and 18, the rows whose status is neither 505 nor 506.
    c.QueryWrecks = -1;
    c.QueryObstructions = -1;
    c.QueryLiveItems = -1;
    c.QueryDeadItems = 0;
    LoadWrecksForDisplay();

    const QList<WreckRecord> &wrecks = ChartWrecks();
    // Entry 0 is the reserved blank; the live items follow in table order.
    ASSERT_EQ(wrecks.size(), 6);
    // Index 0 is WreckRecord::Blank, so the five rows fill indices 1 to 5 and the list holds 6.
    EXPECT_EQ(wrecks[0], WreckRecord::Blank());
    QList<int32_t> ids;
    for (qsizetype i = 1; i < wrecks.size(); ++i)
        ids << wrecks[i].iD;
    EXPECT_EQ(ids, (QList<int32_t>{10, 12, 14, 15, 18}));

    // Name and wreck id are padded with blanks to 50 characters.
    EXPECT_EQ(wrecks[1].name, QStringLiteral("Alpha").leftJustified(50));
    EXPECT_EQ(wrecks[1].wreck_id, QStringLiteral("W10").leftJustified(50));
    EXPECT_FLOAT_EQ(wrecks[1].latitude, 50.5f);
    // Row 10 has wreck category 1 and is marked a wreck.
    EXPECT_EQ(wrecks[1].IsWreck, -1);
    // An empty name is blank, not the name of the row before.
    EXPECT_EQ(wrecks[2].name, QString(50, u' '));
    EXPECT_FLOAT_EQ(wrecks[2].longitude, -1.52f);
    EXPECT_EQ(wrecks[3].IsWreck, -1); // obstruction category 0 with wreck category 0
    EXPECT_EQ(wrecks[4].IsWreck, 0);  // an empty obstruction category is no wreck
    // Row 15's null obstruction category gives one Invalid use of Null message in all, while the
    // load still keeps all five rows.
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, "94 = Invalid use of Null");
    EXPECT_EQ(m_messages.messages()[0].title, "Read wrecks from Database");

    // A long name keeps its first 50 characters.
    ReadWreckList(QStringLiteral("SELECT * FROM wrecks WHERE iD = ?"), {13});
    // ReadWreckList takes the bound values after the statement; row 13's 60 N's are cut to the
    // first 50.
    EXPECT_EQ(WreckFilterList()[0].name, QString(50, u'N'));

    // Nothing selected: nothing read and nothing said.
    m_messages.clear();
    // With live and dead both off nothing is selected, so the load leaves only the blank entry and
    // says nothing.
    c.QueryLiveItems = 0;
    LoadWrecksForDisplay();
    EXPECT_EQ(ChartWrecks(), QList<WreckRecord>{WreckRecord::Blank()});
    EXPECT_TRUE(m_messages.messages().isEmpty());
}

TEST_P(AreaDatabase, DiamondsStartAtOneAndTheirPortsToo)
{
    write(FullArea());
    // ListDiamondRefPorts works on the Diamonds list, so it runs after ReadDiamondsTable has
    // filled it.
    ReadDiamondsTable();
    ListDiamondRefPorts();
    EXPECT_TRUE(m_messages.messages().isEmpty()) << m_messages.texts().join(u'|').toStdString();
    const QList<Diamond> &d = Diamonds();
    // Four rows plus the empty Diamond at index 0.
    ASSERT_EQ(d.size(), 5);
    EXPECT_EQ(d[0], Diamond{});
    // The first row of the table is diamond 1, so nothing walking from 1 misses it.
    EXPECT_EQ(d[1].DiaRef, 1.0f);
    EXPECT_FLOAT_EQ(d[1].lat, 50.5f);
    EXPECT_FLOAT_EQ(d[1].Nprange, 1.8f);
    EXPECT_FLOAT_EQ(d[1].Sprange, 3.9f);
    // Each diamond's slots 1 to 13 hold base + slot + 100 × column, with base 1000k. For example,
    // diamond 2's slot 7 in column 1 is 2000 + 7 + 100 = 2107, and slot 0 stays zero.
    for (qsizetype k = 1; k < d.size(); ++k) {
        const double base = 1000.0 * double(k);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(d[k].StreamTable[0][size_t(c)], 0.0f) << "slot 0 stays empty";
            for (int s = 1; s <= 13; ++s)
                EXPECT_EQ(d[k].StreamTable[size_t(s)][size_t(c)], Single(base + s + c * 100)) << k << ' ' << s << ' ' << c;
        }
    }
    // The ports come in first-seen order from rows with ports 5, 12, 5 and 3: the repeated 5 is
    // dropped, and 0 stays at the front.
    EXPECT_EQ(RefPortList(), (QList<int16_t>{0, 5, 12, 3}));
}

TEST_P(AreaDatabase, DiamondColumnFailuresLeaveZeroAndSayItOnce)
{
    test::FixtureTable table = test::DiamondsTable(DiamondRows(), {1000, 2000, 3000, 4000});
    // The stream columns are the table's last 39, three per slot for slots 1 to 13; counting back
    // 39 and then forward 6 × 3 reaches slot 7's direction column.
    const int dir0 = int(table.columns.size()) - 39 + 6 * 3; // slot 7 direction
    // Row index 2 is diamond 3, since index 0 of Diamonds is the blank; its slot 7 direction
    // becomes null.
    table.rows[2][dir0] = QVariant();
    // Two columns after slot 7's direction is its neap-rate column, which is removed from the
    // header and from every row, so the reader meets a column that does not exist.
    const int np0 = dir0 + 2;
    table.columns.removeAt(np0);
    for (QVariantList &row : table.rows)
        row.removeAt(np0);
    write({table});
    ReadDiamondsTable();
    ASSERT_EQ(Diamonds().size(), 5);
    // The null reads as 0, not as diamond 2's value left from the row before.
    EXPECT_EQ(Diamonds()[3].StreamTable[7][Diamond::kDirection], 0.0f); // not row 2's value
    EXPECT_EQ(Diamonds()[4].StreamTable[7][Diamond::kDirection], Single(4000 + 7));
    // The missing column leaves every diamond's slot 7 neap rate at 0.
    for (qsizetype k = 1; k < 5; ++k)
        EXPECT_EQ(Diamonds()[k].StreamTable[7][Diamond::kNeapRate], 0.0f);
    // All four rows meet the missing column and one meets the null, yet each failure is said once,
    // the missing column first.
    EXPECT_EQ(m_messages.texts(),
              (QStringList{"3265 = Item cannot be found in the collection corresponding to the requested name or "
                           "ordinal.",
                           "94 = Invalid use of Null"}));
    for (const MessageRequest &m : m_messages.messages())
        EXPECT_EQ(m.title, "Read diamonds from Database");
}

TEST_P(AreaDatabase, EmptyTablesLeaveTheEmptyForms)
{
    // The tables have headers but no rows; each reader must leave its list in the one-entry empty
    // form and say nothing.
    write({test::ChartsTable({}), test::WrecksTable({}), test::DiamondsTable({}, {}), test::VesselTypesTable({})});
    ReadChartsTable();
    EXPECT_EQ(ChartCatalogue(), QList<ChartRecord>{ChartRecord{}});
    ReadWreckList(BuildWreckQuery(-1, -1, -1, 0));
    EXPECT_EQ(WreckFilterList(), QList<WreckRecord>{WreckRecord::Blank()});
    EXPECT_EQ(WreckIdList(), QList<int32_t>{0});
    ReadDiamondsTable();
    ListDiamondRefPorts();
    EXPECT_EQ(Diamonds(), QList<Diamond>{Diamond{}});
    // No diamonds, no reference port: no phantom port 0 reaches the tides.
    EXPECT_EQ(RefPortList(), QList<int16_t>{0});
    ReadVesselTypes();
    EXPECT_EQ(VesselTypes(), QList<VesselTypeRecord>{VesselTypeRecord{}});
    EXPECT_TRUE(m_messages.messages().isEmpty());
}

TEST_P(AreaDatabase, VesselTypes)
{
    write(FullArea());
    ReadVesselTypes();
    EXPECT_EQ(VesselTypes(), (QList<VesselTypeRecord>{{1, "Steam ship", "SS"}, {2, "Motor vessel", "MV"}}));
    // A file holding only the charts table. Reading vessel types then meets a missing table: it
    // empties the list and gives one message that names vesseltypes.
    write({test::ChartsTable(ChartRows())});
    ReadVesselTypes();
    EXPECT_EQ(VesselTypes(), QList<VesselTypeRecord>{VesselTypeRecord{}});
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].title, "Loading wreck type");
    EXPECT_TRUE(m_messages.messages()[0].text.contains(u"vesseltypes"));
}

// Each reader meets a file that is missing, cut short or not a database: it says so once
// under its own title, leaves its list in the empty form and returns.
TEST_P(AreaDatabase, UnreadableFileGivesOneMessageAndEmptyLists)
{
    write(FullArea());
    // The intact file is kept in memory so it can be written back before each pair of damage and
    // reader.
    const QByteArray whole = test::ReadBytes(areaPath());
    struct Damage {
        const char *name;
        std::function<void()> apply;
        std::optional<int> number;
    };
    // Missing and corrupt files must give known message numbers. A truncated file may fail in more
    // than one way, so only its single message and title are checked.
    const QList<Damage> damages{
        {"missing", [&] { QFile::remove(areaPath()); }, kDatabaseFileNotFound},
        {"truncated", [&] { test::WriteBytes(areaPath(), whole.left(whole.size() / 3)); }, std::nullopt},
        {"corrupt", [&] { test::WriteBytes(areaPath(), QByteArray(4096, '\x5a')); }, kDatabaseUnrecognized},
    };
    struct Reader {
        const char *title;
        std::function<void()> read;
        std::function<bool()> emptyForm;
    };
    const QList<Reader> readers{
        {"Read Area Charts from Database", [] { ReadChartsTable(); },
         [] { return ChartCatalogue() == QList<ChartRecord>{ChartRecord{}}; }},
        {"Read wrecks from Database", [] { ReadWrecksTable(BuildWreckQuery(-1, -1, -1, 0)); },
         [] { return ChartWrecks() == QList<WreckRecord>{WreckRecord::Blank()}; }},
        {"Read wrecks from Database", [] { ReadWreckList(BuildWreckQuery(-1, -1, -1, 0)); },
         [] { return WreckFilterList() == QList<WreckRecord>{WreckRecord::Blank()} && WreckIdList() == QList<int32_t>{0}; }},
        {"Read diamonds from Database", [] { ReadDiamondsTable(); },
         [] { return Diamonds() == QList<Diamond>{Diamond{}}; }},
        {"Loading wreck type", [] { ReadVesselTypes(); },
         [] { return VesselTypes() == QList<VesselTypeRecord>{VesselTypeRecord{}}; }},
    };
    for (const Damage &damage : damages) {
        for (const Reader &reader : readers) {
            SCOPED_TRACE(testing::Message() << damage.name << " / " << reader.title);
            // Every reader first runs on the intact file so each list is filled. The empty-form
            // check after the failed read then shows that read emptied its list, not that the list
            // was never filled.
            test::WriteBytes(areaPath(), whole);
            ReadChartsTable();
            ReadWrecksTable(BuildWreckQuery(-1, -1, -1, 0));
            ReadWreckList(BuildWreckQuery(-1, -1, -1, 0));
            ReadDiamondsTable();
            ReadVesselTypes();
            // The file is damaged only now, and the messages are cleared, so the one message
            // counted is the chosen reader's.
            damage.apply();
            m_messages.clear();
            reader.read();
            ASSERT_EQ(m_messages.messages().size(), 1) << m_messages.texts().join(u'|').toStdString();
            EXPECT_EQ(m_messages.messages()[0].title, reader.title);
            if (damage.number) {
                EXPECT_TRUE(m_messages.messages()[0].text.startsWith(QString::number(*damage.number) + " = "))
                    << m_messages.messages()[0].text.toStdString();
            }
            EXPECT_TRUE(reader.emptyForm());
        }
    }
}

// A view where a reader reads a table (its name in any case) runs a query of the file's own:
// the file is refused, said once under the reader's title, and the list stays empty.
TEST(AreaDatabaseViews, AViewInPlaceOfATableRefusesTheFile)
{
    // Runs in SQLite only, since the view is made with the sqlite3 tool; with no fixture, it sets
    // the data folder and area name itself.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Charts"));
    Startup().DataFolder = dir.path();
    Configuration().SeaAreaName.setText(kArea);
    const QString file = dir.filePath("Charts/" + kArea + ".l35");
    ScriptedMessages messages;
    struct Reader {
        const char *table;
        const char *title;
        std::function<void()> read;
        std::function<bool()> emptyForm;
    };
    const QList<Reader> readers{
        {"charts", "Read Area Charts from Database", [] { ReadChartsTable(); },
         [] { return ChartCatalogue() == QList<ChartRecord>{ChartRecord{}}; }},
        {"wrecks", "Read wrecks from Database", [] { ReadWrecksTable(BuildWreckQuery(-1, -1, -1, 0)); },
         [] { return ChartWrecks() == QList<WreckRecord>{WreckRecord::Blank()}; }},
        {"wrecks", "Read wrecks from Database", [] { ReadWreckList(BuildWreckQuery(-1, -1, -1, 0)); },
         [] { return WreckIdList() == QList<int32_t>{0}; }},
        {"diamonds", "Read diamonds from Database", [] { ReadDiamondsTable(); },
         [] { return Diamonds() == QList<Diamond>{Diamond{}}; }},
        {"vesseltypes", "Loading wreck type", [] { ReadVesselTypes(); },
         [] { return VesselTypes() == QList<VesselTypeRecord>{VesselTypeRecord{}}; }},
    };
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.title);
        // The file is written fresh for each reader, so only one table is a view at a time.
        test::WriteArea(file, FullArea(), AreaFormat::Sqlite);
        const QString table = QString::fromLatin1(reader.table);
        // Renames the real table and puts a view with the upper-case form of its name in its
        // place.
        test::RunOracle("sqlite3", {file, QStringLiteral("ALTER TABLE %1 RENAME TO rows_of_%1; CREATE VIEW %2 AS "
                                                         "SELECT * FROM rows_of_%1;")
                                              .arg(table, table.toUpper())});
        messages.clear();
        reader.read();
        ASSERT_EQ(messages.messages().size(), 1) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.messages()[0].title, reader.title);
        // The message names the file and the view as its name is stored.
        EXPECT_EQ(messages.texts()[0], QStringLiteral("3035 = The database '%1' is refused: \"%2\" in it is a view, "
                                                      "not a table, and only tables are read.")
                                           .arg(file, table.toUpper()));
        EXPECT_TRUE(reader.emptyForm());
    }
}

// Enough wrecks for many pages in either format, told apart by their iD.
QList<QVariantList> ManyWreckRows(int count)
{
    // Rows with ids 1 to count, each with wreck category 1 and status 500, so the live-item
    // switches select every one; latitude and longitude step by 0.001 per row.
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("W%1").arg(i), QStringLiteral("Wreck number %1").arg(i), 50.0 + i / 1000.0,
                     -1.0 - i / 1000.0, 1, 0, 500, 1});
    return rows;
}

// A file that cannot be used is a failure of the file, not of one table: within a visit (the
// start's sea-area step, a catalogue visit) the first reader to meet it says it once and the
// others leave their lists empty in silence; the next visit says it again, and a read outside
// any visit says it each time. A file refused at its third reader drops that reader's rows too.
TEST_P(AreaDatabase, AFileThatCannotBeUsedIsSaidOncePerVisit)
{
    // One visit runs the five readers in a fixed order (charts, diamonds, display wrecks, vessel
    // types, wreck list); the AreaDatabaseVisit object spans them all and ends when the lambda
    // returns.
    const auto visit = [] {
        const AreaDatabaseVisit visit;
        ReadChartsTable();
        ReadDiamondsTable();
        LoadWrecksForDisplay();
        ReadVesselTypes();
        ReadWreckList(BuildWreckQuery(-1, -1, -1, 0));
    };
    // The lists are in the visit's order, so emptyAfter(n) checks that the readers from position n
    // on left their lists empty; emptyAfter(0) checks all five.
    const auto emptyAfter = [](int readers) {
        const bool lists[] = {ChartCatalogue() == QList<ChartRecord>{ChartRecord{}},
                              Diamonds() == QList<Diamond>{Diamond{}},
                              ChartWrecks() == QList<WreckRecord>{WreckRecord::Blank()},
                              VesselTypes() == QList<VesselTypeRecord>{VesselTypeRecord{}},
                              WreckIdList() == QList<int32_t>{0}};
        for (int k = readers; k < 5; ++k) {
            if (!lists[k])
                return false;
        }
        return true;
    };
    // Sets the switches LoadWrecksForDisplay reads so that it selects rows, the same live-item
    // setting as the earlier display test.
    Configuration().QueryWrecks = Configuration().QueryObstructions = Configuration().QueryLiveItems = -1;
    Configuration().QueryDeadItems = 0;

    // Missing: said by the first reader of each visit.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        m_messages.clear();
        // No file has been written, so each of the two visits says it again, under the charts
        // title as the first reader.
        visit();
        ASSERT_EQ(m_messages.messages().size(), 1) << m_messages.texts().join(u'|').toStdString();
        EXPECT_EQ(m_messages.messages()[0].title, "Read Area Charts from Database");
        EXPECT_EQ(m_messages.texts()[0], QStringLiteral("3024 = Could not find file '%1'.").arg(areaPath()));
        EXPECT_TRUE(emptyAfter(0));
    }
    m_messages.clear();
    // Outside a visit nothing remembers the failure: each of these two readers says it, giving two
    // messages.
    ReadDiamondsTable();
    ReadVesselTypes();
    EXPECT_EQ(m_messages.messages().size(), 2);

    // Refused at the wrecks: more rows than the bound.
    write({test::ChartsTable(ChartRows()), test::DiamondsTable(DiamondRows(), {1000, 2000, 3000, 4000}),
           test::WrecksTable(ManyWreckRows(5)), test::VesselTypesTable({{1, "Steam ship", "SS"}})});
    // Lowers the row bound to 4 for the rest of the test: charts (3 rows) and diamonds (4) stay
    // within it, while the 5 wrecks exceed it.
    const test::ScopedStatementBounds bounds(4, kStatementTimeLimitMs);
    m_messages.clear();
    visit();
    ASSERT_EQ(m_messages.messages().size(), 1) << m_messages.texts().join(u'|').toStdString();
    EXPECT_EQ(m_messages.messages()[0].title, "Read wrecks from Database");
    EXPECT_EQ(m_messages.texts()[0],
              QStringLiteral("3035 = The database '%1' is refused: a read of it returned more than 4 rows.").arg(areaPath()));
    // The two readers before the refusal keep their rows: three charts, and four diamonds after
    // the blank entry.
    EXPECT_EQ(ChartCatalogue().size(), 3);
    EXPECT_EQ(Diamonds().size(), 5);
    // The display wrecks, vessel types and wreck list are empty: the third reader's own rows are
    // dropped, and the last two read nothing and say nothing.
    EXPECT_TRUE(emptyAfter(2));
}

// The last page of the file stops being a page of rows: SQLite finds it malformed when the walk
// reaches it, libmdb passes over it. Either way the wrecks stored there are lost.
void BlankLastDataPage(QByteArray &file, AreaFormat format)
{
    if (format == AreaFormat::Sqlite) {
        // The SQLite header holds the page size as a big-endian 16-bit value at byte 16; the
        // file's last page is then overwritten with zeros.
        const int pageSize = qFromBigEndian<quint16>(file.constData() + 16);
        file.replace(file.size() - pageSize, pageSize, QByteArray(pageSize, '\0'));
        return;
    }
    // Jet files are taken in 4096-byte pages; the first byte of the last page JetUserDataPages
    // lists is set to zero.
    const QList<int> pages = test::JetUserDataPages(file);
    ASSERT_FALSE(pages.isEmpty());
    file[qsizetype(pages.last()) * 4096] = 0;
}

// A damaged file never loses rows in silence: whatever the damage, a reader that comes back
// with fewer rows than the file was written with has said so under its title, and one that
// says it read everything has every row.
TEST_P(AreaDatabase, RowsLostToADamagedFileAreAlwaysReported)
{
    // 300 wrecks, enough that the wreck table spans many pages in either format, so damage can
    // land among its rows.
    constexpr int kWrecks = 300;
    write({test::ChartsTable(ChartRows()), test::WrecksTable(ManyWreckRows(kWrecks))});
    const QByteArray whole = test::ReadBytes(areaPath());

    struct Damage {
        QString name;
        QByteArray content;
    };
    QList<Damage> damages;
    QByteArray lastPageLost = whole;
    BlankLastDataPage(lastPageLost, GetParam());
    damages.append({QStringLiteral("last page of rows lost"), lastPageLost});
    // Besides the lost page, the damages are a file cut to two thirds and 60 copies with four
    // bytes flipped each, every one reproducible from its seed.
    damages.append({QStringLiteral("cut to two thirds"), whole.left(whole.size() * 2 / 3)});
    for (quint32 seed = 1; seed <= 60; ++seed)
        damages.append({QStringLiteral("four bytes flipped, seed %1").arg(seed), test::FlipBytes(whole, seed, 4)});

    // Counts the damages that gave a Partial read, to show that path was exercised at least once.
    int partial = 0;
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name.toStdString());
        test::WriteBytes(areaPath(), damage.content);
        m_messages.clear();
        const AreaReadResult result = ReadWreckList(QStringLiteral("SELECT * FROM wrecks"));
        // The ids run from 1, so the one-entry list {0} means nothing was read.
        const qsizetype read = WreckIdList() == QList<int32_t>{0} ? 0 : WreckIdList().size();
        // Complete must mean all 300 rows; any other result must have raised a message, the last
        // one under the wreck reader's title.
        if (result == AreaReadResult::Complete) {
            EXPECT_EQ(read, kWrecks);
        } else {
            ASSERT_FALSE(m_messages.messages().isEmpty());
            EXPECT_EQ(m_messages.messages().last().title, "Read wrecks from Database");
        }
        if (result == AreaReadResult::Partial)
            ++partial;

        m_messages.clear();
        // The catalogue on the same damaged file keeps the same rule: complete means all three
        // charts, otherwise something was said.
        const AreaReadResult charts = ReadChartsTable();
        if (charts == AreaReadResult::Complete) {
            EXPECT_EQ(ChartCatalogue().size(), 3);
        } else {
            EXPECT_FALSE(m_messages.messages().isEmpty());
        }
    }
    EXPECT_GT(partial, 0) << "no damage tested the partial read";

    // The lost page: the rows before it are kept in order, and the loss is said once.
    test::WriteBytes(areaPath(), lastPageLost);
    m_messages.clear();
    // With the last page zeroed the read is Partial rather than a failure: more than one row
    // survives, but fewer than 300.
    ASSERT_EQ(ReadWreckList(QStringLiteral("SELECT * FROM wrecks")), AreaReadResult::Partial);
    const QList<int32_t> ids = WreckIdList();
    ASSERT_GT(ids.size(), 1);
    ASSERT_LT(ids.size(), kWrecks);
    // The kept ids run 1, 2, 3 with no gap, so the rows lost are exactly those after the damaged
    // page's start.
    for (qsizetype i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], i + 1);
    ASSERT_EQ(m_messages.messages().size(), 1);
    // SQLite reports the malformed page with number 11; the Jet reader reports
    // kDatabaseTableDamaged.
    const int number = GetParam() == AreaFormat::Sqlite ? 11 : kDatabaseTableDamaged;
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QString::number(number) + " = "))
        << m_messages.texts()[0].toStdString();
    // The display list and the catalogue read the same way.
    m_messages.clear();
    // ReadWrecksTable fills the display list from the same statement; it holds the same rows plus
    // blank entry 0, and it also says the loss once.
    ReadWrecksTable(QStringLiteral("SELECT * FROM wrecks"));
    EXPECT_EQ(ChartWrecks().size(), ids.size() + 1);
    EXPECT_EQ(m_messages.messages().size(), 1);
}

TEST(AreaDatabaseRefPorts, AnImpossiblePortNumberIsNamedAndLeftOut)
{
    ScriptedMessages messages;
    // Builds a Diamond with only its reference and port set, to feed ListDiamondRefPorts without a
    // file.
    const auto diamond = [](float reference, float port) {
        Diamond d;
        d.DiaRef = reference;
        d.RefPort = port;
        return d;
    };
    // Ports 70000 and -40000 fall outside the int16 range of RefPortList, NaN has no integer
    // value, and 5 appears twice.
    Diamonds() = {Diamond{}, diamond(1, 5), diamond(2, 70000), diamond(3, 12), diamond(4, std::nanf("")),
                  diamond(5, 5), diamond(6, -40000)};
    // A list already holding 99, to show the call replaces the list rather than adding to it.
    RefPortList() = {0, 99};
    ListDiamondRefPorts();
    // The result is 0 followed by the usable ports in first-seen order, with the repeat of 5
    // dropped.
    EXPECT_EQ(RefPortList(), (QList<int16_t>{0, 5, 12}));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].title, "Read diamonds from Database");
    // The three refusals share one message, one line each, giving the diamond's index in Diamonds,
    // its reference and the port as read.
    EXPECT_EQ(messages.texts()[0].split(u'\n'),
              (QStringList{"Diamond 2 (reference 2) names reference port 70000, which is no port number: it is left "
                           "out of the reference ports.",
                           "Diamond 4 (reference 4) names reference port nan, which is no port number: it is left "
                           "out of the reference ports.",
                           "Diamond 6 (reference 6) names reference port -40000, which is no port number: it is left "
                           "out of the reference ports."}));
}

TEST_P(AreaDatabase, SeaAreaNameNeverLeavesTheChartsFolder)
{
    write(FullArea());
    // A database beside the program folder that a crafted name would reach.
    test::WriteArea(m_dir.filePath(QStringLiteral("Outside.l35")), FullArea(), GetParam());
    // AreaDatabasePath gives an empty path for a name that climbs out of the Charts folder, even
    // though a database exists where it leads.
    EXPECT_EQ(AreaDatabasePath(m_dir.path(), QStringLiteral("../Outside")), QString());
    Configuration().SeaAreaName.setText(u"../Outside");
    // With that name the reader opens nothing, keeps the empty catalogue and raises message 52.
    ReadChartsTable();
    EXPECT_EQ(ChartCatalogue(), QList<ChartRecord>{ChartRecord{}});
    EXPECT_EQ(m_messages.texts(), QStringList{"52 = Bad file name or number"});
    // Blanks and NULs around the name name the same file.
    m_messages.clear();
    // fromBytes fills the fixed 256-byte field as given; the blanks and trailing NULs around the
    // name are stripped before the path is built, so the Test Area file is read.
    Configuration().SeaAreaName = FixedText<256>::fromBytes(QByteArray("  Test Area  ") + QByteArray(3, '\0'));
    ReadChartsTable();
    EXPECT_EQ(ChartCatalogue().size(), 3);
    EXPECT_TRUE(m_messages.messages().isEmpty());
}

// Runs each AreaDatabase test once per format; the lambda turns the parameter into the Sqlite or
// Jet suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(SqliteAndJet, AreaDatabase, ::testing::Values(AreaFormat::Sqlite, AreaFormat::Jet),
                         [](const auto &info) { return info.param == AreaFormat::Sqlite ? "Sqlite" : "Jet"; });

// Both forms of the same database give identical lists.
TEST(AreaDatabaseForms, SqliteAndJetReadAlike)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Charts"));
    Startup().DataFolder = dir.path();
    ScriptedMessages messages;
    struct Read {
        QList<ChartRecord> charts;
        QList<WreckRecord> wrecks;
        QList<Diamond> diamonds;
        QList<int16_t> ports;
        QList<VesselTypeRecord> types;
    };
    QList<Read> reads;
    // Writes the same tables once per format, under different area names in one folder, then reads
    // each through every reader and keeps copies of the lists.
    for (AreaFormat format : {AreaFormat::Sqlite, AreaFormat::Jet}) {
        const QString name = format == AreaFormat::Sqlite ? "Lite" : "Jet";
        test::WriteArea(dir.filePath("Charts/" + name + ".l35"), FullArea(), format);
        Configuration().SeaAreaName.setText(name);
        ReadChartsTable();
        // The switches (-1, 0, -1, -1) keep wreck categories above 0: rows 10, 12, 15, 16 and 18.
        ReadWrecksTable(BuildWreckQuery(-1, 0, -1, -1));
        ReadDiamondsTable();
        ListDiamondRefPorts();
        ReadVesselTypes();
        reads.append({ChartCatalogue(), ChartWrecks(), Diamonds(), RefPortList(), VesselTypes()});
    }
    EXPECT_EQ(reads[0].charts, reads[1].charts);
    EXPECT_EQ(reads[0].wrecks, reads[1].wrecks);
    EXPECT_EQ(reads[0].diamonds, reads[1].diamonds);
    EXPECT_EQ(reads[0].ports, reads[1].ports);
    EXPECT_EQ(reads[0].types, reads[1].types);
    EXPECT_EQ(reads[0].wrecks.size(), 6); // the blank entry 0 and five wrecks
}

TEST(DiamondRecord, FileLayoutRoundTrips)
{
    Diamond d;
    d.chartNumber = 2675;
    d.DiaRef = 7;
    d.RefPort = 12;
    d.Sprange = 4.1f;
    d.Nprange = 1.9f;
    d.lat = 50.25f;
    d.Lon = -1.375f;
    // Gives every slot of each column a distinct value, slot + 100 × column + 0.5, which float
    // holds exactly, so plain equality can be checked.
    for (int s = 0; s < Diamond::kHourSlots; ++s)
        for (int c = 0; c < 3; ++c)
            d.StreamTable[size_t(s)][size_t(c)] = float(s + 100 * c) + 0.5f;
    // ToBytes must produce exactly RecordSize bytes.
    const QByteArray bytes = d.ToBytes();
    ASSERT_EQ(bytes.size(), Diamond::RecordSize);
    // The columns follow each other on file: slot s of column c at byte 28 + 56c + 4s.
    RecordReader r(bytes);
    // Slot 7 of column 1 lies at 28 + 56 + 28 = 112 and holds 7 + 100 + 0.5 = 107.5; each column
    // takes 56 bytes, fourteen four-byte slots.
    r.seek(28 + 56 * 1 + 4 * 7);
    EXPECT_EQ(r.single(), 107.5f);
    // Slot 13 of column 2 lies at 28 + 112 + 52 = 192 and holds 13 + 200 + 0.5 = 213.5.
    r.seek(28 + 56 * 2 + 4 * 13);
    EXPECT_EQ(r.single(), 213.5f);
    // The latitude sits at byte 20.
    r.seek(20);
    EXPECT_EQ(r.single(), 50.25f);
    // Reading the bytes back gives the same Diamond, and writing that Diamond again gives the same
    // bytes.
    EXPECT_EQ(Diamond::FromBytes(bytes), d);
    EXPECT_EQ(Diamond::FromBytes(bytes).ToBytes(), bytes);
}

} // namespace
} // namespace velmora
