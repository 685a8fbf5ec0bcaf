#pragma once
// The usual opener of a subsystem's window that the main window opens by name: the window made
// anew over its parent and shown modal for the time the user keeps it open. Registered with
// RegisterWindow (ChartWindowHooks.h).

#include <QPointer>
#include <QWidget>
#include <functional>

namespace velmora {

template <typename Window>
std::function<void()> ModalOpener(QWidget &parent)
{
    return [owner = QPointer<QWidget>(&parent)] {
        Window window(owner.data());
        window.exec();
    };
}

} // namespace velmora
