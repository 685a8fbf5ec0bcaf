// The six pages of the general settings window and their controls.

#include "settings/frmConfigureWrecks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The waypoint-symbol note of the Waypoints page, line by line.
const char *const kSymbolNote[] = {
    "NOTE: If the waypoint symbol is empty then the waypoint is drawn in the default colour ",
    "chosen above, otherwise the waypoint symbol overrides the default colour.",
    "",
    "The waypoint symbol (Waypoint Edit window) can be used to define the colours as follows:",
    "B = Black, R = Red, G = Green",
    "Y = Yellow, O = Orange, W = White",
    "",
    "Examples BYB = BLACK, YELLOW, BLACK (North Cardinal)",
    "Y = Yellow Mark, YB = Yellow Over Black (South Cardinal)",
    "R = Red Mark, G = Green Mark, WG = White over Green etc.",
};

// A frame whose rows are a label, a control and, for colours, the Set Colour button.
class Rows {
public:
    // Builds a new grid that becomes the frame's own layout, so the frame owns it and the rows
    // fill the frame from row 0.
    explicit Rows(QGroupBox *frame) : m_grid(new QGridLayout(frame)) {}
    // Fills a grid that already exists, such as the one Loose has already added to the page's
    // column. The grid stays owned by that column.
    explicit Rows(QGridLayout *grid) : m_grid(grid) {}

    // Puts the caption in column 0, the control in column 1 and, when given, the extra widget (the
    // Set Colour button) in column 2, then moves to the next row. The label is returned so a
    // caller can keep and name it, as the General page does with lblScaleMin and lblScaleMax.
    QLabel *add(const QString &caption, QWidget *control, QWidget *extra = nullptr)
    {
        auto *label = new QLabel(caption);
        // With a buddy "&&" shows as one ampersand.
        label->setBuddy(control);
        // The label, control and extra widget have no parent until here; addWidget gives them the
        // grid's widget as parent, which then owns and deletes them.
        m_grid->addWidget(label, m_row, 0);
        m_grid->addWidget(control, m_row, 1);
        if (extra)
            m_grid->addWidget(extra, m_row, 2);
        ++m_row;
        return label;
    }
    // A single widget that spans all three columns, used for check boxes, option buttons and lone
    // buttons that have no caption of their own.
    void add(QWidget *wide)
    {
        m_grid->addWidget(wide, m_row, 0, 1, 3);
        ++m_row;
    }

private:
    // This pointer is not owned: the frame or the page's layout owns the grid. Because of that, a
    // Rows object may go out of scope as soon as its page is built.
    QGridLayout *m_grid;
    // Holds the next free row. Each add moves it down by one, so rows appear on screen in the
    // order of the calls.
    int m_row = 0;
};

// Rows outside the page's frames.
QGridLayout *Loose(QVBoxLayout *page)
{
    // The grid is appended to the page's column at the point of the call. Rows added to it
    // therefore sit between whatever frames were added before and after it.
    auto *grid = new QGridLayout;
    page->addLayout(grid);
    return grid;
}

// Appends a new group box to the page's column. The column makes the box a child of the page, so
// the caller only needs the pointer that is returned.
QGroupBox *Frame(const QString &caption, QVBoxLayout *page)
{
    auto *frame = new QGroupBox(caption);
    page->addWidget(frame);
    return frame;
}

// Two option buttons of which exactly one is selected.
void Pair(QRadioButton *a, QRadioButton *b)
{
    // The group is parented to the first button, so it lives as long as that button. A
    // QButtonGroup is exclusive by default, so checking one button of the pair unchecks the other,
    // whatever widget the two buttons sit in. Nothing here checks either button at the start.
    auto *group = new QButtonGroup(a);
    group->addButton(a);
    group->addButton(b);
}

} // namespace

// Each factory below gives the new control the object name `name`, which matches the member the
// caller stores the control in. The controls are made without a parent; a layout adopts them when
// their row is added.
QCheckBox *frmConfigureWrecks::NewCheck(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton *frmConfigureWrecks::NewOption(const char *name, const QString &caption)
{
    auto *option = new QRadioButton(caption);
    option->setObjectName(QLatin1String(name));
    return option;
}

// The window filters this box's events, so its own eventFilter sees every event before the box
// does.
QLineEdit *frmConfigureWrecks::NewText(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->installEventFilter(this);
    return box;
}

// Makes an editable combo box whose items come from GeneralSettingsListItems, chosen by the object
// name. For that reason the name must be set before addItems is called.
QComboBox *frmConfigureWrecks::NewList(const char *name)
{
    auto *list = new QComboBox;
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    // What is typed stays as typed: no completion from the items, nothing added to them.
    list->setCompleter(nullptr);
    // Combined with the null completer above, this keeps typed text exactly as the user typed it
    // and leaves the item list unchanged.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(GeneralSettingsListItems(list->objectName()));
    list->installEventFilter(this);
    // Keys typed into an editable combo box go to its inner line edit, so the filter is installed
    // on that as well. lineEdit() only exists after setEditable(true), so this line must stay
    // below that call.
    list->lineEdit()->installEventFilter(this);
    return list;
}

// A fixed 40×20 framed label that displays a colour. Without autoFillBackground, a background
// colour set in its palette would not be painted and the label would stay transparent.
QLabel *frmConfigureWrecks::NewSwatch(const char *name)
{
    auto *swatch = new QLabel;
    swatch->setObjectName(QLatin1String(name));
    swatch->setFixedSize(40, 20);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setAutoFillBackground(true);
    return swatch;
}

QPushButton *frmConfigureWrecks::NewButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    // Enter in a box must not press a button the user did not choose.
    button->setAutoDefault(false);
    return button;
}

// Builds the six pages in tab order, then adds OK and Cancel beneath them. Each page builder
// stores its controls in members as it adds them, so those members are set only once this method
// has run.
void frmConfigureWrecks::BuildPages()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildGeneralPage(), QStringLiteral("General"));
    SSTab1->addTab(BuildWindPage(), QStringLiteral("Wind"));
    SSTab1->addTab(BuildTimePage(), QStringLiteral("Time"));
    SSTab1->addTab(BuildStreamsPage(), QStringLiteral("Tidal Streams"));
    SSTab1->addTab(BuildWaypointsPage(), QStringLiteral("Waypoints"));
    SSTab1->addTab(BuildWrecksPage(), QStringLiteral("Wrecks"));
    // Runs once for each of the six pages, so the window also filters the events of the page
    // widgets themselves.
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->installEventFilter(this);

    cmdconfigok = NewButton("cmdconfigok", QStringLiteral(" OK"));
    cmdconfigcancel = NewButton("cmdconfigcancel", QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    // The stretch takes the spare width, which pushes OK and Cancel to the right edge.
    buttons->addStretch();
    buttons->addWidget(cmdconfigok);
    buttons->addWidget(cmdconfigcancel);
    // Passing `this` makes this column the window's own layout: the tabs sit on top and the button
    // row sits below them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
}

// Stacks three frames: Appearance, Calculations and Chart Change Behaviour. Only the Appearance
// frame is also kept in a member and given an object name.
QWidget *frmConfigureWrecks::BuildGeneralPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);

    Appearance = Frame(QStringLiteral("Appearance"), column);
    Appearance->setObjectName(QStringLiteral("Appearance"));
    Rows appearance(Appearance);
    appearance.add(chkShowChartName = NewCheck("chkShowChartName", QStringLiteral("Show Chart Name on Boundary View")));
    appearance.add(chkShowChartNum = NewCheck("chkShowChartNum", QStringLiteral("Show Chart Number on Boundary View")));
    // Each assignment inside the argument stores the new control in its member at the moment its
    // row is added.
    appearance.add(QStringLiteral("Course to Steer Range Alarm  (nm)"), txtErrorCircle = NewText("txtErrorCircle"));
    appearance.add(QStringLiteral("Predicted COG Colour"), pctCOGCol = NewSwatch("pctCOGCol"),
                   cmdSetCOGCol = NewButton("cmdSetCOGCol", QStringLiteral("Set Colour")));
    appearance.add(QStringLiteral("Course &&Track Line Width"), cmbLineSize = NewList("cmbLineSize"));
    appearance.add(QStringLiteral("Animation Text Font Size"), cmbTextSize = NewList("cmbTextSize"));

    Rows calculations(Frame(QStringLiteral("Calculations"), column));
    calculations.add(QStringLiteral("Vessel Speed"), Txtboatspeed = NewText("Txtboatspeed"));
    calculations.add(QStringLiteral("Variation"), Txtvariation = NewText("Txtvariation"));
    calculations.add(QStringLiteral("Leeway \u00B0"), txtLeeway = NewText("txtLeeway"));
    calculations.add(chkLeeway = NewCheck("chkLeeway", QStringLiteral("Use Leeway")));
    calculations.add(chkUseTides = NewCheck("chkUseTides", QStringLiteral("Use Tidal Streams in Calculations")));
    calculations.add(QStringLiteral("Calculation Interval"), txtCalcInterval = NewText("txtCalcInterval"));

    Rows change(Frame(QStringLiteral("Chart Change Behaviour"), column));
    change.add(optAuto = NewOption("optAuto", QStringLiteral("Change Chart Automatically on Zoom")));
    change.add(optManual = NewOption("optManual", QStringLiteral("Change Chart Manually")));
    // Makes the two chart-change options mutually exclusive; the Advanced Chart Settings button
    // below is not part of the pair.
    Pair(optAuto, optManual);
    change.add(cmdChangeSettings = NewButton("cmdChangeSettings", QStringLiteral("Advanced Chart Settings")));
    // The label that add returns is kept and named, unlike the other labels on these pages.
    lblScaleMin = change.add(QStringLiteral("Switch to larger scale on % view"), cmbLower = NewList("cmbLower"));
    lblScaleMin->setObjectName(QStringLiteral("lblScaleMin"));
    lblScaleMax = change.add(QStringLiteral("Switch to smaller scale on % view"), cmbUpper = NewList("cmbUpper"));
    lblScaleMax->setObjectName(QStringLiteral("lblScaleMax"));
    // The stretch takes the spare height, so the frames stay packed at the top of the page.
    column->addStretch();
    return page;
}

// An Appearance frame comes first, with loose rows below it.
QWidget *frmConfigureWrecks::BuildWindPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    Rows appearance(Frame(QStringLiteral("Appearance"), column));
    appearance.add(QStringLiteral("Wind Text Font Size"), cmbWindFontSize = NewList("cmbWindFontSize"));
    appearance.add(QStringLiteral("Wind Text Font Colour"), pctWindFontColour = NewSwatch("pctWindFontColour"),
                   cmdSetWindFontCol = NewButton("cmdSetWindFontCol", QStringLiteral("Set Colour")));
    appearance.add(QStringLiteral("Wind Barb Colour"), pctWindCol = NewSwatch("pctWindCol"),
                   cmdSetWindCol = NewButton("cmdSetWindCol", QStringLiteral("Set Colour")));
    appearance.add(chkBarbDisplayText = NewCheck("chkBarbDisplayText", QStringLiteral("Display Wind strength as Text")));
    appearance.add(QStringLiteral("Line Width"), cmbBarbWeight = NewList("cmbBarbWeight"));
    appearance.add(QStringLiteral("Barb Spacing (Pixels)"), cmbBarbSpacing = NewList("cmbBarbSpacing"));
    appearance.add(QStringLiteral("Arrow Length (Pixels)"), cmbBarbLength = NewList("cmbBarbLength"));

    // This grid is added after the frame, so its rows appear underneath it.
    Rows rows(Loose(column));
    rows.add(QStringLiteral("Min Sailing Angle to Wind (Deg)"), txtCPAWind = NewText("txtCPAWind"));
    rows.add(chkUseSmartMet = NewCheck("chkUseSmartMet", QStringLiteral("Use Imported GRIB Wind")));
    rows.add(chkShowwind = NewCheck("chkShowwind", QStringLiteral("Show Wind")));
    column->addStretch();
    return page;
}

// Two time options sit straight in the column, with no frame around them.
QWidget *frmConfigureWrecks::BuildTimePage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(optSummerTime = NewOption("optSummerTime", QStringLiteral("PC Clock set to Summer Time")));
    column->addWidget(optStandardTime = NewOption("optStandardTime", QStringLiteral("PC Clock set to Standard Time")));
    Pair(optSummerTime, optStandardTime);
    column->addStretch();
    return page;
}

// Loose rows come first and the Appearance frame follows them, which is the reverse of the Wind
// page's order.
QWidget *frmConfigureWrecks::BuildStreamsPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    Rows rows(Loose(column));
    rows.add(QStringLiteral("Search Circle radius (nm)"), txtSearchCircle = NewText("txtSearchCircle"));
    rows.add(QStringLiteral("Slack Water Reporting Threshold"), cmbThreshold = NewList("cmbThreshold"));
    rows.add(chkHideStreamId = NewCheck("chkHideStreamId", QStringLiteral("Hide Tidal Stream Details")));

    Rows appearance(Frame(QStringLiteral("Appearance"), column));
    appearance.add(QStringLiteral("Tidal Stream Text Font Size"), cmbStreamFontSize = NewList("cmbStreamFontSize"));
    appearance.add(QStringLiteral("Font Colour"), pctStreamFontColour = NewSwatch("pctStreamFontColour"),
                   cmdSetStreamFontColour = NewButton("cmdSetStreamFontColour", QStringLiteral("Set Colour")));
    appearance.add(QStringLiteral("Outline Width"), cmbStreamLineWidth = NewList("cmbStreamLineWidth"));
    appearance.add(QStringLiteral("Length (Pixels)"), cmbStreamLength = NewList("cmbStreamLength"));
    appearance.add(QStringLiteral("Fill Colour"), pctTidalStreamCol = NewSwatch("pctTidalStreamCol"),
                   cmdSetTidalStreamCol = NewButton("cmdSetTidalStreamCol", QStringLiteral("Set Colour")));
    appearance.add(chkStreamFilled = NewCheck("chkStreamFilled", QStringLiteral("Fill Tidal Arrow Shape")));
    appearance.add(chkStreamAsShape = NewCheck("chkStreamAsShape",
                                               QStringLiteral("Display Stream as Shape (unchecked displays as a line)")));
    column->addStretch();
    return page;
}

// Holds a Location frame, loose rows, a Style frame and the symbol note. There is no stretch at
// the end, so the note receives the spare height.
QWidget *frmConfigureWrecks::BuildWaypointsPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    Rows location(Frame(QStringLiteral("Location"), column));
    location.add(optDocsFolder = NewOption(
                     "optDocsFolder", QStringLiteral("Create Waypoints, Routes and Tracks in my 'Documents' folder")));
    location.add(optAppFolder = NewOption(
                     "optAppFolder", QStringLiteral("Create Waypoints, Routes and Tracks in the application folder")));
    Pair(optDocsFolder, optAppFolder);

    Rows rows(Loose(column));
    rows.add(QStringLiteral("Waypoint Size"), cmbWaySize = NewList("cmbWaySize"));
    rows.add(QStringLiteral("Waypoint Line Thickness"), cmbWayLineSize = NewList("cmbWayLineSize"));
    rows.add(QStringLiteral("Waypoint Text Size"), cmbTextWaySize = NewList("cmbTextWaySize"));
    rows.add(QStringLiteral("Text Colour"), pctWayTextCol = NewSwatch("pctWayTextCol"),
             cmdWayTextCol = NewButton("cmdWayTextCol", QStringLiteral("Set Colour")));
    rows.add(QStringLiteral("Waypoint Colour"), pctWayCol = NewSwatch("pctWayCol"),
             cmdWayCol = NewButton("cmdWayCol", QStringLiteral("Set Colour")));

    Rows style(Frame(QStringLiteral("Style"), column));
    // The Solid Waypoint check sits in the Style frame but is not part of the circle/icon pair
    // that follows.
    style.add(chkWayFill = NewCheck("chkWayFill", QStringLiteral("Solid Waypoint")));
    style.add(optWayPtCircle = NewOption("optWayPtCircle", QStringLiteral("Draw Waypoint as a Circle")));
    style.add(optWayPointIcon = NewOption("optWayPointIcon", QStringLiteral("Draw Waypoint as an Icon")));
    Pair(optWayPtCircle, optWayPointIcon);

    Text1 = new QPlainTextEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    QStringList note;
    // Each entry of kSymbolNote becomes one line, and each empty string becomes a blank line.
    for (const char *line : kSymbolNote)
        note << QLatin1String(line);
    // The lines are joined with newline characters, so the text does not end with a newline.
    Text1->setPlainText(note.join(u'\n'));
    // A note to read: no key and no paste changes it.
    Text1->setReadOnly(true);
    column->addWidget(Text1);
    return page;
}

// A frame for appearance and a frame for display choices, kept at the top by the final stretch.
QWidget *frmConfigureWrecks::BuildWrecksPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    Rows look(Frame(QStringLiteral("Wrecks and Obstructions and My Dive Sites Appearance"), column));
    look.add(chkDisplayWreckAsBoat =
                 NewCheck("chkDisplayWreckAsBoat", QStringLiteral("Display Wreck as boat icon (unchecked circle)")));
    look.add(chkFill = NewCheck("chkFill", QStringLiteral("Fill Wrecks Icon")));
    look.add(QStringLiteral("Wreck Fill Colour"), pctWreckCol = NewSwatch("pctWreckCol"),
             cmdSetWreckCol = NewButton("cmdSetWreckCol", QStringLiteral("Set Colour")));
    // The wreck outline colour is picked from a list rather than with a swatch and a Set Colour
    // button, and the same holds for the dive-site outline colour below.
    look.add(QStringLiteral("Wreck Outline Colour"), cmbWreckCol = NewList("cmbWreckCol"));
    look.add(QStringLiteral("Wreck Outline Width"), cmbWreckLineWidth = NewList("cmbWreckLineWidth"));
    look.add(QStringLiteral("Obstruction Outline Width"), cmbObstLineWidth = NewList("cmbObstLineWidth"));
    look.add(QStringLiteral("Obstruction Line Colour"), pctObstructionCol = NewSwatch("pctObstructionCol"),
             cmdSetObstCol = NewButton("cmdSetObstCol", QStringLiteral("Set Colour")));
    look.add(QStringLiteral("My DiveSites  Outline Colour"), cmbUserWreckLineCol = NewList("cmbUserWreckLineCol"));
    look.add(QStringLiteral("My Dive Sites Fill Colour"), pctDiveSiteCol = NewSwatch("pctDiveSiteCol"),
             cmdSetDiveSiteCol = NewButton("cmdSetDiveSiteCol", QStringLiteral("Set Colour")));

    Rows general(Frame(QStringLiteral("Wrecks and Obstructions General"), column));
    general.add(chkShowWrecks = NewCheck("chkShowWrecks", QStringLiteral("Display Wrecks")));
    general.add(chkshowObstructions = NewCheck("chkshowObstructions", QStringLiteral("Display Obstructions")));
    general.add(chkDisplayDead = NewCheck("chkDisplayDead", QStringLiteral("Display 'Dead' items")));
    general.add(chkDisplayLive = NewCheck("chkDisplayLive", QStringLiteral("Display Live Items")));
    general.add(chkWreckNames = NewCheck("chkWreckNames", QStringLiteral("Display Wreck Names")));
    general.add(chkObsDetails = NewCheck("chkObsDetails", QStringLiteral("Display Obstruction Details")));
    general.add(QStringLiteral("Wreck Search Range"), cmbWreckRange = NewList("cmbWreckRange"));
    column->addStretch();
    return page;
}

} // namespace velmora
