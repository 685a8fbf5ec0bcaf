// The instrument windows driven headless by their control names: the port set-up and recording
// window on a socat pseudo-terminal, the GPS settings, details and comment windows, and the
// port diagnosis window's read-out and log.

#include "instruments/frmCommsInfo.h"
#include "instruments/frmGPSComment.h"
#include "instruments/frmGPSConfig.h"
#include "instruments/frmgpsdetail.h"
#include "instruments/frmPortLog.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/MarshallComms.h"
#include "instruments/NmeaRecording.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "routefiles/WaypointFile.h"

#include "PtySupport.h"
#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "SwitchesTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::test {
namespace {

template <typename T>
T *Control(QWidget &window, const char *name)
{
    // Looks the control up by object name; a missing one is recorded as a failure naming it and
    // null is returned.
    T *control = window.findChild<T *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void Click(QWidget &window, const char *button) { Control<QPushButton>(window, button)->click(); }

// Picks item `index` of a list as the user's click does.
void Pick(QWidget &window, const char *list, int index)
{
    auto *box = Control<QComboBox>(window, list);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void SetText(QWidget &window, const char *list, const QString &text)
{
    // Sets the editable text only; no activated signal is sent, as when a user types.
    auto *box = Control<QComboBox>(window, list);
    box->setEditText(text);
}

// Lets what the receiver sent reach the program's end of the line.
void Settle() { QThread::msleep(60); }

// Fixture mapping the pty to port index 1, which the windows list as port "2", with the real Qt
// serial layer installed.
class PortWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_pty.Started())
            GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
        SetSerialPortPath(1, m_pty.Device());
        SetSerialLayer(&m_layer);
        // A fixed English locale gives the texts checked below one form; the C locale is put back
        // on tear-down.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        m_layer.CloseAll();
        SetSerialLayer(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    SwitchesHome m_home;
    SwitchChart m_chart;
    ScriptedMessages m_messages;
    PtyPair m_pty;
    QtSerialLayer m_layer;
};

TEST_F(PortWindows, SetUpWindowChangesSettingsAndRecordingOnOkOnly)
{
    // Recording saved as on (-1), so the window opens with its recording box ticked.
    Configuration().NMEALogging = -1;
    ASSERT_TRUE(SaveConfiguration(State().AppDataFolder, Configuration()));
    const QByteArray stored = m_home.StoredConfiguration();
    {
        frmPortLog window(frmPortLog::Kind::Gps);
        EXPECT_EQ(window.objectName(), "frmGPSLog");
        EXPECT_EQ(window.windowTitle(), "Select a file name for your track plot");
        EXPECT_TRUE(Control<QCheckBox>(window, "chkNmeaLogOn")->isChecked());
        // Opening the window does not start recording; only OK does.
        EXPECT_EQ(State().NMEALoggingOn, 0); // not before OK
        EXPECT_EQ(Control<QLineEdit>(window, "txtFileName")->text(), "14Jun2025");
        EXPECT_EQ(Control<QLabel>(window, "lblInstructions(4)")->text(),
                  "$GPRMC,080810,A,5034.311,N,00135.168,W,005.0,144.5,120211,002.9,W*75(3060)");
        // Unticking the recording box disables the file name field.
        Control<QCheckBox>(window, "chkNmeaLogOn")->click();
        EXPECT_FALSE(Control<QLineEdit>(window, "txtFileName")->isEnabled());
        Click(window, "cmdCancel");
        EXPECT_FALSE(window.FileNameAccepted());
    }
    EXPECT_EQ(State().NMEALoggingOn, 0);
    // Cancel leaves the stored file byte for byte as it was.
    EXPECT_EQ(m_home.StoredConfiguration(), stored);

    frmPortLog window(frmPortLog::Kind::Gps);
    auto *name = Control<QLineEdit>(window, "txtFileName");
    // Refused characters typed are dropped; an empty name asks for one and changes nothing.
    name->clear();
    // Each of the three typed characters is refused by the name field, so it stays empty.
    QTest::keyClicks(name, QStringLiteral("./*"));
    EXPECT_EQ(name->text(), "");
    Click(window, "cmdOK");
    EXPECT_EQ(m_messages.texts(), QStringList{"Please enter a file name for the recording."});
    EXPECT_FALSE(window.FileNameAccepted());
    EXPECT_EQ(m_home.StoredConfiguration(), stored);
    // A pasted name reaching out of the Tracks folder is refused.
    m_messages.clear();
    // Set as a paste would be, bypassing the typing filter, so the refusal here comes from the OK
    // check.
    name->setText(QStringLiteral("x/../../y"));
    Click(window, "cmdOK");
    EXPECT_EQ(m_messages.texts().size(), 1);
    EXPECT_EQ(m_home.StoredConfiguration(), stored);

    m_messages.clear();
    name->setText(QStringLiteral("Trip.2025"));
    // Item 6 is stored as type "7" with baud code 7, one more than the item index.
    Pick(window, "cmbGPSType", 6); // "USB 38400 Baud"
    // Port "2" is stored as index 1, as in every port list here.
    SetText(window, "cmbGPSPort", QStringLiteral("2"));
    Click(window, "cmdOK");
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(window.FileNameAccepted());
    const ConfigurationRecord saved = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
    EXPECT_EQ(saved.GPSType.text(), "7");
    EXPECT_EQ(saved.GPSBaudCode, 7);
    EXPECT_EQ(saved.GPSPort, 1);
    EXPECT_EQ(saved.NMEALogging, -1);
    // The saved file and the settings in memory match after OK.
    EXPECT_EQ(Configuration().ToBytes(), saved.ToBytes());
    EXPECT_EQ(State().NMEALoggingOn, -1);
    EXPECT_EQ(name->text(), "Trip.2025");
    // The port opened for the window's read-out is closed again when OK finishes.
    EXPECT_FALSE(m_layer.IsOpen(1)); // the window closes what it opened
}

// The recording is the file clicked, or the name typed less its own ".nmea": never the name cut
// at its first dot, whose file may lie beside it.
TEST_F(PortWindows, TheRecordingIsTheFileClickedOrTheNameTyped)
{
    // "Passage" and "Passage.2025" are both recordings, so cutting the second name at its first
    // dot would name the first file.
    WriteRecording(m_home.Track(QStringLiteral("Passage")), 1);
    WriteRecording(m_home.Track(QStringLiteral("Passage.2025")), 1);
    for (const frmPortLog::Kind kind : {frmPortLog::Kind::Gps, frmPortLog::Kind::Ais}) {
        frmPortLog window(kind);
        auto *name = Control<QLineEdit>(window, "txtFileName");
        auto *files = Control<QListWidget>(window, "trackFileBox");
        const QList<QListWidgetItem *> clicked =
            files->findItems(QStringLiteral("Passage.2025.nmea"), Qt::MatchExactly);
        ASSERT_EQ(clicked.size(), 1);
        files->setCurrentItem(clicked[0]);
        // setCurrentItem does not emit itemClicked, so it is emitted to run the click handler.
        emit files->itemClicked(clicked[0]);
        // The box shows the clicked file without its ".nmea" extension.
        EXPECT_EQ(name->text(), "Passage.2025");

        // Blank, or a "." and what follows, once the recording's own extension is off.
        const QList<std::pair<QString, QString>> refused{
            {"   ", "Please enter a file name for the recording."},
            {" .nmea ", "Please enter a file name for the recording."},
            {".x", "Please enter a file name for the recording."},
            {"a\tb", "The recording's name must be on one line, without a line break."},
            {QStringLiteral("a\u2028b"), "The recording's name must be on one line, without a line break."},
        };
        for (const auto &[typed, message] : refused) {
            m_messages.clear();
            name->setText(typed);
            Click(window, "cmdOK");
            EXPECT_EQ(m_messages.texts(), QStringList{message}) << typed.toStdString();
            EXPECT_FALSE(window.FileNameAccepted());
        }

        m_messages.clear();
        // Spaces are trimmed and the ".NMEA" extension is matched without regard to case, leaving
        // "Passage.2025".
        name->setText(QStringLiteral(" Passage.2025.NMEA "));
        Click(window, "cmdOK");
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
        ASSERT_TRUE(window.FileNameAccepted());
        // What the callers take from the box names the file clicked.
        EXPECT_EQ(name->text(), "Passage.2025");
        // RecordingPath turns the box's text into the track file the window named.
        EXPECT_EQ(RecordingPath(name->text()), m_home.Track(QStringLiteral("Passage.2025")));
    }
}

TEST_F(PortWindows, ReadoutShowsWhatArrivesOnTheChosenPort)
{
    Configuration().GPSPort = 1;
    Configuration().GPSType.setText(QStringLiteral("5"));
    frmPortLog window(frmPortLog::Kind::Gps);
    // Type "5" is item 4, "USB 9600 Baud", in the receiver list.
    EXPECT_EQ(Control<QComboBox>(window, "cmbGPSType")->currentText(), "USB 9600 Baud");
    // The window opens the chosen port as it loads, for the read-out, before Test is pressed.
    EXPECT_TRUE(m_layer.IsOpen(1)); // opened for the read-out at load
    auto *text = Control<QPlainTextEdit>(window, "txtNMEA");
    EXPECT_TRUE(text->isHidden());

    Click(window, "cmdTest");
    EXPECT_FALSE(text->isHidden());
    EXPECT_FALSE(Control<QLabel>(window, "lblTesting")->isHidden());
    // The port list is locked while a test runs.
    EXPECT_FALSE(Control<QComboBox>(window, "cmbGPSPort")->isEnabled());
    const QByteArray sentence = Sentence(QStringLiteral("GPRMC,100000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,")).toLatin1();
    // A bell and an escape are added after the sentence to show that control characters are
    // dropped from the read-out.
    ASSERT_TRUE(m_pty.Send(sentence + "\x07\x1b\r\n"));
    Settle();
    // The window's timer handler is called directly so the read happens at a known point.
    window.Timer1_Timer();
    // Besides the bell and escape, the "\r\n" ending is shown as a single "\n".
    EXPECT_EQ(text->toPlainText(), QString::fromLatin1(sentence + "\n")); // bell and escape dropped

    Click(window, "cmdCancelTest");
    EXPECT_TRUE(text->isHidden());
    EXPECT_EQ(text->toPlainText(), "");
    // Stopping the test closes the port it opened, clears the read-out and unlocks the port list.
    EXPECT_FALSE(m_layer.IsOpen(1));
    EXPECT_TRUE(Control<QComboBox>(window, "cmbGPSPort")->isEnabled());
}

TEST_F(PortWindows, LiveInputKeepsItsPortAndTheReadoutShowsACopy)
{
    Configuration().GPSPort = 1;
    // GPS input holds port index 1 before the window opens.
    ASSERT_EQ(OpenCommPort(1, 4), 1);
    State().GPSInputOn = -1;
    {
        frmPortLog window(frmPortLog::Kind::Gps);
        Click(window, "cmdTest");
        ASSERT_TRUE(m_pty.Send("$GPGLL,1*00\r\n"));
        Settle();
        // The poll takes the bytes; the window sees a copy.
        QByteArray polled;
        // "$GPGLL,1*00\r\n" is 13 bytes, all taken by the poll, yet the read-out below still shows
        // the line.
        ASSERT_EQ(SioGets(1, polled, 4096), 13);
        window.Timer1_Timer();
        EXPECT_EQ(Control<QPlainTextEdit>(window, "txtNMEA")->toPlainText(), "$GPGLL,1*00\n");
        Control<QLineEdit>(window, "txtFileName")->setText(QStringLiteral("live"));
        // The same port as live input, so OK must not close it.
        SetText(window, "cmbGPSPort", QStringLiteral("2"));
        Click(window, "cmdOK");
        ASSERT_TRUE(window.FileNameAccepted());
    }
    // The live port stays open after the window closes, and bytes sent later still reach the poll:
    // "after" is 5 bytes.
    EXPECT_TRUE(m_layer.IsOpen(1));
    ASSERT_TRUE(m_pty.Send("after"));
    Settle();
    QByteArray polled;
    EXPECT_EQ(SioGets(1, polled, 4096), 5);
}

// GPS input was enabled on port 2 as "USB 9600 Baud"; the settings name port 4 and another
// receiver since. The recording window shows what input reads, offers nothing else, and its OK
// stores the recording switch only, so the next enable still opens what the settings name.
TEST_F(PortWindows, WhileGpsInputReadsItsPortTheWindowShowsItAndKeepsTheSettings)
{
    ASSERT_EQ(OpenCommPort(1, 5), 1);
    // Marks input as reading port index 1, which the window lists as "2".
    SetGpsInputPort(1, 5, 5);
    State().GPSInputOn = -1;
    // Index 3, listed as "4", with receiver type "1": neither matches what input reads.
    Configuration().GPSPort = 3;
    Configuration().GPSType.setText(QStringLiteral("1"));
    Configuration().GPSBaudCode = 4;
    Configuration().NMEALogging = 0;
    ASSERT_TRUE(SaveConfiguration(State().AppDataFolder, Configuration()));
    ConfigurationRecord expected = Configuration();
    // The only change OK may make is to the recording switch.
    expected.NMEALogging = -1;

    frmPortLog window(frmPortLog::Kind::Gps);
    auto *port = Control<QComboBox>(window, "cmbGPSPort");
    auto *type = Control<QComboBox>(window, "cmbGPSType");
    // The lists show what input reads, not what the settings name.
    EXPECT_EQ(port->currentText(), "2");
    EXPECT_EQ(type->currentText(), "USB 9600 Baud");
    for (QComboBox *list : {port, type}) {
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->toolTip(), "GPS input reads port 2 now. A new port is taken up at the next GPS Enable.");
    }
    // A test of the port watches what input reads; stopping it leaves the lists as they were.
    Click(window, "cmdTest");
    // Starting and stopping a test must not unlock the lists or close the live port.
    Click(window, "cmdCancelTest");
    EXPECT_FALSE(port->isEnabled());
    EXPECT_FALSE(type->isEnabled());
    EXPECT_TRUE(m_layer.IsOpen(1));

    // The box was loaded unticked from NMEALogging 0, so this click turns recording on.
    Control<QCheckBox>(window, "chkNmeaLogOn")->click();
    Control<QLineEdit>(window, "txtFileName")->setText(QStringLiteral("Passage"));
    Click(window, "cmdOK");
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    ASSERT_TRUE(window.FileNameAccepted());
    // Both the file and memory hold the earlier settings with only the recording switch changed.
    EXPECT_EQ(m_home.StoredConfiguration(), expected.ToBytes());
    EXPECT_EQ(Configuration().ToBytes(), expected.ToBytes());
    EXPECT_TRUE(m_layer.IsOpen(1));
}

TEST_F(PortWindows, AisWindowDiffers)
{
    Configuration().AISPort = 1;
    const QByteArray stored = m_home.StoredConfiguration();
    frmPortLog window(frmPortLog::Kind::Ais);
    EXPECT_EQ(window.objectName(), "frmAISLog");
    // The AIS form relabels the port list and hides the receiver type list.
    EXPECT_EQ(Control<QLabel>(window, "lblGPSPortNo")->text(), "AIS Port No.");
    EXPECT_TRUE(Control<QComboBox>(window, "cmbGPSType")->isHidden());
    EXPECT_EQ(Control<QLabel>(window, "lblInstructions(7)")->text(), "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08");
    EXPECT_TRUE(Control<QLabel>(window, "lblInstructions(3)")->isHidden());
    // An empty name starts nothing, not even a recording under the default name.
    Control<QLineEdit>(window, "txtFileName")->clear();
    Control<QCheckBox>(window, "chkNmeaLogOn")->setChecked(true);
    Click(window, "cmdOK");
    EXPECT_EQ(State().NMEALoggingOn, 0);
    EXPECT_EQ(State().NMEALogFilePath, "");
    EXPECT_EQ(m_home.StoredConfiguration(), stored);
    // Nor does a name broken over lines.
    m_messages.clear();
    // A line feed inside the name is refused with its own message.
    Control<QLineEdit>(window, "txtFileName")->setText(QStringLiteral("two\nlines"));
    Click(window, "cmdOK");
    EXPECT_EQ(m_messages.texts(), QStringList{"The recording's name must be on one line, without a line break."});
    EXPECT_EQ(State().NMEALoggingOn, 0);
    EXPECT_EQ(m_home.StoredConfiguration(), stored);

    // A value stored since this program read the file stays there: the window stores its own
    // fields only.
    ConfigurationRecord other = ConfigurationRecord::FromBytes(stored);
    // The file now holds 7.5 while memory holds 5.0, as if another writer saved after this program
    // read the file.
    other.VesselSpeed = 7.5f;
    ASSERT_TRUE(SaveConfiguration(State().AppDataFolder, other));
    Configuration().VesselSpeed = 5.0f;
    m_messages.clear();
    Control<QLineEdit>(window, "txtFileName")->setText(QStringLiteral("ais"));
    // Port "3" is index 2.
    SetText(window, "cmbGPSPort", QStringLiteral("3"));
    Click(window, "cmdOK");
    const ConfigurationRecord saved = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
    // The window merged its fields into the file as stored, so the 7.5 there survives and the 5.0
    // in memory is not written.
    EXPECT_EQ(saved.VesselSpeed, 7.5f);
    EXPECT_EQ(Configuration().VesselSpeed, 5.0f);
    EXPECT_EQ(Configuration().AISPort, 2);
    EXPECT_EQ(saved.NMEALogging, -1);
    EXPECT_EQ(saved.AISPort, 2);
    // The GPS port and type in the file are untouched by the AIS window.
    EXPECT_EQ(saved.GPSPort, ConfigurationRecord::FromBytes(stored).GPSPort);
    EXPECT_EQ(saved.GPSType.text(), ConfigurationRecord::FromBytes(stored).GPSType.text());
    EXPECT_EQ(State().NMEALoggingOn, -1);
}

TEST_F(PortWindows, MonitorLogEqualsWhatWasSentPastTheOldLimit)
{
    // A second port gives the list more than one entry.
    SetSerialPortPath(0, QStringLiteral("/dev/null")); // a second port to list
    frmCommsInfo window;
    EXPECT_EQ(window.windowTitle(), "Communications and System info");
    // The system's own devices may be listed too.
    EXPECT_TRUE(window.FoundPorts().contains(0));
    EXPECT_TRUE(window.FoundPorts().contains(1));
    // The system information item is hidden on this window.
    EXPECT_FALSE(window.findChild<QAction *>(QStringLiteral("mnuSysInfo"))->isVisible());
    auto *port = Control<QComboBox>(window, "cmbPort");
    // List entries carry their port index as data, so the pty is picked by index 1 rather than by
    // position.
    port->setCurrentIndex(port->findData(1));
    Control<QComboBox>(window, "cmbBaud")->setCurrentIndex(3);
    Click(window, "cmdTest");
    EXPECT_TRUE(m_layer.IsOpen(1));

    // The scripted reply to the file name prompt is "monitor", so the log goes to monitor.txt.
    m_messages.type(QStringLiteral("monitor"));
    window.findChild<QAction *>(QStringLiteral("mnuLog"))->trigger();
    EXPECT_EQ(m_messages.inputs().at(0).title, "Save NMEA data to ile");
    EXPECT_FALSE(Control<QPushButton>(window, "cmdCancelLog")->isHidden());

    // 20 ticks of at most 4 KB: 76 KB in all, past 32 KB and past the box's 64 KB.
    QByteArray sent;
    // Ticks 0 to 18 send 4000 bytes each, 76000 in all; tick 19 sends nothing and only runs the
    // timer once more, reading anything left.
    for (int tick = 0; tick < 20; ++tick) {
        QByteArray bite;
        if (tick < 19) {
            for (int i = 0; i < 4000; ++i)
                bite.append(char(i % 79 == 78 ? '\n' : ' ' + (tick * 7 + i) % 94));
            ASSERT_TRUE(m_pty.Send(bite));
            Settle();
        }
        sent += bite;
        window.Timer1_Timer();
    }
    // The log holds every byte sent, in order, with none lost to the read-out's limit.
    EXPECT_EQ(ReadBytes(Startup().DataFolder + QStringLiteral("/VelmoraFiles/monitor.txt")), sent);
    const QString box = Control<QPlainTextEdit>(window, "txtNMEA")->toPlainText();
    // The read-out is trimmed to kReceivedCap characters and keeps only the end of what arrived.
    EXPECT_EQ(box.size(), frmCommsInfo::kReceivedCap);
    EXPECT_TRUE(QString::fromLatin1(sent).endsWith(box));
    // The details pane opens with the go-online result code for the test.
    EXPECT_TRUE(Control<QPlainTextEdit>(window, "txtCommsDetails")->toPlainText().startsWith("Go On Line Code=1\n"));
    EXPECT_EQ(window.windowTitle(), "Communications and System info");

    window.StartSysInfo();
    EXPECT_EQ(m_messages.texts(), QStringList{"System Information Is Unavailable At This Time"});
    Click(window, "cmdCancel");
    // Cancel closes the port the test opened.
    EXPECT_FALSE(m_layer.IsOpen(1));
}

TEST_F(PortWindows, MonitorClosesOnlyItsOwnPortsAndRestartsTheClock)
{
    PtyPair other;
    ASSERT_TRUE(other.Started());
    SetSerialPortPath(0, other.Device());
    // Port 0 is opened outside the window, so the window leaves it out of its list and must not
    // close it.
    ASSERT_GE(SioReset(0, 256, 256), 0); // held elsewhere in the program
    // The chart's Timer1 is stopped here so its restart can be seen after the window closes.
    m_chart.timerOn[ChartTimer::Timer1] = false;
    {
        frmCommsInfo window;
        EXPECT_FALSE(window.FoundPorts().contains(0));
        ASSERT_TRUE(window.FoundPorts().contains(1));
        auto *port = Control<QComboBox>(window, "cmbPort");
        port->setCurrentIndex(port->findData(1));
        Click(window, "cmdTest");
        EXPECT_TRUE(m_layer.IsOpen(1));
        Click(window, "cmdOK");
    }
    EXPECT_FALSE(m_layer.IsOpen(1));
    EXPECT_TRUE(m_layer.IsOpen(0));
    // Closing the window restarted the chart's Timer1.
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::Timer1));
}

// Fixture for the settings, comment and details windows, with a fake serial layer and no pty.
class SettingsWindows : public ::testing::Test {
protected:
    SwitchesHome m_home;
    SwitchChart m_chart;
    ScriptedMessages m_messages;
    FakeSerialLayer m_serial;
};

TEST_F(SettingsWindows, ReceiverTypeGivesTheBaudRate)
{
    // Items 0 to 3 all use baud code 4; items 4, 5 and 6 use 5, 6 and 7.
    const int codes[] = {4, 4, 4, 4, 5, 6, 7};
    for (int item = 0; item < 7; ++item) {
        frmGPSConfig window;
        Pick(window, "cmbGPSType", item);
        Click(window, "cmdconfigok");
        EXPECT_EQ(window.result(), QDialog::Accepted);
        const ConfigurationRecord saved = ConfigurationRecord::FromBytes(m_home.StoredConfiguration());
        // The stored type is the item index plus one.
        EXPECT_EQ(saved.GPSType.text(), QString::number(item + 1));
        EXPECT_EQ(saved.GPSBaudCode, codes[item]) << item;
        EXPECT_EQ(Configuration().ToBytes(), saved.ToBytes());
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(SettingsWindows, ShowsTheFileAndCancelChangesNothing)
{
    Configuration().GPSLogInterval = 30;
    Configuration().HeadingVectorLength = 0.5f;
    ASSERT_TRUE(SaveConfiguration(State().AppDataFolder, Configuration()));
    // 900 is in memory only; the window loads from the file and so shows 30 seconds.
    Configuration().GPSLogInterval = 900; // unsaved: the window shows the file
    const QByteArray file = m_home.StoredConfiguration();
    const QByteArray memory = Configuration().ToBytes();

    frmGPSConfig window;
    EXPECT_EQ(Control<QComboBox>(window, "cmbGPSInterval")->currentText(), "30 Secs");
    EXPECT_EQ(Control<QComboBox>(window, "cmbAheadVector")->currentText(), "0.5");
    EXPECT_EQ(Control<QComboBox>(window, "cmbAheadIntervals")->currentText(), "10");
    EXPECT_EQ(Control<QComboBox>(window, "cmbGPSPort")->currentText(), "1");
    EXPECT_EQ(Control<QComboBox>(window, "cmbGPSType")->currentText(), "Standard NMEA 0183");
    EXPECT_EQ(Control<QComboBox>(window, "cmbHorizion")->currentText(), "8");
    EXPECT_TRUE(Control<QCheckBox>(window, "chkEnableRings")->isChecked());
    EXPECT_EQ(Control<QCheckBox>(window, "chktracklayer")->checkState(), Qt::Checked);
    EXPECT_FALSE(Control<QCheckBox>(window, "chkcomments")->isChecked());

    Pick(window, "cmbGPSType", 4);
    Pick(window, "cmbGPSInterval", 8);
    SetText(window, "cmbBoatLineWidth", QStringLiteral("4"));
    Control<QCheckBox>(window, "chkEnableRings")->click();
    window.SetBoatColour(0x123456);
    // Cancel discards every change made above, the colour included, in the file and in memory.
    Click(window, "cmdconfigcancel");
    EXPECT_EQ(m_home.StoredConfiguration(), file);
    EXPECT_EQ(Configuration().ToBytes(), memory);
}

TEST_F(SettingsWindows, BesideThePortItSaysWhenANewPortIsTakenUp)
{
    EXPECT_EQ(Control<QLabel>(*std::make_unique<frmGPSConfig>(), "lblGPSPortNote")->text(),
              "A new port is taken up at the next GPS Enable.");
    // GPS input on port 3: the window names it, whatever port the settings name.
    SetGpsInputPort(2, 4, 1);
    State().GPSInputOn = -1;
    frmGPSConfig window;
    EXPECT_EQ(Control<QComboBox>(window, "cmbGPSPort")->currentText(), "1");
    EXPECT_EQ(Control<QLabel>(window, "lblGPSPortNote")->text(),
              "GPS input reads port 3 now. A new port is taken up at the next GPS Enable.");
    // GPS sentences through the AIS port: no port of its own to name.
    Configuration().GPSViaAISPort = -1;
    EXPECT_EQ(Control<QLabel>(*std::make_unique<frmGPSConfig>(), "lblGPSPortNote")->text(),
              "A new port is taken up at the next GPS Enable.");
}

TEST_F(SettingsWindows, ABadFieldIsNamedAndNothingChanges)
{
    const QByteArray file = m_home.StoredConfiguration();
    const QByteArray memory = Configuration().ToBytes();
    // A line width that is not a number and a port of 0 are each refused, and the message names
    // the field.
    for (const auto &[list, text, named] : {std::tuple{"cmbBoatLineWidth", "wide", "Line Width"},
                                           std::tuple{"cmbGPSPort", "0", "GPS Port"}}) {
        m_messages.clear();
        frmGPSConfig window;
        Pick(window, "cmbGPSType", 6);
        SetText(window, list, QLatin1String(text));
        Click(window, "cmdconfigok");
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_TRUE(m_messages.texts().at(0).contains(QLatin1String(named))) << m_messages.texts().at(0).toStdString();
        // The window stays open, not accepted, and neither the file nor memory changes.
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_EQ(m_home.StoredConfiguration(), file);
        EXPECT_EQ(Configuration().ToBytes(), memory);
    }
}

TEST_F(SettingsWindows, CommentWindow)
{
    Configuration().GPSLogInterval = 30;
    State().GPSTimeText = QStringLiteral("101530");
    frmGPSComment window;
    EXPECT_EQ(window.windowTitle(), "Enter GPS Comment");
    // The note gives the GPS log interval, 30 seconds, as the time until the comment is written.
    EXPECT_EQ(Control<QLabel>(window, "lblInstr1")->text(), "Comment will be written to the log next update 30s");
    auto *first = Control<QLineEdit>(window, "Text1(0)");
    QTest::keyClicks(first, QString(45, u'a'));
    // The field takes 40 characters, so the last 5 of the 45 typed are dropped.
    EXPECT_EQ(first->text(), QString(40, u'a'));
    QTest::keyClicks(Control<QLineEdit>(window, "Text1(4)"), QStringLiteral("last"));
    Click(window, "cmdconfigok");
    // One OK adds two entries to the track comments and one pending comment group for the
    // recording.
    ASSERT_EQ(TrackComments().size(), 2);
    // Each stored line is padded with spaces to 40 characters.
    EXPECT_EQ(TrackComments().at(0).Lines[4], QStringLiteral("last").leftJustified(40));
    EXPECT_EQ(NmeaRecorder().PendingCommentGroups.size(), 1);

    frmGPSComment cancelled;
    QTest::keyClicks(Control<QLineEdit>(cancelled, "Text1(0)"), QStringLiteral("no"));
    Click(cancelled, "cmdconfigcancel");
    // Cancel adds neither comments nor pending groups.
    EXPECT_EQ(TrackComments().size(), 2);
    EXPECT_EQ(NmeaRecorder().PendingCommentGroups.size(), 1);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The GPS's waypoint saved into a file another program wrote with long names and descriptions:
// they are all rewritten whole.
TEST_F(SettingsWindows, DetailsWindowSavesTheWaypointBesideLongTextsWhole)
{
    Configuration().WaypointFolder.setText(Startup().DataFolder + QStringLiteral("/"));
    Configuration().WaypointFileName.setText(QStringLiteral("trip.gpx"));
    const QString path = CurrentWaypointFilePath(Configuration());
    WriteBytes(path, LongTextsGpx());
    // The details read-outs are global, so they are saved here and put back at the end.
    const GpsDetailReadouts saved = GpsDetails();
    frmgpsdetail window;
    GpsDetails().lblwayname = QStringLiteral("OUISTR");
    GpsDetails().lblwaylat = QString::fromUtf8("49\u00B020.00N");
    GpsDetails().lblwaylong = QString::fromUtf8("000\u00B014.50W");
    NotifyGpsDetailsChanged();
    Click(window, "Command1");
    EXPECT_TRUE(m_messages.texts().isEmpty());
    // The file afterwards holds all the long texts whole, with the new waypoint's texts inserted
    // among them.
    QStringList expected = LongTextsInFile();
    expected.insert(0, QStringLiteral("Short"));
    expected.insert(5, QStringLiteral("OUISTR"));
    EXPECT_EQ(XmlTexts(path), expected);
    GpsDetails() = saved;
}

TEST_F(SettingsWindows, DetailsWindowFollowsTheWaypointFlagAndItsHideBox)
{
    frmgpsdetail window;
    GpsDetails().lbllat = QStringLiteral("50.25.41N");
    // The read-out drops the escape and shows "\r\n" as "\n".
    GpsDetails().txtNMEA = QStringLiteral("$GPRMC,1*00\x1b\r\n");
    NotifyGpsDetailsChanged();
    EXPECT_EQ(Control<QLabel>(window, "lbllat")->text(), "50.25.41N");
    EXPECT_EQ(Control<QPlainTextEdit>(window, "txtNMEA")->toPlainText(), "$GPRMC,1*00\n");

    window.show();
    QApplication::processEvents();
    // With no active waypoint the save button is hidden, and the latitude sits on the row of
    // Label7.
    EXPECT_TRUE(Control<QPushButton>(window, "Command1")->isHidden());
    EXPECT_EQ(Control<QLabel>(window, "lbllat")->y(), Control<QLabel>(window, "Label7")->y());

    State().RMBWaypointActive = -1;
    // The waypoint flag is read when the window is shown, so it is hidden and shown again.
    window.hide();
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(Control<QPushButton>(window, "Command1")->isHidden());
    // Positions are checked in twips at 15 per pixel: 120 is 8 pixels down, 600 is 40.
    EXPECT_EQ(Control<QLabel>(window, "lbllat")->y() * 15, 120);
    EXPECT_EQ(Control<QLabel>(window, "lblspeed")->y() * 15, 600);

    auto *hide = Control<QCheckBox>(window, "chkHideNmea");
    hide->click();
    // Hiding the NMEA box shortens the window to the box's top edge.
    EXPECT_EQ(window.height(), Control<QPlainTextEdit>(window, "txtNMEA")->y());
    EXPECT_TRUE(Control<QLabel>(window, "Label17")->isHidden());
    hide->click();
    // Unhiding restores the full layout: 8040 twips is 536 pixels high, with Exit at 472.
    EXPECT_EQ(window.height() * 15, 8040);
    EXPECT_EQ(Control<QPushButton>(window, "cmdExit")->y() * 15, 7080);

    Click(window, "cmdExit");
    EXPECT_FALSE(window.isVisible());
    // Exit hides the window and asks the chart to redraw once.
    EXPECT_EQ(m_chart.refreshes, 1);
}

} // namespace
} // namespace velmora::test
