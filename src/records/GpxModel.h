#pragma once
// Waypoints and routes as GPX files hold them, the two process-wide sets they are read into,
// and the one GPX reader.
//
// List shapes the windows rely on:
// - a waypoint list as a load leaves it holds its n waypoints at 0 to n - 1 and one empty
//   element at n, so its highest index is the count; right after a read, before the load
//   finishes, the empty element stands at index 0, ahead of the waypoints;
// - a route list begins with an unnamed route at index 0, which collects the points of every
//   rte that does not begin with a name; each rte that does adds a named route after it;
// - a route's points stand at 1 to n; index 0 is an empty element. A route without points has
//   no list at all (points is empty), which the route windows test to drop such routes.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace velmora {

// The longest name or description the windows show and take: a read for showing cuts longer
// ones to this many characters, so the windows refuse longer ones at entry.
constexpr qsizetype kGpxLongestText = 1000;

// A name or description as a list row or label shows it: its first kGpxLongestText characters.
inline QString ShownGpxText(const QString &text) { return text.left(kGpxLongestText); }

// What a read does with names and descriptions longer than kGpxLongestText characters, and what
// the file's read says of them.
enum class GpxLongTexts {
    Cut,  // keeps their first kGpxLongestText characters for a copy that is written or sent (an
          // export, an upload): says that only those are kept
    Show, // the same for a window that only shows them: says that the window shows those and
          // the file keeps the whole text
    Keep, // keeps them whole, silently: for a read whose texts may be written again
};

struct GpxWaypoint {
    float lat = 0; // degrees, north positive
    float lon = 0; // degrees, east positive
    QString name;
    QString desc;
    QString sym; // symbol and colour code of the chart's buoy symbols ("W", "YBY", ...)

    friend bool operator==(const GpxWaypoint &, const GpxWaypoint &) = default;
};

// A route point carries the same five fields.
using GpxRoutePoint = GpxWaypoint;

struct GpxRoute {
    QString name;
    QList<GpxRoutePoint> points; // empty: no list; otherwise index 0 empty, points from 1

    bool HasPoints() const { return !points.isEmpty(); }
    int PointCount() const { return points.isEmpty() ? 0 : int(points.size()) - 1; }
    // Appends a point, making the list (with its empty index 0) when there is none.
    void AddPoint(const GpxRoutePoint &point);
};

struct GpxSet {
    QList<GpxWaypoint> waypoints;
    QList<GpxRoute> routes;
};

// The chart's current waypoint file.
GpxSet &ChartGpxSet();
// The file a dialog has just read; every dialog reader reuses it.
GpxSet &DialogGpxSet();
// A third waypoint list that the loads reset to its empty form and nothing fills; the waypoint
// manager copies it to clear its own list.
QList<GpxWaypoint> &DialogSpareWaypoints();

// The empty forms: one empty waypoint; one unnamed route without points.
void ResetWaypointList(QList<GpxWaypoint> &waypoints);
void ResetRouteList(QList<GpxRoute> &routes);
void ResetGpxSet(GpxSet &set);

// Moves a read list's leading empty element to its end (nothing to do when no waypoint was
// read), giving the shape the windows expect.
void FinishWaypointList(QList<GpxWaypoint> &waypoints);

// The waypoints of a list without its trailing empty element (none for a list without
// elements).
QList<GpxWaypoint> RealWaypoints(const QList<GpxWaypoint> &waypoints);

enum class GpxReadStatus {
    Read,
    NoFile,     // nothing at the path: not an error, nothing is read
    Unreadable, // not a GPX document (or the file cannot be opened); nothing is read
};

struct GpxReadResult {
    GpxReadStatus status = GpxReadStatus::Read;
    QString error; // for Unreadable: what is wrong, with the line where it was found
    int cutTexts = 0; // names and descriptions cut to their first 1000 characters (none when kept)
};

// Reads a GPX 1.0 or 1.1 document and appends its waypoints and routes to `target`.
// - wpt elements (anywhere but inside foreign extensions) become waypoints; their lat and lon
//   are rounded to six decimals; their own name, desc and sym children fill the waypoint.
// - Names (of waypoints, route points and routes) and descriptions longer than 1000 characters
//   keep their first 1000, unless `longTexts` keeps them whole; the result counts those cut.
// - rte: when its first child element is name, a named route is appended; otherwise its points
//   go to the last route of the list. rtept elements, even outside any rte, are appended to the
//   last route, without rounding, with their own name, desc and sym.
// - Everything else (metadata, tracks, extensions) is left alone: their names never reach a
//   waypoint or a route point.
// Numbers use "." whatever the locale. Files written without escaping or in the single-byte
// code page by earlier versions are read too, unless `acceptLegacy` is false (a check that a
// document is sound GPX before it is saved). Nothing is appended unless the whole document
// reads; a wpt or rtept without a readable lat and lon, or with a latitude outside -90 to 90 or
// a longitude outside -180 to 180, makes the document unreadable.
GpxReadResult ReadGpxDocument(QByteArrayView document, GpxSet &target, bool acceptLegacy = true,
                              GpxLongTexts longTexts = GpxLongTexts::Cut);
// The same on a file; a file whose texts had to be cut says so once, in a message that names
// the file and says what becomes of them (GpxLongTexts).
GpxReadResult ReadGpxFile(const QString &path, GpxSet &target, GpxLongTexts longTexts = GpxLongTexts::Cut);

// Cuts the names and descriptions of a set read with GpxLongTexts::Keep as a read for showing
// would have cut them, silently: the whole texts are in the file.
void CutLongTexts(GpxSet &set);

// The waypoints `shown` (as a read for showing left them) with their whole texts where `whole`
// (the same file read with GpxLongTexts::Keep) still holds them: waypoint i takes the whole
// waypoint i when that one, cut, is waypoint i as shown. Any other waypoint stays as shown.
QList<GpxWaypoint> WithWholeTexts(const QList<GpxWaypoint> &shown, const QList<GpxWaypoint> &whole);

// The message for a file that could not be read.
QString GpxReadFailureText(const QString &path, const GpxReadResult &result);

// Loads a waypoint file the way the waypoint-file dialogs do: resets DialogGpxSet and the spare
// list, reads the file into DialogGpxSet and returns a copy of its waypoint list in the finished
// shape. No file gives a list with no elements at all; a file that cannot be read is reported
// and gives the empty form (one empty element).
QList<GpxWaypoint> LoadGpxWaypoints(const QString &path, GpxLongTexts longTexts = GpxLongTexts::Cut);

// Reads a route file for the route windows into DialogGpxSet: only routes that have points are
// kept, in file order, an unnamed one taking `baseName`; when none has points the list is the
// single unnamed route. The waypoint list is left in its empty form. Unreadable files are not
// reported here; the caller says so in its own words. A window that makes the route current or
// writes it reads with GpxLongTexts::Keep and cuts only what its rows show.
GpxReadResult LoadRouteFile(const QString &path, const QString &baseName, GpxLongTexts longTexts);

// Takes the coordinates out of one wpt start tag written on a text line (the hazard files read
// their own line format). Without a ">" nothing is changed and the result is false. Otherwise,
// when the tag has both a lat and a lon attribute, each is read from the digits, "." and "-" of
// its value (an empty value reads as 0) and the result is true only when both values held one
// of those characters. Text after the tag is never read. A tag that lacks one of the attributes
// changes nothing and gives false.
bool ParseWptLine(QStringView line, float &lat, float &lon);

// Checks of typed positions (degrees read from the start of the text, the hemisphere letter
// anywhere in it): a latitude needs N or S (either case) and lies strictly between -90 and 90;
// a longitude needs E or W, lies strictly between -180 and 180, and a text without "." must not
// read as 0.
bool CheckLatitudeText(QStringView text);
bool CheckLongitudeText(QStringView text);

} // namespace velmora
