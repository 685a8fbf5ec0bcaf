#pragma once
// Every user setting lives in one fixed-layout record, held in memory for the whole run and
// stored as the only record of "TarnicConfigv1000.cfg" in the "VelmoraFiles" folder of
// AppDataFolder: 3582 bytes, little-endian, packed, texts padded with spaces (Windows-1252, or
// marked UTF-8 for a text with other characters: EncodeFixedText).
//
// The in-memory record is the working copy. Procedures that change settings store it in one of
// three ways (see SaveConfigurationReread, SaveConfiguration, SaveConfigurationCopy), always
// through a temporary file renamed over the old one.

#include "platform/FixedRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace velmora {

struct WindSettingsRecord;

// A text field that was never set: all NUL bytes, which users read as an empty text.
template <int N>
FixedText<N> ZeroText()
{
    return FixedText<N>::fromBytes(QByteArray(N, '\0'));
}

// Flags of type int16 are -1 for on and 0 for off, except UseLeeway, StreamArrowFilled and
// WaypointFilled (1/0); flags of type float are 1.0/0.0 (ShowTidalStreams, ShowWaypoints,
// ShowTrack). Colours are 0x00BBGGRR. Members are in file order; a value-initialised record is
// all zero with NUL texts, which is what the program holds before the settings are first loaded.
struct ConfigurationRecord {
    static constexpr int RecordSize = 3582;

    FixedText<256> SeaAreaName = ZeroText<256>();        // 0: area database "/Charts/" + name + ".l35"
    FixedText<256> ChartPath = ZeroText<256>();          // 256: chart image path without extension
    FixedText<256> StreamAreaName = ZeroText<256>();     // 512: base name of the ".l25"/".l27" stream files
    FixedText<256> WaypointFileName = ZeroText<256>();   // 768
    FixedText<256> WaypointFolder = ZeroText<256>();     // 1024: ends in "/"
    FixedText<128> GPSType = ZeroText<128>();            // 1280: "1".."7"
    FixedText<512> TextFileFolder = ZeroText<512>();     // 1408
    FixedText<256> Reserved1 = ZeroText<256>();          // 1920: left alone by the defaults
    FixedText<256> GribFolder = ZeroText<256>();         // 2176
    FixedText<128> Reserved2 = ZeroText<128>();          // 2432
    FixedText<256> TidePortsFileName = ZeroText<256>();  // 2560: harmonic-constants file in "/TS/"
    FixedText<128> HomePortName = ZeroText<128>();       // 2816
    int16_t HomePortRecord = 0;                          // 2944: from 1
    int16_t ShowChartBoundaries = 0;                     // 2946
    int16_t ShowTidePorts = 0;                           // 2948
    float AISCPAAlarmRange = 0;                          // 2950: nm
    float VHFRangeRing = 0;                              // 2954: nm
    float RadarRangeRing = 0;                            // 2958: nm
    float HorizonRangeRing = 0;                          // 2962: nm
    float SearchCircleRadius = 0;                        // 2966: nm
    float Draught = 0;                                   // 2970: m
    float UnderKeelClearance = 0;                        // 2974: m
    float SlackThreshold = 0;                            // 2978: kn
    int16_t ShowRangeRings = 0;                          // 2982
    int16_t Reserved3 = 0;                               // 2984
    int16_t AISAsBoatIcon = 0;                           // 2986
    int16_t BoatLineWidth = 0;                           // 2988: pixels
    int16_t AheadPlotWithTides = 0;                      // 2990
    float AheadPlotInterval = 0;                         // 2992: minutes
    int16_t AISLineWidth = 0;                            // 2996: pixels
    int16_t ShowToolbar = 0;                             // 2998
    int16_t NMEALogging = 0;                             // 3000
    int16_t GPSViaAISPort = 0;                           // 3002
    int16_t ShowAISDetails = 0;                          // 3004
    int16_t ShowAISHistoricalTrack = 0;                  // 3006
    int16_t ShowAISPredictedTrack = 0;                   // 3008
    int16_t ShowAISHeadingVector = 0;                    // 3010
    std::array<int16_t, 9> AISLabelLines{};              // 3012: 0 NONE .. 8 Ship Type
    float ShowTidalStreams = 0;                          // 3030
    float ShowWaypoints = 0;                             // 3034
    int32_t Reserved4 = 0;                               // 3038: 4 bytes kept as read
    float CourseLineWidth = 0;                           // 3042: pixels
    int16_t AISPort = 0;                                 // 3046: port number minus 1
    int16_t AISBaudCode = 0;                             // 3048: serial baud-rate code
    int16_t GPSPort = 0;                                 // 3050: port number minus 1
    int16_t GPSBaudCode = 0;                             // 3052: serial baud-rate code
    float CalcInterval = 0;                              // 3054: minutes
    float AISMinSpeed = 0;                               // 3058: kn
    float VesselSpeed = 0;                               // 3062: kn
    float CourseToSteerRangeAlarm = 0;                   // 3066: nm
    float Variation = 0;                                 // 3070: degrees, west negative
    float TrackCommentsFlag = 0;                         // 3074
    float Reserved5 = 0;                                 // 3078
    int16_t GPSLogInterval = 0;                          // 3082: seconds
    float ShowTrack = 0;                                 // 3084
    float Reserved6 = 0;                                 // 3088
    int32_t Reserved7 = 0;                               // 3092: 4 bytes kept as read
    int16_t PCClockSummerTime = 0;                       // 3096
    float MinSailingAngle = 0;                           // 3098: degrees
    float LeewayAngle = 0;                               // 3102: degrees
    int16_t Reserved8 = 0;                               // 3106
    float HeadingVectorLength = 0;                       // 3108: nm
    int16_t HideStreamDetails = 0;                       // 3112
    int16_t Reserved9 = 0;                               // 3114
    int16_t UseLeeway = 0;                               // 3116: 1/0
    int16_t WindBarbLineWidth = 0;                       // 3118: pixels
    FixedText<128> ChartFileName = ZeroText<128>();      // 3120
    FixedText<128> ChartFolder = ZeroText<128>();        // 3248
    float Reserved10 = 0;                                // 3376
    int16_t ShowWindOnRoute = 0;                         // 3380
    int16_t ShowConstructionVectors = 0;                 // 3382
    int16_t Reserved11 = 0;                              // 3384
    int16_t ShowWindOptions = 0;                         // 3386
    int32_t Reserved12 = 0;                              // 3388
    int32_t Reserved13 = 0;                              // 3392
    int32_t Reserved14 = 0;                              // 3396
    int16_t Reserved15 = 0;                              // 3400
    int16_t Reserved16 = 0;                              // 3402
    int16_t CentreOnGPS = 0;                             // 3404
    int16_t UseTidalStreams = 0;                         // 3406
    int32_t TrackColour = 0;                             // 3408
    int32_t AISClassAColour = 0;                         // 3412
    int32_t AISClassBColour = 0;                         // 3416
    int32_t PredictedCOGColour = 0;                      // 3420
    int32_t OwnBoatColour = 0;                           // 3424
    int32_t WindBarbColour = 0;                          // 3428
    int32_t WindFontColour = 0;                          // 3432
    int32_t WindFontSize = 0;                            // 3436
    float WindBarbLength = 0;                            // 3440: pixels
    int16_t WindBarbSpacing = 0;                         // 3444: pixels
    int16_t WindAsText = 0;                              // 3446
    int16_t UserEnteredWind = 0;                         // 3448: -1 entered wind, 0 GRIB wind
    int16_t ShowWindGrid = 0;                            // 3450: left alone by the defaults
    int16_t TideCurveOption = 0;                         // 3452: 1..3
    int16_t Reserved17 = 0;                              // 3454
    int16_t StreamArrowLength = 0;                       // 3456: pixels per knot
    int16_t StreamArrowFilled = 0;                       // 3458: 1/0
    int16_t StreamLineWidth = 0;                         // 3460: pixels
    int32_t StreamColour = 0;                            // 3462
    int16_t StreamAsShape = 0;                           // 3466
    int32_t StreamFontSize = 0;                          // 3468
    int32_t StreamFontColour = 0;                        // 3472
    int32_t AnimationFontSize = 0;                       // 3476
    int32_t LabelTextColour = 0;                         // 3480
    int32_t WaypointColour = 0;                          // 3484
    int32_t WaypointTextColour = 0;                      // 3488
    int32_t WaypointTextSize = 0;                        // 3492
    int16_t WaypointLineWidth = 0;                       // 3496: pixels
    int16_t WaypointFilled = 0;                          // 3498: 1/0
    int16_t WaypointSize = 0;                            // 3500: 6, 8 or 10 pixels
    int16_t WaypointAsIcon = 0;                          // 3502
    int32_t CursorX = 0;                                 // 3504: chart viewer pixels
    int32_t CursorY = 0;                                 // 3508
    int16_t MouseAttached = 0;                           // 3512: 0 = touch mode
    int16_t UseAppFolder = 0;                            // 3514
    int16_t Reserved18 = 0;                              // 3516
    int16_t ShowWreckNames = 0;                          // 3518
    int16_t FillWrecks = 0;                              // 3520
    int32_t WreckColour = 0;                             // 3522
    int32_t DiveSiteLineColour = 0;                      // 3526
    int32_t WreckLineColour = 0;                         // 3530
    int16_t WreckLineWidth = 0;                          // 3534: pixels
    float WreckSearchRange = 0;                          // 3536: nm
    int32_t DiveSiteColour = 0;                          // 3540
    int32_t ObstructionColour = 0;                       // 3544
    int16_t WreckAsBoat = 0;                             // 3548
    int16_t ShowObstructionDetails = 0;                  // 3550
    int16_t ObstructionLineWidth = 0;                    // 3552: pixels
    int16_t QueryWrecks = 0;                             // 3554
    int16_t QueryObstructions = 0;                       // 3556
    int16_t QueryDeadItems = 0;                          // 3558
    int16_t QueryLiveItems = 0;                          // 3560
    int16_t ShowWrecks = 0;                              // 3562
    int16_t ShowObstructions = 0;                        // 3564
    int16_t ShowDiveSites = 0;                           // 3566
    int16_t ChartNameOnBoundaries = 0;                   // 3568
    int16_t ChartNumberOnBoundaries = 0;                 // 3570
    int16_t AutoChartSwitch = 0;                         // 3572
    float SwitchDownZoom = 0;                            // 3574: zoom below which a smaller-scale chart is taken
    float SwitchUpZoom = 0;                              // 3578: zoom above which a larger-scale chart is taken

    // The stored record, field by field. Every byte of a field read from a file is kept, so a
    // record read and written again is byte-identical.
    QByteArray ToBytes() const;
    // Reads a record of RecordSize bytes; missing bytes read as zero numbers and blank texts.
    static ConfigurationRecord FromBytes(QByteArrayView bytes);

    friend bool operator==(const ConfigurationRecord &, const ConfigurationRecord &) = default;
};

// Name, file offset and size of one field, in file order. The record is written and read from
// this same list, so it cannot drift from the layout the tests check.
struct ConfigurationField {
    const char *name;
    int offset;
    int size;
};
QList<ConfigurationField> ConfigurationFields();

// The one program-wide record: all zero until the settings are first loaded.
ConfigurationRecord &Configuration();

// Relative to AppDataFolder.
QString ConfigFilePath(); // "/VelmoraFiles/TarnicConfigv1000.cfg"

// Why a program folder cannot be used, or empty when it can: the settings hold its folders
// (the chart path, the waypoint, text-file and GRIB folders; DataFolder is the program folder
// here) in fields of fixed size, and a folder cut to fit, or read back without a blank at its
// end, would name another. Checked at start, before anything is written. The message names the
// first folder that does not fit and why: too long (with the limit) or ending with a blank.
QString HomeFolderRefusal(const QString &programFolder);

// The record WriteDefaultConfiguration stores, built for these folders ("/" separators).
// ChartFolder is left blank when its field cannot hold it.
// Reserved1 and ShowWindGrid are all zero here; WriteDefaultConfiguration keeps their
// in-memory values.
ConfigurationRecord DefaultConfiguration(const QString &programFolder, const QString &dataFolder);

// "Unable to create a configuration file." and, on the next line, the file and the reason.
QString ConfigurationNotCreatedText(const QString &file, const QString &reason);

// Sets every field but Reserved1 and ShowWindGrid to its default and stores the record, then
// stores the restored wind settings beside it, and puts both into `record` and `wind`.
// DataFolder is the program folder on this system, but the two are kept apart as the record
// names them. On failure of either file nothing changes: the configuration file gets its earlier
// bytes back (or is removed when there was none), both records keep their values, and it returns
// false with ConfigurationNotCreatedText for the file that failed (and, should the configuration
// file not go back, that too). The message is shown, or handed back in `failure` for a caller
// that says it in its own words.
bool WriteDefaultConfiguration(const QString &appDataFolder, const QString &programFolder,
                               const QString &dataFolder, ConfigurationRecord &record, WindSettingsRecord &wind,
                               QString *failure = nullptr);

// What reading the configuration file found.
enum class ConfigurationLoad {
    Missing,       // no file
    Unreadable,    // a file that cannot be opened or is not exactly one record long
    ReadWithFixes, // read; some fields held values the program cannot use and got their defaults
    ReadFine,      // read as stored
};

struct ConfigurationReadResult {
    ConfigurationLoad status = ConfigurationLoad::Missing;
    ConfigurationRecord record;   // the record read, with its fixes; all zero when not read
    QStringList resetFields;      // names of the fields that got their defaults
    QStringList resetDescriptions; // the same fields in words for the user
};

// Gives every field that holds a value the program cannot use (a zero or negative divisor, a
// negative size, a colour or option out of range, a float that is not a number) its default,
// and names the fields it changed. Values the program can use, however unusual, are kept.
ConfigurationReadResult RepairConfiguration(const ConfigurationRecord &record);

// Reads the file quietly: nothing is shown and nothing written.
ConfigurationReadResult ReadConfigurationFile(const QString &appDataFolder);

// Loads record 1 into `record` (replacing every field) when the file could be read. When
// fields had to be reset, tells the user once, naming them, and stores the mended record so the
// next read finds it sound. A missing or unreadable file leaves `record` unchanged: creating or
// replacing the file is for the caller.
ConfigurationLoad LoadConfiguration(const QString &appDataFolder, ConfigurationRecord &record);

// The three ways of storing a change. Each returns false with `error` set when the file could
// not be written; the caller reports it in its own words.
//
// 1. Re-read, change, write: the file's record replaces `record` (a file that cannot be read
//    leaves `record` as it is), `change` is applied to it and the result is stored. Every field
//    that `change` does not set takes the file's value.
bool SaveConfigurationReread(const QString &appDataFolder, ConfigurationRecord &record,
                             const std::function<void(ConfigurationRecord &)> &change, QString *error = nullptr);
// 2. Write unchanged: `record` is stored as it is.
bool SaveConfiguration(const QString &appDataFolder, const ConfigurationRecord &record, QString *error = nullptr);
// 3. Change a copy: `change` is applied to a copy read from the file (a copy of `record` when the
//    file cannot be read), the copy is stored, and then `change` is applied to `record` too; the
//    rest of `record` is left as it is. `change` should set the one field and nothing else.
bool SaveConfigurationCopy(const QString &appDataFolder, ConfigurationRecord &record,
                           const std::function<void(ConfigurationRecord &)> &change, QString *error = nullptr);

} // namespace velmora
