#pragma once
// The tidal stream at a diamond, at a position and along a drift, for a time.
//
// A diamond tabulates, for each hour from HW-6 to HW+6 at its reference port, the direction of
// the stream and its rate at springs and at neaps. The stream for a time comes from the port's
// state (RefPortState.h): the rate of each hourly row is interpolated between neaps and springs
// by the range of the tide around the time, and within the hour it moves linearly between the
// rows. Row k is the hour centred on HW+k: its rate is the rate at HW+k, from which the rate
// moves towards row k+1's over the half hour after HW+k and comes from row k-1's over the half
// hour before it (after HW+6 comes HW-6 and before HW-6 comes HW+6). The direction is row k's
// for the whole hour. A time beyond the half hour after HW+6 (before HW-6) takes that row whole.
//
// Three entry points share this method and differ as their callers need: the display pass over
// every diamond (rows rounded to 0.01 kn, results to 0.1 kn and whole degrees), the stream at a
// position from the nearest diamond within 30 nm, and the stream of one chosen diamond (no
// special direction for an empty row). A diamond gives no stream when its spring and neap
// ranges are equal, its reference port is unknown or its port's curve shows no high water; such
// a diamond is never the nearest, and DiamondFiles names it once when the diamonds are loaded.
//
// The computations take the records they read and write as a StreamRecords; the program's are
// ProgramStreamRecords(). A computation for a day other than the one the reference-port curves
// were built for rebuilds them for its day first (InitialiseTides), then brings the port states
// to its time.

#include "core/Navigation.h"
#include "records/CalculationRecords.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "streams/RefPortState.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

// The working arrays of the last drift or leg pass.
struct LegWork {
    static constexpr int kMaxPassSteps = 1500; // a leg pass keeps steps 0 to 1500

    // The course-over-ground points of the track being stepped, from 0 (the start).
    QList<CogPoint> LegCogPoints{CogPoint{}};
    // The stream met at each step, from 1 (entry 0 empty in a leg pass; a drift fills it too).
    QList<StreamStep> LegStreamSteps{StreamStep{}};
    // Point 0 is the leg's start, point k the start moved by the streams of steps 1 to k.
    std::array<GeoPoint, kMaxPassSteps + 1> TideVectorPoints{};
    int16_t ClosestStepIndex = 0; // the step of the closest approach in the last pass
};
LegWork &LegWorkArrays();

// What the stream computations read and write.
struct StreamRecords {
    const QList<Diamond> &Diamonds;     // 1 to the last
    const QList<int16_t> &RefPortList;  // 1 to the last
    RefPortTables &Tides;               // the reference-port curves, rebuilt for another day
    QList<RefPortStateRecord> &PortStates;
    ProgramState &State;                // TideDayOfYear and TideYear: the curves' day
    const ConfigurationRecord &Config;  // calculation interval, arrival threshold, summer time
    QString ProgramFolder;              // where "Refports.hc" lies
    QList<CogPoint> &CogTrack;
    QList<StreamStep> &StreamSteps;
    RouteLeg &CurrentLeg;               // the leg last worked on
    LegWork &Work;
};
StreamRecords ProgramStreamRecords();

// The reference-port curves built for the day (only when they are another day's), then the
// ports' states for the time of day (hours).
void BringRefPortsTo(StreamRecords &records, float hours, int16_t day, int16_t year);

// ---- One diamond

enum class StreamEntry {
    Display,       // the chart's pass: rows rounded to 0.01 kn, empty-row direction rule
    Position,      // the nearest diamond: empty-row direction rule
    ChosenDiamond, // one given diamond: no empty-row rule
};

struct DiamondStream {
    float Rate = 0;      // knots
    float Direction = 0; // degrees true, towards which the stream runs
    int16_t Slot = 0;    // -6 to 6
};

// The stream of a diamond for its port's state; nothing when it gives none. An empty row (its
// direction and both rates 0) takes, where the entry has the rule, row k+1's direction from
// HW+k on and row k-1's before it.
std::optional<DiamondStream> StreamAtDiamond(const Diamond &diamond, const RefPortStateRecord &port,
                                             StreamEntry entry);

// The index in the reference-port list of the diamond's port (the last match), 0 for none.
int RefPortIndexOf(const Diamond &diamond, const QList<int16_t> &refPortList);

// ---- The display pass

struct DiamondStreamRecord {
    float ChartNumber = 0;   // the diamond's chart number and reference, which name it
    float DiaRef = 0;
    double Lat = 0;          // degrees
    double Lon = 0;
    float Direction = 0;     // whole degrees true
    float DirectionRadians = 0;
    float Rate = 0;          // knots to one decimal
    bool HasStream = false;  // false: the diamond gives no stream now, and nothing is drawn

    // "9999-3", padded or cut to 10 characters; made when asked, as the chart never needs it.
    QString Id() const;
};

// One record per diamond, at the diamond's index (entry 0 unused).
QList<DiamondStreamRecord> &DiamondStreams();

// The display pass's record of one diamond for the port states as they stand.
DiamondStreamRecord DisplayStream(const Diamond &diamond, const QList<int16_t> &refPortList,
                                  const QList<RefPortStateRecord> &states);

// The stream at every diamond for the port states as they stand. Returns the number of
// diamonds.
int CalculateDiamondStreams(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                            const QList<RefPortStateRecord> &states, QList<DiamondStreamRecord> &streams);
// The same on the program's records.
int CalculateDiamondStreams();

// ---- At a position

struct PositionStream {
    float Rate = 0;
    float Direction = 0;
    int16_t Slot = 0;
    QString Id = QStringLiteral("NONE"); // "9999, 3"; "NONE" when no diamond is within 30 nm
};

// The stream of the nearest diamond that gives one, within 30 nautical miles of the position
// (of equal distances the first), at a time of the given day; the reference-port states are
// left at that time.
PositionStream CalculateTidalStreams(StreamRecords &records, float lat, float lon, float hours, int16_t day,
                                     int16_t year);

// The time one step later, past midnight into the next day and past the year's last day into
// day 1 of the next year.
void AdvanceStepTime(float &hours, int16_t &day, int16_t &year, float step);

struct DriftResult {
    float Step = 0;           // hours
    float GroundDistance = 0; // nautical miles over the ground, step by step
    int16_t StepCount = 0;
};

// Steps an object from the leg's start on `course` (degrees true) at the leg's speed for
// `duration` hours, adding the stream met at each step. LegCogPoints gets the position at the
// start of each step with its time, LegStreamSteps the stream met, the leg's DriftPoints the
// position after each step; CogTrack's point 0 and the leg's CogPoints point 0 become the start;
// the streams of steps 1 to n are appended to StreamSteps. `closestDistance` is only lowered,
// to the nearest the object came to the leg's destination, and the leg's point count becomes
// that step. A duration of more than 1000 steps is refused with a message (false), and nothing
// changes.
bool StreamsAtPositionForCOG(StreamRecords &records, RouteLeg &leg, float hours, int16_t day, int16_t year,
                             float duration, float course, float &closestDistance, DriftResult &result);

// ---- A chosen diamond

struct ChosenDiamondStream {
    float Rate = 0;
    float Direction = 0;
    int16_t Slot = 0;
    QString Id; // "9999, 3"
};

// The stream of one diamond (from the area or from a file being edited) at a time of a day.
std::optional<ChosenDiamondStream> StreamForDiamond(StreamRecords &records, const Diamond &diamond, float hours,
                                                    int16_t day, int16_t year);

using StreamSeries = std::array<ProgramState::DiamondStep, ProgramState::kDiamondDaySteps>;

// The diamond's day in ten-minute steps: entry k (1 to 144) is the stream at (k - 1) / 6 hours
// of the day; entry 0 is left alone. A time at which the diamond gives no stream holds 0. False
// when it gave no stream at any time.
bool FillStreamSeries(StreamRecords &records, const Diamond &diamond, int16_t day, int16_t year,
                      StreamSeries &series);

} // namespace velmora
