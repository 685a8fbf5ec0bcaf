#pragma once
// What the result windows show and do beyond their lists: the tidal data of the last
// calculation step by step, the clipboard text of a list, the closing of the results window
// (the GRIB wind at each route point for the time the boat gets there, the tides back on the
// prediction date, the animation menu) and the moves of the list windows' lines into the
// chart's route list.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"

#include <QString>
#include <QStringList>

namespace velmora {

// "Time", TAB, "Stream", TAB, TAB, "Predicted Position" (and TAB, TAB, "Tidal Stream ID").
QString TidalDataHeader(bool withStreamIds);

// One line per step 1, 4, 7, ... (every step with `everyStep`) of the stream steps, with the
// track's position of the same index: "14:30", TAB, "1.2@045", TAB, TAB, "50.25.41N, 001.18.11W"
// (and TAB and the stream's identifier). The listing ends where the track does.
QStringList TidalDataLines(const QList<StreamStep> &steps, const QList<CogPoint> &track, bool everyStep,
                           bool withStreamIds);

// Every line followed by CR LF, the last one too.
QString ClipboardText(const QStringList &lines);

// The GRIB wind at every route point for the time the boat gets there: the prediction time
// plus the legs before the point and the stops at the points before it. A point the wind file
// does not cover keeps the last good wind. False when some point was not covered.
bool RefreshRouteWindsAtArrival(PassageRecords &records);

// What closing the results window does to the chart: the route's GRIB wind (when the wind
// comes from the GRIB file), the reference ports back on the prediction date with their states
// for the time the caption shows, and the animation menu. The caller redraws the chart.
void FinishCalculationOnChart(PassageRecords &records, const PassageStreams &streams);

// The chart's route list made of a list window's lines: "Route Calculations" leaves out its
// first two lines, "Optimum Route Time" its lines 0, 1, 3 and 4; the first line left becomes
// the current one. A list too short for that moves what it can.
void MoveRouteInfoLines(const QStringList &lines);
void MoveOptimiseResultLines(const QStringList &lines);

} // namespace velmora
