#pragma once
// Registers a subsystem's window as one the main window opens by name, modal over it, for the
// time the user keeps it open.

#include "records/ChartWindowHooks.h"

#include <QMainWindow>
#include <QString>

namespace velmora {

template <typename Window>
void RegisterModalWindow(QMainWindow &chart, const char *name)
{
    ChartWindowServices().OpenWindow[QString::fromLatin1(name)] = [&chart] {
        Window window(&chart);
        window.exec();
    };
}

} // namespace velmora
