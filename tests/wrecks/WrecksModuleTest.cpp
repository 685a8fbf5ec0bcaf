/*
 * Google Test checks for the user-database helpers from the wrecks module. CreateUserDatabase is
 * given a path and a kind string, and each test opens the result through Database. The tests check
 * which table and column order each kind yields, how IDs are assigned, and that the call fails
 * without touching an existing file, an unknown kind or a missing parent folder. Each test works
 * in its own QTemporaryDir, and the folder helpers are checked to run repeatedly without
 * complaint.
 */
#include "wrecks/WrecksModule.h"

#include "TestSupport.h"
#include "platform/Database.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

namespace {
// Reads the table's field names, in table order, from the open connection; for a table that does
// not exist the record is empty, so the list is empty.
QStringList columnsOf(const Database &db, const QString &table)
{
    QStringList names;
    const QSqlRecord record = db.connection().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}
} // namespace

TEST(UserDatabase, BothTableKindsHaveTheirColumnsInOrder)
{
    QTemporaryDir dir;
    const QString sites = dir.filePath(QStringLiteral("My Sites.mdb"));
    ASSERT_TRUE(CreateUserDatabase(sites, QStringLiteral("D")));
    {
        Database db = Database::open(sites, Database::OpenMode::ReadOnly);
        ASSERT_EQ(db.kind(), Database::Kind::Sqlite);
        // Joining with commas lets one string comparison check both the names and their order.
        EXPECT_EQ(columnsOf(db, QStringLiteral("Sites")).join(u','),
                  QStringLiteral("ID,Name,Latitude,Longitude,Depth,Seabed,Notes,Additional Notes,Observations,"
                                 "Location Details,Dive Profiles"));
    }
    const QString wrecks = dir.filePath(QStringLiteral("My Wrecks.mdb"));
    ASSERT_TRUE(CreateUserDatabase(wrecks, QStringLiteral("W")));
    Database db = Database::open(wrecks, Database::OpenMode::ReadOnly);
    EXPECT_EQ(columnsOf(db, QStringLiteral("UserWrecks")).join(u','),
              QStringLiteral("ID,Name,Latitude,Longitude,Seabed,Depth,Height,VesselType,Cargo,Dimensions,Tonnage,"
                             "YearOfLoss,WreckState,HistoricalData,Notes,Observations"));
}

TEST(UserDatabase, IdsCountUpAndAreNeverReused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Sites.mdb"));
    ASSERT_TRUE(CreateUserDatabase(path, QStringLiteral("D")));
    Database db = Database::open(path, Database::OpenMode::ReadWrite);
    QSqlQuery q(db.connection());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Sites (Name) VALUES ('A')")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Sites (Name) VALUES ('B')")));
    // With rows A=1 and B=2, deleting ID 2 and inserting C must give C the ID 3, not reuse 2.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Sites WHERE ID = 2")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Sites (Name) VALUES ('C')")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM Sites WHERE Name = 'c'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST(UserDatabase, NeverReplacesAFileAndRefusesUnknownKinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Sites.mdb"));
    // The path already holds non-database bytes, so creation must fail and leave those bytes as
    // they were.
    test::WriteBytes(path, "the user's file");
    EXPECT_FALSE(CreateUserDatabase(path, QStringLiteral("D")));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("the user's file"));
    // An unrecognised kind must fail before any file is written at the path.
    EXPECT_FALSE(CreateUserDatabase(dir.filePath(QStringLiteral("x.mdb")), QStringLiteral("Q")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.mdb"))));
    EXPECT_FALSE(CreateUserDatabase(dir.filePath(QStringLiteral("no/such/folder/x.mdb")), QStringLiteral("D")));
}

TEST(UserDatabase, FoldersAreMadeQuietly)
{
    QTemporaryDir dir;
    EnsureMyDiveSitesFolder(dir.path());
    // The second call on an existing folder checks that repeating it causes no failure.
    EnsureMyDiveSitesFolder(dir.path());
    EnsureDiveSitesFolder(dir.path());
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("VelmoraFiles/My Dive Sites")));
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("Dive Sites")));
    EnsureDiveSitesFolder(QString()); // never at the root
    EXPECT_FALSE(QDir(QStringLiteral("/Dive Sites")).exists());
}
