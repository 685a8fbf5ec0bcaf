#pragma once
// NMEA recordings of the "Tracks" folder (one sentence a line, ".nmea"): where they are, and
// the track and comments they hold. Their lines and comment sentences are read by
// core/RecordingLines.h, which the Google Earth export shares.

#include "core/RecordingLines.h"

#include <QString>
#include <QStringView>

namespace velmora {

// <DataFolder>/VelmoraFiles/Tracks
QString TracksFolder();

// The recording's name (what RecordingPath takes) of a listed file: the file name without its
// ".nmea" (any case), the dots before it kept, so "Trip.2025.nmea" is "Trip.2025" and names
// that file, not "Trip.nmea".
QString RecordingNameOfFile(const QString &fileName);

// The recording of that name (without folder and extension, trimmed): <Tracks>/<name>.nmea,
// an existing file whose name differs only in case taken instead. Empty when the name is not a
// bare file name (a folder separator, "..", NUL) or is not one line of printable text
// (HasControlCharacter), so nothing outside the folder is ever read or written and no file
// name holds a line break or a tab.
QString RecordingPath(const QString &name);

// Appends the good RMC fixes of the recording to TrackPoints and leaves the fix of ProgramState
// at the last of them (GPSNewFix cleared when the last RMC was not good). Nothing for an empty
// name; a missing or unreadable file ends the loading silently.
void LoadTrackFile(const QString &name);

// Replaces TrackComments with the comments of the recording (nothing for an empty name).
void LoadTrackComments(const QString &name);

} // namespace velmora
