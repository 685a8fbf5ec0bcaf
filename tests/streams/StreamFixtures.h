#pragma once
// Diamonds, reference-port curves and a set of stream records of the tests' own, and the tests'
// own reading of a diamond table.

#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/RouteModel.h"
#include "streams/TidalStreams.h"

#include <QTemporaryDir>
#include <array>
#include <functional>

namespace velmora::test {

// One hourly row of a diamond: direction (degrees) and spring and neap rates (knots).
struct Row {
    float dir = 0;
    float spring = 0;
    float neap = 0;
};
// Rows for HW-6 .. HW+6 (index 0 is HW-6).
using DiamondRows = std::array<Row, 13>;

Diamond MakeDiamond(float chart, float reference, float port, float springRange, float neapRange, float lat,
                    float lon, const DiamondRows &rows);
// Every row the same: a stream that does not change with the tide.
DiamondRows UniformRows(float dir, float spring, float neap);
// Rows whose values tell the rows apart: direction 10 * (k + 7), spring 0.1 * (k + 10), neap
// half of it, for row HW + k.
DiamondRows DistinctRows();

// A curve laid out as the reference-port curves are (three days of ten-minute samples, sample
// 145 at midnight of the curve day) whose height at m minutes after that midnight is height(m).
RefPortCurveSamples CurveFrom(const std::function<double(double minutes)> &height);
// A semidiurnal curve with a high water at `highWaterMinutes` after the curve day's midnight,
// a period of 12 h 25 min and the given range.
RefPortCurveSamples SemidiurnalCurve(double highWaterMinutes, double range = 4.0);

// The rate and direction of a diamond `minutes` after high water (negative: before), read off
// the table as a user would: the row rates interpolated between neaps and springs by the range
// held to the diamond's bracket, then linearly between the hourly rows (after HW+6 comes the
// next HW-6), a row's direction for the hour centred on it, an empty row taking the direction
// of the row the time is moving towards when `emptyRowRule`. Beyond 6 1/2 hours the end row.
struct Expected {
    double rate = 0;
    double direction = 0;
};
Expected TableStream(const Diamond &diamond, double minutes, double range, bool emptyRowRule);

// Stream records over the test's own objects.
struct StreamWorld {
    QTemporaryDir dir;
    QList<Diamond> diamonds{Diamond{}};
    QList<int16_t> refPortList{0};
    RefPortTables tides;
    QList<RefPortStateRecord> states{RefPortStateRecord{}};
    ProgramState state;
    ConfigurationRecord config;
    QList<CogPoint> cogTrack{CogPoint{}};
    QList<StreamStep> streamSteps{StreamStep{}};
    RouteLeg currentLeg;
    LegWork work;
    StreamRecords records{diamonds, refPortList, tides, states, state, config, dir.path(),
                          cogTrack, streamSteps, currentLeg, work};

    StreamWorld();
    // "Refports.hc" with Portsmouth as record 1 (and more ports after it when given).
    void WriteRefPorts(const QList<HarmonicConstantsRecord> &extra = {});
    // The diamonds (after the empty entry 0) and the reference-port list made from them.
    void SetDiamonds(const QList<Diamond> &list);
    // Builds the curves for a day and brings the states to a time (hours) of it.
    void BuildTides(int16_t day, int16_t year, float hours);
};

} // namespace velmora::test
