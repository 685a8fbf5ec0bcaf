#pragma once
// The serial layer over QSerialPort: real serial devices, USB receivers and pseudo-terminals.
// Port N is the device whose path the settings store keeps under "Ports"/N. Opening locks the
// device for this program; a device another program holds answers kSioNotOpen.
//
// Reads never wait: a read takes what QSerialPort has buffered and what the device has ready
// now. A pseudo-terminal has no modem lines: setting DTR or RTS is remembered and read back,
// the input lines read clear, and the refusal is never taken for a lost port. A read that
// fails (the device unplugged, the other end of a pseudo-terminal gone) hands over what
// arrived, closes the port and keeps the reason for TakeLoss.
//
// A byte is written when the device has taken it, not when it is queued: Putc waits while the
// device's buffer is full (once per stall) and reports a byte that did not go, with the
// system's reason in FailureText, as it does for a port that did not open.

#include "instruments/Serial.h"

#include <QHash>
#include <memory>

class QSerialPort;

namespace velmora {

class QtSerialLayer final : public SerialLayer {
public:
    QtSerialLayer();
    ~QtSerialLayer() override;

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
    struct OpenPort;
    // The open port, or nothing with the failure code for a port that is not open.
    OpenPort *Find(int port, int &failure);
    int InputLine(int port, int signal);
    // Keep or clear the reason FailureText gives, and hand the result on.
    int Failed(int port, int code, const QString &why);
    int NotOpen(int port, int failure);
    int Succeeded(int port, int result);

    QHash<int, std::shared_ptr<OpenPort>> m_ports;
    QHash<int, PortLoss> m_losses;
    QHash<int, QString> m_failures; // of the last failed Reset, Baud, Parms or Putc
};

} // namespace velmora
