// The polar editor's entries and checks: numbers typed into its boxes, "Adjust +/-", "Accept
// Change" and the two single-value changes, each write read back with the sqlite3 program.

#include "polareditor/PolarEdits.h"

#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include "PolarEditorFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::PolarStoreTest;
using test::ScopedLocale;

// The standard set-up's name, which is also its table's name, so Column(kMain, ...) reads the rows
// the editor wrote.
const QString kMain = QStringLiteral("Main and Genoa");

// WholeNumber takes a text only when all of it, after outer blanks are dropped, reads as one
// finite number: "7.5kn" and "1.2.3" fail, inf and nan fail, and under English "6,250" and
// "1,000.5" fail rather than being read with a thousands comma.
TEST(PolarNumbers, AWholeTextIsOneNumberAndDigitsAreNeverGrouped)
{
    // The locale is fixed for the test so the comma cases do not depend on the machine's own
    // locale; the previous default comes back when the scope ends.
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"45", 45},        {" 45 ", 45},          {"6.25", 6.25},       {"-2", -2},          {"+10", 10},
        {"1.2.3", {}},     {"abc", {}},           {"", {}},             {"7.5kn", {}},       {"6,250", {}},
        {"1,000.5", {}},   {"inf", {}},           {"nan", {}},          {".5", 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // std::nullopt in a case means the text must be refused; ".5" shows that a missing leading
        // zero still gives a number.
        EXPECT_EQ(WholeNumber(QString::fromUtf8(c.text)), c.value);
    }
}

// Under a comma locale both marks act as the decimal point: "6,25" and "6.25" are 6.25, "6.250" is
// 6.25 and not 6250, and "1.000,5", which uses both, is refused.
TEST(PolarNumbers, ADecimalCommaLocaleReadsItsOwnNumbersAndOursAlike)
{
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Guards the other checks: if the German locale were not really in force, passing them would
    // prove nothing about commas.
    ASSERT_EQ(QLocale().toString(6.25), QStringLiteral("6,25")) << "the locale really writes commas";
    EXPECT_EQ(WholeNumber(QStringLiteral("6,25")), 6.25);
    EXPECT_EQ(WholeNumber(QStringLiteral("6.25")), 6.25);
    EXPECT_EQ(WholeNumber(QStringLiteral("6.250")), 6.25) << "a point is never a thousands separator";
    EXPECT_EQ(WholeNumber(QStringLiteral("1.000,5")), std::nullopt);
    // What the editor writes into its boxes does not follow the locale.
    EXPECT_EQ(PolarSpeedText(6.2f), QStringLiteral("6.2"));
}

// AdjustPolarBoxes adds the amount to every box and rewrites each with one decimal, rounding half
// away from zero (7.25 + 0.5 = 7.75 gives "7.8"); once a result falls below zero it stops, leaves
// that box and the later ones as they were, and returns the warning.
TEST(PolarBoxes, AdjustAddsTheAmountAndStopsAtTheFirstNegative)
{
    const QStringList column = [] {
        QStringList boxes(kPolarColumnBoxes, QStringLiteral("6"));
        boxes[1] = QStringLiteral("7.25");
        return boxes;
    }();
    const QString negative = QStringLiteral("This produces a negative value - Please study your entries");
    struct Case {
        const char *name;
        QStringList boxes;
        const char *amount;
        QStringList expected;
        std::optional<QString> message;
    };
    // Box 5 at 0.5 lowered by 1 would be -0.5, so boxes 0 to 4 become "5.0" (box 1: 7.25 - 1 =
    // 6.25, shown "6.3"), while box 5 keeps "0.5" and boxes 6 onward keep their unformatted "6".
    QStringList lowered = column;
    lowered[5] = QStringLiteral("0.5");
    QStringList loweredExpected = lowered;
    for (int k = 0; k < 5; ++k)
        loweredExpected[k] = k == 1 ? QStringLiteral("6.3") : QStringLiteral("5.0");
    QStringList raised(kPolarColumnBoxes, QStringLiteral("6.5"));
    raised[1] = QStringLiteral("7.8"); // 7.75, half away from zero
    QStringList big(kPolarColumnBoxes, QStringLiteral("99.5"));
    // The last four cases pin the edges: empty boxes count as 0, an empty amount adds 0 but still
    // reformats, 99.5 + 0.5 = 100.0 is not capped, and a result of exactly 0 gives no warning.
    const Case cases[] = {
        {"half a knot up", column, "0.5", raised, {}},
        {"a knot down stops at 0.5", lowered, "-1", loweredExpected, negative},
        {"empty boxes take the amount", QStringList(kPolarColumnBoxes), "2", QStringList(kPolarColumnBoxes, "2.0"), {}},
        {"no amount rewrites the pattern", QStringList(kPolarColumnBoxes, "6"), "", QStringList(kPolarColumnBoxes, "6.0"), {}},
        {"a hundred knots is not cut", big, "0.5", QStringList(kPolarColumnBoxes, "100.0"), {}},
        {"exactly 0 is let through here", QStringList(kPolarColumnBoxes, "1"), "-1", QStringList(kPolarColumnBoxes, "0.0"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PolarBoxAdjustment adjusted = AdjustPolarBoxes(c.boxes, QLatin1String(c.amount));
        EXPECT_EQ(adjusted.boxes, c.expected);
        EXPECT_EQ(adjusted.message, c.message);
    }
}

using PolarColumn = PolarStoreTest;

// AcceptPolarColumn checks the boxes from first to last and returns the first fault's message,
// whatever order a case lists its changes in; after every refusal the column in the file must read
// exactly as it did.
TEST_F(PolarColumn, AFaultyBoxWritesNothingAndTheFirstFaultIsTold)
{
    OpenStandard();
    // Read once before any case; each case starts from the same good boxes, so every refusal
    // compares against this one snapshot.
    const QStringList before = Column(kMain, QStringLiteral("Wind12kn"));
    ASSERT_EQ(before.size(), 31);
    // The texts the editor shows for the 12-knot column; left unchanged they would all be
    // accepted.
    const QStringList good = PolarColumnTexts(Polars().recordset, 12);
    struct Case {
        const char *name;
        QList<std::pair<int, const char *>> boxes;
        const char *message;
    };
    // Box k stands for the angle 30 + 5k, so box 9 is 75° and box 0 is 30° in the range messages;
    // a lone "." reads as 0 and so counts as a zero entry.
    const Case cases[] = {
        {"box 3 zero comes before box 17 empty", {{17, ""}, {3, "0"}}, "Invalid Data (Zero Entry)"},
        {"an empty box", {{9, ""}}, "Empty Data field"},
        {"a lone point reads 0", {{5, "."}}, "Invalid Data (Zero Entry)"},
        {"two points", {{2, "1.2.3"}}, "Invalid entry for boat speed"},
        {"two points before an empty box", {{2, "1.2.3"}, {20, ""}}, "Invalid entry for boat speed"},
        // Speeds every reader would take as empty cells.
        {"above the polars' bounds", {{9, "100.5"}}, "Boat speeds are from 0 to 100 kn: 100.5 at 75° is not accepted."},
        {"below 0", {{0, "-3"}}, "Boat speeds are from 0 to 100 kn: -3 at 30° is not accepted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList boxes = good;
        for (const auto &[k, text] : c.boxes)
            boxes[k] = QLatin1String(text);
        // Each case checks both the returned message and that nothing reached the file.
        EXPECT_EQ(AcceptPolarColumn(Polars(), 12, boxes), QString::fromUtf8(c.message));
        EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")), before);
    }
    // "No Plot" accepts nothing and says nothing.
    EXPECT_EQ(AcceptPolarColumn(Polars(), 0, QStringList(kPolarColumnBoxes, QStringLiteral("0"))), std::nullopt);
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")), before);
}

// A good column is written to every row; whole values come back from sqlite3 as reals, so "5." and
// "100" read as "5.0" and "100.0".
TEST_F(PolarColumn, AcceptWritesAllRowsAndTheLookupsSeeThem)
{
    OpenStandard();
    QStringList boxes;
    QStringList expected;
    for (int k = 0; k < kPolarColumnBoxes; ++k) {
        boxes << QStringLiteral("%1.25").arg(k + 1);
        expected << QStringLiteral("%1.25").arg(k + 1);
    }
    boxes[7] = QStringLiteral("12.25"); // never cut to four characters
    expected[7] = QStringLiteral("12.25");
    boxes[8] = QStringLiteral("5."); // digits and a point, as the keys let in
    expected[8] = QStringLiteral("5.0");
    boxes[9] = QStringLiteral("100"); // the highest speed the polars take
    expected[9] = QStringLiteral("100.0");
    // Another column of the same table, read before the write, must not change: only the Wind12kn
    // cells are written.
    const QStringList otherColumn = Column(kMain, QStringLiteral("wind10kn"));
    EXPECT_EQ(AcceptPolarColumn(Polars(), 12, boxes), std::nullopt);
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")), expected);
    EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")), otherColumn);
    // The rows the wind window reads follow the file.
    EXPECT_EQ(PolarCellNumber(Polars().recordset, 7, QStringLiteral("Wind12kn")), 12.25f);
    EXPECT_EQ(PolarColumnTexts(Polars().recordset, 12)[7], QStringLiteral("12.25"));
}

// How PolarColumnTexts turns stored cells into box texts: a real is shown in full, a NULL gives an
// empty box, a text cell reads as 0, and boxes past the table's 20 rows stay empty.
TEST_F(PolarColumn, BoxesShowStoredSpeedsWholeAndLeaveMissingRowsEmpty)
{
    test::PolarTable table = test::StandardPolarTable(kMain);
    table.rows[0][7] = 12.25;                 // Wind12kn of 30 degrees
    table.rows[1][7] = QVariant();            // NULL
    table.rows[2][7] = QStringLiteral("fast"); // text reads 0
    // Cutting the table to 20 rows leaves boxes 20 onward without any row behind them.
    table.rows.resize(20);
    Open({kMain}, {table}, kMain);
    const QStringList texts = PolarColumnTexts(Polars().recordset, 12);
    ASSERT_EQ(texts.size(), kPolarColumnBoxes);
    EXPECT_EQ(texts[0], QStringLiteral("12.25"));
    EXPECT_EQ(texts[1], QString()) << "a cell without a value is not shown as -99";
    EXPECT_EQ(texts[2], QStringLiteral("0"));
    // Row 3 (45 degrees) keeps the fixture's generated speed, formatted as the editor formats any
    // speed.
    EXPECT_EQ(texts[3], PolarSpeedText(float(test::TestBoatSpeed(45, 12))));
    for (int k = 20; k < kPolarColumnBoxes; ++k)
        EXPECT_EQ(texts[k], QString()) << "row " << k + 1 << " is not in the table";
}

using SingleChange = PolarStoreTest;

// ChangeSpeedByAngle writes one cell: the row of the angle picked on the plot and the column of
// the typed wind speed.
TEST_F(SingleChange, ByAngleChecksItsEntriesAndWritesThePickedRow)
{
    struct Case {
        const char *boatSpeed;
        const char *windSpeed;
        int16_t rowKey;
        const char *message; // nullptr: written
        const char *column;
        const char *stored;
    };
    // The boat speed may carry trailing letters ("7.5kn" stores 7.5) and the wind speed may be
    // "10.0" or "+10"; it must be even and from 2 to 30, since 11, 0, -4 and 32 are refused. An
    // angle key of 0, or 47 off the 5-degree grid, counts as no pick.
    const Case cases[] = {
        {"6.25", "12", 45, nullptr, "Wind12kn", "6.25"},
        {"12.25", "12", 45, nullptr, "Wind12kn", "12.25"},
        {"7.5kn", "10", 90, nullptr, "wind10kn", "7.5"},
        {"6.2", "10.0", 90, nullptr, "wind10kn", "6.2"},
        {"6.2", "+10", 90, nullptr, "wind10kn", "6.2"},
        {"6.2", "18", 180, nullptr, "wind18kn", "6.2"},
        {"abc", "10", 45, "Invalid entry for boat speed", nullptr, nullptr},
        {"0.0", "10", 45, "Invalid entry for boat speed", nullptr, nullptr},
        {" ", "10", 45, "Invalid entry for boat speed", nullptr, nullptr},
        {"", "10", 45, "Invalid entry for boat speed", nullptr, nullptr},
        {"-3", "10", 45, "Invalid entry for boat speed", nullptr, nullptr},
        {"100.5kn", "10", 45, "Boat speeds are from 0 to 100 kn: 100.5 is not accepted.", nullptr, nullptr},
        {"1e6", "10", 45, "Boat speeds are from 0 to 100 kn: 1000000 is not accepted.", nullptr, nullptr},
        {"6.2", "11", 45, "Wind speed must be a multiple of 2", nullptr, nullptr},
        {"6.2", "0", 45, "Wind speed must be a multiple of 2", nullptr, nullptr},
        {"6.2", "-4", 45, "Wind speed must be a multiple of 2", nullptr, nullptr},
        {"6.2", "32", 45, "Wind speed must be a multiple of 2", nullptr, nullptr},
        {"6.2", "", 45, "Wind speed must be a multiple of 2", nullptr, nullptr},
        {"6.2", "10", 0, "Pick a wind angle on the polar plot first", nullptr, nullptr},
        {"6.2", "10", 47, "Pick a wind angle on the polar plot first", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.boatSpeed) + " / " + c.windSpeed + " / " + std::to_string(c.rowKey));
        // Reopened for each case, so a write made in one case cannot change what the next case
        // compares against.
        OpenStandard();
        // The 10-knot column is the one most cases aim at; a refusal must leave it unchanged.
        const QStringList before = Column(kMain, QStringLiteral("wind10kn"));
        const PolarChange change =
            ChangeSpeedByAngle(Polars(), QLatin1String(c.boatSpeed), QLatin1String(c.windSpeed), c.rowKey);
        if (c.message) {
            EXPECT_EQ(change.message, QLatin1String(c.message));
            EXPECT_FALSE(change.written);
            EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")), before);
            // A wrong wind speed still has the drawings redrawn, as nothing else went wrong.
            EXPECT_EQ(change.redraw, QLatin1String(c.message) == QLatin1String("Wind speed must be a multiple of 2"));
            continue;
        }
        EXPECT_EQ(change.message, std::nullopt);
        EXPECT_TRUE(change.written && change.redraw);
        // The row index follows the angle key: (45 - 30) / 5 = 3, (90 - 30) / 5 = 12, (180 - 30) /
        // 5 = 30.
        const int row = (c.rowKey - 30) / 5;
        EXPECT_EQ(change.row, row);
        EXPECT_EQ(change.speedText, QString::fromUtf8(c.stored));
        // Checked both in the file through sqlite3 and in the rows held in memory.
        EXPECT_EQ(Column(kMain, QLatin1String(c.column)).value(row), QLatin1String(c.stored));
        EXPECT_EQ(PolarCellNumber(Polars().recordset, row, QLatin1String(c.column)), QString::fromUtf8(c.stored).toFloat());
    }
}

// ChangeSpeedByWindSpeed takes the column from the selected wind speed and the row from a typed
// angle, which must be a multiple of 5 from 30 to 180 once outer blanks are dropped; unlike
// ChangeSpeedByAngle, every refusal here leaves redraw false.
TEST_F(SingleChange, ByWindSpeedChecksItsEntriesAndWritesTheRowOfTheAngle)
{
    struct Case {
        int selected;
        const char *angle;
        const char *boatSpeed;
        const char *message; // nullptr: written
        int row;
    };
    // Angle checks come before boat-speed checks: an unreadable angle, one off the 5-degree grid,
    // and one on the grid outside 30 to 180 each have their own message; a speed of 0 or below has
    // a different message from one above 100.
    const Case cases[] = {
        {10, " 45 ", "6.2", nullptr, 3},
        {10, "180", "6.2", nullptr, 30},
        {10, "30", "6.2", nullptr, 0},
        {18, "90", "6.2", nullptr, 12},
        {28, "90", "6.2", nullptr, 12},
        {0, "45", "6.2", "No wind speed selected", -1},
        {10, "", "6.2", "Check Wind Angle", -1},
        {10, "  ", "6.2", "Check Wind Angle", -1},
        {10, "abc", "6.2", "Check Wind Angle", -1},
        {10, "47", "6.2", "Wind angle must be an exact multiple of 5 - Entry not accepted", -1},
        {10, "-3", "6.2", "Wind angle must be an exact multiple of 5 - Entry not accepted", -1},
        {10, "-5", "6.2", "Check Wind Angle Entry", -1},
        {10, "185", "6.2", "Check Wind Angle Entry", -1},
        {10, "0", "6.2", "Check Wind Angle Entry", -1},
        {10, "25", "6.2", "Check Wind Angle Entry", -1},
        {10, "45", "", "Check Boat Speed Entry)", -1},
        {10, "45", " ", "Check Boat Speed Entry)", -1},
        {10, "45", "abc", "Check Boat Speed Entry", -1},
        {10, "45", "1.2.3", "Check Boat Speed Entry", -1},
        {10, "45", "0", "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn", -1},
        {10, "45", "0.0", "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn", -1},
        {10, "45", "-2", "Boat Speed of 0kn Detected ! - Entry must be greater than 0kn", -1},
        {10, "45", "100.01", "Boat speeds are from 0 to 100 kn: 100.01 is not accepted.", -1},
        {10, "45", " 250 ", "Boat speeds are from 0 to 100 kn: 250 is not accepted.", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " / " + c.angle + " / " + c.boatSpeed);
        OpenStandard();
        // With no wind speed selected there is no column to watch, so the 10-knot column stands in
        // to show that nothing was written.
        const QString column = PolarColumnName(c.selected == 0 ? 10 : c.selected);
        const QStringList before = Column(kMain, column);
        const PolarChange change =
            ChangeSpeedByWindSpeed(Polars(), c.selected, QLatin1String(c.angle), QLatin1String(c.boatSpeed));
        if (c.message) {
            EXPECT_EQ(change.message, QLatin1String(c.message));
            EXPECT_FALSE(change.written || change.redraw);
            EXPECT_EQ(Column(kMain, column), before);
            continue;
        }
        EXPECT_EQ(change.message, std::nullopt);
        EXPECT_TRUE(change.written && change.redraw);
        EXPECT_EQ(change.row, c.row);
        EXPECT_EQ(change.speedText, QStringLiteral("6.2"));
        // Only the angle's row changes; every other cell of the column must read back as before.
        QStringList expected = before;
        expected[c.row] = QStringLiteral("6.2");
        EXPECT_EQ(Column(kMain, column), expected);
    }
}

// With several rows holding the same angle, the last match is written. ChangeSpeedByAngle matches
// the stored angle rounded down, so 45.5 in row 7 wins over row 5; ChangeSpeedByWindSpeed needs an
// exact 45 and takes row 5.
TEST_F(SingleChange, TheLastRowOfARepeatedAngleIsWritten)
{
    test::PolarTable table = test::StandardPolarTable(kMain);
    table.rows[5][0] = 45; // 55 degrees stored as 45: rows 4 and 6 both say 45
    table.rows[7][0] = 45.5;
    Open({kMain}, {table}, kMain);
    PolarChange change = ChangeSpeedByAngle(Polars(), QStringLiteral("6.2"), QStringLiteral("10"), 45);
    EXPECT_EQ(change.row, 7) << "45.5 rounded down is 45 too";
    change = ChangeSpeedByWindSpeed(Polars(), 10, QStringLiteral("45"), QStringLiteral("7.1"));
    EXPECT_EQ(change.row, 5) << "exactly 45";
    const QStringList stored = Column(kMain, QStringLiteral("wind10kn"));
    EXPECT_EQ(stored[7], QStringLiteral("6.2"));
    EXPECT_EQ(stored[5], QStringLiteral("7.1"));
    // Row 3, the first 45-degree row, is passed over by both writes and keeps the fixture's speed
    // as sqlite3 prints it.
    EXPECT_EQ(stored[3], QString::number(test::TestBoatSpeed(45, 10), 'g', 15));
}

} // namespace
} // namespace velmora
