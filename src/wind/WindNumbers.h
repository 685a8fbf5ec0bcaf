#pragma once
// The texts the wind windows' option buttons put into their boxes, which option a box's wind is,
// and the "general number" text of a single. The boxes themselves are read by the rules every
// reader of the wind shares (NumberInBox, ValueOfBox in records/WindSettingsRecord.h).
// Texts written into boxes and files always use ".".

#include <QString>
#include <QStringView>
#include <array>

namespace velmora {

// The direction texts of the direction options 1 to 16 ("North" ... "NNW"); entry 0, the hidden
// option, has none.
inline constexpr std::array<const char *, 17> kDirectionOptionTexts{
    "", "0", "22", "45", "68", "90", "112", "135", "158", "180", "202", "225", "248", "270", "292", "315", "338"};

// The wind speed texts (knots) of the strength options "Force 0" to "Force 7".
inline constexpr std::array<const char *, 8> kForceOptionTexts{"0", "2", "5", "8", "14", "19", "24", "29"};

// The stored option when the box's value is that option's own ("14.0" is Force 4's 14 kn, "292"
// is WNW's), else none: kNoStrengthOption for strength, the hidden option 0 for direction. A
// stored index that names no option is none too.
int StrengthOptionOfBox(int storedIndex, QStringView speedBox);
int DirectionOptionOfBox(int storedIndex, QStringView directionBox);

// "General number" text of a single: up to seven significant digits, no trailing zeros
// (5, 5.3, 5.333333).
QString GeneralNumber(float value);

} // namespace velmora
