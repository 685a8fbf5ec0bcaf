#pragma once
// Height curves of the reference ports that the loaded tidal diamonds use: for each, three days
// of ten-minute samples around the curve day, on which the stream computations find the ports'
// high waters and ranges.

#include "tides/HarmonicConstants.h"
#include "tides/TideHtPrediction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace velmora {

struct ConfigurationRecord;
struct ProgramState;

// Samples 1 to 144 are the day before the curve day (00:00 to 23:50), 145 to 288 the curve day
// and 289 to 433 the day after (00:00 to 24:00); samples 0 and 434 to 640 stay 0. Each holds its
// time of day, which starts again at 0 on each day, so sample 145 + T / 10 is T minutes after
// the curve day's midnight.
using RefPortCurveSamples = std::array<TidePoint, 641>;

struct RefPortTables {
    // Element p is record p of "Refports.hc" (reference port p); element 0 is empty.
    QList<HarmonicConstantsRecord> RefPortRecord;
    // Element i belongs to entry i of the reference-port list (from 1); element 0 is empty.
    QStringList RefPortNames;
    QList<RefPortCurveSamples> RefPortCurve;
};

RefPortTables &RefPortTides();

// The month (1 to 12) of a day of the year by fixed ranges, the same in leap years: January 0 to
// 31, February 32 to 59, March 60 to 90, ... June 152 to 182, July 183 to 212, ... December 335
// to 366; 0 for any other day.
int MonthOfDayOfYear(int dayOfYear);

// One day of a port's curve: element j is the height at j / 6 hours after midnight of `day`
// (j = 0 to 147), with its time. The month of `day` chooses the mean level and M2 amplitude.
std::array<TidePoint, 148> DailyHeightCurve(const HarmonicConstantsRecord &port, int16_t year, int16_t day,
                                            bool daylightSavings);

// Rebuilds every reference port's record, name and curve for the curve day. `refPortList` is
// the chart engine's list of the diamonds' reference-port numbers, entries 1 to n (entry 0 not
// used). A day or year of 0 means the prediction date of `state`; both are stored in its
// TideDayOfYear and TideYear. "Refports.hc" is read from the program folder. A file that cannot
// be read is shown to the user, and the tables then hold only their empty entry 0. A port of the
// list without a record in the file is logged and keeps an empty name and a flat curve (no high
// water, so no stream); the other ports are built as usual. A damaged record of the file
// (IsSoundHarmonicRecord) is kept blank in the same way, and is named once a run.
void InitialiseTides(const QString &programFolder, const QList<int16_t> &refPortList, int16_t day, int16_t year,
                     ProgramState &state, const ConfigurationRecord &config, RefPortTables &tables);
// The same on the program's state, configuration and RefPortTides().
void InitialiseTides(const QString &programFolder, const QList<int16_t> &refPortList, int16_t day = 0,
                     int16_t year = 0);

// The clock step's day change: the curves stay those of the day InitialiseTides last ran for.
// Only a day of the year outside 0 to 366 is reported.
void ReinitialiseTodaysTides(int16_t dayOfYear, int16_t year);

} // namespace velmora
