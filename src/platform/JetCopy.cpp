#include "platform/JetCopy.h"

#include "platform/SqlText.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glib.h>
#include <mdbtools.h>
#include <sqlite3.h>

namespace velmora {

namespace {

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

using CopyResult = JetCopyResult;

// A name or text from a damaged file, fit to be shown: its control characters made visible, and
// no longer than a line.
QString Shown(const QString &text)
{
    constexpr qsizetype kLongest = 120;
    QString shown;
    for (const QChar c : text)
        shown += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ? u'?' : c;
    return shown.size() > kLongest ? shown.left(kLongest) + QStringLiteral("...") : shown;
}

// A statement that writes the copy failed on the copy itself (its disk, its folder, memory)
// rather than on what the Jet file gave it: a name, a count or a value SQLite refuses.
bool WriteFailure(const QSqlError &error)
{
    switch (error.nativeErrorCode().toInt() & 0xff) { // Qt asks SQLite for extended codes
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_NOLFS:
        return true;
    default:
        return false;
    }
}

// The outcome of a statement of the copy that failed on table `name`.
CopyResult StatementFailed(const QSqlQuery &query, const QString &name, QString &found)
{
    if (WriteFailure(query.lastError()))
        return CopyResult::WriteFailed;
    const QString why = query.lastError().databaseText().isEmpty() ? query.lastError().driverText()
                                                                    : query.lastError().databaseText();
    found = QStringLiteral("table '%1' cannot be copied: %2").arg(Shown(name), Shown(why));
    return CopyResult::Unreadable;
}

CopyResult CopyTable(MdbHandle *mdb, MdbCatalogEntry *entry, QSqlDatabase &target, qsizetype fileSize,
                     QList<JetTableShortfall> &shortfalls, QString &found)
{
    const TablePointer table = ReadTableDefinition(entry);
    if (!table) {
        found = QStringLiteral("the definition of table '%1' cannot be read")
                    .arg(Shown(QString::fromUtf8(entry->object_name, qstrnlen(entry->object_name,
                                                                                sizeof entry->object_name))));
        return CopyResult::Unreadable;
    }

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
    qint64 read = 0;
    QSqlQuery query(target);
    if (!query.exec(CreateTableStatement(name, columns)))
        return StatementFailed(query, name, found);
    const QStringList marks(columnCount, QStringLiteral("?"));
    if (!query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QuoteIdentifier(name), marks.join(u','))))
        return StatementFailed(query, name, found);
    const auto rowUnreadable = [&] {
        found = QStringLiteral("row %1 of table '%2' cannot be read").arg(read + 1).arg(Shown(name));
        return CopyResult::Unreadable;
    };

    // Rows go in as libmdb returns them, which is the file's order; the rowid keeps it.
    mdb_rewind_table(table.get());
    MdbField fields[MDB_MAX_COLS];
    while (mdb_fetch_row(table.get())) {
        // The fetched row is still in pg_buf. Crack it again for its null flags, which alone
        // tell an empty text from a null one.
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0
            || mdb_crack_row(table.get(), start & kRowOffsetMask, size, fields) < 0)
            return rowUnreadable();
        for (unsigned i = 0; i < columnCount; ++i) {
            const std::optional<QVariant> value = FieldValue(mdb, ColumnAt(table.get(), i), fields[i], fileSize);
            if (!value)
                return rowUnreadable();
            query.bindValue(int(i), *value);
        }
        if (!query.exec())
            return StatementFailed(query, name, found);
        ++read;
    }
    // A damaged page or usage map ends libmdb's walk early without any error; only the count in
    // the table's definition tells.
    if (read != qint64(table->num_rows))
        shortfalls.append({name, read, qint64(table->num_rows)});
    return CopyResult::Done;
}

// Copies every user table of a Jet file into the open SQLite connection, in one transaction.
CopyResult CopyJet(const QByteArray &content, const QString &connectionName, QList<JetTableShortfall> &shortfalls,
                   QString &found)
{
    QSqlDatabase target = QSqlDatabase::database(connectionName, false);
    // mdb_open_buffer only reads the buffer, which outlives the handle.
    const MdbPointer mdb(mdb_open_buffer(const_cast<char *>(content.constData()), size_t(content.size()), MDB_NOFLAGS));
    if (!mdb || !CatalogueReadable(mdb.get()) || !mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        found = QStringLiteral("its catalogue of tables cannot be read");
        return CopyResult::Unreadable;
    }
    if (!target.transaction())
        return CopyResult::WriteFailed;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        const CopyResult result = CopyTable(mdb.get(), entry, target, content.size(), shortfalls, found);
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

} // namespace

JetCopyResult CopyJetToSqlite(const QByteArray &content, const QString &sqlitePath,
                              QList<JetTableShortfall> &shortfalls, QString &found)
{
    const QString connectionName = QStringLiteral("velmora-jet-copy");
    JetCopyResult result = JetCopyResult::WriteFailed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(sqlitePath);
        if (db.open())
            result = CopyJet(content, connectionName, shortfalls, found);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}

} // namespace velmora
