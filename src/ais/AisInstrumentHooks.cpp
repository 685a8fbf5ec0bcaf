/*
 * Keeps the one shared set of instrument hooks and defines the AIS logging category.
 */
#include "ais/AisInstrumentHooks.h"

#include "ais/AisLog.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcAis, "velmora.ais")

AisInstrumentHooks &AisInstrumentServices()
{
    static AisInstrumentHooks hooks;
    return hooks;
}

} // namespace velmora
