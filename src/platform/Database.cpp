#include "platform/Database.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glib.h>
#include <mdbtools.h>

namespace velmora {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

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

// ---------------------------------------------------------------------------------------------
// Copying a Jet file into SQLite

struct MdbDeleter {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using MdbPointer = std::unique_ptr<MdbHandle, MdbDeleter>;
using TablePointer = std::unique_ptr<MdbTableDef, MdbDeleter>;

// Row offsets on a data page carry the deleted and overflow flags in their top bits.
constexpr int kRowOffsetMask = 0x1FFF;
// A memo or OLE field starts with its length (flags in the top two bits) and a page pointer.
constexpr quint32 kMemoLengthMask = 0x3FFFFFFF;

MdbColumn *ColumnAt(MdbTableDef *table, unsigned index)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
}

// A table definition with its columns, or nothing when libmdb could not read it or it would
// trip libmdb: a page usage map shorter than its 5-byte header makes libmdb read beyond it, and
// rows are cracked into arrays of MDB_MAX_COLS fields.
TablePointer ReadTableDefinition(MdbCatalogEntry *entry)
{
    TablePointer table(mdb_read_table(entry));
    if (!table || table->map_sz < 5 || table->num_cols == 0 || table->num_cols > MDB_MAX_COLS)
        return {};
    if (!mdb_read_columns(table.get()) || table->columns->len != table->num_cols)
        return {};
    return table;
}

// mdb_read_catalog trusts the catalogue table's definition; check it first in the same way.
bool CatalogueReadable(MdbHandle *mdb)
{
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = 2;
    qstrncpy(entry.object_name, "MSysObjects", sizeof entry.object_name);
    return ReadTableDefinition(&entry) != nullptr;
}

ColumnType SqliteType(int jetType)
{
    switch (jetType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return ColumnType::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return ColumnType::Real;
    case MDB_DATETIME:
        return ColumnType::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
        return ColumnType::Blob;
    default:
        return ColumnType::Text;
    }
}

// Bytes a fixed-size value needs; 0 for the others.
int FixedSize(int jetType)
{
    switch (jetType) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    default:
        return 0;
    }
}

// Jet counts days from 30 December 1899. Before that day the whole days count backwards while
// the fraction still runs forward through the day: -1.25 is 29 December 1899, 06:00.
QVariant JetDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) // beyond any date Jet writes
        return days;
    const double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole) + msecs / 86400000);
    msecs %= 86400000;
    return QString::asprintf("%04d-%02d-%02dT", date.year(), date.month(), date.day())
        + QTime::fromMSecsSinceStartOfDay(int(msecs)).toString(u"HH:mm:ss.zzz");
}

QString NonNull(QString text)
{
    return text.isNull() ? QStringLiteral("") : text; // a null QString would bind as NULL
}

// Text and memo values through libmdb, which undoes Jet's compressed unicode and follows memo
// pages. It converts into a buffer of its bind size, so make room for the whole value first:
// UTF-8 takes at most twice the stored bytes.
QString TextValue(MdbHandle *mdb, int jetType, int start, int size, qsizetype fileSize)
{
    qsizetype stored = size;
    if (jetType == MDB_MEMO && size >= 4)
        stored = qFromLittleEndian<quint32>(mdb->pg_buf + start) & kMemoLengthMask;
    stored = std::min(stored, fileSize);
    mdb_set_bind_size(mdb, std::max<size_t>(MDB_BIND_SIZE, size_t(2 * stored + 16)));
    char *text = mdb_col_to_string(mdb, mdb->pg_buf, start, jetType, size);
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return NonNull(value);
}

QByteArray OleValue(MdbHandle *mdb, MdbColumn *column)
{
    size_t size = 0;
    void *data = mdb_ole_read_full(mdb, column, &size);
    const QByteArray value = data ? QByteArray(static_cast<const char *>(data), qsizetype(size)) : QByteArray("", 0);
    free(data);
    return value;
}

// The value of one field of the row in mdb->pg_buf, or nothing when the row is damaged.
// Numbers are decoded from their stored bytes: libmdb's own text for them drops digits.
std::optional<QVariant> FieldValue(MdbHandle *mdb, MdbColumn *column, const MdbField &field, qsizetype fileSize)
{
    const int type = column->col_type;
    if (type == MDB_BOOL) // a Yes/No value is kept in the null flag
        return QVariant(field.is_null ? 0 : -1);
    if (field.is_null)
        return QVariant();
    if (field.start < 0 || field.siz < FixedSize(type) || field.start + field.siz > mdb->fmt->pg_size)
        return std::nullopt;

    const unsigned char *bytes = mdb->pg_buf + field.start;
    switch (type) {
    case MDB_BYTE:
        return QVariant(int(bytes[0]));
    case MDB_INT:
        return QVariant(int(qFromLittleEndian<qint16>(bytes)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return QVariant(int(qFromLittleEndian<qint32>(bytes)));
    case MDB_MONEY:
        return QVariant(double(qFromLittleEndian<qint64>(bytes)) / 10000.0);
    case MDB_FLOAT:
        return QVariant(double(std::bit_cast<float>(qFromLittleEndian<quint32>(bytes))));
    case MDB_DOUBLE:
        return QVariant(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)));
    case MDB_DATETIME:
        return JetDateTime(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)));
    case MDB_BINARY:
        return QVariant(QByteArray(reinterpret_cast<const char *>(bytes), field.siz));
    case MDB_OLE:
        return QVariant(OleValue(mdb, column));
    case MDB_NUMERIC: {
        char *text = mdb_numeric_to_string(mdb, field.start, column->col_scale, column->col_prec);
        const QString digits = QString::fromLatin1(text);
        g_free(text);
        bool ok = false;
        const double value = digits.toDouble(&ok);
        return ok ? QVariant(value) : QVariant(digits);
    }
    default:
        return QVariant(TextValue(mdb, type, field.start, field.siz, fileSize));
    }
}

enum class CopyResult { Done, Unreadable, WriteFailed };

// A table whose rows libmdb could not all find: its definition counts more (or fewer) rows
// than the walk over its data pages gave. A damaged page or usage map ends that walk early
// without any error.
struct TableShortfall {
    QString table;
    qint64 read = 0;
    qint64 counted = 0;
};

CopyResult CopyTable(MdbHandle *mdb, MdbCatalogEntry *entry, QSqlDatabase &target, qsizetype fileSize,
                     QList<TableShortfall> &shortfalls)
{
    const TablePointer table = ReadTableDefinition(entry);
    if (!table)
        return CopyResult::Unreadable;

    const unsigned columnCount = table->num_cols;
    QList<ColumnDefinition> columns;
    std::vector<QByteArray> oleBuffers(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
        MdbColumn *column = ColumnAt(table.get(), i);
        columns.append({QString::fromUtf8(column->name), SqliteType(column->col_type)});
        if (column->col_type == MDB_OLE) { // libmdb reads OLE objects only through a bound buffer
            oleBuffers[i].resize(MDB_BIND_SIZE);
            mdb_bind_column(table.get(), int(i) + 1, oleBuffers[i].data(), nullptr);
        }
    }

    const QString name = QString::fromUtf8(table->name);
    QSqlQuery query(target);
    if (!query.exec(CreateTableStatement(name, columns)))
        return CopyResult::WriteFailed;
    const QStringList marks(columnCount, QStringLiteral("?"));
    if (!query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QuoteIdentifier(name), marks.join(u','))))
        return CopyResult::WriteFailed;

    // Rows go in as libmdb returns them, which is the file's order; the rowid keeps it.
    mdb_rewind_table(table.get());
    MdbField fields[MDB_MAX_COLS];
    qint64 read = 0;
    while (mdb_fetch_row(table.get())) {
        // The fetched row is still in pg_buf. Crack it again for its null flags, which alone
        // tell an empty text from a null one.
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0
            || mdb_crack_row(table.get(), start & kRowOffsetMask, size, fields) < 0)
            return CopyResult::Unreadable;
        for (unsigned i = 0; i < columnCount; ++i) {
            const std::optional<QVariant> value = FieldValue(mdb, ColumnAt(table.get(), i), fields[i], fileSize);
            if (!value)
                return CopyResult::Unreadable;
            query.bindValue(int(i), *value);
        }
        if (!query.exec())
            return CopyResult::WriteFailed;
        ++read;
    }
    if (read != qint64(table->num_rows))
        shortfalls.append({name, read, qint64(table->num_rows)});
    return CopyResult::Done;
}

// Copies every user table of a Jet file into the open SQLite connection, in one transaction.
CopyResult CopyJet(const QByteArray &content, const QString &connectionName, QList<TableShortfall> &shortfalls)
{
    QSqlDatabase target = QSqlDatabase::database(connectionName, false);
    // mdb_open_buffer only reads the buffer, which outlives the handle.
    const MdbPointer mdb(mdb_open_buffer(const_cast<char *>(content.constData()), size_t(content.size()), MDB_NOFLAGS));
    if (!mdb || !CatalogueReadable(mdb.get()) || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        return CopyResult::Unreadable;
    if (!target.transaction())
        return CopyResult::WriteFailed;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        const CopyResult result = CopyTable(mdb.get(), entry, target, content.size(), shortfalls);
        if (result != CopyResult::Done) {
            target.rollback();
            return result;
        }
    }
    // Writing the version number gives even a file without tables its SQLite header.
    QSqlQuery header(target);
    if (!header.exec(QStringLiteral("PRAGMA user_version = 0")) || !target.commit())
        return CopyResult::WriteFailed;
    return CopyResult::Done;
}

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
    return QStringLiteral("TEXT COLLATE NOCASE");
}

QString Unrecognized(const QString &path)
{
    return QStringLiteral("Unrecognized database format '%1'.").arg(path);
}

QString CannotOpen(const QString &path)
{
    return QStringLiteral("Cannot open the file '%1'.").arg(path);
}

QString ShortfallText(const TableShortfall &shortfall, const QString &path)
{
    return QStringLiteral("Table '%1' of '%2' is damaged: %3 rows could be read where its definition counts %4.")
        .arg(shortfall.table, path)
        .arg(shortfall.read)
        .arg(shortfall.counted);
}

} // namespace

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

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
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

// ---------------------------------------------------------------------------------------------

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
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        database.fail(kDatabaseCannotOpen, CannotOpen(path));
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
            database.fail(kDatabaseCannotOpen, CannotOpen(path));
        else if (!HasWholeJetPages(content))
            database.fail(kDatabaseUnrecognized, Unrecognized(path));
        else if (mode == OpenMode::ReadOnly)
            database.openJetCopy(content);
        else if (database.convertJet(content))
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
    if (created) {
        database.m_kind = Kind::Sqlite;
    } else {
        database.fail(kDatabaseCannotOpen, QStringLiteral("Cannot create the file '%1'.").arg(path));
        QFile::remove(path); // an empty file would later read as a damaged database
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

void Database::close()
{
    m_tableDamage.clear();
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
    enum { Opened, NotOpened, NotSqlite };
    m_connectionName = NewConnectionName();
    const auto outcome = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connectionName);
        db.setDatabaseName(m_path);
        if (mode == OpenMode::ReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return NotOpened;
        // SQLite reads lazily; a damaged file shows itself at the first statement.
        return QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ? Opened : NotSqlite;
    }();
    if (outcome == Opened)
        m_kind = Kind::Sqlite;
    else if (outcome == NotOpened)
        fail(kDatabaseCannotOpen, CannotOpen(m_path));
    else
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
}

void Database::openJetCopy(const QByteArray &content)
{
    enum { Opened, NotOpened, NotRead };
    m_connectionName = NewConnectionName();
    const auto outcome = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connectionName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return NotOpened;
        // A copy that SQLite will not hold (names it refuses) comes from a damaged file too.
        QList<TableShortfall> shortfalls;
        if (CopyJet(content, m_connectionName, shortfalls) != CopyResult::Done)
            return NotRead;
        // The copy keeps the rows that could be read; each reader of a damaged table says so.
        for (const TableShortfall &shortfall : shortfalls)
            m_tableDamage.insert(shortfall.table.toLower(), {kDatabaseTableDamaged, ShortfallText(shortfall, m_path)});
        // Statements may change the copy but never the file; make that plain.
        return QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = ON")) ? Opened : NotOpened;
    }();
    if (outcome == Opened)
        m_kind = Kind::Jet;
    else if (outcome == NotOpened)
        fail(kDatabaseCannotOpen, CannotOpen(m_path));
    else
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
}

bool Database::convertJet(const QByteArray &content)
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

    const QString connectionName = NewConnectionName();
    CopyResult result = CopyResult::WriteFailed;
    QList<TableShortfall> shortfalls;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
        db.setDatabaseName(temporaryPath);
        if (db.open())
            result = CopyJet(content, connectionName, shortfalls);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // The converted file replaces the original for good, so it must hold every row.
    if (result == CopyResult::Done && !shortfalls.isEmpty())
        return cannotConvert(ShortfallText(shortfalls.first(), m_path));
    if (result == CopyResult::Unreadable) {
        fail(kDatabaseUnrecognized, Unrecognized(m_path));
        return false;
    }
    if (result == CopyResult::WriteFailed)
        return cannotConvert(QStringLiteral("cannot write '%1'.").arg(temporaryPath));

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

} // namespace velmora
