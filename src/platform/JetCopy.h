#pragma once
// Copying a Jet file (.mdb, .l35) into a SQLite file. Only the Jet reader program runs this:
// libmdb trusts much of what it reads, so a damaged file can bring down the process that reads
// it, and that process must not be the program.

#include <QByteArray>
#include <QString>

namespace velmora {

enum class JetCopyResult {
    Done,
    Unreadable,  // not a readable Jet file: damaged, truncated, or names SQLite refuses
    WriteFailed, // the SQLite file could not be written
};

// Copies every user table of the Jet file's content into the new SQLite file at `sqlitePath`,
// in one transaction, rows in the file's order. Values as the database layer's header lists
// them; text columns COLLATE NOCASE.
JetCopyResult CopyJetToSqlite(const QByteArray &content, const QString &sqlitePath);

} // namespace velmora
