// GPS and AIS input switching, the centre switch, the recording items, the AIS display switches
// and the release before the port diagnosis, on a scripted serial layer with the set-up
// windows' outcome given by the test.

#include "ais/AisTargetTable.h"
#include "instruments/InputSwitching.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "SwitchesTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The port index here is 3 but the text says Comm Port 4: the message numbers ports from one, as
// the failed-final-open and AIS cases also show (index 2 gives "Comm Port 3", index 0 gives "Comm
// Port 1").
const QString kGpsPortMissing4 =
    QStringLiteral("The Comm Port 4 requested for the GPS does not exist or is in use.\r\n"
                   "Use the Configure GPS menu to see what available ports are on this PC.");

// Each set-up window is a hook that counts its showing and returns m_outcome, so a test decides
// whether the window was confirmed and with which recording name, and the serial layer, message
// boxes and chart are all fakes that record what the switches did to them.
class InputSwitching : public ::testing::Test {
protected:
    // The hooks are reset before being set so nothing assigned by an earlier test survives; the
    // GPS and AIS windows share one counter and one outcome.
    void SetUp() override
    {
        InstrumentSwitches() = InstrumentSwitchHooks{};
        InstrumentSwitches().RunGpsLog = [this] { ++m_windowsShown; return m_outcome; };
        InstrumentSwitches().RunAisLog = [this] { ++m_windowsShown; return m_outcome; };
        InstrumentSwitches().SetGpsDetailsLoaded = [this](bool loaded) { m_detailsLoaded = loaded; };
        // Calling port() creates the fake's entry, which exists unless a test clears its exists
        // flag.
        for (int port = 0; port < 4; ++port)
            m_serial.port(port); // the receivers are there unless a test says otherwise
        // Timer1 starts on at 1000 ms so tests can see enabling GPS stop it and disabling GPS
        // start it again at the same interval.
        m_chart.timerOn[ChartTimer::Timer1] = true;
        m_chart.timerInterval[ChartTimer::Timer1] = 1000;
    }
    // The hooks capture this, so they are replaced with empty ones before the fixture is
    // destroyed.
    void TearDown() override { InstrumentSwitches() = InstrumentSwitchHooks{}; }

    // GPS on port `port` (the fake's port exists), the window confirmed with `name`.
    void ConfirmGps(int port, const QString &name)
    {
        // The settings' check elsewhere in these tests maps baud code 4 to 4800.
        Configuration().GPSPort = int16_t(port);
        Configuration().GPSBaudCode = 4;
        // The outcome's first field is FileNameAccepted and its second FileName; a test may change
        // either afterwards, as the enable cases do with the accepted flag.
        m_outcome = {true, name};
    }

    // Records which menu items were enabled or checked, the toolbar pictures by slot, panel state,
    // refreshes and timer states.
    SwitchesHome m_home;
    SwitchChart m_chart;
    FakeSerialLayer m_serial;
    // Keeps every message box text shown and answers questions with whatever MessageAnswer a test
    // sets.
    ScriptedMessages m_messages;
    PortSetupOutcome m_outcome;
    // Counts both GPS and AIS window runs together; the recording test expects 4 from two menus
    // times a cancelled and an accepted start.
    int m_windowsShown = 0;
    // Holds the last value the switches passed to SetGpsDetailsLoaded.
    bool m_detailsLoaded = false;
};

// Whether the window is confirmed or cancelled, the enable opens the configured port to test it;
// only a confirmed enable on a port that exists leaves input on.
TEST_F(InputSwitching, GpsEnableTestsThePortWhetherConfirmedOrCancelled)
{
    struct Case {
        const char *what;
        bool portExists;
        bool confirmed;
        bool inputOn;
        bool portOpenAfter;
        QString message;
    };
    const Case cases[] = {
        {"missing port, confirmed", false, true, false, false, kGpsPortMissing4},
        {"missing port, cancelled", false, false, false, false, kGpsPortMissing4},
        // The test open of a cancelled enable is closed again: nothing reads it.
        {"port there, cancelled", true, false, false, false, QString()},
        {"port there, confirmed", true, true, true, true, QString()},
    };
    // Each case starts from reset instrument state, empty message and menu records and a fresh
    // port 3, so an open port or message from one case cannot satisfy the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetInstrumentState();
        State().AppDataFolder = Startup().DataFolder;
        m_messages.clear();
        m_chart.enabled.clear();
        m_serial.port(3) = FakeSerialLayer::Port{};
        m_serial.port(3).exists = c.portExists;
        ConfirmGps(3, QStringLiteral("passage"));
        // Overrides the accepted flag that ConfirmGps has just set to true.
        m_outcome.FileNameAccepted = c.confirmed;

        mnuGPSattach_Click();

        // A missing port gives exactly the one message, even when the window was cancelled; an
        // existing port gives none in either outcome.
        EXPECT_EQ(m_messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(State().GPSInputOn != 0, c.inputOn);
        // A cancelled enable on an existing port ends with the port closed, since its test open is
        // released again.
        EXPECT_EQ(m_serial.IsOpen(3), c.portOpenAfter);
        EXPECT_EQ(m_chart.TimerEnabled(ChartTimer::CommsTimer), c.inputOn);
        // When the port test fails no menu item is touched at all, so the enabled record stays
        // empty.
        if (!c.portExists) {
            EXPECT_TRUE(m_chart.enabled.isEmpty()); // the menus stay as they were
        }
        // After a cancelled enable the recording pair is put back to "start enabled, stop
        // disabled".
        if (c.portExists && !c.confirmed) {
            EXPECT_TRUE(m_chart.enabled.value(QStringLiteral("mnuLogGPS")));
            EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuStopGPSDataLog")));
        }
    }
}

// Each item's expected enabled state is checked once after the enable and once after the
// disconnect, with recording and centring turned on first so their items show a non-default state.
TEST_F(InputSwitching, GpsMenusFollowTheTablesOfOnAndOff)
{
    ConfirmGps(0, QStringLiteral("passage"));
    // Recording on is why "mnuLogGPS" stays disabled and both stop-recording items come up
    // enabled.
    State().NMEALoggingOn = -1;
    Configuration().CentreOnGPS = -1;
    mnuGPSattach_Click();
    // The messages are joined into the failure text so an unexpected box is visible in the output.
    ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();

    // on is the expected enabled state after the enable, off after the disconnect.
    struct Item {
        const char *name;
        bool on;
        bool off;
    };
    // "Start Data Recording" is enabled unless recording is on; it is on here.
    const Item items[] = {
        {"mnuGPSattach", false, true},         {"mnuPosGpsDisconnect", true, false}, {"mnuGPSCentre", true, false},
        {"mnugpscomment", true, false},        {"mnuGPSUpload", true, false},        {"mnugpsdisplay", true, false},
        {"mnuLogGPS", false, false},           {"mnuStopGPSDataLog", true, false},   {"mnuGPSReplay", false, true},
        {"mnuGPSReplayPause", false, false},   {"mnuGPSReplayHalt", false, false},   {"mnuCommsMonitor", false, true},
    };
    for (const Item &item : items)
        EXPECT_EQ(m_chart.enabled.value(QLatin1String(item.name)), item.on) << item.name << " on";
    // The centre item is ticked because CentreOnGPS was -1 before the enable.
    EXPECT_TRUE(m_chart.checked.value(QStringLiteral("mnuGPSCentre")));
    EXPECT_TRUE(m_chart.enabled.value(QStringLiteral("mnuStopAISDataLog")));
    EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuLogAIS")));
    EXPECT_TRUE(m_chart.gpsPanel);
    EXPECT_TRUE(m_detailsLoaded);
    // Picture slot 4 switches to the disable picture while GPS is on and back to the enable
    // picture on disconnect.
    EXPECT_EQ(m_chart.pictures.value(4), QStringLiteral("\\res\\configdisgps.bmp"));
    EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::Timer1));
    // The recording path is taken from the name the window returned.
    EXPECT_EQ(State().NMEALogFilePath, QStringLiteral("passage"));
    EXPECT_EQ(State().TrackPlotOn, -1);

    // Disconnect turns the poll timer off and Timer1 back on, hides the panel, unloads the details
    // and clears the label.
    mnuPosGpsDisconnect_Click();
    for (const Item &item : items)
        EXPECT_EQ(m_chart.enabled.value(QLatin1String(item.name)), item.off) << item.name << " off";
    EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
    EXPECT_TRUE(m_chart.TimerEnabled(ChartTimer::Timer1));
    EXPECT_FALSE(m_chart.gpsPanel);
    EXPECT_FALSE(m_detailsLoaded);
    EXPECT_EQ(m_chart.gpsLabel, QString());
    EXPECT_EQ(m_chart.pictures.value(4), QStringLiteral("\\res\\configengps.bmp"));
    // The track stays drawn and the port open until the next enable probes it.
    EXPECT_EQ(State().TrackPlotOn, -1);
    EXPECT_TRUE(m_serial.IsOpen(0));
}

// The final open for use is separate from the test open: failing it gives the missing-port message
// and leaves input, port flag and poll timer all off.
TEST_F(InputSwitching, AFailedFinalOpenLeavesInputOff)
{
    ConfirmGps(2, QStringLiteral("passage"));
    // The receiver goes between the test open and the open for use.
    m_chart.onMenuEnabled = [this](const QString &) { m_serial.port(2).exists = false; };
    mnuGPSattach_Click();
    EXPECT_EQ(m_messages.texts(),
              QStringList{QStringLiteral("The Comm Port 3 requested for the GPS does not exist or is in use.\r\n"
                                         "Use the Configure GPS menu to see what available ports are on this PC.")});
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_EQ(State().GPSPortOpen, 0);
    EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
}

// The track always has a blank element 0, so a recording of 3 points gives 4 entries; loading is
// skipped when the same recording is enabled again.
TEST_F(InputSwitching, ReEnablingWithTheSameRecordingDoesNotAppendItsTrackAgain)
{
    WriteRecording(m_home.Track(QStringLiteral("passage")), 3);
    ConfirmGps(0, QStringLiteral("passage"));
    mnuGPSattach_Click();
    ASSERT_EQ(TrackPoints().size(), 4);
    const QList<TrackPointRecord> first = TrackPoints();

    // Disable and enable with the same name leave the track exactly as it was.
    mnuPosGpsDisconnect_Click();
    mnuGPSattach_Click();
    EXPECT_EQ(TrackPoints(), first);

    // Another recording is added to the track; once the track is emptied, loading starts over.
    WriteRecording(m_home.Track(QStringLiteral("second")), 2);
    // A different recording of 2 points is appended: 4 + 2 = 6.
    mnuPosGpsDisconnect_Click();
    m_outcome.FileName = QStringLiteral("second");
    mnuGPSattach_Click();
    EXPECT_EQ(TrackPoints().size(), 6);

    // With the track emptied, the enable loads "second" again (FileName is still "second"): the
    // blank plus 2 points gives 3.
    ResetTrackPoints();
    mnuPosGpsDisconnect_Click();
    mnuGPSattach_Click();
    EXPECT_EQ(TrackPoints().size(), 3);
}

// A port chosen in the settings while GPS input is on is taken up at the next enable; until
// then the poll reads the receiver it opened, not a port nobody opened.
TEST_F(InputSwitching, APortChangedWhileGpsIsOnIsTakenUpAtTheNextEnable)
{
    // Each tick appends one sentence with CR LF to the port's received bytes and clears PollPhase
    // and GPSNewFix, so the tick reads the port and a fix set afterwards can only come from this
    // sentence.
    const auto tickWith = [this](int port, const QString &body) {
        m_serial.port(port).received += (Sentence(body) + QStringLiteral("\r\n")).toLatin1();
        State().PollPhase = 0;
        State().GPSNewFix = 0;
        SerialPollTick(QDateTime(QDate(2025, 6, 14), QTime(10, 0)));
    };
    ConfirmGps(1, QStringLiteral("passage"));
    mnuGPSattach_Click();
    ASSERT_EQ(State().GPSInputOn, -1);

    // What "Configure GPS" stores at OK.
    Configuration().GPSPort = 2;
    // The settings' check elsewhere in these tests maps code 5 to 9600.
    Configuration().GPSBaudCode = 5;
    // The poll still reads port 1: the fix arrives (50 + 48.36 / 60 is about 50.806) and port 2 is
    // never opened.
    tickWith(1, QStringLiteral("GPRMC,100000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"));
    EXPECT_EQ(State().GPSNewFix, -1);
    EXPECT_NEAR(State().GPSLat, 50.806, 1e-3);
    EXPECT_FALSE(m_serial.IsOpen(2));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();

    mnuPosGpsDisconnect_Click();
    mnuGPSattach_Click();
    ASSERT_EQ(State().GPSInputOn, -1);
    // The enable opens the newly configured port 2 at code 5 and closes port 1.
    EXPECT_TRUE(m_serial.IsOpen(2));
    EXPECT_EQ(m_serial.port(2).baudCode, 5);
    EXPECT_FALSE(m_serial.IsOpen(1)) << "the receiver left behind is released";
    // A latitude of 51.0 proves the fix now comes from port 2.
    tickWith(2, QStringLiteral("GPRMC,100010.00,A,5100.0000,N,00106.9000,W,4.0,195.2,140625,,"));
    EXPECT_EQ(State().GPSNewFix, -1);
    EXPECT_NEAR(State().GPSLat, 51.0, 1e-3);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(InputSwitching, CentreSwitchStoresItsSettingAndTick)
{
    // Each pair is the setting before and after the click: -1 turns off to 0, while 0 and 1 both
    // turn on to -1, so any value other than -1 counts as off.
    const std::pair<int16_t, int16_t> cases[] = {{-1, 0}, {0, -1}, {1, -1}};
    for (const auto &[before, after] : cases) {
        Configuration().CentreOnGPS = before;
        mnuGPSCentre_Click();
        EXPECT_EQ(Configuration().CentreOnGPS, after) << before;
        // The new value is read back from the stored configuration bytes as well as from memory.
        EXPECT_EQ(ConfigurationRecord::FromBytes(m_home.StoredConfiguration()).CentreOnGPS, after) << before;
        EXPECT_EQ(m_chart.checked.value(QStringLiteral("mnuGPSCentre")), after == -1);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // A value the file holds and memory does not (stored since this program read the file)
    // stays in the file: the switch stores its own field only.
    ConfigurationRecord other = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
    other.VesselSpeed = 7.5f;
    ASSERT_TRUE(SaveConfiguration(State().AppDataFolder, other));
    Configuration().VesselSpeed = 5.0f;
    mnuGPSCentre_Click();
    const ConfigurationRecord stored = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
    EXPECT_EQ(stored.VesselSpeed, 7.5f);
    EXPECT_EQ(stored.CentreOnGPS, Configuration().CentreOnGPS);
    EXPECT_EQ(Configuration().VesselSpeed, 5.0f);
}

// Each refusal shows exactly one message and leaves AIS and GPS input off, port 0 closed and the
// poll timer off.
TEST_F(InputSwitching, AisEnableRefusals)
{
    struct Case {
        const char *what;
        bool confirmed;
        int16_t port;
        bool portExists;
        QString message;
    };
    const Case cases[] = {
        {"cancelled", false, 0, true, QStringLiteral("AIS connection cancelled.")},
        {"negative port", true, -1, true,
         QStringLiteral("The Comm Port requested for the AIS does not exist.\r\n"
                        "Use the Configure GPS/AIS menu to see what available ports are on this PC.")},
        {"no port 0", true, 0, false,
         QStringLiteral("The Comm Port 1 requested for the AIS does not exist or is in use.\r\n"
                        "Use the Configure GPS/AIS menu to see what available ports are on this PC.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        // The exists flag is set for every case, so the last case's missing port 0 stays missing
        // for the rest of this test.
        m_serial.port(0).exists = c.portExists;
        Configuration().AISPort = c.port;
        m_outcome = {c.confirmed, QStringLiteral("ais")};
        mnuAISEnable_Click();
        EXPECT_EQ(m_messages.texts(), QStringList{c.message});
        EXPECT_EQ(State().AISInputOn, 0);
        EXPECT_EQ(State().GPSInputOn, 0);
        EXPECT_FALSE(m_serial.IsOpen(0));
        EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
    }
}

// The configured AIS port is first opened at code 7 (38400) to be tested, then at its own code 5
// for use.
TEST_F(InputSwitching, AisEnableOnSeparatePortsTestsAt38400ThenOpensAtItsSetting)
{
    Configuration().AISPort = 1;
    Configuration().AISBaudCode = 5;
    Configuration().GPSViaAISPort = 0;
    // PollPhase starts at 1 so the check that the enable sets it to 0 means something.
    State().PollPhase = 1;
    m_outcome = {true, QStringLiteral("ais")};
    mnuAISEnable_Click();
    ASSERT_TRUE(m_messages.texts().isEmpty());

    const QStringList calls = m_serial.calls();
    const qsizetype test = calls.indexOf(QStringLiteral("Baud(1,7)"));
    ASSERT_GE(test, 0) << calls.join(u' ').toStdString();
    // The search for the second baud call starts at the test call's index, so it passes only if
    // the code-5 call comes after the code-7 one.
    EXPECT_GT(calls.indexOf(QStringLiteral("Baud(1,5)"), test), test);
    EXPECT_TRUE(m_serial.IsOpen(1));
    EXPECT_EQ(State().AISInputOn, -1);
    EXPECT_EQ(State().AISPortOpen, -1);
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_EQ(State().PollPhase, 0);
    EXPECT_EQ(m_chart.pictures.value(5), QStringLiteral("\\res\\confdisais.bmp"));
    EXPECT_TRUE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
    for (const char *name : {"mnuAISDisable", "mnuAISTargetList", "mnuShowAISDetails", "mnuShowHistorical",
                             "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuLogAIS"})
        EXPECT_TRUE(m_chart.enabled.value(QLatin1String(name))) << name;
    for (const char *name : {"mnuAISEnable", "mnuAISReplay", "mnuStopAISDataLog"})
        EXPECT_FALSE(m_chart.enabled.value(QLatin1String(name))) << name;

    // GPS input keeps the poll running after AIS goes.
    State().GPSInputOn = -1;
    // Disabling AIS asks a question first; Ok lets it go ahead.
    m_messages.answer(MessageAnswer::Ok);
    mnuAISDisable_Click();
    EXPECT_FALSE(m_serial.IsOpen(1));
    EXPECT_TRUE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
    EXPECT_EQ(m_chart.pictures.value(5), QStringLiteral("\\res\\configenais.bmp"));
    EXPECT_EQ(State().AISInputOn, 0);
}

// With GPS on the AIS port, one AIS enable switches both inputs on and loads the "both" recording
// (the blank element plus 2 points gives 3), and one confirmed disable switches both off.
TEST_F(InputSwitching, AisWithGpsOnItsPortSwitchesBothAndKeepsTheClockAtOneSecond)
{
    WriteRecording(m_home.Track(QStringLiteral("both")), 2);
    Configuration().AISPort = 0;
    Configuration().AISBaudCode = 7;
    Configuration().GPSViaAISPort = -1;
    State().NMEALoggingOn = -1;
    m_outcome = {true, QStringLiteral("both")};
    mnuAISEnable_Click();
    ASSERT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(State().AISInputOn, -1);
    EXPECT_EQ(State().GPSInputOn, -1);
    EXPECT_EQ(State().TrackPlotOn, -1);
    EXPECT_EQ(TrackPoints().size(), 3);
    EXPECT_EQ(m_chart.pictures.value(6), QStringLiteral("\\res\\configdisaisgps.bmp"));
    EXPECT_TRUE(m_chart.enabled.value(QStringLiteral("mnuStopAISDataLog")));
    EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuLogAIS")));

    // Cancel at the question changes nothing.
    m_messages.answer(MessageAnswer::Cancel);
    // Cancel at the question leaves AIS on and port 0 open.
    mnuAISDisable_Click();
    EXPECT_EQ(State().AISInputOn, -1);
    EXPECT_TRUE(m_serial.IsOpen(0));

    // GPS time, latitude and track path are set first so their clearing by the disable can be
    // seen.
    State().GPSTimeText = QStringLiteral("100000.00");
    State().GPSLat = 50.5f;
    State().TrackFilePath = QStringLiteral("/somewhere/x.trk");
    m_messages.answer(MessageAnswer::Ok);
    mnuAISDisable_Click();
    EXPECT_FALSE(m_serial.IsOpen(0));
    EXPECT_EQ(State().AISInputOn, 0);
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_EQ(State().TrackPlotOn, 0);
    EXPECT_EQ(State().GPSTimeText, QString());
    EXPECT_EQ(State().GPSLat, 0.0f);
    EXPECT_EQ(State().TrackFilePath, QString());
    EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::CommsTimer));
    // Timer1 comes back on at its 1000 ms interval after both inputs go.
    EXPECT_TRUE(m_chart.TimerEnabled(ChartTimer::Timer1));
    EXPECT_EQ(m_chart.TimerInterval(ChartTimer::Timer1), 1000);
    EXPECT_EQ(m_chart.pictures.value(6), QStringLiteral("\\res\\configenaisgps.bmp"));
}

// For each recording pair a cancelled start changes nothing, an accepted start turns recording on
// with the window's name, and the stop turns it off, keeps the name and shows one message.
TEST_F(InputSwitching, RecordingItemsStartAndStopOnePair)
{
    for (const RecordingMenu menu : {RecordingMenu::Gps, RecordingMenu::Ais}) {
        const bool gps = menu == RecordingMenu::Gps;
        const QString start = gps ? QStringLiteral("mnuLogGPS") : QStringLiteral("mnuLogAIS");
        const QString stop = gps ? QStringLiteral("mnuStopGPSDataLog") : QStringLiteral("mnuStopAISDataLog");
        const QString otherStop = gps ? QStringLiteral("mnuStopAISDataLog") : QStringLiteral("mnuStopGPSDataLog");
        SCOPED_TRACE(start.toStdString());
        // The enabled record is cleared at each pass so the check on the other pair's stop item
        // shows it was never set.
        m_chart.enabled.clear();
        m_messages.clear();
        State().NMEALoggingOn = 0;

        m_outcome = {false, QStringLiteral("ignored")};
        StartRecording_Click(menu);
        EXPECT_EQ(State().NMEALoggingOn, 0);
        EXPECT_TRUE(m_chart.enabled.value(start));
        EXPECT_FALSE(m_chart.enabled.value(stop));

        m_outcome = {true, QStringLiteral("log.1")};
        StartRecording_Click(menu);
        EXPECT_EQ(State().NMEALoggingOn, -1);
        EXPECT_EQ(State().NMEALogFilePath, QStringLiteral("log.1"));
        EXPECT_FALSE(m_chart.enabled.value(start));
        EXPECT_TRUE(m_chart.enabled.value(stop));

        StopRecording_Click(menu);
        EXPECT_EQ(State().NMEALoggingOn, 0);
        EXPECT_EQ(State().NMEALogFilePath, QStringLiteral("log.1"));
        EXPECT_TRUE(m_chart.enabled.value(start));
        EXPECT_FALSE(m_chart.enabled.value(stop));
        EXPECT_FALSE(m_chart.enabled.contains(otherStop));
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Data logging stopped")});
    }
    // Two windows per menu: the cancelled and the accepted start; the stop shows none.
    EXPECT_EQ(m_windowsShown, 4);
}

TEST_F(InputSwitching, AisDisplaySwitchesSetEveryTargetAndTheirOwnSetting)
{
    // Element 2 alone has ShowPredicted on, so the switch's new state cannot come from the
    // targets' own values.
    AISTargets().resize(4); // the blank element 0 and three targets
    AISTargets()[2].ShowPredicted = -1; // toggled alone with its key
    const QByteArray before = m_home.StoredConfiguration();

    // The first click sets ShowPredicted on every target, element 0 included, ticks the item and
    // stores the setting.
    AisDisplaySwitch_Click(AisDisplaySwitch::Predicted);
    EXPECT_TRUE(m_chart.checked.value(QStringLiteral("mnuAISDisplayPredicted")));
    for (const AISTargetRecord &target : AISTargets())
        EXPECT_EQ(target.ShowPredicted, -1);
    ConfigurationRecord stored = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
    EXPECT_EQ(stored.ShowAISPredictedTrack, -1);
    // With ShowAISPredictedTrack put back, the bytes equal the earlier file, so no other setting
    // was written.
    stored.ShowAISPredictedTrack = ConfigurationRecord::FromBytes(before).ShowAISPredictedTrack;
    EXPECT_EQ(stored.ToBytes(), before); // no other setting changed

    // The second click turns every target off and leaves the file exactly as it was at the start.
    AisDisplaySwitch_Click(AisDisplaySwitch::Predicted);
    EXPECT_FALSE(m_chart.checked.value(QStringLiteral("mnuAISDisplayPredicted")));
    for (const AISTargetRecord &target : AISTargets())
        EXPECT_EQ(target.ShowPredicted, 0);
    EXPECT_EQ(m_home.StoredConfiguration(), before);

    // An unsaved change in memory gives way to the file's copy.
    Configuration().BoatLineWidth = 9;
    AisDisplaySwitch_Click(AisDisplaySwitch::HeadingVector);
    EXPECT_EQ(Configuration().BoatLineWidth, ConfigurationRecord::FromBytes(before).BoatLineWidth);
    EXPECT_EQ(Configuration().ShowAISHeadingVector, -1);
    for (const AISTargetRecord &target : AISTargets()) {
        EXPECT_EQ(target.ShowHeadingVector, -1);
        EXPECT_EQ(target.ShowPredicted, 0);
    }
    // One refresh per click: three clicks.
    EXPECT_EQ(m_chart.refreshes, 3);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The release asks first: Cancel returns false with nothing changed; Ok closes both ports and
// switches both inputs off but keeps the recording flag on.
TEST_F(InputSwitching, ReleaseForTheMonitorSwitchesBothInputsOff)
{
    Configuration().GPSPort = 0;
    Configuration().AISPort = 1;
    // Reset opens each port in the fake; a negative result would mean it failed.
    ASSERT_GE(m_serial.Reset(0, 1024, 1024), 0);
    ASSERT_GE(m_serial.Reset(1, 1024, 1024), 0);
    State().GPSInputOn = -1;
    State().AISInputOn = -1;
    State().NMEALoggingOn = -1;

    m_messages.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(ReleaseInstrumentsForMonitor());
    EXPECT_TRUE(m_serial.IsOpen(0));
    EXPECT_EQ(State().GPSInputOn, -1);

    m_messages.answer(MessageAnswer::Ok);
    EXPECT_TRUE(ReleaseInstrumentsForMonitor());
    EXPECT_FALSE(m_serial.IsOpen(0));
    EXPECT_FALSE(m_serial.IsOpen(1));
    EXPECT_EQ(State().GPSInputOn, 0);
    EXPECT_EQ(State().AISInputOn, 0);
    EXPECT_EQ(State().NMEALoggingOn, -1);
    // Unlike a GPS disconnect, the release leaves Timer1 off.
    EXPECT_FALSE(m_chart.TimerEnabled(ChartTimer::Timer1));
    EXPECT_TRUE(m_chart.enabled.value(QStringLiteral("mnuGPSattach")));
    EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuPosGpsDisconnect")));
    EXPECT_TRUE(m_chart.enabled.value(QStringLiteral("mnuAISEnable")));
    EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuLogAIS")));

    // While a replay drives the boat, GPS Enable stays off through the release.
    State().LogReplayOn = -1;
    EXPECT_TRUE(ReleaseInstrumentsForMonitor());
    EXPECT_FALSE(m_chart.enabled.value(QStringLiteral("mnuGPSattach")));
}

} // namespace
} // namespace velmora::test
