#include "instruments/QtSerialLayer.h"

#include "instruments/InstrumentsLog.h"
#include "instruments/PortSetup.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace velmora {

namespace {

// Line values as Linux reports them (TIOCM_*): every set line reads above 1.
constexpr int kDtrBit = 0x002;
constexpr int kRtsBit = 0x004;

// Received bytes QSerialPort may hold for a port the poll has not read lately (a chart held
// with the mouse stops the poll).
constexpr qint64 kReadBufferLimit = 1 << 20;

// How long a byte may wait for a device whose send buffer is full. Even at 110 baud a byte
// leaves in a tenth of this; a device that takes nothing for so long has stopped.
constexpr int kWriteWaitMs = 1000;

bool IsLoss(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

} // namespace

struct QtSerialLayer::OpenPort {
    QSerialPort serial;
    bool dtr = false; // the last state set, for ports without modem lines
    bool rts = false;
    bool stalled = false; // a byte waited kWriteWaitMs in vain: later ones do not wait again
};

QtSerialLayer::QtSerialLayer() = default;

QtSerialLayer::~QtSerialLayer() { CloseAll(); }

QtSerialLayer::OpenPort *QtSerialLayer::Find(int port, int &failure)
{
    if (const auto found = m_ports.constFind(port); found != m_ports.constEnd())
        return found->get();
    failure = SerialPortPath(port).isEmpty() ? kSioNoSuchPort : kSioNotOpen;
    return nullptr;
}

int QtSerialLayer::NotOpen(int port, int failure)
{
    return Failed(port, failure,
                  failure == kSioNoSuchPort ? QStringLiteral("no device is set up for it")
                                            : QStringLiteral("it is not open"));
}

int QtSerialLayer::Failed(int port, int code, const QString &why)
{
    m_failures.insert(port, why);
    return code;
}

int QtSerialLayer::Succeeded(int port, int result)
{
    m_failures.remove(port);
    return result;
}

int QtSerialLayer::Reset(int port, int, int)
{
    if (m_ports.contains(port))
        return Failed(port, kSioAlreadyOpen, QStringLiteral("this program has it open already"));
    const QString path = SerialPortPath(port);
    if (path.isEmpty())
        return Failed(port, kSioNoSuchPort, QStringLiteral("no device is set up for it"));
    // Only a character device is a port: a file or folder stored by mistake is none.
    if (!IsCharacterDevice(path)) {
        return Failed(port, kSioNoSuchPort,
                      QFileInfo::exists(path) ? path + QStringLiteral(" is not a serial device")
                                              : QStringLiteral("its device ") + path + QStringLiteral(" is not there"));
    }
    auto open = std::make_shared<OpenPort>();
    open->serial.setPortName(QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath());
    open->serial.setReadBufferSize(kReadBufferLimit);
    if (!open->serial.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = open->serial.error();
        qCInfo(lcInstruments) << "Port" << port + 1 << path << "not opened:" << open->serial.errorString();
        return Failed(port, error == QSerialPort::DeviceNotFoundError ? kSioNoSuchPort : kSioNotOpen,
                      open->serial.errorString());
    }
    m_losses.remove(port);
    m_ports.insert(port, std::move(open));
    return Succeeded(port, 0);
}

int QtSerialLayer::Baud(int port, int code)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return NotOpen(port, failure);
    const int rate = BaudRateOfCode(code);
    if (rate == 0)
        return Failed(port, kSioRange, QStringLiteral("%1 is no baud-rate code").arg(code));
    open->serial.setBaudRate(rate);
    open->serial.clearError();
    return Succeeded(port, 0);
}

int QtSerialLayer::Parms(int port, int parity, int stopBits, int dataBits)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return NotOpen(port, failure);
    static constexpr QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                        QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                        QSerialPort::SpaceParity};
    static constexpr QSerialPort::StopBits kStops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                       QSerialPort::TwoStop};
    if (parity < 0 || parity > 4 || stopBits < 0 || stopBits > 2 || dataBits < 5 || dataBits > 8)
        return Failed(port, kSioRange, QStringLiteral("its line settings are out of range"));
    open->serial.setParity(kParities[parity]);
    open->serial.setStopBits(kStops[stopBits]);
    open->serial.setDataBits(QSerialPort::DataBits(dataBits));
    open->serial.clearError();
    return Succeeded(port, 0);
}

int QtSerialLayer::DTR(int port, char command)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    if (command == kSioSetLine) {
        // A pseudo-terminal refuses (UnsupportedOperationError); the state is kept all the same.
        open->serial.setDataTerminalReady(true);
        open->serial.clearError();
        open->dtr = true;
        return 0;
    }
    if (command != kSioReadLine)
        return kSioRange;
    return open->dtr ? kDtrBit : 0;
}

int QtSerialLayer::RTS(int port, char command)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    if (command == kSioSetLine) {
        open->serial.setRequestToSend(true);
        open->serial.clearError();
        open->rts = true;
        return 0;
    }
    if (command != kSioReadLine)
        return kSioRange;
    return open->rts ? kRtsBit : 0;
}

int QtSerialLayer::InputLine(int port, int signal)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    const QSerialPort::PinoutSignals lines = open->serial.pinoutSignals();
    // Without modem lines the query fails: the lines read clear.
    open->serial.clearError();
    return (lines & QSerialPort::PinoutSignals(signal)) ? signal : 0;
}

int QtSerialLayer::CTS(int port) { return InputLine(port, QSerialPort::ClearToSendSignal); }
int QtSerialLayer::DCD(int port) { return InputLine(port, QSerialPort::DataCarrierDetectSignal); }
int QtSerialLayer::DSR(int port) { return InputLine(port, QSerialPort::DataSetReadySignal); }
int QtSerialLayer::RI(int port) { return InputLine(port, QSerialPort::RingIndicatorSignal); }

int QtSerialLayer::RxClear(int port)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    open->serial.clear(QSerialPort::Input);
    open->serial.clearError();
    return 0;
}

int QtSerialLayer::TxClear(int port)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    open->serial.clear(QSerialPort::Output);
    open->serial.clearError();
    return 0;
}

int QtSerialLayer::Gets(int port, QByteArray &buffer, int size)
{
    buffer.clear();
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return failure;
    QSerialPort &serial = open->serial;
    // What the device has ready now, without waiting: the event loop may not have run since.
    while (serial.bytesAvailable() < size && serial.waitForReadyRead(0)) {
    }
    const QSerialPort::SerialPortError error = serial.error();
    buffer = serial.read(std::max(size, 0));
    if (IsLoss(error)) {
        m_losses.insert(port, PortLoss{error == QSerialPort::ResourceError, serial.errorString()});
        m_ports.remove(port);
    } else {
        serial.clearError(); // the wait's time-out
    }
    return int(buffer.size());
}

int QtSerialLayer::Putc(int port, char byte)
{
    int failure = 0;
    OpenPort *open = Find(port, failure);
    if (!open)
        return NotOpen(port, failure);
    // Written to the device itself: QSerialPort would queue the byte and count it as written,
    // and it takes a full device buffer for a write error. A full buffer is waited on, once per
    // stall; any other refusal is the system's to name.
    const int device = int(open->serial.handle());
    const QDeadlineTimer deadline(open->stalled ? 0 : kWriteWaitMs);
    for (;;) {
        const ssize_t written = ::write(device, &byte, 1);
        if (written == 1) {
            open->stalled = false;
            return Succeeded(port, 1);
        }
        const int error = written < 0 ? errno : EAGAIN;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return Failed(port, kSioWriteFailed, QString::fromLocal8Bit(std::strerror(error)));
        pollfd room{device, POLLOUT, 0};
        const int ready = deadline.hasExpired() ? 0 : ::poll(&room, 1, int(deadline.remainingTime()));
        if (ready == 0) {
            open->stalled = true;
            return Failed(port, kSioWriteFailed,
                          QStringLiteral("the device took nothing for %1 s").arg(kWriteWaitMs / 1000));
        }
        if (ready < 0 && errno != EINTR)
            return Failed(port, kSioWriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

int QtSerialLayer::Done(int port)
{
    if (!m_ports.remove(port))
        return kSioNotOpen;
    return 0;
}

QString QtSerialLayer::FailureText(int port) const { return m_failures.value(port); }

std::optional<PortLoss> QtSerialLayer::TakeLoss(int port)
{
    if (!m_losses.contains(port))
        return std::nullopt;
    return m_losses.take(port);
}

bool QtSerialLayer::IsOpen(int port) const { return m_ports.contains(port); }

void QtSerialLayer::CloseAll()
{
    m_ports.clear();
    m_losses.clear();
    m_failures.clear();
}

} // namespace velmora
