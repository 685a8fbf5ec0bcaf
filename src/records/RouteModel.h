#pragma once
// The current route and the one-leg record beside it.
//
// RouteLegs is indexed from 0, and element 0 is reserved: elements 1 to U (U = size() - 1)
// hold the route points in their start fields, elements 1 to U - 1 are also the legs (their
// destination is the next point), element U holds the last point with no destination. The
// empty route is element 0 alone; a one-point route has U = 1 and no leg.
//
// SingleLeg is a separate RouteLeg: the leg last laid on the chart and the working leg of the
// one-leg calculations (the stream, passage and wind windows all mean this one variable).
//
// CogTrack, the course over ground of the last calculation, lives here too: loading a route
// empties it and the Google Earth export reads it.

#include "core/Navigation.h"
#include "records/GpxModel.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace velmora {

struct RouteLeg {
    static constexpr int kTrackPoints = 1001; // indexes 0 to 1000

    float CogSpeed = 0; // knots; set with LegSpeed by the course-over-ground window, 0 elsewhere
    float StartLat = 0; // degrees, north positive
    float StartLon = 0; // degrees, east positive
    QString StartName;
    QString StartLatText; // at most 10 characters, as LatitudeToText makes them; SingleLeg only
    QString StartLonText; // at most 11 characters; SingleLeg only
    int16_t StartSet = 0; // -1 once SingleLeg's start is laid
    float DestLat = 0;    // 0, 0 when the element starts no leg
    float DestLon = 0;
    QString DestName;
    QString DestLatText; // SingleLeg only
    QString DestLonText;
    int16_t DestSet = 0;
    int16_t Tack = 0;       // 0 not set, 1 port tack, 2 starboard tack
    float LegRange = 0;     // nautical miles, start to destination
    float LegBearing = 0;   // degrees true, start to destination
    float LegSpeed = 0;     // knots through the water
    float CourseToSteer = 0; // degrees magnetic, 0 to 360
    // Three position arrays of the same shape. CogPoints holds the leg's course over ground
    // (CogPointCount valid entries, from 0); the route reversal empties StepPoints and
    // CogPoints; the drift writes point 0 of CogPoints and its steps into DriftPoints.
    std::array<GeoPoint, kTrackPoints> StepPoints{};
    std::array<GeoPoint, kTrackPoints> CogPoints{};
    std::array<GeoPoint, kTrackPoints> DriftPoints{};
    int16_t CogPointCount = 0;
    float InsertMark = 0;     // point insertion: 1.0 picked, 9999.0 not picked
    float LegTime = 0;        // hours, from the last route calculation
    float StartTime = 0;      // hours of the day at the leg's start
    int16_t StartDay = 0;     // day of the year at the leg's start
    int16_t LegAchieved = 0;  // -1 when the leg's closest approach was within the arrival threshold
    float WindDirection = 0;  // degrees true, at the start point
    float WindSpeed = 0;      // knots, at the start point
    int16_t StopTime = 0;     // minutes stopped at the destination (a dive)
};

// One predicted position of the course over ground.
struct CogPoint {
    float Lat = 0;
    float Lon = 0;
    float TimeOfDay = 0; // hours
    int16_t DayOfYear = 0;
    int16_t Year = 0;
};

// The process-wide records. RouteLegs starts as the empty route, CogTrack as one empty point.
QList<RouteLeg> &RouteLegs();
RouteLeg &SingleLeg();
QList<CogPoint> &CogTrack();

// The highest index U: the number of route points.
inline int RoutePointCount(const QList<RouteLeg> &legs) { return legs.isEmpty() ? 0 : int(legs.size()) - 1; }

// Whether the route has a leg to calculate: two points or more. Below two, the calculation
// commands stay disabled.
inline bool RouteHasLeg(const QList<RouteLeg> &legs) { return RoutePointCount(legs) >= 2; }

// For whatever asks for the route to be calculated: true when it has a leg. Otherwise false after
// saying why, "No route has been entered" for no point and "A route needs at least two points."
// for one; nothing is calculated then.
bool CheckRouteToCalculate(const QList<RouteLeg> &legs);

// The empty route: element 0 alone.
void ClearRoute(QList<RouteLeg> &legs);

// Empties the course over ground to one empty point.
void ClearCogTrack(QList<CogPoint> &track);

// The route made from points in order (real points only; the empty element that ends the
// windows' point lists is not passed). Every element gets the vessel speed and the entered wind;
// element i's destination is point i + 1 with its name; element 0's destination is the first
// point; everything else is 0 or empty.
QList<RouteLeg> BuildRouteFromPoints(std::span<const GpxWaypoint> points, float vesselSpeed, float windSpeed,
                                     float windDirection);
// The same with a leg speed of its own for each point (legSpeeds[k] for points[k]; a point
// beyond the speeds given takes 0).
QList<RouteLeg> BuildRouteFromPoints(std::span<const GpxWaypoint> points, std::span<const float> legSpeeds,
                                     float windSpeed, float windDirection);

// Makes the points the current route, as the route windows' OK does: RouteLegs is rebuilt from
// them (point k sails on at legSpeeds[k], every point gets the entered wind), the course over
// ground of the last calculation is emptied, and the main window is told (its route counters,
// status bar, route menus, route list and chart). The route menus are enabled only for a route
// with a leg; a one-point route leaves them disabled, as a route edited down to one point does.
// A route of exactly one leg also marks the working leg's start and destination as laid. No
// points: nothing changes.
void MakeRouteCurrent(std::span<const GpxWaypoint> points, std::span<const float> legSpeeds);

// Gives every unnamed point (blank after cutting at NUL) the name "WAYPT" and its index in three
// digits, element 0 included, then copies each point's name into the destination name of the
// leg that ends there.
void CompleteRouteNames(QList<RouteLeg> &legs);

// The route's points 1 to U as waypoints (position and name), as the route save window lists
// them: an unnamed point is "WAYPT" and its index in three digits. The route is not changed.
QList<GpxWaypoint> RoutePointList(const QList<RouteLeg> &legs);

// The route's points 1 to U as positions.
QList<GeoPoint> RoutePositions(const QList<RouteLeg> &legs);

// Total length in nautical miles through points 1 to U; 0 for fewer than two points.
float RouteDistance(const QList<RouteLeg> &legs);

// The wind the user entered, as numbers, for new route points: speed in knots and the
// direction it comes from in degrees true, each the number that begins its stored text as the
// wind windows read it ("13,5" and "13.5" are 13.5 kn; a blank text is 0).
struct EnteredWind {
    float speed = 0;
    float direction = 0;
};
EnteredWind CurrentEnteredWind();

} // namespace velmora
