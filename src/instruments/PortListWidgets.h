#pragma once
// Pieces the instrument windows share: the port list filled from the system's devices and the
// mapped ports.

#include <QStringList>

class QComboBox;

namespace velmora {

// The serial devices the system lists (USB receivers, built-in ports).
QStringList SystemSerialDevices();

// Replaces the list's items with the ports to offer (ListSerialPorts); the edit text is left
// as it was.
void FillPortList(QComboBox *list);

} // namespace velmora
