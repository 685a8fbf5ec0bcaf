/*
 * Builds the communications monitor's texts and files: the pin-by-pin status read-out of a serial
 * port, the code of a baud rate text, and the path and appending of a port's received-data log.
 * The read-out queries each control line through the Sio functions and turns each result into one
 * CR LF line through LineText, in connector pin order. CommsLogPath checks the log's name before
 * AppendCommsLog opens the file.
 */
#include "instruments/CommsMonitor.h"

#include "instruments/Serial.h"
#include "platform/FileNames.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

struct LineTexts {
    const char *notOpen;
    const char *missing;
    const char *clear;
    const char *set;
};

// "above 1" is set for the input lines and RTS; DTR reads set for anything but 0, -1 and -3.
QString LineText(int result, const LineTexts &texts, bool anyOtherIsSet)
{
    const char *text = nullptr;
    if (result == kSioNotOpen)
        text = texts.notOpen;
    else if (result == kSioNoSuchPort)
        text = texts.missing;
    else if (result == 0)
        text = texts.clear;
    else if (result > 1 || anyOtherIsSet)
        text = texts.set;
    // A result that matches none of the cases, such as 1 with anyOtherIsSet false, gives an empty
    // string, so that pin's line is left out of the read-out.
    return text ? QString::fromLatin1(text) + QStringLiteral("\r\n") : QString();
}

} // namespace

int BaudCodeOfRateText(const QString &text)
{
    static const int kRates[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // A text that is not a whole number reads as 0, which is not a listed rate, so it also gives
    // code 0.
    const int rate = text.trimmed().toInt();
    for (int code = 0; code < int(std::size(kRates)); ++code)
        if (kRates[code] == rate)
            return code;
    return 0;
}

QString ConnectionDetailsText(int port, int openResult)
{
    QString text = QStringLiteral("Go On Line Code=") + QString::number(openResult) + QStringLiteral("\r\n");
    text += LineText(SioDCD(port), {"DCD Port Not Open", "DCD Port Doesnt exist", "DCD Status = CLEAR(Pin 1-IN)",
                                    "DCD Status = SET (Pin 1-IN)"},
                     false);
    text += QStringLiteral("Data In to PC PIN 2\r\nData Out of PC PIN 3\r\n");
    // Only DTR passes true, so any result other than not-open, missing or 0 reads as set.
    text += LineText(SioDTR(port, kSioReadLine),
                     {"Port Not Open", "Port Doesnt exist", "DTR Status = CLEAR(Pin 4-OUT)", "DTR Status = SET (Pin 4-OUT)"},
                     true);
    text += QStringLiteral("Signal ground PIN 5\r\n");
    text += LineText(SioDSR(port), {"DSR Port Not Open", "DSR Port Doesnt exist", "DSR Status = CLEAR(Pin 6-IN)",
                                    "DSR Status = SET (Pin 6-IN)"},
                     false);
    text += LineText(SioRTS(port, kSioReadLine), {"RTS Port Not Open", "RTS Port Doesnt exist",
                                                  "RTS Status = CLEAR(Pin 7-OUT)", "RTS Status = SET (Pin 7-OUT)"},
                     false);
    text += LineText(SioCTS(port), {"CTS Port Not Open", "CTS Port Doesnt exist", "CTS Status = CLEAR(Pin 8-IN)",
                                    "CTS Status = SET (Pin 8-IN)"},
                     false);
    text += LineText(SioRI(port), {"RI Port Not Open", "RI Port Doesnt exist", "RI Status = CLEAR(Pin 9-IN)",
                                   "RI Status = SET (Pin 9-IN)"},
                     false);
    return text;
}

QString CommsLogPath(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A name that is not bare gives an empty path. For example, "gps run" gives
    // <DataFolder>/VelmoraFiles/gps run.txt.
    if (!IsPlainFileName(trimmed) || HasControlCharacter(trimmed))
        return {};
    return Startup().DataFolder + QStringLiteral("/VelmoraFiles/") + trimmed + QStringLiteral(".txt");
}

bool AppendCommsLog(const QString &name, const QByteArray &bytes, QString *error)
{
    QFile file(CommsLogPath(name));
    // An empty path from CommsLogPath leaves the QFile unnamed, and that case is caught here
    // before any open. error must not be null, since it is written without a check.
    if (file.fileName().isEmpty()) {
        *error = QStringLiteral("\"%1\" is not a file name.").arg(name);
        return false;
    }
    // Append mode creates the file when it is missing. A short write or a failed flush counts as
    // failure, with Qt's error text.
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace velmora
