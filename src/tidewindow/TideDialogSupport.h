#pragma once
// What the tide window's dialogs share in building their controls.

#include <QString>

namespace velmora {

// The control with its name, the name its window's handlers and tests know it by.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace velmora
