// The toolbar strip's seven button groups: at most one group open at a time, the buttons each
// group shows by input mode and settings, the pictures that show a state, and the screen copy.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "mainwindow/ChartWindowModel.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPushButton>

namespace velmora {

namespace {

// One group: its button array, the stem of its designed pictures, the opener's top and the
// highest index of the array.
struct ToolbarGroup {
    // Prefix of the button object names, as in "cmdFile(3)".
    const char *name;
    const char *picture;
    int openerTop;
    // Buttons run from index 0, the opener, to this index inclusive.
    int last;
};

// In the order in which a click closes the other groups.
constexpr ToolbarGroup kGroups[] = {
    {"cmdFile", "file", 80, 8},       {"cmdRoute", "route", 144, 13},   {"cmdTimeDate", "timedate", 208, 4},
    {"cmdView", "view", 272, 16},     {"cmdSettings", "settings", 336, 6}, {"cmdZoom", "zoom", 400, 6},
    {"cmdWrecks", "wrecks", 464, 4},
};

// Buttons are 80 by 60. The opener column sits at x 8, and the two columns of an open group sit at
// x 104 and 192, an 8-pixel gap after an 80-wide button. Rows are 64 apart.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 60;
constexpr int kOpenerLeft = 8;
constexpr int kLeftColumn = 104;
constexpr int kRightColumn = 192;

// Where one button of an open group goes: its index in the group and its top-left corner.
struct Place {
    int index;
    int left;
    int top;
};

struct Tip {
    const char *group;
    int index;
    const char *text;
};

// Buttons not listed here get no tooltip. Every index listed lies within its group's range, so
// each lookup finds a button.
const Tip kTips[] = {
    {"cmdFile", 0, "File Operations"},
    {"cmdFile", 1, "Open Chart"},
    {"cmdFile", 2, "Open Route"},
    {"cmdFile", 3, "Save Route"},
    {"cmdFile", 4, "Select Waypoint File"},
    {"cmdFile", 5, "Import a GRIB File"},
    {"cmdFile", 6, "File Operations"},
    {"cmdFile", 7, "Copy Screen to Clipboard"},
    {"cmdFile", 8, "Load User Wreck Database"},
    {"cmdRoute", 1, "Calculate Route"},
    {"cmdRoute", 3, "Animate Route"},
    {"cmdRoute", 4, "Clear Route"},
    {"cmdRoute", 5, "Clear Route and Reset Time"},
    {"cmdRoute", 6, "Add Route point under cursor"},
    {"cmdRoute", 7, "Create and manage Routes using Waypoints"},
    {"cmdRoute", 8, "Create Route From Waypoint List"},
    {"cmdRoute", 9, "Drag Route Point (Press and hold Right Mouse Button)"},
    {"cmdRoute", 10, "Course Overground  Track Plot"},
    {"cmdTimeDate", 0, "Set/Reset Time and Date"},
    {"cmdTimeDate", 1, "Set/Reset Time and Date"},
    {"cmdTimeDate", 2, "Set/Reset Time and Date"},
    {"cmdTimeDate", 3, "Set/Reset Time and Date"},
    {"cmdTimeDate", 4, "Set/Reset Time and Date"},
    {"cmdSettings", 1, "General Setup"},
    {"cmdSettings", 4, "Enable GPS Receiver Communications"},
    {"cmdView", 11, "Show/Hide Thumbnail"},
    {"cmdView", 16, "Hide the button toolbar"},
};

// The View buttons that show a state: the picture while it is on, and while it is off.
struct ViewPicture {
    int index;
    const char *on;
    const char *off;
};
// Each entry pairs a View button index with its on and off pictures; setViewLayers chooses between
// them.
const ViewPicture kViewPictures[] = {
    {1, "tidalstreamsvis.bmp", "tidalstreamshidden.bmp"}, {2, "portsvis.bmp", "portshidden.bmp"},
    {3, "waypointsvis.bmp", "waypointshidden.bmp"},       {4, "windon.bmp", "windoff.bmp"},
    {5, "windoveron.bmp", "windoveroff.bmp"},             {12, "dividerson.bmp", "dividers.bmp"},
    {13, "wrecksvis.bmp", "wreckshidden.bmp"},            {15, "userwrecksvis.bmp", "userwreckshidden.bmp"},
    {14, "obstructionsvis.bmp", "obstructionshidden.bmp"},
};

// Buttons that do what a menu item does, while the menus enable it.
struct MenuButton {
    const char *group;
    int index;
    const char *item;
};
// Each listed button copies the enabled state of the named menu item; FollowMenusOnToolbar keeps
// the two linked.
const MenuButton kMenuButtons[] = {
    {"cmdRoute", 1, "mnucalcrte"},
};

// Dynamic property on each button that holds the resource path of the picture it shows;
// ButtonPicture reads it back.
const char *const kPictureProperty = "velmoraPicture";

// Builds the object name of a button, for example "cmdRoute" and 9 give "cmdRoute(9)".
QString ButtonName(const QString &group, int index)
{
    return group + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A Single switch is on only at exactly 1.0, an Integer switch only at -1.
bool SingleOn(float value)
{
    // An exact comparison, so a value such as 0.5 or 2.0 counts as off.
    return value == 1.0f;
}
bool FlagOn(int16_t value)
{
    return value == -1;
}

} // namespace

using namespace chartwindow;

// Creates every button of every group at the opener's place, with only index 0 visible. A picture
// named stem plus index plus ".bmp" is loaded when the resources hold it. The fixed pictures set
// below then override those for the state buttons.
void frmChart::BuildToolbar()
{
    for (const ToolbarGroup &group : kGroups) {
        const QString name = QLatin1String(group.name);
        for (int i = 0; i <= group.last; ++i) {
            auto *button = new QPushButton(m_strip);
            button->setObjectName(ButtonName(name, i));
            button->setFocusPolicy(Qt::NoFocus);
            button->setGeometry(kOpenerLeft, group.openerTop, kButtonWidth, kButtonHeight);
            button->setIconSize(QSize(kButtonWidth - 4, kButtonHeight - 4));
            const QString designed = QLatin1String(group.picture) + QString::number(i) + QStringLiteral(".bmp");
            if (QFile::exists(QStringLiteral(":/res/") + designed))
                SetButtonPicture(name, i, designed);
            if (qstrcmp(group.name, "cmdFile") == 0)
                button->setStyleSheet(QStringLiteral("background-color: white"));
            button->setVisible(i == 0);
            // The group name and index are captured by value, so one handler serves every button.
            connect(button, &QPushButton::clicked, this, [this, name, i] { GroupButton_Click(name, i); });
        }
    }
    for (const Tip &tip : kTips)
        GroupButton(QLatin1String(tip.group), tip.index)->setToolTip(QLatin1String(tip.text));
    // The starting pictures show route snap and drag as off, the mouse as the input, and every
    // View layer as on, until SetStatePictures runs.
    SetButtonPicture(QStringLiteral("cmdRoute"), 8, QStringLiteral("ptsnap.bmp"));
    SetButtonPicture(QStringLiteral("cmdRoute"), 9, QStringLiteral("ptdrag.bmp"));
    SetButtonPicture(QStringLiteral("cmdSettings"), 3, QStringLiteral("configinputmouse.bmp"));
    SetButtonPicture(QStringLiteral("cmdSettings"), 4, QStringLiteral("configengps.bmp"));
    for (const ViewPicture &view : kViewPictures)
        SetButtonPicture(QStringLiteral("cmdView"), view.index, QLatin1String(view.on));

    m_showToolbar->setToolTip(QStringLiteral("Show the button toolbar"));
    m_showToolbar->setStyleSheet(QStringLiteral("background-color: white"));
    connect(m_showToolbar, &QPushButton::clicked, this, &frmChart::cmdShowToolBar_Click);
}

// Each linked button takes the menu item's enabled state now and again on every change of the
// action. The connection uses the button as context, so it ends with the button; a pair with a
// missing action or button is skipped.
void frmChart::FollowMenusOnToolbar()
{
    for (const MenuButton &link : kMenuButtons) {
        const QString item = QLatin1String(link.item);
        QAction *action = Menu(item);
        QPushButton *button = GroupButton(QLatin1String(link.group), link.index);
        if (!action || !button)
            continue;
        const auto follow = [this, button, item] { button->setEnabled(MenuEnabled(item)); };
        follow();
        connect(action, &QAction::changed, button, follow);
    }
}

QPushButton *frmChart::GroupButton(const QString &group, int index) const
{
    // The lookup is by object name, so a group and index with no button give nullptr.
    return m_strip->findChild<QPushButton *>(ButtonName(group, index));
}

QString frmChart::ButtonPicture(const QString &group, int index) const
{
    const QPushButton *button = GroupButton(group, index);
    return button ? button->property(kPictureProperty).toString() : QString();
}

void frmChart::SetButtonPicture(const QString &group, int index, const QString &file)
{
    QPushButton *button = GroupButton(group, index);
    if (!button)
        return;
    const QString resource = QStringLiteral(":/res/") + file;
    // A missing resource is logged, and the button keeps its previous icon and stored path.
    if (!QFile::exists(resource)) {
        qCWarning(lcChartWindow) << "No button picture" << file << "for" << ButtonName(group, index);
        return;
    }
    button->setIcon(QIcon(resource));
    button->setProperty(kPictureProperty, resource);
}

void frmChart::SetSettingsButtonPicture(int index, const QString &file)
{
    // Callers may name the picture as it lies in the program's "res" folder ("\res\x.bmp").
    QString name = file;
    // Backslashes become slashes and only the last path part is kept, so "\res\x.bmp" becomes
    // "x.bmp".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    SetButtonPicture(QStringLiteral("cmdSettings"), index, name.section(QLatin1Char('/'), -1));
}

void frmChart::SetWrecksOpenerVisible()
{
    // The Wrecks group stands in for the chart's double-click and popup on a touch screen.
    if (QPushButton *opener = GroupButton(QStringLiteral("cmdWrecks"), 0))
        opener->setVisible(Configuration().MouseAttached != -1);
}

void frmChart::PlaceRouteListOnStrip()
{
    QComboBox *list = RouteList();
    const QPushButton *zoom = GroupButton(QStringLiteral("cmdZoom"), 0);
    if (!list || !zoom)
        return;
    const int height = list->height();
    // The list sits half its height below the bottom of the Zoom opener. For example, an opener at
    // y 400 that is 60 high and a list 20 high put the list at y 470.
    list->move(list->x(), zoom->y() + zoom->height() + height / 2);
    if (auto *frame = findChild<QFrame *>(QStringLiteral("Frame1")))
        frame->move(frame->x(), list->y() + height * 3 / 2);
}

void frmChart::CloseOtherGroups(const QString &group)
{
    for (const ToolbarGroup &other : kGroups) {
        if (QLatin1String(other.name) == group)
            continue;
        // Only indexes 1 and up are hidden, so every group's opener stays visible.
        for (int i = 1; i <= other.last; ++i)
            GroupButton(QLatin1String(other.name), i)->hide();
    }
}

// Only the Route, Settings and View groups have pictures that follow a state; other groups are
// left as they are.
void frmChart::SetStatePictures(const QString &group)
{
    const ProgramState &state = State();
    if (group == QLatin1String("cmdRoute")) {
        SetButtonPicture(group, 8, FlagOn(state.RouteByClickOn) ? QStringLiteral("ptsnapon.bmp") : QStringLiteral("ptsnap.bmp"));
        SetButtonPicture(group, 9, FlagOn(state.RouteDragOn) ? QStringLiteral("ptdragon.bmp") : QStringLiteral("ptdrag.bmp"));
    } else if (group == QLatin1String("cmdSettings")) {
        SetButtonPicture(group, 3, FlagOn(Configuration().MouseAttached) ? QStringLiteral("configinputmouse.bmp")
                                                                        : QStringLiteral("configinputtouch.bmp"));
    } else if (group == QLatin1String("cmdView")) {
        setViewLayers();
    }
}

void frmChart::setViewLayers()
{
    const ConfigurationRecord &config = Configuration();
    const ProgramState &state = State();
    // Tidal streams and waypoints are float switches that are on at 1.0. The other layers are
    // integer flags that are on at -1. An index with no layer reads as off.
    const auto isOn = [&](int index) {
        switch (index) {
        case 1: return SingleOn(config.ShowTidalStreams);
        case 2: return FlagOn(config.ShowTidePorts);
        case 3: return SingleOn(config.ShowWaypoints);
        case 4: return FlagOn(config.ShowWindGrid);
        case 5: return FlagOn(config.ShowWindOnRoute);
        case 12: return FlagOn(state.DividersOn);
        case 13: return FlagOn(config.ShowWrecks);
        case 14: return FlagOn(config.ShowObstructions);
        case 15: return FlagOn(config.ShowDiveSites);
        default: return false;
        }
    };
    for (const ViewPicture &view : kViewPictures)
        SetButtonPicture(QStringLiteral("cmdView"), view.index,
                         QLatin1String(isOn(view.index) ? view.on : view.off));
}

// Builds the layout of the group being opened from MouseAttached, where -1 means a mouse and 0 a
// touch screen, and from the layer settings. Any button of that group not placed is hidden, so
// each opening starts from a clean layout.
void frmChart::ShowGroupButtons(const QString &group)
{
    const ConfigurationRecord &config = Configuration();
    const bool mouse = FlagOn(config.MouseAttached);
    QList<Place> places;
    if (group == QLatin1String("cmdFile")) {
        places = {{1, 104, 80}, {7, 192, 80}, {2, 104, 144}, {3, 192, 144},
                  {4, 104, 208}, {6, 192, 208}, {5, 104, 272}, {8, 192, 272}};
    } else if (group == QLatin1String("cmdRoute")) {
        places = {{1, 104, 80}, {10, 104, 144}, {3, 104, 208}, {4, 104, 272}, {5, 104, 336},
                  {7, 192, 80}, {13, 192, 144}, {8, 192, 208}, {9, 192, 272}};
        // Button 6 has a place of its own below button 9, so both stay reachable on a touch screen.
        if (config.MouseAttached == 0)
            places.append({6, kRightColumn, 336});
    } else if (group == QLatin1String("cmdTimeDate")) {
        places = {{1, 104, 80}, {2, 192, 80}, {3, 104, 144}, {4, 192, 144}};
    } else if (group == QLatin1String("cmdSettings")) {
        places = {{1, 104, 80}, {2, 104, 144}, {3, 104, 208}, {4, 104, 272}};
    } else if (group == QLatin1String("cmdZoom")) {
        // A MouseAttached value other than -1 or 0 places no Zoom buttons, so only the opener
        // stays shown.
        if (mouse)
            places = {{1, 104, 80}, {2, 104, 144}, {3, 104, 208}};
        else if (config.MouseAttached == 0)
            places = {{2, 104, 144}, {3, 104, 208}, {4, 104, 272}, {5, 192, 80}, {6, 192, 144}};
    } else if (group == QLatin1String("cmdWrecks")) {
        places = {{3, 104, 80}, {4, 104, 144}};
        const bool wrecks = FlagOn(config.ShowWrecks);
        GroupButton(group, 1)->move(kLeftColumn, 208);
        GroupButton(group, 2)->move(kLeftColumn, 272);
        // The wreck-at-cursor button appears only while wrecks are shown and no mouse is set; the
        // filter button appears whenever wrecks are shown.
        if (wrecks && !mouse)
            places.append({1, 104, 208});
        if (wrecks)
            places.append({2, 104, 272});
    } else if (group == QLatin1String("cmdView")) {
        places = {{16, 104, 80}, {1, 104, 144}, {2, 104, 208}, {3, 104, 272}, {4, 104, 336}, {5, 104, 400},
                  {7, 192, 80}, {11, 192, 144}, {12, 192, 208}, {13, 192, 272}, {15, 192, 336}, {14, 192, 400}};
    }
    // The walk over kGroups only finds the open group's highest index.
    for (const ToolbarGroup &g : kGroups) {
        if (QLatin1String(g.name) != group)
            continue;
        for (int i = 1; i <= g.last; ++i) {
            const auto place = std::find_if(places.begin(), places.end(), [i](const Place &p) { return p.index == i; });
            QPushButton *button = GroupButton(group, i);
            if (place == places.end()) {
                button->hide();
                continue;
            }
            button->move(place->left, place->top);
            button->show();
            // Raising keeps the placed button above the sibling widgets it now overlaps.
            button->raise();
        }
    }
}

// Every click first closes the other groups and refreshes this group's state pictures. An opener
// click also lays out the group, and the index then goes to the group's handler.
void frmChart::GroupButton_Click(const QString &group, int index)
{
    CloseOtherGroups(group);
    SetStatePictures(group);
    if (index == 0)
        ShowGroupButtons(group);
    if (group == QLatin1String("cmdFile"))
        cmdFile_Click(index);
    else if (group == QLatin1String("cmdRoute"))
        cmdRoute_Click(index);
    else if (group == QLatin1String("cmdTimeDate"))
        cmdTimeDate_Click(index);
    else if (group == QLatin1String("cmdSettings"))
        cmdSettings_Click(index);
    else if (group == QLatin1String("cmdWrecks"))
        cmdWrecks_Click(index);
    else if (group == QLatin1String("cmdView"))
        cmdView_Click(index);
    else if (group == QLatin1String("cmdZoom"))
        cmdZoom_Click(index);
}

// Button 7 copies the window to the clipboard, and the rest fire their menu items. Index 0 and any
// unlisted index do nothing.
void frmChart::cmdFile_Click(int index)
{
    const std::pair<int, const char *> commands[] = {
        {1, "mnuSelectChartVisually"}, {2, "mnuLoadExistRoute"}, {3, "mnuRouteSave"},
        {4, "mnuwaychoose"},           {5, "mnuWindGribImport"}, {6, "mnuExportRoutesCompound"},
        {8, "mnuUserWrecks"},
    };
    if (index == 7) {
        CaptureScreen();
        return;
    }
    for (const auto &[i, item] : commands) {
        if (i == index)
            TriggerMenu(QLatin1String(item));
    }
}

void frmChart::cmdRoute_Click(int index)
{
    switch (index) {
    case 1:
        // As the menu: no calculation before the route has a leg.
        if (MenuEnabled(QStringLiteral("mnucalcrte")))
            TriggerMenu(QStringLiteral("mnucalcrte"));
        break;
    case 3:
        // While AnimationPaused is on, the Animate button stops the animation; otherwise it starts
        // it.
        TriggerMenu(On(State().AnimationPaused) ? QStringLiteral("mnuAnimateStop") : QStringLiteral("mnuAnimateStart"));
        break;
    case 4: TriggerMenu(QStringLiteral("mnurouteclear")); break;
    case 5: ResetRoute(true, false, false); break;
    case 6: TriggerMenu(QStringLiteral("mnuPURouteAdd")); break;
    case 7: TriggerMenu(QStringLiteral("mnuRouteWaypoints")); break;
    case 8:
        TriggerMenu(QStringLiteral("mnuMouseWayPoint"));
        // The picture is refreshed after the menu toggles its state, so it shows the new setting.
        SetStatePictures(QStringLiteral("cmdRoute"));
        break;
    case 9:
        TriggerMenu(QStringLiteral("mnuRouteDrag"));
        SetStatePictures(QStringLiteral("cmdRoute"));
        break;
    case 10: TriggerMenu(QStringLiteral("mnuCalcMOB")); break;
    case 13: TriggerMenu(QStringLiteral("mnuwayedit")); break;
    default: break;
    }
}

void frmChart::cmdTimeDate_Click(int index)
{
    // Slot 0 is never read, because only indexes 1 to 4 reach the lookup.
    const char *const items[] = {nullptr, "mnudate", "mnuselrealtime", "mnuTideRollPlus", "mnuTideRollMinus"};
    if (index >= 1 && index <= 4)
        TriggerMenu(QLatin1String(items[index]));
}

void frmChart::cmdSettings_Click(int index)
{
    switch (index) {
    case 1: TriggerMenu(QStringLiteral("mnuConfigProgram")); break;
    case 2:
        TriggerMenu(QStringLiteral("mnuGPSAISConfig"));
        // After the GPS and AIS setup, the GPS Enable button is put in its column place and shown,
        // even if the group's layout left it hidden.
        if (QPushButton *gps = GroupButton(QStringLiteral("cmdSettings"), 4)) {
            gps->move(kLeftColumn, 272);
            gps->show();
        }
        break;
    case 3:
        TriggerMenu(QStringLiteral("mnuConfigMouseAttached"));
        SetStatePictures(QStringLiteral("cmdSettings"));
        break;
    case 4:
        // GPS Enable is off from a replay's start to its halt; the button says why it does nothing.
        if (!On(State().GPSInputOn) && On(State().LogReplayOn)) {
            Messages::Show(QStringLiteral("GPS input waits for the log file replay: choose \"Halt Log File Replay\" "
                                          "in the GPS or AIS menu, then enable GPS."));
            break;
        }
        TriggerMenu(On(State().GPSInputOn) ? QStringLiteral("mnuPosGpsDisconnect") : QStringLiteral("mnuGPSattach"));
        break;
    // Buttons 5 and 6 both switch AIS input, depending on its current state.
    case 5:
    case 6:
        TriggerMenu(On(State().AISInputOn) ? QStringLiteral("mnuAISDisable") : QStringLiteral("mnuAISEnable"));
        break;
    default: break;
    }
}

void frmChart::cmdWrecks_Click(int index)
{
    switch (index) {
    case 1: ShowWreckAtCursor(); break;
    case 2: OpenWindow(QStringLiteral("frmWreckFilter")); break;
    case 3: ShowTidalHeightAtCursor(); break;
    case 4: ShowTidalStreamAtCursor(); break;
    default: break;
    }
}

void frmChart::cmdView_Click(int index)
{
    switch (index) {
    case 1: TriggerMenu(QStringLiteral("mnuShowTidalStreams")); break;
    case 2: TriggerMenu(QStringLiteral("mnushowTideHeights")); break;
    case 3: TriggerMenu(QStringLiteral("mnuShowWaypoints")); break;
    case 4: TriggerMenu(QStringLiteral("mnuWindDisplay")); break;
    case 5: TriggerMenu(QStringLiteral("mnuDisplayWindOverRoute")); break;
    case 7: TriggerMenu(QStringLiteral("mnuViewChartBoundaries")); break;
    case 11: TriggerMenu(QStringLiteral("mnuThumbShow")); break;
    case 12: {
        TriggerMenu(QStringLiteral("mnuDividersOn"));
        const bool on = On(State().DividersOn);
        // The divider entries of the popup menu follow the dividers' state after the toggle.
        SetMenuVisible(QStringLiteral("mnuPuSepDiv"), on);
        SetMenuVisible(QStringLiteral("mnuPUDivHome"), on);
        break;
    }
    case 13: ToggleWrecksShown(); break;
    case 14: ToggleObstructionsShown(); break;
    case 15: ToggleDiveSitesShown(); break;
    case 16: TriggerMenu(QStringLiteral("mnuShowToolBar")); break;
    default: break;
    }
    // Every View click except the opener's brings the layer pictures up to date, and every click,
    // the opener's included, redraws the chart.
    if (index != 0)
        setViewLayers();
    RefreshChart();
}

void frmChart::cmdZoom_Click(int index)
{
    switch (index) {
    case 1: mnuPUZoomRect_Click(); break;
    case 2: mnuPUZoomIn_Click(); break;
    case 3: mnuPUZoomOut_Click(); break;
    case 4: mnuPUZoomToChart_Click(); break;
    case 5: mnuPUZoomNextScale_Click(); break;
    // Button 6 goes back to the previous chart while keeping the cursor position.
    case 6: PreviousChartKeepingCursor(); break;
    default: break;
    }
}

void frmChart::cmdShowToolBar_Click()
{
    TriggerMenu(QStringLiteral("mnuShowToolBar"));
}

void frmChart::CaptureScreen()
{
    // The window's own picture: nothing outside the program is touched, and no keys are faked.
    QApplication::clipboard()->setImage(grab().toImage());
}

} // namespace velmora
