#pragma once
// The tide window's day without its widgets: predicting the day of the window's date for its
// port, what the curve box derives from it (axis, springs-neaps gauge, the kept copy of the
// curve), the list of high and low waters and its text lines, and the read-outs of the time
// line, the pointer and the live height in the caption.
//
// Heights are texts with "." and no digit grouping in every locale.

#include "tidewindow/TideWindowState.h"
#include "tides/TideHtPrediction.h"

#include <QLoggingCategory>
#include <QString>
#include <QTime>
#include <optional>

namespace velmora {

// Failures the tide window passes over (a port it cannot list) are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcTideWindow)

struct ConfigurationRecord;

// The port's 31-character name field as stored, blanks included.
QString StoredPortName(const HarmonicConstantsRecord &port);

// The window's port from its record: position, zone offset (the time-zone letter's hours,
// blank 0) and name, trimmed or as stored.
void TakeTideWindowPort(const HarmonicConstantsRecord &port, TideWindowState &window, bool nameAsStored);

// The load step's port: record HomePortRecord of the configured area file. When it cannot be
// read the window has no port (position 0, no name, offset 0) and `error` says why.
bool LoadTideWindowPort(const QString &programFolder, const ConfigurationRecord &config, TideWindowState &window,
                        QString *error = nullptr);

// A draught, clearance or depth as typed: the number the text begins with (blanks skipped), a
// comma read as the decimal mark; 0 when it begins with none.
float ReadTypedMetres(const QString &text);

// Heights beyond this (metres, either sign) are no tide: the constants that give them are damaged.
inline constexpr float kMaxUsableHeight = 100;

// Whether every sample and layer value of the day is a number within the usable heights.
bool DayHeightsUsable(const TidePredictionTables &tables);

enum class DayPredictionResult {
    Predicted,
    PortUnreadable,  // the area file or the port record could not be read
    UnusableHeights, // the port's constants give no usable heights
};

// Predicts the window's day for the configured port (HomePortRecord of the configured area
// file): the sun times at the window's port position for the window's date, the day's curve
// for `dayOfYear` of `year` with that day's own month, its high and low waters, the day list
// and its text lines. A port that cannot be read or gives unusable heights leaves an empty day
// (no curve, no high or low water) and says why in `error`.
DayPredictionResult PredictTideWindowDay(const QString &programFolder, const ConfigurationRecord &config,
                                         int16_t dayOfYear, int16_t year, TideWindowState &window,
                                         TidePredictionTables &tables, QString *error = nullptr);

// The day's high and low waters, found on the predicted curve, into the window's list:
// EventCount, DayRange, DayListCaption and DayTextLines with their count.
void ListDayTides(TidePredictionTables &tables, TideWindowState &window, int16_t tideYear);

// The curve box's axis: the top is the whole metres above the highest main-curve height (at
// least 0), plus 1; the bottom -1 to -4 when the lowest height lies within those metres, the
// lowest height itself below -4 and 0 when nothing is negative. The layers view's bottom is -2.
struct CurveAxis {
    double Top = 1;
    double Bottom = 0;
};
CurveAxis DayCurveAxis(const TidePredictionTables &tables, int curveOption);
CurveAxis LayersCurveAxis(const TidePredictionTables &tables);

// The main curve and the second, dotted one (draught and clearance below it, option 3 only) of
// a display option: entry m (from 1) for each of the 500 samples; other options leave both at 0.
struct DayCurves {
    std::array<TidePoint, 501> Main{};
    std::array<TidePoint, 501> Second{};
    bool Dotted = false;
};
DayCurves DayCurvesFor(const TidePredictionTables &tables, int curveOption, float draught, float clearance);

// The springs-neaps gauge: how far the day's first M2 high after its first S2 high lags it.
struct SpringNeapGauge {
    bool Found = false;
    double Lag = 0; // hours
    int Value = 0;  // 0 to 39
    QString Left;   // "Springs" or "Neaps "
    QString Right;  // "Neaps" or "Springs "
};
SpringNeapGauge SpringNeapGaugeOf(const TidePredictionTables &tables);

// What drawing the day sets: the axis, the gauge (a day without a lag keeps the gauge and lag
// and empties its labels) and, outside the layers view, the kept copy of the curve.
void PlotDayState(const TidePredictionTables &tables, int curveOption, TideWindowState &window);

// The point of the curve nearest a time of day: round(hours / (1/6)) + 1, halves to the even
// point, the time kept within 0 to 24 hours.
int CurvePointAt(double hours);

// The read-out at a time of day: the nearest point's time and height, whether the tide rises
// there and its rate (metres per hour, between the point before and the point two after; none
// where both neighbours fall back on the point itself).
struct CurveReadout {
    int Point = 1;
    QString TimeText;   // "HH:MM"
    QString HeightText; // one decimal
    bool Rising = true;
    std::optional<double> Rate;
};
CurveReadout ReadoutAt(const TidePredictionTables &tables, double hours);

// The layers view's read-out at a point: each constituent's contribution and their sum.
struct LayerReadout {
    QString Z0, M2, S2, K1, O1, f4, f6, Sum;
};
LayerReadout LayerReadoutAt(const TidePredictionTables &tables, int point);

// "Velmora Tides     [Time Now 09:30 : Height = 3.2M.  : Rising @ 0.52 Mtrs/Hr]" for the clock
// time on the predicted day; nothing when the rate cannot be had.
std::optional<QString> LiveHeightCaption(const TidePredictionTables &tables, const QTime &now);

// "(Rising @ 0.52 Mtrs/Hr )", the pointer's rate label.
QString RateLabelText(const CurveReadout &readout);

} // namespace velmora
