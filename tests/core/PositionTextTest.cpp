/*
 * Checks the text forms of positions and times character for character. Latitudes are written as
 * "DD.MM.MMH" and longitudes as "DDD.MM.MMH", with three minute decimals in the ...3 variants. The
 * parsers read such text back and can report, through an optional bool, whether it was well
 * formed. A round-trip test formats an even spread of values, plus values near every whole degree,
 * and requires each to read back well formed within the text's resolution. The time formatters
 * turn float hours into clock times and durations.
 */
#include "core/PositionText.h"

#include <QString>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

using Formatter = QString (*)(float);

struct FormatCase {
    const char *name;
    Formatter format;
    float value;
    const char *expected;
};

TEST(PositionText, FormatsPositionsCharacterForCharacter)
{
    // Worked case: 50.4236 degrees gives 0.4236 × 60 = 25.416 minutes, written as "25.42". The
    // hemisphere letter follows the sign, and the magnitude is written. Degrees are never
    // range-checked here, so 95 and 190 are written as they are.
    const FormatCase cases[] = {
        {"lat", LatitudeToText, 50.4235f, "50.25.41N"},
        {"lat", LatitudeToText, 50.4236f, "50.25.42N"}, // minutes 25.41595 round up
        {"lat", LatitudeToText, -0.5f, "00.30.00S"},
        {"lat", LatitudeToText, 0.0f, "00.00.00N"},
        {"lat", LatitudeToText, -0.0f, "00.00.00N"},
        {"lat", LatitudeToText, -0.0001f, "00.00.01S"}, // letter from the sign, not the degrees
        {"lat", LatitudeToText, 95.0f, "95.00.00N"},
        {"lat", LatitudeToText, 50.99999f, "51.00.00N"}, // 59.9993 minutes round to 60.00
        {"lat", LatitudeToText, -50.99999f, "51.00.00S"},
        {"lat", LatitudeToText, 9.99f, "09.59.40N"},
        {"lon", LongitudeToText, -1.5f, "001.30.00W"},
        {"lon", LongitudeToText, 45.25f, "045.15.00E"},
        {"lon", LongitudeToText, 0.0f, "000.00.00E"},
        {"lon", LongitudeToText, 190.0f, "190.00.00E"},
        {"lon", LongitudeToText, -200.0f, "200.00.00W"},
        {"lon", LongitudeToText, 1.9999f, "002.00.00E"}, // 59.994 minutes carry, never 59.99
        {"lon", LongitudeToText, -1.9999f, "002.00.00W"},
        {"lon", LongitudeToText, 1.999995f, "002.00.00E"}, // within the nudge below a degree
        {"lon", LongitudeToText, 1.99983f, "001.59.99E"},  // 59.9898 minutes: no carry
        {"lat3", LatitudeToText3, 50.4235f, "50.25.410N"},
        {"lat3", LatitudeToText3, 50.99999f, "50.59.999N"},
        {"lat3", LatitudeToText3, -12.0f, "12.00.000S"},
        {"lat3", LatitudeToText3, 35.0904083f, "35.05.425N"}, // needs the 0.00000001 nudge
        {"lat3", LatitudeToText3, 7.72067499f, "07.43.241N"}, // needs single-precision minutes
        {"lon3", LongitudeToText3, -1.5f, "001.30.000W"},
        {"lon3", LongitudeToText3, 1.9999f, "002.00.000E"},
        {"lon3", LongitudeToText3, 123.456789f, "123.27.407E"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(c.format(c.value).toStdString(), c.expected) << c.name << "(" << c.value << ")";
}

struct ParseCase {
    const char *text;
    bool longitude;
    float expected;
    bool wellFormed;
};

TEST(PositionText, ParsesTypedPositionsAndTellsTheirForm)
{
    // Worked case: "50.25.41N" is 50 + 25.41/60 = 50.4235. Everything after the first point is
    // minutes, so "5.3.5S" is -(5 + 3.5/60). A leading minus applies to the degrees alone: -50 +
    // 0.4235 = -49.5765. Out-of-range degrees, minutes of 60 or more, and a missing or lower-case
    // hemisphere letter still give a value but are not well formed.
    const ParseCase cases[] = {
        {"50.25.41N", false, 50.4235f, true},
        {"50.25.41S", false, -50.4235f, true},
        {"50.25.410N", false, 50.4235f, true},
        {"5.3.5S", false, -5.05833333f, true},
        {"50.25N", false, 50.4166667f, true},
        {" 50.25.41N ", false, 50.4235f, true},
        {"90.00.00N", false, 90.0f, true},
        {"90.00.01N", false, 90.0001667f, false},
        {"50.60.00N", false, 51.0f, false},
        {"95.00.00N", false, 95.0f, false},
        {"50N", false, 0.8333333f, false}, // no point: everything reads as minutes
        {"", false, 0.0f, false},
        {"N", false, 0.0f, false},
        {"50.25.41s", false, 50.4235f, false}, // lower case is not a hemisphere
        {"50.25.41", false, 50.4235f, false},
        {"-50.25.41N", false, -49.5765f, false},
        {"50,25,41N", false, 0.8333333f, false},
        {"50.25.41N", true, 50.4235f, false},
        {"001.30.00W", true, -1.5f, true},
        {"001.30.000E", true, 1.5f, true},
        {"1.30.00WW", true, 1.5f, false}, // two letters cancel out
        {"180.00.00W", true, -180.0f, true},
        {"180.00.50E", true, 180.0083333f, false},
        {"1000.00.00E", true, 1000.0f, false},
        {"001.30.00w", true, 1.5f, false},
        {"001.30.00EX", true, 1.5f, false},
    };
    for (const ParseCase &c : cases) {
        // Set to the opposite of the expected answer, so a parser that never writes the flag
        // fails.
        bool wellFormed = !c.wellFormed;
        const QString text = QString::fromLatin1(c.text);
        const float value = c.longitude ? ParseLongitudeText(text, &wellFormed) : ParseLatitudeText(text, &wellFormed);
        EXPECT_FLOAT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(wellFormed, c.wellFormed) << c.text;
    }
    EXPECT_FLOAT_EQ(ParseLatitudeText(u"50.25.41S"), -50.4235f); // the form report is optional
}

// Every position the formatters write must read back within the text's resolution and be
// accepted by the entry windows.
TEST(PositionText, FormattedPositionsReadBackWithinTheirResolution)
{
    // Pairs a formatter with the parser that must read its text back. It also gives the range of
    // degrees to test and the allowed error in minutes.
    struct Pair {
        const char *name;
        Formatter format;
        float (*parse)(QStringView, bool *);
        float limit;
        double toleranceMinutes;
    };
    const Pair pairs[] = {
        // Latitudes are rounded: half the last digit. Longitudes with more than 59.99 minutes
        // show the next whole degree, up to 0.01 minutes away whatever the decimals.
        {"lat", LatitudeToText, ParseLatitudeText, 90, 0.005},
        {"lat3", LatitudeToText3, ParseLatitudeText, 90, 0.0005},
        {"lon", LongitudeToText, ParseLongitudeText, 180, 0.01},
        {"lon3", LongitudeToText3, ParseLongitudeText, 180, 0.01},
    };
    for (const Pair &p : pairs) {
        int failures = 0;
        // An even spread, and the values around every whole degree where the carries happen.
        std::vector<float> values;
        // A step of 0.0191 degrees gives about 9400 latitudes and 18800 longitudes across the
        // range.
        for (double v = -p.limit; v <= p.limit; v += 0.0191)
            values.push_back(float(v));
        for (int d = -int(p.limit); d <= int(p.limit); ++d) {
            // In minutes, 1e-6 degrees is 0.00006, 1e-4 degrees is 0.006, and 1.7e-4 degrees is
            // about 0.0102, just past one hundredth of a minute on each side of the degree.
            for (const double offset : {-1.7e-4, -1e-4, -1e-6, 1e-6, 1.7e-4})
                values.push_back(float(d + offset));
        }
        for (const float x : values) {
            // Values pushed past the limit, such as 90 + 1e-6, are skipped. After five failures
            // the rest are skipped too, which keeps the output short.
            if (std::abs(x) > p.limit || failures >= 5)
                continue;
            const QString text = p.format(x);
            bool wellFormed = false;
            const float back = p.parse(text, &wellFormed);
            // Plus the float's own spacing at this size.
            const double tolerance = p.toleranceMinutes / 60 + 2 * std::abs(std::nextafter(x, 1e9f) - x);
            if (!wellFormed || std::abs(double(back) - double(x)) > tolerance) {
                ++failures;
                ADD_FAILURE() << p.name << "(" << x << ") = " << text.toStdString() << " reads back as " << back
                              << (wellFormed ? "" : " (refused)");
            }
        }
    }
}

struct TimeCase {
    const char *name;
    Formatter format;
    float hours;
    const char *expected;
};

TEST(PositionText, FormatsClockTimesAndDurations)
{
    // HoursToHHMM rounds to whole minutes, and hours that reach 24 after rounding show as 00, yet
    // 25.5 still shows "25:30". HoursToTime first rounds to hundredths of an hour and then turns
    // those into minutes; it never wraps at 24 and prints hours of any size. DurationToText writes
    // "HHHrs MMMin " with a trailing blank.
    const TimeCase cases[] = {
        {"HHMM", HoursToHHMM, 9.5f, "09:30"},
        {"HHMM", HoursToHHMM, 13.125f, "13:08"}, // 7.5 minutes, half to even: up
        {"HHMM", HoursToHHMM, 10.375f, "10:22"}, // 22.5 minutes, half to even: down
        {"HHMM", HoursToHHMM, 23.999f, "00:00"},
        {"HHMM", HoursToHHMM, 24.0f, "00:00"},
        {"HHMM", HoursToHHMM, 0.0f, "00:00"},
        {"HHMM", HoursToHHMM, 25.5f, "25:30"},
        {"HHMM", HoursToHHMM, 9.999f, "10:00"},
        {"Time", HoursToTime, 9.5f, "09:30"},
        {"Time", HoursToTime, 13.125f, "13:07"}, // 12.5 hundredths become 12, then 7.2 minutes
        {"Time", HoursToTime, 10.375f, "10:23"}, // 37.5 hundredths become 38, then 22.8 minutes
        {"Time", HoursToTime, 0.0f, "00:00"},
        {"Time", HoursToTime, 0.995f, "01:00"}, // the hundredths come to 100
        {"Time", HoursToTime, 0.997f, "01:00"},
        {"Time", HoursToTime, 5.99995f, "06:00"},
        {"Time", HoursToTime, 23.999f, "24:00"},
        {"Time", HoursToTime, 123.25f, "123:15"},
        {"Time2", HoursToTime2, 13.125f, "13:07"},
        {"Time2", HoursToTime2, 23.999f, "24:00"},
        {"Duration", DurationToText, 5.12f, "05Hrs 07Min "},
        {"Duration", DurationToText, 26.5f, "26Hrs 30Min "},
        {"Duration", DurationToText, 0.0f, "00Hrs 00Min "},
        {"Duration", DurationToText, 0.995f, "01Hrs 00Min "},
    };
    for (const TimeCase &c : cases)
        EXPECT_EQ(c.format(c.hours).toStdString(), c.expected) << c.name << "(" << c.hours << ")";
}

} // namespace
