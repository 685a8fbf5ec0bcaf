/*
 * Holds the AIS target table: index 0 is an empty record and targets start at 1, so
 * FindAISTarget's 0 means not found. Position reports create or move a target, shift a six-point
 * history every five minutes and refresh six predicted points five minutes apart; static, class B
 * and aid reports only fill in texts of targets a position report already created. Targets silent
 * about 20 minutes are dropped after position updates, and UpdateTargetsCPA fills closest-approach
 * fields from the own ship's motion.
 */
#include "ais/AisTargetTable.h"

#include "ais/AisInstrumentHooks.h"
#include "ais/ClosestApproach.h"

#include <QTime>

namespace velmora {

namespace {

constexpr qint64 kHistoryIntervalMs = 5 * 60 * 1000;
constexpr qint64 kPredictionAfterMs = 30 * 1000; // a report this long after the newest history point
constexpr float kPredictionStepMinutes = 5;
constexpr qint64 kPredictionStepMs = 5 * 60 * 1000;
// 0.3333 h is 1199880 ms, just under 20 minutes.
constexpr qint64 kSilenceLimitMs = qint64(0.3333 * 3600 * 1000); // 19 min 59.88 s

void Predict(AISTargetRecord &t, float nowHours, qint64 nowMs)
{
    // "Not available" read as a speed of 102.3 knots would put the last point 51 miles away.
    t.PredictedAvailable = MotionKnown(t);
    // Slots 1 to 6 cover 5 to 30 minutes ahead; slot 0 is not written. Without known motion all
    // six sit on the current position.
    for (int i = 1; i <= 6; ++i) {
        const GeoPoint p = t.PredictedAvailable
                               ? PredictAISPosition(t.Lat, t.Lon, i * kPredictionStepMinutes, t.Speed, t.Course)
                               : GeoPoint{t.Lat, t.Lon};
        float hour = nowHours + i * kPredictionStepMinutes / 60.0f;
        // Hours wrap past midnight: 23.95 plus 0.5 gives 0.45.
        if (hour >= 24)
            hour -= 24;
        t.Predicted[size_t(i)] = {p.lat, p.lon, hour, nowMs + i * kPredictionStepMs};
    }
}

void DropSilentTargets(AISTargetTable &table, qint64 nowMs)
{
    bool anySilent = false;
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (nowMs > table[i].LastReportMs + kSilenceLimitMs) {
            table[i].Active = 0;
            anySilent = true;
        }
    }
    // Every report comes here; the table is rebuilt only when a target has to go.
    if (!anySilent)
        return;
    // The rebuild drops every record whose Active is 0, whenever it was set, and puts the empty
    // record back at index 0.
    AISTargetTable kept;
    kept.reserve(table.size());
    kept.append(AISTargetRecord{});
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (table[i].Active != 0)
            kept.append(std::move(table[i]));
    }
    table = std::move(kept);
}

QString WithoutPadding(QString text) { return text.remove(u'@'); }

// Class B and aid reports bring a text only when they carry one; an empty one keeps what is known.
void TakeUnlessEmpty(QString &field, const QString &text)
{
    if (!text.isEmpty())
        field = text;
}

} // namespace

AISTargetTable &AISTargets()
{
    static AISTargetTable table{AISTargetRecord{}};
    return table;
}

void ResetAISTargets(AISTargetTable &table) { table = AISTargetTable{AISTargetRecord{}}; }

int FindAISTarget(const AISTargetTable &table, int32_t mmsi)
{
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (table[i].MMSI == mmsi)
            return int(i);
    }
    return 0;
}

bool AISTargetExists(const AISTargetTable &table, int32_t mmsi) { return FindAISTarget(table, mmsi) != 0; }

AisClock ClockAt(const QDateTime &time)
{
    const QTime t = time.time();
    // Hours of the local day as a fraction, plus epoch milliseconds; 13:30:36 gives 13.51.
    return {t.hour() + t.minute() / 60.0f + t.second() / 3600.0f, time.toMSecsSinceEpoch()};
}

GeoPoint PredictAISPosition(float lat, float lon, float minutes, float speed, float course)
{
    if (const auto &project = AisInstrumentServices().ProjectPosition)
        return project(lat, lon, minutes, speed, course);
    // Without an installed projection, dead reckoning: speed times minutes over 60, so 12 knots
    // for 5 minutes runs 1 mile along the course, split into east and north parts.
    const VectorParts run = ResolveVector(course, speed * minutes / 60.0f);
    return OffsetPosition(lat, lon, run.east, run.north);
}

bool UpdateAISPosition(AISTargetTable &table, const AisPositionReport &report, const AisClock &now, int16_t showDetails)
{
    if (table.isEmpty())
        table.append(AISTargetRecord{});
    const float nowHours = now.Hours;
    const qint64 nowMs = now.Ms;

    int index = FindAISTarget(table, report.MMSI);
    if (index == 0) {
        // The size counts the empty record, so the table holds at most kMaxAISTargets targets.
        if (table.size() > kMaxAISTargets) {
            // Room may come from targets that have fallen silent; otherwise the newcomer waits.
            DropSilentTargets(table, nowMs);
            if (table.size() > kMaxAISTargets)
                return false;
        }
        AISTargetRecord t;
        t.MMSI = report.MMSI;
        t.Lat = report.Lat;
        t.Lon = report.Lon;
        t.Speed = report.Speed;
        t.Course = report.Course;
        t.SpeedAvailable = report.SpeedAvailable;
        t.CourseAvailable = report.CourseAvailable;
        t.NavStatus = report.NavStatus;
        t.MsgType = report.MsgType;
        t.Active = -1;
        t.LastReportHour = nowHours;
        t.LastReportMs = nowMs;
        t.ShowDetails = showDetails;
        t.Callsign = QStringLiteral(" ");
        t.VesselName = QStringLiteral(" ");
        t.Destination = QStringLiteral("Not Received");
        t.Dimensions = QStringLiteral("Not Received");
        t.VesselType = QStringLiteral("0");
        // All six history slots start on the first position, so a new track is a single point.
        for (int k = 1; k <= 6; ++k)
            t.History[size_t(k)] = {report.Lat, report.Lon, nowHours, nowMs};
        Predict(t, nowHours, nowMs);
        table.append(std::move(t));
    } else {
        AISTargetRecord &t = table[index];
        const qint64 newest = t.History[1].TakenMs;
        // Slot 1 is the newest; when it is over five minutes old the others shift down and slot 6
        // is lost.
        if (nowMs > newest + kHistoryIntervalMs) {
            for (int k = 6; k >= 2; --k)
                t.History[size_t(k)] = t.History[size_t(k - 1)];
            t.History[1] = {report.Lat, report.Lon, nowHours, nowMs};
        }
        // Predictions follow the new position; they still run on the speed and course of the
        // previous report, which the record holds until the end of this step.
        if (nowMs > t.History[1].TakenMs + kPredictionAfterMs) {
            // After a shift slot 1 is this report, so predictions refresh only on reports that
            // leave the history alone: newest at 0 s and a report at 60 s refreshes, a report at 6
            // min shifts instead.
            t.Lat = report.Lat;
            t.Lon = report.Lon;
            Predict(t, nowHours, nowMs);
        }
        t.MMSI = report.MMSI;
        t.Lat = report.Lat;
        t.Lon = report.Lon;
        t.Speed = report.Speed;
        t.Course = report.Course;
        t.SpeedAvailable = report.SpeedAvailable;
        t.CourseAvailable = report.CourseAvailable;
        t.NavStatus = report.NavStatus;
        t.LastReportHour = nowHours;
        t.LastReportMs = nowMs;
        t.MsgType = report.MsgType;
    }
    // The target just reported is never dropped here, its last report being now.
    DropSilentTargets(table, nowMs);
    return true;
}

void UpdateAISStatic(AISTargetTable &table, int32_t mmsi, const QString &callsign, const QString &name,
                     const QString &vesselType, const QString &destination, const QString &dimensions)
{
    const int index = FindAISTarget(table, mmsi);
    if (index == 0)
        return;
    AISTargetRecord &t = table[index];
    // These texts replace what was known even when empty; only "@" padding is removed, and the
    // name is trimmed too.
    t.Callsign = WithoutPadding(callsign);
    t.VesselName = WithoutPadding(name).trimmed();
    t.VesselType = vesselType;
    t.Destination = WithoutPadding(destination);
    t.Dimensions = dimensions;
}

void StoreAtoN(AISTargetTable &table, int32_t mmsi, int16_t atonType, const QString &callsign, const QString &name,
               const QString &vesselType, const QString &dimensions)
{
    const int index = FindAISTarget(table, mmsi);
    if (index == 0)
        return;
    AISTargetRecord &t = table[index];
    t.AtoNType = atonType;
    if (!name.isEmpty())
        t.VesselName = name.trimmed();
    TakeUnlessEmpty(t.Callsign, callsign);
    TakeUnlessEmpty(t.Dimensions, dimensions);
    TakeUnlessEmpty(t.VesselType, vesselType);
}

void StoreAIS24(AISTargetTable &table, int32_t mmsi, int16_t part, const QString &callsign, const QString &name,
                const QString &vesselType, const QString &dimensions)
{
    const int index = FindAISTarget(table, mmsi);
    if (index == 0)
        return;
    AISTargetRecord &t = table[index];
    // Part 0 carries only the name, part 1 the call sign, dimensions and type; any other part
    // changes nothing.
    if (part == 0) {
        if (!name.isEmpty())
            t.VesselName = name.trimmed();
    } else if (part == 1) {
        TakeUnlessEmpty(t.Callsign, callsign);
        TakeUnlessEmpty(t.Dimensions, dimensions);
        TakeUnlessEmpty(t.VesselType, vesselType);
    }
}

// A target with speed available and speed exactly 0 needs no course to count as known.
bool MotionKnown(const AISTargetRecord &t) { return t.SpeedAvailable && (t.CourseAvailable || t.Speed == 0); }

void UpdateTargetsCPA(AISTargetTable &table, float ownLat, float ownLon, float ownSpeed, float ownCourse)
{
    for (qsizetype i = 1; i < table.size(); ++i) {
        AISTargetRecord &t = table[i];
        if (!MotionKnown(t)) {
            // A closest approach measured before the motion was lost is out of date.
            t.CPADistance = 0;
            t.CPATime = 0;
            t.CPAComputed = 0;
            continue;
        }
        const ClosestApproach cpa = ComputeCPA(ownLat, ownLon, ownSpeed, ownCourse, t.Lat, t.Lon, t.Speed, t.Course);
        t.CPADistance = float(cpa.Distance);
        t.CPATime = cpa.Time;
        // -1 marks the fields as computed, as Active uses -1 for a target in the table.
        t.CPAComputed = -1;
    }
}

} // namespace velmora
