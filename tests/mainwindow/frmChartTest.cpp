/*
 * Drives the chart window through its handlers, menu actions and timer, then checks the menus,
 * status panels, caption, route list and shared program state that result. Tests call
 * oGdViewer_KeyDown, the mouse handlers and Timer1_Timer directly, or trigger named menu actions,
 * instead of posting real input events. Answers queued on m_messages before an action stand for
 * the user's replies to the questions that action asks. State lives in globals reached through
 * State(), Configuration(), ChartWindow() and CogTrack(), so tests set them directly before
 * acting. The last test builds its own window on a seeded sample home with a fixed clock.
 */
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "core/CoreFolders.h"
#include "core/Navigation.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "frmChartFixture.h"

using frmChartTest = frmChartFixture;

TEST_F(frmChartTest, MenuBarAfterLoadMatchesTheDesign)
{
    // Expectations that depend on settings read the loaded configuration, so they hold whatever
    // values the fixture loaded.
    const ConfigurationRecord &config = Configuration();
    for (const char *name : {"mnuFile", "mnuSelect", "mnuRoute", "mnuGPS", "mnuTideHt", "mnuWind", "mnuWaypoints",
                             "mnuWrecksRoot", "mnuView", "mnuConfig", "mnuHelpRoot", "mnuGap"})
        EXPECT_TRUE(m_window->MenuVisible(QLatin1String(name))) << name;
    for (const char *name : {"mnuAnimate", "mnuAIS", "mnuPosition", "mnuTools", "mnuPopUp", "mnuCalcCOG",
                             "mnuRouteOptimise", "mnuPuSepDiv", "mnuHazardEdit", "mnuPUAISDetails", "mnuCommsMonitor",
                             "mnuHelpPassagePlanning"})
        EXPECT_FALSE(m_window->MenuVisible(QLatin1String(name))) << name;
    // The flags here use -1 for on and 0 for off, so the tide-roll and tidal-stream items must be
    // visible exactly when UseTidalStreams is -1.
    const bool streams = config.UseTidalStreams == -1;
    EXPECT_EQ(m_window->MenuVisible(QStringLiteral("mnuTideRollPlus")), streams);
    EXPECT_EQ(m_window->MenuVisible(QStringLiteral("mnuShowTidalStreams")), streams);

    // Enabled states: the route items wait for a route; only two GPS items can be chosen.
    struct Row {
        const char *name;
        bool enabled;
    };
    // Expected enabled states with no route laid; each row is checked separately and the row name
    // is printed on failure.
    const Row rows[] = {
        {"mnuRouteSave", false},        {"mnuSaveCurrentRoute", true}, {"mnucalcrte", false},
        {"mnuRouteResults", false},     {"mnuCalcCOG", false},         {"mnuGap", false},
        {"mnuoboardtable", false},      {"mnuGPSattach", true},        {"mnuGPSReplay", true},
        {"mnuPosGpsDisconnect", false}, {"mnuGPSUpload", false},       {"mnurtegpsupload", true},
        {"mnuLogGPS", false},           {"mnuAnimateStart", false},    {"mnuAnimateStop", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(m_window->MenuEnabled(QLatin1String(row.name)), row.enabled) << row.name;
    // Visibility and enablement are independent: this item is disabled in the table above yet
    // still shown.
    EXPECT_TRUE(m_window->MenuVisible(QStringLiteral("mnuoboardtable")));

    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuThumbShow")));
    // The two wind sources exclude each other, so their checked states must differ, and the
    // user-entered one follows UserEnteredWind.
    EXPECT_NE(m_window->MenuChecked(QStringLiteral("mnuUserEntered")), m_window->MenuChecked(QStringLiteral("mnuSmartMet")));
    EXPECT_EQ(m_window->MenuChecked(QStringLiteral("mnuUserEntered")), config.UserEnteredWind == -1);
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuShowToolBar")), QStringLiteral("Show Toolbar"));
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuGPSAISConfig")), QStringLiteral("Instruments (GPS)"));
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuHelGPSAISUseage")), QStringLiteral("Operation with GPS"));
    // Captions are compared exactly, padding spaces included; the doubled ampersand is how Qt
    // action text shows a single literal one.
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuTideRollMinus")), QStringLiteral("   << Tides   "));
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuMouseWayPoint")), QStringLiteral("Create by Point && Click at Waypoint"));
    // m_loadedMouseAttached holds the input setting the fixture loaded; the switch caption and the
    // set-cursor popup item both follow it, the item showing only in touch input.
    const bool mouse = m_loadedMouseAttached != 0;
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuConfigMouseAttached")),
              mouse ? QStringLiteral("Mouse in Use (Click for Touch Input)") : QStringLiteral("Touch Input (Click for Mouse Input)"));
    EXPECT_EQ(m_window->MenuVisible(QStringLiteral("mnuPUSetCursorPos")), !mouse);

    // At 1000 ms per tick, the 601 ticks used in the clock test below span just over ten minutes.
    EXPECT_TRUE(m_window->TimerEnabled(ChartTimer::Timer1));
    EXPECT_EQ(m_window->TimerInterval(ChartTimer::Timer1), 1000);
    EXPECT_FALSE(m_window->TimerEnabled(ChartTimer::CommsTimer));
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRouteCreation);
    // The caption carries the fixture clock's time to the minute, with day and month unpadded.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  "));
}

TEST_F(frmChartTest, ShiftClicksLayARouteAndUpdateStatusCaptionAndList)
{
    // Modifiers 3 and 0 add no point, so RouteLegs keeps its single entry, which is its size with
    // no points laid.
    Click(50.5f, -1.5f, 3); // Ctrl+Shift lays nothing
    Click(50.5f, -1.5f, 0); // nor does a plain click
    EXPECT_EQ(RouteLegs().size(), 1);

    // With one point the caption reports route creation and Save stays disabled until a second
    // point exists.
    Lay({{50.5f, -1.5f}});
    EXPECT_TRUE(m_window->windowTitle().endsWith(QStringLiteral("  :  Creating Route")));
    EXPECT_FALSE(m_window->MenuEnabled(QStringLiteral("mnuRouteSave")));

    Lay({{50.7f, -1.5f}, {50.7f, -1.2f}});
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.5, -1.5}, {50.7, -1.5}, {50.7, -1.2}}));
    const float length = ChartWindow().RouteDistance;
    EXPECT_NEAR(length, RouteDistance(RouteLegs()), 1e-4);
    EXPECT_TRUE(m_window->windowTitle().endsWith(RouteCaptionText(length)));
    EXPECT_EQ(m_window->StatusPanelText(1), QStringLiteral("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)"));
    EXPECT_EQ(m_window->StatusPanelText(2), QStringLiteral("Chart in use = Sample Chart : 9999-1 : [5]"));
    EXPECT_EQ(m_window->StatusPanelText(4), RouteLengthText(length));
    EXPECT_EQ(m_window->StatusPanelText(5), QStringLiteral("Chart issued 12/2009"));
    // Four list lines per leg: three points make two legs and eight lines; the insert test's four
    // points give twelve, the backspace test's two points give four.
    EXPECT_EQ(RouteList()->count(), 8);
    EXPECT_TRUE(RouteList()->currentText().startsWith(QStringLiteral("Start ")));
    EXPECT_TRUE(m_window->MenuEnabled(QStringLiteral("mnuRouteSave")));
    EXPECT_TRUE(m_window->MenuEnabled(QStringLiteral("mnuCalcCOG")));
    // Both counters count points, 3, while RouteLegs().size() is 4 because the points begin at
    // index 1.
    EXPECT_EQ(ChartWindow().RoutePointCount, 3);
    EXPECT_EQ(ChartWindow().RouteSize, 3);
}

TEST_F(frmChartTest, DraggingARoutePointMovesItAndRelinksTheLegs)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}});
    // A course-over-ground point is added so the drag can be shown to leave the track alone.
    CogTrack().append(CogPoint{50.6f, -1.5f, 10.0f, 66, 2026});
    Item("mnuRouteDrag")->trigger();
    // The drag item toggles RouteDragOn: the first trigger sets -1, the one at the end of the test
    // sets 0.
    EXPECT_EQ(State().RouteDragOn, -1);
    EXPECT_EQ(m_window->StatusPanelText(1), QStringLiteral("Mode = Route Drag; RIGHT Mouse hold & drag"));

    MoveTo(50.52f, -1.45f); // far from every point: nothing caught
    EXPECT_EQ(State().HighlightState, 0);
    MoveTo(50.705f, -1.505f); // within a mile of point 2
    EXPECT_EQ(State().HighlightState, -1);
    // DragPointIndex indexes RouteLegs, where the first point is at 1, so 2 is the point laid at
    // 50.7, -1.5.
    EXPECT_EQ(State().DragPointIndex, 2);
    // Button 2 held while moving carries the caught point; the capture is kept until the release
    // below.
    MoveTo(50.706f, -1.506f, 2); // the right button takes the caught point along
    MoveTo(50.8f, -1.6f, 2);
    MoveTo(50.85f, -1.65f, 2); // still the same point although it is now far away
    const QPoint p = Pixel(50.85f, -1.65f);
    m_window->oGdViewer_MouseUp(2, 0, p.x(), p.y());

    // Only the dragged point moves, and the legs on both sides are relinked so each leg's
    // destination is the next leg's start.
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.5, -1.5}, {50.85, -1.65}, {50.7, -1.2}}));
    EXPECT_FLOAT_EQ(RouteLegs()[1].DestLat, RouteLegs()[2].StartLat);
    EXPECT_FLOAT_EQ(RouteLegs()[2].DestLon, RouteLegs()[3].StartLon);
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_EQ(State().HighlightState, 0);
    // Item 1 of the list is rebuilt after the drag and starts with the destination label.
    EXPECT_TRUE(RouteList()->itemText(1).startsWith(QStringLiteral("To      :")));
    EXPECT_TRUE(m_window->windowTitle().endsWith(RouteCaptionText(RouteDistance(RouteLegs()))));

    // A right press in drag mode opens no popup; with the dividers on it would.
    Item("mnuRouteDrag")->trigger();
    EXPECT_EQ(State().RouteDragOn, 0);
}

TEST_F(frmChartTest, InsertAndDeleteAskFirstByKeyAndByPopup)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}});

    // No: nothing inserted, but the mode and the selection are reset.
    MoveTo(50.6f, -1.5f);
    // The mode is forced to point-marked so the No answer can be seen to reset it to route
    // creation.
    ChartWindow().MouseMode = MouseModeRoutePointMarked;
    m_messages.answer(MessageAnswer::No);
    // Key 45 asks "Insert a route point?" once; with No, RouteLegs keeps 4 entries, i.e. three
    // points.
    m_window->oGdViewer_KeyDown(45, 0);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("Insert a route point?"));
    EXPECT_EQ(m_messages.messages()[0].title, QStringLiteral("Insert Point"));
    EXPECT_EQ(RouteLegs().size(), 4);
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRouteCreation);

    m_messages.clear();
    m_messages.answer(MessageAnswer::Yes);
    // Yes inserts at the marked point 50.6, -1.5, which lands between the first and second points,
    // giving four points and twelve list lines.
    m_window->oGdViewer_KeyDown(45, 0);
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.5, -1.5}, {50.6, -1.5}, {50.7, -1.5}, {50.7, -1.2}}));
    EXPECT_EQ(RouteList()->count(), 12);
    EXPECT_TRUE(m_messages.messages().size() == 1);

    // The popup's Delete is the Delete key: the point nearest the marked point goes.
    m_messages.clear();
    m_messages.answer(MessageAnswer::Yes);
    // The marked point lies about 0.01 degree from the last point, 50.7, -1.2, so that point is
    // the nearest and is removed.
    MoveTo(50.69f, -1.21f);
    Item("mnuPUDeleteRoutePoint")->trigger();
    EXPECT_EQ(m_messages.messages().value(0).title, QStringLiteral("Delete Route Point"));
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.5, -1.5}, {50.6, -1.5}, {50.7, -1.5}}));
    EXPECT_TRUE(m_window->windowTitle().endsWith(RouteCaptionText(RouteDistance(RouteLegs()))));

    // A picked chart waypoint is offered next when the route point is kept.
    m_messages.clear();
    // HighlightKind 1 marks a chart waypoint as picked, as the mark-key test shows; two No answers
    // are queued for the two questions that follow.
    State().HighlightKind = 1;
    m_messages.answer(MessageAnswer::No);
    m_messages.answer(MessageAnswer::No);
    m_window->oGdViewer_KeyDown(46, 0);
    // Both questions are asked in this order, and keeping the route point leaves the three points
    // (4 entries) untouched.
    EXPECT_EQ(m_messages.texts(), QStringList({QStringLiteral("Delete a route point?"), QStringLiteral("Delete the waypoint?")}));
    EXPECT_EQ(RouteLegs().size(), 4);

    // Insert needs two points.
    ClearRoute(RouteLegs());
    m_messages.clear();
    m_messages.answer(MessageAnswer::Yes);
    m_window->oGdViewer_KeyDown(45, 0);
    EXPECT_EQ(m_messages.texts().value(1), QStringLiteral("You need to have entered at least 2 points - nothing done"));
}

TEST_F(frmChartTest, PopupEnablesInsertAndDeleteByTheRoutesSize)
{
    const struct {
        QList<GeoPoint> route;
        bool insert;
        bool remove;
    } cases[] = {{{}, false, false}, {{{50.5f, -1.5f}}, false, true}, {{{50.5f, -1.5f}, {50.7f, -1.5f}}, true, true}};
    for (const auto &c : cases) {
        ClearRoute(RouteLegs());
        // ClearRoute is given only the legs, so the window's point counter is reset here too
        // before laying again.
        ChartWindow().RoutePointCount = 0;
        Lay(c.route);
        const QPoint p = Pixel(50.6f, -1.4f);
        // A right press and release away from the points opens the popup whose items are then
        // checked.
        m_window->oGdViewer_MouseDown(2, 0, p.x(), p.y());
        m_window->oGdViewer_MouseUp(2, 0, p.x(), p.y());
        EXPECT_EQ(m_window->MenuEnabled(QStringLiteral("mnuPUInsert")), c.insert) << c.route.size();
        EXPECT_EQ(m_window->MenuEnabled(QStringLiteral("mnuPUDeleteRoutePoint")), c.remove) << c.route.size();
    }
}

TEST_F(frmChartTest, EscapeClearsResultsFirstThenTheRouteAndTheTime)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    CogTrack().append(CogPoint{50.6f, -1.5f, 10.0f, 66, 2026});
    // Results are faked: a computed flag, a COG count on leg 1, a track point and a user-set time
    // of 15.5 hours.
    RouteLegs()[1].CogPointCount = 4;
    State().RouteCalculatedFlag = 1;
    State().TimeSetByUser = -1;
    State().SelectedTimeOfDay = 15.5f;
    ChartWindow().SavedTime.UserSetTime = 0;

    // The first Escape clears only the results, without a question: the flag and the leg's COG
    // count go to 0, while the route (3 entries, two points), the track and the user time stay.
    m_window->oGdViewer_KeyDown(27, 0);
    EXPECT_EQ(State().RouteCalculatedFlag, 0);
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_EQ(RouteLegs()[1].CogPointCount, 0);
    EXPECT_EQ(RouteLegs().size(), 3);
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 15.5f);

    // The clock is moved so the reset time is visible: 11:30 becomes 11 + 30/60 = 11.5 hours on
    // day 8.
    m_now = QDateTime(QDate(2026, 3, 8), QTime(11, 30, 0));
    m_messages.answer(MessageAnswer::Yes);
    m_window->oGdViewer_KeyDown(27, 0);
    EXPECT_EQ(RouteLegs().size(), 1);
    EXPECT_EQ(ChartWindow().RoutePointCount, 0);
    EXPECT_FLOAT_EQ(ChartWindow().RouteDistance, 0.0f);
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 11.5f);
    EXPECT_EQ(State().SelectedDay, 8);
    EXPECT_EQ(State().TimeSetByUser, 0);
    EXPECT_TRUE(m_window->StatusPanelText(4).isEmpty()); // emptied, and no length of 0.0 written
    EXPECT_TRUE(RouteList()->isHidden());
    // Once hidden, the list shows its placeholder text rather than a route line.
    EXPECT_EQ(RouteList()->currentText(), QStringLiteral("RouteDetails"));
    EXPECT_FALSE(m_window->MenuEnabled(QStringLiteral("mnuRouteSave")));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 11:30  8/3/2026  "));
    // The results went without a question; the route only after one.
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Clear route?")});
}

TEST_F(frmChartTest, ClearAsksAboutResultsThenAboutTheRoute)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    State().RouteCalculatedFlag = 1;
    // While results exist, the clear item asks about them first; No keeps the flag at 1 and the
    // route untouched.
    m_messages.answer(MessageAnswer::No);
    Item("mnurouteclear")->trigger();
    EXPECT_EQ(State().RouteCalculatedFlag, 1);
    m_messages.answer(MessageAnswer::Yes);
    // Yes clears the results but still keeps the route (3 entries); only the next trigger, with no
    // results left, asks about the route.
    Item("mnurouteclear")->trigger();
    EXPECT_EQ(State().RouteCalculatedFlag, 0);
    EXPECT_EQ(RouteLegs().size(), 3);
    m_messages.answer(MessageAnswer::Yes);
    Item("mnurouteclear")->trigger();
    EXPECT_EQ(Questions(), QStringList({QStringLiteral("Clear existing route results?"),
                                               QStringLiteral("Clear existing route results?"), QStringLiteral("Clear route?")}));
    EXPECT_EQ(RouteLegs().size(), 1);

    // Save needs a route.
    m_messages.clear();
    // Saving with no route gives a message whose two lines are joined by CR LF.
    Item("mnuSaveCurrentRoute")->trigger();
    EXPECT_EQ(m_messages.texts(), QStringList({QStringLiteral("Nothing to save.\r\nCreate a route before saving.")}));
}

TEST_F(frmChartTest, BackspaceAndReverseEditTheRoute)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}});
    // Reverse flips the order; Backspace then drops the last point of the reversed route, leaving
    // two points and four list lines.
    Item("mnuRouteReverse")->trigger();
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.7, -1.2}, {50.7, -1.5}, {50.5, -1.5}}));
    m_window->oGdViewer_KeyDown(8, 0);
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.7, -1.2}, {50.7, -1.5}}));
    EXPECT_EQ(ChartWindow().RoutePointCount, 2);
    EXPECT_EQ(RouteList()->count(), 4);
}

TEST_F(frmChartTest, DividersMeasureFromTheShiftClickedReferencePoint)
{
    // Dividers on sets DividersOn to -1, checks the item and shows the divider popup items.
    Item("mnuDividersOn")->trigger();
    EXPECT_EQ(State().DividersOn, -1);
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuDividersOn")));
    EXPECT_TRUE(m_window->MenuVisible(QStringLiteral("mnuPUDivHome")));
    EXPECT_TRUE(m_window->MenuVisible(QStringLiteral("mnuPuSepDiv")));
    EXPECT_EQ(m_window->StatusPanelText(1), QStringLiteral("Mode = Dividers (Shift + Click sets zero point)"));

    // The click is snapped through viewer pixels, so the reference lands within 0.002 degree of
    // 50.5.
    Click(50.5f, -1.5f, 1); // reference point; no route point is laid
    EXPECT_EQ(RouteLegs().size(), 1);
    EXPECT_NEAR(State().DividerRefLat, 50.5f, 0.002f);
    // Moving 0.2 degree north is 12 minutes of arc, hence a range near 12 that must also match
    // RangeBearing to float precision.
    MoveTo(50.7f, -1.5f);
    const RangeAndBearing expected = RangeBearing(State().DividerRefLat, State().DividerRefLon,
                                                  State().MarkedPoint.Lat, State().MarkedPoint.Lon);
    EXPECT_NEAR(State().DividerRange, 12.0f, 0.2f);
    EXPECT_FLOAT_EQ(State().DividerRange, expected.distance);
    EXPECT_TRUE(m_window->CursorPanelLines().value(2).startsWith(QStringLiteral("Range 12.")));

    // A click with modifier 0 sets the dividers' end point, again within pixel rounding.
    Click(50.6f, -1.4f, 0); // the second point
    EXPECT_NEAR(State().DividerEndLat, 50.6f, 0.002f);

    // Turning dividers off also turns drag mode off, zeroes the end point and hides the divider
    // popup item.
    State().RouteDragOn = -1;
    Item("mnuDividersOn")->trigger();
    EXPECT_EQ(State().DividersOn, 0);
    EXPECT_EQ(State().RouteDragOn, 0);
    EXPECT_FLOAT_EQ(State().DividerEndLat, 0.0f);
    EXPECT_FALSE(m_window->MenuVisible(QStringLiteral("mnuPUDivHome")));
}

TEST_F(frmChartTest, ClockRefreshesTheCaptionOnTheSixHundredAndFirstTick)
{
    int stateUpdates = 0;
    // The reference-port hook is replaced to count how often the clock tick updates port states.
    ChartWindowServices().UpdateRefPortStates = [&](bool, float) { ++stateUpdates; };
    m_now = QDateTime(QDate(2026, 3, 7), QTime(9, 20, 0));
    // Through 600 ticks the caption keeps 09:05 although the clock reads 09:20, and no port update
    // happens; tick 601 refreshes both once.
    for (int i = 0; i < 600; ++i)
        m_window->Timer1_Timer();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  "));
    EXPECT_EQ(stateUpdates, 0);
    m_window->Timer1_Timer();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:20  7/3/2026  "));
    EXPECT_EQ(stateUpdates, 1);

    // Realtime mode drops a fixed time and the course over ground.
    State().TimeSetByUser = -1;
    // A fixed time of 20.0 is set so realtime mode can be seen to drop it: the caption then shows
    // the clock's 09:20.
    State().SelectedTimeOfDay = 20.0f;
    CogTrack().append(CogPoint{});
    Item("mnuselrealtime")->trigger();
    EXPECT_EQ(State().TimeSetByUser, 0);
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:20  7/3/2026  "));
}

TEST_F(frmChartTest, KeysZoomAtTheMarkedPointAndStepBrightness)
{
    MoveTo(50.5f, -1.5f);
    // Zoom starts at 1.0 so each key's effect is a known value: 1.2 after key 187 with modifier 1,
    // then 0.7 for the state after key 79, then 0.4 on the view after key 52.
    m_window->View()->SetZoom(1.0);
    m_window->oGdViewer_KeyDown(187, 1); // Shift+"=" zooms in
    EXPECT_FLOAT_EQ(State().ChartZoom, 1.2f);
    EXPECT_NEAR(m_window->View()->Zoom(), 1.2, 1e-6);
    m_window->oGdViewer_KeyDown(79, 0);
    EXPECT_FLOAT_EQ(State().ChartZoom, 0.7f);
    m_window->oGdViewer_KeyDown(52, 0);
    EXPECT_NEAR(m_window->View()->Zoom(), 0.4, 1e-6);
    EXPECT_EQ(frmChart::VirtualKeyOf(Qt::Key_Plus, 0), 107); // the keypad's "+" is no zoom key

    // Ten presses of key 120 end at level 10; each press of 121 then adds 10, so one press gives
    // 20 and eight more give 100.
    for (int i = 0; i < 10; ++i)
        m_window->oGdViewer_KeyDown(120, 0);
    EXPECT_EQ(m_window->BrightnessLevel(), 10);
    m_window->oGdViewer_KeyDown(121, 0);
    EXPECT_EQ(m_window->BrightnessLevel(), 20);
    for (int i = 0; i < 8; ++i)
        m_window->oGdViewer_KeyDown(121, 0);
    EXPECT_EQ(m_window->BrightnessLevel(), 100);
    // At level 100 the view's own brightness reads 0.
    EXPECT_EQ(m_window->View()->Brightness(), 0);
}

TEST_F(frmChartTest, AMissingChartImageIsReportedOnceAndKeepsTheSettings)
{
    const QString chartPath = Configuration().ChartPath.text();
    // An empty image stands in for a chart image that failed to load; two pointer moves must give
    // only one message.
    m_window->View()->SetImage(QImage());
    m_window->oGdViewer_MouseMove(0, 0, 10, 10);
    m_window->oGdViewer_MouseMove(0, 0, 20, 20);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_TRUE(m_messages.messages()[0].text.startsWith(QStringLiteral("Error in Chart File\r\n")));
    // The error leaves the configured chart path unchanged and the window open.
    EXPECT_EQ(Configuration().ChartPath.text(), chartPath);
    EXPECT_TRUE(m_window->isVisible());
}

// The image of the last chart stays on show when the chart chosen after it has no calibration
// (its image could not be loaded): the pointer's moves, in either input, then read no position
// off it, and the lack is told once.
TEST_F(frmChartTest, AChartWithoutCalibrationUnderTheImageIsReportedOnce)
{
    // The marked point is kept to show that no event below moves it.
    const ProgramState::Position marked = State().MarkedPoint;
    // A default ChartRecord has no calibration under the still-shown image.
    CurrentChart() = ChartRecord{};
    // Each input, mouse (-1) and touch (0), gets a plain move, a button-2 move and a press, six
    // events in all, yet only one message.
    for (const int16_t input : {-1, 0}) {
        Configuration().MouseAttached = input;
        m_window->oGdViewer_MouseMove(0, 0, 10, 10);
        m_window->oGdViewer_MouseMove(2, 0, 20, 20);
        m_window->oGdViewer_MouseDown(1, 1, 20, 20);
    }
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_TRUE(m_messages.messages()[0].text.startsWith(QStringLiteral("Error in Chart File\r\n")));
    EXPECT_TRUE(m_messages.messages()[0].text.contains(QStringLiteral("no calibration")));
    EXPECT_EQ(State().MarkedPoint, marked);
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(frmChartTest, MouseTouchSwitchFlipsCaptionAndPopupItems)
{
    // Starting from mouse input, one trigger switches to touch (0), flips the caption and unchecks
    // the item.
    Configuration().MouseAttached = -1;
    Item("mnuConfigMouseAttached")->trigger();
    EXPECT_EQ(Configuration().MouseAttached, 0);
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuConfigMouseAttached")), QStringLiteral("Touch Input (Click for Mouse Input)"));
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuConfigMouseAttached")));
    for (const char *name : {"mnuPUSetCursorPos", "mnuPUSep10"})
        EXPECT_TRUE(m_window->MenuVisible(QLatin1String(name))) << name;
    for (const char *name : {"mnuPUTidalHeightDetails", "mnuPUTidalStreamDetails", "mnuPUSep3"})
        EXPECT_FALSE(m_window->MenuVisible(QLatin1String(name))) << name;
    // Stored at once.
    ConfigurationRecord stored;
    // The setting is reread from the app-data folder, so the switch must have written it at once.
    ASSERT_EQ(LoadConfiguration(m_folders.appDataFolder, stored), ConfigurationLoad::ReadFine);
    EXPECT_EQ(stored.MouseAttached, 0);

    // In touch input a press lays nothing; "Add Route Point" lays at the touch cursor.
    Click(50.5f, -1.5f, 1);
    EXPECT_EQ(RouteLegs().size(), 1);
    const QPoint cursor = Pixel(50.6f, -1.4f);
    // The touch cursor is held in the configuration as viewer pixels, taken here from the position
    // 50.6, -1.4.
    Configuration().CursorX = cursor.x();
    Configuration().CursorY = cursor.y();
    Item("mnuPURouteAdd")->trigger();
    EXPECT_EQ(Rounded(), (QList<QPointF>{{50.6, -1.4}}));

    Item("mnuConfigMouseAttached")->trigger();
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuConfigMouseAttached")), QStringLiteral("Mouse in Use (Click for Touch Input)"));
    EXPECT_FALSE(m_window->MenuVisible(QStringLiteral("mnuPUSetCursorPos")));
}

TEST_F(frmChartTest, MarkKeyPicksTheLastItemInsideTheSearchCircle)
{
    // With radius 2, both waypoints lie inside: from the mark at 50.505 they are 0.005 and 0.015
    // degree away, about 0.3 and 0.9 minutes of arc.
    Configuration().SearchCircleRadius = 2.0f;
    ChartGpxSet().waypoints = {GpxWaypoint{50.5f, -1.5f, QStringLiteral("Near"), {}, {}},
                               GpxWaypoint{50.52f, -1.5f, QStringLiteral("Later"), {}, {}}};
    MoveTo(50.505f, -1.5f);
    // Key 77 picks index 1, the later waypoint, although index 0 is nearer, and turns the
    // highlight on (-1).
    m_window->oGdViewer_KeyDown(77, 0);
    EXPECT_EQ(State().HighlightKind, 1);
    EXPECT_EQ(State().HighlightIndex, 1); // the later one, though the first is nearer
    EXPECT_EQ(State().HighlightOn, -1);

    // With a route, a route point near the mark is picked instead and marks the mode.
    Lay({{50.6f, -1.4f}, {50.51f, -1.5f}});
    MoveTo(50.505f, -1.5f);
    m_window->oGdViewer_KeyDown(77, 0);
    EXPECT_EQ(State().HighlightKind, 2);
    EXPECT_EQ(State().DragPointIndex, 2);
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRoutePointMarked);
    EXPECT_EQ(m_window->StatusPanelText(1), QStringLiteral("Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))"));
}

TEST_F(frmChartTest, TimeKeyJumpsToTheNearestTrackPointAndParksTheTime)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    // The track is cleared before it is replaced with three points at 10, 11 and 12.25 hours along
    // the route.
    ClearCogTrack(CogTrack());
    CogTrack() = {CogPoint{50.5f, -1.5f, 10.0f, 66, 2026}, CogPoint{50.6f, -1.5f, 11.0f, 66, 2026},
                  CogPoint{50.7f, -1.5f, 12.25f, 66, 2026}};
    State().ShowCogTrack = -1;
    State().TimeSetByUser = 0;
    // The mark at 50.69 is nearest the third track point, step 2, whose 12.25 hours reads 12:15
    // and becomes a user-set time.
    MoveTo(50.69f, -1.5f);
    m_window->oGdViewer_KeyDown(84, 0);
    EXPECT_EQ(State().CogAnimationStep, 2);
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 12.25f);
    EXPECT_EQ(State().TimeSetByUser, -1);
    EXPECT_EQ(State().CogLabelText, QStringLiteral("ETA : 12:15  7 Mar")); // one leg: no cross-track error
    EXPECT_EQ(ChartWindow().SavedTime.TimeSaved, -1);
    // The time in force before the jump, the fixture's 09:05, i.e. 9 + 5/60 hours, is parked in
    // SavedTime.
    EXPECT_FLOAT_EQ(ChartWindow().SavedTime.TimeOfDay, 9.0f + 5.0f / 60.0f);
    EXPECT_TRUE(m_window->windowTitle().contains(QStringLiteral("12:15  7/3/2026")));

    // A second press moves the time again but keeps the first parked time.
    MoveTo(50.5f, -1.5f);
    // The second jump moves the time to the first track point's 10.0 hours, but the parked time
    // stays at the first one saved.
    m_window->oGdViewer_KeyDown(84, 0);
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 10.0f);
    EXPECT_FLOAT_EQ(ChartWindow().SavedTime.TimeOfDay, 9.0f + 5.0f / 60.0f);
}

TEST_F(frmChartTest, HidingTheToolbarWidensTheChartAndShowsItsButton)
{
    // The toolbar strip and its show button are found by object name so their visibility can be
    // checked.
    auto *strip = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
    auto *button = m_window->findChild<QWidget *>(QStringLiteral("cmdShowToolBar"));
    const int surface = m_window->centralWidget()->width();
    Configuration().ShowToolbar = 0;
    // Form_Resize applies the toolbar setting; with it off the strip hides and the show button
    // appears.
    m_window->Form_Resize();
    EXPECT_TRUE(strip->isHidden());
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(m_window->View()->width(), surface - 7); // 100 twips
    Configuration().ShowToolbar = -1;
    m_window->Form_Resize();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(m_window->View()->width(), surface - strip->width() - 7);
    // With the toolbar shown, the strip sits against the right edge of the central widget.
    EXPECT_EQ(strip->x(), surface - strip->width());
}

TEST_F(frmChartTest, ArrowKeysScrollByFourFifthsAndStopAtTheEdges)
{
    ChartView *view = m_window->View();
    // Zoom 2 and a centred scroll leave room to move in every direction; the displayed width must
    // stay under 600 for the steps below.
    view->SetZoom(2.0);
    view->SetScrollPosition(view->MaxScrollX() / 2, view->MaxScrollY() / 2);
    const QRect start = view->DisplayedArea();
    ASSERT_LT(start.width(), 600);

    m_window->oGdViewer_KeyDown(37, 0);
    // One left step moves by four fifths of the displayed width, rounded, with two pixels of
    // slack.
    EXPECT_NEAR(view->DisplayedArea().left(), start.left() - std::lround(start.width() * 0.8), 2);
    for (int i = 0; i < 10; ++i)
        m_window->oGdViewer_KeyDown(37, 0);
    // Repeated steps stop at the left edge and never change the zoom.
    EXPECT_EQ(view->DisplayedArea().left(), 0);
    EXPECT_DOUBLE_EQ(view->Zoom(), 2.0);
    for (int i = 0; i < 10; ++i)
        m_window->oGdViewer_KeyDown(82, 0); // R is Right
    // Scrolling right stops where the displayed area's right edge reaches 1200.
    EXPECT_EQ(view->DisplayedArea().left() + view->DisplayedArea().width(), 1200);

    // Modifier 2 on left, and modifier 1 on down, jump straight to the edge of that direction.
    m_window->oGdViewer_KeyDown(37, 2); // with a modifier: straight to the edge
    EXPECT_EQ(view->ScrollX(), 0);
    m_window->oGdViewer_KeyDown(40, 1);
    EXPECT_EQ(view->ScrollY(), view->MaxScrollY());
    m_window->oGdViewer_KeyDown(36, 0); // Home centres
    EXPECT_NEAR(view->ScrollX(), view->MaxScrollX() / 2.0, 1);
    EXPECT_NEAR(view->ScrollY(), view->MaxScrollY() / 2.0, 1);
}

// The whole load on the sample area shipped with the program.
TEST(frmChartSampleArea, StartsWithTheChartStatusBarAndCaption)
{
    // A temporary home is seeded with the sample files, and the clock is fixed at 09:05:40 for the
    // load.
    QTemporaryDir home;
    Folders folders;
    ASSERT_TRUE(test::SeedSampleHome(home, folders));
    ASSERT_TRUE(QFile::exists(folders.programFolder + QStringLiteral("/Charts/Sample Chart.l35")));
    SetClockSource([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 40)); });
    test::ScriptedMessages messages;

    {
        frmChart window;
        // Form_Load runs the whole startup on the seeded folders; the area restore flag must then
        // read -1.
        window.Form_Load(folders);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.View()->HasImage());
        EXPECT_GT(State().ChartZoom, 0.0f);
        EXPECT_EQ(window.Engine()->ViewAreaRestored, -1);
        EXPECT_TRUE(window.StatusPanelText(2).startsWith(QStringLiteral("Chart in use = "))) << window.StatusPanelText(2).toStdString();
        EXPECT_TRUE(window.StatusPanelText(5).startsWith(QStringLiteral("Chart issued ")));
        // The seconds of the fixed clock are dropped, so the caption reads 09:05.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  "));
        // The centre of the view is the marked point, on the chart.
        const ChartRecord &chart = CurrentChart();
        EXPECT_LT(State().MarkedPoint.Lat, chart.UpperLat);
        EXPECT_GT(State().MarkedPoint.Lat, chart.LowerLat);
        // Any message from the load fails the test, with all message texts printed.
        EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
    }
    // The fixed clock is removed only after the window has been destroyed at the end of the block
    // above.
    SetClockSource(nullptr);
}
