#pragma once
// A scripted serial layer for the instruments' tests: ports that exist or not, are held by
// another program or not, with received bytes queued by the test, sent bytes captured, modem
// lines the test sets, and a loss to inject. It installs itself for its lifetime.

#include "instruments/Serial.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace velmora::test {

class FakeSerialLayer final : public SerialLayer {
public:
    struct Port {
        bool exists = true;
        bool heldElsewhere = false;
        bool open = false;
        bool hasModemLines = true; // false: a pseudo-terminal, whose input lines read 0
        int baudCode = -1;
        int parity = -1, stopBits = -1, dataBits = -1;
        bool dtr = false, rts = false;
        bool cts = false, dcd = false, dsr = false, ri = false;
        QByteArray received; // what the next reads take
        QByteArray sent;     // what Putc wrote
        QString writeFailure; // set: Putc fails with it, writing nothing, once `sent` holds
        qsizetype writeFailureAfter = 0; // this many bytes
        QString lossReason;  // set by Lose(): the next read ends with it
        bool lossDeviceGone = false;
        bool pendingLoss = false;
        int rxClears = 0, txClears = 0;
    };

    FakeSerialLayer();
    ~FakeSerialLayer() override;

    Port &port(int number) { return m_ports[number]; }
    // The next read of the port hands over what is queued, then the port is lost: its device
    // gone (unplugged, switched off) or failing otherwise, with the system's text `reason`.
    void Lose(int number, const QString &reason, bool deviceGone = false);
    // Every call, as "Reset(0)", "Baud(0,4)", ... in order.
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    int Reset(int port, int rxQueue, int txQueue) override;
    int Baud(int port, int code) override;
    int Parms(int port, int parity, int stopBits, int dataBits) override;
    int DTR(int port, char command) override;
    int RTS(int port, char command) override;
    int CTS(int port) override;
    int DCD(int port) override;
    int DSR(int port) override;
    int RI(int port) override;
    int RxClear(int port) override;
    int TxClear(int port) override;
    int Gets(int port, QByteArray &buffer, int size) override;
    int Putc(int port, char byte) override;
    int Done(int port) override;
    QString FailureText(int port) const override;
    std::optional<PortLoss> TakeLoss(int port) override;
    bool IsOpen(int port) const override;
    void CloseAll() override;

private:
    // The open port, or nothing with its failure code.
    Port *OpenPort(int number, int &failure);
    int Input(int number, bool Port::*line, int bit);

    QHash<int, Port> m_ports;
    QHash<int, PortLoss> m_losses;
    QHash<int, QString> m_failures;
    QStringList m_calls;
    SerialLayer *m_previous = nullptr;
};

} // namespace velmora::test
