/*
 * Turns the fixed-length records of the old waypoint and route files into bytes and back, reads
 * whole files of them, and builds GPX documents from them. ReadRecords cuts a file into RecordSize
 * slices and hands each one to FromBytes. The two converters then walk the records in file order
 * through a GpxWriter. The field order in ToBytes and FromBytes must match the offsets given in
 * the record declarations.
 */
#include "routefiles/LegacyFiles.h"

#include "platform/Numeric.h"
#include "routefiles/GpxWriter.h"

#include <QFile>

namespace velmora {

QByteArray WayFileRecord::ToBytes() const
{
    // Writing name, lat and lon in this order puts them at offsets 0, 35 and 39, for 43 bytes in
    // all; changing the order would misread every existing file.
    RecordWriter writer;
    writer.text(name);
    writer.single(lat);
    writer.single(lon);
    return writer.data();
}

WayFileRecord WayFileRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    WayFileRecord record;
    record.name = reader.text<35>();
    record.lat = reader.single();
    record.lon = reader.single();
    return record;
}

QByteArray RteFileRecord::ToBytes() const
{
    RecordWriter writer;
    writer.text(name);
    writer.single(lat);
    writer.single(lon);
    // Speed comes last, at offset 43, which makes the 47-byte route record.
    writer.single(speed);
    return writer.data();
}

RteFileRecord RteFileRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    RteFileRecord record;
    record.name = reader.text<35>();
    record.lat = reader.single();
    record.lon = reader.single();
    record.speed = reader.single();
    return record;
}

namespace {

template <typename Record>
bool ReadRecords(const QString &path, QList<Record> &records, QString *error)
{
    // The list is cleared first, so a file that cannot be opened leaves it empty rather than
    // holding the caller's old records.
    records.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // For example, a 90-byte waypoint file gives two records (86 bytes), and its last 4 bytes are
    // dropped.
    const QByteArray data = file.readAll();
    // A part-record at the end is what is left of an interrupted write, not a point.
    for (qsizetype offset = 0; offset + Record::RecordSize <= data.size(); offset += Record::RecordSize)
        records.append(Record::FromBytes(QByteArrayView(data).sliced(offset, Record::RecordSize)));
    return true;
}

} // namespace

bool ReadWayFile(const QString &path, QList<WayFileRecord> &records, QString *error)
{
    return ReadRecords(path, records, error);
}

bool ReadRteFile(const QString &path, QList<RteFileRecord> &records, QString *error)
{
    return ReadRecords(path, records, error);
}

QByteArray WayRecordsToGpx(const QList<WayFileRecord> &records)
{
    GpxWriter writer;
    for (const WayFileRecord &record : records) {
        writer.startPoint(u"wpt", GpxNineDecimalCoordinate(record.lat), GpxNineDecimalCoordinate(record.lon));
        writer.textElement(u"name", record.name.text());
        writer.textElement(u"desc", QString());
        writer.endElement();
    }
    return writer.finish();
}

QByteArray RteRecordsToGpx(const QList<RteFileRecord> &records)
{
    GpxWriter writer;
    writer.startElement(u"rte");
    for (qsizetype k = 0; k < records.size(); ++k) {
        const RteFileRecord &record = records[k];
        QString name = record.name.text();
        // Record numbers count from 1: the third record (k = 2) with an empty name becomes "WAYPT"
        // followed by 3 in at least three digits. The speed field is not written.
        if (name.isEmpty())
            name = QStringLiteral("WAYPT") + FormatWhole(k + 1, 3);
        writer.startPoint(u"rtept", GpxNineDecimalCoordinate(record.lat), GpxNineDecimalCoordinate(record.lon));
        writer.textElement(u"name", name);
        writer.endElement();
    }
    // Closes the single rte that holds all the rtept elements.
    writer.endElement();
    return writer.finish();
}

} // namespace velmora
