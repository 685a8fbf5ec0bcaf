// GPS input switched on the main window loaded on the sample area, through the real set-up
// window, on a socat pseudo-terminal: the menus, the poll, the live port kept across a
// recording start, and the message for a port that is not there.

#include "ais/AisInstrumentHooks.h"
#include "core/CoreFolders.h"
#include "instruments/frmPortLog.h"
#include "instruments/InputSwitching.h"
#include "instruments/InstallInstrumentsCommands.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "InstrumentsTestSupport.h"
#include "PtySupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Fixture with a loaded chart window on a seeded home folder and its own settings file, with
// serial port 0 mapped to the pty and the real Qt serial layer installed, so every test starts
// with GPS input off.
class SwitchesOnTheChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipped rather than failed where socat is absent, since no test here can run without the
        // pseudo-terminal pair.
        if (!m_pty.Started())
            GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
        m_folders = SeedChartHome(m_home);
        // An ASSERT inside SeedChartHome only returns from that helper, so its failure is checked
        // here to stop set-up before the chart loads.
        ASSERT_FALSE(testing::Test::HasFailure());
        m_store = std::make_unique<SettingsStore>(m_home.filePath(QStringLiteral("Velmora.ini")));
        // Made current before the chart exists, so the settings read during Form_Load come from
        // this temporary file.
        SettingsStore::SetCurrent(m_store.get());
        // Index 0 is what the set-up window calls port "1": typing "1" there later opens this pty,
        // as the first test checks with IsOpen(0).
        SetSerialPortPath(0, m_pty.Device());
        SetSerialLayer(&m_layer);

        m_chart = std::make_unique<frmChart>();
        InstallInstrumentsCommands(*m_chart);
        m_chart->Form_Load(m_folders);
        // The load must raise no message; any texts it did raise are printed with the failure.
        ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        // The chart goes first, then the ports, the layer, the store, the hook tables and the
        // clock are reset, so no global set by one test reaches the next.
        m_chart.reset();
        m_layer.CloseAll();
        SetSerialLayer(nullptr);
        SettingsStore::SetCurrent(nullptr);
        ChartWindowServices() = ChartWindowHooks{};
        AisInstrumentServices() = AisInstrumentHooks{};
        InstrumentSwitches() = InstrumentSwitchHooks{};
        SetClockSource(nullptr);
    }

    // Finds the menu item by object name; null if the chart has no such action.
    QAction *Action(const char *name) const { return m_chart->findChild<QAction *>(QLatin1String(name)); }
    QTimer *Timer(ChartTimer timer) const { return m_chart->findChild<QTimer *>(TimerName(timer)); }

    // Chooses the item and does `work` in the set-up window while it is open.
    void WithSetUpWindow(const char *action, const std::function<void(frmPortLog &)> &work)
    {
        bool opened = false;
        // The action opens a modal window whose own event loop runs this zero-delay shot, so
        // `work` runs while the window is up; any window still open afterwards is cancelled so
        // trigger() can return.
        QTimer::singleShot(0, m_chart.get(), [&] {
            auto *window = qobject_cast<frmPortLog *>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda, so `opened` stays false and the
            // check after the trigger reports it.
            ASSERT_NE(window, nullptr);
            opened = true;
            work(*window);
            if (window->isVisible())
                window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        Action(action)->trigger();
        // False means the action opened no modal window.
        EXPECT_TRUE(opened);
    }
    // Fills the recording box, port and file name as a user would, then presses OK; recording
    // stays off unless asked.
    static void Confirm(frmPortLog &window, const QString &port, const QString &name, bool record = false)
    {
        window.findChild<QCheckBox *>(QStringLiteral("chkNmeaLogOn"))->setChecked(record);
        window.findChild<QComboBox *>(QStringLiteral("cmbGPSPort"))->setEditText(port);
        window.findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(name);
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }

    QTemporaryDir m_home;
    Folders m_folders;
    std::unique_ptr<SettingsStore> m_store;
    PtyPair m_pty;
    QtSerialLayer m_layer;
    ScriptedMessages m_messages;
    std::unique_ptr<frmChart> m_chart;
};

TEST_F(SwitchesOnTheChart, GpsEnableRecordingAndDisable)
{
    ASSERT_TRUE(Action("mnuGPSattach")->isEnabled());
    // Cancelled: no message, input off, nothing left open.
    WithSetUpWindow("mnuGPSattach", [](frmPortLog &) {});
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_FALSE(m_layer.IsOpen(0));

    // Port "1" is index 0, the pty, so enabling input succeeds and opens it.
    WithSetUpWindow("mnuGPSattach", [](frmPortLog &window) { Confirm(window, QStringLiteral("1"), QStringLiteral("trip")); });
    ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(State().GPSInputOn, -1);
    EXPECT_TRUE(m_layer.IsOpen(0));
    // While input is on, the comms timer runs and Timer1 is stopped; disconnecting swaps them
    // back.
    EXPECT_TRUE(Timer(ChartTimer::CommsTimer)->isActive());
    EXPECT_FALSE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_FALSE(Action("mnuGPSattach")->isEnabled());
    EXPECT_TRUE(Action("mnuPosGpsDisconnect")->isEnabled());
    EXPECT_TRUE(Action("mnuLogGPS")->isEnabled());
    EXPECT_FALSE(Action("mnuGPSReplay")->isEnabled());
    EXPECT_NE(m_chart->findChild<QWidget *>(QStringLiteral("frmgpsdetail")), nullptr);

    // Recording started while input is on keeps the live port open. The settings name another
    // port and receiver since the enable: the window shows the ones input reads, offers no
    // other, and leaves the settings for the next enable.
    Configuration().GPSPort = 5;
    // The settings now name a different port, receiver type and baud code from the ones input
    // opened.
    Configuration().GPSType.setText(QStringLiteral("6"));
    Configuration().GPSBaudCode = 6;
    WithSetUpWindow("mnuLogGPS", [](frmPortLog &window) {
        const auto *port = window.findChild<QComboBox *>(QStringLiteral("cmbGPSPort"));
        const auto *type = window.findChild<QComboBox *>(QStringLiteral("cmbGPSType"));
        EXPECT_EQ(port->currentText(), QStringLiteral("1"));
        EXPECT_EQ(type->currentText(), QStringLiteral("Standard NMEA 0183"));
        EXPECT_FALSE(port->isEnabled() || type->isEnabled());
        Confirm(window, QStringLiteral("1"), QStringLiteral("trip"), true);
    });
    // The recording window's OK leaves these three settings as they were.
    EXPECT_EQ(Configuration().GPSPort, 5);
    EXPECT_EQ(Configuration().GPSType.text(), QStringLiteral("6"));
    EXPECT_EQ(Configuration().GPSBaudCode, 6);
    EXPECT_EQ(State().NMEALoggingOn, -1);
    EXPECT_TRUE(m_layer.IsOpen(0));
    EXPECT_TRUE(Action("mnuStopGPSDataLog")->isEnabled());
    ASSERT_TRUE(m_pty.Send(Sentence(QStringLiteral("GPRMC,100000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"))
                               .toLatin1() +
                           "\r\n"));
    // Gives the sentence time to reach the program's end of the line before the poll reads it.
    QThread::msleep(60);
    // The poll is run once by hand from phase 0 instead of waiting for the comms timer.
    State().PollPhase = 0;
    SerialPollTick(PresentTime());
    // 50 degrees 48.36 minutes is 50 + 48.36 / 60 = 50.806.
    EXPECT_NEAR(State().GPSLat, 50.806, 1e-3);

    Action("mnuPosGpsDisconnect")->trigger();
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_FALSE(Timer(ChartTimer::CommsTimer)->isActive());
    EXPECT_TRUE(Timer(ChartTimer::Timer1)->isActive());
    EXPECT_TRUE(Action("mnuGPSattach")->isEnabled());
    EXPECT_TRUE(Action("mnuGPSReplay")->isEnabled());
    EXPECT_EQ(m_chart->findChild<QWidget *>(QStringLiteral("frmgpsdetail")), nullptr);
}

TEST_F(SwitchesOnTheChart, APortThatIsNotThereIsNamed)
{
    // Port "4" is index 3, which has no device set, so opening it fails and input stays off.
    WithSetUpWindow("mnuGPSattach", [](frmPortLog &window) { Confirm(window, QStringLiteral("4"), QStringLiteral("trip")); });
    EXPECT_EQ(m_messages.texts(),
              QStringList{"The Comm Port 4 requested for the GPS does not exist or is in use.\r\n"
                          "Use the Configure GPS menu to see what available ports are on this PC."});
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_TRUE(Action("mnuGPSattach")->isEnabled());
}

} // namespace
} // namespace velmora::test
