/*
 * Gives the instrument tests a chart window that records each call made on it instead of drawing,
 * and two ways to put the program's globals into a start state. SeedChartHome serves tests that
 * load a main window, and InstrumentsHome serves tests that work the instruments alone. Both end
 * in ResetInstrumentState and fix the clock. InstrumentsHome keeps its clock behind a shared
 * pointer, so SetClock moves the time the program reads. BabelTrack runs gpsbabel over a log and
 * parses its unicsv output into fixes, which ExpectTrackIsBabels compares point by point with the
 * program's track.
 */
#include "InstrumentsTestSupport.h"

#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "core/Calendar.h"
#include "core/CoreFolders.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsStart.h"
#include "instruments/LogReplay.h"
#include "instruments/NmeaRecording.h"
#include "instruments/PortAssembly.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "mainwindow/ChartWindowModel.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <QFile>

namespace velmora::test {

// Construction passes this object to SetChart and destruction passes nullptr, so when two charts
// are alive at once, destroying either one leaves no chart installed.
InstrumentsChart::InstrumentsChart() { SetChart(this); }
InstrumentsChart::~InstrumentsChart() { SetChart(nullptr); }

void InstrumentsChart::SetStatusPanelText(int panel, const QString &text)
{
    // Only panel 1 is recorded, in call order; texts sent to any other panel are dropped.
    if (panel == 1)
        panel1.append(text);
}
void InstrumentsChart::SetMenuEnabled(const QString &name, bool enabled) { menuEnabled[name] = enabled; }
void InstrumentsChart::SetMenuCaption(const QString &name, const QString &caption) { menuCaption[name] = caption; }
// QHash::value gives a default value for a name never set, so an untouched menu reads as disabled
// with an empty caption; tests that need the other default pass true as value's second argument.
bool InstrumentsChart::MenuEnabled(const QString &name) const { return menuEnabled.value(name); }
QString InstrumentsChart::MenuCaption(const QString &name) const { return menuCaption.value(name); }
// This method and the ones below only count or append, so a test can read afterwards how many
// repaints, clock steps, located points and cursor texts the code asked for.
void InstrumentsChart::RefreshChart() { ++refreshes; }
void InstrumentsChart::LocatePoint(float lat, float lon) { locatedPoints.append(GeoPoint{lat, lon}); }
void InstrumentsChart::LocateGPS(float lat, float lon) { locatedFixes.append(GeoPoint{lat, lon}); }
void InstrumentsChart::CursorInfoText(const QString &latText, const QString &lonText)
{
    // One entry per call, with the two texts joined by a single space.
    cursorInfo.append(latText + u' ' + lonText);
}
void InstrumentsChart::Timer1Routine() { ++clockSteps; }
// A timer never set reads as off, with interval 0.
bool InstrumentsChart::TimerEnabled(ChartTimer timer) const { return timerOn.value(timer); }
void InstrumentsChart::SetTimerEnabled(ChartTimer timer, bool enabled) { timerOn[timer] = enabled; }
int InstrumentsChart::TimerInterval(ChartTimer timer) const { return timerInterval.value(timer); }
void InstrumentsChart::SetTimerInterval(ChartTimer timer, int ms) { timerInterval[timer] = ms; }

// Replaces each instrument global with a default-constructed value, recreates the instrument
// lists, empties the AIS target table and its pending fragments, and installs the AIS instrument
// hooks, so every test starts alike whatever the one before it left.
void ResetInstrumentState()
{
    State() = ProgramState{};
    CreateInstrumentLists();
    NmeaRecorder() = NmeaRecordingState{};
    GpsStreamAssembly() = SentenceAssembly{};
    AisStreamAssembly() = SentenceAssembly{};
    GpsDetails() = GpsDetailReadouts{};
    SerialPoll() = SerialPollState{};
    LogReplay() = LogReplayState{};
    ResetAISTargets();
    ResetAISFragments();
    InstallAisInstrumentHooks();
}

Folders SeedChartHome(const QTemporaryDir &home)
{
    const Folders folders{home.filePath(QStringLiteral("program")), home.filePath(QStringLiteral("config")),
                          home.filePath(QStringLiteral("pictures"))};
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns
    // a value; a failed copy is reported and the folders are still made.
    EXPECT_TRUE(SeedProgramFolder(folders.programFolder, QStringLiteral(VELMORA_SAMPLE_DIR)));
    QDir().mkpath(folders.appDataFolder);
    MakeDataFolder(folders.appDataFolder);
    MakeRoutesFolder(folders.programFolder);
    MakeWaypointsFolder(folders.programFolder);
    MakeTracksFolder(folders.programFolder);
    QDir().mkpath(folders.programFolder + QStringLiteral("/VelmoraFiles/My Dive Sites"));
    QDir().mkpath(folders.picturesFolder);
    // The reset must come before AppDataFolder is set, because replacing ProgramState would clear
    // it again.
    ResetInstrumentState();
    State().AppDataFolder = folders.appDataFolder;
    Startup().DataFolder = folders.programFolder;
    // Clears the chart window hooks, so none left by an earlier test are called.
    ChartWindowServices() = ChartWindowHooks{};
    // A fixed 14 June 2025 at 10:00, so stamped dates match on every run; unlike InstrumentsHome's
    // clock, this one cannot be moved.
    SetClockSource([] { return QDateTime(QDate(2025, 6, 14), QTime(10, 0)); });
    return folders;
}

// The lambda given to SetClockSource copies the shared pointer rather than the time, so SetClock
// changes what it returns without installing a new source.
InstrumentsHome::InstrumentsHome()
    : m_clock(std::make_shared<QDateTime>(QDate(2025, 6, 14), QTime(10, 0)))
{
    Startup().DataFolder = m_dir.path();
    QDir().mkpath(TracksFolder());
    m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Velmora.ini")));
    // The store is owned by m_store and made current by raw pointer; the destructor body clears
    // the current store before the members, m_store among them, are destroyed.
    SettingsStore::SetCurrent(m_store.get());
    Configuration() = DefaultConfiguration(m_dir.path(), m_dir.path());
    ResetInstrumentState();
    auto clock = m_clock;
    SetClockSource([clock] { return *clock; });
}

InstrumentsHome::~InstrumentsHome()
{
    // The clock source holds a copy of m_clock's pointer and is dropped first.
    SetClockSource(nullptr);
    SettingsStore::SetCurrent(nullptr);
    AisInstrumentServices() = AisInstrumentHooks{};
    ResetInstrumentState();
    // ResetInstrumentState ends by installing the AIS hooks again, so they are cleared once more
    // to leave none behind.
    AisInstrumentServices() = AisInstrumentHooks{};
}

QString InstrumentsHome::TracksFolder() const { return m_dir.filePath(QStringLiteral("VelmoraFiles/Tracks")); }
QString InstrumentsHome::Track(const QString &name) const
{
    // For example, Track("gll") gives <temp>/VelmoraFiles/Tracks/gll.nmea.
    return TracksFolder() + u'/' + name + QStringLiteral(".nmea");
}
void InstrumentsHome::SetClock(const QDateTime &time) { *m_clock = time; }

double JulianDayOf(const QDateTime &time)
{
    // Each field is narrowed to int16_t for JulianDay; seconds are passed, and milliseconds are
    // dropped.
    return JulianDay(int16_t(time.date().day()), int16_t(time.date().month()), int16_t(time.date().year()),
                     int16_t(time.time().hour()), int16_t(time.time().minute()), int16_t(time.time().second()));
}


QString SampleLogPath()
{
    return QStringLiteral(VELMORA_SAMPLE_DIR "/VelmoraFiles/Tracks/Portsmouth to Cowes.nmea");
}

std::optional<QList<BabelFix>> BabelTrack(const QString &path, const QString &input)
{
    // -t reads the tracks, and -o unicsv -F - writes comma-separated values with a header line to
    // standard output.
    const auto out = RunOracle(QStringLiteral("gpsbabel"),
                               {QStringLiteral("-t"), QStringLiteral("-i"), input, QStringLiteral("-f"), path,
                                QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"), QStringLiteral("-")});
    // nullopt means the oracle gave no output, which callers ASSERT on; empty output is not a
    // failure and gives an empty list.
    if (!out)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QList<BabelFix>{};
    // Columns are found by name in the header, so their order does not matter; a missing column
    // gives index -1, which field turns into an empty string, read as 0 or an empty text, as Speed
    // would be for a log without one.
    const QStringList header = lines.takeFirst().trimmed().split(u',');
    const auto column = [&header](const char *name) { return header.indexOf(QLatin1String(name)); };
    QList<BabelFix> fixes;
    for (const QString &line : lines) {
        const QStringList f = line.trimmed().split(u',');
        const auto field = [&f](qsizetype i) { return i >= 0 && i < f.size() ? f[i] : QString(); };
        BabelFix fix;
        fix.lat = field(column("Latitude")).toDouble();
        fix.lon = field(column("Longitude")).toDouble();
        fix.speed = field(column("Speed")).toDouble();
        fix.course = field(column("Course")).toDouble();
        fix.date = field(column("Date"));
        fix.time = field(column("Time"));
        fixes.append(fix);
    }
    return fixes;
}

void ExpectTrackIsBabels(const QList<TrackPointRecord> &points, qsizetype first, const QList<BabelFix> &babel,
                         bool timesOnly)
{
    // 1852 m per nautical mile over 3600 s, so 1 knot is about 0.5144 m/s; p.Speed is in knots and
    // gpsbabel's speed is in metres a second.
    constexpr double kKnotInMetresPerSecond = 1852.0 / 3600.0;
    // Points before first are not compared; the rest must match gpsbabel's count, or the loop
    // would index past the end of points.
    ASSERT_EQ(points.size() - first, babel.size());
    // Pads to two digits, so 9 gives "09", to match hh:mm:ss and YYYY/MM/DD.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); };
    for (qsizetype i = 0; i < babel.size(); ++i) {
        const BabelFix &b = babel[i];
        const TrackPointRecord &p = points[first + i];
        SCOPED_TRACE(i);
        ASSERT_NEAR(p.Lat, b.lat, 2e-5);
        ASSERT_NEAR(p.Lon, b.lon, 2e-5);
        ASSERT_EQ(two(p.Hour) + u':' + two(p.Minute) + u':' + two(p.Second), b.time);
        if (timesOnly)
            continue;
        ASSERT_NEAR(p.Speed * kKnotInMetresPerSecond, b.speed, 0.01);
        ASSERT_EQ(QString::number(p.Course, 'f', 1), QString::number(b.course, 'f', 1));
        // Years are kept as two digits, so Year 25, Month 6, Day 14 becomes "2025/06/14" with "20"
        // in front.
        ASSERT_EQ(QStringLiteral("20") + two(p.Year) + u'/' + two(p.Month) + u'/' + two(p.Day), b.date);
    }
}

} // namespace velmora::test
