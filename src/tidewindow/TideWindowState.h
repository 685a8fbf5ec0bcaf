#pragma once
// The tide window's state: one record for the whole run, shared by the tide window, its dialogs
// and sun windows, and read by the chart window (the tide window is opened on a port picked on
// the chart). The day's curve, layers and high and low waters themselves are the tide
// prediction's tables (TidePrediction()); this record holds what the window derives from them
// and the date and port it shows.
//
// The window's date (TideDay, TideMonth, TideYear, TideDayOfYear) is the one truth for what is
// predicted and shown: every day is predicted with its own year and month. TideYear is the
// chart window's TideWindowYear, which the chart's keys and animation write.

#include "tides/HarmonicConstants.h"
#include "tides/TideHtPrediction.h"

#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// The month sun table: per day of the month (1 to 31) the date text and the six event times of
// the sunrise window's last computation. Row 0 and columns 0 and 8 stay empty.
struct SunTable {
    enum Column { DateColumn = 1, NauticalDawn = 2, CivilDawn = 3, Sunrise = 4, Sunset = 5, CivilDusk = 6,
                  NauticalDusk = 7, ColumnCount = 9 };
    static constexpr int RowCount = 32;

    std::array<std::array<QString, ColumnCount>, RowCount> Text;   // times "HH:MM" or "None"
    std::array<std::array<float, ColumnCount>, RowCount> Times{}; // decimal hours; column 1 the day
    QString PortName;      // the port label when the table was computed ("User entry" for a typed one)
    QString LatitudeText;  // the position texts used, trimmed
    QString LongitudeText;

    // Empties rows 1 to 31, columns 1 to 8, as the window's load and the date entry do.
    void Clear();
    // Whether the sunrise window has filled the table (day 1 has its date text).
    bool Computed() const { return !Text[1][DateColumn].isEmpty(); }
};

// The four principal phases of the lunation whose new moon lies nearest the middle of a month.
struct LunarPhases {
    struct Phase {
        double JulianDay = 0; // instant of the phase (the dynamical time of the series)
        QString Line;         // "   06 Jan 2025       FIRST QUARTER"
    };
    std::array<Phase, 4> List; // in time order
    int Count = 0;             // 4 after a computation
    QString Text;              // four blanks and CR, then every line followed by CR
};

struct TideWindowState {
    // The window's date; TideYear is TideYear() below.
    int TideDay = 0;           // day of the month
    int TideMonth = 0;         // 1 to 12
    int16_t TideDayOfYear = 0; // 1 to 366
    // The day the window was last predicted for (the prediction time's "tide-window day").
    int16_t TideWindowDay = 0;

    // The window's port.
    QString TidePortName;
    float TidePortLatitude = 0;  // degrees, north positive
    float TidePortLongitude = 0; // degrees, east positive
    int PortZoneOffset = 0;      // hours of the port's time-zone letter, for the sun times
    float UserDepth = 0;         // the window's load sets 0; nothing else writes it
    double ClockHours = 0;       // the clock's time of day when the port or month was last set

    // What the last prediction and drawing derived.
    int EventCount = 0;   // high and low waters in the prediction's list
    float DayRange = 0;   // metres, highest minus lowest sample of the day
    double SunriseTime = 0;
    double SunsetTime = 0;
    double AxisTop = 0;    // metres at the top and bottom edge of the curve box
    double AxisBottom = 0;
    double SpringNeapLag = 0; // hours from the day's first S2 high to the next M2 high
    int GaugeValue = 0;       // 0 to 39
    QString GaugeLeftLabel;   // "Springs" or "Neaps " (empty when no lag was found)
    QString GaugeRightLabel;  // "Neaps" or "Springs "
    // The samples of the day as last drawn outside the layers view; the hourly print and save
    // read it. Entry m (from 1) is the curve at (m - 1) / 6 hours.
    std::array<TidePoint, 501> DayCurveCopy{};
    // The day's prediction as text lines for the clipboard: lines 1 to DayTextLineCount.
    std::array<QString, 301> DayTextLines;
    int DayTextLineCount = 0;
    QString DayListCaption; // the list beside the curve
    // The port's constants as the layer column shows them, Z0, M2, S2, K1, O1, f4, f6.
    std::array<QString, 7> LayerConstantsTexts;

    int ReadoutFrozen = 0; // 1 while a click on the curve has frozen the mouse read-out
    int LayersMode = 0;    // 1 while the constituent-layers view is on

    SunTable Sun;
    LunarPhases Moon;
};

// The one record of the run.
TideWindowState &TideWindow();

// The window's year: the chart window's TideWindowYear.
int16_t &TideYear();

// The month table of high and low waters that the diamond window's month report fills and the
// tide options empty (ClearMonthTable).
MonthTable &TideMonthTable();

} // namespace velmora
