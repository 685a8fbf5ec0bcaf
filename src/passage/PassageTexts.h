#pragma once
// The texts the passage windows and calculations share: the leg lists of the route windows, the
// reference-port section of the results, courses, dates and numbers as the result lines show
// them, and the readers of the departure time, the stop minutes and the leeway as typed.
//
// Readers that refuse a text show their message and return nothing; texts pasted into a box
// pass its key filter, so every reader checks what it reads.

#include "passage/PassageStreams.h"
#include "streams/DiamondReports.h" // DateText: "5 Jan 2026"
#include "records/RouteModel.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

struct ProgramState;

// A number in its shortest form, "." in every locale: 5, 5.5, 0.25.
QString PlainNumber(float value);

// A bearing rounded to whole degrees (halves to even) in three digits: "045".
QString WholeBearingText(float bearing);

// A course in degrees true as the compass shows it: the variation (west negative) subtracted,
// the leeway subtracted on port tack (1) and added on starboard tack (2) when it is applied,
// and the result brought into 0 to below 360.
float MagneticCourse(float trueCourse, float variation, int16_t tack, bool applyLeeway, float leeway);

// The route windows' leg list, four lines per leg k (from element k's start to element k + 1's):
// "From   :", "To      :" (with "    Dive Time of n mins" for every leg but the last when
// `withStops`), "Speed : ... Range = ... Bearing = ...°T" and a blank line (one blank, or an
// empty line without stops).
QStringList LegListLines(const QList<RouteLeg> &legs, bool withStops);

// The tack of every leg from the side the true wind (degrees, where it blows from) comes over:
// starboard (2) when it lies more than 0 and less than 180 degrees clockwise from the leg's
// bearing, else port (1); and the leg list in the tack layout (names as stored, the tack last).
// The last point's tack is left alone.
QStringList SetTacksFromWind(QList<RouteLeg> &legs, float trueWindDirection);

// The diver plan's leg list: five lines per leg, every leg with its dive time.
QStringList DiverLegListLines(const QList<RouteLeg> &legs);

// The leg whose lines hold line `index` (from 0) of a list of `linesPerLeg` lines per leg.
int LegOfLine(int index, int linesPerLeg);

// "Port Name ..." and the day's tide times and heights ("HH:MM" TAB metres) of each port, each
// port closed by a blank line.
QStringList RefPortSection(const QList<PortTides> &ports);

// The copied route plan: its heading, the departure line, then each list line, every line
// ended by CR LF.
QString RoutePlanText(const QString &departureText, int16_t dayOfYear, int16_t year, const QStringList &listLines);

// ---- The departure time

// " 07  ": an entry of the hour and minute lists.
QString TimeListEntry(int value);

// The hour and minute the lists start on: the prediction time of day when the user has fixed
// it, else the clock's. A time that rounds to 60 minutes keeps the minute it has begun.
struct ListedTime {
    int Hour = 0;
    int Minute = 0;
};
ListedTime StartingDepartureTime(const ProgramState &state, QTime clock);

// The departure box after a click on an hour or a minute of the lists.
QString DepartureTextWithHour(const QString &text, int hour);
QString DepartureTextWithMinute(const QString &text, int minute);

// The departure typed as "HH:MM" or "H:MM", as hours of the day. Shows "Please enter a valid
// time i.e. 12:35" for a text without ":", shorter than 4 characters or not made of digits, and
// beeps (through `beep`: the model makes no sound of its own) and shows "Please enter a valid
// time" for hours above 23 or minutes of 60 or more.
std::optional<float> ReadDepartureTime(const QString &text, const std::function<void()> &beep = {});

// ---- Other boxes

// Stop (dive) minutes typed as a whole number: "Dive Time must be 0 to 32767 minutes" for
// anything else.
std::optional<int16_t> ReadStopMinutes(const QString &text);

// The leeway angle typed, 0 to 90 degrees: "Leeway must be a number of degrees from 0 to 90" for
// anything else. An empty box is the caller's to handle.
std::optional<float> ReadLeeway(const QString &text);

// A text that is only digits with at most one point (no sign, no exponent), as a number.
std::optional<double> PlainDecimalValue(QStringView text);

// A speed box read as the number its text begins with (0 when it begins with none); a number
// too large to hold gives "Must enter a valid speed".
std::optional<float> ReadSpeed(const QString &text);

} // namespace velmora
