#pragma once
// The wind subsystem's log, for failures it passes over without a message.

#include <QLoggingCategory>

namespace velmora {
Q_DECLARE_LOGGING_CATEGORY(lcWind)
} // namespace velmora
