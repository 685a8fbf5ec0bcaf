#pragma once
// The GPS settings as the settings window's controls hold them, and their check and transfer
// into a configuration record. Every text is checked before anything is set, so a bad one
// leaves the record as it was and is named to the user.

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

// Seconds of the recording interval list's items, in list order.
inline constexpr int kGpsIntervalSeconds[] = {5, 10, 15, 30, 60, 120, 300, 600, 900};

struct GpsSettingsInput {
    QString PortText;
    int GpsType = 1; // 1 to 7
    int IntervalSeconds = 10;
    QString LineWidthText;
    int32_t BoatColour = 0; // 0x00BBGGRR
    QString HeadingVectorText;
    QString AheadIntervalText;
    bool AheadWithTides = false;
    int TrackPlotState = 1; // the check box: 0, 1 or 2
    bool TrackComments = false;
    bool CentreTicked = false; // ticked or grey
    bool RangeCirclesOn = false;
    QString HorizonText;
    QString VhfText;
    QString RadarText;
};

// Fills `record` from the input; false (record untouched) with the bad field named in `error`.
bool ApplyGpsSettings(const GpsSettingsInput &input, ConfigurationRecord &record, QString *error);

// A number as the lists show it: its shortest text, "." as separator (10, 0.5).
QString SettingNumberText(float value);

} // namespace velmora
