#pragma once
// The sentences that carry waypoints to a GPS receiver, shared by the single waypoint, the
// waypoint file and the route uploads and by the wreck and dive-site windows: "$GPWPL", or
// Magellan's "$PMGNWPL" for GPS type 3, which first wants "$PMGNCMD,HANDON*70". The uploads are
// one-way: the bytes go to the GPS port as GPS input left it, and nothing is read back.
//
// A name never adds fields or sentences: whatever shaping a window applies, the sentence keeps
// only printable ASCII without "$ * , ! \ ^ ~" in it, and the name is cut so that the whole
// sentence, line end included, stays within NMEA's 82 characters.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora {

// The Magellan hand-on command, line end included.
inline constexpr char kHandOnCommand[] = "$PMGNCMD,HANDON*70\r\n";
inline constexpr int kMagellanGpsType = 3;
inline constexpr int kGarminGpsType = 2;

// The GPS type setting by its number: the number that begins the text ("3" is 3), 0 without one.
int GpsTypeNumber(const QString &gpsTypeText);

// The fields of a position text (degrees, ".", minutes with any decimals, hemisphere letter:
// 50.25.41N, 001.18.11W, 5.3.2N): the latitude's "5025.41,N," with its trailing comma
// (degreeDigits 2), the longitude's "00118.11,W" without one (3). The text is trimmed first;
// degrees are padded with "0" to their width and minutes copied as they stand. Nothing for a
// text that is not in that form (empty, no ".", nothing after it, more degree digits than the
// width, a hemisphere letter of the other axis), so nothing malformed is ever sent.
std::optional<QString> PositionTextToNmea(const QString &text, int degreeDigits);

// The name for a Garmin or Magellan receiver in the file and route uploads: without blanks and
// "'", "-", "_", "(", ")", in upper case, at most 6 characters (Old Pier (S) gives OLDPIE).
QString CleanGpsName(const QString &name);

// A list place (from 1) as a waypoint identity: 1 gives 0001; four or more digits as they are.
QString WaypointNumberName(int number);

// Only the characters a sentence may carry: printable ASCII without "$ * , ! \ ^ ~".
QString SentenceSafeText(const QString &text);

// "$", the body, "*", the checksum and CR LF. The body is "GPWPL," (every type but 3) or
// "PMGNWPL,", the latitude fields, the longitude fields, then "," and the name, or ",W,0,", the
// name and ",,". The name passes SentenceSafeText and is cut to keep the sentence within 82
// characters; it may end up empty (the caller decides whether that is acceptable).
QByteArray BuildWaypointSentence(int gpsType, const QString &latitudeFields, const QString &longitudeFields,
                                 const QString &name);

// What became of a sentence written to the GPS port.
struct SentenceSent {
    qsizetype Written = 0; // the bytes the port took, from the first
    int Failure = 0;       // the Sio code of the byte it refused; 0 when it took them all
    bool Whole() const { return Failure == 0; }
};

// Writes the bytes to the GPS port one by one, up to the first the port refuses (a port that is
// not open refuses the first): the rest would reach the receiver as a malformed sentence. The
// uploads neither open, test nor repeat.
SentenceSent SendSentenceToGps(int port, const QByteArray &sentence);

// Why a sentence was not sent whole, in the words of the port layer: "Nothing was sent: port
// COM<n> could not be written: <reason>." when the first byte was refused, otherwise "<what> was
// not sent whole: port COM<n> could not be written: <reason>.".
QString SentenceFailureText(int port, const SentenceSent &sent, const QString &what = QStringLiteral("The waypoint"));

// Sends the Magellan hand-on command an upload window opens with, and says when it did not go
// out whole.
void SendHandOnCommand(int port);

} // namespace velmora
