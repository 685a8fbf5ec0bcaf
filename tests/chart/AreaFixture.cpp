/*
 * Writes small test area databases from one AreaContent description, either straight through Qt's
 * SQLite driver or as Jet bytes made by an external Python script, and builds the table
 * descriptions the chart tests share. WriteArea chooses the path. The SQLite path maps each Jet
 * type name to a column type, creates each table and inserts its rows through one prepared
 * statement. The Jet path turns the description into compact JSON, and JetBytes caches the
 * script's output under that JSON for the rest of the run.
 */
#include "AreaFixture.h"

#include "TestSupport.h"
#include "platform/Database.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// INT, LONG and any other name that is not TEXT, FLOAT or DOUBLE become Integer.
ColumnType SqliteType(const QString &jetType)
{
    if (jetType == u"TEXT")
        return ColumnType::Text;
    if (jetType == u"FLOAT" || jetType == u"DOUBLE")
        return ColumnType::Real;
    return ColumnType::Integer;
}

void WriteSqlite(const QString &path, const AreaContent &content)
{
    // Starts from no file, so tables are not created on top of a database left by an earlier write
    // to the same path.
    QFile::remove(path);
    // A fresh UUID names the connection, so repeated calls never reuse or clash with another named
    // connection.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const FixtureTable &table : content) {
            QList<ColumnDefinition> columns;
            QStringList marks;
            for (const FixtureColumn &c : table.columns) {
                columns.append({c.name, SqliteType(c.type)});
                marks << QStringLiteral("?");
            }
            QSqlQuery create(db);
            ASSERT_TRUE(create.exec(CreateTableStatement(table.name, columns))) << create.lastError().text().toStdString();
            QSqlQuery insert(db);
            // Values are bound by position, so each row needs exactly one value per column, in
            // column order.
            ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                           .arg(QuoteIdentifier(table.name), marks.join(u','))));
            for (const QVariantList &row : table.rows) {
                for (const QVariant &v : row)
                    insert.addBindValue(v);
                ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
            }
        }
        db.close();
    }
    // Runs only after the inner scope has destroyed db and both queries, since Qt warns when a
    // connection still in use is removed.
    QSqlDatabase::removeDatabase(name);
}

QByteArray JetSpec(const AreaContent &content)
{
    QJsonArray tables;
    for (const FixtureTable &table : content) {
        QJsonArray columns;
        for (const FixtureColumn &c : table.columns) {
            QJsonArray column{c.name, c.type};
            // A column's spec is [name, type], and only TEXT columns get a third entry, 100.
            if (c.type == u"TEXT")
                column.append(100);
            columns.append(column);
        }
        QJsonArray rows;
        for (const QVariantList &row : table.rows) {
            QJsonArray values;
            for (const QVariant &v : row)
                values.append(v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v));
            rows.append(values);
        }
        tables.append(QJsonObject{{"name", table.name}, {"columns", columns}, {"rows", rows}});
    }
    // The same content always gives the same compact bytes, which lets JetBytes use them as its
    // cache key.
    return QJsonDocument(QJsonObject{{"tables", tables}}).toJson(QJsonDocument::Compact);
}

// The Jet writer is slow to start; each description is written once per run.
QByteArray JetBytes(const QByteArray &tables)
{
    static QTemporaryDir scratch;
    static QHash<QByteArray, QByteArray> written;
    if (!written.contains(tables)) {
        // Numbering the files by the cache size gives each new description its own input and
        // output names in the scratch directory, which lives until the program exits.
        const QString tablesPath = scratch.filePath(QStringLiteral("tables%1.json").arg(written.size()));
        const QString out = scratch.filePath(QStringLiteral("out%1.mdb").arg(written.size()));
        WriteBytes(tablesPath, tables);
        RunOracle(QStringLiteral("python3"), {TestToolPath(QStringLiteral("mkjet4.py")), out, tablesPath});
        written.insert(tables, ReadBytes(out));
    }
    return written.value(tables);
}

} // namespace

void WriteArea(const QString &path, const AreaContent &content, AreaFormat format)
{
    // Any format other than Sqlite goes to the Jet writer.
    if (format == AreaFormat::Sqlite)
        WriteSqlite(path, content);
    else
        WriteBytes(path, JetBytes(JetSpec(content)));
}

FixtureTable ChartsTable(const QList<QVariantList> &rows)
{
    return {QStringLiteral("charts"),
            {{"iD", "INT"}, {"chartName", "TEXT"}, {"chartNumber", "TEXT"}, {"chartScale", "FLOAT"}, {"rank", "INT"},
             {"TSArea", "TEXT"}, {"issueDate", "FLOAT"}, {"UpperLat", "FLOAT"}, {"UpperPixels", "FLOAT"},
             {"LowerLat", "FLOAT"}, {"LowerPixels", "FLOAT"}, {"LeftLon", "FLOAT"}, {"LeftPixels", "FLOAT"},
             {"rightLon", "FLOAT"}, {"RightPixels", "FLOAT"}},
            rows};
}

QStringList DiamondHourColumns()
{
    const QStringList dir{"dirM6", "dirM5", "dirM4", "dirM3", "dirM2", "dirM1", "dir0",
                          "dirp1", "dirp2", "dirp3", "dirp4", "dirp5", "dirp6"};
    const QStringList sp{"spM6", "spM5", "spM4", "spM3", "spM2", "spM1", "sp0",
                         "spP1", "spP2", "spP3", "spP4", "spP5", "spP6"};
    const QStringList np{"npm6", "npm5", "npm4", "npm3", "npm2", "npm1", "np0",
                         "npP1", "npP2", "npP3", "npP4", "npP5", "npP6"};
    QStringList names;
    // The three lists are interleaved slot by slot, giving 39 names in the order dirM6, spM6,
    // npm6, dirM5 and so on.
    for (int s = 0; s < 13; ++s)
        names << dir[s] << sp[s] << np[s];
    return names;
}

FixtureTable DiamondsTable(const QList<QVariantList> &rows, const QList<double> &hourBases)
{
    FixtureTable t{QStringLiteral("diamonds"),
                   {{"chartNumber", "FLOAT"}, {"DiaRef", "FLOAT"}, {"lat", "FLOAT"}, {"Lon", "FLOAT"},
                    {"RefPort", "INT"}, {"NPRange", "FLOAT"}, {"SPRange", "FLOAT"}},
                   {}};
    for (const QString &name : DiamondHourColumns())
        t.columns.append({name, "FLOAT"});
    // hourBases is indexed by row, so it needs at least as many entries as rows. For example, a
    // base of 1000 gives 1001 for the direction column of slot 1 and 1102 for the spring column of
    // slot 2.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QVariantList row = rows[r];
        for (int s = 1; s <= 13; ++s)
            for (int c = 0; c < 3; ++c)
                row << hourBases[r] + s + c * 100;
        t.rows.append(row);
    }
    return t;
}

FixtureTable WrecksTable(const QList<QVariantList> &rows)
{
    return {QStringLiteral("wrecks"),
            {{"iD", "LONG"}, {"wreck_id", "TEXT"}, {"name", "TEXT"}, {"latitude", "DOUBLE"}, {"longitude", "DOUBLE"},
             {"wreck_category", "INT"}, {"obstruction_category", "INT"}, {"status", "INT"}, {"classification", "INT"}},
            rows};
}

FixtureTable VesselTypesTable(const QList<QVariantList> &rows)
{
    return {QStringLiteral("vesseltypes"), {{"iD", "LONG"}, {"description", "TEXT"}, {"type", "TEXT"}}, rows};
}

} // namespace velmora::test
