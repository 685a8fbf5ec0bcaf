// The log replay as the user meets it on the main window with every subsystem installed: a
// recording of a few lines, a name that names no recording, a recording removed while it is
// replayed, and the caption once the replay stops.

#include "WholeProgramFixture.h"

#include "core/NmeaChecksum.h"
#include "instruments/TrackArrays.h"
#include "instruments/frmNMEAReplay.h"
#include "mainwindow/ChartWindowModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>

namespace velmora::test {
namespace {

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

} // namespace
} // namespace velmora::test
