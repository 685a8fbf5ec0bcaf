#pragma once
// The serial ports, numbered from 0 as the settings number them. Port n is the device whose path
// the settings store keeps in section "Ports", key n (a real device such as /dev/ttyUSB0, or a
// pseudo-terminal); a port without one does not exist. The operations keep the results the
// windows rely on: 0 or more is success, negative a failure (-1 no such port, -3 cannot open or
// not open). Only ports this program opened are ever closed. Nothing here blocks.
//
// The instruments build their reading and set-up on this layer; the waypoint sentences of the
// wreck and dive-site windows only open, write and close.

#include <QString>
#include <cstdint>

namespace velmora::Serial {

constexpr int kNoSuchPort = -1;
constexpr int kNotOpen = -3;

// The device of port n from the settings store; empty when none is set.
QString DevicePath(int16_t port);
void SetDevicePath(int16_t port, const QString &path);

// Opens port n (closing it first when this program has it open), 8 data bits, no parity, one
// stop bit, at `baudCode` (0 = 110 ... 4 = 4800 ... 9 = 115200). 0 when open.
int Reset(int16_t port, int16_t baudCode = 4);
bool IsOpen(int16_t port);

// Writes one byte at once; its result is 0, or kNotOpen.
int Putc(int16_t port, uint8_t byte);

// Closes port n when this program opened it; kNotOpen otherwise.
int Done(int16_t port);

} // namespace velmora::Serial
