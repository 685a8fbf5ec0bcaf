// The log replay as the user meets it on the main window with every subsystem installed: a
// recording of a few lines, a name that names no recording, a recording removed while it is
// replayed, a named pipe in a recording's place, the caption once the replay stops, and the GPS
// panel once live input follows a replay.

#include "WholeProgramFixture.h"

#include "chart/ChartView.h"
#include "core/NmeaChecksum.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/InputSwitching.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "instruments/frmNMEAReplay.h"
#include "instruments/frmgpsdetail.h"
#include "mainwindow/ChartWindowModel.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmora::test {
namespace {

// Opens a named pipe for writing once `deadline` has passed, and closes it again: a program
// blocked opening the pipe for reading goes on then (and reads its end), so a test of code that
// waits on the pipe fails instead of hanging. A thread of its own, since the window's thread,
// and every Qt timer with it, is the one blocked.
class PipeWatchdog {
public:
    PipeWatchdog(const QString &pipe, std::chrono::milliseconds deadline)
        : m_path(QFile::encodeName(pipe))
        , m_thread([this, deadline] { Run(deadline); })
    {
    }
    ~PipeWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Whether the window's thread had to be set free.
    bool Fired() const { return m_fired; }

private:
    void Run(std::chrono::milliseconds deadline)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, deadline, [this] { return m_stopped; }))
            return;
        // Without a reader the open fails at once; it is tried until one comes or the test ends.
        while (!m_stopped) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_fired = true;
                return;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; });
        }
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

class LogReplayOnTheChart : public WholeProgram {
protected:
    QString Tracks() const { return m_folders.programFolder + QStringLiteral("/VelmoraFiles/Tracks"); }
    QString Track(const QString &name) const { return Tracks() + u'/' + name + QStringLiteral(".nmea"); }

    // A recording of `fixes` good RMC sentences a second apart, north from 50°48.36'N 1°06.90'W.
    void WriteRecording(const QString &name, int fixes) const
    {
        QByteArray text;
        for (int i = 0; i < fixes; ++i) {
            const QString body = QStringLiteral("GPRMC,10%1%2.00,A,50%3,N,00106.9000,W,4.0,015.0,140625,,")
                                     .arg(i / 60, 2, 10, QChar(u'0'))
                                     .arg(i % 60, 2, 10, QChar(u'0'))
                                     .arg(48.36 + i * 0.001, 7, 'f', 4, QChar(u'0'));
            text += (u'$' + body + u'*' + NmeaChecksum(body) + QStringLiteral("\r\n")).toLatin1();
        }
        QDir().mkpath(Tracks());
        WriteBytes(Track(name), text);
    }

    QTimer *ReplayTimer() const { return m_chart->findChild<QTimer *>(TimerName(ChartTimer::ReplayTimer)); }

    // Chooses "Replay Log File" of the GPS menu, types `typed` into the name box at the pace
    // `paceMs` and presses OK.
    void StartReplay(const QString &typed, int paceMs)
    {
        bool opened = false;
        QTimer::singleShot(0, m_chart.get(), [&] {
            auto *window = qobject_cast<frmNMEAReplay *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            opened = true;
            QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("txtFileName")), typed);
            window->findChild<QScrollBar *>(QStringLiteral("HScroll1"))->setValue(paceMs);
            window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        Choose(Item(QStringLiteral("mnuGPSReplay")));
        EXPECT_TRUE(opened);
    }
    bool WaitForMessage() const
    {
        return QTest::qWaitFor([this] { return !m_messages.texts().isEmpty(); }, 10000);
    }
    // A half-hour tide step, which moves the prediction time and asks for the caption.
    void StepTheTide() { Choose(Item(QStringLiteral("mnuTideRollPlus"))); }
    // The caption, and the caption of the prediction time in force, as readable texts.
    std::string Caption() const { return m_chart->windowTitle().toStdString(); }
    static std::string TimeCaption() { return CaptionText(State()).toStdString(); }
    // A named pipe at the recording's path, in place of any file there.
    void MakePipe(const QString &name) const
    {
        QDir().mkpath(Tracks());
        QFile::remove(Track(name));
        ASSERT_EQ(::mkfifo(QFile::encodeName(Track(name)).constData(), 0600), 0);
    }
};

TEST_F(LogReplayOnTheChart, ANameThatNamesNoRecordingStartsNothing)
{
    StartReplay(QStringLiteral("missing"), 40);
    EXPECT_EQ(m_messages.texts(),
              QStringList{"Unable to open " + Track(QStringLiteral("missing")) + ": No such file or directory."});
    EXPECT_EQ(State().LogReplayOn, 0);
    EXPECT_FALSE(ReplayTimer()->isActive());
    EXPECT_TRUE(m_chart->findChild<QTimer *>(TimerName(ChartTimer::Timer1))->isActive());
    EXPECT_TRUE(Item(QStringLiteral("mnuGPSReplay"))->isEnabled());
    EXPECT_FALSE(Item(QStringLiteral("mnuGPSReplayHalt"))->isEnabled());
    EXPECT_FALSE(Item(QStringLiteral("mnuGPSReplayPause"))->isEnabled());
}

// A typed "trip.nmea" names trip.nmea. Once the log has ended the caption follows the prediction
// time, as it does during a pause; while the replay runs it waits, and Halt rewrites it.
TEST_F(LogReplayOnTheChart, TheCaptionFollowsTheTimeOnceTheReplayStops)
{
    WriteRecording(QStringLiteral("trip"), 5);
    StartReplay(QStringLiteral("trip.nmea"), 5);
    ASSERT_EQ(State().LogReplayOn, -1);
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(m_messages.texts(), QStringList{"End of Log file reached"});

    std::string before = Caption();
    StepTheTide();
    EXPECT_NE(Caption(), before);
    EXPECT_EQ(Caption(), TimeCaption());

    // Running: the caption waits. Paused: it follows. Halted: it is rewritten.
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
    WriteRecording(QStringLiteral("long"), 2000);
    StartReplay(QStringLiteral("long"), 150);
    ASSERT_TRUE(ReplayTimer()->isActive());
    before = Caption();
    StepTheTide();
    EXPECT_EQ(Caption(), before);
    Choose(Item(QStringLiteral("mnuGPSReplayPause")));
    EXPECT_EQ(Caption(), TimeCaption());
    StepTheTide();
    EXPECT_EQ(Caption(), TimeCaption());
    Choose(Item(QStringLiteral("mnuGPSReplayPause")));
    ASSERT_TRUE(ReplayTimer()->isActive());
    before = Caption();
    StepTheTide();
    EXPECT_EQ(Caption(), before);
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
    EXPECT_EQ(State().LogReplayOn, 0);
    EXPECT_NE(Caption(), before);
    EXPECT_EQ(Caption(), TimeCaption());
    EXPECT_EQ(m_messages.texts(), QStringList{"End of Log file reached"});
}

// A recording removed while it is replayed is said as such, not as the end of the log; the
// replay stops where it was, with its track, until it is halted.
TEST_F(LogReplayOnTheChart, ARecordingRemovedDuringTheReplayIsSaid)
{
    WriteRecording(QStringLiteral("Passage.2026.12"), 2000);
    StartReplay(QStringLiteral("Passage.2026.12"), 5);
    ASSERT_EQ(State().LogReplayOn, -1);
    ASSERT_TRUE(QTest::qWaitFor([] { return TrackPoints().size() > 3; }, 10000));
    Choose(Item(QStringLiteral("mnuGPSReplayPause")));
    const qsizetype replayed = TrackPoints().size();
    ASSERT_TRUE(QFile::remove(Track(QStringLiteral("Passage.2026.12"))));
    Choose(Item(QStringLiteral("mnuGPSReplayPause")));

    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open " + Track(QStringLiteral("Passage.2026.12"))
                                              + ": No such file or directory."});
    EXPECT_FALSE(ReplayTimer()->isActive());
    EXPECT_EQ(State().LogReplayOn, -1);
    EXPECT_EQ(TrackPoints().size(), replayed);
    EXPECT_TRUE(Item(QStringLiteral("mnuGPSReplayHalt"))->isEnabled());
    EXPECT_TRUE(Item(QStringLiteral("mnuGPSReplayPause"))->isEnabled());
    EXPECT_EQ(Caption(), TimeCaption());
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
    EXPECT_EQ(State().LogReplayOn, 0);
}

// A named pipe in the Tracks folder is no recording: typed at OK, or put in a recording's place
// while it is replayed, it is refused at once and the window goes on; nothing waits for a writer.
TEST_F(LogReplayOnTheChart, APipeInARecordingsPlaceNeverBlocksTheWindow)
{
    const QString notAFile = QStringLiteral(": it is not a file.");
    MakePipe(QStringLiteral("x"));
    {
        const PipeWatchdog watchdog(Track(QStringLiteral("x")), std::chrono::seconds(5));
        StartReplay(QStringLiteral("x.nmea"), 40);
        EXPECT_FALSE(watchdog.Fired()) << "the start waited on the pipe";
    }
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open " + Track(QStringLiteral("x")) + notAFile});
    EXPECT_EQ(State().LogReplayOn, 0);
    EXPECT_FALSE(ReplayTimer()->isActive());
    EXPECT_TRUE(m_chart->findChild<QTimer *>(TimerName(ChartTimer::Timer1))->isActive());
    EXPECT_TRUE(Item(QStringLiteral("mnuGPSReplay"))->isEnabled());

    m_messages.clear();
    WriteRecording(QStringLiteral("trip"), 2000);
    StartReplay(QStringLiteral("trip"), 5);
    ASSERT_EQ(State().LogReplayOn, -1);
    ASSERT_TRUE(QTest::qWaitFor([] { return TrackPoints().size() > 3; }, 10000));
    Choose(Item(QStringLiteral("mnuGPSReplayPause")));
    const qsizetype replayed = TrackPoints().size();
    MakePipe(QStringLiteral("trip"));
    {
        const PipeWatchdog watchdog(Track(QStringLiteral("trip")), std::chrono::seconds(5));
        Choose(Item(QStringLiteral("mnuGPSReplayPause")));
        ASSERT_TRUE(WaitForMessage());
        EXPECT_FALSE(watchdog.Fired()) << "a tick waited on the pipe";
    }
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open " + Track(QStringLiteral("trip")) + notAFile});
    EXPECT_FALSE(ReplayTimer()->isActive());
    EXPECT_EQ(State().LogReplayOn, -1);
    EXPECT_EQ(TrackPoints().size(), replayed);
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
    EXPECT_EQ(State().LogReplayOn, 0);
}

// The bundled recording's GPS steered for a waypoint. Live input that follows its replay, from a
// receiver that sends RMC only, shows that receiver's fix and nothing of the replay's waypoint:
// not in the GPS panel beside the chart, not in the GPS details window.
TEST_F(LogReplayOnTheChart, LiveInputAfterAReplayShowsOnlyWhatTheReceiverSent)
{
    auto *panel = m_chart->findChild<QLabel *>(QStringLiteral("lblGPS"));
    ASSERT_NE(panel, nullptr);
    QWidget *chart = m_chart->View()->viewport();
    const auto panelText = [&] {
        // The panel is written as the pointer moves over the chart.
        QTest::mouseMove(chart, chart->rect().center());
        QTest::mouseMove(chart, chart->rect().center() + QPoint(7, 5));
        return panel->text();
    };

    StartReplay(QStringLiteral("Portsmouth to Cowes"), 5);
    ASSERT_EQ(State().LogReplayOn, -1);
    ASSERT_TRUE(QTest::qWaitFor([] { return TrackPoints().size() > 3; }, 10000));
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
    ASSERT_EQ(GpsDetails().lblwayname, QStringLiteral("HBRCHN")) << "the replay's waypoint";

    InstrumentSwitches().RunGpsLog = [] { return PortSetupOutcome{true, QString()}; };
    const int port = Configuration().GPSPort;
    m_serial.port(port);
    Choose(Item(QStringLiteral("mnuGPSattach")));
    ASSERT_EQ(State().GPSInputOn, -1) << m_messages.texts().join(u'\n').toStdString();
    auto *details = m_chart->findChild<frmgpsdetail *>();
    ASSERT_NE(details, nullptr);
    for (const char *label :
         {"lblwayname", "lblwaylat", "lblwaylong", "lblwaybearing", "lblwaydist", "lblxte", "lblsteerdir"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(details->findChild<QLabel *>(QString::fromLatin1(label))->text(), QString());
    }
    EXPECT_FALSE(panelText().contains(QStringLiteral("HBRCHN")));

    m_serial.port(port).received +=
        (Sentence(QStringLiteral("GPRMC,100000.00,A,5046.0000,N,00112.0000,W,3.0,090.0,140625,,")) + QStringLiteral("\r\n"))
            .toLatin1();
    for (int tick = 0; tick < 2; ++tick)
        SerialPollTick(QDateTime::currentDateTime());
    const QString shown = panelText();
    EXPECT_TRUE(shown.contains(QStringLiteral("50.46.0000N  001.12.000W"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Waypt"))) << shown.toStdString();
    EXPECT_EQ(details->findChild<QLabel *>(QStringLiteral("lblwayname"))->text(), QString());

    // The other way round: a waypoint the live receiver steered for is not shown beside a replay.
    m_serial.port(port).received +=
        (Sentence(QStringLiteral("GPRMB,A,0.00,R,PTSHBR,HBRCHN,5047.9400,N,00107.0800,W,0.4,195.2,4.0,V,A"))
         + QStringLiteral("\r\n"))
            .toLatin1();
    for (int tick = 0; tick < 2; ++tick)
        SerialPollTick(QDateTime::currentDateTime());
    ASSERT_TRUE(panelText().contains(QStringLiteral("Waypt (HBRCHN)")));
    Choose(Item(QStringLiteral("mnuPosGpsDisconnect")));
    WriteRecording(QStringLiteral("trip"), 2000);
    StartReplay(QStringLiteral("trip"), 150);
    ASSERT_EQ(State().LogReplayOn, -1);
    EXPECT_FALSE(panelText().contains(QStringLiteral("Waypt")));
    EXPECT_EQ(GpsDetails().lblwayname, QString());
    Choose(Item(QStringLiteral("mnuGPSReplayHalt")));
}

} // namespace
} // namespace velmora::test
