#pragma once
// The work of the general settings window that needs no widget: what its controls show for a
// stored configuration, the checks of OK, and storing and applying what OK confirmed.
//
// The window reads its controls into a GeneralSettingsForm (members named after the controls)
// and hands it to SaveGeneralSettings. Every check runs before anything is changed: a refused
// entry leaves the in-memory record, the file, the main window's menus and the route as they
// were, and a failed write applies nothing.

#include "records/ConfigurationRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

// The outline colours the Wrecks page offers by name, in list order (colours 0x00BBGGRR).
struct ColourNameEntry {
    const char16_t *name;
    int32_t colour;
};
const std::array<ColourNameEntry, 9> &ColourNameTable();
// The table's name for a colour; "Green" for a colour that is not in the table.
QString ColourNameOf(int32_t colour);
// The colour of a name that equals one of the table's exactly; 0x00FFFF for any other text.
int32_t ColourOfName(const QString &name);

// Waypoint symbol sizes: 6 "Small", 10 "Large", anything else "Medium"; and back, where any
// text but the three names is 8.
QString WaypointSizeName(int16_t size);
int16_t WaypointSizeOfName(const QString &name);

// The variation as typed: its magnitude (as ShortestText writes it), then "W" when west (negative), else "E": -2.5 is
// "2.5W", 0 is "0E".
QString VariationText(float variation);

// The items of the window's lists, by control name ("cmbThreshold"); empty for a name that is
// no list.
QStringList GeneralSettingsListItems(const QString &listName);

// What the controls hold. Texts are those of the text boxes and the lists' edit texts; option
// pairs are held by the one of the pair that is selected; colours are the swatches' held
// colours (0x00BBGGRR).
struct GeneralSettingsForm {
    // General: appearance
    bool chkShowChartName = false;
    bool chkShowChartNum = false;
    QString txtErrorCircle;
    int32_t pctCOGCol = 0;
    QString cmbLineSize;
    QString cmbTextSize;
    // General: calculations
    QString Txtboatspeed;
    QString Txtvariation;
    QString txtLeeway;
    bool chkLeeway = false;
    bool chkUseTides = false;
    QString txtCalcInterval;
    // General: chart change behaviour
    bool optAuto = false; // else optManual
    QString cmbLower;
    QString cmbUpper;
    // Wind
    QString cmbWindFontSize;
    int32_t pctWindFontColour = 0;
    int32_t pctWindCol = 0;
    bool chkBarbDisplayText = false;
    QString cmbBarbWeight;
    QString cmbBarbSpacing;
    QString cmbBarbLength;
    QString txtCPAWind;
    bool chkUseSmartMet = false;
    bool chkShowwind = false;
    // Time
    bool optSummerTime = false; // else optStandardTime
    // Tidal streams
    QString txtSearchCircle;
    QString cmbThreshold;
    bool chkHideStreamId = false;
    QString cmbStreamFontSize;
    int32_t pctStreamFontColour = 0;
    QString cmbStreamLineWidth;
    QString cmbStreamLength;
    int32_t pctTidalStreamCol = 0;
    bool chkStreamFilled = false;
    bool chkStreamAsShape = false;
    // Waypoints
    bool optAppFolder = false; // else optDocsFolder
    QString cmbWaySize;
    QString cmbWayLineSize;
    QString cmbTextWaySize;
    int32_t pctWayTextCol = 0;
    int32_t pctWayCol = 0;
    bool chkWayFill = false;
    bool optWayPointIcon = false; // else optWayPtCircle
    // Wrecks: appearance
    bool chkDisplayWreckAsBoat = false;
    bool chkFill = false;
    int32_t pctWreckCol = 0;
    QString cmbWreckCol;
    QString cmbWreckLineWidth;
    QString cmbObstLineWidth;
    int32_t pctObstructionCol = 0;
    QString cmbUserWreckLineCol;
    int32_t pctDiveSiteCol = 0;
    // Wrecks: general
    bool chkShowWrecks = false;
    bool chkshowObstructions = false;
    bool chkDisplayDead = false;
    bool chkDisplayLive = false;
    bool chkWreckNames = false;
    bool chkObsDetails = false;
    QString cmbWreckRange;

    // The record the window was loaded from. OK writes its label text colour back, and
    // compares the clock setting, the vessel speed and the outline colours with it.
    ConfigurationRecord Loaded;
};

// The controls as the window shows them on opening: every control from the stored record
// `file`, except the search circle, the hide-details, wind-as-text, fill-arrow and
// stream-as-shape boxes, which show the in-memory record `memory`.
GeneralSettingsForm LoadGeneralSettingsForm(const ConfigurationRecord &file, const ConfigurationRecord &memory);

// OK's first visible step: an upper percentage of 0 becomes "150", a lower one of 0 becomes
// "18", and a lower above the upper puts both back to "150" and "18". Equal values stay.
void CorrectChartChangePercentages(GeneralSettingsForm &form);

// An entry OK refuses: the message to show (titled "Velmora"), after a beep when `beep`.
struct GeneralSettingsRefusal {
    QString message;
    bool beep = false;
};

// Checks the form in the window's order and writes every field OK sets into `record`. Stops
// at the first entry it refuses and returns it; `record` is then partly written and must be
// thrown away. Never throws: a text too big for its field is refused like an empty one.
std::optional<GeneralSettingsRefusal> ApplyGeneralSettings(const GeneralSettingsForm &form,
                                                           ConfigurationRecord &record);

// How OK ended.
struct GeneralSettingsSaveResult {
    enum class Outcome { Saved, Refused, NotWritten } outcome = Outcome::Saved;
    GeneralSettingsRefusal refusal; // Refused
    QString error;                  // NotWritten: why the file could not be written
};

// OK after the visible correction: checks the form; when every entry passes, re-reads the
// stored record, writes the form into it and stores it, and only when the file was written
// makes it the in-memory record and applies it (ApplyGeneralSettingsToProgram). A refusal or a
// failed write changes nothing.
GeneralSettingsSaveResult SaveGeneralSettings(const GeneralSettingsForm &form, const QString &appDataFolder,
                                              const QString &programFolder);

// What a confirmed save changes beyond the record, `saved` being the record now in use and
// `loaded` the one the window opened with: the tidal-stream menu items and the construction
// vectors, the wind-over-route tick, the leg speeds of the route when the vessel speed was
// changed, the reference-port tides when the clock's summer time was switched, and the wrecks
// shown.
void ApplyGeneralSettingsToProgram(const ConfigurationRecord &saved, const ConfigurationRecord &loaded,
                                   const QString &programFolder);

} // namespace velmora
