#pragma once
// The AIS subsystem's log category: failures that are passed over (a chart layer step that
// could not be drawn) are written here.

#include <QLoggingCategory>

namespace velmora {
Q_DECLARE_LOGGING_CATEGORY(lcAis)
}
