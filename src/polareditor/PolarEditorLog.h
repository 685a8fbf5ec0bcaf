#pragma once
// The polar editor's log, for failures it passes over without a message.

#include <QLoggingCategory>

namespace velmora {
Q_DECLARE_LOGGING_CATEGORY(lcPolarEditor)
} // namespace velmora
