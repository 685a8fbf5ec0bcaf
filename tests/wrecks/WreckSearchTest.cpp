/*
 * Tests the wreck search in two ways. The first group checks the statement itself: the typed name
 * and type become LIKE conditions with "!" as the escape character, are bound as values, and are
 * spliced into the base statement's WHERE clause; typed years become Julian-day bounds.
 * WreckSearchFinds writes eight wrecks, runs BuildWreckSearch, ReadWreckList and WreckIdList, and
 * compares the ids found with those the sqlite3 program returns for a condition written by hand on
 * the same file.
 */
#include "wrecks/WreckSearch.h"

#include "chart/ReadDataBases.h"
#include "records/ConfigurationRecord.h"

#include "TestSupport.h"
#include "WreckFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A base statement with its own parenthesised WHERE clause, so the test can see where the
// conditions are put.
const QString kDefaultBase = QStringLiteral(
    "SELECT * From Wrecks WHERE (((wrecks.status)<>505 And (wrecks.status)<>506))");

TEST(WreckSearchStatement, ConditionsGoInsideTheBasesWhereClause)
{
    WreckSearchCriteria criteria;
    // The padded name becomes the binding "%MARY%": it is trimmed and wrapped in percent signs.
    criteria.name = QStringLiteral(" MARY ");
    criteria.type = QStringLiteral("STEAM");
    const WreckSearchStatement s = BuildWreckSearch(kDefaultBase, criteria);
    EXPECT_EQ(s.statement,
              QStringLiteral("SELECT * From Wrecks WHERE (((wrecks.status)<>505 And (wrecks.status)<>506) AND "
                             "((wrecks.name) LIKE ? ESCAPE '!')AND ((wrecks.type) LIKE ? ESCAPE '!'))"));
    EXPECT_EQ(s.bindings, QVariantList({"%MARY%", "%STEAM%"}));

    // The obstructions among the dead items keep their order last.
    const QString ordered = BuildWreckQuery(0, -1, 0, -1);
    // The conditions go inside the WHERE clause and before ORDER BY, so the sort still applies to
    // the finds.
    const WreckSearchStatement o = BuildWreckSearch(ordered, criteria);
    EXPECT_EQ(o.statement,
              QStringLiteral("SELECT * FROM wrecks where ((obstruction_category <> 0 AND (status = 505 Or status = "
                             "506)) AND ((wrecks.name) LIKE ? ESCAPE '!')AND ((wrecks.type) LIKE ? ESCAPE '!')) "
                             "ORDER BY name"));

    // Settings that select nothing search nothing; blank boxes add nothing.
    EXPECT_TRUE(BuildWreckSearch(QString(), criteria).statement.isEmpty());
    WreckSearchCriteria blank;
    blank.name = QStringLiteral("   ");
    // A year that holds a letter adds no condition, just as a name of blanks adds none.
    blank.lowerYear = QStringLiteral("19x5");
    EXPECT_EQ(BuildWreckSearch(kDefaultBase, blank).statement, kDefaultBase);
    EXPECT_TRUE(BuildWreckSearch(kDefaultBase, blank).bindings.isEmpty());
}

TEST(WreckSearchStatement, YearsRunFromTheFirstToTheLastMomentOfTheirYears)
{
    // Julian days of midnight starting 1 January 1941 and of 1 January 1942, by the calendar
    // rule (JD 2430000 is noon of 5 January 1941).
    EXPECT_DOUBLE_EQ(*LowerYearBound(QStringLiteral("1941")), 2429995.5);
    // The upper bound lies less than one second below midnight starting 1942, so all of 31
    // December 1941 is inside it.
    EXPECT_NEAR(*UpperYearBound(QStringLiteral("1941")), 2430360.5, 1.0 / 86400 + 1e-9);
    EXPECT_LT(*UpperYearBound(QStringLiteral("1941")), 2430360.5);
    EXPECT_DOUBLE_EQ(*LowerYearBound(QStringLiteral("41")), 2429995.5); // a year below 1000 is 1900 later
    // Five digits, an empty box and a minus sign all give no bound.
    EXPECT_FALSE(LowerYearBound(QStringLiteral("19411")));
    EXPECT_FALSE(LowerYearBound(QStringLiteral("")));
    EXPECT_FALSE(UpperYearBound(QStringLiteral("-12")));
}

// Finds of our search against a query written by hand and run by the sqlite3 program on the same
// file.
class WreckSearchFinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default QVariant is null, so the row is written with NULL in that column.
        const QVariant null;
        QList<QVariantMap> rows;
        // The other columns take FullWreckRow's defaults, so every row also has, e.g., type "STEAM
        // SHIP".
        const auto add = [&](int id, const char *name, QVariant cargo, QVariant date, int status = 1) {
            rows << QVariantMap{{"iD", id}, {"name", name}, {"cargo", cargo}, {"date_sunk", date}, {"status", status}};
        };
        add(1, "O'NEILL", "COAL", 2430000);       // 5 Jan 1941
        add(2, "ONEILL", "100% COTTON", 2429995); // 31 Dec 1940, noon
        add(3, "MARY_ANN", "COAL_TAR", 2430360);  // 31 Dec 1941
        add(4, "MARYLAND", "CO", 2430361);         // 1 Jan 1942
        add(5, "mary rose", null, 1000);           // not dated
        add(6, "QUEEN MARY", "TIN", null);
        add(7, "MARY DEAD", "COAL", 2430000, 505); // a dead item: not among the display settings
        // Both the name and the cargo hold the LIKE escape character itself.
        add(8, "PERCY!", "1!", 2430100);
        m_folder.writeWrecks(rows);
        ConfigurationRecord &c = Configuration();
        // With dead items left out of the settings, wreck 7 (status 505) is never found: an empty
        // search at the end gives every id but 7.
        c.QueryWrecks = c.QueryObstructions = c.QueryLiveItems = -1;
        c.QueryDeadItems = 0;
    }

    QList<int32_t> found(const WreckSearchCriteria &criteria)
    {
        // Unlike the statement tests, no base statement is passed here.
        const WreckSearchStatement s = BuildWreckSearch(criteria);
        ReadWreckList(s.statement, s.bindings);
        QList<int32_t> ids = WreckIdList();
        // A list holding only 0 is the chart's list with no wreck, so it counts as no finds,
        // matching sqlite3's empty output.
        if (ids == QList<int32_t>{0})
            ids.clear();
        return ids;
    }

    // The hand-written query repeats the exclusion of statuses 505 and 506 and orders by rowid,
    // the order the rows were written in.
    QList<int32_t> sqlite3(const QString &where)
    {
        const std::optional<QByteArray> out = test::RunOracle(
            QStringLiteral("sqlite3"),
            {m_folder.areaPath(), QStringLiteral("SELECT iD FROM wrecks WHERE status <> 505 AND status <> 506 AND (") +
                                      where + QStringLiteral(") ORDER BY rowid")});
        QList<int32_t> ids;
        // If sqlite3 cannot be run, the output is empty and the list is empty; blank lines are
        // skipped.
        for (const QByteArray &line : out.value_or(QByteArray()).split('\n')) {
            if (!line.trimmed().isEmpty())
                ids << line.trimmed().toInt();
        }
        return ids;
    }

    test::ProgramFolder m_folder;
    test::ScriptedMessages m_messages;
};

TEST_F(WreckSearchFinds, TypedTextIsMatchedAsItStandsWithoutRegardToCase)
{
    struct Case {
        const char *name;
        WreckSearchCriteria criteria;
        const char *where;
    };
    // The first two positions of the criteria are the name and the cargo, and the last two are the
    // lower and upper years.
    const auto byName = [](const char *text) { return WreckSearchCriteria{QString::fromUtf8(text), {}, {}, {}, {}, {}}; };
    const auto byCargo = [](const char *text) { return WreckSearchCriteria{{}, QString::fromUtf8(text), {}, {}, {}, {}}; };
    const auto byYears = [](const char *lower, const char *upper) {
        return WreckSearchCriteria{{}, {}, {}, {}, QString::fromLatin1(lower), QString::fromLatin1(upper)};
    };
    const Case cases[] = {
        {"an apostrophe", byName("o'neill"), "name = 'O''NEILL'"},
        {"lower case", byName("mary"), "instr(upper(name), 'MARY') > 0"},
        {"an underscore is no wildcard", byName("Y_A"), "name = 'MARY_ANN'"},
        {"a percent sign is no wildcard", byCargo("0%"), "cargo = '100% COTTON'"},
        {"the escape character itself", byName("Y!"), "name = 'PERCY!'"},
        {"name and cargo", WreckSearchCriteria{"MARY", "COAL", {}, {}, {}, {}}, "iD = 3"},
        {"no match", byName("ZZZ"), "0"},
        {"a lower year", byYears("1941", ""), "date_sunk >= 2429995.5"},
        {"an upper year finds no undated wreck", byYears("", "1941"), "date_sunk > 1000 AND date_sunk <= 2430360"},
        {"one year", byYears("1941", "1941"), "date_sunk BETWEEN 2429996 AND 2430360"},
        {"a short year is in the 1900s", byYears("41", "41"), "date_sunk BETWEEN 2429996 AND 2430360"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int32_t> expected = sqlite3(QString::fromLatin1(c.where));
        EXPECT_EQ(found(c.criteria), expected);
    }
    // Empty criteria give the plain display-settings list in row order.
    EXPECT_EQ(found({}), QList<int32_t>({1, 2, 3, 4, 5, 6, 8})); // every wreck of the display settings
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
