/*
 * Moves the general settings between a stored configuration record and the texts and switches of
 * the settings window. LoadGeneralSettingsForm fills a GeneralSettingsForm, most fields from the
 * file record and a few display switches from the in-memory one, and keeps the file record in
 * Loaded. ApplyGeneralSettings reads the form back into a record, checking each number in a fixed
 * order, and returns the first refusal with its message and whether to beep. The name and size
 * helpers turn stored colours and waypoint sizes into list texts and back, and
 * GeneralSettingsListItems supplies each list's choices.
 */
#include "settings/GeneralSettings.h"

#include "platform/Numeric.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Switches are stored as -1 for on and 0 for off. The loader tests for exactly -1, so any other
// value in these fields shows as off.
constexpr int16_t kOn = -1;
constexpr int16_t kOff = 0;

// A few fields (UseLeeway, StreamArrowFilled, WaypointFilled) are written as 1 or 0 directly in
// ApplyGeneralSettings rather than through this.
int16_t Flag(bool on) { return on ? kOn : kOff; }

// NaN and the infinities fail isfinite, so this refuses them as well as zero and negatives.
bool FinitePositive(float v) { return std::isfinite(v) && v > 0; }

// The number at the start of a list's text, when it has one that a single can hold. A list
// takes any pasted text; an empty one or one that starts with no number is refused rather than
// read as 0, so the stored value is always one the user typed or chose.
std::optional<double> ListValue(const QString &text)
{
    bool digits = false;
    const double v = LeadingNumber(text, &digits);
    // The test is made on the single-precision value. For example, "1e39" is finite as a double
    // but infinite once narrowed, so it is refused. The double itself is what is returned.
    if (!digits || !std::isfinite(Single(v)))
        return std::nullopt;
    return v;
}

// A list's whole number (rounded half to even) within [min, max], or nothing. The ranges are
// those the stored record keeps when it is read at the next start: a width below 0, or a font
// height beyond what a font call takes, would be put back to its default there.
std::optional<int32_t> WholeValue(const QString &text, int32_t min, int32_t max)
{
    const std::optional<double> v = ListValue(text);
    if (!v)
        return std::nullopt;
    try {
        // ToInt32 throws OverflowError beyond the 32-bit range, and that is answered like an
        // out-of-range value. For example, "14.5" gives 14, "1e12" gives nothing, and "0" with a
        // minimum of 1 gives nothing.
        const int32_t n = ToInt32(*v);
        if (n < min || n > max)
            return std::nullopt;
        return n;
    } catch (const OverflowError &) {
        return std::nullopt;
    }
}

constexpr int32_t kInt16Max = 32767;
constexpr int32_t kInt16Min = -32768;
// The full 32-bit bounds leave WholeValue checking only for overflow. The barb length uses them
// and tests for zero itself.
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// The second member is the beep flag, so these "Enter a value for" refusals never beep.
GeneralSettingsRefusal EnterValueFor(const QString &label) { return {QStringLiteral("Enter a value for ") + label, false}; }
GeneralSettingsRefusal Refuse(const char16_t *message, bool beep = false)
{
    return {QString::fromUtf16(message), beep};
}

// The text of a colour list keeps the stored colour while it still shows what the window
// loaded: a colour outside the table shows "Green" and must not turn green on its own.
int32_t ListColour(const QString &text, int32_t loaded)
{
    // Example: a loaded colour outside the table shows "Green". While the text is still "Green" it
    // equals ColourNameOf(loaded), so the loaded colour is kept. Choosing "Red" gives the table's
    // value for Red.
    return text == ColourNameOf(loaded) ? loaded : ColourOfName(text);
}

void CorrectPercentages(QString &upper, QString &lower)
{
    // Example: an upper text of "0" becomes "150". Lower "20" with upper "100" is kept as it is.
    // Lower "120" with upper "100" crosses, so both are reset to 150 and 18.
    if (LeadingNumber(upper) == 0)
        upper = QStringLiteral("150");
    if (LeadingNumber(lower) == 0)
        lower = QStringLiteral("18");
    if (LeadingNumber(lower) > LeadingNumber(upper)) {
        upper = QStringLiteral("150");
        lower = QStringLiteral("18");
    }
}

// Includes `to` when it falls on a step. Steps(8, 22, 2) gives the eight texts 8 to 22, and
// Steps(100, 150, 10) gives six.
QStringList Steps(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

} // namespace

const std::array<ColourNameEntry, 9> &ColourNameTable()
{
    // Built once, on the first call. Its order is the order of the two colour lists, and
    // ColourNameOf returns the first name whose colour matches.
    static const std::array<ColourNameEntry, 9> table{{
        {u"Cyan", 0xFFFF00},
        {u"Magenta", 0xFF00FF},
        {u"Yellow", 0x00FFFF},
        {u"Blue", 0xFF0000},
        {u"Dark Green", 0x808000},
        {u"Green", 0x00FF00},
        {u"Red", 0x0000FF},
        {u"White", 0xFFFFFF},
        {u"Black", 0x000000},
    }};
    return table;
}

QString ColourNameOf(int32_t colour)
{
    for (const ColourNameEntry &e : ColourNameTable())
        if (e.colour == colour)
            return QString::fromUtf16(e.name);
    // A colour outside the table is shown as "Green". ListColour keeps such a colour for as long
    // as the list text is left unchanged.
    return QStringLiteral("Green");
}

int32_t ColourOfName(const QString &name)
{
    for (const ColourNameEntry &e : ColourNameTable())
        if (name == QStringView(e.name))
            return e.colour;
    // A name outside the table gives the value the table lists for "Yellow".
    return 0x00FFFF;
}

QString WaypointSizeName(int16_t size)
{
    // Only 6 and 10 have names of their own. Any other stored size shows as "Medium", which
    // WaypointSizeOfName stores back as 8.
    if (size == 6)
        return QStringLiteral("Small");
    if (size == 10)
        return QStringLiteral("Large");
    return QStringLiteral("Medium");
}

int16_t WaypointSizeOfName(const QString &name)
{
    if (name == u"Small")
        return 6;
    if (name == u"Large")
        return 10;
    return 8;
}

QString VariationText(float variation)
{
    // Example: -3.5 gives "3.5W" and 2 gives "2E". A negative zero is not below 0, so it shows
    // with E. ApplyGeneralSettings reads the same suffix back.
    return ShortestText(std::fabs(variation)) + (variation < 0 ? u'W' : u'E');
}

QStringList GeneralSettingsListItems(const QString &listName)
{
    const QStringList fontSizes = Steps(8, 22, 2);
    const QStringList oneToFour = Steps(1, 4, 1);
    if (listName == u"cmbLineSize")
        return Steps(1, 3, 1);
    if (listName == u"cmbTextSize" || listName == u"cmbWindFontSize" || listName == u"cmbStreamFontSize"
        || listName == u"cmbTextWaySize")
        return fontSizes;
    if (listName == u"cmbLower")
        return Steps(10, 26, 2);
    if (listName == u"cmbUpper")
        return Steps(100, 150, 10);
    if (listName == u"cmbBarbWeight" || listName == u"cmbStreamLineWidth" || listName == u"cmbWreckLineWidth"
        || listName == u"cmbObstLineWidth")
        return oneToFour;
    if (listName == u"cmbBarbSpacing")
        return Steps(2, 16, 2);
    if (listName == u"cmbBarbLength")
        return Steps(10, 50, 5);
    if (listName == u"cmbThreshold") {
        QStringList items;
        // Tenths from 0.0 to 1.0 give eleven items, and the halves below add 1.5 to 5.0 in eight
        // more, nineteen in all. Both use the FormatFixed call the loader uses for SlackThreshold,
        // so a stored value shows with the same text as its list item.
        for (int tenths = 0; tenths <= 10; ++tenths)
            items << FormatFixed(tenths / 10.0, 1, 1);
        for (int halves = 3; halves <= 10; ++halves)
            items << FormatFixed(halves / 2.0, 1, 1);
        return items;
    }
    if (listName == u"cmbStreamLength")
        return Steps(2, 12, 2);
    if (listName == u"cmbWaySize")
        return {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")};
    if (listName == u"cmbWayLineSize")
        return Steps(1, 5, 1);
    if (listName == u"cmbWreckCol" || listName == u"cmbUserWreckLineCol") {
        QStringList items;
        for (const ColourNameEntry &e : ColourNameTable())
            items << QString::fromUtf16(e.name);
        return items;
    }
    if (listName == u"cmbWreckRange")
        return {QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("1.0"),  QStringLiteral("2.0"),
                QStringLiteral("3.0"),  QStringLiteral("4.0"), QStringLiteral("5.0"),  QStringLiteral("6.0"),
                QStringLiteral("7.0"),  QStringLiteral("8.0"), QStringLiteral("9.0"),  QStringLiteral("10.0"),
                QStringLiteral("15.0"), QStringLiteral("20.0")};
    // An unknown list name gets an empty list.
    return {};
}

GeneralSettingsForm LoadGeneralSettingsForm(const ConfigurationRecord &file, const ConfigurationRecord &memory)
{
    GeneralSettingsForm f;
    // The wind-as-text, search circle, hidden stream details, filled arrow and arrow-as-shape
    // settings come from `memory`, so the window shows those as they stand in the running session.
    // All the other fields come from `file`.
    f.chkShowChartName = file.ChartNameOnBoundaries == kOn;
    f.chkShowChartNum = file.ChartNumberOnBoundaries == kOn;
    f.txtErrorCircle = ShortestText(file.CourseToSteerRangeAlarm);
    f.pctCOGCol = file.PredictedCOGColour;
    f.cmbLineSize = ShortestText(file.CourseLineWidth);
    f.cmbTextSize = QString::number(file.AnimationFontSize);

    f.Txtboatspeed = ShortestText(file.VesselSpeed);
    f.Txtvariation = VariationText(file.Variation);
    f.txtLeeway = ShortestText(file.LeewayAngle);
    f.chkLeeway = file.UseLeeway == 1;
    f.chkUseTides = file.UseTidalStreams == kOn;
    f.txtCalcInterval = ShortestText(file.CalcInterval);

    f.optAuto = file.AutoChartSwitch == kOn;
    // In single precision, as the zoom is stored: 0.18 shows as 18.
    f.cmbLower = ShortestText(file.SwitchDownZoom * 100.0f);
    f.cmbUpper = ShortestText(file.SwitchUpZoom * 100.0f);

    f.cmbWindFontSize = QString::number(file.WindFontSize);
    f.pctWindFontColour = file.WindFontColour;
    f.pctWindCol = file.WindBarbColour;
    f.chkBarbDisplayText = memory.WindAsText == kOn;
    f.cmbBarbWeight = QString::number(file.WindBarbLineWidth);
    f.cmbBarbSpacing = QString::number(file.WindBarbSpacing);
    f.cmbBarbLength = ShortestText(file.WindBarbLength);
    f.txtCPAWind = ShortestText(file.MinSailingAngle);
    // The box is on when the stored user-entered wind is 0. ApplyGeneralSettings inverts it back,
    // storing kOff when the box is checked.
    f.chkUseSmartMet = file.UserEnteredWind == 0;
    // The box edits the wind-over-route switch both ways, so what it shows is what OK stores.
    f.chkShowwind = file.ShowWindOnRoute != 0;

    f.optSummerTime = file.PCClockSummerTime != 0;

    f.txtSearchCircle = ShortestText(memory.SearchCircleRadius);
    f.cmbThreshold = FormatFixed(file.SlackThreshold, 1, 1);
    f.chkHideStreamId = memory.HideStreamDetails == kOn;
    f.cmbStreamFontSize = QString::number(file.StreamFontSize);
    f.pctStreamFontColour = file.StreamFontColour;
    f.cmbStreamLineWidth = QString::number(file.StreamLineWidth);
    f.cmbStreamLength = QString::number(file.StreamArrowLength);
    f.pctTidalStreamCol = file.StreamColour;
    f.chkStreamFilled = memory.StreamArrowFilled == 1;
    f.chkStreamAsShape = memory.StreamAsShape == kOn;

    f.optAppFolder = file.UseAppFolder == kOn;
    f.cmbWaySize = WaypointSizeName(file.WaypointSize);
    f.cmbWayLineSize = QString::number(file.WaypointLineWidth);
    f.cmbTextWaySize = QString::number(file.WaypointTextSize);
    f.pctWayTextCol = file.WaypointTextColour;
    f.pctWayCol = file.WaypointColour;
    f.chkWayFill = file.WaypointFilled != 0;
    f.optWayPointIcon = file.WaypointAsIcon == kOn;

    f.chkDisplayWreckAsBoat = file.WreckAsBoat == kOn;
    f.chkFill = file.FillWrecks == kOn;
    f.pctWreckCol = file.WreckColour;
    f.cmbWreckCol = ColourNameOf(file.WreckLineColour);
    f.cmbWreckLineWidth = QString::number(file.WreckLineWidth);
    f.cmbObstLineWidth = QString::number(file.ObstructionLineWidth);
    f.pctObstructionCol = file.ObstructionColour;
    f.cmbUserWreckLineCol = ColourNameOf(file.DiveSiteLineColour);
    f.pctDiveSiteCol = file.DiveSiteColour;

    f.chkShowWrecks = file.QueryWrecks == kOn;
    f.chkshowObstructions = file.QueryObstructions == kOn;
    f.chkDisplayDead = file.QueryDeadItems == kOn;
    f.chkDisplayLive = file.QueryLiveItems == kOn;
    f.chkWreckNames = file.ShowWreckNames == kOn;
    f.chkObsDetails = file.ShowObstructionDetails == kOn;
    f.cmbWreckRange = ShortestText(file.WreckSearchRange);

    // The loaded record is kept so that Apply can carry over what the window does not edit: the
    // label text colour and colours outside the list table.
    f.Loaded = file;
    return f;
}

// Lets the window put the corrected texts back into its lists; ApplyGeneralSettings applies the
// same correction to its own copies.
void CorrectChartChangePercentages(GeneralSettingsForm &form) { CorrectPercentages(form.cmbUpper, form.cmbLower); }

// Writes the fields into r in a fixed order and returns at the first bad value. On a refusal, r
// already holds every field set before that value. Returns nullopt when every check passes.
std::optional<GeneralSettingsRefusal> ApplyGeneralSettings(const GeneralSettingsForm &f, ConfigurationRecord &r)
{
    r.ChartNameOnBoundaries = Flag(f.chkShowChartName);
    r.ChartNumberOnBoundaries = Flag(f.chkShowChartNum);
    r.AutoChartSwitch = Flag(f.optAuto);

    {
        QString upper = f.cmbUpper;
        QString lower = f.cmbLower;
        CorrectPercentages(upper, lower);
        // Example: "150" and "18" give 1.5 and 0.18. LeadingNumber reads the leading number, so a
        // list text such as "150%" also gives 1.5.
        const float up = Single(LeadingNumber(upper) / 100.0);
        const float down = Single(LeadingNumber(lower) / 100.0);
        // Thresholds that are not positive, or a pair that crosses, would switch charts on
        // every repaint; the next start would put them back to their defaults.
        if (!FinitePositive(up))
            return EnterValueFor(QStringLiteral("Switch to smaller scale on % view"));
        if (!FinitePositive(down) || down > up)
            return EnterValueFor(QStringLiteral("Switch to larger scale on % view"));
        r.SwitchUpZoom = up;
        r.SwitchDownZoom = down;
    }

    r.StreamFontColour = f.pctStreamFontColour;
    const auto streamFontSize = WholeValue(f.cmbStreamFontSize, 0, kInt16Max);
    if (!streamFontSize)
        return EnterValueFor(QStringLiteral("Tidal Stream Text Font Size"));
    r.StreamFontSize = *streamFontSize;
    const auto windFontSize = WholeValue(f.cmbWindFontSize, 0, kInt16Max);
    if (!windFontSize)
        return EnterValueFor(QStringLiteral("Wind Text Font Size"));
    r.WindFontSize = *windFontSize;
    r.WindFontColour = f.pctWindFontColour;

    {
        const QString text = f.Txtvariation.trimmed();
        // Example: "3.5W" gives -3.5. A text without a trailing W or E, such as "3.5", is refused;
        // the test is case-sensitive, so "3.5w" is refused too.
        const bool west = text.endsWith(u'W');
        const float value = Single(LeadingNumber(text));
        if ((!west && !text.endsWith(u'E')) || !std::isfinite(value))
            return Refuse(u"Enter a valid for Variation");
        // "0W" is stored as 0, not as a negative zero.
        r.Variation = west && value != 0 ? -value : value;
    }

    {
        // Only an empty or blank text gets this first message. Text that holds no positive number
        // reaches the check below it.
        if (f.txtErrorCircle.trimmed().isEmpty())
            return Refuse(u"Enter a value for Acceptable Calculation Error Distance", true);
        const double value = LeadingNumber(f.txtErrorCircle);
        if (!FinitePositive(Single(value)))
            return Refuse(u"Enter a value greater than 0 for Acceptable Calculation Error Distance", true);
        const auto threshold = ListValue(f.cmbThreshold);
        if (!threshold)
            return EnterValueFor(QStringLiteral("Slack Water Reporting Threshold"));
        // The threshold is stored as soon as both it and the error distance have passed, so it is
        // written even if the search circle below is then refused.
        r.SlackThreshold = Single(*threshold);
        r.CourseToSteerRangeAlarm = Single(value);
        const double circle = LeadingNumber(f.txtSearchCircle);
        if (!std::isfinite(Single(circle)))
            return EnterValueFor(QStringLiteral("Search Circle radius (nm)"));
        // Radii below 0.01, including zero and negatives, are raised to 0.01.
        r.SearchCircleRadius = circle < 0.01 ? 0.01f : Single(circle);
    }

    {
        // Leg times are distances divided by the speed.
        const float speed = Single(LeadingNumber(f.Txtboatspeed));
        if (!FinitePositive(speed))
            return Refuse(u"Enter a value for Vessel Speed", true);
        r.VesselSpeed = speed;
    }

    r.PCClockSummerTime = Flag(f.optSummerTime);

    {
        const double angle = LeadingNumber(f.txtCPAWind);
        // Only zero and non-finite angles are refused; a negative angle is stored as it is.
        if (angle == 0 || !std::isfinite(Single(angle)))
            return Refuse(u"Enter a value for Closest Sailing Angle", true);
        r.MinSailingAngle = Single(angle);
    }

    r.HideStreamDetails = Flag(f.chkHideStreamId);

    {
        const auto width = ListValue(f.cmbLineSize);
        if (!width || *width < 0)
            return EnterValueFor(QStringLiteral("Course &Track Line Width"));
        // A width of zero is stored as 1; negative widths were refused just above.
        r.CourseLineWidth = *width == 0 ? 1.0f : Single(*width);
    }

    {
        const double interval = LeadingNumber(f.txtCalcInterval);
        // A NaN fails the `interval < 1` test, so the finite test is what catches it. For example,
        // "0.5" is refused and "1" is kept.
        if (interval < 1 || !std::isfinite(Single(interval)))
            return Refuse(u"Enter a value for Calculation Interval", true);
        r.CalcInterval = Single(interval);
    }

    r.UseLeeway = f.chkLeeway ? 1 : 0;
    r.ShowWindOnRoute = Flag(f.chkShowwind);

    {
        const float leeway = Single(LeadingNumber(f.txtLeeway));
        if (!std::isfinite(leeway))
            return EnterValueFor(QStringLiteral("Leeway \u00B0"));
        r.LeewayAngle = leeway;
    }

    r.UseTidalStreams = Flag(f.chkUseTides);
    // The form has no track colour. It follows the own-boat colour already held in r.
    r.TrackColour = r.OwnBoatColour;
    r.WindAsText = Flag(f.chkBarbDisplayText);
    // This is the inverse of the loader's reading of chkUseSmartMet.
    r.UserEnteredWind = f.chkUseSmartMet ? kOff : kOn;

    // The zero messages of the lists also answer a text that holds no usable number.
    const auto barbWidth = WholeValue(f.cmbBarbWeight, 1, kInt16Max);
    if (!barbWidth)
        return Refuse(u"Barb line width =0 !!");
    r.WindBarbLineWidth = int16_t(*barbWidth);
    // Any whole number except zero passes, negatives included. The result is stored as a float, so
    // "-20" is stored as -20.
    const auto barbLength = WholeValue(f.cmbBarbLength, kInt32Min, kInt32Max);
    if (!barbLength || *barbLength == 0)
        return Refuse(u"Barb length =0 !!");
    r.WindBarbLength = float(*barbLength);
    // Zero is refused. Negative spacings within the 16-bit range are kept.
    const auto barbSpacing = WholeValue(f.cmbBarbSpacing, kInt16Min, kInt16Max);
    if (!barbSpacing || *barbSpacing == 0)
        return Refuse(u"Barb spacing =0 !!");
    r.WindBarbSpacing = int16_t(*barbSpacing);

    r.StreamAsShape = Flag(f.chkStreamAsShape);
    const auto streamWidth = WholeValue(f.cmbStreamLineWidth, 1, kInt16Max);
    if (!streamWidth)
        return Refuse(u"Tidal Stream line width =0 !!");
    r.StreamLineWidth = int16_t(*streamWidth);
    // As with the barb spacing, zero is refused and negative lengths within the 16-bit range are
    // kept.
    const auto streamLength = WholeValue(f.cmbStreamLength, kInt16Min, kInt16Max);
    if (!streamLength || *streamLength == 0)
        return Refuse(u"Tidal Stream line length =0 !!");
    r.StreamArrowLength = int16_t(*streamLength);
    r.StreamArrowFilled = f.chkStreamFilled ? 1 : 0;

    // The loader sets no form field for the label text colour, so the loaded record's value is
    // carried over.
    r.LabelTextColour = f.Loaded.LabelTextColour;
    r.StreamColour = f.pctTidalStreamCol;
    r.PredictedCOGColour = f.pctCOGCol;
    r.WindBarbColour = f.pctWindCol;

    const auto animationFontSize = WholeValue(f.cmbTextSize, 1, kInt16Max);
    if (!animationFontSize)
        return Refuse(u"Font Size = 0 !!");
    r.AnimationFontSize = *animationFontSize;

    const auto wayTextSize = WholeValue(f.cmbTextWaySize, 0, kInt16Max);
    if (!wayTextSize)
        return EnterValueFor(QStringLiteral("Waypoint Text Size"));
    r.WaypointTextSize = *wayTextSize;
    const auto wayLineWidth = WholeValue(f.cmbWayLineSize, 0, kInt16Max);
    if (!wayLineWidth)
        return EnterValueFor(QStringLiteral("Waypoint Line Thickness"));
    r.WaypointLineWidth = int16_t(*wayLineWidth);
    r.WaypointFilled = f.chkWayFill ? 1 : 0;
    r.WaypointTextColour = f.pctWayTextCol;
    r.WaypointColour = f.pctWayCol;
    r.WaypointSize = WaypointSizeOfName(f.cmbWaySize);
    r.WaypointAsIcon = Flag(f.optWayPointIcon);

    // While a list text still shows what was loaded, the loaded colour is kept, even one outside
    // the table.
    r.DiveSiteLineColour = ListColour(f.cmbUserWreckLineCol, f.Loaded.DiveSiteLineColour);
    r.WreckLineColour = ListColour(f.cmbWreckCol, f.Loaded.WreckLineColour);
    r.WreckColour = f.pctWreckCol;
    r.DiveSiteColour = f.pctDiveSiteCol;
    r.ObstructionColour = f.pctObstructionCol;

    r.WreckAsBoat = Flag(f.chkDisplayWreckAsBoat);
    r.ShowWreckNames = Flag(f.chkWreckNames);
    r.FillWrecks = Flag(f.chkFill);
    r.ShowObstructionDetails = Flag(f.chkObsDetails);
    const auto wreckWidth = WholeValue(f.cmbWreckLineWidth, 0, kInt16Max);
    if (!wreckWidth)
        return EnterValueFor(QStringLiteral("Wreck Outline Width"));
    r.WreckLineWidth = int16_t(*wreckWidth);
    const auto obstructionWidth = WholeValue(f.cmbObstLineWidth, 0, kInt16Max);
    if (!obstructionWidth)
        return EnterValueFor(QStringLiteral("Obstruction Outline Width"));
    r.ObstructionLineWidth = int16_t(*obstructionWidth);
    r.QueryWrecks = Flag(f.chkShowWrecks);
    r.QueryObstructions = Flag(f.chkshowObstructions);
    r.QueryDeadItems = Flag(f.chkDisplayDead);
    r.QueryLiveItems = Flag(f.chkDisplayLive);
    r.UseAppFolder = Flag(f.optAppFolder);

    const auto range = ListValue(f.cmbWreckRange);
    if (!range)
        return EnterValueFor(QStringLiteral("Wreck Search Range"));
    // Ranges below 0.01 are stored as 0.1, so "0" is stored as 0.1.
    r.WreckSearchRange = *range < 0.01 ? 0.1f : Single(*range);
    return std::nullopt;
}

} // namespace velmora
