#pragma once
// The chart window's AIS commands that need no widget: the target nearest the marked point,
// the F2 to F6 keys and the double-click, and the two switches of every target's label lines.

#include "ais/AisTargetTable.h"

namespace velmora {

// The index (1 up) of the target nearest the position by RangeBearing: a strictly smaller
// range replaces the candidate, so the lower index wins a tie; no distance limit. 0 with no
// target.
int NearestAisTarget(const AISTargetTable &table, float lat, float lon);

// Key codes of the chart's AIS keys; 0 stands for the chart's double-click.
inline constexpr int kAisDoubleClick = 0;
inline constexpr int kAisKeyF2 = 113; // details window of the nearest target
inline constexpr int kAisKeyF3 = 114; // its label lines
inline constexpr int kAisKeyF4 = 115; // its historical track
inline constexpr int kAisKeyF5 = 116; // its predicted track
inline constexpr int kAisKeyF6 = 117; // its heading vector

// One AIS key on the target nearest MarkedPoint, only while AIS input is on or a log replays.
// F2 opens "frmAisDetails" on it (nothing with an empty table); the double-click opens it even
// on the blank element 0 and has the chart redrawn after; F3 to F6 invert one display switch
// of that target and have the chart redrawn.
void AisKey(int keyCode);

// Label lines of every target off or on (while AIS input is on or a log replays), the check
// mark of "mnuShowAISDetails" and, in memory only, the configuration's AIS-details switch.
void DisableAISDetails();
void EnableAISDetails();

} // namespace velmora
