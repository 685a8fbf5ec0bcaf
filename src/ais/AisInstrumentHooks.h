#pragma once
// What the AIS subsystem asks of the instruments: the own-boat fix handler, the NMEA
// recording queue and the projection of positions ahead. The instruments fill these once at
// start; while one is unset the step that would call it is passed over (the projection falls
// back to plain dead reckoning).

#include "core/Navigation.h"

#include <QString>
#include <functional>

namespace velmora {

struct AisInstrumentHooks {
    // Applies one GPS sentence ("$...", cut two characters after its "*", checksum verified)
    // to the own-boat fix.
    std::function<void(const QString &sentence)> HandleGPSSentence;
    // Appends a sentence (cut after its checksum) to the NMEA recording queue.
    std::function<void(const QString &sentence)> QueueLogSentence;
    // Claims the recording interval's once-flag of a GPS sentence type ("RMC", "GLL", "WPL",
    // "DBT", "HDG", "MVW"): true when it was clear, and it is then set; false when a sentence of
    // that type is already queued in this interval.
    std::function<bool(const QString &type)> ClaimLogOnceFlag;
    // The position `minutes` ahead at `speed` knots on `course` degrees true from (lat, lon),
    // tidal drift included when the configuration asks for it.
    std::function<GeoPoint(float lat, float lon, float minutes, float speed, float course)> ProjectPosition;
};

AisInstrumentHooks &AisInstrumentServices();

} // namespace velmora
