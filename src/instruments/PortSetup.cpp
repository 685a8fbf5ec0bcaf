/*
 * Decides which serial ports the windows offer and how typed text names one, with small helpers
 * for GPS receiver types, recording names and read-out text. Port numbers map to device paths
 * through SerialPortPath and SetSerialPortPath. Looking up a device path may store a new mapping,
 * so both listing and parsing can write the settings store. ListSerialPorts maps every system
 * device before it walks the numbers, and PortOfListText maps a typed path the same way. Nothing
 * here opens a port; it only asks the installed layer which ports are held.
 */
#include "instruments/PortSetup.h"

#include "instruments/Serial.h"
#include "platform/Numeric.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <sys/stat.h>

namespace velmora {

namespace {

// The port a device is mapped to, or nothing.
std::optional<int> MappedPortOf(const QString &path)
{
    // The first number whose stored, trimmed path equals the device wins.
    for (int port = 0; port <= kHighestSerialPort; ++port)
        if (SerialPortPath(port) == path)
            return port;
    return std::nullopt;
}

// The device's number, mapping it to the lowest free number first when it has none; nothing
// when every number is taken.
std::optional<int> PortForDevice(const QString &path)
{
    if (const auto mapped = MappedPortOf(path))
        return mapped;
    // Only reached for an unmapped device; saving the path here is what keeps its number on later
    // listings.
    for (int port = 0; port <= kHighestSerialPort; ++port) {
        if (SerialPortPath(port).isEmpty()) {
            SetSerialPortPath(port, path);
            return port;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsCharacterDevice(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

QList<ListedPort> ListSerialPorts(const QStringList &systemDevices)
{
    // Mapping first means a device plugged in since the last look gets a number before the walk
    // below sees it; the returned number is discarded.
    for (const QString &device : systemDevices)
        PortForDevice(device);
    QList<ListedPort> ports;
    for (int port = 0; port <= kHighestSerialPort; ++port) {
        const QString path = SerialPortPath(port);
        // A stored path whose device has gone is skipped but keeps its number.
        if (!path.isEmpty() && IsCharacterDevice(path) && !SerialPorts().IsOpen(port))
            ports.append({port, path});
    }
    return ports;
}

QString ListedPortText(const ListedPort &port) { return QString::number(port.Port + 1) + QStringLiteral("  ") + port.Path; }

std::optional<int> PortOfListText(const QString &text, QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('/'))) {
        if (!IsCharacterDevice(trimmed)) {
            if (error)
                *error = trimmed + QStringLiteral(" is not a serial device.");
            return std::nullopt;
        }
        const auto port = PortForDevice(trimmed);
        if (!port && error)
            *error = QStringLiteral("Every port number is in use.");
        return port;
    }
    bool digits = false;
    const double number = LeadingNumber(trimmed, &digits);
    // Rejects a fraction such as 2.5 and anything outside 1 to 257; 257 is accepted and becomes
    // port 256.
    if (!digits || number != std::floor(number) || number < 1 || number > kHighestSerialPort + 1) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a port number from 1 to %2.").arg(trimmed).arg(kHighestSerialPort + 1);
        return std::nullopt;
    }
    return int(number) - 1;
}

QStringList GpsTypeNames()
{
    return {QStringLiteral("Standard NMEA 0183"), QStringLiteral("Garmin (NMEA 0183)"),
            QStringLiteral("Magellan(NMEA 0183)"), QStringLiteral("USB 4800 Baud"),
            QStringLiteral("USB 9600 Baud"),      QStringLiteral("USB 19200 Baud"),
            QStringLiteral("USB 38400 Baud")};
}

// Type 2, Garmin, gets code 4, which is 4800 baud; only the three fastest USB types carry their
// own code.
int GpsTypeBaudCode(int typeCode) { return typeCode >= 5 && typeCode <= 7 ? typeCode : 4; }

int GpsTypeOfText(const QString &typeText)
{
    bool ok = false;
    const int code = typeText.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 7 ? code : 1;
}

QString GpsPortNote(bool inputReadsItsPort, int portInUse)
{
    const QString next = QStringLiteral("A new port is taken up at the next GPS Enable.");
    if (!inputReadsItsPort)
        return next;
    return QStringLiteral("GPS input reads port %1 now. ").arg(portInUse + 1) + next;
}

QString DefaultRecordingName(const QDate &today)
{
    const QLocale locale;
    return today.toString(QStringLiteral("dd")) + locale.monthName(today.month(), QLocale::ShortFormat) +
           today.toString(QStringLiteral("yyyy"));
}

bool RecordingNameKeyRefused(QChar c)
{
    static const QString kRefused = QStringLiteral("*`!\u00A3$%^&=#~;:@?/.><,");
    return kRefused.contains(c);
}

QString PrintableReceivedText(QStringView received)
{
    QString text;
    text.reserve(received.size());
    for (const QChar c : received) {
        // CR and LF stay as line breaks; every other control character and NUL is dropped.
        if (c == u'\r' || c == u'\n' || !(c.category() == QChar::Other_Control || c.isNull()))
            text.append(c);
    }
    return text;
}

void AppendReceivedText(QString &box, QStringView received, qsizetype cap)
{
    box += PrintableReceivedText(received);
    if (box.size() > cap)
        box.remove(0, box.size() - cap);
}

void TrimSetupReadout(QString &box)
{
    // A 2049-character box loses its first 1499 characters and keeps 550.
    if (box.size() > 2048)
        box.remove(0, 1499);
}

} // namespace velmora
