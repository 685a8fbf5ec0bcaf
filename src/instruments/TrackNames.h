#pragma once
// The names the track windows accept and show: the default manual track name, the checks of a
// typed track name, the recording chosen for a historical plot, and the lines of the
// historical table.

#include "instruments/TrackArrays.h"

#include <QDate>
#include <QString>
#include <optional>

namespace velmora {

// The month extensions of manual track names, January first.
inline constexpr const char *kTrackMonthExtensions[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                        "jul", "aug", "sep", "oct", "nov", "dec"};

// "trak", the two-digit year, the two-digit day and the month extension: trak2612.dec on
// 12 December 2026.
QString TrackFileNameForDate(const QDate &today);

// What is wrong with a typed manual track name, in the order the naming window checks.
enum class TrackNameProblem {
    None,
    Empty,        // nothing but blanks
    NotOneLine,   // a line break, tab or other control character anywhere (HasControlCharacter)
    Invalid,      // no ".", or it begins with "."
    Extension,    // not ".jan" to ".dec" or ".trk" (any case)
    NotBareName,  // a folder, "..", NUL: it would leave the Tracks folder
};
TrackNameProblem CheckTrackName(const QString &typed);
// The message for a problem (empty for None).
QString TrackNameProblemText(TrackNameProblem problem);

// The recording's name for the track selection: the file name without its ".nmea" (any case),
// the dots before it kept ("Passage.2025.nmea" gives "Passage.2025"); nothing when the name
// has no ".nmea" or nothing stands before it.
std::optional<QString> TrackSelectionName(const QString &fileName);

// One line of the historical table: latitude text, ",", longitude text, ",", hh:mm:, ",",
// mm/yy (the point's month and two-digit year).
QString HistoricalTableLine(const TrackPointRecord &point);

} // namespace velmora
