#pragma once
// The texts the chart labels and the AIS windows show of a target: the label lines of the chart
// layer, the detail lines both AIS windows list, the details window's summary, and the lines of
// the summary window's target list. "now" is the time of day in decimal hours without seconds
// (ClockHours). A speed or course the target reported as "not available", and predicted
// positions made without a known motion, show as "n/a", never as the number sent for it.

#include "ais/AisTargetTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace velmora {

// Hours and minutes of a clock time as decimal hours; seconds are not used.
float ClockHours(const QDateTime &time);

// Whether a target's closest approach is known and within the alarm distance while GPS input is
// on. A target not yet measured is never in alarm.
bool InCpaAlarm(const AISTargetRecord &target, bool gpsInputOn, float alarmRange);

// The nine texts of the label codes 0 ("NONE", empty) to 8 ("Ship Type"), as the chart writes
// them below a target.
std::array<QString, 9> AISLabelTexts(const AISTargetRecord &target, bool gpsInputOn, float nowHours);

// The detail lines of a target in the list of both AIS windows (tabs between label and value).
QStringList AISDetailLines(const AISTargetRecord &target, bool gpsInputOn, float nowHours);
// The details window's summary of a vessel or aircraft, lines joined by CR LF.
QString AISSummaryText(const AISTargetRecord &target, bool gpsInputOn, float nowHours);
// The details window's text of an aid to navigation, lines joined by CR LF.
QString AtoNSummaryText(const AISTargetRecord &target, bool gpsInputOn, float nowHours);

// One line of the summary window's target list for table index `index`: range and bearing from
// the own-boat fix, or the position when there is no fix (both 0).
QString AISTargetListLine(int index, const AISTargetRecord &target, float fixLat, float fixLon);
// The line the summary window selects when it opens (table index, 0 for none): with a fix, the
// target whose closest approach comes first among those closing; none without a fix or when
// no target is closing.
int EarliestClosingTarget(const AISTargetTable &table, float fixLat, float fixLon);

} // namespace velmora
