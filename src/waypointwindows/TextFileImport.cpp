/*
 * Carries a text file of waypoint lines through four steps. ImportLinesValid checks the file as a
 * whole, and ImportListEntries turns qualifying lines into normalised list entries.
 * ImportEntryPoint reads an entry as a point with a speed, and WayFileBytes or RteFileBytes packs
 * the points as fixed records. ImportFileName gives the name of the file to make.
 * ImportListEntries calls ImportEntryPoint with route parsing, so an entry is accepted only if its
 * position reads that way.
 */
#include "waypointwindows/TextFileImport.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/WaypointTexts.h"

#include <cmath>

namespace velmora {

namespace {

// The raw texts of one entry, before any trimming or parsing.
struct EntryFields {
    QString name;
    QString lat;
    QString lon;
    QString speed;
};

EntryFields SplitEntry(const QString &entry, bool route)
{
    EntryFields fields;
    const qsizetype first = entry.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : entry.indexOf(u',', first + 1);
    // With no comma, the whole entry is the name and the other fields stay empty.
    fields.name = first < 0 ? entry : entry.left(first);
    if (second < 0) {
        // With one comma, everything after it is the latitude and the longitude stays empty.
        fields.lat = first < 0 ? QString() : entry.mid(first + 1);
        return fields;
    }
    fields.lat = entry.mid(first + 1, second - first - 1);
    const QString rest = entry.mid(second + 1);
    // For a route, "Bass ,50.25.41N,001.18.11W,6.5" gives longitude "001.18.11W" and speed "6.5".
    // For a waypoint the longitude would be "001.18.11W,6.5".
    const qsizetype third = route ? rest.indexOf(u',') : -1;
    fields.lon = third < 0 ? rest : rest.left(third);
    fields.speed = third < 0 ? QString() : rest.mid(third + 1);
    return fields;
}

} // namespace

bool ImportLinesValid(const QStringList &lines)
{
    for (const QString &line : lines) {
        // Lines of 20 characters or fewer are not checked at all.
        if (line.size() <= 20)
            continue;
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        // Positions counted from 1: the second comma at position 9 or later.
        if (second < 0 || second + 1 < 9)
            return false;
    }
    return true;
}

QStringList ImportListEntries(const QStringList &lines)
{
    QStringList entries;
    for (const QString &line : lines) {
        if (line.size() <= 22)
            continue;
        const qsizetype first = line.indexOf(u',');
        // A name the record's field cannot hold whole is left out, as a longer one is.
        if (first < 0 || first + 1 > 35 || !FitsFixedText(line.left(first).trimmed(), 35))
            continue;
        const qsizetype second = line.indexOf(u',', first + 1);
        if (second < 0)
            continue;
        // "Bass,50.25.41N , 001.18.11W" becomes "Bass ,50.25.41N,001.18.11W": the name is kept
        // untrimmed and the other fields are trimmed.
        const QString entry = line.left(first) + QStringLiteral(" ,") + line.mid(first + 1, second - first - 1).trimmed()
                              + u',' + line.mid(second + 1).trimmed();
        // A line whose position cannot be read would make a record nowhere on the globe.
        const ImportedPoint point = ImportEntryPoint(entry, true, 0);
        if (!HasDigit(SplitEntry(entry, true).lon) || !PositionOnGlobe(point.point.lat, point.point.lon))
            continue;
        entries.append(entry);
    }
    return entries;
}

ImportedPoint ImportEntryPoint(const QString &entry, bool route, float vesselSpeed)
{
    const EntryFields fields = SplitEntry(entry, route);
    ImportedPoint imported;
    imported.point.name = fields.name.trimmed();
    imported.point.lat = ParseLatitudeText(fields.lat);
    imported.point.lon = ParseLongitudeText(fields.lon);
    const float speed = Single(LeadingNumber(fields.speed));
    // A speed that reads as 0 or is not finite is replaced by the vessel's speed.
    imported.speed = std::isfinite(speed) && speed != 0 ? speed : vesselSpeed;
    return imported;
}

namespace {

template <typename Record>
QByteArray RecordBytes(const QList<ImportedPoint> &points)
{
    QByteArray bytes;
    for (const ImportedPoint &p : points) {
        Record record;
        record.name.setText(p.point.name);
        record.lat = p.point.lat;
        record.lon = p.point.lon;
        // Compiled in only for a record type that has a speed member.
        if constexpr (requires { record.speed; })
            record.speed = p.speed;
        // Records are appended one after another in point order.
        bytes += record.ToBytes();
    }
    return bytes;
}

} // namespace

QByteArray WayFileBytes(const QList<ImportedPoint> &points) { return RecordBytes<WayFileRecord>(points); }

QByteArray RteFileBytes(const QList<ImportedPoint> &points) { return RecordBytes<RteFileRecord>(points); }

QString ImportFileName(const QString &typed)
{
    // "route.txt" gives "route", and "a.b.c" gives "a"; the result is then accepted only if
    // IsBareFileName passes it.
    const QString name = CutAtFirstDot(typed).trimmed();
    return !name.isEmpty() && IsBareFileName(name) ? name : QString();
}

} // namespace velmora
