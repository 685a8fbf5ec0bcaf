/*
 * Prepares waypoint uploads. Each waypoint gets an identity, its position is converted into NMEA
 * text and BuildWaypointSentence writes the sentence. UploadTransfer sends one point of a list per
 * call, and ReadUploadFile loads a GPX file into DialogGpxSet and splits out the lists the windows
 * show.
 */
#include "instruments/UploadLists.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"

namespace velmora {

namespace {
QString StoredName(const QString &name) { return TrimAtNul(name).trimmed(); }
} // namespace

QString UploadIdentity(int gpsType, const QString &storedName, int number, bool numbers)
{
    if (numbers)
        return WaypointNumberName(number);
    QString name = StoredName(storedName);
    // Only the Garmin and Magellan types have the name cleaned.
    if (gpsType == kGarminGpsType || gpsType == kMagellanGpsType)
        name = CleanGpsName(name);
    // A name with nothing a sentence may carry goes out as its number instead.
    if (SentenceSafeText(name).isEmpty())
        return WaypointNumberName(number);
    return name;
}

QByteArray UploadSentence(int gpsType, const GpxWaypoint &waypoint, int number, bool numbers)
{
    const std::optional<QString> lat = PositionTextToNmea(LatitudeToText(waypoint.lat), 2);
    const std::optional<QString> lon = PositionTextToNmea(LongitudeToText(waypoint.lon), 3);
    // If either position text cannot be converted, the sentence is empty.
    if (!lat || !lon)
        return {};
    return BuildWaypointSentence(gpsType, *lat, *lon, UploadIdentity(gpsType, waypoint.name, number, numbers));
}

int UploadTransfer::SendNext(int port, bool numbers, SentenceSent *sent)
{
    // The increment comes first, so the first call sends points[0] as k = 1. With 3 points the
    // calls return 1, 2 and 3, and lastSent is back at 0 after the third.
    const int k = ++lastSent;
    *sent = SendSentenceToGps(port, UploadSentence(gpsType, points[k - 1], k, numbers));
    if (k >= points.size() || !sent->Whole())
        lastSent = 0;
    return k;
}

QString UploadFailureText(int port, const SentenceSent &sent, int failed, int total)
{
    // Sentence `failed` itself did not go out, so the count sent is one less: sentence 4 of 10
    // failing reports "3 of 10".
    return SentenceFailureText(port, sent) + QStringLiteral(" %1 of %2 waypoints were sent.").arg(failed - 1).arg(total);
}

std::optional<QByteArray> SingleUploadSentence(int gpsType, const QString &latitudeText,
                                               const QString &longitudeText, const QString &identity)
{
    const std::optional<QString> lat = PositionTextToNmea(latitudeText, 2);
    const std::optional<QString> lon = PositionTextToNmea(longitudeText, 3);
    QString name = identity.trimmed();
    if (!lat || !lon || name.isEmpty())
        return std::nullopt;
    // Only Garmin is cut to 8 here, and no name cleaning is done.
    if (gpsType == kGarminGpsType)
        name = name.left(8);
    if (SentenceSafeText(name).isEmpty())
        return std::nullopt;
    return BuildWaypointSentence(gpsType, *lat, *lon, name);
}

QString WaypointUploadRow(const GpxWaypoint &waypoint)
{
    return LatitudeToText(waypoint.lat) + u',' + LongitudeToText(waypoint.lon) + QStringLiteral(" : ") +
           StoredName(waypoint.name);
}

QString RoutePointRow(const GpxWaypoint &point)
{
    // The name is used as stored, without cutting at NUL or trimming, unlike the other rows.
    return point.name + u'\t' + LatitudeToText(point.lat) + QStringLiteral(", ") + LongitudeToText(point.lon);
}

QString RoutePointRowAfterOpen(const GpxWaypoint &point)
{
    return StoredName(point.name) + QStringLiteral(":  (") + LatitudeToText(point.lat) + u',' +
           LongitudeToText(point.lon) + u')';
}

UploadFileRead ReadUploadFile(const QString &path, const QString &defaultRouteName)
{
    UploadFileRead read;
    GpxSet &set = DialogGpxSet();
    // DialogGpxSet is emptied before reading and gets the file only on success, so a missing or
    // unreadable file leaves it empty.
    ResetGpxSet(set);
    GpxSet file;
    ResetGpxSet(file);
    const GpxReadResult result = ReadGpxFile(path, file);
    if (result.status == GpxReadStatus::NoFile)
        return read;
    if (result.status == GpxReadStatus::Unreadable) {
        read.status = UploadFileRead::Unreadable;
        read.error = GpxReadFailureText(path, result);
        return read;
    }
    read.status = UploadFileRead::Read;
    FinishWaypointList(file.waypoints);
    read.waypoints = RealWaypoints(file.waypoints);
    // Routes are copied, so default names go only into read.routes. DialogGpxSet keeps the file's
    // routes as read, unnamed and empty ones included.
    for (GpxRoute route : file.routes) {
        if (!route.HasPoints())
            continue;
        if (route.name.trimmed().isEmpty())
            route.name = defaultRouteName;
        read.routes.append(route);
    }
    set = file;
    return read;
}

QList<GpxWaypoint> NamedRoutePoints(const GpxRoute &route)
{
    QList<GpxWaypoint> named;
    // Index 0 is passed over.
    for (qsizetype i = 1; i < route.points.size(); ++i) {
        if (!StoredName(route.points[i].name).isEmpty())
            named.append(route.points[i]);
    }
    return named;
}

} // namespace velmora
