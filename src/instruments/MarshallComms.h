#pragma once
// Opening a port for NMEA work and taking one bite of what it received: the two steps every
// window that opens or tests a port shares. The serial poll reads its ports itself.

#include <QString>
#include <cstdint>

namespace velmora {

// Opens the port at the baud-rate code, raises DTR and RTS, sets 8 data bits, no parity, one
// stop bit, and drops whatever was queued. 1 when the port is open, 0 when it could not be
// opened (nothing else is tried then; the caller tells the user).
int16_t OpenCommPort(int16_t port, int16_t baudCode);

// One bite: up to 4096 received bytes as Windows-1252 characters, padded with NUL to 4096
// characters, and whatever is still queued after it dropped. `count` is the number of bytes
// (0 none) or the layer's negative failure code, with a text of NULs.
void ReadCommLine(int16_t port, QString &text, int16_t &count);

} // namespace velmora
