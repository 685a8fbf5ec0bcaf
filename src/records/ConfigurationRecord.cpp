/*
 * Converts the settings record to and from its packed file form, builds its defaults, mends
 * unusable values after a read, and stores it in the three ways the header describes. VisitFields
 * is the single list of names, offsets and members. FieldWriter, FieldReader and
 * ConfigurationFields each walk that list, so the file order lives in one place.
 * ReadConfigurationFile checks the file's length, decodes it with FromBytes and passes the result
 * through RepairConfiguration, whose Mender copies values from DefaultConfiguration and records
 * what it changed. LoadConfiguration and the save functions build on that read, and each write of
 * the configuration file goes through WriteFileSafely.
 */
#include "records/ConfigurationRecord.h"

#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "records/WindSettingsRecord.h"

#include <QFile>
#include <cmath>
#include <optional>
#include <type_traits>

namespace velmora {

namespace {

// Calls v(name, offset, field) for every field in file order. Reading, writing and the field
// list all walk this one list.
template <typename Record, typename Visitor>
void VisitFields(Record &r, Visitor &&v)
{
    // Each offset is the previous offset plus the previous field's size, so a new field goes here
    // in file order as well as in the struct. For example, GPSType at 1280 holds 128 bytes, so
    // TextFileFolder starts at 1408. SwitchUpZoom at 3578 plus its 4 bytes ends at RecordSize,
    // 3582.
    v("SeaAreaName", 0, r.SeaAreaName);
    v("ChartPath", 256, r.ChartPath);
    v("StreamAreaName", 512, r.StreamAreaName);
    v("WaypointFileName", 768, r.WaypointFileName);
    v("WaypointFolder", 1024, r.WaypointFolder);
    v("GPSType", 1280, r.GPSType);
    v("TextFileFolder", 1408, r.TextFileFolder);
    v("Reserved1", 1920, r.Reserved1);
    v("GribFolder", 2176, r.GribFolder);
    v("Reserved2", 2432, r.Reserved2);
    v("TidePortsFileName", 2560, r.TidePortsFileName);
    v("HomePortName", 2816, r.HomePortName);
    v("HomePortRecord", 2944, r.HomePortRecord);
    v("ShowChartBoundaries", 2946, r.ShowChartBoundaries);
    v("ShowTidePorts", 2948, r.ShowTidePorts);
    v("AISCPAAlarmRange", 2950, r.AISCPAAlarmRange);
    v("VHFRangeRing", 2954, r.VHFRangeRing);
    v("RadarRangeRing", 2958, r.RadarRangeRing);
    v("HorizonRangeRing", 2962, r.HorizonRangeRing);
    v("SearchCircleRadius", 2966, r.SearchCircleRadius);
    v("Draught", 2970, r.Draught);
    v("UnderKeelClearance", 2974, r.UnderKeelClearance);
    v("SlackThreshold", 2978, r.SlackThreshold);
    v("ShowRangeRings", 2982, r.ShowRangeRings);
    v("Reserved3", 2984, r.Reserved3);
    v("AISAsBoatIcon", 2986, r.AISAsBoatIcon);
    v("BoatLineWidth", 2988, r.BoatLineWidth);
    v("AheadPlotWithTides", 2990, r.AheadPlotWithTides);
    v("AheadPlotInterval", 2992, r.AheadPlotInterval);
    v("AISLineWidth", 2996, r.AISLineWidth);
    v("ShowToolbar", 2998, r.ShowToolbar);
    v("NMEALogging", 3000, r.NMEALogging);
    v("GPSViaAISPort", 3002, r.GPSViaAISPort);
    v("ShowAISDetails", 3004, r.ShowAISDetails);
    v("ShowAISHistoricalTrack", 3006, r.ShowAISHistoricalTrack);
    v("ShowAISPredictedTrack", 3008, r.ShowAISPredictedTrack);
    v("ShowAISHeadingVector", 3010, r.ShowAISHeadingVector);
    // AISLabelLines is nine int16 values, 18 bytes, so the next field sits at 3012 + 18 = 3030.
    v("AISLabelLines", 3012, r.AISLabelLines);
    v("ShowTidalStreams", 3030, r.ShowTidalStreams);
    v("ShowWaypoints", 3034, r.ShowWaypoints);
    v("Reserved4", 3038, r.Reserved4);
    v("CourseLineWidth", 3042, r.CourseLineWidth);
    v("AISPort", 3046, r.AISPort);
    v("AISBaudCode", 3048, r.AISBaudCode);
    v("GPSPort", 3050, r.GPSPort);
    v("GPSBaudCode", 3052, r.GPSBaudCode);
    v("CalcInterval", 3054, r.CalcInterval);
    v("AISMinSpeed", 3058, r.AISMinSpeed);
    v("VesselSpeed", 3062, r.VesselSpeed);
    v("CourseToSteerRangeAlarm", 3066, r.CourseToSteerRangeAlarm);
    v("Variation", 3070, r.Variation);
    v("TrackCommentsFlag", 3074, r.TrackCommentsFlag);
    v("Reserved5", 3078, r.Reserved5);
    v("GPSLogInterval", 3082, r.GPSLogInterval);
    v("ShowTrack", 3084, r.ShowTrack);
    v("Reserved6", 3088, r.Reserved6);
    v("Reserved7", 3092, r.Reserved7);
    v("PCClockSummerTime", 3096, r.PCClockSummerTime);
    v("MinSailingAngle", 3098, r.MinSailingAngle);
    v("LeewayAngle", 3102, r.LeewayAngle);
    v("Reserved8", 3106, r.Reserved8);
    v("HeadingVectorLength", 3108, r.HeadingVectorLength);
    v("HideStreamDetails", 3112, r.HideStreamDetails);
    v("Reserved9", 3114, r.Reserved9);
    v("UseLeeway", 3116, r.UseLeeway);
    v("WindBarbLineWidth", 3118, r.WindBarbLineWidth);
    v("ChartFileName", 3120, r.ChartFileName);
    v("ChartFolder", 3248, r.ChartFolder);
    v("Reserved10", 3376, r.Reserved10);
    v("ShowWindOnRoute", 3380, r.ShowWindOnRoute);
    v("ShowConstructionVectors", 3382, r.ShowConstructionVectors);
    v("Reserved11", 3384, r.Reserved11);
    v("ShowWindOptions", 3386, r.ShowWindOptions);
    v("Reserved12", 3388, r.Reserved12);
    v("Reserved13", 3392, r.Reserved13);
    v("Reserved14", 3396, r.Reserved14);
    v("Reserved15", 3400, r.Reserved15);
    v("Reserved16", 3402, r.Reserved16);
    v("CentreOnGPS", 3404, r.CentreOnGPS);
    v("UseTidalStreams", 3406, r.UseTidalStreams);
    v("TrackColour", 3408, r.TrackColour);
    v("AISClassAColour", 3412, r.AISClassAColour);
    v("AISClassBColour", 3416, r.AISClassBColour);
    v("PredictedCOGColour", 3420, r.PredictedCOGColour);
    v("OwnBoatColour", 3424, r.OwnBoatColour);
    v("WindBarbColour", 3428, r.WindBarbColour);
    v("WindFontColour", 3432, r.WindFontColour);
    v("WindFontSize", 3436, r.WindFontSize);
    v("WindBarbLength", 3440, r.WindBarbLength);
    v("WindBarbSpacing", 3444, r.WindBarbSpacing);
    v("WindAsText", 3446, r.WindAsText);
    v("UserEnteredWind", 3448, r.UserEnteredWind);
    v("ShowWindGrid", 3450, r.ShowWindGrid);
    v("TideCurveOption", 3452, r.TideCurveOption);
    v("Reserved17", 3454, r.Reserved17);
    v("StreamArrowLength", 3456, r.StreamArrowLength);
    v("StreamArrowFilled", 3458, r.StreamArrowFilled);
    v("StreamLineWidth", 3460, r.StreamLineWidth);
    v("StreamColour", 3462, r.StreamColour);
    v("StreamAsShape", 3466, r.StreamAsShape);
    v("StreamFontSize", 3468, r.StreamFontSize);
    v("StreamFontColour", 3472, r.StreamFontColour);
    v("AnimationFontSize", 3476, r.AnimationFontSize);
    v("LabelTextColour", 3480, r.LabelTextColour);
    v("WaypointColour", 3484, r.WaypointColour);
    v("WaypointTextColour", 3488, r.WaypointTextColour);
    v("WaypointTextSize", 3492, r.WaypointTextSize);
    v("WaypointLineWidth", 3496, r.WaypointLineWidth);
    v("WaypointFilled", 3498, r.WaypointFilled);
    v("WaypointSize", 3500, r.WaypointSize);
    v("WaypointAsIcon", 3502, r.WaypointAsIcon);
    v("CursorX", 3504, r.CursorX);
    v("CursorY", 3508, r.CursorY);
    v("MouseAttached", 3512, r.MouseAttached);
    v("UseAppFolder", 3514, r.UseAppFolder);
    v("Reserved18", 3516, r.Reserved18);
    v("ShowWreckNames", 3518, r.ShowWreckNames);
    v("FillWrecks", 3520, r.FillWrecks);
    v("WreckColour", 3522, r.WreckColour);
    v("DiveSiteLineColour", 3526, r.DiveSiteLineColour);
    v("WreckLineColour", 3530, r.WreckLineColour);
    v("WreckLineWidth", 3534, r.WreckLineWidth);
    v("WreckSearchRange", 3536, r.WreckSearchRange);
    v("DiveSiteColour", 3540, r.DiveSiteColour);
    v("ObstructionColour", 3544, r.ObstructionColour);
    v("WreckAsBoat", 3548, r.WreckAsBoat);
    v("ShowObstructionDetails", 3550, r.ShowObstructionDetails);
    v("ObstructionLineWidth", 3552, r.ObstructionLineWidth);
    v("QueryWrecks", 3554, r.QueryWrecks);
    v("QueryObstructions", 3556, r.QueryObstructions);
    v("QueryDeadItems", 3558, r.QueryDeadItems);
    v("QueryLiveItems", 3560, r.QueryLiveItems);
    v("ShowWrecks", 3562, r.ShowWrecks);
    v("ShowObstructions", 3564, r.ShowObstructions);
    v("ShowDiveSites", 3566, r.ShowDiveSites);
    v("ChartNameOnBoundaries", 3568, r.ChartNameOnBoundaries);
    v("ChartNumberOnBoundaries", 3570, r.ChartNumberOnBoundaries);
    v("AutoChartSwitch", 3572, r.AutoChartSwitch);
    v("SwitchDownZoom", 3574, r.SwitchDownZoom);
    v("SwitchUpZoom", 3578, r.SwitchUpZoom);
}

// Gives the bytes a field takes in the file, for ConfigurationFields. Numbers use sizeof (2 for
// int16_t, 4 for int32_t and float), and texts report their own Size constant.
template <typename T>
constexpr int FieldSize()
{
    // This is tested first because std::array is neither arithmetic nor has a Size member, so
    // neither later branch would compile for it.
    if constexpr (std::is_same_v<T, std::array<int16_t, 9>>)
        return 18;
    else if constexpr (std::is_arithmetic_v<T>)
        return int(sizeof(T));
    else
        return T::Size;
}

// Fields are appended in order; the stated offsets only confirm the packing.
struct FieldWriter {
    // Starts empty and grows as each field is appended. Its size before a field is therefore the
    // byte count of all earlier fields, which each assert compares with the stated offset.
    RecordWriter out;
    // Q_ASSERT is active only in debug builds. There, a wrong offset stops at the first field out
    // of step: after HomePortRecord at 2944 the writer holds 2946 bytes, so ShowChartBoundaries
    // must be listed at 2946.
    void operator()(const char *, [[maybe_unused]] int offset, int16_t v) { Q_ASSERT(out.size() == offset); out.int16(v); }
    void operator()(const char *, [[maybe_unused]] int offset, int32_t v) { Q_ASSERT(out.size() == offset); out.int32(v); }
    void operator()(const char *, [[maybe_unused]] int offset, float v) { Q_ASSERT(out.size() == offset); out.single(v); }
    // The label array is written as nine consecutive int16 values in index order, with one assert
    // for the whole array.
    void operator()(const char *, [[maybe_unused]] int offset, const std::array<int16_t, 9> &a)
    {
        Q_ASSERT(out.size() == offset);
        for (int16_t v : a)
            out.int16(v);
    }
    template <int N>
    void operator()(const char *, [[maybe_unused]] int offset, const FixedText<N> &t)
    {
        Q_ASSERT(out.size() == offset);
        // The assert on the next field checks that the text took exactly the room the next offset
        // expects.
        out.text(t);
    }
};

// Reads strictly in sequence and ignores the offsets, so the order in VisitFields alone decides
// which bytes land in which member.
struct FieldReader {
    RecordReader in;
    void operator()(const char *, int, int16_t &v) { v = in.int16(); }
    void operator()(const char *, int, int32_t &v) { v = in.int32(); }
    void operator()(const char *, int, float &v) { v = in.single(); }
    void operator()(const char *, int, std::array<int16_t, 9> &a)
    {
        for (int16_t &v : a)
            v = in.int16();
    }
    template <int N>
    void operator()(const char *, int, FixedText<N> &t) { t = in.text<N>(); }
};

// appDataFolder is joined directly to a path that starts with "/", so it is expected without a
// trailing separator.
QString ConfigFile(const QString &appDataFolder) { return appDataFolder + ConfigFilePath(); }

// Applies the fix-ups of one read, remembering which fields it changed.
class Mender {
public:
    // The defaults are built once per repair with empty folder arguments. Only non-text fields are
    // ever copied from them, so the folder texts they hold play no part here.
    explicit Mender(ConfigurationReadResult &result) : m_result(result), m_defaults(DefaultConfiguration({}, {})) {}

    // Replaces the member named by the pointer with its default when usable rejects the value,
    // then notes the field. usable receives the member's own type: an int16_t or int32_t goes to a
    // Between lambda, a float to Finite or its kin.
    template <typename T, typename Usable>
    void check(T ConfigurationRecord::*field, const char *name, const char *words, Usable usable)
    {
        if (!usable(m_result.record.*field)) {
            m_result.record.*field = m_defaults.*field;
            note(name, words);
        }
    }

    // Appends to both lists in step, so resetFields[i] and resetDescriptions[i] name the same
    // field, in the order the checks run. That order is the order the user's message lists them.
    void note(const char *name, const char *words)
    {
        m_result.resetFields << QString::fromLatin1(name);
        m_result.resetDescriptions << QString::fromLatin1(words);
    }

    ConfigurationRecord &record() { return m_result.record; }
    const ConfigurationRecord &defaults() const { return m_defaults; }

private:
    ConfigurationReadResult &m_result;
    ConfigurationRecord m_defaults;
};

// NaN and both infinities fail all three tests. FinitePositive also rejects 0, which matters for
// values used as divisors or time steps.
bool Finite(float v) { return std::isfinite(v); }
bool FiniteNotNegative(float v) { return std::isfinite(v) && v >= 0.0f; }
bool FinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// Inclusive range test. The value is widened to long first, so int16_t and int32_t members compare
// without overflow. For example, Between(0, 9) accepts 9 and rejects 10 or -1.
auto Between(long lo, long hi)
{
    return [lo, hi](auto v) { return long(v) >= lo && long(v) <= hi; };
}

} // namespace

// Every field is appended in VisitFields order, so the bytes come out in file order with no gaps.
// When the offsets are right, the result is RecordSize (3582) bytes.
QByteArray ConfigurationRecord::ToBytes() const
{
    FieldWriter w;
    VisitFields(*this, w);
    return w.out.data();
}

// Starts from a value-initialised record and overwrites each member in file order. No value checks
// happen here; RepairConfiguration applies them afterwards.
ConfigurationRecord ConfigurationRecord::FromBytes(QByteArrayView bytes)
{
    ConfigurationRecord r;
    FieldReader reader{RecordReader(bytes)};
    VisitFields(r, reader);
    return r;
}

// Walks a throwaway value-initialised record only to learn each member's type; its values are
// never looked at.
QList<ConfigurationField> ConfigurationFields()
{
    QList<ConfigurationField> fields;
    ConfigurationRecord r;
    VisitFields(r, [&fields](const char *name, int offset, const auto &field) {
        // decay_t strips const and the reference so FieldSize sees the plain member type. For
        // example, const float & becomes float and gives 4.
        fields.append({name, offset, FieldSize<std::decay_t<decltype(field)>>()});
    });
    return fields;
}

// A function-local static, built on the first call and shared by every caller for the rest of the
// run. It holds zeros and NUL texts until settings are loaded into it.
ConfigurationRecord &Configuration()
{
    static ConfigurationRecord record;
    return record;
}

QString ConfigFilePath() { return QStringLiteral("/VelmoraFiles/TarnicConfigv1000.cfg"); }

namespace {

// HomeFolderRefusal uses this too, so its length check tests exactly the text DefaultConfiguration
// stores.
QString DefaultChartPath(const QString &programFolder) { return programFolder + QStringLiteral("/Charts/9999-1"); }

// DefaultConfiguration and HomeFolderRefusal both build the waypoint folder here, so they agree on
// its text, including the trailing "/".
QString DefaultWaypointFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/VelmoraFiles") + QStringLiteral("/Waypoints/");
}

} // namespace

QString HomeFolderRefusal(const QString &programFolder)
{
    // On this path the data folder is the program folder, so the waypoint and GRIB texts are built
    // from the program folder too.
    const QString &dataFolder = programFolder;
    // Each folder text is paired with the size of the field that will store it. The size is taken
    // from the FixedText type, so a change to a field's size is followed here without edits.
    const std::pair<QString, int> folders[] = {
        {DefaultChartPath(programFolder), decltype(ConfigurationRecord::ChartPath)::Size},
        {DefaultWaypointFolder(dataFolder), decltype(ConfigurationRecord::WaypointFolder)::Size},
        {programFolder, decltype(ConfigurationRecord::TextFileFolder)::Size},
        {dataFolder, decltype(ConfigurationRecord::GribFolder)::Size},
    };
    // Stops at the first folder FixedTextRefusal objects to, in this order: chart path, waypoint
    // folder, text-file folder, GRIB folder. An empty return means all four fit.
    for (const auto &[folder, size] : folders) {
        if (const QString why = FixedTextRefusal(folder, size); !why.isEmpty())
            return QStringLiteral("The home folder %1 cannot be used: the settings cannot hold %2, as %3. Start "
                                  "Velmora on another folder (--home).")
                .arg(programFolder, folder, why);
    }
    return {};
}

ConfigurationRecord DefaultConfiguration(const QString &programFolder, const QString &dataFolder)
{
    // Texts are set through setText and numbers assigned directly. Any member not assigned below
    // keeps its zero value, as Reserved1 and ShowWindGrid do.
    ConfigurationRecord c;
    c.SeaAreaName.setText(u"Sample Chart");
    c.ChartPath.setText(DefaultChartPath(programFolder));
    c.StreamAreaName.setText(u"Sample Chart");
    c.WaypointFileName.setText(u"Sample.gpx");
    c.WaypointFolder.setText(DefaultWaypointFolder(dataFolder));
    c.GPSType.setText(u"1");
    c.TextFileFolder.setText(programFolder);
    c.GribFolder.setText(dataFolder);
    c.Reserved2.setText(u""); // all spaces
    c.TidePortsFileName.setText(u"UK.hc");
    c.HomePortName.setText(u"Dover");
    // A record number counted from 1, inside the 1..32767 range RepairConfiguration accepts.
    c.HomePortRecord = 76;
    c.ShowChartBoundaries = 0;
    c.ShowTidePorts = -1;
    c.AISCPAAlarmRange = 0.25f;
    c.VHFRangeRing = 10.0f;
    c.RadarRangeRing = 12.0f;
    c.HorizonRangeRing = 8.0f;
    c.SearchCircleRadius = 1.0f;
    c.Draught = 0.5f;
    c.UnderKeelClearance = 0.5f;
    c.SlackThreshold = 3.0f;
    c.ShowRangeRings = -1;
    c.Reserved3 = 0;
    c.AISAsBoatIcon = -1;
    c.BoatLineWidth = 2;
    c.AheadPlotWithTides = 0;
    c.AheadPlotInterval = 10.0f;
    c.AISLineWidth = 2;
    c.ShowToolbar = -1;
    c.NMEALogging = -1;
    c.GPSViaAISPort = 0;
    c.ShowAISDetails = -1;
    c.ShowAISHistoricalTrack = -1;
    c.ShowAISPredictedTrack = 0;
    c.ShowAISHeadingVector = 0;
    c.AISLabelLines = {1, 4, 5, 0, 0, 0, 0, 0, 0}; // CPA, Heading, MMSI
    c.ShowTidalStreams = 1.0f;
    c.ShowWaypoints = 1.0f;
    c.Reserved4 = 0;
    c.CourseLineWidth = 2.0f;
    c.AISPort = 1;     // COM2
    c.AISBaudCode = 7; // 38400 baud
    c.GPSPort = 0;     // COM1
    c.GPSBaudCode = 4; // 4800 baud
    c.CalcInterval = 5.0f;
    c.AISMinSpeed = 0.0f;
    c.VesselSpeed = 5.0f;
    c.CourseToSteerRangeAlarm = 1.0f;
    c.Variation = -2.0f;
    c.TrackCommentsFlag = 1.0f;
    c.Reserved5 = 1.0f;
    c.GPSLogInterval = 10;
    c.ShowTrack = 1.0f;
    c.Reserved6 = 1.0f;
    c.Reserved7 = 0;
    c.PCClockSummerTime = 0;
    c.MinSailingAngle = 40.0f;
    c.LeewayAngle = 5.0f;
    c.Reserved8 = 0;
    c.HeadingVectorLength = 5.0f;
    c.HideStreamDetails = 0;
    c.Reserved9 = 2;
    c.UseLeeway = 0;
    c.WindBarbLineWidth = 2;
    c.ChartFileName.setText(u"9999-1.cht");
    // Only the stream-file dialog reads it, and a blank one sends that dialog to "TS", so a folder
    // the field cannot hold is left out rather than refused.
    const QString chartFolder = programFolder + QStringLiteral("/Charts");
    c.ChartFolder.setText(FitsFixedText(chartFolder, decltype(c.ChartFolder)::Size) ? chartFolder : QString());
    c.Reserved10 = 5000.0f;
    c.ShowWindOnRoute = 0;
    c.ShowConstructionVectors = -1;
    c.Reserved11 = 0;
    c.ShowWindOptions = 0;
    c.Reserved12 = 0x000080;
    c.Reserved13 = 143232;
    c.Reserved14 = 4;
    c.Reserved15 = 0;
    c.Reserved16 = 0;
    c.CentreOnGPS = 0;
    c.UseTidalStreams = -1;
    c.TrackColour = 0x0000FF;
    c.AISClassAColour = 0xFF0000;
    c.AISClassBColour = 0x808000;
    c.PredictedCOGColour = 0x595900;
    c.OwnBoatColour = 0x0000FF;
    c.WindBarbColour = 0x0000FF;
    c.WindFontColour = 0x000000;
    c.WindFontSize = 16;
    c.WindBarbLength = 20.0f;
    c.WindBarbSpacing = 6;
    c.WindAsText = -1;
    c.UserEnteredWind = -1;
    c.TideCurveOption = 2;
    c.Reserved17 = 1;
    c.StreamArrowLength = 2;
    c.StreamArrowFilled = 1;
    c.StreamLineWidth = 2;
    c.StreamColour = 0xFF00FF;
    c.StreamAsShape = -1;
    c.StreamFontSize = 16;
    c.StreamFontColour = 0x000000;
    c.AnimationFontSize = 22;
    c.LabelTextColour = 0x000000;
    c.WaypointColour = 0xFF0000;
    c.WaypointTextColour = 0xFF0000;
    c.WaypointTextSize = 12;
    c.WaypointLineWidth = 2;
    c.WaypointFilled = 1;
    c.WaypointSize = 6;
    c.WaypointAsIcon = 0;
    c.CursorX = 512;
    c.CursorY = 400;
    c.MouseAttached = -1;
    c.UseAppFolder = 0;
    c.Reserved18 = -1;
    c.ShowWreckNames = -1;
    c.FillWrecks = -1;
    c.WreckColour = 0x00FFFF;
    c.DiveSiteLineColour = 0x000000;
    c.WreckLineColour = 0x000000;
    c.WreckLineWidth = 1;
    c.WreckSearchRange = 2.0f;
    c.DiveSiteColour = 0x0000FF;
    c.ObstructionColour = 0x0000FF;
    c.WreckAsBoat = -1;
    c.ShowObstructionDetails = -1;
    c.ObstructionLineWidth = 2;
    c.QueryWrecks = -1;
    c.QueryObstructions = -1;
    c.QueryDeadItems = 0;
    c.QueryLiveItems = -1;
    c.ShowWrecks = -1;
    c.ShowObstructions = -1;
    c.ShowDiveSites = -1;
    c.ChartNameOnBoundaries = 0;
    c.ChartNumberOnBoundaries = 0;
    c.AutoChartSwitch = -1;
    // Down is below up, so this pair passes RepairConfiguration's ordering test and can replace
    // both zoom values together.
    c.SwitchDownZoom = 0.18f;
    c.SwitchUpZoom = 1.5f;
    return c;
}

ConfigurationReadResult RepairConfiguration(const ConfigurationRecord &record)
{
    // Starts as ReadFine and becomes ReadWithFixes at the end only if some check noted a field.
    // The caller's record is copied and never changed.
    ConfigurationReadResult result;
    result.status = ConfigurationLoad::ReadFine;
    result.record = record;
    // The Mender holds a reference to result, so every reset it makes lands in result.record and
    // in its two lists.
    Mender m(result);
    using R = ConfigurationRecord;

    // The record number of a random-access file counts from 1.
    m.check(&R::HomePortRecord, "HomePortRecord", "tide window port", Between(1, 32767));

    // Floats the calculations and painters use: a value that is not a number spreads through
    // every result it touches (and fails the conversions to whole pixels).
    m.check(&R::AISCPAAlarmRange, "AISCPAAlarmRange", "AIS CPA alarm range", Finite);
    m.check(&R::VHFRangeRing, "VHFRangeRing", "VHF range circle", Finite);
    m.check(&R::RadarRangeRing, "RadarRangeRing", "radar range circle", Finite);
    m.check(&R::HorizonRangeRing, "HorizonRangeRing", "horizon range circle", Finite);
    m.check(&R::SearchCircleRadius, "SearchCircleRadius", "search circle radius", Finite);
    m.check(&R::Draught, "Draught", "draught", Finite);
    m.check(&R::UnderKeelClearance, "UnderKeelClearance", "under-keel clearance", Finite);
    m.check(&R::SlackThreshold, "SlackThreshold", "slack water threshold", Finite);
    m.check(&R::AheadPlotInterval, "AheadPlotInterval", "boat ahead plot interval", Finite);
    m.check(&R::ShowTidalStreams, "ShowTidalStreams", "tidal streams layer", Finite);
    m.check(&R::ShowWaypoints, "ShowWaypoints", "waypoints layer", Finite);
    // A course line width of 0 is kept; only negative or non-finite widths are reset.
    m.check(&R::CourseLineWidth, "CourseLineWidth", "course line width", FiniteNotNegative);
    // The time step of every leg and drift calculation.
    m.check(&R::CalcInterval, "CalcInterval", "calculation interval", FinitePositive);
    m.check(&R::AISMinSpeed, "AISMinSpeed", "AIS minimum speed", Finite);
    // Leg times are distances divided by it.
    m.check(&R::VesselSpeed, "VesselSpeed", "vessel speed", FinitePositive);
    // At zero or below no leg would ever count as arrived; the settings window refuses it.
    m.check(&R::CourseToSteerRangeAlarm, "CourseToSteerRangeAlarm", "acceptable calculation error distance",
            FinitePositive);
    m.check(&R::Variation, "Variation", "variation", Finite);
    m.check(&R::ShowTrack, "ShowTrack", "track layer", Finite);
    m.check(&R::MinSailingAngle, "MinSailingAngle", "closest sailing angle", Finite);
    m.check(&R::LeewayAngle, "LeewayAngle", "leeway angle", Finite);
    m.check(&R::HeadingVectorLength, "HeadingVectorLength", "heading vector length", Finite);
    m.check(&R::WindBarbLength, "WindBarbLength", "wind barb length", Finite);
    m.check(&R::WreckSearchRange, "WreckSearchRange", "wreck search range", Finite);

    // A down threshold above the up threshold would switch charts back and forth on every repaint.
    {
        ConfigurationRecord &r = m.record();
        // Both values are reset together when either is unusable or they are out of order. For
        // example, down 2.0 with up 1.5 gives back 0.18 and 1.5, and both fields are noted even if
        // only one was bad.
        if (!FinitePositive(r.SwitchDownZoom) || !FinitePositive(r.SwitchUpZoom) || r.SwitchDownZoom > r.SwitchUpZoom) {
            r.SwitchDownZoom = m.defaults().SwitchDownZoom;
            r.SwitchUpZoom = m.defaults().SwitchUpZoom;
            m.note("SwitchDownZoom", "zoom level for changing to a less detailed chart");
            m.note("SwitchUpZoom", "zoom level for changing to a more detailed chart");
        }
    }

    // Pen widths and symbol sizes.
    const auto notNegative = Between(0, 32767);
    // The 0..32767 bound rejects only negatives for int16_t members. For int32_t members such as
    // WindFontSize, it also rejects values above 32767.
    m.check(&R::BoatLineWidth, "BoatLineWidth", "own boat line width", notNegative);
    m.check(&R::AISLineWidth, "AISLineWidth", "AIS line width", notNegative);
    m.check(&R::WindBarbLineWidth, "WindBarbLineWidth", "wind barb line width", notNegative);
    m.check(&R::StreamLineWidth, "StreamLineWidth", "tidal stream line width", notNegative);
    m.check(&R::WaypointLineWidth, "WaypointLineWidth", "waypoint line width", notNegative);
    m.check(&R::WreckLineWidth, "WreckLineWidth", "wreck line width", notNegative);
    m.check(&R::ObstructionLineWidth, "ObstructionLineWidth", "obstruction line width", notNegative);
    m.check(&R::WaypointSize, "WaypointSize", "waypoint size", notNegative);
    // Font heights go to a 16-bit font call; 0 is the face's default size.
    m.check(&R::WindFontSize, "WindFontSize", "wind text size", notNegative);
    m.check(&R::StreamFontSize, "StreamFontSize", "tidal stream text size", notNegative);
    m.check(&R::AnimationFontSize, "AnimationFontSize", "animation text size", notNegative);
    m.check(&R::WaypointTextSize, "WaypointTextSize", "waypoint text size", notNegative);

    // Indices into fixed lists.
    {
        ConfigurationRecord &r = m.record();
        bool mended = false;
        // Each of the nine entries is checked on its own, and only a bad one takes the default at
        // the same index. For example, {1, 4, 12, 0, ...} becomes {1, 4, 5, 0, ...}. One note
        // covers any number of reset entries.
        for (size_t i = 0; i < r.AISLabelLines.size(); ++i) {
            if (r.AISLabelLines[i] < 0 || r.AISLabelLines[i] > 8) {
                r.AISLabelLines[i] = m.defaults().AISLabelLines[i];
                mended = true;
            }
        }
        if (mended)
            m.note("AISLabelLines", "AIS label lines");
    }
    // Ports are stored as the port number minus 1, so 0 is the first port and only negatives are
    // refused.
    m.check(&R::AISPort, "AISPort", "AIS port", notNegative);
    m.check(&R::GPSPort, "GPSPort", "GPS port", notNegative);
    // A baud code outside 0..9 takes the default: 7 for AIS, 4 for GPS.
    m.check(&R::AISBaudCode, "AISBaudCode", "AIS baud rate", Between(0, 9));
    m.check(&R::GPSBaudCode, "GPSBaudCode", "GPS baud rate", Between(0, 9));
    m.check(&R::TideCurveOption, "TideCurveOption", "tide curve option", Between(1, 3));

    // Colours are 0x00BBGGRR.
    const auto colour = Between(0, 0xFFFFFF);
    // The 0..0xFFFFFF bound rejects any value with bits above the low three bytes set, which
    // includes every negative int32_t.
    m.check(&R::TrackColour, "TrackColour", "track colour", colour);
    m.check(&R::AISClassAColour, "AISClassAColour", "AIS class A colour", colour);
    m.check(&R::AISClassBColour, "AISClassBColour", "AIS class B colour", colour);
    m.check(&R::PredictedCOGColour, "PredictedCOGColour", "predicted course over ground colour", colour);
    m.check(&R::OwnBoatColour, "OwnBoatColour", "own boat colour", colour);
    m.check(&R::WindBarbColour, "WindBarbColour", "wind barb colour", colour);
    m.check(&R::WindFontColour, "WindFontColour", "wind text colour", colour);
    m.check(&R::StreamColour, "StreamColour", "tidal stream colour", colour);
    m.check(&R::StreamFontColour, "StreamFontColour", "tidal stream text colour", colour);
    m.check(&R::LabelTextColour, "LabelTextColour", "label text colour", colour);
    m.check(&R::WaypointColour, "WaypointColour", "waypoint colour", colour);
    m.check(&R::WaypointTextColour, "WaypointTextColour", "waypoint text colour", colour);
    m.check(&R::WreckColour, "WreckColour", "wreck colour", colour);
    m.check(&R::DiveSiteLineColour, "DiveSiteLineColour", "dive site outline colour", colour);
    m.check(&R::WreckLineColour, "WreckLineColour", "wreck outline colour", colour);
    m.check(&R::DiveSiteColour, "DiveSiteColour", "dive site colour", colour);
    m.check(&R::ObstructionColour, "ObstructionColour", "obstruction colour", colour);

    // The status changes only when at least one field was reset, so a clean record comes back as
    // ReadFine.
    if (!result.resetFields.isEmpty())
        result.status = ConfigurationLoad::ReadWithFixes;
    return result;
}

ConfigurationReadResult ReadConfigurationFile(const QString &appDataFolder)
{
    ConfigurationReadResult result;
    QFile file(ConfigFile(appDataFolder));
    // exists() is tested before open so that a missing file is told apart from one that cannot be
    // opened.
    if (!file.exists()) {
        result.status = ConfigurationLoad::Missing;
        return result;
    }
    // The length is checked before reading, so a file of the wrong size is refused without loading
    // it.
    if (!file.open(QIODevice::ReadOnly) || file.size() != ConfigurationRecord::RecordSize) {
        result.status = ConfigurationLoad::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A short read is refused as well, rather than letting FromBytes fill the gap.
    if (bytes.size() != ConfigurationRecord::RecordSize) {
        result.status = ConfigurationLoad::Unreadable;
        return result;
    }
    // Only this path repairs the record. The status returned here is ReadFine or ReadWithFixes,
    // never Missing or Unreadable.
    return RepairConfiguration(ConfigurationRecord::FromBytes(bytes));
}

ConfigurationLoad LoadConfiguration(const QString &appDataFolder, ConfigurationRecord &record)
{
    // Missing and Unreadable return without touching record, leaving creation of the file to the
    // caller.
    const ConfigurationReadResult read = ReadConfigurationFile(appDataFolder);
    if (read.status == ConfigurationLoad::Missing || read.status == ConfigurationLoad::Unreadable)
        return read.status;
    record = read.record;
    if (read.status == ConfigurationLoad::ReadWithFixes) {
        // Shown only on the read that found the bad values, since the save below stores the mended
        // record.
        Messages::Show(QStringLiteral("Some settings could not be used and have been set back to their defaults: ")
                       + read.resetDescriptions.join(QStringLiteral(", ")) + u'.');
        // Stored mended, so later re-reads neither bring the bad values back nor tell the user
        // again; if that fails the settings in use are mended all the same.
        SaveConfiguration(appDataFolder, record);
    }
    return read.status;
}

bool SaveConfiguration(const QString &appDataFolder, const ConfigurationRecord &record, QString *error)
{
    // The whole record is serialised on every call, so a one-field change rewrites all 3582 bytes.
    return WriteFileSafely(ConfigFile(appDataFolder), record.ToBytes(), error);
}

bool SaveConfigurationReread(const QString &appDataFolder, ConfigurationRecord &record,
                             const std::function<void(ConfigurationRecord &)> &change, QString *error)
{
    // A ReadWithFixes result already carries the mended values, so they are adopted here without
    // telling the user. Missing or Unreadable leave the caller's record as the base for change.
    const ConfigurationReadResult read = ReadConfigurationFile(appDataFolder);
    if (read.status == ConfigurationLoad::ReadFine || read.status == ConfigurationLoad::ReadWithFixes)
        record = read.record;
    // change runs on the caller's record itself, so that record is changed even when the save
    // below fails.
    change(record);
    return SaveConfiguration(appDataFolder, record, error);
}

bool SaveConfigurationCopy(const QString &appDataFolder, ConfigurationRecord &record,
                           const std::function<void(ConfigurationRecord &)> &change, QString *error)
{
    const ConfigurationReadResult read = ReadConfigurationFile(appDataFolder);
    const bool fromFile = read.status == ConfigurationLoad::ReadFine || read.status == ConfigurationLoad::ReadWithFixes;
    // The copy starts from the file's record when it could be read, otherwise from record. Either
    // way, fields that change does not set keep that base's values in what is stored.
    ConfigurationRecord copy = fromFile ? read.record : record;
    change(copy);
    // On failure the caller's record is left untouched, and error carries the reason.
    if (!SaveConfiguration(appDataFolder, copy, error))
        return false;
    // change runs a second time, now on the in-memory record. A change that depends on current
    // values can give a different result here than it did on the copy.
    change(record);
    return true;
}

QString ConfigurationNotCreatedText(const QString &file, const QString &reason)
{
    return QStringLiteral("Unable to create a configuration file.") + u'\n' + file + QStringLiteral(": ") + reason;
}

bool WriteDefaultConfiguration(const QString &appDataFolder, const QString &programFolder,
                               const QString &dataFolder, ConfigurationRecord &record, WindSettingsRecord &wind,
                               QString *failure)
{
    // Folder texts come from the arguments. Only two fields are then carried over from the
    // in-memory record, so they survive the reset.
    ConfigurationRecord defaults = DefaultConfiguration(programFolder, dataFolder);
    defaults.Reserved1 = record.Reserved1;
    defaults.ShowWindGrid = record.ShowWindGrid;
    const WindSettingsRecord restoredWind = WindSettingsRecord::RestoredDefaults();
    const QString configPath = ConfigFile(appDataFolder);
    // Reports one failure, into failure when the caller gave one and otherwise shown to the user.
    // It returns false so each failure path can return it directly.
    const auto unable = [&](const QString &path, const QString &reason) {
        const QString text = ConfigurationNotCreatedText(path, reason);
        if (failure)
            *failure = text;
        else
            Messages::Show(text);
        return false;
    };

    // What the configuration file holds now, put back when the wind file beside it cannot be
    // written: a half-restored pair would be neither the user's settings nor the defaults.
    QFile old(configPath);
    // previous stays empty when the file exists but cannot be opened. The rollback below tells
    // that case apart from a file that never existed.
    const bool existed = old.exists();
    std::optional<QByteArray> previous;
    if (existed && old.open(QIODevice::ReadOnly)) {
        previous = old.readAll();
        old.close();
    }

    QString error;
    // The configuration is written first. If that write fails, nothing has changed on disk yet, so
    // there is nothing to put back.
    if (!SaveConfiguration(appDataFolder, defaults, &error))
        return unable(configPath, error);
    if (!SaveWindSettings(appDataFolder, restoredWind, &error)) {
        QString text = error;
        QString notPutBack;
        // There are three rollbacks: remove a file this call created, report that unread earlier
        // content cannot be restored, or write the saved bytes back.
        if (!existed) {
            if (!QFile::remove(configPath))
                notPutBack = QStringLiteral("it could not be removed");
        } else if (!previous) {
            notPutBack = QStringLiteral("its earlier content could not be read");
        } else {
            // When the write fails without setting a reason, a general one is used so the failed
            // restore is still reported.
            if (!WriteFileSafely(configPath, *previous, &notPutBack) && notPutBack.isEmpty())
                notPutBack = QStringLiteral("a write failed");
        }
        if (!notPutBack.isEmpty())
            text += u'\n' + QStringLiteral("The configuration file %1 could not be put back as it was: %2")
                                .arg(configPath, notPutBack);
        // The failure is reported against the wind file, with any restore failure appended on its
        // own line.
        return unable(appDataFolder + WindConfigPath(), text);
    }
    // Both in-memory records change only after both files were written.
    record = defaults;
    wind = restoredWind;
    return true;
}

} // namespace velmora
