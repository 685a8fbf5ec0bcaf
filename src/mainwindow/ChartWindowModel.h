#pragma once
// The chart window's work that needs no widget: the prediction time and the clock, the texts of
// the status bar, caption and route list, and the route edits made from the chart. The window
// calls these and then updates its controls; tests drive them directly.

#include "chart/Diamond.h"
#include "core/Calendar.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/ProgramState.h"
#include "mainwindow/ChartWindowState.h"
#include "routefiles/RouteModel.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

// Failures the chart window passes over are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcChartWindow)

// ---- The PC clock, replaceable so that tests can set the time.

using ClockSource = std::function<QDateTime()>;
// A null source restores the system clock.
void SetClockSource(ClockSource source);
QDateTime PresentTime();

// ---- Services of subsystems that are not built into the window. Each is optional: while one
// is not set, the step that would call it is passed over.

struct WindAtPoint {
    float speed = 0;     // knots
    float direction = 0; // degrees true, where the wind comes from
};

// The stream the display pass found at one diamond, as the stream export writes it.
struct DiamondStreamValue {
    QString StreamId;    // "<chart number>-<diamond reference>", up to 10 characters
    double Lat = 0;      // degrees, the diamond's single-precision position widened
    double Lon = 0;
    float Direction = 0; // whole degrees true, the way the stream runs
    float Rate = 0;      // knots, to one decimal
};

struct ChartWindowHooks {
    // Streams: the reference ports' state for the prediction time (useGivenTime: for timeOfDay,
    // else for the PC clock's time of day).
    std::function<void(bool useGivenTime, float timeOfDay)> UpdateRefPortStates;
    // Wind: the wind of the GRIB wind file at a place and time; nothing when no grid point
    // reaches it.
    std::function<std::optional<WindAtPoint>(float lat, float lon, int16_t dayOfYear, int16_t year, float timeOfDay)>
        GetWindAt;
    // Wrecks: the user's dive sites for the chart.
    std::function<void()> LoadUserSites;
    // Instruments: closes the serial ports this program opened; run when the main window closes.
    std::function<void()> CloseSerialPorts;
    // Streams, F8: the diamond-file window, then the chosen file into the raw diamond table.
    std::function<void()> LoadDiamondFile;
    // Streams, F12: the raw diamond to append to Diamonds(); nothing when none is chosen.
    std::function<std::optional<Diamond>()> ChosenRawDiamond;
    // Streams, the display pass: the stream at every loaded diamond for the present
    // reference-port states; returns the number of loaded diamonds.
    std::function<int()> CalculateDiamondStreams;
    // Streams: what the last CalculateDiamondStreams found at diamond d (1 to the count it gave).
    std::function<DiamondStreamValue(int diamond)> DiamondStream;
    // Streams: writes one value record (and the position record into an empty file) to a stream
    // text file in `folder`, which exists; false after its own message.
    std::function<bool(const QString &folder, const QString &fileName, const QString &latitudeText,
                       const QString &longitudeText, const QString &dateText, const QString &timeText,
                       const QString &valueText)>
        SaveStreamsText;
    // AIS: the keys F2-F6 by key code on the target nearest the marked point (none: nothing),
    // and 0 for the chart's double-click, which opens the details window on the nearest target
    // (on the blank element 0 when there is none). Called only while AIS data arrive.
    std::function<void(int keyCode)> AisKey;
    // Openers of other subsystems' windows, by window name ("frmWreckFilter"). Each subsystem
    // registers its own in its Install<Subsystem>Commands; what a window needs to know it reads
    // from the shared records, as the main window leaves it there before asking. By owner:
    // passage frmcalcroute, frmRouteOptDeparture, frmCalcCOG, frmresults, frmroutehistory,
    // frmCOGexport (centred on the screen); streams frmCalcMOB, frmEditDiamond, frmDiaInfo;
    // instruments frmTrackDelete, frmTrackSelect, frmRouteFileUpload; wind frmWind,
    // frmGribImport, frmViewSmartMet, frmTrueAppWind; wrecks frmWreckFilter, frmUserSites,
    // frmWreckInfo; tide window frmVelmoraTides; route files frmRouteSave, frmRouteLoad,
    // frmWaySave, frmCompoundExport, frmGoogleRouteExport, frmGoogleTrackSelect,
    // frmGoogleWayPtExport, frmConvertWayToGPX, frmConvertRouteToGPX; waypoint windows
    // frmLoadWay, frmNewWay, frmWayPointEdit (centred on the screen), frmWayPointCopy,
    // frmWayFileLocate, frmCOGToWayExport, frmdeleteWay, frmDeleteRoute, frmRouteWayPoints,
    // frmMouseInput.
    QHash<QString, std::function<void()>> OpenWindow;
};
ChartWindowHooks &ChartWindowServices();

// Opens the named window through its registered opener; false (nothing happens) while no
// subsystem has registered one.
bool OpenWindow(const QString &windowName);

// ---- Prediction time.

// The prediction time := the clock: time of day in whole minutes, the date, and NowJulianDay
// with the seconds. TodayDayOfYear and TodayYear are left to the clock step.
void ClockTimeCapture(ProgramState &state, const QDateTime &now);

// One tick of the clock timer. Returns true on the counted tick that passes 600, after which
// the prediction time has been captured and the caller runs the clock step and redraws.
bool ClockTick(ProgramState &state, bool commsTimerEnabled, const QDateTime &now);

// Back to the present: the prediction time from the clock in whole minutes, the user-set flag
// from the parked copy, the parked copy refreshed and released. With setNowJulianDay the
// Julian day of the present (seconds 0) is stored too. Tides are the caller's.
void ResetPredictionToPresent(ProgramState &state, SavedPredictionTime &saved, const QDateTime &now,
                              bool setNowJulianDay);

// Whether the clock step finds a new day; it then records it as today.
bool TakeNewDay(ProgramState &state, const QDateTime &now);

// ---- Texts.

// Panel 1: the mode text, or nothing when the panel keeps its text.
std::optional<QString> StatusModeText(const ProgramState &state, int16_t mouseMode);
// The catalogue index of the chart a chart path names (its file name, matched exactly); 0 when
// no chart matches.
int CatalogueIndexOfPath(const QList<ChartRecord> &catalogue, const QString &chartPath);
QString ChartInUseText(const ChartRecord &chart);
QString WaypointFileText(const QString &waypointFileName);
QString RouteLengthText(float distance); // "Route= 12.3nm"
QString ChartIssuedText(float issueDate);
QString CaptionText(const ProgramState &state);
// ":  Route = 12.3nm", the caption's mode text while a route is laid or edited.
QString RouteCaptionText(float distance);

// The route list: four lines per leg, and the text its box shows.
QStringList RouteComboLines(const QList<RouteLeg> &legs);
QString RouteComboText(const QList<RouteLeg> &legs);

// ---- Route edits.

// Every edit of the route ends here: each leg's destination becomes the next point (position
// and name) and the last point has none (0, 0, no name), so no leg leads to a point that was
// removed or moved.
void RelinkRoute(QList<RouteLeg> &legs);

// The route point whose start lies nearest the position, 1 to U; `start` is the distance a
// point must beat (strictly). 0 when none does.
int NearestRoutePoint(const QList<RouteLeg> &legs, float lat, float lon, float start = 9999.0f,
                      int exclude = 0);

enum class AppendResult { Refused, FirstPoint, LaterPoint };
// Appends a laid point (snapped to a chart waypoint when the pointer was near one), with the
// entered wind and the vessel speed, links the previous leg to it and sets the working leg.
// A point beyond the laying lists' 100 is refused and nothing changes.
AppendResult AppendRoutePoint(float lat, float lon, ProgramState &state, ChartWindowState &window,
                              const ConfigurationRecord &config);

// The GRIB wind of point `index` (or of every point) for the time the boat passes it, from the
// prediction time at the leg speeds. Returns false when some point was not covered (it then
// took the last good wind). A newly laid point also hands its wind to the wind window.
bool LookUpPointWind(int index, const ProgramState &state, ChartWindowState &window, bool laidPoint);
// When the boat passes point `index` (1 to the last): the prediction time plus the sailing time
// from the first point at each arriving point's leg speed.
AddedHours PointPassingTime(const QList<RouteLeg> &legs, int index, const ProgramState &state);
bool RefreshRouteWinds(const ProgramState &state, ChartWindowState &window);

// Drops the course over ground of the last calculation.
void DiscardCourseOverGround();

// Inserts a point at the position between the two nearest neighbouring points; `anomalous`
// tells that the two nearest were no neighbours and the point went after the nearest.
void InsertRoutePointAt(QList<RouteLeg> &legs, float lat, float lon, float vesselSpeed, bool &anomalous);
void DeleteRoutePointAt(QList<RouteLeg> &legs, float lat, float lon);
// Reverses the route. Each leg keeps its own speed and settings, so the reversed leg from B to
// A sails as the leg from A to B did; each stop stays at its waypoint; reversing twice gives the
// route back. Results of the last calculation no longer apply.
void ReverseRoute(QList<RouteLeg> &legs, ProgramState &state);
// Backspace: removes the last route point.
void RemoveLastRoutePoint(ChartWindowState &window);
// The results of the last calculation go (with their text lines when `emptyResultText`); the
// route stays.
void ClearRouteResults(ProgramState &state, bool emptyResultText);

// ---- Zoom steps (1.0 = 100 %), kept between 0.1 and 2.5 on a grid of tenths (halves to even).
// In, by key and by button: +0.25 up to 1.0, +0.5 above.
float ZoomInStep(float zoom);
// Out by the O key: -0.5 at every zoom.
float ZoomOutStep(float zoom);
// Out by the zoom button and popup: -0.25 up to 1.0, -0.5 above.
float ZoomOutButtonStep(float zoom);

} // namespace velmora
