// The polar editor's writes into the set-up's table: which table and row they reach, all or
// none, and a Jet "Polars.mdb" converted on its first writable opening. Every write is read
// back with the sqlite3 program; the Jet original with mdbtools.

#include "polareditor/PolarTableWrites.h"

#include "polareditor/PolarEdits.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include "PolarEditorFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using PolarWrites = test::PolarStoreTest;

// The standard set-up's name; Column(kMain, ...) reads that table straight from the file.
const QString kMain = QStringLiteral("Main and Genoa");

// Speeds rising by one knot per box from `first`: Speeds(2.5) gives 2.5, 3.5, 4.5 and so on.
QList<double> Speeds(double first)
{
    QList<double> speeds;
    for (int k = 0; k < kPolarColumnBoxes; ++k)
        speeds << first + k;
    return speeds;
}

// The texts sqlite3 prints for such speeds: one decimal, so 1 becomes "1.0" and 2.5 stays "2.5",
// matching how the file's reals read back.
QStringList Texts(const QList<double> &speeds)
{
    QStringList texts;
    for (double s : speeds)
        texts << QString::number(s, 'f', 1);
    return texts;
}

// Set-up names with blanks, an apostrophe and double quotes must each reach their own table, both
// for a column write and for one cell (row 30 at 30 knots); a table in the file that SetUps does
// not list is refused for both kinds of write.
TEST_F(PolarWrites, SetUpNamesWithBlanksAndQuotesAreTablesOnlyWhenSetUpsListsThem)
{
    const QStringList names{QStringLiteral("Main and Genoa"), QStringLiteral("Skipper's Best"),
                            QStringLiteral("The \"Fast\" One")};
    QList<test::PolarTable> tables;
    for (const QString &name : names)
        tables << test::StandardPolarTable(name);
    tables << test::StandardPolarTable(QStringLiteral("Hidden"));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        Open(names, tables, name);
        EXPECT_EQ(WritePolarColumn(Polars(), 12, Speeds(2.5)), std::nullopt);
        EXPECT_EQ(Column(name, QStringLiteral("Wind12kn")), Texts(Speeds(2.5)));
        EXPECT_EQ(WritePolarCell(Polars(), 30, 30, 9.5), std::nullopt);
        EXPECT_EQ(Column(name, QStringLiteral("Wind30kn")).value(30), QStringLiteral("9.5"));
    }

    // A table of the file that SetUps does not list is no set-up: nothing is written to it.
    Open(names, tables, QStringLiteral("Hidden"));
    const QStringList before = Column(QStringLiteral("Hidden"), QStringLiteral("Wind12kn"));
    EXPECT_EQ(WritePolarCell(Polars(), 0, 12, 5), QStringLiteral("\"Hidden\" is not a set-up of the polar database; "
                                                                 "nothing was saved."));
    // The column write is refused too; only that a message comes back is checked, along with the
    // Hidden column being unchanged.
    EXPECT_EQ(WritePolarColumn(Polars(), 12, Speeds(1)).has_value(), true);
    EXPECT_EQ(Column(QStringLiteral("Hidden"), QStringLiteral("Wind12kn")), before);
}

// The trigger makes the 110-degree row, index 16, refuse updates, so a 31-row column write fails
// partway; the whole write must be undone, and the message gives the database's failure as "code =
// text".
TEST_F(PolarWrites, ARefusedRowLeavesTheWholeColumnAsItWas)
{
    OpenStandard();
    // Row 17 (110 degrees) refuses any change.
    Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Main and Genoa\" WHEN old.windangle = 110 "
                       "BEGIN SELECT RAISE(ABORT, 'row 17 is locked'); END;"));
    const QStringList before = Column(kMain, QStringLiteral("wind8kn"));
    const std::optional<QString> failure = WritePolarColumn(Polars(), 8, Speeds(3));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains(QStringLiteral(" = ")) && failure->contains(QStringLiteral("row 17 is locked")))
        << failure->toStdString();
    EXPECT_EQ(Column(kMain, QStringLiteral("wind8kn")), before) << "rows 1 to 16 are not left written";
    // The rows in memory were not touched either.
    EXPECT_EQ(PolarColumnTexts(Polars().recordset, 8)[0], PolarSpeedText(float(test::TestBoatSpeed(30, 8))));
    // Single-cell writes meet the trigger only on its row: row 16 at 8 knots is refused, row 15 is
    // written.
    EXPECT_EQ(WritePolarCell(Polars(), 16, 8, 3).has_value(), true);
    EXPECT_EQ(WritePolarCell(Polars(), 15, 8, 3), std::nullopt);
}

// Setting rowid to 100 - rowid turns rowids 1 to 31 into 99 to 69, reversing the stored order; a
// column write must follow that order, not the angles.
TEST_F(PolarWrites, RowKIsTheKthRowInStoredOrder)
{
    OpenStandard();
    // Stored order reversed: the 180-degree row comes first, the 30-degree row last.
    Sql(QStringLiteral("UPDATE \"Main and Genoa\" SET rowid = 100 - rowid;"));
    QString error;
    // Reopened so the recordset is read again in the new stored order, making row 0 the 180-degree
    // row.
    ASSERT_TRUE(OpenPolarSetUp(Polars(), kMain, &error)) << error.toStdString();
    ASSERT_EQ(PolarCellNumber(Polars().recordset, 0, QStringLiteral("windangle")), 180.0f);

    EXPECT_EQ(WritePolarColumn(Polars(), 2, Speeds(1)), std::nullopt);
    EXPECT_EQ(Column(kMain, QStringLiteral("wind2kn")), Texts(Speeds(1)));
    // The 180-degree row, found by its angle rather than its position, holds the first speed, 1.0.
    const auto angles = test::RunOracle(QStringLiteral("sqlite3"),
                                        {path(), QStringLiteral("SELECT wind2kn FROM \"Main and Genoa\" WHERE windangle = 180")});
    ASSERT_TRUE(angles);
    EXPECT_EQ(*angles, "1.0\n");
}

TEST_F(PolarWrites, TablesThatCannotTakeTheWriteSayWhyAndKeepTheirRows)
{
    test::PolarTable noTwelve = test::StandardPolarTable(QStringLiteral("No Twelve"));
    // Index 7 of the standard columns is the 12-knot one (windangle, Wind0kn, wind2kn ...).
    noTwelve.columns.removeAt(7); // Wind12kn
    for (auto &row : noTwelve.rows)
        row.removeAt(7);
    test::PolarTable short20 = test::StandardPolarTable(QStringLiteral("Short"));
    short20.rows.resize(20);
    const QStringList names{QStringLiteral("No Twelve"), QStringLiteral("Short")};

    Open(names, {noTwelve, short20}, QStringLiteral("No Twelve"));
    const std::optional<QString> noColumn = WritePolarCell(Polars(), 0, 12, 5);
    ASSERT_TRUE(noColumn);
    EXPECT_TRUE(noColumn->contains(QStringLiteral("Wind12kn"))) << noColumn->toStdString();

    Open(names, {noTwelve, short20}, QStringLiteral("Short"));
    const QStringList before = Column(QStringLiteral("Short"), QStringLiteral("wind6kn"));
    // A 20-row table fails at row 21 before any row is changed, as the unchanged wind6kn column
    // shows.
    EXPECT_EQ(WritePolarColumn(Polars(), 6, Speeds(1)),
              QStringLiteral("The set-up table has 20 rows, so row 21 cannot be written; nothing was saved."));
    EXPECT_EQ(Column(QStringLiteral("Short"), QStringLiteral("wind6kn")), before);

    // A file that cannot be written (here opened read-only) gives the database's own failure.
    Open(names, {noTwelve, short20}, QStringLiteral("Short"));
    // Only the database handle is swapped for a read-only one; the set-up stays selected, so the
    // write reaches the database and fails there.
    Polars().database = Database::open(path(), Database::OpenMode::ReadOnly);
    const std::optional<QString> readOnly = WritePolarCell(Polars(), 0, 6, 5);
    ASSERT_TRUE(readOnly);
    EXPECT_TRUE(readOnly->startsWith(QStringLiteral("8 = "))) << readOnly->toStdString();
    EXPECT_EQ(Column(QStringLiteral("Short"), QStringLiteral("wind6kn")), before);
}

// A Jet "Polars.mdb" of single-precision speeds, as older files are, with set-up names that need
// quoting.
QByteArray JetPolarSpec(const QStringList &setUps)
{
    // The spec is JSON: a SetUps table of two TEXT(50) columns listing each name with a remark,
    // then one table per set-up with an INT windangle and FLOAT speed columns, filled with the
    // standard rows.
    QJsonArray tables;
    QJsonArray setUpRows;
    for (const QString &s : setUps)
        setUpRows.append(QJsonArray{s, QStringLiteral("sample")});
    tables.append(QJsonObject{{"name", "SetUps"},
                              {"columns", QJsonArray{QJsonArray{"SetUp", "TEXT", 50}, QJsonArray{"Remarks", "TEXT", 50}}},
                              {"rows", setUpRows}});
    // Only the standard table's columns and rows are used, so its name is left empty.
    const test::PolarTable standard = test::StandardPolarTable(QString());
    for (const QString &name : setUps) {
        QJsonArray columns{QJsonArray{"windangle", "INT"}};
        for (int c = 1; c < standard.columns.size(); ++c)
            columns.append(QJsonArray{standard.columns[c], "FLOAT"});
        tables.append(QJsonObject{{"name", name}, {"columns", columns}, {"rows", test::PolarRowsJson(standard)}});
    }
    // Compact JSON, handed to the table-writing tool on its standard input.
    return QJsonDocument(QJsonObject{{"tables", tables}}).toJson(QJsonDocument::Compact);
}

// The first writable opening replaces the file with a SQLite database and keeps the Jet bytes
// unchanged at Polars.mdb.jet; each set-up's values are then checked against that kept original,
// and later writes must leave it alone.
TEST_F(PolarWrites, AJetFileIsConvertedOnItsFirstWritableOpeningAndKeptBeside)
{
    const QStringList names{QStringLiteral("Main and Genoa"), QStringLiteral("Skipper's Best"),
                            QStringLiteral("The \"Fast\" One")};
    ASSERT_TRUE(test::RunOracle(QStringLiteral("python3"), {test::TestToolPath(QStringLiteral("mkjet4.py")), path(), "-"},
                                JetPolarSpec(names)));
    const QByteArray original = test::ReadBytes(path());

    QString error;
    ASSERT_TRUE(OpenPolarDatabase(Polars(), path(), &error)) << error.toStdString();
    EXPECT_EQ(Polars().setUps, names);
    const QString jet = path() + QStringLiteral(".jet");
    EXPECT_EQ(test::ReadBytes(jet), original);
    EXPECT_TRUE(test::ReadBytes(path()).startsWith("SQLite format 3"));

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The kept original, read by mdbtools, holds what the converted table holds.
        const auto exported = test::RunOracle(QStringLiteral("mdb-export"), {jet, name});
        ASSERT_TRUE(exported);
        const QStringList lines = QString::fromUtf8(*exported).split(u'\n', Qt::SkipEmptyParts);
        // mdb-export prints a header line and then one line per row: 31 rows make 32 lines.
        ASSERT_EQ(lines.size(), 32);
        const QStringList header = lines[0].split(u',');
        for (int c = 0; c < header.size(); ++c) {
            const QString column = header[c];
            const QStringList converted = Column(name, column);
            ASSERT_EQ(converted.size(), 31) << column.toStdString();
            for (int r = 0; r < 31; ++r) {
                const QString fromJet = lines[r + 1].split(u',')[c];
                // Compared as float because the Jet speeds are single precision; the converted
                // reals must equal them at that precision.
                EXPECT_EQ(float(fromJet.toDouble()), float(converted[r].toDouble()))
                    << column.toStdString() << " row " << r + 1 << ": " << fromJet.toStdString() << " / "
                    << converted[r].toStdString();
            }
        }

        ASSERT_TRUE(OpenPolarSetUp(Polars(), name, &error)) << error.toStdString();
        // Angle 90 at 16 knots is row 12, so each converted set-up must take an ordinary edit.
        EXPECT_EQ(ChangeSpeedByWindSpeed(Polars(), 16, QStringLiteral("90"), QStringLiteral("6.2")).message, std::nullopt);
        EXPECT_EQ(Column(name, QStringLiteral("wind16kn")).value(12), QStringLiteral("6.2"));
    }
    EXPECT_EQ(test::ReadBytes(jet), original) << "the original stays as it was";

    // Opened again, the file is SQLite and keeps what was written.
    ASSERT_TRUE(OpenPolarDatabase(Polars(), path(), &error)) << error.toStdString();
    EXPECT_EQ(Polars().database.kind(), Database::Kind::Sqlite);
    ASSERT_TRUE(OpenPolarSetUp(Polars(), names[2], &error));
    EXPECT_EQ(PolarCellNumber(Polars().recordset, 12, QStringLiteral("wind16kn")), 6.2f);
}

} // namespace
} // namespace velmora
