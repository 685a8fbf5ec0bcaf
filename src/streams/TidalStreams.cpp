/*
 * Works out the tidal stream at a diamond, at a position and along a leg, from each diamond's
 * hourly table and the present state of its reference port. StreamAtDiamond does the core work: it
 * blends neap and spring rates by the day's range, then blends hour rows by minutes from the
 * middle of the hour. CalculateTidalStreams picks the nearest diamond able to give a stream.
 * StreamsAtPositionForCOG steps a leg through time and samples that stream at each point, and
 * FillStreamSeries samples one diamond across a day. Port states must be brought to the time with
 * BringRefPortsTo before they are read, and index 0 of each list is a placeholder.
 */
#include "streams/TidalStreams.h"

#include "core/Calendar.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"
#include "streams/StreamTexts.h"

#include <cmath>

namespace velmora {

namespace {

// Beyond this distance from the nearest usable diamond, no stream is given.
constexpr float kNearestDiamondLimit = 30; // nautical miles
// One track point holds the start, so a leg of n steps uses n + 1 points, indices 0 to n.
constexpr int kMaxDriftSteps = RouteLeg::kTrackPoints - 1;

// Rows run from HW-6 to HW+6 and wrap: after +6 comes -6, and before -6 comes +6.
int NextRow(int k) { return k == 6 ? -6 : k + 1; }
int PreviousRow(int k) { return k == -6 ? 6 : k - 1; }

bool EmptyRow(const Diamond &d, int k)
{
    // Slot k sits at row k + 7, so -6 is row 1 and +6 is row 13.
    const auto &row = d.StreamTable[size_t(k + 7)];
    // A zero cell from the import decodes to three zeros, so a zero sum marks an hour with no
    // data.
    return row[Diamond::kDirection] + row[Diamond::kSpringRate] + row[Diamond::kNeapRate] == 0;
}

float RowDirection(const Diamond &d, int k) { return d.StreamTable[size_t(k + 7)][Diamond::kDirection]; }

// Any NaN or infinity in the header or the table rules the diamond out, so no damaged value enters
// the blend.
bool FiniteRecord(const Diamond &d)
{
    for (float v : {d.chartNumber, d.DiaRef, d.RefPort, d.Sprange, d.Nprange, d.lat, d.Lon})
        if (!std::isfinite(v))
            return false;
    for (const auto &row : d.StreamTable)
        for (float v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// Whether a diamond can give a stream with its port's present state.
bool GivesStream(const Diamond &d, int portIndex, const QList<RefPortStateRecord> &states)
{
    // Port index 0 means no matching reference port. A zero spring–neap spread would divide by
    // zero in StreamAtDiamond.
    return portIndex > 0 && portIndex < states.size() && states[portIndex].HighWaterFound &&
           d.Sprange - d.Nprange != 0 && FiniteRecord(d);
}

} // namespace

void BringRefPortsTo(StreamRecords &r, float hours, int16_t day, int16_t year)
{
    // Tides are rebuilt only when the day or year changes; the states are then brought to the hour
    // on every call, so they always rest on that day's tides.
    if (day != r.State.TideDayOfYear || year != r.State.TideYear)
        InitialiseTides(r.ProgramFolder, r.RefPortList, day, year, r.State, r.Config, r.Tides);
    UpdateRefPortStates(true, hours, QTime(), r.Tides, r.PortStates);
}

LegWork &LegWorkArrays()
{
    // One work buffer shared by every StreamRecords bundle; StreamsAtPositionForCOG overwrites it
    // on each call.
    static LegWork work;
    return work;
}

StreamRecords ProgramStreamRecords()
{
    return {Diamonds(),  RefPortList(),        RefPortTides(), RefPortStates(), State(),
            Configuration(), Startup().DataFolder, CogTrack(),   StreamSteps(),   SingleLeg(),
            LegWorkArrays()};
}

int RefPortIndexOf(const Diamond &diamond, const QList<int16_t> &refPortList)
{
    // Returns 0 when no port matches, and index 0 is skipped as the placeholder. The loop does not
    // stop at a hit, so with duplicate numbers the last index wins.
    int found = 0;
    for (qsizetype i = 1; i < refPortList.size(); ++i) {
        if (float(refPortList[i]) == diamond.RefPort)
            found = int(i);
    }
    return found;
}

std::optional<DiamondStream> StreamAtDiamond(const Diamond &d, const RefPortStateRecord &port, StreamEntry entry)
{
    if (!port.HighWaterFound || !FiniteRecord(d))
        return std::nullopt;
    const float spread = Single(double(d.Sprange) - d.Nprange);
    if (spread == 0)
        return std::nullopt;

    // Between neaps (0) and springs (1) by the day's range, held to the diamond's bracket.
    float range = port.RangeValue;
    // A range outside the diamond's bracket is clamped to it, so the factor stays between 0 and 1.
    if (range < d.Nprange)
        range = d.Nprange;
    if (range > d.Sprange)
        range = d.Sprange;
    // Example: springs 4.7 m and neaps 2.2 m give a spread of 2.5. A day's range of 3.45 then
    // gives factor (3.45 - 2.2) / 2.5 = 0.5. A row of spring 2.3 and neap 1.6 knots gives 1.6 +
    // 0.7 × 0.5 = 1.95 knots.
    const float factor = Single((double(range) - d.Nprange) / spread);

    const auto rowRate = [&](int k) {
        const auto &row = d.StreamTable[size_t(k + 7)];
        const float neap = row[Diamond::kNeapRate];
        float rate = Single(neap + double(Single(double(row[Diamond::kSpringRate]) - neap)) * factor);
        // Display rounds each row's rate to hundredths before the time blend; the position and
        // chosen-diamond entries keep the unrounded rate.
        if (entry == StreamEntry::Display)
            rate = Single(RoundHalfEven(double(rate) * 100) / 100);
        return rate;
    };

    // Clamped so that an out-of-range slot still indexes rows 1 to 13.
    const int k = std::clamp<int>(port.Slot, -6, 6);
    // Minutes from the middle of the hour, HW + k: positive after it.
    const int fromMiddle = 30 - port.MinutesLeft;
    // More than 390 minutes after or 389 before high water, the rate is the end row's own, with no
    // blend toward the wrapped neighbour row.
    const bool heldAfter = port.MinutesFromHighWater > 390;
    const bool heldBefore = port.MinutesFromHighWater < -389;
    const bool afterMiddle = heldAfter || (!heldBefore && fromMiddle >= 0);

    DiamondStream s;
    s.Slot = int16_t(k);
    const float here = rowRate(k);
    // Example: here 1.95, next row 2.55 and fromMiddle 15 give 1.95 + 0.6 × 15/60 = 2.1. With
    // fromMiddle -15 and a previous row of 1.35, the slope 0.6 gives 1.95 - 0.15 = 1.8.
    if (heldAfter || heldBefore)
        s.Rate = here;
    else if (fromMiddle >= 0)
        s.Rate = Single(here + double(Single(double(rowRate(NextRow(k))) - here)) * fromMiddle / 60);
    else
        s.Rate = Single(here + double(Single(double(here) - rowRate(PreviousRow(k)))) * fromMiddle / 60);

    // Direction is not blended: it is the row's own. For an empty row, except with a chosen
    // diamond, it comes from the neighbour row on the side of the half-hour the time falls in.
    s.Direction = RowDirection(d, k);
    if (entry != StreamEntry::ChosenDiamond && EmptyRow(d, k))
        s.Direction = RowDirection(d, afterMiddle ? NextRow(k) : PreviousRow(k));
    // Rates near the float limit in a damaged file overflow in the blend: no stream, never an
    // infinite one carried into a passage.
    if (!std::isfinite(s.Rate))
        return std::nullopt;
    return s;
}

QString DiamondStreamRecord::Id() const { return ChartDiamondId(ChartNumber, DiaRef); }

QList<DiamondStreamRecord> &DiamondStreams()
{
    // Index 0 is a placeholder, so stream records line up with diamond indices from 1.
    static QList<DiamondStreamRecord> streams{DiamondStreamRecord{}};
    return streams;
}

DiamondStreamRecord DisplayStream(const Diamond &d, const QList<int16_t> &refPortList,
                                  const QList<RefPortStateRecord> &states)
{
    DiamondStreamRecord record;
    record.ChartNumber = d.chartNumber;
    record.DiaRef = d.DiaRef;
    record.Lat = d.lat;
    record.Lon = d.Lon;
    // Without a matching port or its state, HasStream stays false and the stream fields keep their
    // defaults.
    const int port = RefPortIndexOf(d, refPortList);
    const auto stream =
        port > 0 && port < states.size() ? StreamAtDiamond(d, states[port], StreamEntry::Display) : std::nullopt;
    record.HasStream = stream.has_value();
    if (stream) {
        record.Direction = RoundAsShown(stream->Direction, 0);
        // 0.017453293 is π/180, which turns the rounded direction from degrees into radians.
        record.DirectionRadians = Single(double(record.Direction) * 0.017453293);
        record.Rate = RoundAsShown(stream->Rate, 1);
    }
    return record;
}

int CalculateDiamondStreams(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                            const QList<RefPortStateRecord> &states, QList<DiamondStreamRecord> &streams)
{
    // An empty list, or one holding only the placeholder, gives a count of 0. The output is
    // resized to match and its slot 0 reset, so entries beyond the count are dropped.
    const int count = int(std::max<qsizetype>(0, diamonds.size() - 1));
    streams.resize(count + 1);
    streams[0] = {};
    for (int i = 1; i <= count; ++i)
        streams[i] = DisplayStream(diamonds[i], refPortList, states);
    return count;
}

int CalculateDiamondStreams()
{
    return CalculateDiamondStreams(Diamonds(), RefPortList(), RefPortStates(), DiamondStreams());
}

PositionStream CalculateTidalStreams(StreamRecords &r, float lat, float lon, float hours, int16_t day, int16_t year)
{
    PositionStream result;
    // Fewer than two entries means only the placeholder is present, with no diamonds to use.
    if (r.Diamonds.size() < 2)
        return result;
    BringRefPortsTo(r, hours, day, year);

    int nearest = 0;
    int nearestPort = 0;
    float best = 9999;
    // Only diamonds that can give a stream now compete. The strict less-than keeps the first of
    // several equally near ones.
    for (qsizetype i = 1; i < r.Diamonds.size(); ++i) {
        const Diamond &d = r.Diamonds[i];
        const int port = RefPortIndexOf(d, r.RefPortList);
        if (!GivesStream(d, port, r.PortStates))
            continue;
        const float distance = RangeBearing(lat, lon, d.lat, d.Lon).distance;
        if (distance < best) {
            best = distance;
            nearest = int(i);
            nearestPort = port;
        }
    }
    // No usable diamond, or a nearest one more than 30 miles off, leaves the default result.
    if (nearest == 0 || best > kNearestDiamondLimit)
        return result;

    const Diamond &d = r.Diamonds[nearest];
    const auto stream = StreamAtDiamond(d, r.PortStates[nearestPort], StreamEntry::Position);
    if (!stream)
        return result;
    result.Rate = stream->Rate;
    result.Direction = stream->Direction;
    result.Slot = stream->Slot;
    result.Id = StreamIdText(d.chartNumber, d.DiaRef);
    return result;
}

void AdvanceStepTime(float &hours, int16_t &day, int16_t &year, float step)
{
    hours = Single(double(hours) + step);
    // Example: 23.5 + 0.75 = 24.25 becomes 0.25 on the next day, and day 366 of a non-leap year
    // rolls to day 1 of the next year. Only one 24 is subtracted per call.
    if (hours >= 24) {
        hours = Single(double(hours) - 24);
        ++day;
        if (day > (IsLeapYear(year) ? 366 : 365)) {
            day = 1;
            ++year;
        }
    }
}

bool StreamsAtPositionForCOG(StreamRecords &r, RouteLeg &leg, float hours, int16_t day, int16_t year,
                             float duration, float course, float &closestDistance, DriftResult &result)
{
    result = {};
    // CalcInterval is in minutes. For example, 10 gives a step of 0.1667 h, and a duration of 3 h
    // then rounds to 18 steps.
    result.Step = Single(double(r.Config.CalcInterval) / 60);
    const double steps = result.Step > 0 ? RoundHalfEven(double(duration) / result.Step) : 0;
    // The check is written as a negated range, so a NaN step count also fails. A zero step gives 0
    // steps.
    if (!(steps >= 0 && steps <= kMaxDriftSteps)) {
        Messages::Show(QStringLiteral("The duration is too long: at most %1 steps of the calculation interval "
                                      "(%2 hours) can be calculated.")
                           .arg(kMaxDriftSteps)
                           .arg(GeneralNumberText(Single(kMaxDriftSteps * double(result.Step)))));
        return false;
    }
    const int n = int(steps);
    result.StepCount = int16_t(n);

    LegWork &w = r.Work;
    // Reset to a single placeholder before resizing, so no value from the previous leg survives.
    w.LegStreamSteps = {StreamStep{}};
    w.LegCogPoints = {CogPoint{}};
    w.LegStreamSteps.resize(n + 1);
    w.LegCogPoints.resize(n + 1);
    // The boat's own motion per step, the same at every step; the stream's drift is added to it at
    // each point.
    const VectorParts boat = ResolveVector(course, Single(double(result.Step) * leg.LegSpeed));

    GeoPoint p{leg.StartLat, leg.StartLon};
    if (r.CogTrack.isEmpty())
        r.CogTrack.append(CogPoint{});
    r.CogTrack[0].Lat = p.lat;
    r.CogTrack[0].Lon = p.lon;
    leg.CogPoints[0] = p;

    float t = hours;
    int closestIndex = 0;
    // Runs n + 1 times, k = 0 to n, so the stream is sampled at the start and at the end of each
    // step, filling DriftPoints 0 to n.
    for (int k = 0; k <= n; ++k) {
        const PositionStream stream = CalculateTidalStreams(r, p.lat, p.lon, t, day, year);
        w.LegStreamSteps[k] = {stream.Rate, stream.Direction, t, stream.Id};
        const VectorParts drift = ResolveVector(stream.Direction, Single(double(stream.Rate) * result.Step));
        const GeoPoint q = OffsetPosition(p.lat, p.lon, Single(double(boat.east) + drift.east),
                                          Single(double(boat.north) + drift.north));
        w.LegCogPoints[k] = {p.lat, p.lon, t, day, year};
        result.GroundDistance = Single(double(result.GroundDistance) + RangeBearing(p.lat, p.lon, q.lat, q.lon).distance);
        leg.DriftPoints[size_t(k)] = q;
        const float toDestination = RangeBearing(q.lat, q.lon, leg.DestLat, leg.DestLon).distance;
        // closestDistance is both input and output, and it only ever falls. When no point here
        // beats the value passed in, CogPointCount becomes 0.
        if (toDestination < closestDistance) {
            closestDistance = toDestination;
            closestIndex = k;
        }
        p = q;
        AdvanceStepTime(t, day, year, result.Step);
    }
    // Appends without the placeholder, so the step records of successive legs accumulate.
    r.StreamSteps.append(w.LegStreamSteps.mid(1));
    leg.CogPointCount = int16_t(closestIndex);
    return true;
}

std::optional<ChosenDiamondStream> StreamForDiamond(StreamRecords &r, const Diamond &diamond, float hours,
                                                    int16_t day, int16_t year)
{
    BringRefPortsTo(r, hours, day, year);
    const int port = RefPortIndexOf(diamond, r.RefPortList);
    // Unlike CalculateTidalStreams, this uses the given diamond whatever its distance, as long as
    // its port has a state.
    if (port < 1 || port >= r.PortStates.size())
        return std::nullopt;
    const auto stream = StreamAtDiamond(diamond, r.PortStates[port], StreamEntry::ChosenDiamond);
    if (!stream)
        return std::nullopt;
    return ChosenDiamondStream{stream->Rate, stream->Direction, stream->Slot,
                               StreamIdText(diamond.chartNumber, diamond.DiaRef)};
}

bool FillStreamSeries(StreamRecords &records, const Diamond &diamond, int16_t day, int16_t year,
                      StreamSeries &series)
{
    // Ten-minute steps from 0 h to 23 h 50 fill series[1..144]. The count cap still holds if float
    // rounding keeps t under the last value one time too many.
    const float step = Single(1.0 / 6);
    const float last = Single(24.0 - step);
    bool any = false;
    int k = 0;
    for (float t = 0; t <= last && k < 144; t = Single(double(t) + step)) {
        ++k;
        const auto stream = StreamForDiamond(records, diamond, t, day, year);
        series[size_t(k)] = stream ? ProgramState::DiamondStep{stream->Rate, stream->Direction, stream->Slot}
                                   : ProgramState::DiamondStep{};
        // True when at least one step had a stream; steps without one hold default values.
        any = any || stream.has_value();
    }
    return any;
}

} // namespace velmora
