/*
 * Keeps the ports this program has opened in one table keyed by port number, shared by every call:
 * Reset adds an entry, Putc looks it up and Done removes it. IsOpen therefore only knows ports
 * opened here. Device paths are read from the current settings store at each Reset.
 */
#include "platform/Serial.h"

#include "platform/SettingsStore.h"

#include <QHash>
#include <QSerialPort>
#include <memory>

namespace velmora::Serial {

namespace {

QHash<int16_t, std::shared_ptr<QSerialPort>> &OpenPorts()
{
    static QHash<int16_t, std::shared_ptr<QSerialPort>> ports;
    return ports;
}

qint32 BaudRate(int16_t code)
{
    static const qint32 rates[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // Codes outside 0..9 fall back to 4800, the rate of code 4. For example, code 9 gives 115200,
    // while code 10 or -1 gives 4800.
    return code >= 0 && code < int16_t(std::size(rates)) ? rates[code] : 4800;
}

} // namespace

QString DevicePath(int16_t port)
{
    const SettingsStore *store = SettingsStore::Current();
    return store ? store->GetSetting(QStringLiteral("Ports"), QString::number(port)).trimmed() : QString();
}

void SetDevicePath(int16_t port, const QString &path)
{
    if (SettingsStore *store = SettingsStore::Current())
        store->SaveSetting(QStringLiteral("Ports"), QString::number(port), path);
}

int Reset(int16_t port, int16_t baudCode)
{
    // Closing first means a failed open below leaves the port closed rather than on its old
    // device; the kNotOpen for a port not yet open is ignored.
    Done(port);
    const QString device = DevicePath(port);
    if (device.isEmpty())
        return kNoSuchPort;
    auto serial = std::make_shared<QSerialPort>();
    serial->setPortName(device);
    if (!serial->open(QIODevice::ReadWrite))
        return kNotOpen;
    // A pseudo-terminal refuses some line settings; the port is usable all the same.
    serial->setBaudRate(BaudRate(baudCode));
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(QSerialPort::NoFlowControl);
    // The port is added only after a successful open, so the table never holds a port that failed
    // to open.
    OpenPorts().insert(port, serial);
    return 0;
}

bool IsOpen(int16_t port) { return OpenPorts().contains(port); }

int Putc(int16_t port, uint8_t byte)
{
    const std::shared_ptr<QSerialPort> serial = OpenPorts().value(port);
    if (!serial)
        return kNotOpen;
    const char c = char(byte);
    serial->write(&c, 1);
    // Hands the byte to the device now, without waiting for the event loop.
    serial->flush();
    return 0;
}

int Done(int16_t port)
{
    const std::shared_ptr<QSerialPort> serial = OpenPorts().take(port);
    if (!serial)
        return kNotOpen;
    serial->flush();
    serial->close();
    return 0;
}

} // namespace velmora::Serial
