#pragma once
// Pieces the instrument windows share: the port list filled from the system's devices and the
// mapped ports, and a filter that drops refused keys from a text box with a beep.

#include <QObject>
#include <functional>

class QComboBox;

namespace velmora {

// The serial devices the system lists (USB receivers, built-in ports).
QStringList SystemSerialDevices();

// Replaces the list's items with the ports to offer (ListSerialPorts); the edit text is left
// as it was.
void FillPortList(QComboBox *list);

// Drops the typed characters `refused` names, with a beep; Backspace and editing keys pass.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, std::function<bool(QChar)> refused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QChar)> m_refused;
};

} // namespace velmora
