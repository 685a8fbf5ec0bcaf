/*
 * Keeps one run-wide set of GPS read-outs and one refresh callback as function-local statics;
 * notifying while no callback is set does nothing.
 */
#include "instruments/GpsDetailReadouts.h"

#include "instruments/InstrumentsLog.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcInstruments, "velmora.instruments")

GpsDetailReadouts &GpsDetails()
{
    static GpsDetailReadouts readouts;
    return readouts;
}

std::function<void()> &GpsDetailsChanged()
{
    static std::function<void()> changed;
    return changed;
}

void NotifyGpsDetailsChanged()
{
    if (const auto &changed = GpsDetailsChanged())
        changed();
}

} // namespace velmora
