#pragma once
// One waypoint sent to the GPS from the wreck and dive-site windows: a "$GPWPL" sentence, or
// Magellan's "$PMGNWPL" when the GPS type is 3, built by the instruments' BuildWaypointSentence.
//
// The sentence carries only what a receiver can take as one waypoint. The name keeps printable
// ASCII without "$*,!\^~" (for every GPS type, so a name cannot add fields or sentences), and
// the whole sentence stays within NMEA's 82 characters, the name cut to fit. A position text is
// sent only when it has the position form: 1 or 2 (longitude 1 to 3) degree digits, ".",
// minutes (digits with optional decimals, at most 10 characters), and the hemisphere letter
// (N or S, E or W) as its last character.

#include "instruments/WaypointSentences.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

// The name as the GPS type takes it: type 1 without ' - _ ( ) in upper case, at most 32
// characters; type 3 also without blanks, at most 6; other types as they are (within the
// characters every sentence allows).
QString GpsWaypointName(const QString &name, int gpsType);

// The two fields of a position text: "5025.41,N" from 50.25.41N (degreeDigits 2) or
// "00118.11,W" from 001.18.11W (3). Nothing when the text is not in the position form.
std::optional<QString> NmeaPositionFields(const QString &text, int degreeDigits);

enum class GpsSentenceStatus { Ready, LatitudeError, LongitudeError };

struct GpsWaypointSentence {
    GpsSentenceStatus status = GpsSentenceStatus::Ready;
    QByteArray sentence; // "$...*CS" with CR LF; empty unless Ready
};

// The sentence for a waypoint; the latitude is checked first.
GpsWaypointSentence BuildGpsWaypointSentence(const QString &name, const QString &latitudeText,
                                             const QString &longitudeText, int gpsType);

// Writes one byte to a serial port (0-based port number); false when it did not reach the port.
using SerialPut = std::function<bool(int16_t port, uint8_t byte)>;

// Builds the sentence from the GPS type text of the settings and hands it to `put` byte by
// byte, line end included, stopping at the first byte `put` could not write (the caller knows
// why); nothing is sent unless it is Ready. The caller tells the user about a refused position
// ("Error in Latitude", "Error in Longitude").
GpsSentenceStatus SendWaypointToGps(const QString &name, const QString &latitudeText, const QString &longitudeText,
                                    const QString &gpsTypeText, int16_t port, const SerialPut &put);

} // namespace velmora
