/*
 * Turns the numeric codes of navigation status, ship and cargo type and aid-to-navigation type
 * into the texts shown for them. Each function is a stateless lookup that keeps no data between
 * calls. Codes outside the known sets fall to a catch-all text, "Not defined" or "Not Classified",
 * or, for aid types, to an empty string.
 */
#include "ais/AisCodeTables.h"

#include <array>

namespace velmora {

// Only 0 to 8 and 100 have their own text; 9 to 15, which the 4-bit field of types 1 and 2 can
// still carry, and every other code give "Not defined".
QString NavStatusText(int16_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Underway engine");
    case 1:
        return QString();
    case 2:
        return QStringLiteral("Not Under Command");
    case 3:
        return QStringLiteral("Restricted manoeuvrability");
    case 4:
        return QStringLiteral("Constrained by draught");
    case 5:
        return QStringLiteral("Moored");
    case 6:
        return QStringLiteral("Aground");
    case 7:
        return QStringLiteral("Fishing");
    case 8:
        return QStringLiteral("Underway sailing");
    case 100:
        return QStringLiteral("AIS Virtual Mark (Aid to Dezudazere)");
    default:
        return QStringLiteral("Not defined");
    }
}

// The range tests run before the switch, and the first test that covers a code decides its text.
// For example, 20 falls through the earlier ranges and is caught by the "Hazardous" test, and 55
// reaches its own case in the switch.
QString ShipTypeText(int32_t code)
{
    if (code == 0)
        return QStringLiteral("Not available");
    if (code >= 1 && code <= 19)
        return QStringLiteral("reserved");
    // The letter is counted up from 'A': 21 gives "Hazardous category A" and 24 gives 'A' + 3,
    // "Hazardous category D".
    if (code >= 21 && code <= 24)
        return QStringLiteral("Hazardous category ") + QChar(u'A' + (code - 21));
    if ((code >= 25 && code <= 29) || code == 38 || code == 39)
        return QStringLiteral("Reserved");
    if (code >= 40 && code <= 49)
        return QStringLiteral("High speed craft");
    if (code >= 60 && code <= 69)
        return QStringLiteral("Passenger");
    if (code >= 71 && code <= 74)
        return QStringLiteral("Cargo, Hazardous");
    // 71 to 74 were already taken as hazardous cargo above, so only 70 and 75 to 79 reach plain
    // "Cargo".
    if (code == 70 || (code >= 75 && code <= 79))
        return QStringLiteral("Cargo");
    if (code >= 81 && code <= 89)
        return QStringLiteral("Tanker, Hazardous");
    // 20 is tested here and not with the hazardous categories, because the category test above
    // starts at 21.
    if (code == 20 || (code >= 91 && code <= 94))
        return QStringLiteral("Hazardous");
    switch (code) {
    case 30:
        return QStringLiteral("Fishing");
    case 31:
        return QStringLiteral("Towing");
    case 32:
        return QStringLiteral("Towing: exceeds 200m or breadth exceeds 25m");
    case 33:
        return QStringLiteral("Dredging or underwater ops");
    case 34:
        return QStringLiteral("Diving ops");
    case 35:
        return QStringLiteral("Military ops");
    case 36:
        return QStringLiteral("Sailing");
    case 37:
        return QStringLiteral("Pleasure Craft");
    case 50:
        return QStringLiteral("Pilot Vessel");
    case 51:
        return QStringLiteral("Search and Rescue vessel");
    case 52:
        return QStringLiteral("Tug");
    case 53:
        return QStringLiteral("Port Tender");
    case 54:
        return QStringLiteral("Anti-pollution equipment");
    case 55:
        return QStringLiteral("55");
    case 56:
    case 57:
        return QStringLiteral("Local Vessel");
    case 58:
        return QStringLiteral("Medical Transport");
    case 59:
        return QStringLiteral("Ship according to RR Resolution No. 18");
    case 80:
        return QStringLiteral("Tanker");
    default:
        return QStringLiteral("Not Classified"); // 90, 95 and up, negative
    }
}

QString AtoNTypeText(int16_t code)
{
    // The 32 entries are indexed by the code itself, 0 to 31, which is every value a 5-bit field
    // can hold.
    static const std::array<const char *, 32> kTexts = {
        "Default",
        "Reference point",
        "RACON",
        "Structure",
        "Un-Specified",
        "Light, without sectors",
        "Light, with sectors",
        "Leading Light Front",
        "Leading Light Rear",
        "Beacon, Cardinal N",
        "Beacon, Cardinal E",
        "Beacon, Cardinal S",
        "Beacon, Cardinal W",
        "Beacon, Port hand",
        "Beacon, Starboard hand",
        "Beacon, Preferred Channel port hand",
        "Beacon, Preferred Channel starboard hand",
        "Beacon, Isolated danger",
        "Beacon, Safe water",
        "Beacon, Special mark",
        "Cardinal Mark N",
        "Cardinal Mark E",
        "Cardinal Mark S",
        "Cardinal Mark W",
        "Port hand Mark",
        "Starboard hand Mark",
        "Preferred Channel Port hand",
        "Preferred Channel Starboard hand ",
        "Isolated danger",
        "Safe Water",
        "Special Mark",
        "Light Starboard hand Mark",
    };
    // The index must stay inside the array. A negative int16_t cast to size_t would become a huge
    // index, so negative codes are sent away here, as are codes from 32 up.
    if (code < 0 || code > 31)
        return QString();
    // Every text is plain ASCII, so reading it as Latin-1 gives the same characters.
    return QString::fromLatin1(kTexts[size_t(code)]);
}

} // namespace velmora
