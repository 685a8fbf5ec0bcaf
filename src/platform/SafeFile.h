#pragma once
// Rewriting a file never loses its old content: the new content goes to a temporary file in the
// same folder, which then replaces the old file in one rename.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFileDevice;
class QSaveFile;

namespace velmora {

// Writes all of `bytes` to an open file and flushes them; false when any of it could not be
// written (a full disk), and then the file's errorString() gives the system's reason.
bool WriteWhole(QFileDevice &file, QByteArrayView bytes);

// Puts the written temporary file on the disk and then in the old file's place; false with
// `error` set (the old file untouched) when either fails. QSaveFile::commit() alone passes over
// a failed sync, as a late write error on a network or quota-bound disk would be.
bool CommitToDisk(QSaveFile &file, QString *error = nullptr);

// Writes the whole file. On failure (a full disk too) the old file is untouched and `error` (if
// given) says why.
bool WriteFileSafely(const QString &path, const QByteArray &content, QString *error = nullptr);

// Replaces record `index` (from 0) of a file of fixed-length records, keeping every other byte;
// a file too short is extended with zero bytes up to the record. The record's size is
// record.size().
bool WriteRecordSafely(const QString &path, qint64 index, const QByteArray &record, QString *error = nullptr);

// Reads record `index` (from 0) of `recordSize` bytes; empty when the file is missing or shorter.
QByteArray ReadRecord(const QString &path, qint64 index, int recordSize);

} // namespace velmora
