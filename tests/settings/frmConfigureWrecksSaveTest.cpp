// OK, Cancel and the Set Colour buttons of the general settings window: what is stored (read
// back from the file with Python's struct at the record's offsets), what each refusal leaves
// alone, and what a confirmed save applies to the running program.

#include "SettingsWindowFixture.h"

#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "tides/RefPortCurves.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

namespace velmora::test {
namespace {

using WindowSave = SettingsWindowTest;

// Every field OK writes, at its place in the stored record.
const QList<StoredField> kWrittenFields = {
    {"ChartNameOnBoundaries", 3568, 'h'}, {"ChartNumberOnBoundaries", 3570, 'h'}, {"AutoChartSwitch", 3572, 'h'},
    {"SwitchDownZoom", 3574, 'f'},        {"SwitchUpZoom", 3578, 'f'},            {"StreamFontColour", 3472, 'i'},
    {"StreamFontSize", 3468, 'i'},        {"WindFontSize", 3436, 'i'},            {"WindFontColour", 3432, 'i'},
    {"Variation", 3070, 'f'},             {"SlackThreshold", 2978, 'f'},          {"CourseToSteerRangeAlarm", 3066, 'f'},
    {"SearchCircleRadius", 2966, 'f'},    {"VesselSpeed", 3062, 'f'},             {"PCClockSummerTime", 3096, 'h'},
    {"MinSailingAngle", 3098, 'f'},       {"HideStreamDetails", 3112, 'h'},       {"CourseLineWidth", 3042, 'f'},
    {"CalcInterval", 3054, 'f'},          {"UseLeeway", 3116, 'h'},               {"ShowWindOnRoute", 3380, 'h'},
    {"LeewayAngle", 3102, 'f'},           {"UseTidalStreams", 3406, 'h'},         {"TrackColour", 3408, 'i'},
    {"WindAsText", 3446, 'h'},            {"UserEnteredWind", 3448, 'h'},         {"WindBarbLineWidth", 3118, 'h'},
    {"WindBarbLength", 3440, 'f'},        {"WindBarbSpacing", 3444, 'h'},         {"StreamAsShape", 3466, 'h'},
    {"StreamLineWidth", 3460, 'h'},       {"StreamArrowLength", 3456, 'h'},       {"StreamArrowFilled", 3458, 'h'},
    {"LabelTextColour", 3480, 'i'},       {"StreamColour", 3462, 'i'},            {"PredictedCOGColour", 3420, 'i'},
    {"WindBarbColour", 3428, 'i'},        {"AnimationFontSize", 3476, 'i'},       {"WaypointTextSize", 3492, 'i'},
    {"WaypointLineWidth", 3496, 'h'},     {"WaypointFilled", 3498, 'h'},          {"WaypointTextColour", 3488, 'i'},
    {"WaypointColour", 3484, 'i'},        {"WaypointSize", 3500, 'h'},            {"WaypointAsIcon", 3502, 'h'},
    {"DiveSiteLineColour", 3526, 'i'},    {"WreckLineColour", 3530, 'i'},         {"WreckColour", 3522, 'i'},
    {"DiveSiteColour", 3540, 'i'},        {"ObstructionColour", 3544, 'i'},       {"WreckAsBoat", 3548, 'h'},
    {"ShowWreckNames", 3518, 'h'},        {"FillWrecks", 3520, 'h'},              {"ShowObstructionDetails", 3550, 'h'},
    {"WreckLineWidth", 3534, 'h'},        {"ObstructionLineWidth", 3552, 'h'},    {"QueryWrecks", 3554, 'h'},
    {"QueryObstructions", 3556, 'h'},     {"QueryDeadItems", 3558, 'h'},          {"QueryLiveItems", 3560, 'h'},
    {"UseAppFolder", 3514, 'h'},          {"WreckSearchRange", 3536, 'f'},
};

// Looks up a written field by name. An unknown name records a failure and returns offset 0 with
// format 'h', so the calling case keeps running and fails on its values rather than crashing.
StoredField Field(const char *name)
{
    for (const StoredField &f : kWrittenFields)
        if (qstrcmp(f.name, name) == 0)
            return f;
    ADD_FAILURE() << "no field " << name;
    return {name, 0, 'h'};
}

// 'h' fields take 2 bytes and 'f' and 'i' fields take 4, matching Python's struct codes for short,
// float and int.
int FieldSize(const StoredField &f) { return f.format == 'h' ? 2 : 4; }

// Gathers the route's leg speeds in order, so a case can tell whether a save rewrote them.
QList<float> LegSpeeds()
{
    QList<float> speeds;
    for (const RouteLeg &leg : RouteLegs())
        speeds << leg.LegSpeed;
    return speeds;
}

// Entries typed into the window and the values OK stores for them.
TEST_F(WindowSave, StoresWhatWasEntered)
{
    struct Entry {
        const char *control;
        const char *text;
    };
    struct Stored {
        const char *field;
        double value;
    };
    // The cases show the corrections OK makes. Empty percentages, or crossed ones (upper 20 below
    // lower 30), both fall back to 150 % and 18 %, stored as 1.5 and 0.18. Equal values of 120 are
    // kept as 1.2. A zero search radius becomes 0.01, a zero wreck range becomes 0.1 and a zero
    // line width becomes 1. Variation "1E1E" parses as 1E1 = 10 east, and spaces around " 12E "
    // are ignored.
    const struct {
        const char *what;
        std::vector<Entry> entries;
        std::vector<Stored> stored;
    } cases[] = {
        {"west variation", {{"Txtvariation", "4W"}}, {{"Variation", -4}}},
        {"east variation", {{"Txtvariation", " 12E "}}, {{"Variation", 12}}},
        {"exponent before the letter", {{"Txtvariation", "1E1E"}}, {{"Variation", 10}}},
        {"empty percentages", {{"cmbUpper", ""}, {"cmbLower", ""}},
         {{"SwitchUpZoom", double(1.5f)}, {"SwitchDownZoom", double(0.18f)}}},
        {"crossed percentages", {{"cmbUpper", "20"}, {"cmbLower", "30"}},
         {{"SwitchUpZoom", double(1.5f)}, {"SwitchDownZoom", double(0.18f)}}},
        {"equal percentages", {{"cmbUpper", "120"}, {"cmbLower", "120"}},
         {{"SwitchUpZoom", double(1.2f)}, {"SwitchDownZoom", double(1.2f)}}},
        {"search circle of 0", {{"txtSearchCircle", "0"}}, {{"SearchCircleRadius", double(0.01f)}}},
        {"wreck range of 0", {{"cmbWreckRange", "0"}}, {{"WreckSearchRange", double(0.1f)}}},
        {"wreck range of a quarter", {{"cmbWreckRange", "0.25"}}, {{"WreckSearchRange", 0.25}}},
        {"large waypoints", {{"cmbWaySize", "Large"}}, {{"WaypointSize", 10}}},
        {"unknown waypoint size", {{"cmbWaySize", "Huge"}}, {{"WaypointSize", 8}}},
        {"dark green", {{"cmbUserWreckLineCol", "Dark Green"}}, {{"DiveSiteLineColour", 0x808000}}},
        {"unknown colour name", {{"cmbUserWreckLineCol", "Mauve"}}, {{"DiveSiteLineColour", 0x00FFFF}}},
        {"wreck outline by name", {{"cmbWreckCol", "Red"}}, {{"WreckLineColour", 0x0000FF}}},
        {"interval of a minute", {{"txtCalcInterval", "1"}}, {{"CalcInterval", 1}}},
        {"course line width 0", {{"cmbLineSize", "0"}}, {{"CourseLineWidth", 1}}},
        {"whole numbers half to even", {{"cmbStreamFontSize", "12.5"}, {"cmbBarbLength", "27.5"}},
         {{"StreamFontSize", 12}, {"WindBarbLength", 28}}},
        {"numbers", {{"Txtboatspeed", "6.5"}, {"txtErrorCircle", "0.25"}, {"cmbThreshold", "1.5"}, {"txtLeeway", "8"}},
         {{"VesselSpeed", 6.5}, {"CourseToSteerRangeAlarm", 0.25}, {"SlackThreshold", 1.5}, {"LeewayAngle", 8}}},
    };
    QList<FileField> wanted;
    QStringList files;
    // Further cases: "Huge" stores size 8 and "Mauve" stores 0x00FFFF, and whole-number fields
    // round half to even, so 12.5 becomes 12 and 27.5 becomes 28. Each case's file is kept under
    // its own name, so that all stored values can be read back together after the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Store(Defaults());
        Open();
        // Reveals the advanced chart-change controls before typing into them.
        Find<QPushButton>("cmdChangeSettings")->click();
        for (const Entry &e : c.entries)
            Type(e.control, QString::fromUtf8(e.text));
        Click("cmdconfigok");
        // On a refusal, the shown message texts are printed to explain the failure.
        ASSERT_TRUE(Accepted()) << m_messages.texts().join(u'\n').toStdString();
        files << KeepConfigFile(QStringLiteral("case%1.cfg").arg(files.size()));
        for (const Stored &s : c.stored)
            wanted << FileField{files.last(), Field(s.field)};
    }
    // Reads every wanted field of every kept file in one call, with the results keyed by file and
    // field name.
    const auto values = ReadFields(wanted);
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        for (const Stored &s : cases[i].stored)
            EXPECT_EQ(values.value({files[i], QLatin1String(s.field)}, -999), s.value) << s.field;
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The percentages corrected by OK stay corrected in the window, also when a later check fails.
TEST_F(WindowSave, ChartChangeCorrectionsShowInTheWindow)
{
    // Each case also enters a speed of "0", so OK corrects the percentages and then refuses at the
    // speed check.
    const struct {
        const char *upper, *lower, *shownUpper, *shownLower;
    } cases[] = {{"", "", "150", "18"}, {"20", "30", "150", "18"}, {"120", "120", "120", "120"}, {"0", "12", "150", "12"}};
    // For example, upper "0" with lower "12" corrects the upper value to 150 while the valid lower
    // 12 stays.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.upper) + "/" + c.lower);
        Open();
        Type("cmbUpper", QLatin1String(c.upper));
        Type("cmbLower", QLatin1String(c.lower));
        Type("Txtboatspeed", QStringLiteral("0"));
        Click("cmdconfigok");
        EXPECT_FALSE(Accepted());
        EXPECT_EQ(Shown("cmbUpper"), QLatin1String(c.shownUpper));
        EXPECT_EQ(Shown("cmbLower"), QLatin1String(c.shownLower));
    }
}

// A save changes the fields OK writes and nothing else: every other byte, the hazard file
// text with its zero bytes among them, is the file's as it was, whatever memory held.
TEST_F(WindowSave, EveryOtherByteIsTheFilesAsItWas)
{
    ConfigurationRecord file = Defaults();
    ConfigurationRecord memory = file;
    memory.CursorX = 77; // moved in memory only: the re-read drops it
    memory.SeaAreaName.setText(u"Elsewhere");
    memory.Reserved12 = 1;
    Store(file, memory);
    // Snapshot of the stored bytes, taken before the window opens, for the comparison below.
    const QByteArray before = ReadBytes(ConfigFile());

    Open();
    Type("Txtboatspeed", QStringLiteral("7"));
    Type("Txtvariation", QStringLiteral("3E"));
    Find<QCheckBox>("chkFill")->setChecked(false);
    Find<QRadioButton>("optSummerTime")->setChecked(true);
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());

    const QByteArray after = ReadBytes(ConfigFile());
    ASSERT_EQ(after.size(), before.size());
    // Marks every byte covered by a written field, using FieldSize for its width. All unmarked
    // bytes must equal the snapshot.
    QList<bool> written(before.size(), false);
    for (const StoredField &f : kWrittenFields)
        for (int i = 0; i < FieldSize(f); ++i)
            written[f.offset + i] = true;
    for (int i = 0; i < before.size(); ++i) {
        if (!written[i]) {
            // ASSERT stops at the first differing byte, so one shifted block reports one failure
            // rather than hundreds.
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // Proves the save did write something.
    EXPECT_NE(after, before);
    // The settings in use are what was stored, and would load back unchanged.
    EXPECT_EQ(Configuration().ToBytes(), after);
    // RepairConfiguration resetting no field means each stored value lies within its accepted
    // range.
    EXPECT_TRUE(RepairConfiguration(Configuration()).resetFields.isEmpty());
    const QMap<QString, double> values = Read({Field("VesselSpeed"), Field("Variation"), Field("FillWrecks"),
                                               Field("PCClockSummerTime"), Field("TrackColour")});
    EXPECT_EQ(values.value(QStringLiteral("VesselSpeed")), 7);
    EXPECT_EQ(values.value(QStringLiteral("Variation")), 3);
    EXPECT_EQ(values.value(QStringLiteral("FillWrecks")), 0);
    // A ticked summer-time option is stored as -1, and the unticked fill as 0.
    EXPECT_EQ(values.value(QStringLiteral("PCClockSummerTime")), -1);
    // The TrackColour slot is written from OwnBoatColour, whose value here is the file's own.
    EXPECT_EQ(values.value(QStringLiteral("TrackColour")), file.OwnBoatColour);
}

// Every refused entry: its message (titled "Velmora") and beep, the window left open, and the
// settings in use, the file, the route and the menus as they were.
TEST_F(WindowSave, RefusalsChangeNothing)
{
    // Shared prefix of most of the messages below. Several cases exceed a field's stored type:
    // 40000 and 70000 are over the 32767 limit of a 2-byte field, and 1E300 is beyond float range.
    // Those cases get the same message as zero. Only the error-circle, speed, angle and interval
    // boxes beep.
    const QString enter = QStringLiteral("Enter a value for ");
    const struct {
        const char *control;
        const char *text;
        QString message;
        bool beep;
    } cases[] = {
        {"Txtvariation", "4", "Enter a valid for Variation", false},
        {"Txtvariation", "", "Enter a valid for Variation", false},
        {"Txtvariation", "1E300W", "Enter a valid for Variation", false},
        {"txtErrorCircle", " ", "Enter a value for Acceptable Calculation Error Distance", true},
        {"txtErrorCircle", "0", "Enter a value greater than 0 for Acceptable Calculation Error Distance", true},
        {"txtErrorCircle", ".", "Enter a value greater than 0 for Acceptable Calculation Error Distance", true},
        {"txtErrorCircle", "-1", "Enter a value greater than 0 for Acceptable Calculation Error Distance", true},
        {"Txtboatspeed", "0", "Enter a value for Vessel Speed", true},
        {"Txtboatspeed", "-5", "Enter a value for Vessel Speed", true},
        {"Txtboatspeed", "knots", "Enter a value for Vessel Speed", true},
        {"txtCPAWind", "0", "Enter a value for Closest Sailing Angle", true},
        {"txtCalcInterval", "0.5", "Enter a value for Calculation Interval", true},
        {"txtCalcInterval", "", "Enter a value for Calculation Interval", true},
        {"cmbBarbWeight", "0", "Barb line width =0 !!", false},
        {"cmbBarbWeight", "-1", "Barb line width =0 !!", false},
        {"cmbBarbLength", "0", "Barb length =0 !!", false},
        {"cmbBarbSpacing", "", "Barb spacing =0 !!", false},
        {"cmbBarbSpacing", "40000", "Barb spacing =0 !!", false},
        {"cmbStreamLineWidth", "0", "Tidal Stream line width =0 !!", false},
        {"cmbStreamLength", "0", "Tidal Stream line length =0 !!", false},
        {"cmbTextSize", "0", "Font Size = 0 !!", false},
        {"cmbTextSize", "big", "Font Size = 0 !!", false},
        {"cmbStreamFontSize", "abc", enter + "Tidal Stream Text Font Size", false},
        {"cmbWindFontSize", "99999", enter + "Wind Text Font Size", false},
        {"cmbThreshold", "", enter + "Slack Water Reporting Threshold", false},
        {"cmbLineSize", "-1", enter + "Course &Track Line Width", false},
        {"cmbTextWaySize", "x", enter + "Waypoint Text Size", false},
        {"cmbWayLineSize", "70000", enter + "Waypoint Line Thickness", false},
        {"cmbWreckLineWidth", "-2", enter + "Wreck Outline Width", false},
        {"cmbObstLineWidth", "1E10", enter + "Obstruction Outline Width", false},
        {"cmbWreckRange", "", enter + "Wreck Search Range", false},
        {"cmbLower", "-5", enter + "Switch to larger scale on % view", false},
        {"txtLeeway", "1E300", enter + QStringLiteral("Leeway \u00B0"), false},
        {"txtSearchCircle", "1E300", enter + "Search Circle radius (nm)", false},
    };
    ConfigurationRecord memory = Defaults();
    memory.CursorX = 77; // a change not yet stored, which a refused OK must not lose
    Store(Defaults(), memory);
    const QByteArray fileBefore = ReadBytes(ConfigFile());
    const QList<float> speedsBefore = LegSpeeds();
    // Every case types speed 9 first. That change would become visible in the settings, the route
    // or the file if a refused OK applied anything.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " <- \"" + c.text + "\"");
        Open();
        Type("Txtboatspeed", QStringLiteral("9")); // a change the refusal must not apply
        Type(c.control, QString::fromUtf8(c.text));
        // Clearing the messages and beeps after typing leaves only the reactions to OK to be
        // counted.
        m_messages.clear();
        m_beeps = 0;
        Click("cmdconfigok");
        // Exactly one message box must appear for each refusal.
        ASSERT_EQ(m_messages.messages().size(), 1);
        EXPECT_EQ(m_messages.messages()[0].text, c.message);
        EXPECT_EQ(m_messages.messages()[0].title, QStringLiteral("Velmora"));
        EXPECT_EQ(m_beeps, c.beep ? 1 : 0);
        EXPECT_FALSE(Accepted());
        EXPECT_TRUE(m_window->isVisible());
        // The settings in use, the file bytes, the leg speeds, the menus and the reference-port
        // updates must all be untouched.
        EXPECT_TRUE(Configuration() == memory);
        EXPECT_EQ(ReadBytes(ConfigFile()), fileBefore);
        EXPECT_EQ(LegSpeeds(), speedsBefore);
        EXPECT_TRUE(m_chart.visible_.isEmpty());
        EXPECT_TRUE(m_chart.checked_.isEmpty());
        EXPECT_EQ(m_refPortUpdates, 0);
    }
}

// The checks run in the window's order, and only the first failure is shown.
TEST_F(WindowSave, OnlyTheFirstRefusalIsShown)
{
    // Barb length 0, variation "4" without a letter and speed 0 are all invalid. The variation
    // message comes first and gives no beep. After the variation is fixed, the speed message
    // follows with one beep. The barb length is never reported, so its check runs after both.
    Open();
    Type("cmbBarbLength", QStringLiteral("0"));
    Type("Txtvariation", QStringLiteral("4"));
    Type("Txtboatspeed", QStringLiteral("0"));
    Click("cmdconfigok");
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Enter a valid for Variation")});
    EXPECT_EQ(m_beeps, 0);
    Type("Txtvariation", QStringLiteral("4W"));
    m_messages.clear();
    Click("cmdconfigok");
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Enter a value for Vessel Speed")});
    EXPECT_EQ(m_beeps, 1);
}

// Checks that a failed write keeps the window open and applies nothing from the form.
TEST_F(WindowSave, FailedWriteKeepsTheWindowAndAppliesNothing)
{
    const ConfigurationRecord memory = Configuration();
    Open();
    // A folder where the file should be: the file cannot be replaced.
    ASSERT_TRUE(QFile::remove(ConfigFile()));
    ASSERT_TRUE(QDir().mkpath(ConfigFile()));
    Type("Txtboatspeed", QStringLiteral("8"));
    Find<QCheckBox>("chkUseTides")->setChecked(false);
    Click("cmdconfigok");
    ASSERT_EQ(m_messages.texts().size(), 1);
    // The message begins with fixed text and must carry further text after the newline.
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("An error occurred nothing was saved \n")));
    EXPECT_GT(m_messages.texts()[0].size(), QStringLiteral("An error occurred nothing was saved \n").size());
    EXPECT_FALSE(Accepted());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(Configuration() == memory);
    // The route's leg speeds stay 0, 3.5, 4.5 and 6.0 although speed 8 was entered.
    EXPECT_EQ(LegSpeeds(), (QList<float>{0, 3.5f, 4.5f, 6.0f}));
    EXPECT_TRUE(m_chart.visible_.isEmpty());
}

// Checks that Cancel stores nothing and applies nothing.
TEST_F(WindowSave, CancelStoresAndAppliesNothing)
{
    const QByteArray before = ReadBytes(ConfigFile());
    const ConfigurationRecord memory = Configuration();
    Open();
    Type("Txtboatspeed", QStringLiteral("8"));
    Find<QCheckBox>("chkUseTides")->setChecked(false);
    Click("cmdconfigcancel");
    // Cancel closes the window with a Rejected result.
    EXPECT_EQ(m_window->result(), QDialog::Rejected);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(ReadBytes(ConfigFile()), before);
    EXPECT_TRUE(Configuration() == memory);
    EXPECT_TRUE(m_chart.visible_.isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Leg speeds follow a new vessel speed, and survive a save that leaves it alone.
TEST_F(WindowSave, LegSpeedsFollowOnlyANewVesselSpeed)
{
    // A save that leaves the vessel speed alone keeps the differing leg speeds. A new speed of 6.5
    // then overwrites every leg except the first one, whose speed is 0.
    Open();
    Find<QCheckBox>("chkFill")->setChecked(false);
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(LegSpeeds(), (QList<float>{0, 3.5f, 4.5f, 6.0f}));

    Open();
    Type("Txtboatspeed", QStringLiteral("6.5"));
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(LegSpeeds(), (QList<float>{0, 6.5f, 6.5f, 6.5f}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WindowSave, SwitchingSummerTimeReinitialisesTheTidesOnce)
{
    // Empty tables and day of year 0 make a reinitialisation easy to detect.
    RefPortTides() = RefPortTables{};
    State().TideDayOfYear = 0;
    Open();
    // OK with the summer-time choice unchanged triggers no tide update.
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(m_refPortUpdates, 0);
    EXPECT_EQ(State().TideDayOfYear, 0);

    Open();
    Find<QRadioButton>("optSummerTime")->setChecked(true);
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    // Switching to summer time gives exactly one update, moves the day of year off 0, and stores
    // the option as -1.
    EXPECT_EQ(m_refPortUpdates, 1);
    EXPECT_EQ(State().TideDayOfYear, 100);
    EXPECT_EQ(Configuration().PCClockSummerTime, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

// The tidal-stream items and the construction vectors follow "Use Tidal Streams", and the
// wind-over-route tick follows "Show Wind", as they would after a fresh start.
TEST_F(WindowSave, MenusFollowTheSavedSettings)
{
    const QStringList streamItems{"mnuTideRollPlus", "mnuTideRollMinus", "mnuCalcCOG", "mnuRouteOptimise",
                                  "mnuShowTidalStreams"};
    // Construction vectors start shown, so hiding them on save is detectable.
    State().ConstructionVectorsShown = -1;
    Open();
    Find<QCheckBox>("chkUseTides")->setChecked(false);
    Find<QCheckBox>("chkShowwind")->setChecked(true);
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    // The default of true makes an item with no recorded state fail, so each item must be
    // explicitly hidden.
    for (const QString &item : streamItems)
        EXPECT_EQ(m_chart.visible_.value(item, true), false) << item.toStdString();
    // Construction vectors are hidden while tides are off, and they return to the configured value
    // when tides are turned back on.
    EXPECT_EQ(State().ConstructionVectorsShown, 0);
    EXPECT_TRUE(m_chart.checked_.value(QStringLiteral("mnuDisplayWindOverRoute")));
    // The ticked "Show Wind" is stored as -1.
    EXPECT_EQ(Read({Field("ShowWindOnRoute")}).value(QStringLiteral("ShowWindOnRoute")), -1);

    Open();
    // Reopening shows the tick that was saved.
    EXPECT_TRUE(Find<QCheckBox>("chkShowwind")->isChecked());
    Find<QCheckBox>("chkUseTides")->setChecked(true);
    Find<QCheckBox>("chkShowwind")->setChecked(false);
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    for (const QString &item : streamItems)
        EXPECT_EQ(m_chart.visible_.value(item, false), true) << item.toStdString();
    EXPECT_EQ(State().ConstructionVectorsShown, Configuration().ShowConstructionVectors);
    EXPECT_EQ(State().ConstructionVectorsShown, -1);
    EXPECT_FALSE(m_chart.checked_.value(QStringLiteral("mnuDisplayWindOverRoute"), true));
    // The wind grid is another switch, left as it was.
    EXPECT_EQ(Configuration().ShowWindGrid, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Each Set Colour button starts the dialog from its swatch's colour, takes what is chosen, and
// changes nothing when the dialog is cancelled.
TEST_F(WindowSave, SetColourButtons)
{
    const struct {
        const char *button;
        const char *swatch;
        const char *field;
    } buttons[] = {
        {"cmdSetCOGCol", "pctCOGCol", "PredictedCOGColour"},
        {"cmdSetWindCol", "pctWindCol", "WindBarbColour"},
        {"cmdSetWindFontCol", "pctWindFontColour", "WindFontColour"},
        {"cmdSetTidalStreamCol", "pctTidalStreamCol", "StreamColour"},
        {"cmdSetStreamFontColour", "pctStreamFontColour", "StreamFontColour"},
        {"cmdWayCol", "pctWayCol", "WaypointColour"},
        {"cmdWayTextCol", "pctWayTextCol", "WaypointTextColour"},
        {"cmdSetWreckCol", "pctWreckCol", "WreckColour"},
        {"cmdSetDiveSiteCol", "pctDiveSiteCol", "DiveSiteColour"},
        {"cmdSetObstCol", "pctObstructionCol", "ObstructionColour"},
    };
    // Reads the default stored colours once, so each swatch's starting colour is known.
    Store(Defaults());
    QList<FileField> wanted;
    for (const auto &b : buttons)
        wanted << FileField{ConfigFile(), Field(b.field)};
    const auto before = ReadFields(wanted);
    wanted.clear();
    QStringList files;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        Store(Defaults());
        Open();
        auto *swatch = Find<QLabel>(b.swatch);
        const QColor shown = swatch->palette().color(QPalette::Window);
        // Stored colours put red in the low byte, so the stored integer is split into bytes to
        // build the expected QColor.
        const auto stored = int32_t(before.value({ConfigFile(), QLatin1String(b.field)}, -1));
        EXPECT_EQ(shown, QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF));

        // With no answer set, the dialog counts as cancelled. It must start once from the swatch
        // colour and leave the swatch as it was.
        m_dialogStarts.clear();
        m_dialogAnswer.reset();
        Click(b.button);
        ASSERT_EQ(m_dialogStarts.size(), 1);
        EXPECT_EQ(m_dialogStarts[0], shown);
        EXPECT_EQ(swatch->palette().color(QPalette::Window), shown);

        // Picking 0x123456 recolours the swatch. The next opening then starts from that colour,
        // which shows the dialog starts from the swatch and not from the stored value.
        m_dialogAnswer = QColor(0x12, 0x34, 0x56);
        Click(b.button);
        EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        m_dialogAnswer = QColor(0x65, 0x43, 0x21);
        Click(b.button);
        EXPECT_EQ(m_dialogStarts.last(), QColor(0x12, 0x34, 0x56));
        Click("cmdconfigok");
        ASSERT_TRUE(Accepted());
        // Each button's save is kept in its own file so that all of them can be read in one batch.
        files << KeepConfigFile(QLatin1String(b.button));
        wanted << FileField{files.last(), Field(b.field)};
    }
    const auto after = ReadFields(wanted);
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(after.value({files[i], QLatin1String(buttons[i].field)}), 0x214365) << buttons[i].button;
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A colour outside the name table shows as "Green" and stays what it was unless another name
// is chosen.
TEST_F(WindowSave, OutlineColourListsKeepAColourOutsideTheTable)
{
    ConfigurationRecord file = Defaults();
    file.WreckLineColour = 0x000080;
    file.DiveSiteLineColour = 0x000080;
    Store(file);
    Open();
    // 0x000080 matches no colour name, so the list shows "Green".
    EXPECT_EQ(Shown("cmbWreckCol"), QStringLiteral("Green"));
    Type("cmbUserWreckLineCol", QStringLiteral("Black"));
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    const QMap<QString, double> values = Read({Field("WreckLineColour"), Field("DiveSiteLineColour")});
    // The untouched wreck list keeps 0x000080 even though it shows "Green", while choosing "Black"
    // stores 0.
    EXPECT_EQ(values.value(QStringLiteral("WreckLineColour")), 0x000080);
    EXPECT_EQ(values.value(QStringLiteral("DiveSiteLineColour")), 0);

    Open();
    // Entering "Green" where "Green" is already shown keeps 0x000080. The dive-site list last held
    // Black, so "Green" there is a new choice and stores 0x00FF00.
    Type("cmbWreckCol", QStringLiteral("Green"));
    Type("cmbUserWreckLineCol", QStringLiteral("Green"));
    Click("cmdconfigok");
    ASSERT_TRUE(Accepted());
    const QMap<QString, double> green = Read({Field("WreckLineColour"), Field("DiveSiteLineColour")});
    EXPECT_EQ(green.value(QStringLiteral("WreckLineColour")), 0x000080);
    EXPECT_EQ(green.value(QStringLiteral("DiveSiteLineColour")), 0x00FF00);
}

} // namespace
} // namespace velmora::test
