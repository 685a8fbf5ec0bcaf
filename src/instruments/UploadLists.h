#pragma once
// What the upload windows send and show: the identity each waypoint goes out under, its
// sentence, the rows of the windows' lists, and the GPX files read for them.

#include "instruments/WaypointSentences.h"
#include "records/GpxModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// The identity a waypoint of the file or route upload goes out under: its place `number` (from
// 1) as four digits with `numbers`; otherwise its name cut at the first NUL and trimmed, cleaned
// for Garmin and Magellan receivers (types 2, 3). A name with nothing a sentence may carry goes
// out as the number, so no waypoint reaches the receiver without an identity.
QString UploadIdentity(int gpsType, const QString &storedName, int number, bool numbers);

// The sentence for waypoint `number` of a list, its position written as the position texts
// show it. Empty for a position that has no such text (outside the reader's range).
QByteArray UploadSentence(int gpsType, const GpxWaypoint &waypoint, int number, bool numbers);

// One transfer of a list to the GPS, a point per timer tick.
struct UploadTransfer {
    QList<GpxWaypoint> points; // point k (from 1) at k - 1
    int lastSent = 0;          // the point last sent; 0 while none is
    int gpsType = 0;

    // Sends the next point's sentence to the port and returns its number k (from 1), with what
    // became of it in `sent`; call only while points remain. lastSent goes back to 0 after the
    // last point and after a sentence the port did not take whole, which ends the transfer.
    int SendNext(int port, bool numbers, SentenceSent *sent);
};

// A transfer ended by sentence `failed` (from 1) of `total`, which the port did not take whole:
// why, then "<k> of <n> waypoints were sent.".
QString UploadFailureText(int port, const SentenceSent &sent, int failed, int total);

// The single upload's sentence from typed texts: nothing when a position text is not in the
// position form or the identity is blank. The identity is trimmed and, for Garmin, cut to 8.
std::optional<QByteArray> SingleUploadSentence(int gpsType, const QString &latitudeText,
                                               const QString &longitudeText, const QString &identity);

// List rows: the file upload's "50.25.41N,001.18.11W : DOVER"; the route upload's
// "DOVER<tab>50.25.41N, 001.18.11W" and, after another file is opened,
// "DOVER:  (50.25.41N,001.18.11W)".
QString WaypointUploadRow(const GpxWaypoint &waypoint);
QString RoutePointRow(const GpxWaypoint &point);
QString RoutePointRowAfterOpen(const GpxWaypoint &point);

// A GPX file read for an upload window.
struct UploadFileRead {
    enum Status { Read, NoFile, Unreadable } status = NoFile;
    QList<GpxWaypoint> waypoints; // in file order (Read)
    QList<GpxRoute> routes;       // routes with points, in file order, unnamed ones named (Read)
    QString error;                // the message for Unreadable
};
// Reads through the route files' reader into DialogGpxSet (emptied first). Unnamed routes take
// `defaultRouteName`.
UploadFileRead ReadUploadFile(const QString &path, const QString &defaultRouteName = QString());

// The points of a route that go out: those whose name, cut at its first NUL and trimmed, is
// not empty, in route order.
QList<GpxWaypoint> NamedRoutePoints(const GpxRoute &route);

} // namespace velmora
