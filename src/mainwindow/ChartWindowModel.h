#pragma once
// The chart window's work that needs no widget: the prediction time and the clock, the texts of
// the status bar, caption and route list, and the route edits made from the chart. The window
// calls these and then updates its controls; tests drive them directly. The hooks, the clock
// and the route edits the subsystems share stand below, in records/.

#include "chart/GeoTiffChartDeclares.h"
#include "core/Calendar.h"
#include "records/ChartWindowHooks.h"
#include "records/ChartWindowState.h"
#include "records/ProgramState.h"
#include "records/RouteEdits.h"
#include "records/RouteModel.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

// Failures the chart window passes over are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcChartWindow)

// ---- Prediction time.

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
