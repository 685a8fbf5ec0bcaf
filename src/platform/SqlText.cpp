/*
 * Builds SQLite statement text: names are double-quoted with inner quotes doubled, and
 * CreateTableStatement joins each column's quoted name and type in order.
 */
#include "platform/SqlText.h"

#include <QStringList>

namespace velmora {

namespace {

QString SqliteTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnType::Blob:
        return QStringLiteral("BLOB");
    case ColumnType::Text:
        break;
    }
    // Text, and any value no case matches, gets this type.
    return QStringLiteral("TEXT COLLATE NOCASE");
}

} // namespace

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    // Example: my"col becomes "my""col".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CreateTableStatement(const QString &table, const QList<ColumnDefinition> &columns)
{
    QStringList parts;
    for (const ColumnDefinition &column : columns)
        parts << QuoteIdentifier(column.name) + u' ' + SqliteTypeName(column.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(table), parts.join(QStringLiteral(", ")));
}

} // namespace velmora
