/*
 * Turns the numeric codes stored with wreck records into the texts shown for them, and a
 * two-letter flag code into a country name. Each kind of code has its own constant table of
 * code–text pairs, searched front to back by Lookup. A code that is not in a table gives that
 * function's fallback text, which differs from kind to kind; several kinds fall back to an empty
 * text. Flag codes are strings, so they have a separate table and a search of their own in
 * FlagCountryText.
 */
#include "wrecks/WreckCodeTables.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

// One code and its text. The text is a string literal of static storage, so the table keeps only
// pointers.
struct CodeText {
    int32_t code;
    const char *text;
};

// One flag code and its country name, both string literals; the names are UTF-8 and may hold
// non-ASCII characters.
struct FlagText {
    const char *code;
    const char *text;
};

// N is taken from the array reference, so a table of any length can be passed without a separate
// count. The search stops at the first matching pair, so a repeated code would always show its
// first text.
template <size_t N>
QString Lookup(const CodeText (&table)[N], int32_t code, const char *otherwise)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [code](const CodeText &e) { return e.code == code; });
    // The fallback text goes through the same UTF-8 conversion as a found text.
    return QString::fromUtf8(found == std::end(table) ? otherwise : found->text);
}

// Only codes 1 to 5 are known, so 0 or 6 gives "Un categorised".
constexpr CodeText kWreckCategory[] = {
    {1, "Non dangerous wreck"},
    {2, "Dangerous wreck"},
    {3, "Distributed remains of wreck"},
    {4, "Wreck showing mast(s)"},
    {5, "Wreck showing any portion of hull or superstructure"},
};

// Two separate ranges are known, 1 to 10 and 501 to 509. A code between them, such as 11 or 500,
// gives "Uncategorised". The texts keep the capitals shown here.
constexpr CodeText kObstructionCategory[] = {
    {1, "Snag/stump"},
    {2, "wellhead"},
    {3, "diffuser"},
    {4, "crib"},
    {5, "fish haven"},
    {6, "foul area"},
    {7, "foul ground"},
    {8, "Ice Boom"},
    {9, "ground tackle"},
    {10, "Boom"},
    {501, "well protection structure"},
    {502, "subsea installation"},
    {503, "pipeline obstruction"},
    {504, "free standing conductor pipe"},
    {505, "manifold"},
    {506, "storage tank"},
    {507, "template"},
    {508, "pontoon"},
    {509, "sundry objects"},
};

// Code 10 is not in this table, so WreckStatusText(10) gives "Not classified", as does anything
// above 18 below 501 or above 510.
constexpr CodeText kWreckStatus[] = {
    {1, "permanent"},
    {2, "occasional"},
    {3, "recommended"},
    {4, "not in use"},
    {5, "periodic/intermittent"},
    {6, "reserved"},
    {7, "temporary"},
    {8, "private"},
    {9, "mandatory"},
    {11, "extinguished"},
    {12, "illuminated"},
    {13, "historic"},
    {14, "public"},
    {15, "synchronised"},
    {16, "watched"},
    {17, "un-watched"},
    {18, "existence doubtful"},
    {501, "active/in use"},
    {502, "claimed"},
    {503, "practice and/or exercise purposes"},
    {504, "recognised"},
    {505, "dead"},
    {506, "lifted"},
    {507, "mass grave"},
    {508, "exploration"},
    {509, "production"},
    {510, "suspended"},
};

// Codes 1 to 26 are known; any other gives "Not Specified".
constexpr CodeText kPositionMethod[] = {
    {1, "Compass Cross Bearings"},
    {2, "Compass Bearing and Radar Range"},
    {3, "DECCA navigator"},
    {4, "Differential Global Positioning System"},
    {5, "Distance Line"},
    {6, "Electronic Distance Measuring System"},
    {7, "Electronic Optical Distance Measuring System"},
    {8, "Global Positioning System"},
    {9, "HI-FIX Parabolic or Hydrotrac"},
    {10, "HI-FIX 6 Parabolic"},
    {11, "Two-range HI-FIX"},
    {12, "Horizontal sextant angle"},
    {13, "Hyper-Fix"},
    {14, "Lambda Parabolic"},
    {15, "Two-range Lambda"},
    {16, "LORAN Chain C"},
    {17, "Air photography"},
    {18, "Pulse"},
    {19, "Radar (Navigational)"},
    {20, "Radar (Alpine or other precise Radar)"},
    {21, "Sea-Fix"},
    {22, "Ships Inertial Dezudazere System"},
    {23, "Satnav transit"},
    {24, "Syledis"},
    {25, "Theodolite"},
    {26, "Triangulation"},
};

// Codes 1 to 14 are known; any other gives an empty text.
constexpr CodeText kSoundingTechnique[] = {
    {1, "found by echo-sounder/precision depth recorder"},
    {2, "found by side scan sonar"},
    {3, "found by multi-beam/sonar array"},
    {4, "found by diver"},
    {5, "found by lead-line"},
    {6, "swept by wire-drag"},
    {7, "found by laser"},
    {8, "swept by vertical acoustic system"},
    {9, "found by electromagnetic sensor"},
    {10, "photogrammetry"},
    {11, "satellite imagery"},
    {12, "found by levelling"},
    {13, "swept by side-scan sonar"},
    {14, "computer generated"},
};

// Codes 1 to 11 are known; any other gives an empty text.
constexpr CodeText kSoundingQuality[] = {
    {1, "depth known"},
    {2, "depth unknown"},
    {3, "doubtful sounding"},
    {4, "unreliable sounding"},
    {5, "no bottom found at value shown"},
    {6, "least depth known"},
    {7, "least depth unknown, safe clearance at depth shown"},
    {8, "value reported (not surveyed)"},
    {9, "value reported (not confirmed)"},
    {10, "maintained depth"},
    {11, "not regularly maintained"},
};

// Codes 1 to 7 are known; any other gives an empty text.
constexpr CodeText kWaterLevelEffect[] = {
    {1, "partly submerged at high water"},
    {2, "always dry"},
    {3, "always under water/submerged"},
    {4, "covers and uncovers"},
    {5, "awash"},
    {6, "subject to inundation and flooding"},
    {7, "floating"},
};

// Codes 1 to 30 and 501 are known. For example, 31 or 500 gives an empty text.
constexpr CodeText kVerticalDatum[] = {
    {1, "Mean Low Water Springs"},
    {2, "Mean lower low water springs"},
    {3, "Mean Sea Level"},
    {4, "Lowest Low Water"},
    {5, "Mean Low Water"},
    {6, "Lowest Low water Springs"},
    {7, "Approximate mean low water springs"},
    {8, "Indian Spring Low Water"},
    {9, "Low water springs"},
    {10, "Approximate lowest astronomical tide"},
    {11, "Nearly lowest low water"},
    {12, "Mean lower low water"},
    {13, "Low water"},
    {14, "Approximate mean low water"},
    {15, "Approximate mean lower low water"},
    {16, "Mean High Water"},
    {17, "Mean High Water Springs"},
    {18, "High Water"},
    {19, "Approximate mean sea Level"},
    {20, "High Water Springs"},
    {21, "Mean higher high water"},
    {22, "Equinoctial spring low water"},
    {23, "Lowest Astronomical Tide"},
    {24, "Local Datum"},
    {25, "International Great Lakes Datum 1985 (IGLD 1985)"},
    {26, "Mean Water Level"},
    {27, "Lower low water large tide"},
    {28, "Higher high water large tide"},
    {29, "Nearly highest high water"},
    {30, "Highest Astronomical Tide"},
    {501, "Mean Tide Level"},
};

// Only the listed codes are known: 1 to 9, 11, 14, 17 and 18. Code 10 or 12 gives an empty text.
constexpr CodeText kSeabed[] = {
    {1, "mud"},
    {2, "clay"},
    {3, "silt"},
    {4, "sand"},
    {5, "stone"},
    {6, "gravel"},
    {7, "pebbles"},
    {8, "cobbles"},
    {9, "rock"},
    {11, "lava"},
    {14, "coral"},
    {17, "shells"},
    {18, "boulder"},
};

// Only codes 501 to 504 are known, so 0 or 1 gives "No Data".
constexpr CodeText kMagneticAnomaly[] = {
    {501, "nil"},
    {502, "slight"},
    {503, "moderate"},
    {504, "strong"},
};

// The country names are matched by two-letter code, not by their order here. "Côte d’Ivoire" holds
// non-ASCII characters, which is why the texts are read as UTF-8.
constexpr FlagText kFlags[] = {
    {"AL", "Albania"},
    {"DZ", "Algeria"},
    {"AO", "Angola"},
    {"AG", "Antigua and Barbuda"},
    {"AR", "Argentina"},
    {"AW", "Aruba"},
    {"AU", "Australia"},
    {"AT", "Austria"},
    {"BS", "Bahamas"},
    {"BH", "Bahrain"},
    {"BD", "Bangladesh"},
    {"BB", "Barbados"},
    {"BE", "Belgium"},
    {"BZ", "Belize"},
    {"BJ", "Benin"},
    {"BO", "Bolivia"},
    {"BR", "Brazil"},
    {"BN", "Brunei Darussalam"},
    {"BG", "Bulgaria"},
    {"KH", "Cambodia"},
    {"CM", "Cameroon"},
    {"CA", "Canada"},
    {"CV", "Cape Verde"},
    {"CL", "Chile"},
    {"CN", "China"},
    {"CO", "Colombia"},
    {"KM", "Comoros"},
    {"CD", "Congo (Democratic Republic of)"},
    {"CG", "Congo (Republic of)"},
    {"CK", "Cook Islands"},
    {"CR", "Costa-Rica"},
    {"CI", "Côte d’Ivoire"},
    {"HR", "Croatia"},
    {"CU", "Cuba"},
    {"CY", "Cyprus"},
    {"DK", "Denmark"},
    {"DJ", "Djibouti"},
    {"DM", "Dominica"},
    {"DO", "Dominican Republic"},
    {"EC", "Ecuador"},
    {"EG", "Egypt"},
    {"SV", "El Salvador"},
    {"GQ", "Equatorial Guinea"},
    {"ER", "Eritrea"},
    {"EE", "Estonia"},
    {"ET", "Ethiopia"},
    {"FJ", "Fiji"},
    {"FI", "Finland"},
    {"FR", "France"},
    {"GA", "Gabon"},
    {"GM", "Gambia"},
    {"DE", "Germany"},
    {"GH", "Ghana"},
    {"GR", "Greece"},
    {"GD", "Grenada"},
    {"GT", "Guatemala"},
    {"GN", "Guinea"},
    {"GW", "Guinea-Bissau"},
    {"GY", "Guyana"},
    {"HT", "Haiti"},
    {"HN", "Honduras"},
    {"IS", "Iceland"},
    {"IN", "India"},
    {"ID", "Indonesia"},
    {"IR", "Iran"},
    {"IQ", "Iraq"},
    {"IE", "Ireland"},
    {"IL", "Israel"},
    {"IT", "Italy"},
    {"JM", "Jamaica"},
    {"JP", "Japan"},
    {"JO", "Jordan"},
    {"KE", "Kenya"},
    {"KI", "Kiribati"},
    {"KP", "Korea (Democratic Peoples Republic of)"},
    {"KR", "Korea (Republic of)"},
    {"KW", "Kuwait"},
    {"LV", "Latvia"},
    {"LB", "Lebanon"},
    {"LR", "Liberia"},
    {"LY", "Libyan Arab Jamahiriya"},
    {"LT", "Lithuania"},
    {"MG", "Madagascar"},
    {"MW", "Malawi"},
    {"MY", "Malaysia"},
    {"MV", "Maldives"},
    {"MT", "Malta"},
    {"MH", "Marshall Islands"},
    {"MR", "Mauritania"},
    {"MU", "Mauritius"},
    {"MX", "Mexico"},
    {"FM", "Micronesia (Federated States of)"},
    {"MC", "Monaco"},
    {"MA", "Morocco"},
    {"MZ", "Mozambique"},
    {"MM", "Myanmar"},
    {"NA", "Namibia"},
    {"NR", "Nauru"},
    {"NL", "Netherlands"},
    {"NZ", "New Zealand"},
    {"NI", "Nicaragua"},
    {"NG", "Nigeria"},
    {"NU", "Niue"},
    {"NO", "Norway"},
    {"OM", "Oman"},
    {"PK", "Pakistan"},
    {"PW", "Palau"},
    {"PA", "Panama"},
    {"PG", "Papua New Guinea"},
    {"PY", "Paraguay"},
    {"PE", "Peru"},
    {"PH", "Philippines"},
    {"PL", "Poland"},
    {"PT", "Portugal"},
    {"QA", "Qatar"},
    {"RO", "Romania"},
    {"RU", "Russian Federation"},
    {"KN", "Saint Kitts and Nevis"},
    {"LC", "Saint Lucia"},
    {"VC", "Saint Vincent and the Grenadines"},
    {"WS", "Samoa"},
    {"ST", "Sao Tome and Principe"},
    {"SA", "Saudi Arabia"},
    {"SN", "Senegal"},
    {"CS", "Serbia and Montenegro"},
    {"SC", "Seychelles"},
    {"SL", "Sierra Leone"},
    {"SG", "Singapore"},
    {"SI", "Slovenia"},
    {"SB", "Solomon Islands"},
    {"SO", "Somalia"},
    {"ZA", "South Africa (Republic of)"},
    {"ES", "Spain"},
    {"LK", "Sri Lanka"},
    {"SD", "Sudan"},
    {"SR", "Suriname"},
    {"SE", "Sweden"},
    {"SY", "Syrian Arab Republic"},
    {"TZ", "Tanzania"},
    {"TH", "Thailand"},
    {"TG", "Togo"},
    {"TK", "Tokelau"},
    {"TO", "Tonga"},
    {"TT", "Trinidad & Tobago"},
    {"TN", "Tunisia"},
    {"TR", "Turkey"},
    {"TV", "Tuvalu"},
    {"GB", "United Kingdom"},
    {"UA", "Ukraine"},
    {"AE", "United Arab Emirates"},
    {"UY", "Uruguay"},
    {"US", "United States of America"},
    {"VU", "Vanuatu"},
    {"VE", "Venezuela"},
    {"VN", "Viet Nam"},
    {"YE", "Yemen"},
};

} // namespace

// Each of these functions picks its table and the text shown for an unknown code.
QString WreckCategoryText(int32_t code) { return Lookup(kWreckCategory, code, "Un categorised"); }

QString ObstructionCategoryText(int32_t code) { return Lookup(kObstructionCategory, code, "Uncategorised"); }

QString WreckStatusText(int32_t code) { return Lookup(kWreckStatus, code, "Not classified"); }

QString PositionMethodText(int32_t code) { return Lookup(kPositionMethod, code, "Not Specified"); }

// The 16-bit code widens to 32 bits for Lookup without any change in value, so negative codes stay
// negative and match nothing.
QString SoundingTechniqueText(int16_t code) { return Lookup(kSoundingTechnique, code, ""); }

QString SoundingQualityText(int16_t code) { return Lookup(kSoundingQuality, code, ""); }

QString WaterLevelEffectText(int16_t code) { return Lookup(kWaterLevelEffect, code, ""); }

QString VerticalDatumText(int16_t code) { return Lookup(kVerticalDatum, code, ""); }

QString SeabedText(int16_t code) { return Lookup(kSeabed, code, ""); }

QString MagneticAnomalyText(int16_t code) { return Lookup(kMagneticAnomaly, code, "No Data"); }

// The flag table is searched front to back; a code not found gives "unknown".
QString FlagCountryText(const QString &code)
{
    // Exact and case-sensitive: "gb" or "GB " is no code of the table.
    for (const FlagText &entry : kFlags) {
        // The table's codes are ASCII, so comparing through QLatin1String matches them character
        // for character against the QString.
        if (code == QLatin1String(entry.code))
            return QString::fromUtf8(entry.text);
    }
    return QStringLiteral("unknown");
}

} // namespace velmora
