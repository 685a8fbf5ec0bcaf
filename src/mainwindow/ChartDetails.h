#pragma once
// What the chart window finds at a point and what it asks of the wind data: the tide port, the
// diamond and the wrecks near the marked point, the GRIB request for the chart on show, and the
// route's winds when the wind source changes. All distances are RangeBearing's nautical miles.

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "records/ChartWindowState.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// ---- Point details.

// The record number (from 1) of the port of a harmonic-constants file nearest the point, among
// those strictly within `radius`; 0 when none is, or when the file is missing or cannot be read
// (the file is only read, never created).
int NearestPortRecord(const QString &harmonicFile, float lat, float lon, float radius);

// Whether a diamond (entries 1 to the last) lies strictly within `radius`.
bool DiamondWithin(const QList<Diamond> &diamonds, float lat, float lon, float radius);

// ---- GRIB wind.

// The request for a GRIB wind file over the chart and half a degree around it, each bound moved
// out to the next half degree: "send gfs:50N,52N,2.5W,1E|0.25,0.25|0,3,...,120|WIND". Numbers
// always with "." whatever the locale.
QString GribRequestText(const ChartRecord &chart);
// The message that tells how to send the request, naming the service's address.
QString GribRequestInstructions(const QString &serviceAddress);

enum class WindSource { Entered, Grib };
// The route's winds after a change of wind source. Entered: every point takes the entered wind.
// Grib: every point takes the GRIB wind for the time the boat passes it from the prediction
// time; a point without GRIB data keeps the last wind found before it (or the entered wind) in
// its leg, while the laid-point winds (points 1 to 100) take the entered wind. The wind
// fallback and the coverage warning start afresh.
void FillRouteWinds(WindSource source, const ProgramState &state, ChartWindowState &window, QList<RouteLeg> &legs,
                    float enteredSpeed, float enteredDirection);

} // namespace velmora
