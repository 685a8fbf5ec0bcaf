/*
 * Helpers for polar editor tests. They reset the shared polar store and editor state around each
 * test, write a polar database file and open a set-up from it, and run the sqlite3 program on that
 * file to change it or to read a column back as SQL literals.
 */
#include "PolarEditorFixture.h"

#include "platform/SqlText.h"
#include "polareditor/PolarEdits.h"
#include "wind/PolarDatabase.h"

#include <QJsonValue>

namespace velmora::test {

// Each row becomes an array of its values in column order, so a table can be compared as JSON.
QJsonArray PolarRowsJson(const PolarTable &table)
{
    QJsonArray rows;
    for (const auto &row : table.rows) {
        QJsonArray values;
        for (const QVariant &v : row)
            values.append(QJsonValue::fromVariant(v));
        rows.append(values);
    }
    return rows;
}

void PolarStoreTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Fresh store and editor state keep one test's open database from leaking into the next.
    Polars() = PolarStore();
    PolarEditor() = PolarEditorState();
}

void PolarStoreTest::TearDown()
{
    Polars() = PolarStore();
    PolarEditor() = PolarEditorState();
}

void PolarStoreTest::Open(const QStringList &setUps, const QList<PolarTable> &tables, const QString &setUp)
{
    Polars() = PolarStore(); // lets go of the file written before
    WritePolarDatabase(path(), setUps, tables);
    QString error;
    ASSERT_TRUE(OpenPolarDatabase(Polars(), path(), &error)) << error.toStdString();
    ASSERT_TRUE(OpenPolarSetUp(Polars(), setUp, &error)) << error.toStdString();
}

void PolarStoreTest::OpenStandard()
{
    Open({QStringLiteral("Main and Genoa")}, {StandardPolarTable(QStringLiteral("Main and Genoa"))},
         QStringLiteral("Main and Genoa"));
}

void PolarStoreTest::Sql(const QString &sql) const { ASSERT_TRUE(RunOracle(QStringLiteral("sqlite3"), {path(), sql})); }

QStringList PolarStoreTest::Column(const QString &table, const QString &column) const
{
    // quote() gives each value as an SQL literal and rowid fixes the row order, so the list
    // compares as text; a failed run gives an empty list.
    const std::optional<QByteArray> out =
        RunOracle(QStringLiteral("sqlite3"), {path(), QStringLiteral("SELECT quote(%1) FROM %2 ORDER BY rowid")
                                                          .arg(QuoteIdentifier(column), QuoteIdentifier(table))});
    if (!out)
        return {};
    return QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace velmora::test
