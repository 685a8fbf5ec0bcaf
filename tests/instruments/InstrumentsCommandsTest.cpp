// The instruments on the main window loaded on the sample area: the replay window and items of
// both menus, "Track Plot &Off", the poll on CommsTimer, the track painters and the port release
// at shut-down.

#include "ais/AisInstrumentHooks.h"
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/CoreFolders.h"
#include "instruments/frmNMEAReplay.h"
#include "instruments/InputSwitching.h"
#include "instruments/InstallInstrumentsCommands.h"
#include "instruments/TrackArrays.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "platform/Folders.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class InstrumentsOnTheChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders = SeedChartHome(m_home);
        ASSERT_FALSE(testing::Test::HasFailure());

        m_chart = std::make_unique<frmChart>();
        InstallInstrumentsCommands(*m_chart);
        m_chart->Form_Load(m_folders);
        ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        m_chart.reset();
        ChartWindowServices() = ChartWindowHooks{};
        AisInstrumentServices() = AisInstrumentHooks{};
        SetClockSource(nullptr);
    }

    QString Tracks() const { return m_folders.programFolder + QStringLiteral("/VelmoraFiles/Tracks"); }
    void WriteLog(const QString &fileName, int fixes)
    {
        QByteArray text;
        for (int i = 0; i < fixes; ++i)
            text += (Sentence(QStringLiteral("GPRMC,1000%1.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,")
                                  .arg(i, 2, 10, QChar(u'0')))
                     + QStringLiteral("\r\n"))
                        .toLatin1();
        WriteBytes(Tracks() + u'/' + fileName, text);
    }
    QAction *Action(const char *name) const { return m_chart->findChild<QAction *>(QLatin1String(name)); }
    QTimer *Timer(ChartTimer timer) const { return m_chart->findChild<QTimer *>(TimerName(timer)); }

    // Chooses the action and does `work` in the replay window while it is open.
    void WithReplayWindow(const char *action, const std::function<void(frmNMEAReplay &)> &work)
    {
        bool opened = false;
        QTimer::singleShot(0, m_chart.get(), [&] {
            auto *window = qobject_cast<frmNMEAReplay *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            opened = true;
            work(*window);
            if (window->isVisible())
                window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        Action(action)->trigger();
        EXPECT_TRUE(opened);
    }
    static void Choose(frmNMEAReplay &window, const QString &fileName)
    {
        auto *list = window.findChild<QListWidget *>(QStringLiteral("trackFileBox"));
        const QList<QListWidgetItem *> items = list->findItems(fileName, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << fileName.toStdString();
        list->setCurrentItem(items[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }

    QTemporaryDir m_home;
    Folders m_folders;
    FakeSerialLayer m_serial;
    ScriptedMessages m_messages;
    std::unique_ptr<frmChart> m_chart;
};

TEST_F(InstrumentsOnTheChart, ReplayFromTheGpsMenu)
{
    WriteLog(QStringLiteral("Short.nmea"), 3);
    WriteLog(QStringLiteral("Trip.2025.nmea"), 1);
    ASSERT_TRUE(Action("mnuGPSReplay")->isEnabled());
    ASSERT_TRUE(Timer(ChartTimer::Timer1)->isActive());

    WithReplayWindow("mnuGPSReplay", [](frmNMEAReplay &window) {
        EXPECT_EQ(window.windowTitle(), "Replay Log File");
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), "Enter file name");
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("Label2"))->text(), "or click on an existing file.");
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("Label3"))->text(), "Replay Speed");
        auto *pace = window.findChild<QScrollBar *>(QStringLiteral("HScroll1"));
        EXPECT_EQ(pace->minimum(), 5);
        EXPECT_EQ(pace->maximum(), 150);
        EXPECT_EQ(pace->value(), 40);
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("txtFileName"));
        EXPECT_EQ(name->text(), "");
        // A name with a "." stays whole, so that this file and no other is replayed, and keeps
        // its dots as the user types on.
        Choose(window, QStringLiteral("Trip.2025.nmea"));
        EXPECT_EQ(name->text(), "Trip.2025");
        QTest::keyClicks(name, QStringLiteral(".1"));
        EXPECT_EQ(name->text(), "Trip.2025.1");
        // Refused characters typed or pasted are dropped; what the box held stays.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("S*h/o,r:t"));
        EXPECT_EQ(name->text(), "Short");
        name->setCursorPosition(2);
        name->insert(QStringLiteral("<?>"));
        EXPECT_EQ(name->text(), "Short");
        pace->setValue(5);
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_FALSE(window.isVisible());
    });
    const ProgramState &state = State();
    EXPECT_EQ(state.LogReplayOn, -1);
    EXPECT_EQ(Timer(ChartTimer::ReplayTimer)->interval(), 5);
    EXPECT_TRUE(Timer(ChartTimer::ReplayTimer)->isActive());
    EXPECT_FALSE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_FALSE(Action("mnuGPSReplay")->isEnabled());
    EXPECT_TRUE(Action("mnuGPSReplayHalt")->isEnabled());

    // Pause and resume.
    Action("mnuGPSReplayPause")->trigger();
    EXPECT_FALSE(Timer(ChartTimer::ReplayTimer)->isActive());
    EXPECT_EQ(Action("mnuGPSReplayPause")->text(), "Resume Log Replay");
    Action("mnuGPSReplayPause")->trigger();
    EXPECT_TRUE(Timer(ChartTimer::ReplayTimer)->isActive());
    EXPECT_EQ(Action("mnuGPSReplayPause")->text(), "Pause Log Replay");

    // The ticks run on the timer to the end of the file.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_messages.texts().isEmpty(); }, 5000));
    EXPECT_EQ(m_messages.texts(), QStringList{"End of Log file reached"});
    EXPECT_EQ(TrackPoints().size(), 5); // the dateless first point, then one a fix
    EXPECT_EQ(state.TrackPlotOn, -1);

    Action("mnuGPSReplayHalt")->trigger();
    EXPECT_EQ(state.LogReplayOn, 0);
    EXPECT_TRUE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_EQ(Timer(ChartTimer::Timer1)->interval(), 1000);
    EXPECT_TRUE(Action("mnuGPSReplay")->isEnabled());
    EXPECT_FALSE(Action("mnuGPSReplayHalt")->isEnabled());
}

// Replay and live GPS never drive the boat at once: GPS Enable, by its item or the toolbar's GPS
// button, waits for the halt, whether the replay runs, is paused or has finished. The replay
// adds to the track already shown.
TEST_F(InstrumentsOnTheChart, GpsEnableWaitsForTheReplaysHalt)
{
    WriteLog(QStringLiteral("Short.nmea"), 3);
    TrackPoints().append(TrackPointRecord{50.5f, -1.5f});
    const QList<TrackPointRecord> before = TrackPoints();
    int setUpWindows = 0;
    InstrumentSwitches().RunGpsLog = [&setUpWindows] {
        ++setUpWindows;
        return PortSetupOutcome{};
    };
    auto *gpsButton = m_chart->findChild<QPushButton *>(QStringLiteral("cmdSettings(4)"));
    ASSERT_NE(gpsButton, nullptr);
    const auto tryGpsEnable = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(Action("mnuGPSattach")->isEnabled());
        Action("mnuGPSattach")->trigger();
        m_messages.clear();
        gpsButton->click();
        // The button is seen while its menu item is not: it says why nothing happens.
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("GPS input waits for the log file replay")));
        m_messages.clear();
        mnuGPSattach_Click();
        EXPECT_EQ(setUpWindows, 0);
        EXPECT_EQ(State().GPSInputOn, 0);
    };

    WithReplayWindow("mnuGPSReplay", [](frmNMEAReplay &window) {
        Choose(window, QStringLiteral("Short.nmea"));
        window.findChild<QScrollBar *>(QStringLiteral("HScroll1"))->setValue(5);
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_EQ(State().LogReplayOn, -1);
    tryGpsEnable("running");
    Action("mnuGPSReplayPause")->trigger();
    tryGpsEnable("paused");
    Action("mnuGPSReplayPause")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_messages.texts().isEmpty(); }, 5000));
    EXPECT_EQ(m_messages.texts(), QStringList{"End of Log file reached"});
    tryGpsEnable("finished");
    ASSERT_GT(TrackPoints().size(), before.size());
    EXPECT_EQ(TrackPoints().mid(0, before.size()), before);

    Action("mnuGPSReplayHalt")->trigger();
    EXPECT_TRUE(Action("mnuGPSattach")->isEnabled());
    Action("mnuGPSattach")->trigger();
    EXPECT_EQ(setUpWindows, 1);
}

// The key G switches "GPS-centred" while GPS input is off, when its menu item is disabled.
TEST_F(InstrumentsOnTheChart, KeyGSwitchesCentringWhileGpsIsOff)
{
    ASSERT_FALSE(Action("mnuGPSCentre")->isEnabled());
    const int16_t before = Configuration().CentreOnGPS;
    const int16_t after = before == -1 ? 0 : -1;
    QTest::keyClick(m_chart->View(), Qt::Key_G);
    EXPECT_EQ(Configuration().CentreOnGPS, after);
    ConfigurationRecord stored;
    ASSERT_EQ(LoadConfiguration(m_folders.appDataFolder, stored), ConfigurationLoad::ReadFine);
    EXPECT_EQ(stored.CentreOnGPS, after);
    EXPECT_EQ(Action("mnuGPSCentre")->isChecked(), after == -1);
    m_chart->oGdViewer_KeyDown(71, 0);
    EXPECT_EQ(Configuration().CentreOnGPS, before);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

// With GPS input on, the status bar's last panel speaks of the boat only while a fix lies well
// off the chart: not before the first fix, and no longer once a fix is back on it.
TEST_F(InstrumentsOnTheChart, BoatOutOfChartBoundsOnlyWhileTheFixIsOff)
{
    ProgramState &state = State();
    const QString usual = m_chart->StatusPanelText(5);
    ASSERT_FALSE(usual.isEmpty());
    const auto repaintAt = [&](float lat, float lon) {
        state.GPSLat = lat;
        state.GPSLon = lon;
        m_chart->View()->viewport()->grab();
        return m_chart->StatusPanelText(5);
    };
    const ChartRecord &chart = CurrentChart();
    state.GPSInputOn = -1;
    EXPECT_EQ(repaintAt(0, 0), usual);
    EXPECT_EQ(repaintAt(chart.UpperLat + 1, chart.LeftLon), QStringLiteral("Boat out of Chart Bounds"));
    EXPECT_EQ(repaintAt((chart.UpperLat + chart.LowerLat) / 2, (chart.LeftLon + chart.rightLon) / 2), usual);
    state.GPSInputOn = 0;
    state.GPSLat = 0;
    state.GPSLon = 0;
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(InstrumentsOnTheChart, ReplayWindowWithoutAName)
{
    WithReplayWindow("mnuGPSReplay", [this](frmNMEAReplay &window) {
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(m_messages.texts(), QStringList{"No file name selected"});
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.ReplayAccepted());
        window.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(State().LogReplayOn, 0);
    EXPECT_TRUE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_TRUE(Action("mnuGPSReplay")->isEnabled());
    EXPECT_FALSE(Action("mnuGPSReplayHalt")->isEnabled());
}

TEST_F(InstrumentsOnTheChart, AisMenuTwinsByTheirHandlers)
{
    // The AIS menu is hidden; its items still run their handlers.
    WriteLog(QStringLiteral("Short.nmea"), 2);
    TrackPoints().append(TrackPointRecord{});
    WithReplayWindow("mnuAISReplay", [](frmNMEAReplay &window) {
        Choose(window, QStringLiteral("Short.nmea"));
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    EXPECT_EQ(State().LogReplayOn, -1);
    EXPECT_EQ(TrackPoints().size(), 1); // an AIS replay starts an empty track
    EXPECT_TRUE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_TRUE(Action("mnuAISReplayHalt")->isEnabled());
    Action("mnuAISReplayPause")->trigger();
    EXPECT_EQ(Action("mnuAISReplayPause")->text(), "Resume Log Replay");
    Action("mnuAISReplayHalt")->trigger();
    EXPECT_EQ(State().LogReplayOn, 0);
    EXPECT_EQ(Action("mnuAISReplayPause")->text(), "Pause Log Replay");
    EXPECT_TRUE(Action("mnuAISReplay")->isEnabled());
}

TEST_F(InstrumentsOnTheChart, TrackPlotOff)
{
    ProgramState &state = State();
    state.TrackPlotOn = -1;
    state.HistoricalPlotMode = 1;
    state.TrackFilePath = Tracks() + QStringLiteral("/replay.trk");
    TrackPoints().append(TrackPointRecord{50.8f, -1.1f, 10, 0, 0, 14, 6, 25, 4, 195});
    Action("mnutrackoff")->setEnabled(true); // as GPS input enables it
    Action("mnutrackoff")->trigger();
    EXPECT_EQ(state.TrackPlotOn, 0);
    EXPECT_EQ(state.TrackFilePath, "");
    EXPECT_EQ(state.HistoricalPlotMode, 1); // a historical plot stays
    EXPECT_EQ(TrackPoints().size(), 2);     // the points stay for the next time
}

TEST_F(InstrumentsOnTheChart, PollTrackPaintersAndShutDown)
{
    // The hooks the AIS dispatch calls back through.
    const AisInstrumentHooks &hooks = AisInstrumentServices();
    EXPECT_TRUE(hooks.HandleGPSSentence && hooks.QueueLogSentence && hooks.ClaimLogOnceFlag);

    // CommsTimer runs the poll.
    FakeSerialLayer::Port &port = m_serial.port(0);
    port.open = true;
    port.received = (Sentence("GPRMC,100000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,")
                     + QStringLiteral("\r\n"))
                        .toLatin1();
    State().GPSInputOn = -1;
    Timer(ChartTimer::CommsTimer)->start();
    EXPECT_TRUE(QTest::qWaitFor([] { return State().GPSNewFix == -1; }, 5000));
    State().GPSInputOn = 0;
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Timer(ChartTimer::CommsTimer)->isActive(); }, 5000));

    // The repaint pass reads the track through the painters.
    ChartPainters &painters = m_chart->findChild<ChartEngine *>()->Painters();
    ASSERT_TRUE(painters.GpsTrackUpperBound && painters.GpsTrackPoint);
    EXPECT_EQ(painters.GpsTrackUpperBound(), TrackPoints().size() - 1);
    EXPECT_GE(painters.GpsTrackUpperBound(), 1);
    EXPECT_FLOAT_EQ(painters.GpsTrackPoint(1).lat, float(50 + 48.36 / 60));
    TrackComments().last().Lines[0] = QStringLiteral("Noted");
    TrackComments().append(TrackCommentRecord{});
    EXPECT_EQ(painters.TrackCommentsUpperBound(), 1);
    EXPECT_EQ(painters.TrackComment(0).lines[0], "Noted");

    // Closing the window releases this program's ports only.
    m_serial.clearCalls();
    m_chart->close();
    EXPECT_EQ(m_serial.calls(), QStringList{"CloseAll"});
}

} // namespace
} // namespace velmora::test
