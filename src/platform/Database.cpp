#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <atomic>
#include <chrono>
#include <utility>

#include <sqlite3.h>

namespace velmora {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

struct JetReaderChoice {
    QString program; // empty: the real reader
    int timeoutMs = kJetReaderTimeoutMs;
};

JetReaderChoice &ChosenJetReader()
{
    static JetReaderChoice choice;
    return choice;
}

struct BoundsChoice {
    qint64 rowLimit = kStatementRowLimit;
    int timeLimitMs = kStatementTimeLimitMs;
};

BoundsChoice &ChosenBounds()
{
    static BoundsChoice choice;
    return choice;
}

// How often SQLite asks whether a statement has run too long, in virtual machine steps: often
// enough to stop within milliseconds of the bound, seldom enough to cost nothing measurable.
constexpr int kProgressSteps = 1000;

QString NewConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("velmora-database-%1").arg(++counter);
}

// ---------------------------------------------------------------------------------------------
// Recognising a file

enum class Format { Unknown, Sqlite, Jet };

Format FormatOf(const QByteArray &head)
{
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return Format::Sqlite;
    if (head.size() > 0x14) {
        const QByteArrayView signature = QByteArrayView(head).sliced(4, 16);
        if (signature == QByteArrayView("Standard Jet DB\0", 16) || signature == QByteArrayView("Standard ACE DB\0", 16))
            return Format::Jet;
    }
    return Format::Unknown;
}

// libmdb checks little of what it reads, so a file cut short never reaches it: Jet writes
// whole pages (2048 bytes in version 3, 4096 later), and the catalogue's definition is on
// page 2.
bool HasWholeJetPages(const QByteArray &content)
{
    const qsizetype pageSize = content.at(0x14) == 0 ? 2048 : 4096;
    return content.size() % pageSize == 0 && content.size() >= 3 * pageSize;
}

QString Unrecognized(const QString &path)
{
    return QStringLiteral("Unrecognized database format '%1'.").arg(path);
}

QString CannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot open the file '%1': %2.").arg(path, reason);
}

// Never met with Qt's SQLite driver, which always hands out its handle; said all the same,
// since an unbounded connection would read whatever a file asks.
QString Unbounded(const QString &path)
{
    return CannotOpen(path, QStringLiteral("its statements cannot be bounded"));
}

QString Refused(const QString &path, const QString &why)
{
    return QStringLiteral("The database '%1' is refused: %2.").arg(path, why);
}

QString ShortfallText(const JetTableShortfall &shortfall, const QString &path)
{
    return QStringLiteral("Table '%1' of '%2' is damaged: %3 rows could be read where its definition counts %4.")
        .arg(shortfall.table, path)
        .arg(shortfall.read)
        .arg(shortfall.counted);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Bounds of the statements on one connection. SQLite tells when a statement starts running
// (its first step after a reset), each row it returns and when it ends; its progress handler
// lets the running statements be looked at every kProgressSteps steps.

struct Database::StatementBounds {
    using Clock = std::chrono::steady_clock;
    struct Running {
        Clock::time_point start;
        qint64 rows = 0;
    };
    enum class Stop { None, Rows, Time };

    sqlite3 *handle = nullptr;
    qint64 rowLimit = kStatementRowLimit;
    std::chrono::milliseconds timeLimit{kStatementTimeLimitMs};
    QHash<const void *, Running> running; // by statement, from its start to its end
    Stop stopped = Stop::None;            // why the last statement stopped was stopped

    static int Trace(unsigned event, void *context, void *statement, void *text)
    {
        auto &bounds = *static_cast<StatementBounds *>(context);
        switch (event) {
        case SQLITE_TRACE_STMT:
            // A trigger's program starting inside the statement is no new start.
            if (!qstrncmp(static_cast<const char *>(text), "--", 2))
                break;
            bounds.running.insert(statement, {Clock::now(), 0});
            break;
        case SQLITE_TRACE_ROW: {
            auto it = bounds.running.find(statement);
            if (it == bounds.running.end())
                it = bounds.running.insert(statement, {Clock::now(), 0});
            // The row is already on its way to the caller; the next step of the statement fails.
            if (++it->rows > bounds.rowLimit) {
                bounds.stopped = Stop::Rows;
                sqlite3_interrupt(bounds.handle);
            }
            break;
        }
        case SQLITE_TRACE_PROFILE:
            bounds.running.remove(statement);
            break;
        default:
            break;
        }
        return 0;
    }

    static int Progress(void *context)
    {
        auto &bounds = *static_cast<StatementBounds *>(context);
        const Clock::time_point now = Clock::now();
        // Only statements still prepared and under way count: a statement SQLite ended without
        // saying so (one it ran for itself) must not stop a later one.
        for (sqlite3_stmt *statement = sqlite3_next_stmt(bounds.handle, nullptr); statement;
             statement = sqlite3_next_stmt(bounds.handle, statement)) {
            const auto it = bounds.running.constFind(statement);
            if (it != bounds.running.cend() && sqlite3_stmt_busy(statement) && now - it->start > bounds.timeLimit) {
                bounds.stopped = Stop::Time;
                return 1;
            }
        }
        return 0;
    }
};

void SetStatementBounds(qint64 rowLimit, int timeLimitMs)
{
    ChosenBounds() = {rowLimit, timeLimitMs};
}

// ---------------------------------------------------------------------------------------------

QString DatabaseError::message() const
{
    return QString::number(number) + QStringLiteral(" = ") + description;
}

DatabaseError DatabaseError::fromSql(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return {};
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok || number == 0)
        number = 1; // SQLite's generic error; Qt's own failures carry no code
    return {number, error.databaseText().isEmpty() ? error.driverText() : error.databaseText()};
}

std::optional<double> NumericValue(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        number = value.toDouble(&ok);
        break;
    default:
        break;
    }
    if (!ok || value.isNull())
        return std::nullopt;
    return number;
}

// ---------------------------------------------------------------------------------------------

Database::Database() = default;

Database::~Database()
{
    close();
}

Database::Database(Database &&other) noexcept
    : m_connectionName(std::exchange(other.m_connectionName, QString()))
    , m_path(std::move(other.m_path))
    , m_kind(std::exchange(other.m_kind, Kind::None))
    , m_error(std::move(other.m_error))
    , m_tableDamage(std::exchange(other.m_tableDamage, {}))
    , m_bounds(std::move(other.m_bounds))
{
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_connectionName = std::exchange(other.m_connectionName, QString());
        m_path = std::move(other.m_path);
        m_kind = std::exchange(other.m_kind, Kind::None);
        m_error = std::move(other.m_error);
        m_tableDamage = std::exchange(other.m_tableDamage, {});
        m_bounds = std::move(other.m_bounds);
    }
    return *this;
}

Database Database::open(const QString &path, OpenMode mode, const QString &password)
{
    Q_UNUSED(password) // see the header: libmdb needs no password, and SQLite files have none

    Database database;
    database.m_path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        database.fail(kDatabaseFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        return database;
    }
    QFile file(path);
    if (info.isDir()) {
        database.fail(kDatabaseCannotOpen, CannotOpen(path, QStringLiteral("it is a folder")));
        return database;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        database.fail(kDatabaseCannotOpen, CannotOpen(path, file.errorString()));
        return database;
    }

    const QByteArray head = file.read(32);
    switch (FormatOf(head)) {
    case Format::Sqlite:
        file.close();
        database.openSqlite(mode);
        break;
    case Format::Jet: {
        const QByteArray content = head + file.readAll();
        file.close();
        if (content.size() != info.size())
            database.fail(kDatabaseCannotOpen, CannotOpen(path, QStringLiteral("it could not be read whole")));
        else if (!HasWholeJetPages(content))
            database.fail(kDatabaseUnrecognized, Unrecognized(path));
        else if (mode == OpenMode::ReadOnly)
            database.openJetCopy();
        else if (database.convertJet())
            database.openSqlite(mode);
        break;
    }
    case Format::Unknown:
        database.fail(kDatabaseUnrecognized, Unrecognized(path));
        break;
    }
    return database;
}

Database Database::create(const QString &path)
{
    Database database;
    database.m_path = path;
    if (QFileInfo::exists(path)) {
        database.fail(kDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
        return database;
    }
    database.m_connectionName = NewConnectionName();
    const bool created = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, database.m_connectionName);
        db.setDatabaseName(path);
        // Writing the version number gives the new file its header, so it is recognised as
        // SQLite even before it has a table.
        return db.open() && QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 0"));
    }();
    if (!created) {
        database.fail(kDatabaseCannotOpen, QStringLiteral("Cannot create the file '%1'.").arg(path));
        QFile::remove(path); // an empty file would later read as a damaged database
    } else if (!database.bindStatementBounds()) {
        database.fail(kDatabaseCannotOpen, Unbounded(path));
    } else {
        database.m_kind = Kind::Sqlite;
    }
    return database;
}

QSqlDatabase Database::connection() const
{
    return isOpen() ? QSqlDatabase::database(m_connectionName, false) : QSqlDatabase();
}

QStringList Database::tables() const
{
    if (!isOpen())
        return {};
    // SQLite's own bookkeeping tables (sqlite_sequence for AUTOINCREMENT keys) are not the user's.
    QStringList names = connection().tables(QSql::Tables);
    names.removeIf([](const QString &name) { return name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive); });
    return names;
}

DatabaseError Database::tableDamage(const QString &table) const
{
    return m_tableDamage.value(table.toLower());
}

bool Database::requireTables(const QStringList &names)
{
    if (!isOpen())
        return false;
    const DatabaseError refusal = [&]() -> DatabaseError {
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
        for (const QString &name : names) {
            query.bindValue(0, name);
            if (!query.exec())
                return failure(query.lastError());
            if (query.next())
                return {kDatabaseRefused,
                        Refused(m_path, QStringLiteral("\"%1\" in it is a view, not a table, and only tables are read")
                                            .arg(query.value(0).toString()))};
        }
        return {};
    }();
    if (refusal.isError())
        fail(refusal.number, refusal.description);
    return isOpen();
}

DatabaseError Database::failure(const QSqlError &error) const
{
    DatabaseError e = DatabaseError::fromSql(error);
    if (!m_bounds)
        return e;
    // SQLite says "out of memory" for a statement past the instruction limit; a real lack of
    // memory, far rarer, is told in the same words.
    if (e.number == SQLITE_NOMEM)
        return {kDatabaseRefused,
                Refused(m_path, QStringLiteral("a read of it needs more than %1 instructions, or more memory than is "
                                               "free")
                                    .arg(kStatementInstructionLimit))};
    if (e.number != SQLITE_INTERRUPT)
        return e;
    switch (m_bounds->stopped) {
    case StatementBounds::Stop::Rows:
        return {kDatabaseRefused,
                Refused(m_path, QStringLiteral("a read of it returned more than %1 rows").arg(m_bounds->rowLimit))};
    case StatementBounds::Stop::Time:
        return {kDatabaseRefused,
                Refused(m_path, QStringLiteral("a read of it was still running after %1 s and was stopped")
                                    .arg(QString::number(double(m_bounds->timeLimit.count()) / 1000.0)))};
    case StatementBounds::Stop::None:
        break;
    }
    return e;
}

bool Database::bindStatementBounds()
{
    const QVariant handle = connection().driver()->handle();
    sqlite3 *db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3 *const *>(handle.constData())
                      : nullptr;
    if (!db)
        return false;
    m_bounds = std::make_unique<StatementBounds>();
    m_bounds->handle = db;
    m_bounds->rowLimit = ChosenBounds().rowLimit;
    m_bounds->timeLimit = std::chrono::milliseconds(ChosenBounds().timeLimitMs);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &StatementBounds::Trace,
                     m_bounds.get());
    sqlite3_progress_handler(db, kProgressSteps, &StatementBounds::Progress, m_bounds.get());
    sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, kStatementInstructionLimit);
    return true;
}

void Database::releaseStatementBounds()
{
    if (!m_bounds)
        return;
    // A connection Qt cannot close (a query still holds it) must not call into freed bounds.
    sqlite3_trace_v2(m_bounds->handle, 0, nullptr, nullptr);
    sqlite3_progress_handler(m_bounds->handle, 0, nullptr, nullptr);
    m_bounds.reset();
}

void Database::close()
{
    m_tableDamage.clear();
    releaseStatementBounds();
    if (m_connectionName.isEmpty())
        return;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_kind = Kind::None;
}

void Database::fail(int number, const QString &description)
{
    close();
    m_error = {number, description};
}

void Database::openSqlite(OpenMode mode)
{
    enum { Opened, NotOpened, NotSqlite, NotBounded };
    m_connectionName = NewConnectionName();
    const auto outcome = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connectionName);
        db.setDatabaseName(m_path);
        if (mode == OpenMode::ReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return NotOpened;
        if (!bindStatementBounds())
            return NotBounded;
        // SQLite reads lazily; a damaged file shows itself at the first statement.
        return QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ? Opened : NotSqlite;
    }();
    if (outcome == Opened)
        m_kind = Kind::Sqlite;
    else if (outcome == NotOpened)
        fail(kDatabaseCannotOpen, CannotOpen(m_path, connection().lastError().databaseText()));
    else if (outcome == NotSqlite)
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
    else
        fail(kDatabaseCannotOpen, Unbounded(m_path));
}

void Database::openJetCopy()
{
    // The reader writes a scratch SQLite file; its tables are taken into memory and the file
    // goes at once, so nothing of the copy outlives the connection and the file is never touched.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/velmora-jet-XXXXXX.sqlite"));
    if (!scratch.open()) {
        fail(kDatabaseCannotOpen,
             CannotOpen(m_path, QStringLiteral("no scratch file for its copy can be made in '%1': %2")
                                    .arg(QDir::tempPath(), scratch.errorString())));
        return;
    }
    scratch.close();
    QList<JetTableShortfall> shortfalls;
    if (!runJetReader(scratch.fileName(), shortfalls))
        return;

    enum { Opened, NotOpened, NotRead, NotBounded };
    m_connectionName = NewConnectionName();
    const auto outcome = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connectionName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return NotOpened;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("ATTACH DATABASE ? AS jet"));
        query.addBindValue(scratch.fileName());
        if (!query.exec())
            return NotRead;
        const auto detach = qScopeGuard([&] { QSqlQuery(db).exec(QStringLiteral("DETACH DATABASE jet")); });
        if (!query.exec(QStringLiteral("SELECT name, sql FROM jet.sqlite_master WHERE type = 'table' ORDER BY rowid")))
            return NotRead;
        QList<std::pair<QString, QString>> tables;
        while (query.next())
            tables.append({query.value(0).toString(), query.value(1).toString()});
        if (query.lastError().isValid())
            return NotRead;
        query.finish();
        // The reader made every table with CreateTableStatement, so its own statement makes the
        // same table here; rowid order is the Jet file's row order.
        for (const auto &[name, sql] : tables) {
            if (!query.exec(sql)
                || !query.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM jet.%1 ORDER BY rowid")
                                   .arg(QuoteIdentifier(name))))
                return NotRead;
        }
        // Statements may change the copy but never the file; make that plain.
        if (!QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = ON")))
            return NotOpened;
        return bindStatementBounds() ? Opened : NotBounded;
    }();
    if (outcome == Opened) {
        m_kind = Kind::Jet;
        // The copy keeps the rows that could be read; each reader of a damaged table says so.
        for (const JetTableShortfall &shortfall : shortfalls)
            m_tableDamage.insert(shortfall.table.toLower(), {kDatabaseTableDamaged, ShortfallText(shortfall, m_path)});
    } else if (outcome == NotOpened)
        fail(kDatabaseCannotOpen, CannotOpen(m_path, QStringLiteral("its copy in memory cannot be made")));
    else if (outcome == NotRead)
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
    else
        fail(kDatabaseCannotOpen, Unbounded(m_path));
}

bool Database::convertJet()
{
    const QString kept = m_path + QStringLiteral(".jet");
    const auto cannotConvert = [&](const QString &why) {
        fail(kDatabaseCannotOpen, QStringLiteral("Cannot convert '%1': %2").arg(m_path, why));
        return false;
    };
    if (QFileInfo::exists(kept)) {
        fail(kDatabaseExists, QStringLiteral("Cannot convert '%1': '%2' already exists.").arg(m_path, kept));
        return false;
    }

    // The copy is made beside the original and only then takes its name, so a failure leaves
    // the original as it was.
    QTemporaryFile temporary(m_path + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return cannotConvert(temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    auto removeTemporary = qScopeGuard([&] { QFile::remove(temporaryPath); });
    QList<JetTableShortfall> shortfalls;
    if (!runJetReader(temporaryPath, shortfalls))
        return false;
    // The converted file replaces the original for good, so it must hold every row.
    if (!shortfalls.isEmpty())
        return cannotConvert(ShortfallText(shortfalls.first(), m_path));

    QFile::setPermissions(temporaryPath, QFile::permissions(m_path));
    if (!QFile::rename(m_path, kept))
        return cannotConvert(QStringLiteral("cannot rename it to '%1'.").arg(kept));
    if (!QFile::rename(temporaryPath, m_path)) {
        QFile::rename(kept, m_path);
        return cannotConvert(QStringLiteral("cannot rename '%1' to it.").arg(temporaryPath));
    }
    removeTemporary.dismiss();
    return true;
}

bool Database::runJetReader(const QString &sqlitePath, QList<JetTableShortfall> &shortfalls)
{
    const QString program = JetReaderProgram();
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({m_path, sqlitePath});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start();
    if (!reader.waitForStarted()) {
        fail(kDatabaseCannotOpen,
             QStringLiteral("Cannot read the Jet file '%1': the reader '%2' cannot be started.").arg(m_path, program));
        return false;
    }
    if (!reader.waitForFinished(ChosenJetReader().timeoutMs)) {
        reader.kill();
        reader.waitForFinished();
        fail(kDatabaseCannotOpen,
             QStringLiteral("Cannot read the Jet file '%1' in time: its reader was still at work after %2 s and was "
                            "stopped.")
                 .arg(m_path, QString::number(ChosenJetReader().timeoutMs / 1000.0)));
        return false;
    }
    // The file took the reader down: it cannot be read, but it may well be a Jet file.
    if (reader.exitStatus() != QProcess::NormalExit) {
        fail(kDatabaseCannotOpen,
             QStringLiteral("Cannot read the Jet file '%1': its reader stopped before it had read the file.").arg(m_path));
        return false;
    }
    const int status = reader.exitCode();
    if (status == 0) {
        // Only a SQLite copy may take the file's place.
        QFile copy(sqlitePath);
        if (copy.open(QIODevice::ReadOnly) && FormatOf(copy.read(32)) == Format::Sqlite) {
            for (const QByteArray &line : reader.readAllStandardOutput().split('\n')) {
                if (const auto shortfall = ReadShortfallLine(line))
                    shortfalls.append(*shortfall);
            }
            return true;
        }
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
        return false;
    }
    if (status == 3) {
        fail(kDatabaseCannotOpen, QStringLiteral("Cannot convert '%1': cannot write '%2'.").arg(m_path, sqlitePath));
        return false;
    }
    for (const QByteArray &line : reader.readAllStandardOutput().split('\n')) {
        if (const auto found = ReadDamageLine(line)) {
            fail(kDatabaseUnrecognized, QStringLiteral("The Jet file '%1' is damaged: %2.").arg(m_path, *found));
            return false;
        }
    }
    fail(kDatabaseUnrecognized, Unrecognized(m_path));
    return false;
}

void SetJetReader(const QString &program, int timeoutMs)
{
    ChosenJetReader() = program.isEmpty() ? JetReaderChoice{} : JetReaderChoice{program, timeoutMs};
}

namespace {

QString &JetReaderFallback()
{
    static QString program;
    return program;
}

} // namespace

void SetJetReaderFallback(const QString &program) { JetReaderFallback() = program; }

QString JetReaderProgram()
{
    if (!ChosenJetReader().program.isEmpty())
        return ChosenJetReader().program;
    // Beside the program, installed or in the build folder's bin; a test program lives elsewhere
    // and names the built reader as its fallback. No path of the building machine is compiled in.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-jet-reader");
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    return JetReaderFallback().isEmpty() ? QStringLiteral("velmora-jet-reader") : JetReaderFallback();
}

} // namespace velmora
