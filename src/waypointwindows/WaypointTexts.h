#pragma once
// Texts, checks and small readers the waypoint and route windows share: the rows their lists
// show, the check of a typed waypoint with its messages, and the reading of text files that
// users make with other programs.

#include "records/GpxModel.h"

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

// Failures the waypoint windows pass over are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcWaypointWindows)

// A list row: the name, ": ", the description, " (", the latitude text, ",", the longitude text
// and ")" ("Bass: Buoy (50.25.41N,001.18.11W)"). The caller trims the texts it wants trimmed.
QString WaypointRowText(const QString &name, const QString &desc, float lat, float lon);

// A name, description or symbol as the windows use it: cut at its first NUL, blanks trimmed.
QString CleanText(const QString &text);
// The same as a list row shows it: no more than kGpxLongestText characters of it, however long
// the text a window keeps whole to write back.
QString ListedText(const QString &text);

// Typed positions as the waypoint entry windows accept them: the check of the waypoint files
// (a hemisphere letter, degrees inside the globe) and the position form, so that minutes of 60
// or more ("89.75.00N" would be 90.25°) are refused rather than silently carried.
bool LatitudeTextAccepted(const QString &text);
bool LongitudeTextAccepted(const QString &text);

// What is wrong with a typed waypoint, the first fault in the order latitude, longitude, name,
// then a name or description longer than the windows show (kGpxLongestText characters,
// trimmed): taken, it would come back cut at every later load for showing; then a name or
// description holding a control character other than a tab or a line feed (NUL, BEL, ESC, a
// carriage return, DEL, C1): a GPX file cannot keep it, so the next load would show another text.
enum class EntryFault { None, Latitude, Longitude, Name, LongName, LongDescription, ControlCharacter };
EntryFault CheckWaypointEntry(const QString &latText, const QString &lonText, const QString &name,
                              const QString &desc = QString());
// Only the length and control-character faults, which every window that takes a name or a
// description checks, for the windows that check the rest in their own way.
EntryFault CheckEntryLengths(const QString &name, const QString &desc = QString());
// The message of a fault: "Latitude entry error. The format is DD.mm.ddN or S" with its example,
// the longitude's, "A Waypoint name is required", what the longest name or description is, or
// "A waypoint name or description cannot hold control characters (only a tab may stay)."
QString EntryFaultText(EntryFault fault);
// Shows the fault's message (exclamation icon) when there is one; true when the entry is good.
bool ReportEntryFault(EntryFault fault);

// The waypoints of a GPX file, in file order (none for a missing file; a file that cannot be
// read is reported and gives none). The chart's own waypoints and routes are not touched.
QList<GpxWaypoint> LoadFileWaypoints(const QString &path, GpxLongTexts longTexts = GpxLongTexts::Cut);

// True when the text holds a decimal digit: the readers of text files tell a data line from a
// header or a blank field by it.
bool HasDigit(QStringView text);
// True when the position is a finite one on the globe (latitude within ±90°, longitude within
// ±180°); a text file's line that reads as anything else is never taken as a point.
bool PositionOnGlobe(double lat, double lon);

// A text file written by hand or by another program: UTF-8 when it reads as UTF-8 (a leading
// byte-order mark dropped), otherwise the single-byte code page the program has always used.
QString DecodeTextFile(QByteArrayView bytes);
// Its lines, ended by CR LF, CR or LF alike. A last line without an ending counts; a text that
// ends with a line end has no empty line after it.
QStringList SplitTextLines(const QString &text);

} // namespace velmora
