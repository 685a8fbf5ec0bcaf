// The QSerialPort layer on pseudo-terminals made by socat: opening codes, reads that never wait,
// modem lines of a port that has none, writes, and a line that goes away.

#include "instruments/MarshallComms.h"
#include "instruments/QtSerialLayer.h"

#include "InstrumentsTestSupport.h"
#include "PtySupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class SerialOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_pty.Started())
            GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
        SetSerialPortPath(0, m_pty.Device());
        SetSerialLayer(&m_layer);
    }
    void TearDown() override { SetSerialLayer(nullptr); }

    // Reads until `count` bytes came or two seconds passed.
    QByteArray ReadSome(int port, int count)
    {
        QByteArray all;
        const QDeadlineTimer deadline(2000);
        while (all.size() < count && !deadline.hasExpired()) {
            QByteArray bite;
            if (m_layer.Gets(port, bite, 65536) > 0)
                all += bite;
            else
                QThread::msleep(2);
        }
        return all;
    }

    InstrumentsHome m_home;
    PtyPair m_pty;
    QtSerialLayer m_layer;
};

TEST_F(SerialOnPty, OpeningCodes)
{
    SetSerialPortPath(1, m_home.TracksFolder() + QStringLiteral("/no such device"));
    EXPECT_EQ(m_layer.Reset(5, 4096, 4096), kSioNoSuchPort); // no path stored
    EXPECT_EQ(m_layer.Reset(1, 4096, 4096), kSioNoSuchPort); // no device there
    EXPECT_EQ(m_layer.Reset(0, 4096, 4096), 0);
    EXPECT_EQ(m_layer.Reset(0, 4096, 4096), kSioAlreadyOpen);
    EXPECT_TRUE(m_layer.IsOpen(0));

    // Another holder of the device: it cannot be opened twice.
    QtSerialLayer other;
    EXPECT_EQ(other.Reset(0, 4096, 4096), kSioNotOpen);
    EXPECT_EQ(other.DCD(0), kSioNotOpen);

    EXPECT_EQ(m_layer.Baud(0, 10), kSioRange);
    EXPECT_EQ(m_layer.Parms(0, 0, 0, 9), kSioRange);
    EXPECT_EQ(m_layer.Baud(0, 7), 0);
    EXPECT_EQ(m_layer.Done(0), 0);
    EXPECT_EQ(m_layer.Done(0), kSioNotOpen);
    EXPECT_EQ(m_layer.Baud(0, 7), kSioNotOpen);
    EXPECT_EQ(m_layer.Baud(5, 7), kSioNoSuchPort);
}

TEST_F(SerialOnPty, ModemLinesOfAPseudoTerminal)
{
    ASSERT_EQ(OpenCommPort(0, 4), 1);
    // DTR and RTS were raised; the terminal has no lines, so the layer remembers them.
    EXPECT_GT(m_layer.DTR(0, kSioReadLine), 1);
    EXPECT_GT(m_layer.RTS(0, kSioReadLine), 1);
    for (const int line : {m_layer.CTS(0), m_layer.DCD(0), m_layer.DSR(0), m_layer.RI(0)})
        EXPECT_EQ(line, 0);
    // None of that counts as a lost port.
    EXPECT_FALSE(m_layer.TakeLoss(0));
    EXPECT_TRUE(m_layer.IsOpen(0));
    ASSERT_TRUE(m_pty.Send("$GPTXT,ok*00\r\n"));
    EXPECT_EQ(ReadSome(0, 14), "$GPTXT,ok*00\r\n");
}

TEST_F(SerialOnPty, ReadsNeverWaitAndTakeEverything)
{
    ASSERT_EQ(OpenCommPort(0, 7), 1);
    QByteArray nothing;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_layer.Gets(0, nothing, 1024), 0);
    EXPECT_LT(clock.elapsed(), 100);

    // Far more than one 1024-byte bite arrives between two turns.
    QByteArray burst;
    while (burst.size() < 20000)
        burst += "!AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0*3F\r\n";
    ASSERT_TRUE(m_pty.Send(burst));
    EXPECT_EQ(ReadSome(0, int(burst.size())), burst);

    // And what the program writes reaches the other end, byte by byte.
    for (const char c : QByteArray("$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n"))
        EXPECT_EQ(m_layer.Putc(0, c), 1);
    EXPECT_EQ(m_pty.Receive(38), "$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n");
}

// A byte counts as written when the device took it: a receiver that takes nothing more (its
// buffers full, nobody reading them) makes a write fail with the reason, once after a wait and
// at once after that; once it reads again, writes go through.
TEST_F(SerialOnPty, AByteTheDeviceDoesNotTakeIsReported)
{
    ASSERT_EQ(OpenCommPort(0, 9), 1);
    qint64 taken = 0;
    int result = 1;
    while (result == 1 && taken < (qint64(16) << 20)) {
        result = m_layer.Putc(0, 'x');
        taken += result == 1 ? 1 : 0;
    }
    ASSERT_EQ(result, kSioWriteFailed) << taken << " bytes taken";
    EXPECT_EQ(m_layer.FailureText(0), QStringLiteral("the device took nothing for 1 s"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_layer.Putc(0, 'y'), kSioWriteFailed);
    EXPECT_LT(clock.elapsed(), 200);

    EXPECT_EQ(m_pty.Receive(int(taken), 10000).size(), taken) << "what was taken arrives, no byte that failed";
    EXPECT_EQ(m_layer.Putc(0, 'z'), 1);
    EXPECT_EQ(m_layer.FailureText(0), QString());
    EXPECT_EQ(m_pty.Receive(1), "z");
}

TEST_F(SerialOnPty, LineGoneHandsOverWhatCameAndClosesThePort)
{
    ASSERT_EQ(OpenCommPort(0, 4), 1);
    ASSERT_TRUE(m_pty.Send("$GPTXT,last*00\r\n"));
    // The event loop runs between two turns of the poll and takes in what arrives; socat must
    // have passed the sentence on before it is ended, which takes longer on a busy machine.
    QTest::qWait(500);
    m_pty.Kill();
    QByteArray all;
    std::optional<PortLoss> loss;
    const QDeadlineTimer deadline(3000);
    while (!loss && !deadline.hasExpired()) {
        QByteArray bite;
        if (m_layer.Gets(0, bite, 65536) > 0)
            all += bite;
        loss = m_layer.TakeLoss(0);
        if (!loss)
            QThread::msleep(5);
    }
    EXPECT_EQ(all, "$GPTXT,last*00\r\n");
    ASSERT_TRUE(loss);
    EXPECT_FALSE(loss->SystemText.isEmpty());
    EXPECT_FALSE(m_layer.IsOpen(0));
    EXPECT_FALSE(m_layer.TakeLoss(0)); // told once
    QByteArray bite;
    EXPECT_EQ(m_layer.Gets(0, bite, 10), kSioNotOpen);

    // The receiver back under the same path: the port opens again.
    ASSERT_TRUE(m_pty.Start());
    EXPECT_EQ(OpenCommPort(0, 4), 1);
    ASSERT_TRUE(m_pty.Send("$GPTXT,back*00\r\n"));
    EXPECT_EQ(ReadSome(0, 16), "$GPTXT,back*00\r\n");
}

TEST_F(SerialOnPty, ClosingAllOpensNothing)
{
    ASSERT_EQ(OpenCommPort(0, 4), 1);
    SetSerialPortPath(2, m_home.TracksFolder()); // a folder, never a port
    EXPECT_EQ(m_layer.Reset(2, 4096, 4096), kSioNoSuchPort);
    m_layer.CloseAll();
    EXPECT_FALSE(m_layer.IsOpen(0));
    EXPECT_FALSE(m_layer.IsOpen(2));
    // The device is free for another holder again.
    QSerialPort other(m_pty.Device());
    EXPECT_TRUE(other.open(QIODevice::ReadWrite));
}

} // namespace
} // namespace velmora::test
