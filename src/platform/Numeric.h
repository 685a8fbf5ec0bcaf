#pragma once
// Number conventions shared by every subsystem: single-precision steps, float-to-integer
// conversion that rounds half to even and fails on overflow, and the reading of "the number
// that begins a text" that the stored and typed texts rely on.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <stdexcept>

namespace velmora {

// A float-to-integer conversion whose rounded value does not fit the integer type.
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// Rounds an intermediate result to single precision, as the stored formats and texts expect.
constexpr float Single(double value) { return static_cast<float>(value); }

// Nearest integer, halves to the even one: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double value);

// Rounded half to even; OverflowError when the result is outside the type or not a number.
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// The number that begins a text: blanks skipped, optional sign, digits, an optional "." and
// digits, an optional exponent (E or D, optional sign, digits). Reading stops at the first other
// character; "." is the decimal separator in every locale; nothing readable gives 0.
// A trailing "E" or "D" without digits ends the number ("30.00E" reads as 30).
double LeadingNumber(QStringView text);

// Like LeadingNumber, but also tells whether any digit was read.
double LeadingNumber(QStringView text, bool *hadDigits);

// Fixed-point text with at least `intDigits` digits before the point and exactly `decimals`
// after it. Halves round away from zero, judged on the shortest decimal text of the value in
// its own precision, so FormatFixed(25.415f, 2, 2) == "25.42" although the float lies below.
// Always "." as separator.
QString FormatFixed(double value, int intDigits, int decimals);
QString FormatFixed(float value, int intDigits, int decimals);

// The shortest decimal text that reads back as the same single-precision value: 1.27, 30, -0.5.
// Values too small or too large for plain digits take an exponent ("1E-06"). Always ".".
QString ShortestText(float value);

// Zero-padded whole number: FormatWhole(7, 2) == "07", FormatWhole(-7, 2) == "-07".
QString FormatWhole(long long value, int digits);

} // namespace velmora
