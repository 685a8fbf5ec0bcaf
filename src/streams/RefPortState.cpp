#include "streams/RefPortState.h"

#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "streams/StreamTexts.h"

#include <cmath>

namespace velmora {

namespace {

constexpr int kMidnightSample = 145; // sample of 00:00 on the curve day
constexpr int kLastSample = 640;
constexpr int kSamplesPerDay = 144; // ten minutes apart

float HeightAt(const RefPortCurveSamples &curve, int s)
{
    return s >= 0 && s <= kLastSample ? curve[size_t(s)].Height : 0.0f;
}

// The day a sample lies on: -1 the day before the curve day, 0 the curve day, 1 the day after.
int SampleDay(int s)
{
    const int fromMidnight = s - kMidnightSample;
    return fromMidnight >= 0 ? fromMidnight / kSamplesPerDay : -((kSamplesPerDay - 1 - fromMidnight) / kSamplesPerDay);
}

// "HH:MM" read back as minutes of the day.
int MinutesOfClockText(const QString &text)
{
    const int colon = int(text.indexOf(u':'));
    if (colon < 0)
        return 0;
    return int(LeadingNumber(QStringView(text).left(colon))) * 60 + int(LeadingNumber(QStringView(text).mid(colon + 1, 2)));
}

} // namespace

QList<RefPortStateRecord> &RefPortStates()
{
    static QList<RefPortStateRecord> states{RefPortStateRecord{}};
    return states;
}

int MinutesOfDay(bool useGivenTime, float hours, QTime clock)
{
    int minutes = 0;
    if (useGivenTime) {
        // The curves reach a day either side; a time outside its own day is held to the day's
        // ends.
        if (!(hours > 0))
            return 0;
        if (hours >= 24)
            return 1440;
        const double whole = std::floor(double(hours));
        minutes = int(whole) * 60 + int(RoundHalfEven(double(Single(double(Single(double(hours) - whole)) * 60))));
    } else {
        minutes = clock.hour() * 60 + clock.minute();
    }
    return std::clamp(minutes, 0, 1440);
}

SlotPosition SlotForMinutesFromHighWater(int minutesAfter)
{
    if (minutesAfter >= 0) {
        const int m = minutesAfter;
        if (m <= 30)
            return {0, int16_t(30 - m)};
        if (m > 390)
            return {6, 59};
        const int k = (m + 29) / 60; // 31..90 -> 1, 91..150 -> 2, ...
        return {int16_t(k), int16_t(60 * k + 30 - m)};
    }
    const int m = -minutesAfter;
    if (m <= 29)
        return {0, int16_t(m + 30)};
    if (m > 389)
        return {-6, 59};
    const int k = (m + 30) / 60; // 30..89 -> 1, 90..149 -> 2, ...
    return {int16_t(-k), int16_t(m - (60 * k - 30))};
}

PortStateAt RefPortStateAt(const RefPortCurveSamples &curve, int minutesOfDay)
{
    const int T = std::clamp(minutesOfDay, 0, 1440);
    const int c = T / 10 + kMidnightSample;
    const auto h = [&curve](int s) { return HeightAt(curve, s); };

    // The last high water of the next six hours governs, so of a double high water the second
    // one counts; failing that the latest of the seven hours before.
    int highWater = -1;
    for (int s = c; s <= c + 36; ++s) {
        if (h(s) < h(s + 1) && h(s + 2) < h(s + 1))
            highWater = s + 1;
    }
    if (highWater < 0) {
        for (int s = c + 2; s >= c - 42; --s) {
            if (h(s) < h(s - 1) && h(s - 2) < h(s - 1)) {
                highWater = s - 1;
                break;
            }
        }
    }

    PortStateAt result;
    result.HighWaterFound = highWater >= 0;
    if (highWater < 0)
        highWater = 0;

    float highest = -9999;
    float lowest = 9999;
    for (int s = c - 39; s <= c + 39; ++s) {
        if (h(s) > highest)
            highest = h(s);
        if (h(s) < lowest)
            lowest = h(s);
    }
    result.Range = Single(double(highest) - lowest);

    result.HighWaterTime = HoursToHHMM(curve[size_t(highWater)].Time);
    // The clock text says the time of day; the sample says the day. At a diurnal port the
    // governing high water can lie more than seven hours away on the same day, so the day is
    // never guessed from the distance between the two times.
    const int day = result.HighWaterFound ? SampleDay(highWater) : 0;
    const int W = MinutesOfClockText(result.HighWaterTime) + 1440 * day;
    const int after = T - W; // minutes after high water, negative before it
    result.MinutesFromHighWater = int16_t(after);
    const SlotPosition slot = SlotForMinutesFromHighWater(after);
    result.Slot = slot.Slot;
    result.MinutesLeft = slot.MinutesLeft;

    // The day's high and low waters, from 23:50 the day before to 23:40; a flat top or bottom
    // is none. The list keeps the first fifteen, as the tide window's does.
    for (int s = 143; s <= 286 && result.TurningPoints.size() < RefPortStateRecord::kMaxTurningPoints; ++s) {
        const bool low = h(s) > h(s + 1) && h(s + 1) < h(s + 2);
        const bool high = h(s) < h(s + 1) && h(s + 2) < h(s + 1);
        if (low || high)
            result.TurningPoints.append(curve[size_t(s + 1)]);
    }
    return result;
}

void UpdateRefPortStates(bool useGivenTime, float hours, QTime clock, const RefPortTables &tides,
                         QList<RefPortStateRecord> &states)
{
    const qsizetype n = tides.RefPortCurve.size() - 1;
    states.resize(std::max<qsizetype>(1, n + 1));
    if (n < 1)
        return;
    const int T = MinutesOfDay(useGivenTime, hours, clock);
    for (qsizetype i = 1; i <= n; ++i) {
        const PortStateAt at = RefPortStateAt(tides.RefPortCurve[i], T);
        RefPortStateRecord &record = states[i];
        record.TurningPointCount = int16_t(at.TurningPoints.size());
        record.Slot = at.Slot;
        record.MinutesLeft = at.MinutesLeft;
        record.MinutesFromHighWater = at.MinutesFromHighWater;
        record.HighWaterFound = at.HighWaterFound;
        record.Range = GeneralNumberText(at.Range);
        record.RangeValue = record.Range.toFloat();
        record.HighWaterTime = at.HighWaterTime;
        record.PortName = i < tides.RefPortNames.size() ? tides.RefPortNames[i] : QString();
        for (TurningPointText &entry : record.TurningPoints)
            entry = {};
        for (qsizetype k = 0; k < at.TurningPoints.size(); ++k) {
            const TidePoint &p = at.TurningPoints[k];
            record.TurningPoints[size_t(k + 1)] = {HoursToTime2(p.Time),
                                                   GeneralNumberText(Single(RoundHalfEven(double(p.Height) * 10) / 10))};
        }
    }
}

void UpdateRefPortStates(bool useGivenTime, float hours)
{
    UpdateRefPortStates(useGivenTime, hours, PresentTime().time(), RefPortTides(), RefPortStates());
}

} // namespace velmora
