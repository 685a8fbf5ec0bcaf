#pragma once
// The process-wide state record. Every subsystem reads and writes its fields directly; nothing
// owns it. It starts all zero: flags false (flags are 16-bit, true = -1), numbers 0, texts
// empty. It stays a plain value: the diamond information window saves a copy of the whole
// record when it opens and assigns it back when it closes, so every field must copy deeply and
// nothing here may point elsewhere.
//
// Groups that other code names as one are spread through the record in its historical order:
// - the prediction time (PredictionDateTime): NowJulianDay, SelectedJulianDay,
//   SelectedDateJulianDay, SelectedDayOfYear, TodayDayOfYear, TodayYear, SelectedYear,
//   SelectedMonth, SelectedDay, SelectedTimeOfDay, RouteCalculatedFlag, TimeSetByUser;
// - the own-ship fix (GPSFixState): GPSLat, GPSLon, GPSSpeed, GPSCourse, GPSNewFix, RMCReceived,
//   GPSTimeText, GPSDateText, GPSFixExtraText, GPSInfoLines;
// - the displayed chart area (VisibleArea): VisibleLowerLat, VisibleLeftLon, VisibleUpperLat,
//   VisibleRightLon;
// - MarkedPoint, a position of its own.

#include "records/Diamond.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

struct ProgramState {
    // A latitude and longitude in decimal degrees, north and east positive.
    struct Position {
        float Lat = 0;
        float Lon = 0;
        friend bool operator==(const Position &, const Position &) = default;
    };

    // The stream at one ten-minute step of the shown diamond's day.
    struct DiamondStep {
        float Rate = 0;         // knots
        float Direction = 0;    // degrees true
        int16_t SlotOffset = 0; // hours from high water at the reference port, -6 to +6
        friend bool operator==(const DiamondStep &, const DiamondStep &) = default;
    };

    static constexpr int kDiamondDaySteps = 145; // entries 0 to 144

    int16_t RepaintEnabled = 0; // the repaint pass draws nothing while it is 0
    int16_t DebugStatusOn = 0;
    QString AppDataFolder;
    QString StreamFileName;       // diamond file chosen in the stream-file window
    int16_t StreamDiamondIndex = 0;
    QString HelpDocumentName;     // document the document viewer opens, without folder
    double SelectedDateJulianDay = 0; // the selected date at 00:00
    double NowJulianDay = 0;          // the present moment at the last clock capture
    double OptResultsTime = 0;        // departure last pointed at on the optimisation graph
    double OptResultsGraphStart = 0;
    double SelectedJulianDay = 0;     // the prediction time
    int16_t CommsTickCount = 0;       // fixes handled by the serial poll in its refresh cycle
    int16_t SelectedDayOfYear = 0;
    float TideRange = 0; // metres, range of the last predicted tide day
    int16_t TodayDayOfYear = 0;
    int16_t TodayYear = 0;
    // The day the reference-port tide curves were last computed for; the stream calculations
    // compare it with the day they need and recompute the tides when it differs.
    int16_t TideDayOfYear = 0;
    int16_t TideYear = 0;
    int16_t AheadSlotIndex = 0;
    int16_t AheadSlotTime = 0;
    int16_t SelectedYear = 0;
    int16_t SelectedMonth = 0;
    int16_t SelectedDay = 0;
    float SelectedTimeOfDay = 0;     // decimal hours, 0 to below 24, no seconds
    int16_t RouteCalculatedFlag = 0; // 1 (not -1) while calculation results are held
    int16_t TimeSetByUser = 0;       // the clock leaves the prediction time alone while set
    int16_t GPSPortOpen = 0;
    int16_t AISPortOpen = 0;
    int16_t NMEALoggingOn = 0;
    QString NMEALogFilePath;
    QString ReplayFilePath;
    int16_t PollPhase = 0; // 0: the next serial poll reads the GPS port, 1: the AIS port
    int16_t GPSInputOn = 0;
    int16_t AISInputOn = 0;
    int16_t AISReady = 0;
    int16_t LogReplayOn = 0;
    int16_t LogCommentPending = 0;
    int16_t HistoricalPlotMode = 0; // 1 while a recorded track is shown as a chart plot
    QString TrackFilePath;
    std::array<QString, 4> GPSInfoLines; // position, course and speed texts of the fix
    std::array<QString, 4> MouseInputTexts;
    int16_t ClockStepCounter = 0;
    QString GPSTimeText;
    float MouseInputLat = 0;
    float MouseInputLon = 0;
    float GPSLat = 0;
    float GPSLon = 0;
    float GPSSpeed = 0;  // knots over ground
    float GPSCourse = 0; // degrees true over ground
    int16_t GPSNewFix = 0;
    int16_t RMCReceived = 0; // once set, GLL positions are ignored
    int16_t TrackPlotOn = 0;
    QString GPSDateText;
    QString GPSFixExtraText;
    int16_t RMBWaypointActive = 0;
    double NextTrackLogTime = 0; // Julian day
    int16_t RouteByClickOn = 0;
    int16_t HoverPointOn = 0; // a chart waypoint lies under the pointer
    float HoverPointLat = 0;
    float HoverPointLon = 0;
    QString HoverPointName;
    Position GoToPosition; // a latitude of 90 or more: nothing chosen
    float VisibleLowerLat = 0;
    float VisibleLeftLon = 0;
    float VisibleUpperLat = 0;
    float VisibleRightLon = 0;
    Position MarkedPoint;
    float CursorLat = 0; // chart position under the pointer
    float CursorLon = 0;
    float CursorClientX = 0; // the pointer over the chart view, in its client units
    float CursorClientY = 0;
    Position CalculationStartPoint; // both 0: no origin for the cursor's range and bearing
    float ChartZoom = 0;            // 1.0 = 100 %
    int16_t ZoomRectMode = 0;
    int16_t ShowCogTrack = 0;
    int16_t ConstructionVectorsShown = 0;
    int16_t LastCalculationKind = 0; // 0 none, 1 route, 2 course over ground or drift
    QString RouteSummaryText;        // shown at the end of the main window's caption
    QString ImageFileName;           // the dive site whose pictures the picture viewer shows (its name, not a file)
    int16_t RouteDragOn = 0;
    int16_t DragPointIndex = 0;
    float DividerRefLat = 0; // a latitude of 0: no point
    float DividerRefLon = 0;
    float DividerEndLat = 0; // a latitude of 0: no point
    float DividerEndLon = 0;
    float DividerRange = 0;   // nautical miles
    float DividerBearing = 0; // degrees true
    int16_t DividersOn = 0;
    float HighlightLat = 0;
    float HighlightLon = 0;
    int16_t HighlightOn = 0;
    int16_t HighlightState = 0; // set while an item lies under the pointer
    int16_t HighlightKind = 0;  // 1 a waypoint of the chart's set, 2 a route point
    int16_t CogAnimationStep = 0; // course-over-ground point that carries the time label, 0 none
    QString CogLabelText;
    int16_t HighlightIndex = 0;
    float AISMarkLat = 0;
    float AISMarkLon = 0;
    int16_t AISMarkOn = 0;
    int16_t MOBMarkOn = 0;
    float MOBMarkLat = 0;
    float MOBMarkLon = 0;
    int16_t TidesAtCursor = 0; // port record the tide window is opened at, when above 0
    int16_t ClickPixelX = 0;
    int16_t AnimationDirection = 0; // 0 stopped, 1 forwards, 2 backwards
    int16_t AnimationStep = 0;
    int16_t AnimationPaused = 0; // set from the first Forward, Reverse or Pause until the exit: the animation runs only while it is set
    Diamond ShownDiamond;        // the diamond the diamond information window shows
    QString ShownDiamondTitle;   // caption text handed to the stream-rate graph
    float DepartureStep = 0;     // hour of the first candidate departure
    QList<float> DepartureTimes; // passage hours per candidate departure, from index 0
    std::array<DiamondStep, kDiamondDaySteps> DiamondDaySeries{};
    std::array<double, kDiamondDaySteps> DiamondDayPower{};

    friend bool operator==(const ProgramState &, const ProgramState &) = default;
};

// The one record of the run.
ProgramState &State();

} // namespace velmora
