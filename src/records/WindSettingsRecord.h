#pragma once
// The wind the user last entered, kept across runs as the only record of "WindConfig.cfg" in
// the "VelmoraFiles" folder of AppDataFolder: 24 bytes, little-endian, packed, texts as fixed
// texts (EncodeFixedText) padded with spaces. Fields 1 to 4 describe the apparent wind in the
// same way as fields 5 to 8 describe the true wind. The wind texts are numbers written with "."
// and read by the rules below, which the wind windows, the start-up, new route points and the
// wind grid share.

#include "platform/FixedRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace velmora {

// What a true wind can be, wherever the program takes one in: a speed in knots from 0 to below
// kNoWindKnots, which marks "no wind", and a direction in degrees from 0 to kFullCircle, 360 being
// north as the wind windows take it.
inline constexpr double kNoWindKnots = 999;
inline constexpr double kFullCircle = 360;
bool IsWindSpeedKnots(double knots);
bool IsWindDirection(double degrees);

// The strength option index of a speed the user typed, which no option gives.
inline constexpr int16_t kNoStrengthOption = -1;

// How every reader takes the true wind texts, typed into the wind windows' boxes or stored in
// fields 7 and 8, so one wind is the same number wherever it is read. The speed boxes accept ","
// as well as "." from the keyboard, so both are the decimal point: "13,5" is thirteen and a half
// knots, not 13 nor no number.
// The number that begins the text ("the number in" a box); 0 when none.
float NumberInBox(QStringView text);
// The whole text as a number ("the value of" a box), blanks around it ignored; nothing when it is
// empty, is not a number, or is one no single can hold.
std::optional<float> ValueOfBox(QStringView text);
// The text a wind window stores for what a box holds: each "," written as ".", so every reader
// and every later program meets the separator the file has always held ("13,5" is stored
// "13.5"; an empty box stays blank).
QString StoredWindText(QStringView boxText);

struct WindSettingsRecord {
    static constexpr int RecordSize = 24;

    int16_t ApparentWindForceIndex = 0;                  // 0: mirrors TrueWindForceIndex
    int16_t ApparentWindDirectionIndex = 0;              // 2: mirrors TrueWindDirectionIndex
    FixedText<4> ApparentWindSpeedText;                  // 4: knots
    FixedText<3> ApparentWindDirectionText;              // 8: degrees
    int16_t TrueWindForceIndex = 0;                      // 11: chosen strength option, 0 = "Force 0";
                                                         //     kNoStrengthOption: a typed speed
    int16_t TrueWindDirectionIndex = 0;                  // 13: chosen direction option, 0 = none
    FixedText<4> TrueWindSpeedText;                      // 15: knots
    FixedText<3> TrueWindDirectionText;                  // 19: degrees true, where the wind comes from
    int16_t PolarSetUpIndex = 0;                         // 22: chosen sail set-up in the set-up list

    QByteArray ToBytes() const;
    // Missing bytes read as zero numbers and blank texts.
    static WindSettingsRecord FromBytes(QByteArrayView bytes);

    // Written with the restored default settings: true wind 5.0 kn from 290.
    static WindSettingsRecord RestoredDefaults();
    // Written at start-up when only the wind file is missing: true wind 14.0 kn from 292.
    static WindSettingsRecord FirstRunDefaults();

    friend bool operator==(const WindSettingsRecord &, const WindSettingsRecord &) = default;
};

// The one program-wide record.
WindSettingsRecord &WindSettings();

// Relative to AppDataFolder.
QString WindConfigPath(); // "/VelmoraFiles/WindConfig.cfg"

// Stores the record as the whole file, through a temporary file; false with `error` set on failure.
bool SaveWindSettings(const QString &appDataFolder, const WindSettingsRecord &record, QString *error = nullptr);

// Record 1 of the file; nothing when the file is missing, cannot be read or is shorter than one
// record.
std::optional<WindSettingsRecord> ReadWindSettings(const QString &appDataFolder);

} // namespace velmora
