#pragma once
// The seam between the main window and the subsystems: the hooks each subsystem fills in its
// Install<Subsystem>Commands and the main window calls, the openers of windows by name, and the
// PC clock that every window reads the present from. It lives below every subsystem so that
// none of them needs the main window to reach it.

#include "records/Diamond.h"
#include "records/ProgramState.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// ---- The PC clock, replaceable so that tests can set the time.

using ClockSource = std::function<QDateTime()>;
// A null source restores the system clock.
void SetClockSource(ClockSource source);
QDateTime PresentTime();

// ---- Services of subsystems that the main window calls. Each is optional: while one is not
// set, the step that would call it is passed over.

struct WindAtPoint {
    float speed = 0;     // knots
    float direction = 0; // degrees true, where the wind comes from
};

// The stream the display pass found at one diamond, as the stream export writes it.
struct DiamondStreamValue {
    QString StreamId;    // "<chart number>-<diamond reference>", up to 10 characters
    double Lat = 0;      // degrees, the diamond's single-precision position widened
    double Lon = 0;
    float Direction = 0; // whole degrees true, the way the stream runs
    float Rate = 0;      // knots, to one decimal
};

struct ChartWindowHooks {
    // Streams: the reference ports' state for the prediction time (useGivenTime: for timeOfDay,
    // else for the PC clock's time of day).
    std::function<void(bool useGivenTime, float timeOfDay)> UpdateRefPortStates;
    // Wind: the wind of the GRIB wind file at a place and time; nothing when no grid point
    // reaches it.
    std::function<std::optional<WindAtPoint>(float lat, float lon, int16_t dayOfYear, int16_t year, float timeOfDay)>
        GetWindAt;
    // Wrecks: the user's dive sites for the chart.
    std::function<void()> LoadUserSites;
    // Instruments: closes the serial ports this program opened; run when the main window closes.
    std::function<void()> CloseSerialPorts;
    // Streams, F8: the diamond-file window, then the chosen file into the raw diamond table.
    std::function<void()> LoadDiamondFile;
    // Streams, F12: the raw diamond to append to Diamonds(); nothing when none is chosen.
    std::function<std::optional<Diamond>()> ChosenRawDiamond;
    // Streams, the display pass: the stream at every loaded diamond for the present
    // reference-port states; returns the number of loaded diamonds.
    std::function<int()> CalculateDiamondStreams;
    // Streams: what the last CalculateDiamondStreams found at diamond d (1 to the count it gave).
    std::function<DiamondStreamValue(int diamond)> DiamondStream;
    // Streams: writes one value record (and the position record into an empty file) to a stream
    // text file in `folder`, which exists; false after its own message.
    std::function<bool(const QString &folder, const QString &fileName, const QString &latitudeText,
                       const QString &longitudeText, const QString &dateText, const QString &timeText,
                       const QString &valueText)>
        SaveStreamsText;
    // Streams: the harmonic stream grid of the configured stream area, read from the program
    // folder and computed for the prediction time; and computed again after the prediction
    // time moved. The main window calls them only while HarmonicGridOn is set.
    std::function<void(const QString &programFolder)> LoadStreamGrid;
    std::function<void()> ComputeGridStreams;
    // AIS: the keys F2-F6 by key code on the target nearest the marked point (none: nothing),
    // and 0 for the chart's double-click, which opens the details window on the nearest target
    // (on the blank element 0 when there is none). Called only while AIS data arrive.
    std::function<void(int keyCode)> AisKey;
    // Instruments, the key G: the GPS-centred switch, which the key reaches whatever the state
    // of its menu item (a disabled item ignores its shortcut).
    std::function<void()> SwitchGpsCentred;
    // Openers of other subsystems' windows, by window name ("frmWreckFilter"), filled through
    // RegisterWindow by the subsystem that owns each window, in its Install<Subsystem>Commands:
    // those registrations are the list of owners. What a window needs to know it reads from the
    // shared records, as the main window leaves it there before asking.
    QHash<QString, std::function<void()>> OpenWindow;
};
ChartWindowHooks &ChartWindowServices();

// The one way a subsystem offers a window to be opened by name; a later registration under the
// same name replaces the earlier one (the main window is made anew in tests).
void RegisterWindow(const QString &windowName, std::function<void()> opener);

// Opens the named window through its registered opener; false (nothing happens, and a warning
// names the window) while no subsystem has registered one.
bool OpenWindow(const QString &windowName);

// The prediction time := the clock: time of day in whole minutes, the date, and NowJulianDay
// with the seconds. TodayDayOfYear and TodayYear are left to the clock step.
void ClockTimeCapture(ProgramState &state, const QDateTime &now);
// The clock's time of day in hours, seconds dropped (whole minutes).
float ClockTimeOfDay(const QTime &time);
// The prediction date := `date` (day of year, year, month, day).
void SetPredictionDate(ProgramState &state, const QDate &date);

} // namespace velmora
