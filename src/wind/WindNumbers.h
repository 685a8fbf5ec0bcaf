#pragma once
// How the wind windows read the numbers typed into their boxes, and the texts their option
// buttons put there. Two readings exist: "the number in" a box is the number that begins its
// text (an empty box gives 0), "the value of" a box is the whole text read as a number (an
// empty or unreadable box has none). The speed boxes accept "," as well as "." from the keyboard,
// so both read "," as the decimal point: "5,5" is five and a half knots, not 5.
// Texts written into boxes and files always use ".".

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace velmora {

// The number that begins the text, "," read as "."; 0 when none.
float NumberInBox(QStringView text);

// The whole text, blanks around it ignored and "," read as "."; nothing when it is empty or is
// not a number.
std::optional<float> ValueOfBox(QStringView text);

// The direction texts of the direction options 1 to 16 ("North" ... "NNW"); entry 0, the hidden
// option, has none.
inline constexpr std::array<const char *, 17> kDirectionOptionTexts{
    "", "0", "22", "45", "68", "90", "112", "135", "158", "180", "202", "225", "248", "270", "292", "315", "338"};

// The wind speed texts (knots) of the strength options "Force 0" to "Force 7".
inline constexpr std::array<const char *, 8> kForceOptionTexts{"0", "2", "5", "8", "14", "19", "24", "29"};

// "General number" text of a single: up to seven significant digits, no trailing zeros
// (5, 5.3, 5.333333).
QString GeneralNumber(float value);

} // namespace velmora
