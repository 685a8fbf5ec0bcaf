/*
 * Checks the chart window's toolbar: six group openers stand in a column, and each shows its own
 * set of buttons. That set depends on mouse or touch input and on the wrecks setting. Buttons are
 * addressed as Button(group, index), with index 0 being the opener. Shown(group, last) lists which
 * of buttons 1 to last are visible. Opening one group hides the buttons of any other, and a
 * command's button leaves its group open. Further tests cover pictures that follow state flags,
 * settings buttons that trigger menu items, the route commands, the clipboard copy and where the
 * route list sits.
 */
#include "frmChartFixture.h"

#include "records/CalculationRecords.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>

using frmChartToolbar = frmChartFixture;

TEST_F(frmChartToolbar, OneGroupIsOpenAtATimeAndStaysOpenAfterItsCommand)
{
    // Openers are 80×60 at x 8, with tops 64 apart from 80: 80, 144, 208, 272, 336, 400.
    for (const auto &[group, top] : {std::pair{"cmdFile", 80}, {"cmdRoute", 144}, {"cmdTimeDate", 208}, {"cmdView", 272},
                                     {"cmdSettings", 336}, {"cmdZoom", 400}}) {
        EXPECT_FALSE(Button(group, 0)->isHidden()) << group;
        EXPECT_EQ(Button(group, 0)->geometry(), QRect(8, top, 80, 60)) << group;
        EXPECT_TRUE(Button(group, 1)->isHidden()) << group;
    }
    Button("cmdFile", 0)->click();
    Button("cmdFile", 0)->click(); // an opener never closes its group
    EXPECT_EQ(Shown("cmdFile", 8), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // File button 7 sits at (192, 80), level with the File opener's top.
    EXPECT_EQ(Button("cmdFile", 7)->pos(), QPoint(192, 80));
    EXPECT_EQ(Button("cmdFile", 7)->toolTip(), QStringLiteral("Copy Screen to Clipboard"));

    // Opening Route hides File's buttons but not File's opener.
    Button("cmdRoute", 0)->click();
    EXPECT_TRUE(Shown("cmdFile", 8).isEmpty());
    EXPECT_FALSE(Button("cmdFile", 0)->isHidden());
    // With a mouse, Route shows nine of its thirteen buttons and omits 2, 6, 11 and 12.
    EXPECT_EQ(Shown("cmdRoute", 13), (QList<int>{1, 3, 4, 5, 7, 8, 9, 10, 13}));

    // Clear Route asks; its group is still open when the command returns.
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    // Answering No keeps the route, so only the question and the open group are checked.
    m_messages.answer(MessageAnswer::No);
    Button("cmdRoute", 4)->click();
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Clear route?")});
    EXPECT_EQ(Shown("cmdRoute", 13), (QList<int>{1, 3, 4, 5, 7, 8, 9, 10, 13}));
}

TEST_F(frmChartToolbar, EachInputModeShowsItsOwnButtons)
{
    // One row per toolbar state. It holds the input and wrecks flags (-1 on, 0 off), the group to
    // open, its highest button index and the indices expected to be visible.
    struct Case {
        int16_t mouseAttached;
        int16_t showWrecks;
        const char *group;
        int last;
        QList<int> shown;
    };
    // Touch (mouse 0) adds Route button 6 and swaps Zoom's button 1 for buttons 4 to 6. Wrecks
    // shows 1 to 4 under touch, 2 to 4 with a mouse, and only 3 and 4 under touch with wrecks off.
    const Case cases[] = {
        {-1, -1, "cmdRoute", 13, {1, 3, 4, 5, 7, 8, 9, 10, 13}},
        {0, -1, "cmdRoute", 13, {1, 3, 4, 5, 6, 7, 8, 9, 10, 13}},
        {-1, -1, "cmdZoom", 6, {1, 2, 3}},
        {0, -1, "cmdZoom", 6, {2, 3, 4, 5, 6}},
        {0, -1, "cmdWrecks", 4, {1, 2, 3, 4}},
        {-1, -1, "cmdWrecks", 4, {2, 3, 4}},
        {0, 0, "cmdWrecks", 4, {3, 4}},
        {-1, -1, "cmdSettings", 6, {1, 2, 3, 4}},
        {-1, -1, "cmdTimeDate", 4, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " mouse " + std::to_string(c.mouseAttached) + " wrecks "
                     + std::to_string(c.showWrecks));
        Configuration().MouseAttached = c.mouseAttached;
        Configuration().ShowWrecks = c.showWrecks;
        // Each row opens its group afresh after setting the flags, so the layout reflects them.
        Button(c.group, 0)->click();
        EXPECT_EQ(Shown(c.group, c.last), c.shown);
    }
    // Touch input: Route button 6 has a place of its own, clear of button 7.
    Configuration().MouseAttached = 0;
    Button("cmdRoute", 0)->click();
    // Under touch, Route button 6 sits at (192, 336) while button 7 stays at (192, 80).
    EXPECT_EQ(Button("cmdRoute", 6)->pos(), QPoint(192, 336));
    EXPECT_EQ(Button("cmdRoute", 7)->pos(), QPoint(192, 80));
    // The settings stand in one column.
    Button("cmdSettings", 0)->click();
    // Button i sits at y = 16 + 64·i, from 80 for button 1 to 272 for button 4, all at x 104.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Button("cmdSettings", i)->pos(), QPoint(104, 16 + 64 * i)) << i;
}

TEST_F(frmChartToolbar, StatePicturesFollowTheStateAtTheNextClickOfTheirGroup)
{
    // Returns the resource path the window records for the button's picture.
    const auto picture = [this](const char *group, int index) { return m_window->ButtonPicture(QLatin1String(group), index); };
    EXPECT_EQ(picture("cmdRoute", 9), QStringLiteral(":/res/ptdrag.bmp"));
    Item("mnuRouteDrag")->trigger(); // through the menu: the picture waits for the group
    EXPECT_EQ(State().RouteDragOn, -1);
    EXPECT_EQ(picture("cmdRoute", 9), QStringLiteral(":/res/ptdrag.bmp"));
    // Opening the group reads RouteDragOn and switches to the "on" picture.
    Button("cmdRoute", 0)->click();
    EXPECT_EQ(picture("cmdRoute", 9), QStringLiteral(":/res/ptdragon.bmp"));
    // The button itself turns the flag off, unticks the menu item and updates its picture at once.
    Button("cmdRoute", 9)->click();
    EXPECT_EQ(State().RouteDragOn, 0);
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuRouteDrag")));
    EXPECT_EQ(picture("cmdRoute", 9), QStringLiteral(":/res/ptdrag.bmp"));
    // Button 8 turns RouteByClickOn on and shows its "on" picture at once.
    Button("cmdRoute", 8)->click();
    EXPECT_EQ(State().RouteByClickOn, -1);
    EXPECT_EQ(picture("cmdRoute", 8), QStringLiteral(":/res/ptsnapon.bmp"));

    // Mouse or touch: the picture and the Wrecks opener follow the switch.
    EXPECT_EQ(Configuration().MouseAttached, -1);
    Button("cmdSettings", 0)->click();
    // Settings button 3 flips MouseAttached between -1 and 0. Touch shows the Wrecks opener, and
    // mouse hides it again.
    Button("cmdSettings", 3)->click();
    EXPECT_EQ(Configuration().MouseAttached, 0);
    EXPECT_EQ(picture("cmdSettings", 3), QStringLiteral(":/res/configinputtouch.bmp"));
    EXPECT_FALSE(Button("cmdWrecks", 0)->isHidden());
    Button("cmdSettings", 3)->click();
    EXPECT_EQ(picture("cmdSettings", 3), QStringLiteral(":/res/configinputmouse.bmp"));
    EXPECT_TRUE(Button("cmdWrecks", 0)->isHidden());

    // The GPS switch names its picture as it lies in the program's "res" folder.
    m_window->SetSettingsButtonPicture(4, QStringLiteral("\\res\\configdisgps.bmp"));
    // The backslash path is mapped to the same file name under the ":/res/" resource prefix, and
    // an icon loads from it.
    EXPECT_EQ(picture("cmdSettings", 4), QStringLiteral(":/res/configdisgps.bmp"));
    EXPECT_FALSE(Button("cmdSettings", 4)->icon().isNull());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartToolbar, SettingsButtonsRunTheOwnersItems)
{
    QStringList triggered;
    // Records, in order, the name of each item the settings buttons trigger.
    for (const char *name : {"mnuConfigProgram", "mnuGPSAISConfig", "mnuGPSattach", "mnuPosGpsDisconnect"})
        QObject::connect(Item(name), &QAction::triggered, [&triggered, name] { triggered << QLatin1String(name); });
    Item("mnuPosGpsDisconnect")->setEnabled(true);
    Button("cmdSettings", 0)->click();
    Button("cmdSettings", 1)->click();
    Button("cmdSettings", 2)->click();
    // With GPS off, button 4 triggers mnuGPSattach. After GPSInputOn is set to -1, the same button
    // triggers mnuPosGpsDisconnect.
    Button("cmdSettings", 4)->click();
    State().GPSInputOn = -1;
    Button("cmdSettings", 4)->click();
    EXPECT_EQ(triggered, QStringList({QStringLiteral("mnuConfigProgram"), QStringLiteral("mnuGPSAISConfig"),
                                       QStringLiteral("mnuGPSattach"), QStringLiteral("mnuPosGpsDisconnect")}));
    EXPECT_FALSE(Button("cmdSettings", 4)->isHidden());
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // During a replay GPS Enable waits for its halt, and the button says so.
    triggered.clear();
    State().GPSInputOn = 0;
    State().LogReplayOn = -1;
    // A running replay blocks the enable: no item fires and a single message explains the halt
    // needed.
    Button("cmdSettings", 4)->click();
    EXPECT_TRUE(triggered.isEmpty());
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("GPS input waits for the log file replay: choose \"Halt Log "
                                                             "File Replay\" in the GPS or AIS menu, then enable GPS.")});
    State().LogReplayOn = 0;
}

TEST_F(frmChartToolbar, CalculateRouteFollowsTheMenu)
{
    // Opening frmcalcroute is recorded in m_opened, which the checks below read.
    FakeWindows({QStringLiteral("frmcalcroute")});
    Button("cmdRoute", 0)->click();
    // One point: the menu's item is disabled, and so is the button.
    Lay({{50.5f, -1.5f}});
    ASSERT_FALSE(m_window->MenuEnabled(QStringLiteral("mnucalcrte")));
    EXPECT_FALSE(Button("cmdRoute", 1)->isEnabled());
    // QAbstractButton::click does nothing on a disabled button, so no window opens.
    Button("cmdRoute", 1)->click();
    EXPECT_TRUE(m_opened.isEmpty());
    // A leg: both enabled, and the button opens the calculation.
    Lay({{50.7f, -1.5f}});
    // The second Lay adds a point, which gives the route a leg.
    ASSERT_TRUE(m_window->MenuEnabled(QStringLiteral("mnucalcrte")));
    EXPECT_TRUE(Button("cmdRoute", 1)->isEnabled());
    Button("cmdRoute", 1)->click();
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmcalcroute")});
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartToolbar, RouteButtonFiveResetsRouteAndResultsWithoutAQuestion)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    // The route, calculation flag, track, result text and stream steps are all filled, so each
    // reset can be seen.
    State().RouteCalculatedFlag = 1;
    CogTrack() = QList<CogPoint>(20);
    RouteResultText() = QStringList{QString(), QStringLiteral("Leg 1")};
    StreamSteps() = QList<StreamStep>(20);
    const double now = State().NowJulianDay;
    // The clock moves an hour to 10:05, while the stored NowJulianDay is kept to compare against
    // afterwards.
    m_now = m_now.addSecs(3600);
    Button("cmdRoute", 0)->click();
    Button("cmdRoute", 5)->click();
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(RouteLegs().size(), 1);
    EXPECT_EQ(State().RouteCalculatedFlag, 0);
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_EQ(StreamSteps().size(), 1);
    EXPECT_EQ(RouteResultText().size(), 2); // the result lines stay
    EXPECT_EQ(State().NowJulianDay, now);   // the toolbar's reset leaves the present's day alone
    // The selected time follows the moved clock: 10 + 5/60 hours.
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 10.0f + 5.0f / 60.0f);
}

TEST_F(frmChartToolbar, TheScreenCopyIsTheWindowsOwnPicture)
{
    // Cleared first, so an image left from before cannot pass the check.
    QGuiApplication::clipboard()->clear();
    Button("cmdFile", 0)->click();
    Button("cmdFile", 7)->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Both images are converted to RGB32, so only pixels are compared, not the storage format.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), m_window->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(frmChartToolbar, TheRouteListStandsBelowTheZoomOpenerAndTheWrecksOpenerWaitsForTouch)
{
    const QPushButton *zoom = Button("cmdZoom", 0);
    const QWidget *list = RouteList();
    const QWidget *frame = m_window->findChild<QFrame *>(QStringLiteral("Frame1"));
    // The list's top lies half its own height below the Zoom opener's bottom. Frame1 starts half a
    // list height below the list's bottom.
    EXPECT_EQ(list->y(), zoom->y() + zoom->height() + list->height() / 2);
    EXPECT_EQ(frame->y(), list->y() + list->height() * 3 / 2);
    EXPECT_TRUE(Button("cmdWrecks", 0)->isHidden()); // a mouse is in use
    for (const char *group : {"cmdFile", "cmdRoute", "cmdView", "cmdZoom"})
        EXPECT_FALSE(Button(group, 0)->icon().isNull()) << group;
}
