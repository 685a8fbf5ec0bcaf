#pragma once
// What the instruments' tests share: a main window stand-in that records what the instruments
// ask of it, a clean instrument state over a temporary program folder, sentences with their
// checksums, the sample log, and gpsbabel's reading of a log as the oracle of fixes.

#include "chart/ChartPainters.h"
#include "core/ChartServices.h"
#include "instruments/TrackArrays.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>

// Texts print as text in failures.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace velmora::test {

// Records timers, menus, repaints and the other calls; installs itself for its lifetime.
class InstrumentsChart final : public ChartServices {
public:
    InstrumentsChart();
    ~InstrumentsChart() override;

    QHash<ChartTimer, bool> timerOn;
    QHash<ChartTimer, int> timerInterval;
    QHash<QString, bool> menuEnabled;
    QHash<QString, QString> menuCaption;
    int refreshes = 0;
    int clockSteps = 0;
    bool minimised = false;
    QStringList panel1; // texts written to status panel 1, in order
    QList<GeoPoint> locatedPoints;
    QList<GeoPoint> locatedFixes;
    QStringList cursorInfo; // "lat lon" per call

    void SetStatusPanelText(int panel, const QString &text) override;
    void SetMenuEnabled(const QString &name, bool enabled) override;
    void SetMenuCaption(const QString &name, const QString &caption) override;
    bool MenuEnabled(const QString &name) const override;
    QString MenuCaption(const QString &name) const override;
    void RefreshChart() override;
    void LocatePoint(float lat, float lon) override;
    void LocateGPS(float lat, float lon) override;
    void CursorInfoText(const QString &latText, const QString &lonText) override;
    void Timer1Routine() override;
    bool TimerEnabled(ChartTimer timer) const override;
    void SetTimerEnabled(ChartTimer timer, bool enabled) override;
    int TimerInterval(ChartTimer timer) const override;
    void SetTimerInterval(ChartTimer timer, int ms) override;
    bool WindowMinimized() const override { return minimised; }
};

// A temporary program folder with "VelmoraFiles/Tracks", a settings store, the configuration's
// defaults, a fixed clock and every instrument list, buffer and counter as at start.
class InstrumentsHome {
public:
    InstrumentsHome();
    ~InstrumentsHome();

    QString TracksFolder() const;
    QString Track(const QString &name) const; // <Tracks>/<name>.nmea
    void SetClock(const QDateTime &time);
    QDateTime Clock() const { return *m_clock; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::shared_ptr<QDateTime> m_clock;
};

// A program, configuration and pictures folder below `home` with the sample area and the
// user's folders, as a main window loaded in a test needs them; the instrument state as at
// start, with AppDataFolder, DataFolder and a fixed clock (14 June 2025, 10:00) set.
Folders SeedChartHome(const QTemporaryDir &home);

// Every instrument list, buffer and counter as at start, ProgramState cleared.
void ResetInstrumentState();

// The Julian day of a clock time, seconds included.
double JulianDayOf(const QDateTime &time);

// The sample area's recording (its lines: SampleLogLines of the AIS tests' support).
QString SampleLogPath();

// One fix as gpsbabel's unicsv gives it: degrees, metres a second, degrees, "YYYY/MM/DD",
// "hh:mm:ss".
struct BabelFix {
    double lat = 0;
    double lon = 0;
    double speed = 0;
    double course = 0;
    QString date;
    QString time;
};
// gpsbabel -t -i <input> -f <path> -o unicsv -F -: the track points in order.
std::optional<QList<BabelFix>> BabelTrack(const QString &path, const QString &input = QStringLiteral("nmea"));

// Expects points[first...] to be gpsbabel's fixes, one for one: positions within 2e-5 degrees
// (gpsbabel prints six decimals of a double, ours are singles), speed within 0.01 m/s (unicsv
// rounds to two decimals), course to its one decimal, date and time equal. With `timesOnly`
// the speed, course and date are not compared (a GLL has none).
void ExpectTrackIsBabels(const QList<TrackPointRecord> &points, qsizetype first, const QList<BabelFix> &babel,
                         bool timesOnly = false);

} // namespace velmora::test
