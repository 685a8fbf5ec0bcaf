#pragma once
// What the port set-up, settings and monitor windows share without a widget: which ports a
// user may pick and how a picked or typed text names one, the receiver types with their baud
// codes, the recording name rules, and the read-out boxes that show received text.
//
// Ports: a port is offered when the system lists its device or the settings store maps a
// device to it ("Ports"/N), and this program does not hold it. Listing opens nothing, so a
// receiver another program uses is never disturbed by a look at the list. A device seen for
// the first time takes the lowest free number, kept in "Ports" so it keeps it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace velmora {

struct ListedPort {
    int Port = 0; // 0-based; shown as Port + 1
    QString Path;
    friend bool operator==(const ListedPort &, const ListedPort &) = default;
};

// The ports to offer, by number: every device of `systemDevices` (mapped to a number, a new one
// stored) and every mapped device that is still there, less the ports this program holds.
QList<ListedPort> ListSerialPorts(const QStringList &systemDevices);

// "3  /dev/ttyUSB0": the COM number first, so the number at the start of the text names the port.
QString ListedPortText(const ListedPort &port);

// Whether the path is a character device (a serial port, a USB receiver, a pseudo-terminal).
bool IsCharacterDevice(const QString &path);

// The 0-based port a port list's text names: a COM number (1 to 257) at its start, or a typed
// device path, which must be a character device and is mapped as a listed device would be.
// Nothing, with the reason for the user, otherwise.
std::optional<int> PortOfListText(const QString &text, QString *error = nullptr);

// The receiver types of the GPS windows, in list order: type code = index + 1.
QStringList GpsTypeNames();
// The baud code of a type code: 5, 6, 7 for types 5, 6, 7; 4 (4800 baud) for every other.
int GpsTypeBaudCode(int typeCode);
// The type code a stored type text holds; 1 when it holds no whole number from 1 to 7, which
// the lists show as "Standard NMEA 0183".
int GpsTypeOfText(const QString &typeText);

// What the GPS windows say beside the GPS port: the port GPS input reads while it reads one
// (0-based, shown as its number + 1), and that a port chosen is taken up at the next enable.
QString GpsPortNote(bool inputReadsItsPort, int portInUse);

// The name the recording windows propose: day, month abbreviation, year ("12Mar2011").
QString DefaultRecordingName(const QDate &today);
// The characters the recording name box drops when typed.
bool RecordingNameKeyRefused(QChar c);

// The read-out boxes: received text with every control character but CR and LF left out,
// appended to `box`, which then keeps its last `cap` characters.
QString PrintableReceivedText(QStringView received);
void AppendReceivedText(QString &box, QStringView received, qsizetype cap);

// The set-up windows' read-out: past 2048 characters it keeps its text from the 1500th on.
void TrimSetupReadout(QString &box);

} // namespace velmora
