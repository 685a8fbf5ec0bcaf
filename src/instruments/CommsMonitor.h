#pragma once
// The communications monitor's work without a widget: the connector's pin read-out of a port,
// the baud codes of the rate texts, and its text log of what a port received.

#include <QByteArray>
#include <QString>

namespace velmora {

// The code of a rate text ("4800" gives 4); 0 (110 baud) for a text that is no listed rate.
int BaudCodeOfRateText(const QString &text);

// The nine pins of the port's connector in pin order, with the last open result first:
// "Go On Line Code=1", DCD, data in, data out, DTR, ground, DSR, RTS, CTS and RI, each line
// ended by CR LF (a line the library gives no text for is left out whole).
QString ConnectionDetailsText(int port, int openResult);

// <DataFolder>/VelmoraFiles/<name>.txt; empty when the trimmed name is empty, not a bare file
// name, or not one line of printable text (HasControlCharacter).
QString CommsLogPath(const QString &name);

// Appends the received bytes to the log of that name, created when missing; no size limit.
// False with the reason when the file cannot be written.
bool AppendCommsLog(const QString &name, const QByteArray &bytes, QString *error);

} // namespace velmora
