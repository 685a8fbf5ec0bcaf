#pragma once
// The waypoint (".way") and route (".rte") files of the versions before GPX: headerless
// sequences of fixed-length records, little-endian, names as fixed texts (EncodeFixedText)
// padded with blanks. The converters read them to make GPX; the text import writes them
// (TextFileImport's WayFileBytes and RteFileBytes).

#include "platform/FixedRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace velmora {

struct WayFileRecord {
    static constexpr int RecordSize = 43;

    FixedText<35> name; // 0
    float lat = 0;      // 35: degrees, north positive
    float lon = 0;      // 39: degrees, east positive

    QByteArray ToBytes() const;
    static WayFileRecord FromBytes(QByteArrayView bytes);
};

struct RteFileRecord {
    static constexpr int RecordSize = 47;

    FixedText<35> name; // 0
    float lat = 0;      // 35
    float lon = 0;      // 39
    float speed = 0;    // 43: knots, kept with the point; the conversion does not use it

    QByteArray ToBytes() const;
    static RteFileRecord FromBytes(QByteArrayView bytes);
};

// The whole records of a file, in order; bytes after the last whole record are not a record and
// are left out. False when the file cannot be read.
bool ReadWayFile(const QString &path, QList<WayFileRecord> &records, QString *error = nullptr);
bool ReadRteFile(const QString &path, QList<RteFileRecord> &records, QString *error = nullptr);

// The GPX documents the converters offer for saving: one wpt per waypoint (name trimmed and an
// empty desc, for the user to fill in), or one rte with an rtept per route point (an unnamed
// point is called "WAYPT" and its record number in at least three digits). Nine-decimal
// coordinates.
QByteArray WayRecordsToGpx(const QList<WayFileRecord> &records);
QByteArray RteRecordsToGpx(const QList<RteFileRecord> &records);

} // namespace velmora
