/*
 * Fills a port combo box with the ports ListSerialPorts offers for the devices Qt lists, keeping
 * whatever text the user had in its edit field.
 */
#include "instruments/PortListWidgets.h"

#include "instruments/PortSetup.h"

#include <QComboBox>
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
    // Clearing the selection lets the old text come back unchanged.
    list->setCurrentIndex(-1);
    list->setEditText(text);
}

} // namespace velmora
