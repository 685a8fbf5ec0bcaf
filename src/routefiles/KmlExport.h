#pragma once
// Google Earth (KML 2.2) files: the course over ground of the last calculation with the route,
// a route file, a recorded NMEA track and a waypoint file. All four share one document form and
// are written to "Google Earth" below the folder they are given, named after the document.

#include "records/GpxModel.h"
#include "records/RouteModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>
#include <span>

namespace velmora {

// KML colours: alpha, blue, green, red.
inline constexpr const char *kKmlGreen = "7f00ff00";
inline constexpr const char *kKmlYellow = "7f00ffff";
inline constexpr const char *kKmlOlive = "ff007f7f";
inline constexpr const char *kKmlWhite = "ffffffff";

// A coordinate: the exact value the float holds, seven decimals, "." always (50.7 gives
// 50.7000008).
QString KmlCoordinate(float value);

// One KML document. The constructor writes the header: the document's name, the "sn_donut1"
// point style in the given icon and label colours, and the description.
class KmlDocument {
public:
    KmlDocument(const QString &name, const QString &description, const QString &iconColour = kKmlGreen,
                const QString &labelColour = kKmlGreen);
    KmlDocument(const KmlDocument &) = delete;
    KmlDocument &operator=(const KmlDocument &) = delete;

    void lineStyle(const QString &id, const QString &lineColour, const QString &polyColour);
    // A line draped over the ground, one vertex per position at an altitude of 1 metre.
    void linePlacemark(const QString &name, const QString &description, const QString &styleId,
                       std::span<const GeoPoint> vertices);
    // A labelled marker in the "sn_donut1" style.
    void pointPlacemark(const QString &label, const QString &id, float lat, float lon);

    QByteArray finish();

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// The file a document goes to: the folder, "Google Earth", the name and ".kml".
QString KmlFilePath(const QString &folder, const QString &name);

// Writes a finished document to KmlFilePath, replacing a file of that name. A name that is not a
// bare file name, or any failure to write, shows "Error - nothing saved " with the error's number
// and description, and gives false.
bool WriteKmlFile(const QString &folder, const QString &name, const QByteArray &document);

// The route's points as a line and labelled markers ("name CTS =  047 @ 5.0kn", the last
// point only its name and two blanks; an unnamed point is "WAYPOINT 01" ...), then the course
// over ground as a second line through every third point from the track's start and its last
// point. A leg's speed is the course-over-ground speed set with it, else the vessel speed.
bool ExportCOGToKML(const QString &name, const QString &folder, const QList<RouteLeg> &legs,
                    const QList<CogPoint> &track, float vesselSpeed);

// A route's points (in order, from 0) as a line and markers labelled "name @ 5.0kn" with the
// vessel speed; an unnamed point is "WAYPOINT 00" and so on.
bool SaveRouteAsKML(const QString &folder, const QString &name, const QString &description,
                    const QList<GpxWaypoint> &points, float vesselSpeed);

// One yellow marker per waypoint, labelled with its trimmed name.
bool SaveWaypointsAsKML(const QString &folder, const QString &name, const QString &description,
                        const QList<GpxWaypoint> &waypoints);

// A recorded NMEA track: a line through the first good RMC fix and every ninth fix after it,
// time labels (hh:mm) at every eleventh fix, and a finish marker at the last good fix labelled
// with its date and time (none for a track without a good fix).
bool ExportTrackToKML(const QString &trackPath, const QString &folder, const QString &name,
                      const QString &description);

// The lines the track window lists for a track file: each good RMC fix as
// "50.25.4100N ,001.18.1100W ,14:32 ,12/05/26", and each comment as "COMMENT IN FILE",
// "Added at " with its position, time and date, its non-empty text lines and "COMMENT ENDS".
// A file that cannot be read gives what was listed so far (nothing).
QStringList TrackDetailLines(const QString &trackPath);

} // namespace velmora
