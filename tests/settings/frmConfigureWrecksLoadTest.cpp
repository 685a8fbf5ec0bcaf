// The general settings window as it opens: pages, lists, what each control shows, the advanced
// chart-change controls, the key filters and the double-click that shows the Tools menu.

#include "SettingsWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace velmora::test {
namespace {

using WindowLoad = SettingsWindowTest;

// Checks the window as it first opens. It pins the exact title, including its leading and trailing
// spaces, and the six page captions in order with the first page current. It also checks both
// button captions, every list's items, the line-width label and the read-only note.
TEST_F(WindowLoad, PagesListsAndCaptions)
{
    frmConfigureWrecks &w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("  Configuration - General Settings    "));
    auto *tabs = Find<QTabWidget>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->tabText(i);
    EXPECT_EQ(pages, (QStringList{"General", "Wind", "Time", "Tidal Streams", "Waypoints", "Wrecks"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Find<QPushButton>("cmdconfigok")->text(), QStringLiteral(" OK"));
    EXPECT_EQ(Find<QPushButton>("cmdconfigcancel")->text(), QStringLiteral("Cancel"));

    // Collects a list's item texts in order. A name with no matching combo box gives an empty
    // list, so the comparison below fails instead of dereferencing a null pointer.
    const auto items = [&](const char *name) {
        QStringList texts;
        if (auto *list = Find<QComboBox>(name))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        return texts;
    };
    // Four font-size lists share the same eight sizes, and both outline-colour lists share the
    // same nine names in the same order.
    const QStringList fontSizes{"8", "10", "12", "14", "16", "18", "20", "22"};
    const QStringList colours{"Cyan", "Magenta", "Yellow", "Blue", "Dark Green", "Green", "Red", "White", "Black"};
    const struct {
        const char *list;
        QStringList items;
    } lists[] = {
        {"cmbLineSize", {"1", "2", "3"}},
        {"cmbTextSize", fontSizes},
        {"cmbLower", {"10", "12", "14", "16", "18", "20", "22", "24", "26"}},
        {"cmbUpper", {"100", "110", "120", "130", "140", "150"}},
        {"cmbWindFontSize", fontSizes},
        {"cmbBarbWeight", {"1", "2", "3", "4"}},
        {"cmbBarbSpacing", {"2", "4", "6", "8", "10", "12", "14", "16"}},
        {"cmbBarbLength", {"10", "15", "20", "25", "30", "35", "40", "45", "50"}},
        {"cmbThreshold", {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.5", "2.0",
                          "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"}},
        {"cmbStreamFontSize", fontSizes},
        {"cmbStreamLineWidth", {"1", "2", "3", "4"}},
        {"cmbStreamLength", {"2", "4", "6", "8", "10", "12"}},
        {"cmbWaySize", {"Small", "Medium", "Large"}},
        {"cmbWayLineSize", {"1", "2", "3", "4", "5"}},
        {"cmbTextWaySize", fontSizes},
        {"cmbWreckCol", colours},
        {"cmbWreckLineWidth", {"1", "2", "3", "4"}},
        {"cmbObstLineWidth", {"1", "2", "3", "4"}},
        {"cmbUserWreckLineCol", colours},
        {"cmbWreckRange", {"0.25", "0.5", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0", "15.0",
                           "20.0"}},
    };
    // The list name is streamed into each failure so that a mismatch names its control.
    for (const auto &l : lists)
        EXPECT_EQ(items(l.list), l.items) << l.list;

    // The label of the line-width list shows one ampersand.
    bool found = false;
    // The label is found through its buddy rather than by name. The found flag makes the case fail
    // when no label has that buddy, which would otherwise pass silently.
    for (const QLabel *label : w.findChildren<QLabel *>())
        if (label->buddy() == Find<QComboBox>("cmbLineSize")) {
            found = true;
            // In a Qt label text "&&" draws a single "&", while a lone "&" would mark the next
            // letter as a keyboard shortcut.
            EXPECT_EQ(label->text(), QStringLiteral("Course &&Track Line Width"));
        }
    EXPECT_TRUE(found);

    const QString note = Find<QPlainTextEdit>("Text1")->toPlainText();
    // Splitting on '\n' makes the line count exact: there are ten lines, with empty ones at
    // indices 2 and 6 between the paragraphs, and the first line keeps its trailing space.
    const QStringList lines = note.split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("NOTE: If the waypoint symbol is empty then the waypoint is drawn in the default colour "));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[9], QStringLiteral("R = Red Mark, G = Green Mark, WG = White over Green etc."));
    EXPECT_TRUE(Find<QPlainTextEdit>("Text1")->isReadOnly());
    // Opening the window must raise no message box.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// What the lists and boxes show for stored values.
TEST_F(WindowLoad, ShowsStoredValuesAsTexts)
{
    // Each case starts from the defaults, changes one stored field, reopens the window and
    // compares the text of one control. For example, Variation -2.5 shows as "2.5W", 7 shows as
    // "7E", and zero counts as east ("0E"). Zoom factors show as percentages, so 0.18 becomes "18"
    // and 1.5 becomes "150".
    const struct {
        const char *what;
        std::function<void(ConfigurationRecord &)> store;
        const char *control;
        const char *shown;
    } cases[] = {
        {"west variation", [](ConfigurationRecord &c) { c.Variation = -2.5f; }, "Txtvariation", "2.5W"},
        {"no variation", [](ConfigurationRecord &c) { c.Variation = 0; }, "Txtvariation", "0E"},
        {"east variation", [](ConfigurationRecord &c) { c.Variation = 7; }, "Txtvariation", "7E"},
        {"medium waypoint", [](ConfigurationRecord &c) { c.WaypointSize = 8; }, "cmbWaySize", "Medium"},
        {"odd waypoint size", [](ConfigurationRecord &c) { c.WaypointSize = 7; }, "cmbWaySize", "Medium"},
        {"small waypoint", [](ConfigurationRecord &c) { c.WaypointSize = 6; }, "cmbWaySize", "Small"},
        {"large waypoint", [](ConfigurationRecord &c) { c.WaypointSize = 10; }, "cmbWaySize", "Large"},
        {"colour not in the table", [](ConfigurationRecord &c) { c.DiveSiteLineColour = 0x000080; },
         "cmbUserWreckLineCol", "Green"},
        {"dark green", [](ConfigurationRecord &c) { c.DiveSiteLineColour = 0x808000; }, "cmbUserWreckLineCol",
         "Dark Green"},
        {"wreck outline", [](ConfigurationRecord &c) { c.WreckLineColour = 0xFF0000; }, "cmbWreckCol", "Blue"},
        {"lower zoom", [](ConfigurationRecord &c) { c.SwitchDownZoom = 0.18f; }, "cmbLower", "18"},
        {"upper zoom", [](ConfigurationRecord &c) { c.SwitchUpZoom = 1.5f; }, "cmbUpper", "150"},
        {"slack threshold", [](ConfigurationRecord &c) { c.SlackThreshold = 3; }, "cmbThreshold", "3.0"},
        {"course line width", [](ConfigurationRecord &c) { c.CourseLineWidth = 2; }, "cmbLineSize", "2"},
        {"speed with decimals", [](ConfigurationRecord &c) { c.VesselSpeed = 12.25f; }, "Txtboatspeed", "12.25"},
        {"interval below a minute", [](ConfigurationRecord &c) { c.CalcInterval = 0.5f; }, "txtCalcInterval", "0.5"},
        {"font size off the list", [](ConfigurationRecord &c) { c.AnimationFontSize = 23; }, "cmbTextSize", "23"},
        {"wreck range", [](ConfigurationRecord &c) { c.WreckSearchRange = 2; }, "cmbWreckRange", "2"},
    };
    // Colours are stored with red in the low byte: 0xFF0000 is blue and shows "Blue", and 0x000080
    // matches no name and shows "Green". Waypoint size 7 lies between Small (6) and Large (10) and
    // shows "Medium". A font size of 23, which is not in the list, still shows as "23".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ConfigurationRecord record = Defaults();
        c.store(record);
        // Storing before opening makes each opening read the changed record rather than the
        // previous case's.
        Store(record);
        Open();
        EXPECT_EQ(Shown(c.control), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The window shows the file, except five controls that show the settings in use.
TEST_F(WindowLoad, ShowsTheFileButFiveControlsFromMemory)
{
    // Each field below differs between file and memory, so every control shows which source it
    // reads. Search circle 3, hide-stream-id, wind-as-text, stream-filled and stream-as-shape
    // follow memory. Vessel speed 6, use-tides, display-dead and show-wind follow the file. A
    // stored -1 shows as ticked and 0 as unticked.
    ConfigurationRecord file = Defaults();
    file.VesselSpeed = 6;
    file.SearchCircleRadius = 1;
    file.HideStreamDetails = 0;
    file.WindAsText = -1;
    file.StreamArrowFilled = 1;
    file.StreamAsShape = -1;
    file.UseTidalStreams = -1;
    file.QueryDeadItems = 0;
    file.ShowWindOnRoute = -1;
    file.ShowWindGrid = 0;
    ConfigurationRecord memory = file;
    memory.VesselSpeed = 9;
    memory.SearchCircleRadius = 3;
    memory.HideStreamDetails = -1;
    memory.WindAsText = 0;
    memory.StreamArrowFilled = 0;
    memory.StreamAsShape = 0;
    memory.UseTidalStreams = 0;
    memory.QueryDeadItems = -1;
    memory.ShowWindOnRoute = 0;
    Store(file, memory);
    Open();

    EXPECT_EQ(Shown("Txtboatspeed"), QStringLiteral("6"));
    EXPECT_EQ(Shown("txtSearchCircle"), QStringLiteral("3"));
    EXPECT_TRUE(Find<QCheckBox>("chkHideStreamId")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkBarbDisplayText")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkStreamFilled")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkStreamAsShape")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkUseTides")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkDisplayDead")->isChecked());
    // "Show Wind" is the wind-over-route switch, not the wind grid (off here).
    EXPECT_TRUE(Find<QCheckBox>("chkShowwind")->isChecked());
    // The radio buttons and colour swatches below are left at their defaults and must show those.
    EXPECT_TRUE(Find<QRadioButton>("optAuto")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("optManual")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optStandardTime")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optDocsFolder")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optWayPtCircle")->isChecked());
    // Stored colours put red in the low byte, so 0x0000FF shows as QColor(255, 0, 0).
    const QColor obstruction = Find<QLabel>("pctObstructionCol")->palette().color(QPalette::Window);
    EXPECT_EQ(obstruction, QColor(255, 0, 0)); // the default 0x0000FF
    EXPECT_EQ(Find<QLabel>("pctWayCol")->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// With the file removed, the window falls back to the settings in use and shows their 7.5 knots
// without raising any message.
TEST_F(WindowLoad, UnreadableFileShowsTheSettingsInUse)
{
    ConfigurationRecord memory = Defaults();
    memory.VesselSpeed = 7.5f;
    Configuration() = memory;
    QFile::remove(ConfigFile());
    Open();
    EXPECT_EQ(Shown("Txtboatspeed"), QStringLiteral("7.5"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Two openings prove that the advanced controls are hidden again on every opening, even after the
// first opening revealed them. isVisibleTo(&w) judges visibility relative to the window, so it
// still works when the window itself is not on screen.
TEST_F(WindowLoad, AdvancedChartSettingsAreHiddenAtEveryOpening)
{
    const char *const advanced[] = {"lblScaleMin", "lblScaleMax", "cmbLower", "cmbUpper"};
    for (int opening = 0; opening < 2; ++opening) {
        frmConfigureWrecks &w = Open();
        for (const char *name : advanced)
            EXPECT_FALSE(Find<QWidget>(name)->isVisibleTo(&w)) << name << " opening " << opening;
        Click("cmdChangeSettings");
        for (const char *name : advanced)
            EXPECT_TRUE(Find<QWidget>(name)->isVisibleTo(&w)) << name;
    }
}

// Keys typed into each filtered control: what the box keeps and how many beeps it gave.
TEST_F(WindowLoad, KeyFilters)
{
    // Each case lists the control, the keys typed, the text that must remain and the beeps
    // expected. The speed box drops 'a' and '-' from "5.5a-" with one beep each, while the error
    // circle drops 'x' silently. Interval, CPA wind and leeway beep at '.' or '-'. Variation turns
    // letters to upper case. The percentage lists drop non-digits silently, and the line-size and
    // text-size lists keep nothing.
    const struct {
        const char *control;
        const char *typed;
        const char *kept;
        int beeps;
    } cases[] = {
        {"Txtboatspeed", "5.5a-", "5.5", 2},
        {"txtErrorCircle", "1.x5", "1.5", 0},
        {"txtCalcInterval", "1.5", "15", 1},
        {"txtCPAWind", "4-0", "40", 1},
        {"txtLeeway", "5.a", "5", 2},
        {"Txtvariation", "3w", "3W", 0},
        {"Txtvariation", "1e1E", "1E1E", 0},
        {"Txtvariation", "2.5x", "25", 2},
        {"cmbLower", "1a2", "12", 0},
        {"cmbUpper", "1.40", "140", 0},
        {"cmbLineSize", "5", "", 0},
        {"cmbTextSize", "1a", "", 0},
        // Lists without a filter take anything.
        {"cmbBarbLength", "2x", "2x", 0},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " <- " + c.typed);
        // The box is emptied before each case so that the kept text holds only the keys typed now,
        // and the beep counter is zeroed so it counts only those keys.
        Type(c.control, QString());
        m_beeps = 0;
        QWidget *control = Find<QWidget>(c.control);
        QTest::keyClicks(control, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(c.control), QString::fromLatin1(c.kept));
        EXPECT_EQ(m_beeps, c.beeps);
    }

    // Backspace passes wherever anything does, and nowhere else.
    Type("Txtboatspeed", QStringLiteral("55"));
    // Backspace trims "55" to "5" in the speed box. The text-size list, which blocks every key,
    // keeps its "22".
    QTest::keyClick(Find<QWidget>("Txtboatspeed"), Qt::Key_Backspace);
    EXPECT_EQ(Shown("Txtboatspeed"), QStringLiteral("5"));
    Type("cmbTextSize", QStringLiteral("22"));
    QTest::keyClick(Find<QWidget>("cmbTextSize"), Qt::Key_Backspace);
    EXPECT_EQ(Shown("cmbTextSize"), QStringLiteral("22"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WindowLoad, DoubleClickOnThePageShowsTheToolsMenu)
{
    frmConfigureWrecks &w = Open();
    // Enlarging the window gives the page bare surface beyond its controls to click on.
    w.resize(900, 900);
    auto *tabs = Find<QTabWidget>("SSTab1");
    QWidget *page = tabs->currentWidget();

    // On a control: nothing.
    auto *box = Find<QCheckBox>("chkShowChartName");
    // A double-click that lands on a check box must not show the Tools menu.
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(m_chart.visible_.contains(QStringLiteral("mnuTools")));

    // On the page's own surface, away from every control.
    QPoint empty(-1, -1);
    // Scans from the bottom-right corner up and leftwards in 3-pixel steps for the first point
    // with no child widget. The break ends the row scan, and the outer condition stops the scan
    // once a point is found.
    for (int y = page->height() - 2; y > 0 && empty.x() < 0; y -= 3)
        for (int x = page->width() - 2; x > 0; x -= 3)
            if (!page->childAt(x, y)) {
                empty = QPoint(x, y);
                break;
            }
    // The case fails here if controls cover every sampled point of the page.
    ASSERT_GE(empty.x(), 0);
    QTest::mouseDClick(page, Qt::LeftButton, {}, empty);
    // value() gives false for a missing key, so the menu must have been explicitly made visible.
    EXPECT_TRUE(m_chart.visible_.value(QStringLiteral("mnuTools")));
}

} // namespace
} // namespace velmora::test
