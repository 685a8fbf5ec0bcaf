#pragma once
// Text of positions, clock times and durations, and the reading of typed positions.
//
// These texts are the program's look for positions and times and are written into its text
// files, so they are produced character for character. Positions are decimal degrees (north and
// east positive), times and durations are hours, all single precision; the intermediate steps
// are rounded to single precision where the last digit of the text depends on it. The
// separators are always "." whatever the user's locale.

#include <QString>
#include <QStringView>

namespace velmora {

// "50.25.41N": two-digit degrees, whole and decimal minutes to two decimals, "S" when negative.
QString LatitudeToText(float latitude);
// "001.30.00W": three-digit degrees, minutes to two decimals, "W" when negative.
QString LongitudeToText(float longitude);
// As above with minutes to three decimals: "50.25.410N", "001.30.000W".
QString LatitudeToText3(float latitude);
QString LongitudeToText3(float longitude);

// Reads a typed position: degrees before the first ".", minutes (with decimals) after it, and
// every upper-case hemisphere letter ("S" for latitude, "W" for longitude) negates the result.
// Nothing is checked and unreadable text gives 0, which many callers rely on.
//
// `wellFormed`, when given, tells whether the text has the position form an entry window asks
// for, so that it can refuse other text with its own message. Accepted, with optional blanks
// around the whole text and none inside:
//   latitude   D or DD degrees, ".", m or mm minutes, optionally "." and one or more decimal
//              digits of the minutes, then "N" or "S";
//   longitude  D, DD or DDD degrees, then the same minutes, then "E" or "W".
// The whole minutes must be below 60 and the position at most 90 (180) degrees. A lower-case
// hemisphere letter is not well formed: the value would silently ignore it.
// Every text the formatters above make of a position within range is well formed.
float ParseLatitudeText(QStringView text, bool *wellFormed = nullptr);
float ParseLongitudeText(QStringView text, bool *wellFormed = nullptr);

// "09:30". The minutes are rounded from the hours (13.125 gives "13:08"); an hour that reaches
// 24 through the rounding, or is 24, becomes "00".
QString HoursToHHMM(float hours);

// "09:30". The time is first rounded to hundredths of an hour, then to minutes (13.125 gives
// "13:07"), and never wraps at 24 (23.999 gives "24:00").
QString HoursToTime(float hours);
// The same as HoursToTime; both names are called.
QString HoursToTime2(float hours);

// "05Hrs 07Min " (with the trailing blank), by the arithmetic of HoursToTime.
QString DurationToText(float hours);

} // namespace velmora
