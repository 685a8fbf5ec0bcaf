#pragma once
// Copying a Jet file (.mdb, .l35) into a SQLite file. Only the Jet reader program runs this:
// libmdb trusts much of what it reads, so a damaged file can bring down the process that reads
// it, and that process must not be the program.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

enum class JetCopyResult {
    Done,
    Unreadable,  // not a readable Jet file: damaged, truncated, or names SQLite refuses
    WriteFailed, // the SQLite file could not be written: its disk, its folder or memory failed
};

// A table whose rows libmdb could not all find: its definition counts another number of rows
// than the walk over its data pages gave.
struct JetTableShortfall {
    QString table;
    qint64 read = 0;
    qint64 counted = 0;
};

// Copies every user table of the Jet file's content into the new SQLite file at `sqlitePath`,
// in one transaction, rows in the file's order. Values as the database layer's header lists
// them; text columns COLLATE NOCASE. Tables copied short are listed in `shortfalls`. For an
// Unreadable file, `found` says what libmdb or the copy found damaged ("table 'wrecks' cannot be
// copied: duplicate column name: name"): a statement made from the file's catalogue that SQLite
// refuses is the file's damage, never a failed write.
JetCopyResult CopyJetToSqlite(const QByteArray &content, const QString &sqlitePath,
                              QList<JetTableShortfall> &shortfalls, QString &found);

// How the reader program tells the database layer of a short table: one line on its standard
// output each, the table name percent-encoded.
inline QByteArray ShortfallLine(const JetTableShortfall &shortfall)
{
    return "shortfall\t" + shortfall.table.toUtf8().toPercentEncoding() + '\t' + QByteArray::number(shortfall.read)
           + '\t' + QByteArray::number(shortfall.counted) + '\n';
}

// How it tells what it found damaged in a file it cannot read: one line, percent-encoded.
inline QByteArray DamageLine(const QString &found)
{
    return "damaged\t" + found.toUtf8().toPercentEncoding() + '\n';
}

inline std::optional<QString> ReadDamageLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.trimmed().split('\t');
    if (fields.size() != 2 || fields[0] != "damaged")
        return std::nullopt;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1]));
}

inline std::optional<JetTableShortfall> ReadShortfallLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.trimmed().split('\t');
    if (fields.size() != 4 || fields[0] != "shortfall")
        return std::nullopt;
    bool readOk = false, countedOk = false;
    JetTableShortfall shortfall{QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1])),
                                fields[2].toLongLong(&readOk), fields[3].toLongLong(&countedOk)};
    if (!readOk || !countedOk)
        return std::nullopt;
    return shortfall;
}

} // namespace velmora
