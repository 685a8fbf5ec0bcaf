#pragma once
// SQL texts shared by the database layer and the Jet reader it starts: quoted names and the
// CREATE TABLE statement of the SQLite files the program and its copies of Jet files make.

#include <QList>
#include <QString>

namespace velmora {

// Column types of the SQLite files the program creates.
enum class ColumnType { Integer, Real, Text, DateTime, Blob };

struct ColumnDefinition {
    QString name;
    ColumnType type = ColumnType::Text;
};

// "name" quoted for SQL, inner quotes doubled.
QString QuoteIdentifier(const QString &name);

// CREATE TABLE with the columns in order; text columns COLLATE NOCASE so comparisons and sorts
// follow Jet's. The table keeps its rowid, so rows come back in insertion order.
QString CreateTableStatement(const QString &table, const QList<ColumnDefinition> &columns);

} // namespace velmora
