#pragma once
// Databases opened by their content. A SQLite file opens directly; a Jet file (.mdb, .l35) is
// read with libmdb into an in-memory SQLite copy, so every statement runs through Qt SQL on
// SQLite whatever the file. libmdb runs in a child process, the Jet reader (velmora-jet-reader,
// beside the program), which writes a SQLite copy: a file that crashes or hangs it (for longer
// than kJetReaderTimeoutMs) cannot be read, and the program and the file are unharmed. Rows keep
// the file's order: a SELECT without ORDER BY returns them as the file holds them. Text columns
// compare and sort case-insensitively (COLLATE NOCASE, ASCII letters), as Jet does.
//
// A file can hold more than data: a view runs a query of the file's own, which may never end or
// return rows without end, and a generated column computes what the file says, at length or in a
// program that grows without end. So readers read tables only (requireTables), and every
// statement on a connection of this layer is bounded: SQLite refuses to make one of more than
// kStatementInstructionLimit instructions and stops one that has returned more than
// kStatementRowLimit rows or is still running kStatementTimeLimitMs after it started; the
// statement fails with a refusal of the file that says why (failure()).
//
// Values in a copy of a Jet file:
//   Yes/No                   INTEGER -1 (true) or 0 (false), as Jet reads them; never NULL
//   Byte, Integer, Long      INTEGER
//   Single, Double           REAL holding exactly the stored value (a Single widens exactly)
//   Currency                 REAL, the stored amount / 10000
//   Date/Time                DATETIME text "yyyy-MM-ddTHH:mm:ss.zzz", the form Qt binds and
//                            QVariant::toDateTime() reads back
//   Text, Memo               TEXT COLLATE NOCASE; an empty text stays empty, not NULL
//   Binary, OLE object       BLOB
// NULL stays NULL. Saved queries, indexes and keys are not copied.
//
// Failure numbers follow the ones the area-database readers have always shown:
//   3024 the file does not exist
//   3051 the file cannot be read (with the system's reason, or its Jet reader crashed or ran out
//        of time on it), or a Jet file cannot be converted beside itself
//   3204 the database to create, or the kept copy of a converted file, exists already
//   3343 the content is neither SQLite nor a readable Jet file (empty, truncated, corrupt); a Jet
//        file whose damage its reader could name "is damaged: <what it found>"
//   3049 a table of a Jet file is damaged: not all of its rows could be read (tableDamage)
//   3035 the file is refused: a view where a table is read, or a statement past its bounds

#include "platform/JetCopy.h"
#include "platform/SqlText.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlError;

namespace velmora {

constexpr int kDatabaseFileNotFound = 3024;
constexpr int kDatabaseCannotOpen = 3051;
constexpr int kDatabaseExists = 3204;
constexpr int kDatabaseUnrecognized = 3343;
constexpr int kDatabaseTableDamaged = 3049;
constexpr int kDatabaseRefused = 3035;

// The bounds of one statement. Far above what any file of the program holds (a sea area has
// tens of charts and diamonds and some thousands of wrecks; a polar table 31 rows) and what its
// statements take (milliseconds), so only a file that runs a query of its own reaches them.
constexpr qint64 kStatementRowLimit = 200000;
constexpr int kStatementTimeLimitMs = 5000;
// The program's statements take some hundreds of instructions; a generated column that refers to
// others many times over would take billions, and the memory to hold them, before it ran at all.
constexpr int kStatementInstructionLimit = 1000000;

// Tests: other bounds for the connections opened from now on; no argument restores the above.
void SetStatementBounds(qint64 rowLimit = kStatementRowLimit, int timeLimitMs = kStatementTimeLimitMs);

// A failure number and its description; callers show them as "<number> = <description>".
struct DatabaseError {
    int number = 0;
    QString description;

    bool isError() const { return number != 0; }
    QString message() const;

    // A failed statement: SQLite's result code and its text.
    static DatabaseError fromSql(const QSqlError &error);
};

// How long the Jet reader may take over one file.
constexpr int kJetReaderTimeoutMs = 30000;

// The Jet reader program: beside the running program, else the fallback a test program names.
QString JetReaderProgram();
// Where a program that does not live beside the reader (a test) finds it.
void SetJetReaderFallback(const QString &program);

// Uses another reader program and time-out from now on (tests stand in a reader that crashes or
// hangs); an empty program restores the real reader and its time-out.
void SetJetReader(const QString &program, int timeoutMs = kJetReaderTimeoutMs);

// A value of a result row as a number: a number as it is, a text as the number it spells
// (blanks around it allowed). Nothing for a null, a text that is no number, or any other kind of
// value. Infinities and NaN come back as they are; callers that need a finite value test it.
std::optional<double> NumericValue(const QVariant &value);

class Database {
public:
    // ReadOnly: area databases; nothing reaches the file. ReadWrite: the user's own databases;
    // a Jet file found there is first converted to SQLite in place, the original kept beside it
    // as "<file name>.jet" (e.g. "My Sites.mdb.jet"); the conversion fails rather than
    // overwrite an existing kept copy.
    enum class OpenMode { ReadOnly, ReadWrite };
    // Where the rows come from: a SQLite file, or the in-memory copy of a Jet file.
    enum class Kind { None, Sqlite, Jet };

    Database();
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // `password` is the database password of a protected Jet file. libmdb reads such files
    // without it, so it is accepted and never checked, stored, logged or shown.
    static Database open(const QString &path, OpenMode mode, const QString &password = {});

    // A new, empty SQLite file opened for writing; fails with 3204 when the file exists.
    static Database create(const QString &path);

    bool isOpen() const { return !m_connectionName.isEmpty(); }
    const DatabaseError &error() const { return m_error; }
    int errorNumber() const { return m_error.number; }
    QString errorDescription() const { return m_error.description; }

    // The Qt connection; invalid when not open. Let every QSqlQuery and copy of it go before
    // this Database closes.
    QSqlDatabase connection() const;
    QString path() const { return m_path; }
    Kind kind() const { return m_kind; }

    // Names of the user tables.
    QStringList tables() const;

    // Refuses the database, closing it with the refusal as error(), when one of `names` is a
    // view: the file would run a query of its own where a table is read. Names match without
    // regard to case, as SQLite matches them. A name the file holds no table or view of passes
    // (a statement on it fails as a missing table does). False when refused or not open.
    bool requireTables(const QStringList &names);

    // The failure of a statement on this database: SQLite's code and text, or, for a statement
    // its bounds stopped or would not make, kDatabaseRefused with the file and the bound.
    DatabaseError failure(const QSqlError &error) const;

    // 3049 for a table of a Jet file whose rows could not all be read: libmdb found another
    // number of rows than the table's definition counts. The copy holds the rows it found, so
    // a reader of that table reports the read as partial. No failure for a whole table, for a
    // name that is no table, and for SQLite files, whose statements fail at damaged pages.
    // A writable opening converts only a whole file: a damaged table fails it with 3051.
    DatabaseError tableDamage(const QString &table) const;

    void close();

private:
    struct StatementBounds;

    void fail(int number, const QString &description);
    // Bounds every statement on the open connection from now on; false when the driver gives no
    // SQLite handle to bound.
    bool bindStatementBounds();
    void releaseStatementBounds();
    void openSqlite(OpenMode mode);
    void openJetCopy();
    bool convertJet();
    // Runs the Jet reader from m_path into a new SQLite file; false after fail().
    bool runJetReader(const QString &sqlitePath, QList<JetTableShortfall> &shortfalls);

    QString m_connectionName;
    QString m_path;
    Kind m_kind = Kind::None;
    DatabaseError m_error;
    QHash<QString, DatabaseError> m_tableDamage; // by lower-case table name
    std::unique_ptr<StatementBounds> m_bounds;   // handed to SQLite, so it never moves
};

} // namespace velmora
