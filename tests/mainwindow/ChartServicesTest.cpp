/*
 * Tests the chart services seam that other code reaches through Chart(). With nothing installed,
 * the calls listed in the first test do nothing, and queries answer false, zero, empty or null.
 * SetChart installs a ChartServices implementation that gets each call until SetChart(nullptr)
 * takes it out again. Building a frmChart installs the window itself, a later window takes over,
 * and destroying an earlier one leaves the later install in place. The window's timers, menu items
 * and route list are reached by their object names, and the fixture clears the install after each
 * test.
 */
#include "core/ChartServices.h"
#include "mainwindow/frmChart.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace velmora;

namespace {

// The four timers each loop goes through; in the name test each one is switched on alone to show
// that its state is kept apart from the other three.
constexpr ChartTimer kTimers[] = {ChartTimer::Timer1, ChartTimer::CommsTimer, ChartTimer::ReplayTimer,
                                  ChartTimer::TimerAnimate};

// Records the calls that reach it.
class RecordingChart : public ChartServices {
public:
    // Kept in call order, because the test compares the whole list against the calls it made.
    QStringList calls;

    void UpdateStatusBar() override { calls << QStringLiteral("UpdateStatusBar"); }
    void LocatePoint(float lat, float lon) override
    {
        // QString::arg on a float gives the shortest text, so 50.5 and -1.25 come out as
        // "LocatePoint 50.5 -1.25".
        calls << QStringLiteral("LocatePoint %1 %2").arg(lat).arg(lon);
    }
    void SetMenuEnabled(const QString &name, bool enabled) override
    {
        // QString::arg on a bool gives the number, so true comes out as "SetMenuEnabled
        // mnurtegpsupload 1".
        calls << QStringLiteral("SetMenuEnabled %1 %2").arg(name).arg(enabled);
    }
    // True only for CommsTimer, so the test can tell this answer from the do-nothing default's
    // false for the same timer.
    bool TimerEnabled(ChartTimer timer) const override { return timer == ChartTimer::CommsTimer; }
};

// Any installed services are removed again, whatever a test leaves behind.
class ChartServicesTest : public ::testing::Test {
protected:
    // The recorder in one test lives on that test's stack, so the install is cleared here to keep
    // a dangling pointer from reaching the next test.
    void TearDown() override { SetChart(nullptr); }
};

} // namespace

TEST_F(ChartServicesTest, WithoutMainWindowEveryCallDoesNothing)
{
    // Cleared here as well, so this test sees the do-nothing services whatever ran before it.
    SetChart(nullptr);
    ChartServices &chart = Chart();

    chart.UpdateStatusBar();
    chart.UpdateCaption();
    chart.UpdateRouteCombo();
    chart.SetStatusPanelText(1, QStringLiteral("Refreshing Display"));
    chart.SetRouteListVisible(true);
    chart.SetRouteListEnabled(true);
    chart.ClearRouteList();
    chart.AddRouteListItem(QStringLiteral("From"));
    chart.InsertRouteListItem(0, QStringLiteral(" "));
    chart.RemoveRouteListItem(3);
    chart.SetRouteListIndex(0);
    chart.SetRouteListText(QStringLiteral("Results"));
    chart.EnableRouteMenus();
    chart.DisableRouteMenus();
    chart.AnimateMenusEnable();
    chart.AnimateMenusDisable();
    chart.SetMenuVisible(QStringLiteral("mnuTools"), true);
    chart.SetMenuEnabled(QStringLiteral("mnuRouteResults"), true);
    chart.SetMenuChecked(QStringLiteral("mnuDividersOn"), true);
    chart.SetMenuCaption(QStringLiteral("mnuGPSReplayPause"), QStringLiteral("Resume Log Replay"));
    chart.RefreshChart();
    chart.DrawChart();
    chart.RefreshThumbnail();
    chart.LocatePoint(50.0f, -1.0f);
    chart.LocateGPS(50.0f, -1.0f);
    chart.CursorInfoText(QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"));
    chart.Timer1Routine();
    chart.SetGpsDetailsVisible(true);
    chart.SetGpsLabelText(QString());
    chart.SetSettingsButtonPicture(4, QStringLiteral("/res/configdisgps.bmp"));
    chart.SetCrossPointer();
    // Setting an interval and switching a timer on are both dropped, so afterwards it still reads
    // as off with interval 0.
    for (ChartTimer timer : kTimers) {
        chart.SetTimerInterval(timer, 30000);
        chart.SetTimerEnabled(timer, true);
        EXPECT_FALSE(chart.TimerEnabled(timer)) << TimerName(timer).toStdString();
        EXPECT_EQ(chart.TimerInterval(timer), 0);
    }

    // Queries answer as a window with nothing on it would, so callers take their quiet paths.
    EXPECT_FALSE(chart.MenuVisible(QStringLiteral("mnuTools")));
    EXPECT_FALSE(chart.MenuEnabled(QStringLiteral("mnuRouteResults")));
    EXPECT_FALSE(chart.MenuChecked(QStringLiteral("mnuDividersOn")));
    EXPECT_TRUE(chart.MenuCaption(QStringLiteral("mnuGPSReplayPause")).isEmpty());
    EXPECT_TRUE(chart.RouteListText().isEmpty());
    EXPECT_FALSE(chart.WindowMinimized());
    EXPECT_TRUE(chart.WindowGeometry().isNull());
    EXPECT_TRUE(chart.ToolbarStripGeometry().isNull());
}

TEST_F(ChartServicesTest, CallsReachInstalledServicesUntilRemoved)
{
    RecordingChart recorder;
    SetChart(&recorder);

    Chart().UpdateStatusBar();
    Chart().LocatePoint(50.5f, -1.25f);
    Chart().SetMenuEnabled(QStringLiteral("mnurtegpsupload"), true);
    // Not recorded, which is why the expected list below has three entries for four calls.
    Chart().UpdateCaption(); // not overridden: the default does nothing
    EXPECT_TRUE(Chart().TimerEnabled(ChartTimer::CommsTimer));
    EXPECT_EQ(recorder.calls, QStringList({QStringLiteral("UpdateStatusBar"), QStringLiteral("LocatePoint 50.5 -1.25"),
                                           QStringLiteral("SetMenuEnabled mnurtegpsupload 1")}));

    // Once the recorder is removed, the calls go back to the default: the recorder's count stays
    // at 3 and CommsTimer reads as off again.
    SetChart(nullptr);
    Chart().UpdateStatusBar();
    EXPECT_FALSE(Chart().TimerEnabled(ChartTimer::CommsTimer));
    EXPECT_EQ(recorder.calls.size(), 3);
}

TEST_F(ChartServicesTest, MainWindowInstallsItselfAndNeverLeavesADanglingInstall)
{
    auto first = std::make_unique<frmChart>();
    EXPECT_EQ(first->objectName(), QStringLiteral("frmChart"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Velmora"));
    // Building the window is enough to install it; no SetChart call is made.
    EXPECT_EQ(&Chart(), static_cast<ChartServices *>(first.get()));

    // A later window takes over; destroying the earlier one must not remove it.
    auto second = std::make_unique<frmChart>();
    // The earlier window is destroyed while the later one is installed, and Chart() must still
    // give the later one.
    first.reset();
    EXPECT_EQ(&Chart(), static_cast<ChartServices *>(second.get()));

    const ChartServices *gone = second.get();
    second.reset();
    // After the last window goes, Chart() no longer gives it, and the two calls that follow go to
    // whatever Chart() gives now.
    EXPECT_NE(&Chart(), gone);
    Chart().UpdateStatusBar();
    Chart().SetMenuEnabled(QStringLiteral("mnuRouteResults"), true);
}

TEST_F(ChartServicesTest, MainWindowReachesItsControlsByName)
{
    frmChart window;
    auto *routeList = window.findChild<QComboBox *>(QStringLiteral("cmbRoute"));
    auto *frame = window.findChild<QFrame *>(QStringLiteral("Frame1"));
    auto *label = window.findChild<QLabel *>(QStringLiteral("lblGPS"));
    // Stops the test before any missing control is used below.
    ASSERT_TRUE(routeList && frame && label);

    ChartServices &chart = Chart();

    // Each timer answers to its own name and to no other.
    for (ChartTimer timer : kTimers) {
        SCOPED_TRACE(TimerName(timer).toStdString());
        chart.SetTimerEnabled(timer, true);
        chart.SetTimerInterval(timer, 30000);
        // With one timer switched on, only that timer reads as on.
        for (ChartTimer other : kTimers)
            EXPECT_EQ(chart.TimerEnabled(other), other == timer);
        EXPECT_EQ(chart.TimerInterval(timer), 30000);
        chart.SetTimerEnabled(timer, false);
        EXPECT_FALSE(chart.TimerEnabled(timer));
    }

    // Plain items and menus with items of their own alike.
    for (const QString &name : {QStringLiteral("mnuRouteResults"), QStringLiteral("mnuTools")}) {
        SCOPED_TRACE(name.toStdString());
        chart.SetMenuVisible(name, false);
        chart.SetMenuEnabled(name, false);
        chart.SetMenuChecked(name, true);
        chart.SetMenuCaption(name, QStringLiteral("Resume Log Replay"));
        EXPECT_FALSE(chart.MenuVisible(name));
        EXPECT_FALSE(chart.MenuEnabled(name));
        EXPECT_TRUE(chart.MenuChecked(name));
        EXPECT_EQ(chart.MenuCaption(name), QStringLiteral("Resume Log Replay"));
        chart.SetMenuVisible(name, true);
        chart.SetMenuChecked(name, false);
        EXPECT_TRUE(chart.MenuVisible(name));
        EXPECT_FALSE(chart.MenuChecked(name));
    }
    // An unknown name is ignored, and asking about it gives false.
    chart.SetMenuEnabled(QStringLiteral("mnuNoSuchItem"), true);
    EXPECT_FALSE(chart.MenuEnabled(QStringLiteral("mnuNoSuchItem")));

    // The route list as the optimisation results window leaves it: seven lines moved in, then
    // the lines at 3, 3, 1 and 0 removed and the first remaining one made current.
    chart.SetRouteListText(QStringLiteral("RouteDetails"));
    chart.ClearRouteList();
    EXPECT_EQ(routeList->count(), 0);
    EXPECT_TRUE(chart.RouteListText().isEmpty());
    for (int i = 0; i < 7; ++i)
        chart.AddRouteListItem(QStringLiteral("L%1").arg(i));
    // Traced: L0 to L6, removing at 3 leaves L0 L1 L2 L4 L5 L6, at 3 again leaves L0 L1 L2 L5 L6,
    // at 1 leaves L0 L2 L5 L6, and at 0 leaves L2 L5 L6.
    for (int index : {3, 3, 1, 0})
        chart.RemoveRouteListItem(index);
    chart.SetRouteListIndex(0);
    // The blank is put in front after L2 was made current, and the current line stays L2.
    chart.InsertRouteListItem(0, QStringLiteral(" "));
    QStringList lines;
    for (int i = 0; i < routeList->count(); ++i)
        lines << routeList->itemText(i);
    EXPECT_EQ(lines, QStringList({QStringLiteral(" "), QStringLiteral("L2"), QStringLiteral("L5"), QStringLiteral("L6")}));
    EXPECT_EQ(chart.RouteListText(), QStringLiteral("L2"));
    chart.SetRouteListVisible(false);
    EXPECT_TRUE(routeList->isHidden());

    chart.SetGpsDetailsVisible(false);
    chart.SetGpsLabelText(QString());
    // Hiding the GPS details hides Frame1, and an empty label text clears lblGPS.
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(label->text().isEmpty());
}
