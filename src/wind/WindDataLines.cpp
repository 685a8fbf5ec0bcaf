/*
 * Reads and writes the grid-point file as 32-byte records and turns wind work file and grid-point
 * records into the tab-separated lines the wind data viewers list. ToBytes and FromBytes keep one
 * field order, so a written record reads back field for field. The line builders share the date,
 * wind and position formatters and give no line when a record's time cannot become a date.
 */
#include "wind/WindDataLines.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

QString DateText(int day, int month, int year)
{
    return QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
}

QString WindText(float speed, float direction)
{
    return FormatFixed(speed, 1, 1) + QStringLiteral(" @ ") + FormatFixed(direction, 3, 0) + QStringLiteral("°T");
}

QString PositionText(float lat, float lon) { return LatitudeToText(lat) + QStringLiteral(", ") + LongitudeToText(lon); }

} // namespace

QByteArray GribPointRecord::ToBytes() const
{
    RecordWriter w;
    // The field order must match FromBytes: an 8-byte Julian date, five 4-byte singles and a
    // 4-byte integer, 8 + 20 + 4 = 32 bytes, which is RecordSize.
    w.float64(JulianDate);
    w.single(Lat);
    w.single(Lon);
    w.single(Speed);
    w.single(Direction);
    w.single(Value1);
    w.int32(Value2);
    return w.data();
}

GribPointRecord GribPointRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader in(bytes);
    GribPointRecord r;
    r.JulianDate = in.float64();
    r.Lat = in.single();
    r.Lon = in.single();
    r.Speed = in.single();
    r.Direction = in.single();
    r.Value1 = in.single();
    r.Value2 = in.int32();
    return r;
}

QString GribPointFilePath(const QString &appDataFolder) { return appDataFolder + QStringLiteral("/VelmoraFiles/~GrDa.tmp"); }

bool WriteGribPointFile(const std::vector<GribPointRecord> &points, const QString &appDataFolder, QString *error)
{
    QByteArray content;
    for (const GribPointRecord &p : points)
        content += p.ToBytes();
    return WriteFileSafely(GribPointFilePath(appDataFolder), content, error);
}

std::optional<std::vector<GribPointRecord>> ReadGribPointFile(const QString &appDataFolder, QString *error)
{
    const std::optional<QByteArray> content = ReadWorkFileContent(GribPointFilePath(appDataFolder), error);
    if (!content)
        return std::nullopt;
    // Record 1 is not listed.
    std::vector<GribPointRecord> records;
    // Only whole records are read: a 100-byte file holds 100 / 32 = 3, and k = 1 and 2 read bytes
    // 32 to 95. A missing file reads as empty content and gives an empty list.
    for (qsizetype k = 1; k < content->size() / GribPointRecord::RecordSize; ++k)
        records.push_back(GribPointRecord::FromBytes(
            QByteArrayView(*content).sliced(k * GribPointRecord::RecordSize, GribPointRecord::RecordSize)));
    return records;
}

bool HasWindDataLine(const WindGridRecord &record)
{
    // The integer part of the key counts days from 1 January 2000 (WindTimeKey) and is passed on
    // as int16_t, so it must fit that range; a NaN key fails both tests.
    const double whole = std::floor(double(record.TimeKey));
    return whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max();
}

std::optional<QString> WindDataLine(const WindGridRecord &record)
{
    if (!HasWindDataLine(record))
        return std::nullopt;
    const double whole = std::floor(double(record.TimeKey));
    const CalendarDate date = DateFromDaysSince2000(int16_t(whole));
    // The day's fraction back to hours: a key of 5.5 is day 5 at 12 hours, and -0.25 floors to day
    // -1 at 18 hours.
    const float hours = Single((double(record.TimeKey) - whole) * 24);
    return DateText(date.day, date.month, date.year) + u'\t' + HoursToHHMM(hours) + u'\t' +
           WindText(record.Speed, record.Direction) + u'\t' + PositionText(record.Lat, record.Lon);
}

std::optional<QString> GribPointLine(const GribPointRecord &record)
{
    DateTimeParts t;
    try {
        if (!std::isfinite(record.JulianDate))
            return std::nullopt;
        t = JulianDayToDateTime(record.JulianDate);
    } catch (const OverflowError &) {
        return std::nullopt;
    }
    // For example, 12:30:36 gives 12 + 0.5 + 0.01 = 12.51 hours.
    const float hours = float(t.hour) + float(t.minute) / 60 + float(t.second) / 3600;
    return DateText(t.day, t.month, t.year) + u'\t' + HoursToHHMM(hours) + u'\t' + WindText(record.Speed, record.Direction) +
           u'\t' + FormatFixed(record.Value1, 1, 1) + u'\t' + FormatWhole(record.Value2, 6) + u'\t' +
           PositionText(record.Lat, record.Lon);
}

} // namespace velmora
