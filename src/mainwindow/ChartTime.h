#pragma once
// Chart time beyond the clock: the time typed into the date entry, the half-hour tide steps and
// the passage animation along the calculated course over ground. Each function changes the
// prediction time (ProgramState) and the parked copy (ChartWindowState::SavedTime) only; timers,
// tides, reference ports, menus and repaints are the window's, which calls these first.

#include "core/Calendar.h"
#include "records/ChartWindowState.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// ---- Date entry.

enum class TimeEntryCheck {
    Valid,
    NotATime,   // no ":" or fewer than four characters: "Please enter a valid time i.e. 12:35"
    OutOfRange, // an hour of 24 or more, a minute of 60 or more, or a sign: "Please enter a valid time"
};
struct TimeEntry {
    TimeEntryCheck check = TimeEntryCheck::NotATime;
    int hour = 0;
    int minute = 0;
};
// Reads a typed time "H:MM" or "HH:MM": the hour is the number before the first ":", the minute
// the number of the (at most) two characters after it ("12:345" is 12:34). Never throws.
TimeEntry ReadEnteredTime(const QString &text);

// The date entry's OK: the prediction time becomes the date at hour:minute, set by the user;
// SelectedTimeText keeps the typed text; the last course over ground is dropped (the route and
// its results flag stay); SelectedJulianDay is the date at 00:00.
void ApplyEnteredTime(ProgramState &state, ChartWindowState &window, const CalendarDate &date, int hour, int minute,
                      const QString &timeText);

// ---- Parking the prediction time.

// Keeps the prediction time in `saved` unless a copy is kept already (TimeSaved).
void ParkPredictionTime(const ProgramState &state, SavedPredictionTime &saved);

// Moves the prediction date (day of the year and year) by whole days, across year ends.
void MovePredictionDate(ProgramState &state, int days);

// ---- Half-hour tide steps.

enum class TideStep { Forward, Back };

// One step to the next whole or half hour forward, or the one before back. A free-running time
// first takes the clock's hours and minutes (the date stays as last captured); the time is parked
// once and becomes user-set; the course-over-ground line is shown. Midnight moves the date by a
// day, across a year end into the next or previous year. Returns true when the date changed, so
// the caller recomputes the day's tides before it updates the reference ports.
bool StepTideTime(ProgramState &state, SavedPredictionTime &saved, TideStep step, const QDateTime &now);

// ---- Passage animation over CogTrack (points from 0 to its last index).

// Forward: the animation is active and runs forward; a finished or never-started run starts
// again at point 0, a paused or reversed one goes on from where it is.
void StartAnimationForward(ProgramState &state, int trackUpper);
// Reverse: from the last point when the run stands at point 0.
void StartAnimationReverse(ProgramState &state, int trackUpper);

struct AnimationTick {
    bool ended = false;    // the run reached its end: the timer stops, the point stays shown
    bool shown = false;    // a point was shown: the reference ports and the chart follow it
    QString statusText;    // for status panel 3 when a point was shown
};
// One tick: three points on (forward) or back (reverse), the time parked before the first move,
// the prediction time set to the point's, the marker label with the ETA and, going back along a
// route, the cross-track error.
AnimationTick StepAnimation(ProgramState &state, ChartWindowState &window, const QList<CogPoint> &track,
                            QList<RouteLeg> &legs);

// Exit Animation: the animation state cleared and the parked time put back (with its user-set
// flag), the marker removed, the wind fallback reset to the entered wind.
void ExitAnimation(ProgramState &state, ChartWindowState &window, float enteredWindSpeed,
                   float enteredWindDirection);

// The smallest distance in nautical miles of a position across the route's legs (each leg
// from a point with a non-zero start and destination latitude), |d sin(leg bearing - bearing)|
// with d and the bearing from the leg's start; each measured leg keeps its bearing in
// LegBearing. Nothing when fewer than two legs could be measured.
std::optional<float> CrossTrackError(QList<RouteLeg> &legs, float lat, float lon);

} // namespace velmora
