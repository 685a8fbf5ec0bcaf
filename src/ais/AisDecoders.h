#pragma once
// Decoders of the AIS messages the chart uses: position reports of class A (types 1 and 2),
// search-and-rescue aircraft (9) and class B (18); static and voyage data (5); class B static
// data (24); aids to navigation (21). Bit layouts of ITU-R M.1371; each decoder keeps only the
// fields the target table stores.
//
// Every decoder takes the armoured payload and the sentence's fill-bit count and gives nothing
// when the payload is of another type. Fields that run past the end of a short payload read
// the bits there are (nothing left: 0), except that a type 5 of 420 bits or more, which many
// transmitters send a few bits short, reads its missing bits as zeros. A position report tells
// whether its position can be trusted at all: see PositionComplete.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace velmora {

struct AisPositionFields {
    int32_t MMSI = 0;
    float Lat = 0;         // degrees, north positive
    float Lon = 0;         // degrees, east positive
    float Course = 0;      // degrees true over ground
    float Speed = 0;       // knots over ground (type 9: whole knots as sent)
    int16_t NavStatus = 0; // types 1 and 2: the code sent, 0 to 15
    float Altitude = 0;    // type 9: metres
    // False when the report says "not available": a raw speed of 1023, a raw course of 3600 or
    // more (3600 is "not available", the values above it are unused). Speed and Course then hold
    // what was sent (102.3 or 1023 knots, 360° or more), which is no speed or course at all.
    bool SpeedAvailable = true;
    bool CourseAvailable = true;
    // The payload's bits, less its fill bits, reach the end of the latitude field and the
    // position lies within ±90° and ±180°. A report without it must not move or create a target:
    // a short report reads as 0, 0, and "not available" is sent as 91°, 181°.
    bool PositionComplete = false;
};

std::optional<AisPositionFields> DecodeAIS1(QStringView payload, int fillBits = 0);
std::optional<AisPositionFields> DecodeAIS2(QStringView payload, int fillBits = 0);
std::optional<AisPositionFields> DecodeAIS9(QStringView payload, int fillBits = 0);
std::optional<AisPositionFields> DecodeAIS18(QStringView payload, int fillBits = 0);

// Type 5. The call sign has every space dropped; name and destination are as read (padding
// "@" gone, trailing spaces kept); Dimensions is "length x beam x draught" ("120 x 20 x 7.5",
// "." in every locale).
struct AisStaticFields {
    int32_t MMSI = 0;
    QString Callsign;
    QString Name;
    QString ShipType; // ShipTypeText of the code
    QString Destination;
    QString Dimensions;
};
std::optional<AisStaticFields> DecodeAIS5(QStringView payload, int fillBits = 0);

// Type 24: part 0 (A) gives the name; part 1 (B) the ship type, call sign (spaces dropped) and
// "length x beam"; parts 2 and 3 only the MMSI and part number.
struct AisClassBStatic {
    int32_t MMSI = 0;
    int16_t PartNumber = 0;
    QString Callsign;
    QString Name;
    QString Dimensions;
    QString ShipType;
};
std::optional<AisClassBStatic> DecodeAIS24(QStringView payload, int fillBits = 0);

// Type 21. The name is field 4 as read (the name extension is not read); Dimensions is
// "length x beam".
struct AisAtoNFields {
    int32_t MMSI = 0;
    int16_t TypeCode = 0;
    QString TypeText; // AtoNTypeText of the code
    QString Name;
    float Lon = 0;
    float Lat = 0;
    QString Dimensions;
    bool PositionComplete = false; // as for the position reports
};
std::optional<AisAtoNFields> DecodeAIS21(QStringView payload, int fillBits = 0);

} // namespace velmora
