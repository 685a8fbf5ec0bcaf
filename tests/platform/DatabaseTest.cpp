/*
 * Tests for Database, which recognises a file by its content as either Jet or SQLite, opens it and
 * hands out a Qt SQL connection; a Jet file is read by a separate reader program into a SQLite
 * copy, so SQL on it behaves as SQLite does. Jet fixtures come from the mkjet4.py writer, fed a
 * JSON table description; JetBytes caches the result for the whole run, and writeJet copies it
 * into the fixture's own temporary folder. The helpers Rows, One and Column run SQL on a
 * connection and flatten the result for comparison. The mdbtools and sqlite3 programs serve as
 * independent readers of what a file holds. Failure tests check the error number and description
 * and that the file and its folder are left exactly as they were.
 */
#include "platform/Database.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ReadBytes;
using test::RunOracle;
using test::TestToolPath;
using test::WriteBytes;

// Every Jet type the writer knows, with values at the edges of their ranges, nulls, empty texts,
// compressed (Latin-1) and full UTF-16 text.
const char *const kHarbours = R"({"tables": [
  {"name": "Harbours",
   "columns": [["HarbourID", "LONG"], ["Name", "TEXT", 60], ["Code", "TEXT", 10], ["Lat", "DOUBLE"],
               ["Period", "FLOAT"], ["Depth", "INT"], ["Range", "BYTE"], ["HasFuel", "BOOL"],
               ["Updated", "DATETIME"], ["Notes", "MEMO"], ["Fee", "MONEY"]],
   "rows": [
     [2147483647, "Kiel-Holtenau", "A", 0.1, 50.4235, -32768, 255, true, "2003-05-17T12:30:00", "Lock to the canal", 12.3456],
     [-2147483648, "Sønderborg", "b", -33.8568, -1.5, -7, 0, false, "1999-01-02T00:00:05", "ÄÖÜ äöü ß", -0.0001],
     [3, null, null, null, null, null, null, false, null, null, null],
     [4, "Łódź", "", 1e300, 3.4e38, 32767, 1, true, "9999-12-31T23:59:59", "", 0]
   ]},
  {"name": "Ports", "columns": [["Name", "TEXT", 40]],
   "rows": [["beta"], ["Alpha"], ["KIEL-holtenau"], ["gamma"], ["Delta"]]}
]})";

// 400 lights spread over many pages, their ids in no sorted order; some nulls.
QByteArray LightsSpec()
{
    // Builds 400 rows whose id, Character, Period and Range all follow from the row index i.
    QJsonArray rows;
    for (int i = 0; i < 400; ++i) {
        // 7919 mod 400 is 319, which shares no factor with 400, so this maps i = 0..399 onto
        // 1..400 once each, out of order: i = 0 gives 1, i = 1 gives 320, i = 2 gives 239.
        const int id = (i * 7919) % 400 + 1;
        // Character is null when i mod 50 is 7 (i = 7, 57, …), else e.g. "Fl(1) 2s" for i = 0;
        // Period is null when i mod 37 is 5, else 0.1 × i − 20, from −20 at i = 0 to 19.9 at i =
        // 399; Range cycles through 0..255.
        rows.append(QJsonArray{id,
                               i % 50 == 7 ? QJsonValue() : QJsonValue(QStringLiteral("Fl(%1) %2s").arg(i % 4 + 1).arg(i % 10 + 2)),
                               i % 37 == 5 ? QJsonValue() : QJsonValue(0.1 * i - 20.0), i % 256});
    }
    // The same shape kHarbours uses: a table name, columns as [name, type] with a length for TEXT,
    // then the rows.
    const QJsonObject table{{"name", "Lights"},
                            {"columns", QJsonArray{QJsonArray{"LightID", "LONG"}, QJsonArray{"Character", "TEXT", 20},
                                                   QJsonArray{"Period", "FLOAT"}, QJsonArray{"Range", "BYTE"}}},
                            {"rows", rows}};
    // These exact bytes are the key JetBytes caches the written file under, so every call yields
    // the same file.
    return QJsonDocument(QJsonObject{{"tables", QJsonArray{table}}}).toJson();
}

// Runs sql and returns every row as the list of all its column values, in the order the query
// yields them; a failing statement is reported as a non-fatal test failure naming the statement
// and the driver's error text, and yields no rows.
QList<QVariantList> Rows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

// Gives the one value of a one-row, one-column result; any other shape, including no rows, gives
// the text "<not one value>", which the failing comparison then prints.
QVariant One(const QSqlDatabase &db, const QString &sql)
{
    const QList<QVariantList> rows = Rows(db, sql);
    // Both the row count and the width of the first row are checked, so a one-row result with two
    // columns is refused too.
    return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0] : QVariant(QStringLiteral("<not one value>"));
}

// The first column of each row as text, in row order; an integer comes out as its digits, so
// HarbourID 4 reads "4".
QStringList Column(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    for (const QVariantList &row : Rows(db, sql))
        out << row.value(0).toString();
    return out;
}

// The bytes mkjet4.py writes for a table description; each is written once per run, as the writer is
// slow to start.
QByteArray JetBytes(const QByteArray &tables)
{
    // Both statics outlive every test in the binary, so a description written once is reused by
    // all later tests; the map is keyed on the exact JSON bytes.
    static QTemporaryDir scratch;
    static QHash<QByteArray, QByteArray> written;
    if (!written.contains(tables)) {
        // written.size() numbers the files, so the first description goes to tables0.json and
        // out0.mdb, the next to tables1.json and out1.mdb, and none overwrites an earlier one.
        const QString tablesPath = scratch.filePath(QStringLiteral("tables%1.json").arg(written.size()));
        const QString out = scratch.filePath(QStringLiteral("out%1.mdb").arg(written.size()));
        WriteBytes(tablesPath, tables);
        // Runs mkjet4.py under python3 with the output path first, then the description path.
        RunOracle(QStringLiteral("python3"), {TestToolPath(QStringLiteral("mkjet4.py")), out, tablesPath});
        written.insert(tables, ReadBytes(out));
    }
    return written.value(tables);
}

// Gives each test an empty temporary folder of its own, removed with the fixture; the four aliases
// below only group the tests by subject.
class DatabaseFiles : public ::testing::Test {
protected:
    // Writes the cached Jet bytes for tables under name in the test's folder and returns that
    // path; writing the same name again replaces the file.
    QString writeJet(const QString &name, const QByteArray &tables)
    {
        WriteBytes(path(name), JetBytes(tables));
        return path(name);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Plain and hidden files, no folders, sorted by name; tests compare it with an exact list to
    // show no copy, temporary or .jet file was left beside the original.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir m_dir;
};

using DatabaseJet = DatabaseFiles;
using DatabaseSqlite = DatabaseFiles;
using DatabaseConversion = DatabaseFiles;
using DatabaseFailure = DatabaseFiles;

// Columns are checked by position: 0 HarbourID, 1 Name, 2 Code, 3 Lat, 4 Period, 5 Depth, 6 Range,
// 7 HasFuel, 8 Updated, 9 Notes, 10 Fee.
TEST_F(DatabaseJet, ReadsEveryTypeExactlyWithNullsAndUnicode)
{
    const Database db = Database::open(writeJet("area.mdb", kHarbours), Database::OpenMode::ReadOnly, "secret");
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    EXPECT_EQ(db.kind(), Database::Kind::Jet);
    // Table names come back in the order the description lists them.
    EXPECT_EQ(db.tables(), QStringList({"Harbours", "Ports"}));

    // Rows come in the order they were written, so rows[0] is Kiel-Holtenau and rows[2] the row of
    // nulls.
    const QList<QVariantList> rows = Rows(db.connection(), "SELECT * FROM Harbours");
    ASSERT_EQ(rows.size(), 4);
    const QVariantList &kiel = rows[0];
    EXPECT_EQ(kiel[0].toLongLong(), 2147483647);
    EXPECT_EQ(kiel[1].toString(), "Kiel-Holtenau");
    // A DOUBLE must come back bit for bit; 0.1 has no exact binary form, so any rounding on the
    // way would show here.
    EXPECT_EQ(kiel[3].toDouble(), 0.1);
    EXPECT_EQ(kiel[4].toDouble(), double(50.4235f)); // the single, widened without change
    EXPECT_EQ(kiel[5].toInt(), -32768);
    EXPECT_EQ(kiel[6].toInt(), 255);
    // A true Yes/No reads as −1, a false one as 0, as Sønderborg's below.
    EXPECT_EQ(kiel[7].toInt(), -1);
    // A date-time reads as ISO text with milliseconds, and converts back to the very QDateTime
    // written.
    EXPECT_EQ(kiel[8].toString(), "2003-05-17T12:30:00.000");
    EXPECT_EQ(kiel[8].toDateTime(), QDateTime(QDate(2003, 5, 17), QTime(12, 30)));
    EXPECT_EQ(kiel[9].toString(), "Lock to the canal");
    // Fee is a MONEY column yet compares equal to the double 12.3456.
    EXPECT_EQ(kiel[10].toDouble(), 12.3456);

    const QVariantList &sonderborg = rows[1];
    // The LONG range's lower end, which needs a 64-bit literal to write here.
    EXPECT_EQ(sonderborg[0].toLongLong(), -2147483648LL);
    EXPECT_EQ(sonderborg[1].toString(), QString::fromUtf8("Sønderborg"));
    EXPECT_EQ(sonderborg[3].toDouble(), -33.8568);
    EXPECT_EQ(sonderborg[4].toDouble(), -1.5);
    EXPECT_EQ(sonderborg[5].toInt(), -7);
    EXPECT_EQ(sonderborg[7].toInt(), 0);
    EXPECT_EQ(sonderborg[8].toString(), "1999-01-02T00:00:05.000");
    EXPECT_EQ(sonderborg[9].toString(), QString::fromUtf8("ÄÖÜ äöü ß"));
    EXPECT_EQ(sonderborg[10].toDouble(), -0.0001);

    const QVariantList &last = rows[3];
    EXPECT_EQ(last[1].toString(), QString::fromUtf8("Łódź"));
    EXPECT_EQ(last[3].toDouble(), 1e300);
    // 3.4e38 lies near the top of a single; it reads as the single nearest to it, widened.
    EXPECT_EQ(last[4].toDouble(), double(3.4e38f));
    EXPECT_EQ(last[5].toInt(), 32767);
    // A date at the very end of the year 9999 survives with its seconds.
    EXPECT_EQ(last[8].toString(), "9999-12-31T23:59:59.000");

    // Storage classes as SQLite sees them: nulls stay null, empty texts stay empty, and a
    // Yes/No is never null.
    EXPECT_EQ(Column(db.connection(), "SELECT typeof(Name) || ' ' || typeof(Code) || ' ' || typeof(Lat) || ' ' || "
                                      "typeof(Period) || ' ' || typeof(Depth) || ' ' || typeof(Range) || ' ' || "
                                      "typeof(HasFuel) || ' ' || typeof(Updated) || ' ' || typeof(Notes) || ' ' || "
                                      "typeof(Fee) FROM Harbours"),
              QStringList({"text text real real integer integer integer text text real",
                           "text text real real integer integer integer text text real",
                           "null null null null null null integer null null null",
                           "text text real real integer integer integer text text real"}));
    // Only row 4 has empty Code and Notes; row 3's nulls do not equal '', so it is left out.
    EXPECT_EQ(Column(db.connection(), "SELECT HarbourID FROM Harbours WHERE Code = '' AND Notes = ''"), QStringList({"4"}));
}

TEST_F(DatabaseJet, TextComparesAndSortsWithoutCase)
{
    const Database db = Database::open(writeJet("area.mdb", kHarbours), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    const QSqlDatabase c = db.connection();
    // 'KIEL-HOLTENAU' finds 'KIEL-holtenau', and a lower-case LIKE prefix finds it as well.
    EXPECT_EQ(Column(c, "SELECT Name FROM Ports WHERE Name = 'KIEL-HOLTENAU'"), QStringList({"KIEL-holtenau"}));
    EXPECT_EQ(Column(c, "SELECT Name FROM Ports WHERE Name LIKE 'kiel%'"), QStringList({"KIEL-holtenau"}));
    // Sorting ignores case: Alpha, beta, Delta, gamma, KIEL-holtenau, where byte order would put
    // every capital first.
    EXPECT_EQ(Column(c, "SELECT Name FROM Ports ORDER BY Name"),
              QStringList({"Alpha", "beta", "Delta", "gamma", "KIEL-holtenau"}));
    // Column and table names are as case-blind as in Jet.
    EXPECT_EQ(One(c, "SELECT count(*) FROM PORTS WHERE ports.NAME > 'b'").toInt(), 4);
}

TEST_F(DatabaseJet, RowsComeInFileOrderAsTheIndependentReaderSeesThem)
{
    const QString file = writeJet("lights.mdb", LightsSpec());
    const Database db = Database::open(file, Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    const QList<QVariantList> rows = Rows(db.connection(), "SELECT * FROM Lights");
    ASSERT_EQ(rows.size(), 400);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(rows[i][0].toInt(), (i * 7919) % 400 + 1) << "row " << i;

    // mdb-export prints a single with eight significant digits and a null as nothing.
    const auto exported = RunOracle("mdb-export", {file, "Lights"});
    // RunOracle's result is empty when the program fails, and the test stops there.
    ASSERT_TRUE(exported);
    QStringList lines = QString::fromUtf8(*exported).split(u'\n', Qt::SkipEmptyParts);
    // Header plus one line per row; a null Character or Period leaves an empty field, never an
    // empty line.
    ASSERT_EQ(lines.size(), 401);
    // Drops the header, so lines[i] pairs with rows[i].
    lines.removeFirst();
    for (int i = 0; i < 400; ++i) {
        const QVariantList &row = rows[i];
        // Formats each of our rows as mdb-export does: text in double quotes, null as nothing, a
        // single with %.8g; row 0 becomes 1,"Fl(1) 2s",-20,0.
        const QString ours = QStringLiteral("%1,%2,%3,%4")
                                 .arg(row[0].toInt())
                                 .arg(row[1].isNull() ? QString() : '"' + row[1].toString() + '"')
                                 .arg(row[2].isNull() ? QString() : QString::asprintf("%.8g", row[2].toDouble()))
                                 .arg(row[3].toInt());
        // Any row where our reader and mdb-export disagree is reported by its index.
        EXPECT_EQ(ours, lines[i]) << "row " << i;
    }
}

// The fixture writer itself, read back by mdbtools alone: what the Jet tests rest on must hold
// without our reader in the loop.
TEST_F(DatabaseJet, FixtureWriterIsReadBackByMdbtools)
{
    // A smaller description covering most types, including a row of nulls and non-Latin-1 text.
    const QString file = writeJet("writer.mdb", R"({"tables": [
      {"name": "Harbours",
       "columns": [["HarbourID", "LONG"], ["Name", "TEXT", 60], ["Lat", "DOUBLE"], ["Depth", "INT"],
                   ["HasFuel", "BOOL"], ["Updated", "DATETIME"], ["Notes", "MEMO"]],
       "rows": [[2147483647, "Kiel-Holtenau", 0.1, -32768, true, "2003-05-17T12:30:00", "Lock to the canal"],
                [3, null, null, null, false, null, null],
                [4, "Łódź", -33.8568, 32767, true, "1999-01-02T00:00:05", "ÄÖÜ"]]},
      {"name": "Ports", "columns": [["Name", "TEXT", 40]], "rows": [["beta"], ["Alpha"]]}]})");

    // -1 asks mdb-tables for one table name per line.
    const auto tables = RunOracle("mdb-tables", {"-1", file});
    ASSERT_TRUE(tables);
    EXPECT_EQ(QString::fromUtf8(*tables).split(u'\n', Qt::SkipEmptyParts), QStringList({"Harbours", "Ports"}));

    // -T sets the date format, so Updated prints in the same ISO form the description used.
    const auto harbours = RunOracle("mdb-export", {"-T", "%Y-%m-%dT%H:%M:%S", file, "Harbours"});
    ASSERT_TRUE(harbours);
    // mdb-export prints a Yes/No as 1 or 0 and quotes text; the row of nulls shows only its
    // HasFuel 0 between empty fields.
    EXPECT_EQ(QString::fromUtf8(*harbours).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"HarbourID,Name,Lat,Depth,HasFuel,Updated,Notes",
                           R"(2147483647,"Kiel-Holtenau",0.1,-32768,1,"2003-05-17T12:30:00","Lock to the canal")",
                           "3,,,,0,,",
                           R"(4,"Łódź",-33.8568,32767,1,"1999-01-02T00:00:05","ÄÖÜ")"}));
    const auto ports = RunOracle("mdb-export", {file, "Ports"});
    ASSERT_TRUE(ports);
    // Ports keeps its written order, beta before Alpha, unsorted.
    EXPECT_EQ(QString::fromUtf8(*ports).split(u'\n', Qt::SkipEmptyParts), QStringList({"Name", R"("beta")", R"("Alpha")"}));
}

TEST_F(DatabaseJet, ReadOnlyCopyRefusesChangesAndLeavesTheFileAlone)
{
    const QString file = writeJet("area.mdb", kHarbours);
    const QByteArray before = ReadBytes(file);
    {
        const Database db = Database::open(file, Database::OpenMode::ReadOnly);
        ASSERT_TRUE(db.isOpen());
        QSqlQuery update(db.connection());
        // The copy of a read-only open refuses changes.
        EXPECT_FALSE(update.exec("UPDATE Ports SET Name = 'x'"));
    }
    // Not one byte of the original changed, and below, no copy or side file stays beside it.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(files(), QStringList({"area.mdb"}));
}

// A damaged data page makes libmdb pass over its rows without a word; the table's definition
// still counts them, so the copy knows which table came out short.
TEST_F(DatabaseJet, ATableThatLostRowsSaysSoAndIsNeverConvertedShort)
{
    // Starts from the cached Lights file, which spans enough pages to lose one and keep others.
    QByteArray content = JetBytes(LightsSpec());
    // The entries are read as page numbers: times Jet's 4096-byte page, each gives the page's
    // first byte; three or more make pages[1] a middle page.
    const QList<int> pages = test::JetUserDataPages(content);
    ASSERT_GE(pages.size(), 3);
    content[pages[1] * 4096] = '\0'; // no longer a data page
    const QString file = path("lights.mdb");
    WriteBytes(file, content);

    const Database db = Database::open(file, Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    // Some of the 400 rows survive, not all: the lost page held only a share of them.
    const int kept = One(db.connection(), "SELECT count(*) FROM Lights").toInt();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 400);
    // Looked up as "LIGHTS", the table is still named as the file spells it, "Lights", with the
    // path and the count actually read.
    const DatabaseError damage = db.tableDamage("LIGHTS");
    EXPECT_EQ(damage.number, kDatabaseTableDamaged);
    EXPECT_EQ(damage.description, QStringLiteral("Table 'Lights' of '%1' is damaged: %2 rows could be read where its "
                                                 "definition counts 400.")
                                      .arg(file)
                                      .arg(kept));
    // A table with nothing lost reports no damage.
    EXPECT_FALSE(db.tableDamage("Ports").isError());

    // A writable opening would make the short copy the only one: it refuses and changes nothing.
    const Database writable = Database::open(file, Database::OpenMode::ReadWrite);
    // Refused as kDatabaseCannotOpen, the description naming the short table.
    EXPECT_FALSE(writable.isOpen());
    EXPECT_EQ(writable.errorNumber(), kDatabaseCannotOpen);
    EXPECT_TRUE(writable.errorDescription().contains("Table 'Lights'")) << writable.errorDescription().toStdString();
    // The damaged bytes stay as they were and no .jet original is made.
    EXPECT_EQ(ReadBytes(file), content);
    EXPECT_EQ(files(), QStringList({"lights.mdb"}));

    // A whole file has no damaged table.
    const Database whole = Database::open(writeJet("whole.mdb", LightsSpec()), Database::OpenMode::ReadOnly);
    // Damage comes only from the lost page, never from the Lights table itself.
    EXPECT_FALSE(whole.tableDamage("Lights").isError());
}

// A damaged definition can name two columns of a table alike (here one byte of "Depth2" made
// "1"): the statement the copy makes from it fails on the file, not on the disk, so the file is
// said to be damaged with what the copy found, however it is opened, and nothing is written.
TEST_F(DatabaseJet, AStatementMadeFromADamagedFileThatFailsSaysTheFileIsDamaged)
{
    // Two FLOAT columns whose names differ only in their last character.
    QByteArray content = JetBytes(R"({"tables": [{"name": "Soundings", "columns": [["Depth1", "FLOAT"],
        ["Depth2", "FLOAT"]], "rows": [[1.5, 2.5]]}]})");
    // The name as the file stores it, six UTF-16 code units, 12 bytes; indexOf finds the column
    // definition.
    const QByteArray name(reinterpret_cast<const char *>(u"Depth2"), 12);
    const qsizetype at = content.indexOf(name);
    ASSERT_GE(at, 0);
    // The sixth unit, '2', starts at byte 10 (5 × 2); overwriting that byte with '1' gives a
    // second Depth1, as the expected message shows.
    content[at + 10] = '1';
    const QString file = path("soundings.mdb");
    WriteBytes(file, content);
    // Both modes must fail alike with number 3343 and the same description, and leave the file and
    // folder untouched.
    for (const auto mode : {Database::OpenMode::ReadOnly, Database::OpenMode::ReadWrite}) {
        SCOPED_TRACE(mode == Database::OpenMode::ReadOnly ? "read-only" : "writable");
        const Database db = Database::open(file, mode);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.error().message(), QStringLiteral("3343 = The Jet file '%1' is damaged: table 'Soundings' cannot "
                                                       "be copied: duplicate column name: Depth1.")
                                            .arg(file));
        EXPECT_EQ(ReadBytes(file), content);
        EXPECT_EQ(files(), QStringList({"soundings.mdb"}));
    }
}

TEST_F(DatabaseSqlite, OpensAFileByContentWhateverItsName)
{
    // Written by the sqlite3 program, named like a Jet file.
    const QString file = path("Polars.mdb");
    // The sqlite3 program runs the statements given after the file name, so the file is a real
    // SQLite file however it is named.
    RunOracle("sqlite3", {file, "CREATE TABLE SetUps (Name TEXT COLLATE NOCASE, Reef INTEGER);"
                                "INSERT INTO SetUps VALUES ('Genoa', 2), ('main', 1);"});
    {
        const Database db = Database::open(file, Database::OpenMode::ReadOnly);
        ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
        EXPECT_EQ(db.kind(), Database::Kind::Sqlite);
        // Name's own NOCASE collation makes 'GENOA' match 'Genoa'.
        EXPECT_EQ(Column(db.connection(), "SELECT Name FROM SetUps WHERE Name = 'GENOA'"), QStringList({"Genoa"}));
        QSqlQuery insert(db.connection());
        // A read-only open refuses the insert.
        EXPECT_FALSE(insert.exec("INSERT INTO SetUps VALUES ('Jib', 0)"));
    }
    // Opened writable, the same file takes the insert, and since it already is SQLite, no .jet
    // original is kept.
    const Database db = Database::open(file, Database::OpenMode::ReadWrite);
    ASSERT_TRUE(db.isOpen());
    QSqlQuery insert(db.connection());
    EXPECT_TRUE(insert.exec("INSERT INTO SetUps VALUES ('Jib', 0)"));
    EXPECT_FALSE(QFile::exists(file + ".jet"));
}

TEST_F(DatabaseSqlite, CreatesFilesWhoseTextColumnsIgnoreCase)
{
    const QString file = path("My Sites.mdb");
    {
        // Scoped so this first database closes before sqlite3 reads the file and before the second
        // create.
        const Database db = Database::create(file);
        ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
        // Recognised as SQLite before it has a table.
        EXPECT_EQ(Database::open(file, Database::OpenMode::ReadOnly).kind(), Database::Kind::Sqlite);
        // Every name is double-quoted with any inner quote doubled (Site "Name" becomes "Site
        // ""Name"""); only text columns get COLLATE NOCASE, and DateTime maps to DATETIME.
        const QString create = CreateTableStatement(
            "Sites", {{"SiteID", ColumnType::Integer}, {"Site \"Name\"", ColumnType::Text}, {"Depth", ColumnType::Real},
                      {"Visited", ColumnType::DateTime}, {"Photo", ColumnType::Blob}});
        EXPECT_EQ(create, "CREATE TABLE \"Sites\" (\"SiteID\" INTEGER, \"Site \"\"Name\"\"\" TEXT COLLATE NOCASE, "
                          "\"Depth\" REAL, \"Visited\" DATETIME, \"Photo\" BLOB)");
        QSqlQuery query(db.connection());
        ASSERT_TRUE(query.exec(create)) << query.lastError().text().toStdString();
        // Five positional values, one per column, bound anew for each row.
        ASSERT_TRUE(query.prepare("INSERT INTO Sites VALUES (?, ?, ?, ?, ?)"));
        for (const char *name : {"zander reef", "Anchor", "BLUE hole"}) {
            query.addBindValue(1);
            query.addBindValue(QString::fromUtf8(name));
            query.addBindValue(12.5);
            query.addBindValue(QDateTime(QDate(2020, 7, 1), QTime(9, 15)));
            // The explicit length keeps the leading zero byte in the blob.
            query.addBindValue(QByteArray("\x00\x01", 2));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
    }
    // The sqlite3 program, knowing nothing of Qt, sorts the names without case.
    const auto sorted = RunOracle("sqlite3", {file, "SELECT \"Site \"\"Name\"\"\" FROM Sites ORDER BY 1"});
    ASSERT_TRUE(sorted);
    EXPECT_EQ(*sorted, "Anchor\nBLUE hole\nzander reef\n");

    // Creating over a file that already exists is refused with kDatabaseExists.
    const Database again = Database::create(file);
    EXPECT_FALSE(again.isOpen());
    EXPECT_EQ(again.errorNumber(), kDatabaseExists);
}

TEST_F(DatabaseConversion, WritableJetBecomesSqliteAndTheOriginalIsKept)
{
    const QString file = writeJet("My Sites.mdb", kHarbours);
    const QByteArray original = ReadBytes(file);
    QList<QVariantList> jetRows;
    {
        // A read-only open first, which must not convert, gives the values the converted copy must
        // match.
        const Database jet = Database::open(file, Database::OpenMode::ReadOnly);
        ASSERT_TRUE(jet.isOpen());
        jetRows = Rows(jet.connection(), "SELECT * FROM Harbours") + Rows(jet.connection(), "SELECT * FROM Ports");
    }
    {
        // The writable open converts: the original bytes move to name + ".jet", and the file
        // itself starts with "SQLite format 3", the header of every SQLite file.
        const Database db = Database::open(file, Database::OpenMode::ReadWrite, "secret");
        ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
        EXPECT_EQ(db.kind(), Database::Kind::Sqlite);
        EXPECT_EQ(ReadBytes(file + ".jet"), original);
        EXPECT_TRUE(ReadBytes(file).startsWith("SQLite format 3"));
        // Row for row, the converted file holds what the read-only view of the Jet file held.
        EXPECT_EQ(Rows(db.connection(), "SELECT * FROM Harbours") + Rows(db.connection(), "SELECT * FROM Ports"), jetRows);
        QSqlQuery insert(db.connection());
        EXPECT_TRUE(insert.exec("INSERT INTO Ports VALUES ('Aabenraa')"));
    }
    // Only the converted file and its kept original remain.
    EXPECT_EQ(files(), QStringList({"My Sites.mdb", "My Sites.mdb.jet"}));

    // The next open finds SQLite and keeps what was written.
    const Database db = Database::open(file, Database::OpenMode::ReadWrite);
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.kind(), Database::Kind::Sqlite);
    // The converted Name column still matches without case: 'AABENRAA' finds 'Aabenraa'.
    EXPECT_EQ(One(db.connection(), "SELECT count(*) FROM Ports WHERE Name = 'AABENRAA'").toInt(), 1);
    EXPECT_EQ(ReadBytes(file + ".jet"), original);
}

TEST_F(DatabaseConversion, RefusesToOverwriteAKeptOriginal)
{
    const QString file = writeJet("Polars.mdb", kHarbours);
    const QByteArray original = ReadBytes(file);
    // A .jet already beside the file blocks conversion, whatever it holds.
    WriteBytes(file + ".jet", "an older original");

    const Database db = Database::open(file, Database::OpenMode::ReadWrite);
    EXPECT_FALSE(db.isOpen());
    // Refused with kDatabaseExists naming the .jet path; neither file changes and nothing new
    // appears.
    EXPECT_EQ(db.errorNumber(), kDatabaseExists);
    EXPECT_TRUE(db.errorDescription().contains(file + ".jet"));
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(ReadBytes(file + ".jet"), "an older original");
    EXPECT_EQ(files(), QStringList({"Polars.mdb", "Polars.mdb.jet"}));
}

TEST_F(DatabaseFailure, MissingDamagedAndForeignFilesGiveANumberAndADescription)
{
    const QByteArray jet = ReadBytes(writeJet("good.mdb", kHarbours));
    // Five 4096-byte pages of random bytes from a fixed seed, so every run gets the same content.
    QByteArray random(5 * 4096, Qt::Uninitialized);
    QRandomGenerator generator(4736);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    // A real Jet first page followed by noise: a valid header alone must not be enough.
    QByteArray jetHeaderThenRandom = jet.left(4096) + random;

    struct Case {
        const char *name;
        std::optional<QByteArray> content; // nothing: no file at all
        int number;
    };
    // Every content that is not a whole Jet or SQLite file is kDatabaseUnrecognized, whatever its
    // extension; only a missing file is kDatabaseFileNotFound. "cut at a page" ends after three
    // whole pages, "two pages" after two.
    const Case cases[] = {
        {"missing.mdb", std::nullopt, kDatabaseFileNotFound},
        {"empty.l35", QByteArray(), kDatabaseUnrecognized},
        {"cut inside a page.mdb", jet.left(jet.size() - 100), kDatabaseUnrecognized},
        {"cut at a page.mdb", jet.left(3 * 4096), kDatabaseUnrecognized},
        {"two pages.mdb", jet.left(2 * 4096), kDatabaseUnrecognized},
        {"random.mdb", random, kDatabaseUnrecognized},
        {"jet header, random pages.mdb", jetHeaderThenRandom, kDatabaseUnrecognized},
        {"sqlite header, random.db", QByteArray("SQLite format 3\0", 16) + random, kDatabaseUnrecognized},
    };
    for (const Case &c : cases) {
        for (const auto mode : {Database::OpenMode::ReadOnly, Database::OpenMode::ReadWrite}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Database::OpenMode::ReadOnly ? " read-only" : " writable"));
            const QString file = path(c.name);
            // The content is rewritten before each mode, so the writable pass sees what was
            // written, not what the read-only pass left.
            if (c.content)
                WriteBytes(file, *c.content);
            // A third argument is given so the check below can show the description never repeats
            // it.
            const Database db = Database::open(file, mode, "RoV-secret");
            EXPECT_FALSE(db.isOpen());
            EXPECT_EQ(db.kind(), Database::Kind::None);
            EXPECT_EQ(db.errorNumber(), c.number);
            EXPECT_TRUE(db.errorDescription().contains(file));
            EXPECT_FALSE(db.errorDescription().contains("RoV-secret"));
            // A failed open in either mode leaves the content as it was and makes no .jet.
            if (c.content) {
                EXPECT_EQ(ReadBytes(file), *c.content);
                EXPECT_FALSE(QFile::exists(file + ".jet"));
            }
        }
    }
    // The whole message for a missing file: number 3024, then the description with the path.
    EXPECT_EQ(Database::open(path("missing.mdb"), Database::OpenMode::ReadOnly).error().message(),
              QStringLiteral("3024 = Could not find file '%1'.").arg(path("missing.mdb")));

    // Opening the test's folder itself fails as kDatabaseCannotOpen, with a description of its
    // own.
    const Database folder = Database::open(m_dir.path(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(folder.errorNumber(), kDatabaseCannotOpen);
    EXPECT_EQ(folder.errorDescription(), QStringLiteral("Cannot open the file '%1': it is a folder.").arg(m_dir.path()));
}

// The Jet reader runs apart from the program: a reader that dies on a file or never finishes
// with it means the file cannot be read, and the program and the file carry on unharmed.
TEST_F(DatabaseFailure, AReaderThatCrashesOrHangsLeavesTheProgramAndTheFileAlone)
{
    const QString file = writeJet("area.mdb", kHarbours);
    const QByteArray original = ReadBytes(file);
    struct Case {
        const char *name;
        const char *script;
        int number;
        QString message; // what the windows show, when the case has its own
    };
    // The scripts kill themselves with SIGSEGV, sleep past the limit, or exit at once: exit 2
    // reads as an unrecognised file, exit 3 as one that cannot be opened, and exit 0 without a
    // copy as unrecognised.
    const Case cases[] = {
        {"crashes", "#!/bin/sh\nkill -SEGV $$\n", kDatabaseCannotOpen,
         QStringLiteral("3051 = Cannot read the Jet file '%1': its reader stopped before it had read the file.").arg(file)},
        {"hangs", "#!/bin/sh\nexec sleep 30\n", kDatabaseCannotOpen,
         QStringLiteral("3051 = Cannot read the Jet file '%1' in time: its reader was still at work after 1 s and was "
                        "stopped.")
             .arg(file)},
        {"says the file is unreadable", "#!/bin/sh\nexit 2\n", kDatabaseUnrecognized,
         QStringLiteral("3343 = Unrecognized database format '%1'.").arg(file)},
        {"cannot write its copy", "#!/bin/sh\nexit 3\n", kDatabaseCannotOpen, {}},
        {"says done but writes nothing", "#!/bin/sh\nexit 0\n", kDatabaseUnrecognized, {}},
    };
    for (const Case &c : cases) {
        for (const auto mode : {Database::OpenMode::ReadOnly, Database::OpenMode::ReadWrite}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Database::OpenMode::ReadOnly ? " read-only" : " writable"));
            // Rewritten on each pass and made owner-executable so it can be started as a program.
            const QString reader = path(QStringLiteral("reader.sh"));
            WriteBytes(reader, c.script);
            QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // Each reader gets 1000 ms, which the hang message reports as "1 s".
            SetJetReader(reader, 1000);
            const Database db = Database::open(file, mode);
            // The default reader is restored right after the open, before any check can stop the
            // test.
            SetJetReader(QString());
            EXPECT_FALSE(db.isOpen());
            EXPECT_EQ(db.errorNumber(), c.number);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(db.error().message(), c.message);
            }
            EXPECT_EQ(ReadBytes(file), original);
            // No failed reader leaves a copy or partial output in the folder.
            EXPECT_EQ(files(), QStringList({"area.mdb", "reader.sh"}));
        }
    }
    // A reader path that does not exist gives kDatabaseCannotOpen, its description naming the
    // path.
    SetJetReader(path(QStringLiteral("no such reader")));
    const Database missing = Database::open(file, Database::OpenMode::ReadOnly);
    SetJetReader(QString());
    EXPECT_EQ(missing.errorNumber(), kDatabaseCannotOpen);
    EXPECT_TRUE(missing.errorDescription().contains("no such reader"));

    // The real reader is found again.
    EXPECT_TRUE(Database::open(file, Database::OpenMode::ReadOnly).isOpen());
}

TEST_F(DatabaseFailure, AFailedStatementGivesSqlitesCodeAndText)
{
    const Database db = Database::open(writeJet("area.mdb", kHarbours), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen());
    QSqlQuery query(db.connection());
    EXPECT_FALSE(query.exec("SELECT * FROM charts"));
    // fromSql keeps SQLite's own code, 1, and its text, joined as "number = text".
    EXPECT_EQ(DatabaseError::fromSql(query.lastError()).message(), "1 = no such table: charts");
    EXPECT_TRUE(query.exec("SELECT * FROM Ports"));
    // After a successful exec lastError holds no error, and fromSql reports none.
    EXPECT_FALSE(DatabaseError::fromSql(query.lastError()).isError());
}

using DatabaseBounds = DatabaseFiles;

// A statement that never ends, or returns rows without end, is stopped by the database layer on
// a SQLite file and on the copy of a Jet file alike; its failure names the file and the bound,
// and the next statement on the connection runs afresh. A statement of exactly the bound's rows
// is whole.
TEST_F(DatabaseBounds, AStatementPastItsBoundsIsStoppedAndTheFileNamed)
{
    // Each statement may read at most 1000 rows and run 400 ms while bounds lives.
    constexpr qint64 kRows = 1000;
    constexpr int kMs = 400;
    const test::ScopedStatementBounds bounds(kRows, kMs);
    const QString sqlite = path("user.sqlite");
    RunOracle("sqlite3", {sqlite, "CREATE TABLE Ports (Name TEXT); INSERT INTO Ports VALUES ('a'), ('b');"});
    const QString jet = writeJet("area.mdb", kHarbours);
    // A recursive query counting up from 1 with no end; only a LIMIT or the bounds stop it.
    const QString endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";

    struct Case {
        const char *name;
        QString statement;
        qint64 rows;  // rows read before the end or the stop
        bool stopped; // else the statement ran to its end
        const char *why;
    };
    // The count returns no row until its end, so only time stops it, reported as "0.4 s"; the rows
    // trip the bound on the 1001st; LIMIT 1000 reads exactly the bound and is whole.
    const Case cases[] = {
        {"endless count", endless + "SELECT count(*) FROM c", 0, true, "a read of it was still running after 0.4 s and was stopped"},
        {"endless rows", endless + "SELECT x FROM c", kRows + 1, true, "a read of it returned more than 1000 rows"},
        {"as many rows as the bound", endless + "SELECT x FROM c LIMIT 1000", kRows, false, ""},
    };
    // The same cases on a SQLite file and on a Jet file read through its copy, each sharing one
    // connection.
    for (const QString &file : {sqlite, jet}) {
        Database db = Database::open(file, Database::OpenMode::ReadOnly);
        ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
        for (const Case &c : cases) {
            SCOPED_TRACE(file.toStdString() + ": " + c.name);
            QElapsedTimer clock;
            clock.start();
            qint64 rows = 0;
            QSqlError error;
            {
                // Scoped so the query is gone before failure() and the count below use the
                // connection.
                QSqlQuery query(db.connection());
                // Forward-only, so rows are fetched one by one and not kept for scrolling back.
                query.setForwardOnly(true);
                if (query.exec(c.statement)) {
                    while (query.next())
                        ++rows;
                }
                error = query.lastError();
            }
            // A stop must come soon after its bound, under 1.9 s all told.
            EXPECT_LT(clock.elapsed(), kMs + 1500);
            EXPECT_EQ(rows, c.rows);
            // failure() turns the statement's error into a refusal naming the file and the bound
            // it passed.
            const DatabaseError failure = db.failure(error);
            if (c.stopped) {
                EXPECT_EQ(failure.message(),
                          QStringLiteral("3035 = The database '%1' is refused: %2.").arg(file, QLatin1String(c.why)));
                if (c.rows == 0) {
                    // A stop by time can never come before the 400 ms bound.
                    EXPECT_GE(clock.elapsed(), kMs);
                }
            } else {
                EXPECT_FALSE(failure.isError()) << failure.message().toStdString();
            }
            // A stop must not spoil the connection: a fresh count finds 2 Ports in the SQLite file
            // and 5 in kHarbours.
            EXPECT_EQ(One(db.connection(), "SELECT count(*) FROM Ports").toInt(), file == sqlite ? 2 : 5);
        }
    }
}

// A view runs a query of the file's own: where a table is read, a view of its name, in any case,
// refuses the file. Tables and names the file lacks pass.
TEST_F(DatabaseBounds, AViewWhereATableIsReadRefusesTheFile)
{
    const QString file = path("area.l35");
    // Wrecks is a table and charts a view, so the two lists below differ only in the view.
    RunOracle("sqlite3", {file, "CREATE TABLE Wrecks (iD INTEGER); CREATE VIEW charts AS SELECT 1 AS iD;"});
    Database db = Database::open(file, Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    // wrecks matches Wrecks without case and the absent diamonds passes, so the database stays
    // open.
    EXPECT_TRUE(db.requireTables({"wrecks", "diamonds"}));
    EXPECT_TRUE(db.isOpen());
    // CHARTS names a view, so the check fails and closes the database; the message quotes the name
    // as the file spells it.
    EXPECT_FALSE(db.requireTables({"WRECKS", "CHARTS"}));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.error().message(), QStringLiteral("3035 = The database '%1' is refused: \"charts\" in it is a view, "
                                                   "not a table, and only tables are read.")
                                        .arg(file));
}

TEST_F(DatabaseFiles, EachDatabaseOwnsItsConnectionUntilItCloses)
{
    const QString file = writeJet("area.mdb", kHarbours);
    Database first = Database::open(file, Database::OpenMode::ReadOnly);
    Database second = Database::open(file, Database::OpenMode::ReadOnly);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    const QString firstName = first.connection().connectionName();
    // Two opens of one file each get a connection name of their own.
    EXPECT_NE(firstName, second.connection().connectionName());

    // A move takes the connection with its name and leaves the source closed.
    Database moved = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(moved.connection().connectionName(), firstName);
    EXPECT_EQ(One(moved.connection(), "SELECT count(*) FROM Ports").toInt(), 5);

    moved = std::move(second); // closes the first connection
    // The first connection's name is no longer registered with Qt.
    EXPECT_FALSE(QSqlDatabase::contains(firstName));
    const QString secondName = moved.connection().connectionName();
    // close() releases the connection name too.
    moved.close();
    EXPECT_FALSE(moved.isOpen());
    EXPECT_FALSE(QSqlDatabase::contains(secondName));
}

} // namespace
} // namespace velmora
