#pragma once
// The instruments' log category: what a port, a recording or a replayed line could not do and
// the program passed over is written here.

#include <QLoggingCategory>

namespace velmora {
Q_DECLARE_LOGGING_CATEGORY(lcInstruments)
}
