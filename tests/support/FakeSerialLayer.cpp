/*
 * A fake serial layer for tests. Constructing it installs it as the program's serial layer and
 * remembers the one installed before; destroying it puts that one back, so nested fakes must be
 * destroyed in reverse order. Each call finds its port by number in m_ports and reports failures
 * with the kSio codes. A readable reason per port is kept in m_failures. Most calls, but not the
 * line reads, Gets or Putc, are logged as text in m_calls. A port must exist and be opened by
 * Reset before the other calls succeed.
 */
#include "FakeSerialLayer.h"

namespace velmora::test {

FakeSerialLayer::FakeSerialLayer()
{
    // SerialPorts() is read only when a layer is installed, so a fake made with none installed
    // restores null on destruction.
    m_previous = SerialLayerInstalled() ? &SerialPorts() : nullptr;
    SetSerialLayer(this);
}

FakeSerialLayer::~FakeSerialLayer() { SetSerialLayer(m_previous); }

void FakeSerialLayer::Lose(int number, const QString &reason, bool deviceGone)
{
    // operator[] creates the port entry if it is absent. The loss is only queued here; the next
    // Gets on this port applies it.
    m_ports[number].pendingLoss = true;
    m_ports[number].lossReason = reason;
    m_ports[number].lossDeviceGone = deviceGone;
}

// The shared check for calls that need an open port. A missing or non-existent port gives
// kSioNoSuchPort through `failure`, and a closed one gives kSioNotOpen. On success it returns a
// pointer into m_ports.
FakeSerialLayer::Port *FakeSerialLayer::OpenPort(int number, int &failure)
{
    const auto found = m_ports.find(number);
    if (found == m_ports.end() || !found->exists) {
        failure = kSioNoSuchPort;
        return nullptr;
    }
    if (!found->open) {
        failure = kSioNotOpen;
        return nullptr;
    }
    return &*found;
}

int FakeSerialLayer::Reset(int number, int rxQueue, int txQueue)
{
    m_calls.append(QStringLiteral("Reset(%1,%2,%3)").arg(number).arg(rxQueue).arg(txQueue));
    const auto found = m_ports.find(number);
    // The earlier failure text is dropped first, so FailureText describes only this attempt. An
    // already open port returns kSioAlreadyOpen and records no text.
    m_failures.remove(number);
    if (found == m_ports.end() || !found->exists) {
        m_failures.insert(number, QStringLiteral("no such device"));
        return kSioNoSuchPort;
    }
    if (found->open)
        return kSioAlreadyOpen;
    if (found->heldElsewhere) {
        m_failures.insert(number, QStringLiteral("held by another program"));
        return kSioNotOpen;
    }
    found->open = true;
    return 0;
}

int FakeSerialLayer::Baud(int number, int code)
{
    m_calls.append(QStringLiteral("Baud(%1,%2)").arg(number).arg(code));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    // A code that BaudRateOfCode maps to 0 is refused with kSioRange and leaves the stored code
    // unchanged.
    if (BaudRateOfCode(code) == 0)
        return kSioRange;
    p->baudCode = code;
    return 0;
}

int FakeSerialLayer::Parms(int number, int parity, int stopBits, int dataBits)
{
    m_calls.append(QStringLiteral("Parms(%1,%2,%3,%4)").arg(number).arg(parity).arg(stopBits).arg(dataBits));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    p->parity = parity;
    p->stopBits = stopBits;
    p->dataBits = dataBits;
    return 0;
}

int FakeSerialLayer::DTR(int number, char command)
{
    m_calls.append(QStringLiteral("DTR(%1,%2)").arg(number).arg(QChar(command)));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    if (command == kSioSetLine)
        p->dtr = true;
    return command == kSioReadLine ? (p->dtr ? 2 : 0) : 0;
}

int FakeSerialLayer::RTS(int number, char command)
{
    m_calls.append(QStringLiteral("RTS(%1,%2)").arg(number).arg(QChar(command)));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    if (command == kSioSetLine)
        p->rts = true;
    return command == kSioReadLine ? (p->rts ? 4 : 0) : 0;
}

int FakeSerialLayer::Input(int number, bool Port::*line, int bit)
{
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    // A port without modem lines reads every input line as 0. Otherwise the line's own bit is
    // returned, e.g. 0x20 for CTS.
    return p->hasModemLines && p->*line ? bit : 0;
}

int FakeSerialLayer::CTS(int number) { return Input(number, &Port::cts, 0x20); }
int FakeSerialLayer::DCD(int number) { return Input(number, &Port::dcd, 0x40); }
int FakeSerialLayer::DSR(int number) { return Input(number, &Port::dsr, 0x100); }
int FakeSerialLayer::RI(int number) { return Input(number, &Port::ri, 0x80); }

int FakeSerialLayer::RxClear(int number)
{
    m_calls.append(QStringLiteral("RxClear(%1)").arg(number));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    p->received.clear();
    ++p->rxClears;
    return 0;
}

int FakeSerialLayer::TxClear(int number)
{
    m_calls.append(QStringLiteral("TxClear(%1)").arg(number));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    ++p->txClears;
    return 0;
}

int FakeSerialLayer::Gets(int number, QByteArray &buffer, int size)
{
    buffer.clear();
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    // Up to `size` bytes are taken from the front of the received queue. A queued loss is applied
    // after the bytes are handed over, so the triggering read still returns data and only later
    // calls find the port closed.
    buffer = p->received.left(size);
    p->received.remove(0, buffer.size());
    if (p->pendingLoss) {
        p->pendingLoss = false;
        p->open = false;
        m_losses.insert(number, PortLoss{p->lossDeviceGone, p->lossReason});
    }
    return int(buffer.size());
}

int FakeSerialLayer::Putc(int number, char byte)
{
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    // Once writeFailure is set, writes still succeed until writeFailureAfter bytes have been sent.
    // With 3, the fourth Putc fails with kSioWriteFailed and records the failure text.
    if (!p->writeFailure.isEmpty() && p->sent.size() >= p->writeFailureAfter) {
        m_failures.insert(number, p->writeFailure);
        return kSioWriteFailed;
    }
    m_failures.remove(number);
    p->sent.append(byte);
    return 1;
}

int FakeSerialLayer::Done(int number)
{
    m_calls.append(QStringLiteral("Done(%1)").arg(number));
    int failure = 0;
    Port *p = OpenPort(number, failure);
    if (!p)
        return failure;
    p->open = false;
    return 0;
}

QString FakeSerialLayer::FailureText(int number) const { return m_failures.value(number); }

std::optional<PortLoss> FakeSerialLayer::TakeLoss(int number)
{
    if (!m_losses.contains(number))
        return std::nullopt;
    // take removes the loss, so each one is reported once.
    return m_losses.take(number);
}

bool FakeSerialLayer::IsOpen(int number) const { return m_ports.contains(number) && m_ports[number].open; }

void FakeSerialLayer::CloseAll()
{
    m_calls.append(QStringLiteral("CloseAll"));
    // Closes every port without recording any failure or loss.
    for (Port &p : m_ports)
        p.open = false;
}

} // namespace velmora::test
