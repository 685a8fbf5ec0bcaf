// Opening a port for NMEA work and one bite of received text, on the scripted serial layer.

#include "instruments/MarshallComms.h"
#include "instruments/Serial.h"

#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// On a free, existing port the open returns 1 and makes exactly this call sequence: a reset with
// 4096-byte buffers, the baud code passed through unchanged, DTR and RTS set, parameters ending in
// 8 data bits, then both buffers cleared.
TEST(OpenCommPort, ConfiguresAndEmptiesAnOpenedPort)
{
    FakeSerialLayer serial;
    FakeSerialLayer::Port &port = serial.port(3);
    // Text already waiting before the open must be gone afterwards, which shows that the RxClear
    // step empties the receive side.
    port.received = "left over";
    EXPECT_EQ(OpenCommPort(3, 6), 1);
    EXPECT_EQ(serial.calls(), (QStringList{"Reset(3,4096,4096)", "Baud(3,6)", "DTR(3,S)", "RTS(3,S)", "Parms(3,0,0,8)",
                                           "RxClear(3)", "TxClear(3)"}));
    EXPECT_TRUE(port.open);
    EXPECT_TRUE(port.dtr && port.rts);
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_TRUE(port.received.isEmpty());
}

// A port held by another program, a missing port, a port this program already holds, and port 9,
// which was never set up, each return 0 and stop right after Reset, with no baud or line calls.
TEST(OpenCommPort, PortThatCannotBeOpenedIsLeftAlone)
{
    FakeSerialLayer serial;
    serial.port(1).heldElsewhere = true;
    serial.port(2).exists = false;
    serial.port(4).open = true; // this program holds it already
    for (const int port : {1, 2, 4, 9}) {
        SCOPED_TRACE(port);
        // The recorded calls are cleared each time, so every port is checked against only its own
        // calls.
        serial.clearCalls();
        EXPECT_EQ(OpenCommPort(int16_t(port), 4), 0);
        EXPECT_EQ(serial.calls(), QStringList{QStringLiteral("Reset(%1,4096,4096)").arg(port)});
    }
}

TEST(ReadCommLine, OneBiteOfAtMost4096Bytes)
{
    FakeSerialLayer serial;
    FakeSerialLayer::Port &port = serial.port(0);
    port.open = true;
    QString text;
    // Starting at -9 makes a call that forgot to set the count show up as a failure.
    int16_t count = -9;

    port.received = "ab\xe9" "cd"; // é in Windows-1252
    ReadCommLine(0, text, count);
    // Each call fills `text` to 4096 characters, padding with NULs, while `count` gives the bytes
    // read: here 5, with 4096 - 5 = 4091 NULs after the decoded text.
    EXPECT_EQ(count, 5);
    ASSERT_EQ(text.size(), 4096);
    EXPECT_EQ(text.left(5), QStringLiteral("ab\u00e9cd"));
    EXPECT_EQ(text.mid(5), QString(4091, QChar(0)));

    // More than a bite waiting: the rest is dropped.
    port.received = QByteArray(5000, 'x');
    // With 5000 bytes waiting, only 4096 are read and the other 904 are thrown away rather than
    // kept for the next read.
    ReadCommLine(0, text, count);
    EXPECT_EQ(count, 4096);
    EXPECT_EQ(text, QString(4096, u'x'));
    EXPECT_TRUE(port.received.isEmpty());

    // An empty port gives a count of 0 and full-length text made only of NULs.
    ReadCommLine(0, text, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(text, QString(4096, QChar(0)));

    port.open = false;
    ReadCommLine(0, text, count);
    // On a closed port the count carries the layer's not-open code, and the text is still
    // NUL-filled to full length.
    EXPECT_EQ(count, kSioNotOpen);
    EXPECT_EQ(text, QString(4096, QChar(0)));
}

TEST(SerialLayer, StandInHasNoPorts)
{
    // With no layer installed, every port call reports no such port. The code-to-rate lookup still
    // works, and code 10, which is out of range, gives 0.
    ASSERT_FALSE(SerialLayerInstalled());
    QByteArray bytes;
    EXPECT_EQ(SioReset(0, 4096, 4096), kSioNoSuchPort);
    EXPECT_EQ(SioGets(0, bytes, 10), kSioNoSuchPort);
    EXPECT_EQ(SioDCD(0), kSioNoSuchPort);
    EXPECT_EQ(BaudRateOfCode(4), 4800);
    EXPECT_EQ(BaudRateOfCode(7), 38400);
    EXPECT_EQ(BaudRateOfCode(10), 0);
}

} // namespace
} // namespace velmora::test
