#pragma once
// The splitters of the three sentences the program interprets: RMC (position, time, speed and
// course), GLL (position and time) and RMB (the GPS's active waypoint), and the test that says
// which type a sentence is. Pure text work: each writes its results into the caller's record
// and leaves the fields it could not reach as the caller passed them.
//
// Fields are counted as NMEA 0183 counts them: field 1 is the first after the address.
// A position field is well formed as ddmm (latitude) or dddmm (longitude) followed by any
// number of decimals; a receiver that sends fewer decimals is as good as one that sends more.

#include <QString>
#include <QStringView>

namespace velmora {

// Status texts of the parsers.
inline const QString kNmeaGood = QStringLiteral("GOOD");
inline const QString kNmeaWarning = QStringLiteral("WARNING");
inline const QString kNmeaBad = QStringLiteral("BAD");

struct RmcSentenceFields {
    QString TimeText;       // field 1, hhmmss with any decimals
    float Lat = 0;          // degrees, north positive
    float Lon = 0;          // degrees, east positive
    QString LatText;        // "50.25.4123N": degrees, ".", the minutes as received, hemisphere
    QString LonText;        // "001.18.123W"
    QString Status;         // GOOD, WARNING or BAD
    QString SpeedText;      // field 7, knots
    QString CourseText;     // field 8, degrees true
    QString DateText;       // field 9, ddmmyy
    QString VariationText;  // field 10
    QString VariationDirection; // field 11
};

// The checksum (everything after the first "*" against the sum of the characters between the
// first character and the "*") decides BAD; then "A" in field 2 gives GOOD and anything else,
// or a position field that is not well formed, WARNING. Empty position parts count as 0; the
// longitude's minutes lose their last character once when they hold more than six.
void ParseRMCSentence(QStringView sentence, RmcSentenceFields &fields);

struct GllSentenceFields {
    QString TimeText; // field 5
    float Lat = 0;
    float Lon = 0;
    QString LatText;
    QString LonText;
    QString Status;
};

// As RMC for the checksum; "A" in field 6 gives GOOD, anything else or a position field that is
// not well formed WARNING; minutes are cut to six characters. False when the sentence ends
// before its status field: nothing it wrote may be used then.
bool ParseGLLSentence(QStringView sentence, GllSentenceFields &fields);

struct RmbSentenceFields {
    QString CrossTrackError;    // field 2
    QString SteerDirection;     // field 3, "L" or "R"
    QString DestinationId;      // field 5
    QString DestinationLatText; // "50°25.41N" from fields 6 and 7
    QString DestinationLonText; // "001°18.11W" from fields 8 and 9
    QString RangeText;          // field 10
    QString BearingText;        // field 11
};

// No checksum test (the caller has made it).
void ParseRMBSentence(QStringView sentence, RmbSentenceFields &fields);

// The type of a sentence by its address, the text between its first character and its first
// ",": the last three letters of a five-letter address that does not begin with "P"
// ("GPRMC", "IIRMB"); empty for any other address. A waypoint name or a comment that holds
// "RMC" never makes a sentence an RMC.
QString SentenceType(QStringView sentence);

// The sentence a recorded or received line holds: from its first "$" on (empty when none).
QStringView SentenceInLine(QStringView line);

// A number as the read-outs show it: a leading blank unless negative, then the shortest text
// of the single (" 4.5", "-3").
QString NumberText(float value);

} // namespace velmora
