/*
 * Checks the loading and repair of the user sites file: LoadUserSites filling the shared UserSites
 * list, OpenSitesDatabase adding absent columns and rebuilding a Sites table without its ID key,
 * SiteCursor opening and adding rows, the conversion of Jet files to SQLite, and the helpers that
 * name a site's picture folder. Files are built and read through the sqlite3 program, so stored
 * results are checked apart from the code under test. Each UserSitesStore test has its own program
 * folder and message capture; the load reports problems as messages rather than failing.
 */
#include "wrecks/SiteEditor.h"
#include "wrecks/UserDiveSites.h"
#include "wrecks/WrecksModule.h"

#include "AreaFixture.h"
#include "TestSupport.h"
#include "WreckFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Named;
using test::Sqlite3Out;

using test::FixtureTable;

// Runs statements on a SQLite file through the sqlite3 program, apart from our own layer.
void Sqlite3(const QString &path, const QString &sql) { test::RunOracle(QStringLiteral("sqlite3"), {path, sql}); }

// Skips index 0, the empty record the list always starts with, and trims the names, which are
// stored padded to 50 characters.
QStringList Names(const QList<UserSiteRecord> &sites)
{
    QStringList names;
    for (qsizetype i = 1; i < sites.size(); ++i)
        names << sites[i].name.trimmed();
    return names;
}

class UserSitesStore : public ::testing::Test {
protected:
    test::ProgramFolder m_folder;
    test::ScriptedMessages m_messages;
};

TEST_F(UserSitesStore, EverySiteWithAPositionIsKeptForThePainterToCull)
{
    const QString path = m_folder.sitesPath();
    ASSERT_TRUE(CreateUserDatabase(path, QStringLiteral("D")));
    // Nine rows, IDs 1 to 9; only rows 1, 5, 6 and 9 carry a usable position.
    Sqlite3(path, "INSERT INTO Sites (Name, Latitude, Longitude) VALUES ('Reef', 50.5, -1.25), "
                  "('No position', NULL, NULL), ('Half a position', 50.6, NULL), ('Blank', '  ', '  '), "
                  "('Far away', -33.9, 151.2), (NULL, 50.7, -1.3), ('Text', 'north', -1.0), "
                  "('Beyond the globe', 91.0, 0.0), ('After the bad ones', 50.8, -1.4)");
    LoadUserSites();
    const QList<UserSiteRecord> &sites = UserSites();
    // Five entries: the empty record at index 0 plus four sites; the NULL name loads as blank and
    // the site near Sydney is kept, since culling is left to the painter.
    ASSERT_EQ(sites.size(), 5);
    EXPECT_EQ(sites[0], UserSiteRecord{});
    EXPECT_EQ(Names(sites), QStringList({"Reef", "Far away", "", "After the bad ones"}));
    EXPECT_EQ(sites[1].name, QStringLiteral("Reef").leftJustified(50, u' '));
    EXPECT_EQ(sites[1].identifier, 1);
    EXPECT_FLOAT_EQ(sites[1].latitude, 50.5f);
    EXPECT_FLOAT_EQ(sites[1].longitude, -1.25f);
    // Each record keeps its row ID, so gaps from dropped rows stay: the fourth site is ID 9.
    EXPECT_EQ(sites[4].identifier, 9);
    // The two positions that are no positions are reported, once; blank ones are not.
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("Load User Sites Error : - 2 site(s)")));
}

// A view named Sites, in any case, would run a query of the file's own wherever the sites are
// read: the file is refused, naming it, and neither the chart nor the editor reads a site of it.
TEST_F(UserSitesStore, AViewNamedSitesRefusesTheFile)
{
    const QString path = m_folder.sitesPath();
    // The view's upper-case name matches Sites regardless of case, which is why it is refused.
    Sqlite3(path, "CREATE TABLE site_rows (ID INTEGER, Name TEXT, Latitude REAL, Longitude REAL); "
                  "INSERT INTO site_rows VALUES (1, 'Reef', 50.5, -1.25); "
                  "CREATE VIEW SITES AS SELECT * FROM site_rows");
    const QString refused =
        QStringLiteral("The database '%1' is refused: \"SITES\" in it is a view, not a table, and only tables are read.")
            .arg(path);
    LoadUserSites();
    EXPECT_EQ(UserSites(), QList<UserSiteRecord>{UserSiteRecord{}});
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Load User Sites Error : - ") + refused});
    SiteCursor cursor;
    // The editor's cursor refuses the file with the same text as the load.
    EXPECT_FALSE(cursor.open(path));
    EXPECT_EQ(cursor.error().description, refused);
    // The refusal leaves the file as it was; the view is still there.
    EXPECT_EQ(Sqlite3Out(path, "SELECT type FROM sqlite_master WHERE name = 'SITES'"), QStringLiteral("view"));
}

TEST_F(UserSitesStore, AFileWithoutSitesGetsTheTableAndKeepsEverythingElse)
{
    const QString path = m_folder.sitesPath();
    Sqlite3(path, "CREATE TABLE Other (x TEXT); INSERT INTO Other VALUES ('kept')");
    LoadUserSites();
    // Only the empty record at index 0: the made table has no rows.
    EXPECT_EQ(UserSites().size(), 1);
    EXPECT_EQ(m_messages.texts(), QStringList({"Load User Sites Error : - the file had no table Sites; an empty one "
                                               "was made"}));
    EXPECT_EQ(Sqlite3Out(path, "SELECT x FROM Other"), QStringLiteral("kept"));
    // The Sites table is made with AUTOINCREMENT so IDs are not reused after deletes.
    EXPECT_TRUE(Sqlite3Out(path, "SELECT sql FROM sqlite_master WHERE name = 'Sites'").contains("AUTOINCREMENT"));

    m_messages.clear();
    LoadUserSites(); // now a plain, empty store
    EXPECT_TRUE(m_messages.texts().isEmpty());

    QFile::remove(path);
    // A file that is gone is reported and not made again.
    LoadUserSites();
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("Load User Sites Error : - Could not find file")));
}

TEST_F(UserSitesStore, ATableWithoutItsKeyIsRebuiltKeepingRowsIdsOrderAndColumns)
{
    const QString path = m_folder.sitesPath();
    // Rows out of ID order, a duplicate and a missing ID, no Seabed column, a column of its own.
    Sqlite3(path, "CREATE TABLE Sites (id INTEGER, name TEXT, latitude TEXT, Longitude REAL, Depth TEXT, Mine TEXT);"
                  "INSERT INTO Sites VALUES (7, 'Seven', '50.5', -1.0, '12m', 'a'), (3, 'Three', '50.6', -1.1, NULL, 'b'),"
                  "(7, 'Again seven', '50.7', -1.2, NULL, 'c'), (NULL, 'None', 'abc', -1.3, NULL, 'd')");
    QStringList notes;
    {
        const Database db = OpenSitesDatabase(path, &notes);
        ASSERT_TRUE(db.isOpen());
    }
    // Each absent column is added empty and noted once, in the order shown.
    EXPECT_EQ(notes, QStringList({"the table Sites had no column Seabed, which was added empty",
                                  "the table Sites had no column Notes, which was added empty",
                                  "the table Sites had no column Additional Notes, which was added empty",
                                  "the table Sites had no column Observations, which was added empty",
                                  "the table Sites had no column Location Details, which was added empty",
                                  "the table Sites had no column Dive Profiles, which was added empty"}));
    // The rebuilt rows keep their order by ID and their values: the second 7 becomes 8 and the
    // NULL ID becomes 9, after the largest; numeric text in Latitude becomes a number while abc
    // stays text, and Mine is kept.
    EXPECT_EQ(Sqlite3Out(path, "SELECT ID || '|' || Name || '|' || quote(Latitude) || '|' || Mine FROM Sites ORDER BY rowid"),
              QStringLiteral("3|Three|50.6|b\n7|Seven|50.5|a\n8|Again seven|50.7|c\n9|None|'abc'|d"));
    // The table the rows were copied from during the rebuild is dropped afterwards.
    EXPECT_EQ(Sqlite3Out(path, "SELECT count(*) FROM sqlite_master WHERE name = 'Sites before rebuild'"), "0");

    // New rows are numbered after them.
    SiteCursor cursor;
    ASSERT_TRUE(cursor.open(path));
    EXPECT_EQ(cursor.rowCount(), 4);
    ASSERT_TRUE(cursor.add(Named("New")));
    // Worked example: the largest ID is 9, so the next row gets 10.
    EXPECT_EQ(Sqlite3Out(path, "SELECT ID FROM Sites WHERE Name = 'New'"), "10");
}

TEST_F(UserSitesStore, IdsNoWholeNumberOfTheEditorCanHoldAreNumberedAfresh)
{
    const QString path = m_folder.sitesPath();
    // IDs stored as REAL: 4e180 is no whole number that fits, 3000000000 is past 2147483647, the
    // signed 32-bit limit, and -2 is below zero.
    Sqlite3(path, "CREATE TABLE Sites (id REAL, Name TEXT, Latitude REAL, Longitude REAL);"
                  "INSERT INTO Sites VALUES (4e180, 'Huge', 50, -1), (5, 'Five', 50, -1), (3000000000, 'Past', 50, -1),"
                  "(-2, 'Below', 50, -1), (900, 'Largest', 50, -1)");
    {
        const Database db = OpenSitesDatabase(path);
        ASSERT_TRUE(db.isOpen());
    }
    // The IDs that fit, 5 and 900, are kept and come first in ID order; the others get 901, 902
    // and 903 in the order they were stored.
    EXPECT_EQ(Sqlite3Out(path, "SELECT group_concat(ID || ' ' || Name, ', ') FROM (SELECT * FROM Sites ORDER BY rowid)"),
              QStringLiteral("5 Five, 900 Largest, 901 Huge, 902 Past, 903 Below"));
}

// Four hundred sites fill many pages; the file's last page, a page of them, is then blanked so
// that SQLite finds it malformed only when a walk over the rows reaches it.
void FillAndBlankTheLastPage(const QString &path, const QString &insertInto, const QString &row)
{
    // A recursive query yields 400 rows; each name is padded with 80 dots so the rows spread over
    // many pages.
    Sqlite3(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO %1 SELECT %2 FROM n")
                      .arg(insertInto, row));
    QByteArray file = test::ReadBytes(path);
    // The SQLite header holds the page size as a big-endian 16-bit number at byte 16.
    const int pageSize = qFromBigEndian<quint16>(file.constData() + 16);
    // The last page is replaced with zeros of the same length, so the file keeps its size.
    file.replace(file.size() - pageSize, pageSize, QByteArray(pageSize, '\0'));
    test::WriteBytes(path, file);
}

TEST_F(UserSitesStore, SitesPastADamagedPageAreNeverLostInSilence)
{
    const QString keyed = m_folder.sitesPath();
    ASSERT_TRUE(CreateUserDatabase(keyed, QStringLiteral("D")));
    FillAndBlankTheLastPage(keyed, QStringLiteral("Sites (Name, Latitude, Longitude)"),
                            QStringLiteral("'Site ' || i || printf('%.80c', '.'), 50, -1"));
    // The damage is reported with SQLite's "malformed" wording, and fewer than the 400 sites come
    // in.
    LoadUserSites();
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("malformed"))) << m_messages.texts()[0].toStdString();
    EXPECT_LT(UserSites().size(), 401);
    SiteCursor cursor;
    EXPECT_FALSE(cursor.open(keyed)); // the editor would show a part of them as the whole
    EXPECT_TRUE(cursor.error().isError());

    // A table without its key is not rebuilt from the rows before the damage: the file stays
    // byte for byte as it was.
    QFile::remove(keyed);
    // A table without an ID key over the same kind of damaged file, so the open tries the rebuild.
    Sqlite3(keyed, "CREATE TABLE Sites (id INTEGER, Name TEXT, Latitude REAL, Longitude REAL)");
    FillAndBlankTheLastPage(keyed, QStringLiteral("Sites"), QStringLiteral("i, 'Site ' || i || printf('%.80c', '.'), 50, -1"));
    const QByteArray before = test::ReadBytes(keyed);
    QStringList notes;
    {
        const Database db = OpenSitesDatabase(keyed, &notes);
    }
    ASSERT_EQ(notes.size(), 1);
    // The rebuild fails with a note saying why, rather than copying only the rows it could read.
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("the table Sites could not be given its ID key: "))) << notes[0].toStdString();
    EXPECT_EQ(test::ReadBytes(keyed), before);
}

// "My Sites.mdb" files from other programs, written as Jet: each loads what it can, and the
// Jet reader's copy replaces it with the original kept beside.
TEST_F(UserSitesStore, JetFilesAreConvertedAndLoadWhatTheyCan)
{
    const QString path = m_folder.sitesPath();
    // Columns of a Sites table in the Jet file, with their Jet types.
    const QList<test::FixtureColumn> full{{"ID", "LONG"},       {"Name", "TEXT"},  {"Latitude", "DOUBLE"},
                                          {"Longitude", "DOUBLE"}, {"Depth", "TEXT"}, {"Seabed", "TEXT"},
                                          {"Notes", "TEXT"}};
    const FixtureTable sites{"Sites", full,
                             {{3, "Three", 50.5, -1.25, "12", "sand", "n3"},
                              {5, "Five", 50.6, -1.5, QVariant(), QVariant(), QVariant()},
                              {12, "Twelve", QVariant(), QVariant(), "7", QVariant(), QVariant()}}};
    const FixtureTable textLatitude{
        "Sites", {{"ID", "LONG"}, {"Name", "TEXT"}, {"Latitude", "TEXT"}, {"Longitude", "DOUBLE"}},
        {{1, "One", "50.5", -1.0}, {2, "Two", "fifty", -1.0}, {3, "Three", "50.7", -1.0}}};
    const FixtureTable noLongitude{"Sites", {{"ID", "LONG"}, {"Name", "TEXT"}, {"Latitude", "DOUBLE"}},
                                   {{1, "One", 50.5}}};
    const FixtureTable other{"Other", {{"x", "TEXT"}}, {{"kept"}}};

    struct Case {
        const char *name;
        test::AreaContent content;
        QStringList loaded;
        int messages;
    };
    // Per case, the site names that must load and the number of messages; Twelve has no position,
    // and "fifty" in Latitude is no number.
    const Case cases[] = {
        {"a whole table", {sites}, {"Three", "Five"}, 1}, // "Dive Profiles" and others are added
        {"text in Latitude", {textLatitude}, {"One", "Three"}, 1},
        {"no Longitude", {noLongitude}, {}, 1},
        {"no Sites", {other}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the file and the copy kept beside it are removed so each case converts from
        // scratch.
        QFile::remove(path);
        QFile::remove(path + ".jet");
        test::WriteArea(path, c.content, test::AreaFormat::Jet);
        const QByteArray original = test::ReadBytes(path);
        m_messages.clear();
        LoadUserSites();
        EXPECT_EQ(Names(UserSites()), c.loaded);
        EXPECT_EQ(m_messages.texts().size(), c.messages) << m_messages.texts().join('\n').toStdString();
        // The Jet file as written is kept beside, byte for byte, under the .jet name.
        EXPECT_EQ(test::ReadBytes(path + ".jet"), original);
        // The sites path now holds the SQLite copy, whatever was loaded from it.
        EXPECT_TRUE(test::ReadBytes(path).startsWith("SQLite format 3"));
    }

    // IDs and order survive the conversion, and new sites are numbered after them.
    QFile::remove(path);
    QFile::remove(path + ".jet");
    test::WriteArea(path, {sites}, test::AreaFormat::Jet);
    SiteCursor cursor;
    ASSERT_TRUE(cursor.open(path));
    ASSERT_TRUE(cursor.add(Named("Thirteen")));
    EXPECT_EQ(Sqlite3Out(path, "SELECT group_concat(ID || ':' || Name, ',') FROM (SELECT * FROM Sites ORDER BY rowid)"),
              QStringLiteral("3:Three,5:Five,12:Twelve,13:Thirteen"));
    // Columns beyond the position, here Seabed and Notes, come through the conversion too.
    EXPECT_EQ(Sqlite3Out(path, "SELECT Seabed || '/' || Notes FROM Sites WHERE ID = 3"), QStringLiteral("sand/n3"));
}

TEST_F(UserSitesStore, DamagedJetFilesNeverBringTheProgramDown)
{
    const QString path = m_folder.sitesPath();
    const FixtureTable sites{"Sites", {{"ID", "LONG"}, {"Name", "TEXT"}, {"Latitude", "DOUBLE"}, {"Longitude", "DOUBLE"}},
                             {{1, "One", 50.5, -1.0}, {2, "Two", 50.6, -1.1}}};
    test::WriteArea(path, {sites}, test::AreaFormat::Jet);
    const QByteArray good = test::ReadBytes(path);
    // A fixed seed gives the same damaged files each run, so a failure can be repeated.
    QRandomGenerator random(4736);
    // Three files cut short at different lengths.
    QList<QByteArray> files{good.left(good.size() / 2), good.left(3 * 4096), good.left(good.size() - 1)};
    for (int i = 0; i < 12; ++i) {
        QByteArray mutated = good;
        for (int k = 0; k < 40; ++k)
            mutated[random.bounded(4096, int(mutated.size()))] = char(random.bounded(256));
        files << mutated;
    }
    for (const QByteArray &content : files) {
        QFile::remove(path);
        QFile::remove(path + ".jet");
        test::WriteBytes(path, content);
        m_messages.clear();
        LoadUserSites();
        // Either the file was read, and is kept beside its SQLite copy, or the load says why it
        // was not, and the file is as it was.
        const bool converted = QFile::exists(path + ".jet");
        if (converted)
            EXPECT_EQ(test::ReadBytes(path + ".jet"), content);
        else
            EXPECT_TRUE(test::ReadBytes(path) == content && !m_messages.texts().isEmpty());
        SiteCursor cursor;
        // The cursor opens the file exactly when the conversion took place.
        EXPECT_EQ(cursor.open(path), converted);
    }
}

// ---- Site folders -------------------------------------------------------------------------

TEST(SiteFolders, ANameGivesOneComponentInsideItsFolder)
{
    // Each name and the single folder name it must give: spaces at the ends, path separators,
    // leading dots and control characters are dropped, while quotes and ampersands are kept.
    const std::pair<const char *, const char *> cases[] = {
        {"  Old Pier  ", "Old Pier"},
        {"../../etc", "etc"},
        {"a/b\\c", "abc"},
        {"..", ""},
        {".hidden", "hidden"},
        {"tab\there", "tabhere"},
        {"line\nbreak", "linebreak"},
        {"O'Neill & Sons", "O'Neill & Sons"},
        {"   ", ""},
    };
    for (const auto &[name, component] : cases)
        EXPECT_EQ(SiteFileComponent(QString::fromLatin1(name)), QString::fromLatin1(component)) << name;
    // The folder is always under Dive Sites in the given pictures folder; no name gives Dive Sites
    // itself.
    EXPECT_EQ(SitePictureFolder(QStringLiteral("/p"), QStringLiteral("../x")), QStringLiteral("/p/Dive Sites/x"));
    EXPECT_EQ(SitePictureFolder(QStringLiteral("/p"), QString()), QStringLiteral("/p/Dive Sites"));
}

TEST(SiteFolders, TheFolderIsMadeAndReportedOnlyWhenItExists)
{
    QTemporaryDir pictures;
    test::ScriptedMessages messages;
    // A blank name makes no folder and shows no message.
    CreateSiteFolder(pictures.path(), QStringLiteral("   "));
    EXPECT_TRUE(messages.texts().isEmpty());

    // "../Reef" becomes Reef inside Dive Sites, and the message gives the folder made.
    CreateSiteFolder(pictures.path(), QStringLiteral(" ../Reef "));
    const QString made = pictures.filePath(QStringLiteral("Dive Sites/Reef"));
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Folder is in : \r\n") + made}));
    // No folder is made outside Dive Sites.
    EXPECT_FALSE(QFileInfo::exists(pictures.filePath(QStringLiteral("Reef"))));

    messages.clear();
    // A name that gives no folder name is refused with a message naming it.
    CreateSiteFolder(pictures.path(), QStringLiteral(".."));
    EXPECT_EQ(messages.texts(), QStringList({"The site name \"..\" cannot name a folder."}));

    // A file standing where the folder should be: no folder, and the message says so.
    messages.clear();
    test::WriteBytes(pictures.filePath(QStringLiteral("Dive Sites/Wreck")), "a file");
    CreateSiteFolder(pictures.path(), QStringLiteral("Wreck"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("The folder could not be made")));
}

} // namespace
} // namespace velmora
