#pragma once
// Where each reference port stands in its tide at one time of day: the high water that governs
// the time, the hourly slot from HW-6 to HW+6 with the minutes left in it, the range of the tide
// around the time and the day's high and low waters. The stream computations read the slot,
// the minutes and the range; the diamond windows show the texts.
//
// The states are read off the reference-port curves that InitialiseTides (tides) last built,
// for the curve day it last ran for. RefPortStates() shares the reference-port list's index
// (entry 0 unused) and is sized from RefPortTides().RefPortCurve at every update, so it never
// holds a port the curves do not.

#include "tides/RefPortCurves.h"

#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

namespace velmora {

struct TurningPointText {
    QString Time;   // "HH:MM"
    QString Height; // metres to one decimal, as general number text
    friend bool operator==(const TurningPointText &, const TurningPointText &) = default;
};

struct RefPortStateRecord {
    static constexpr int kMaxTurningPoints = 15;

    // The day's high and low waters in time order at 1 to TurningPointCount; entry 0 and the
    // entries above the count hold empty texts.
    int16_t TurningPointCount = 0;
    std::array<TurningPointText, kMaxTurningPoints + 1> TurningPoints;
    QString HighWaterTime; // "HH:MM" of the governing high water
    QString Range;         // metres, as general number text
    int16_t Slot = 0;        // -6 to 6: slot k is the hour centred on HW + k
    int16_t MinutesLeft = 0; // 0 to 59, to the end of the slot
    QString PortName;

    // Minutes from the governing high water, positive after it. Beyond 390 after, or 389
    // before, the time lies outside the HW+6 (HW-6) hour and the slot only holds on to it.
    int16_t MinutesFromHighWater = 0;
    // The curve showed no high water near the time (a flat curve, a port without constants):
    // the texts are those of 00:00 and the port's diamonds give no stream.
    bool HighWaterFound = false;
    float RangeValue = 0; // Range read back as a number, metres

    friend bool operator==(const RefPortStateRecord &, const RefPortStateRecord &) = default;
};

// The states of the ports of RefPortList(), at the same index.
QList<RefPortStateRecord> &RefPortStates();

// One port's state at a time of day.
struct PortStateAt {
    QString HighWaterTime;
    float Range = 0;
    int16_t Slot = 0;
    int16_t MinutesLeft = 0;
    int16_t MinutesFromHighWater = 0;
    bool HighWaterFound = false;
    // The day's turning points (time of day in hours, height in metres), at most 15, in order.
    QList<TidePoint> TurningPoints;
};

// The time of day in whole minutes, 0 to 1440: the given hours (minutes rounded, halves to
// even, so 14.9958 is 15:00), or the clock's hour and minute when useGivenTime is false. Hours
// outside the day are held to its ends.
int MinutesOfDay(bool useGivenTime, float hours, QTime clock);

// The port's state on its curve at `minutesOfDay` after midnight of the curve day. The
// governing high water is the last one within six hours after the time, else the latest within
// seven hours before it; the range is taken over the 13 hours centred on the time.
PortStateAt RefPortStateAt(const RefPortCurveSamples &curve, int minutesOfDay);

// Slot and minutes left for a time `minutesAfter` after high water (negative: before it).
struct SlotPosition {
    int16_t Slot = 0;
    int16_t MinutesLeft = 0;
};
SlotPosition SlotForMinutesFromHighWater(int minutesAfter);

// Every port of the curves at one time. The names come from the curves' tables.
void UpdateRefPortStates(bool useGivenTime, float hours, QTime clock, const RefPortTables &tides,
                         QList<RefPortStateRecord> &states);
// The same on RefPortTides() and RefPortStates(), the clock being the program's PresentTime().
void UpdateRefPortStates(bool useGivenTime, float hours);

} // namespace velmora
