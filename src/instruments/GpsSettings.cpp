/*
 * Checks the settings window's GPS texts and copies them into a ConfigurationRecord only when the
 * port, the width and all five numeric texts pass. Switches are stored as -1 for on and 0 for off,
 * except the track comments flag.
 */
#include "instruments/GpsSettings.h"

#include "instruments/PortSetup.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

// The number at the start of a text (0 when there is none); nothing when it is not finite.
std::optional<float> LeadingSetting(const QString &text)
{
    const double value = LeadingNumber(text);
    // Values beyond the range of float would overflow the cast below, so they count as not a
    // number. A text with no leading number reads as 0 and passes.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(value);
}

} // namespace

// Seven significant digits round away a float's binary error, so 0.1f shows as 0.1.
QString SettingNumberText(float value) { return QString::number(double(value), 'g', 7); }

bool ApplyGpsSettings(const GpsSettingsInput &input, ConfigurationRecord &record, QString *error)
{
    QString portError;
    const auto port = PortOfListText(input.PortText, &portError);
    if (!port) {
        *error = QStringLiteral("GPS Port: ") + portError;
        return false;
    }
    bool widthOk = false;
    const double width = input.LineWidthText.trimmed().toDouble(&widthOk);
    // The whole text must be a number from 0 to 32767, so that ToInt16 gets a value in range.
    if (!widthOk || !std::isfinite(width) || width < 0 || width > std::numeric_limits<int16_t>::max()) {
        *error = QStringLiteral("Boat Icon Outline Line Width: \"%1\" is not a width in pixels.").arg(input.LineWidthText);
        return false;
    }
    const auto ahead = LeadingSetting(input.AheadIntervalText);
    const auto vhf = LeadingSetting(input.VhfText);
    const auto radar = LeadingSetting(input.RadarText);
    const auto horizon = LeadingSetting(input.HorizonText);
    const auto heading = LeadingSetting(input.HeadingVectorText);
    if (!ahead || !vhf || !radar || !horizon || !heading) {
        *error = QStringLiteral("A range or interval is not a number.");
        return false;
    }

    record.AheadPlotWithTides = input.AheadWithTides ? -1 : 0;
    record.AheadPlotInterval = *ahead;
    record.VHFRangeRing = *vhf;
    record.RadarRangeRing = *radar;
    record.HorizonRangeRing = *horizon;
    record.ShowRangeRings = input.RangeCirclesOn ? -1 : 0;
    record.GPSType.setText(QString::number(input.GpsType));
    // The baud code follows from the GPS type, not from any text.
    record.GPSBaudCode = int16_t(GpsTypeBaudCode(input.GpsType));
    record.GPSLogInterval = int16_t(input.IntervalSeconds);
    record.GPSPort = int16_t(*port);
    record.CentreOnGPS = input.CentreTicked ? -1 : 0;
    record.OwnBoatColour = input.BoatColour;
    record.HeadingVectorLength = *heading;
    record.BoatLineWidth = ToInt16(width);
    // The flag is inverted: a ticked box stores 0 and an unticked one stores 1.
    record.TrackCommentsFlag = input.TrackComments ? 0.0f : 1.0f;
    record.ShowTrack = float(input.TrackPlotState);
    return true;
}

} // namespace velmora
