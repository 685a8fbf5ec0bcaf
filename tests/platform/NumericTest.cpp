/*
 * Pins down the numeric helpers. ToInt16 and ToInt32 round halves to even and throw OverflowError
 * past their range. Single narrows a value to float, and LeadingNumber reads the number that
 * begins a text. FormatFixed, ShortestText and FormatWhole turn numbers into text.
 */
#include "platform/Numeric.h"

#include <gtest/gtest.h>
#include <limits>

using namespace velmora;

TEST(Numeric, RoundsHalvesToEven)
{
    const struct {
        double in;
        int16_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
                 {-0.4, 0}, {32767.4, 32767}, {-32768.4, -32768}};
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range ends 32767.4 and
    // -32768.4 still fit once rounded.
    for (const auto &c : cases)
        EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
    EXPECT_EQ(ToInt32(2147483646.5), 2147483646);
    // -7.5 lies between -8 and -7, and the even neighbour is -8.
    EXPECT_EQ(ToInt32(-7.5), -8);
}

TEST(Numeric, OutOfRangeIsAnError)
{
    // Range is checked after rounding, so 32767.5 fails while 32767.4 passed.
    EXPECT_THROW(ToInt16(32767.5), OverflowError); // rounds to 32768
    EXPECT_THROW(ToInt16(-32768.6), OverflowError);
    EXPECT_THROW(ToInt16(1e9), OverflowError);
    EXPECT_THROW(ToInt32(2147483647.5), OverflowError);
    // NaN and infinity have no integer value and throw like any other out-of-range input.
    EXPECT_THROW(ToInt32(std::numeric_limits<double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(ToInt32(std::numeric_limits<double>::infinity()), OverflowError);
}

TEST(Numeric, SingleStepsLoseWhatAFloatCannotHold)
{
    EXPECT_EQ(Single(0.1), 0.1f);
    EXPECT_NE(double(Single(0.1)), 0.1);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it becomes 2^24.
    EXPECT_EQ(Single(16777217.0), 16777216.0f);
}

TEST(Numeric, LeadingNumberReadsWhatBeginsTheText)
{
    const struct {
        const char16_t *text;
        double value;
        bool digits;
    } cases[] = {
        {u"25.41N", 25.41, true}, {u"  -3.5 knots", -3.5, true}, {u"+7", 7, true},   {u"", 0, false},
        {u"abc", 0, false},       {u"30.00E", 30, true},        {u"30.00D", 30, true}, {u"1E3", 1000, true},
        {u"2.5e-1x", 0.25, true}, {u"1 2", 12, true},           {u".5", 0.5, true},    {u"-", 0, false},
        {u"12.34.56", 12.34, true}, {u"050.", 50, true},
    };
    for (const auto &c : cases) {
        bool digits = false;
        // digits reports whether any digit was read, so "" and "-" give 0 with false. A space
        // between digits is skipped ("1 2" is 12). An exponent letter with no digits after it ends
        // the number ("30.00E" is 30), and so does a second point ("12.34.56" is 12.34).
        EXPECT_DOUBLE_EQ(LeadingNumber(QStringView(c.text), &digits), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(digits, c.digits) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Numeric, FormatFixedRoundsHalvesAwayFromZeroOnTheShortestText)
{
    // The second and third arguments are the least number of whole digits and the number of
    // decimals. 25.415f is stored just below .415, but its shortest text "25.415" rounds up to
    // 25.42.
    EXPECT_EQ(FormatFixed(25.415f, 2, 2), QStringLiteral("25.42")); // the float lies just below .415
    EXPECT_EQ(FormatFixed(25.410004f, 2, 2), QStringLiteral("25.41"));
    EXPECT_EQ(FormatFixed(0.125, 1, 2), QStringLiteral("0.13"));
    EXPECT_EQ(FormatFixed(-0.125, 1, 2), QStringLiteral("-0.13"));
    EXPECT_EQ(FormatFixed(59.9993f, 2, 2), QStringLiteral("60.00"));
    EXPECT_EQ(FormatFixed(9.9995, 2, 3), QStringLiteral("10.000"));
    EXPECT_EQ(FormatFixed(3.0, 2, 2), QStringLiteral("03.00"));
    // A value that rounds to zero drops its sign.
    EXPECT_EQ(FormatFixed(-0.001, 1, 2), QStringLiteral("0.00")); // no "-0.00"
    EXPECT_EQ(FormatFixed(123.456, 2, 0), QStringLiteral("123"));
    EXPECT_EQ(FormatFixed(1e-7, 2, 3), QStringLiteral("00.000"));
}

TEST(Numeric, ShortestTextReadsBackAsTheSameSingle)
{
    EXPECT_EQ(ShortestText(1.27f), QStringLiteral("1.27"));
    EXPECT_EQ(ShortestText(30.0f), QStringLiteral("30"));
    EXPECT_EQ(ShortestText(-0.5f), QStringLiteral("-0.5"));
    EXPECT_EQ(ShortestText(0.0f), QStringLiteral("0"));
    // Exponents are written with a sign and at least two digits.
    EXPECT_EQ(ShortestText(1e-6f), QStringLiteral("1E-06"));
    EXPECT_EQ(ShortestText(3e30f), QStringLiteral("3E+30"));
}

TEST(Numeric, FormatWholePadsWithZeros)
{
    // Pads to the given width with the sign outside it, so -7 at width 3 is "-007". Wider values
    // are not cut.
    EXPECT_EQ(FormatWhole(7, 2), QStringLiteral("07"));
    EXPECT_EQ(FormatWhole(123, 2), QStringLiteral("123"));
    EXPECT_EQ(FormatWhole(-7, 3), QStringLiteral("-007"));
}
