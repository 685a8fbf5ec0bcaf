/*
 * Packs, unpacks, reads and appends the 64-byte manual position records. ToBytes and FromBytes
 * move the fields in layout order through RecordWriter and RecordReader, and ManualPositionsOf
 * cuts a file's content into whole records for ReadManualPositions. AppendManualPosition never
 * appends in place: it reads the whole file, drops any trailing fragment and passes the old
 * records plus the new one to WriteFileSafely. ManualPositionListLine builds the entry window's
 * row from Usable, the position texts and ManualPositionFieldText.
 */
#include "records/ManualPositions.h"

#include "core/PositionText.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace velmora {

QByteArray ManualPositionRecord::ToBytes() const
{
    // The write order is the layout: 4 + 4 + 5 + 16 + 35 bytes make the 64 of Size, and FromBytes
    // must read in the same order.
    RecordWriter w;
    w.single(Lat);
    w.single(Lon);
    w.text(Time);
    w.text(Date);
    w.text(Comment);
    return w.data();
}

ManualPositionRecord ManualPositionRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader r(bytes);
    ManualPositionRecord record;
    record.Lat = r.single();
    record.Lon = r.single();
    record.Time = r.text<5>();
    record.Date = r.text<16>();
    record.Comment = r.text<35>();
    return record;
}

bool ManualPositionRecord::Usable() const
{
    return std::isfinite(Lat) && std::isfinite(Lon) && std::abs(Lat) <= 90 && std::abs(Lon) <= 180;
}

QList<ManualPositionRecord> ManualPositionsOf(QByteArrayView content)
{
    QList<ManualPositionRecord> records;
    // A content of 130 bytes gives records at 0 and 64; the 2 bytes from 128 start no record.
    for (qsizetype at = 0; at + ManualPositionRecord::Size <= content.size(); at += ManualPositionRecord::Size)
        records.append(ManualPositionRecord::FromBytes(content.sliced(at, ManualPositionRecord::Size)));
    return records;
}

std::optional<QList<ManualPositionRecord>> ReadManualPositions(const QString &path, QString *error)
{
    QFile file(path);
    // A missing file is an empty list, not a failure; only a file that exists but will not open
    // gives nothing.
    if (!file.exists())
        return QList<ManualPositionRecord>{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return ManualPositionsOf(file.readAll());
}

bool EnsureManualTrackFile(const QString &path, QString *error)
{
    // An existing file is left alone, because opening it WriteOnly would empty it.
    if (QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool AppendManualPosition(const QString &path, const ManualPositionRecord &record, QString *error)
{
    QByteArray content;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        content = file.readAll();
        file.close();
    }
    // A trailing fragment is not a record: the new one goes where the next whole record starts.
    content.truncate(content.size() / ManualPositionRecord::Size * ManualPositionRecord::Size);
    // Example: 130 bytes keep 128, the new record goes at 128, and the file is rewritten at 192
    // bytes.
    return WriteFileSafely(path, content + record.ToBytes(), error);
}

QString ManualPositionFieldText(QByteArrayView field)
{
    // A field of UTF-8 reads as fewer characters than it has bytes: padded, the list's columns
    // still line up.
    return DecodeFixedText(field).leftJustified(field.size());
}

QString ManualPositionListLine(const ManualPositionRecord &record)
{
    const QString position = record.Usable()
                                 ? LatitudeToText(record.Lat) + QStringLiteral("   ") + LongitudeToText(record.Lon)
                                 : QStringLiteral("(unreadable position)");
    const auto full = ManualPositionFieldText;
    return position + QStringLiteral("  ") + full(record.Time.bytes()) + QStringLiteral("   ") +
           full(record.Date.bytes()) + QStringLiteral("  ") + full(record.Comment.bytes());
}

} // namespace velmora
