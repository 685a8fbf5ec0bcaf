#pragma once
// The AIS target table: every vessel, aircraft and aid to navigation heard recently, with a
// short history and six predicted positions. The dispatcher stores decoded reports through the
// operations below; the chart layer, the AIS windows and the serial poll read it (the poll
// writes the closest approach through UpdateTargetsCPA). It lives for the run and is never
// written to disk.
//
// Element 0 is a blank record that is never a target; targets stand at 1 up in order of first
// report, one record per MMSI. Every position report rebuilds the table without the targets
// silent for more than 0.3333 hours, so an index can change between two reads: whoever keeps
// one across a report looks the MMSI up again.
//
// Times: "now" is handed in by the caller (from PresentTime()), read once per report. Records
// show the time of day in decimal hours and compare full clock times, so history, predictions
// and silence carry on across midnight.

#include "core/Navigation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// A timed position of a target.
struct AISTrackPoint {
    float Lat = 0;
    float Lon = 0;
    float Hour = 0;     // time of day, decimal hours, 0 to below 24
    qint64 TakenMs = 0; // the same moment as a full clock time, milliseconds since the epoch
    friend bool operator==(const AISTrackPoint &, const AISTrackPoint &) = default;
};

struct AISTargetRecord {
    std::array<AISTrackPoint, 7> History{}; // 1 newest to 6 oldest; 0 unused
    float Lat = 0;
    float Lon = 0;
    // Closest approach to the own boat: -12 (time -1) when not closing. Meaningless until
    // CPAComputed: a target nobody has measured is neither in alarm nor "No Closure".
    float CPADistance = 0; // nautical miles
    float CPATime = 0;     // hours from the computation
    int16_t CPAComputed = 0;
    int32_t MMSI = 0;
    int16_t AtoNType = 0;
    QString Callsign;
    QString VesselName;
    QString Destination;
    QString Dimensions;
    QString VesselType;
    float Speed = 0;          // knots; meaningless unless SpeedAvailable
    float LastReportHour = 0; // decimal hours
    qint64 LastReportMs = 0;  // the same as a full clock time
    float Course = 0;         // degrees true; meaningless unless CourseAvailable
    int16_t NavStatus = 0;
    int16_t MsgType = 0; // of the latest position report: 1, 2, 9, 18 or 21
    int16_t Active = 0;
    int16_t ShowDetails = 0;
    int16_t ShowPredicted = 0;
    int16_t ShowHeadingVector = 0;
    int16_t ShowHistory = 0;
    std::array<AISTrackPoint, 7> Predicted{}; // i: 5 i minutes ahead; 0 unused
    // The latest report sent its speed and course, not "not available".
    bool SpeedAvailable = true;
    bool CourseAvailable = true;
    // The predictions ran on a known motion (MotionKnown). Without one, they hold the target's
    // position at their times and show as "n/a".
    bool PredictedAvailable = true;

    friend bool operator==(const AISTargetRecord &, const AISTargetRecord &) = default;
};

using AISTargetTable = QList<AISTargetRecord>;

// Targets the table holds at most (16-bit indexes); a new MMSI beyond them is refused.
inline constexpr int kMaxAISTargets = 32767;

// The table of the run.
AISTargetTable &AISTargets();

// Back to the blank element 0 alone: at start, when an AIS log replay starts and when a replay
// is halted.
void ResetAISTargets(AISTargetTable &table = AISTargets());

// The index (1 up) of the target with this MMSI; 0 when there is none.
int FindAISTarget(const AISTargetTable &table, int32_t mmsi);
bool AISTargetExists(const AISTargetTable &table, int32_t mmsi);

// A moment as the table keeps it: the time of day shown, and the full clock time compared.
struct AisClock {
    float Hours = 0; // time of day, decimal hours with seconds
    qint64 Ms = 0;   // milliseconds since the epoch
};
AisClock ClockAt(const QDateTime &time);

struct AisPositionReport {
    int16_t MsgType = 0;
    int32_t MMSI = 0;
    float Lat = 0;
    float Lon = 0;
    float Course = 0; // degrees true
    float Speed = 0;  // knots
    int16_t NavStatus = 0;
    bool SpeedAvailable = true;
    bool CourseAvailable = true;
};

// Adds or updates the target of a position report, keeps its history (a point every 5
// minutes) and predictions, and drops silent targets. `showDetails` is the configuration's
// AIS-details switch, which a new target takes. False when a new MMSI found the table full
// even after dropping the silent targets: nothing else changed then.
bool UpdateAISPosition(AISTargetTable &table, const AisPositionReport &report, const AisClock &now,
                       int16_t showDetails);

// Static and voyage texts of a known target (types 5 and 9); "@" padding removed, the name
// trimmed. Unknown MMSI: nothing.
void UpdateAISStatic(AISTargetTable &table, int32_t mmsi, const QString &callsign, const QString &name,
                     const QString &vesselType, const QString &destination, const QString &dimensions);
// An aid to navigation's type, and each text that is not empty. Unknown MMSI: nothing.
void StoreAtoN(AISTargetTable &table, int32_t mmsi, int16_t atonType, const QString &callsign, const QString &name,
               const QString &vesselType, const QString &dimensions);
// Class B static data: part 0 the name, part 1 call sign, dimensions and type, each only when
// not empty. Unknown MMSI or another part: nothing.
void StoreAIS24(AISTargetTable &table, int32_t mmsi, int16_t part, const QString &callsign, const QString &name,
                const QString &vesselType, const QString &dimensions);

// Whether a target's motion over ground is known: its speed, and its course unless it lies
// still (a speed of 0 goes nowhere whatever the course). Without it there is no heading vector,
// no predicted track and no closest approach.
bool MotionKnown(const AISTargetRecord &target);

// The serial poll's step on a new own fix: ComputeCPA for every target from index 1, results
// stored in the record and marked as computed. A target whose motion is not known is marked as
// not measured, so no closest approach or alarm is shown for it.
void UpdateTargetsCPA(AISTargetTable &table, float ownLat, float ownLon, float ownSpeed, float ownCourse);

// A position `minutes` ahead at `speed` knots on `course` degrees true: the instruments'
// projection (with tidal drift when configured) once it is installed, plain dead reckoning
// before.
GeoPoint PredictAISPosition(float lat, float lon, float minutes, float speed, float course);

} // namespace velmora
