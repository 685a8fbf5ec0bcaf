#include "instruments/PortListWidgets.h"

#include "instruments/PortSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSerialPortInfo>

namespace velmora {

QStringList SystemSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        devices.append(info.systemLocation());
    return devices;
}

void FillPortList(QComboBox *list)
{
    const QString text = list->currentText();
    list->clear();
    for (const ListedPort &port : ListSerialPorts(SystemSerialDevices()))
        list->addItem(ListedPortText(port), port.Port);
    list->setCurrentIndex(-1);
    list->setEditText(text);
}

KeyFilter::KeyFilter(QObject *parent, std::function<bool(QChar)> refused)
    : QObject(parent)
    , m_refused(std::move(refused))
{
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && text.at(0).isPrint() && m_refused(text.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
