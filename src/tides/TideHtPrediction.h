#pragma once
// Tidal heights at one port for one day by the simplified harmonic method (NP 159): a mean
// level, the four constituent groups M2, S2, K1 and O1, and the shallow-water corrections of
// the fourth- and sixth-diurnal tides. The curve is sampled every ten minutes; its high and
// low waters are its turning points.
//
// Times are hours from midnight in the time of the port's constants; the port's time-zone
// letter is not applied. With summer time on, the day starts an hour earlier, so its times
// read as those of a clock one hour ahead.

#include "tides/HarmonicConstants.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// A time in hours and a height (or a contribution to it) in metres.
struct TidePoint {
    float Time = 0;
    float Height = 0;
    friend bool operator==(const TidePoint &, const TidePoint &) = default;
};

// The parts of one ten-minute sample of the harmonic method.
struct HarmonicTerms {
    float t = 0; // hours from 00:00 of the first day of the run
    float M2 = 0;
    float S2 = 0;
    float K1 = 0;
    float O1 = 0;
    float Fourth = 0; // fourth-diurnal shallow-water term
    float Sixth = 0;  // sixth-diurnal shallow-water term
};

// The terms of a port every ten minutes for 50 hours from 00:00 of `firstDay` (300 samples),
// with the speeds and factor changes of that day. `m2Amplitude` stands in for the port's M2H
// (the month's value where the caller has one). Element n is the sample at t = n / 6 hours.
QList<HarmonicTerms> HarmonicDaySamples(const HarmonicConstantsRecord &port, float m2Amplitude, int16_t year,
                                        int16_t firstDay);

// The sum of the M2, S2, K1 and O1 terms alone (no mean level, no shallow-water terms) of a set
// of constants at t hours after 00:00 of `day`, with that day's speeds and factor changes.
float ConstituentSumAt(const HarmonicConstantsRecord &constants, int16_t year, int16_t day, float t);

// The tide window's day, kept until the next prediction.
struct TidePredictionTables {
    // The layers, in order: the M2, S2, K1 and O1 terms, the fourth- and sixth-diurnal terms,
    // and the month's mean level. A height is the sum of its seven layer values.
    enum Layer { M2Layer, S2Layer, K1Layer, O1Layer, FourthLayer, SixthLayer, MeanLevelLayer, LayerCount };

    // Entry m (from 1) is the curve at (m - 1) / 6 hours; entry 0 is not used.
    std::array<TidePoint, 501> TideEvents{};
    std::array<std::array<TidePoint, 201>, LayerCount> TideLayers{};
    // Entries 1 to 15: the day's high and low waters in time order, alike.
    std::array<TidePoint, 16> HighLowWaterList{};
    float MonthMeanLevel = 0;
    int16_t TideCurvePointCount = 0; // curve points the tide window draws (0:00 to 24:20)
};

TidePredictionTables &TidePrediction();

// Predicts one day of year `day` of `year` for a port; `month` (1 to 12) chooses the monthly
// mean level and M2 amplitude, any other month the port's Z0 and M2H. Fills the curve, the
// layers, the mean level and the point count, clears the high and low waters, and returns the
// step count (the samples computed plus one, 301).
int16_t PredictDayHeights(const HarmonicConstantsRecord &port, int16_t year, int16_t month, int16_t day,
                          bool daylightSavings, TidePredictionTables &tables);

// The tide window's prediction: the port is record HomePortRecord of the area file that the
// configuration names (returned in `portRecordNumber`); the year and month come from the
// prediction date, only the day from `day`. False, with `error` set and the tables cleared (a
// day without tide, never one of NaN), when the file or the record cannot be read, when the
// record is damaged ("Port record N of <file> is damaged") and when the configured name is not
// a plain file name ("52 = Bad file name or number"). A caller that predicts many days shows
// that text once, not once per day.
bool PredictDayHeights(const QString &programFolder, int16_t &portRecordNumber, int16_t day, int16_t &stepCount,
                       QString *error = nullptr);

// Enters the turning points of curve points 1 to 146 into the high and low waters (at most 15;
// a turning point over two equal heights is not one) and sets `tideDayRange` to the highest
// minus the lowest height of points 1 to 145. `pointCount` becomes 146. Returns the count.
int16_t FindTurningPoints(int16_t &pointCount, TidePredictionTables &tables, float &tideDayRange);
// The same on TidePrediction() and the program state's TideRange.
int16_t FindTurningPoints(int16_t &pointCount);

// "HH:MM" of a turning point, as HoursToHHMM writes it, except that one at the day's closing
// midnight (the curve's last point, 24:00) is 23:59: it belongs to the day it was found in,
// where 00:00 would read as that day's start; the next day's list never holds it.
QString TurningPointTimeText(float hours);

// Days of a month, the day of the year of its first day and its full name in the user's
// language. A month outside 1 to 12 leaves `dayCount` and `monthName` as they were.
void DaysInMonth(int16_t year, int16_t month, int16_t &dayCount, int16_t &firstDay, QString &monthName);

// The tide window's month table of high and low waters: texts by day of the month (0 to 32),
// column (0 to 3) and entry (0 to 15).
using MonthTable = std::array<std::array<std::array<QString, 16>, 4>, 33>;

// Empties every entry whose three indexes are all from 1.
void ClearMonthTable(MonthTable &table);

// The tide window's month table (column 1 the times, column 2 the heights of entries 1 to 15,
// column 3 entry 1 the day's count) and its time of day in decimal hours, which the diamond
// window's month height report also fills.
MonthTable &TideWindowMonthTable();
float &TideWindowTimeOfDay();

} // namespace velmora
