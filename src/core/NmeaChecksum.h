#pragma once
// The NMEA 0183 sentence checksum, shared by every reader and writer of sentences: the GPS and
// AIS inputs, the log replay, the recording file's comment sentences, the uploads to a GPS and
// the track exports.

#include <QString>
#include <QStringView>

namespace velmora {

// The exclusive-or of the Windows-1252 byte codes of the text, as two upper-case hexadecimal
// digits ("60" for "abc", "00" for an empty text). Callers pass the characters between the
// leading "$" or "!" and the "*", both left out.
QString NmeaChecksum(QStringView text);

// Whether a sentence carries its right checksum: the two characters after its first "*" equal,
// case-sensitively, NmeaChecksum of the characters between its first character and that "*".
// Whatever follows those two characters (a line end) is ignored. No "*", a "*" as the first
// character, or fewer than two characters after it: false.
bool VerifySentenceChecksum(QStringView sentence);

} // namespace velmora
