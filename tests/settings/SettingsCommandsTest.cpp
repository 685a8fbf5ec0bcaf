// The general settings window reached from the main window loaded on the sample sea area.

#include "core/CoreFolders.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "settings/SettingsCommands.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace velmora::test {
namespace {

// Each test gets a temporary home holding program, config and pictures folders, with the program
// folder seeded from the bundle. The main window is loaded with the settings commands installed, a
// fixed clock and empty hooks.
class SettingsFromTheChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three paths go in the order programFolder, appDataFolder, picturesFolder, as the
        // uses below show.
        m_folders = {m_home.filePath(QStringLiteral("program")), m_home.filePath(QStringLiteral("config")),
                     m_home.filePath(QStringLiteral("pictures"))};
        ASSERT_TRUE(SeedProgramFolder(m_folders.programFolder, QStringLiteral(VELMORA_BUNDLE_DIR)));
        // The folders the disclaimer window makes.
        QDir().mkpath(m_folders.appDataFolder);
        MakeDataFolder(m_folders.appDataFolder);
        MakeRoutesFolder(m_folders.programFolder);
        MakeWaypointsFolder(m_folders.programFolder);
        QDir().mkpath(m_folders.programFolder + QStringLiteral("/VelmoraFiles/My Dive Sites"));
        QDir().mkpath(m_folders.picturesFolder);
        // Resets the shared program state and points both it and the start-up values at this
        // test's folders before the window loads.
        State() = ProgramState{};
        State().AppDataFolder = m_folders.appDataFolder;
        Startup().DataFolder = m_folders.programFolder;
        ChartWindowServices() = ChartWindowHooks{};
        // A fixed clock keeps anything the window derives from the time the same on every run.
        SetClockSource([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 40)); });

        m_chart = std::make_unique<frmChart>();
        InstallSettingsCommands(*m_chart);
        m_chart->Form_Load(m_folders);
        // Loading the sample sea area must not raise any message; an ASSERT here ends the test
        // before its body runs.
        ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        // The window is destroyed before the hooks and the clock are cleared, so it never runs
        // without them.
        m_chart.reset();
        ChartWindowServices() = ChartWindowHooks{};
        SetClockSource(nullptr);
    }

    // Chooses "General Settings" and does `work` in the window while it is open.
    void WithSettingsWindow(const std::function<void(QDialog &)> &work)
    {
        bool opened = false;
        // Triggering the menu opens a modal window that runs its own event loop. The zero-delay
        // timer is queued first so that it fires inside that loop, while the window is open. An
        // ASSERT failure there leaves only the lambda.
        QTimer::singleShot(0, m_chart.get(), [&] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->objectName(), QStringLiteral("frmConfigureWrecks"));
            opened = true;
            work(*window);
            // Closing a window the work left open lets the modal loop, and so trigger(), return;
            // otherwise the test would hang.
            if (window->isVisible())
                window->reject();
        });
        m_chart->findChild<QAction *>(QStringLiteral("mnuConfigProgram"))->trigger();
        // Still false means no modal window appeared, so the queued check never ran.
        EXPECT_TRUE(opened);
    }

    QTemporaryDir m_home;
    Folders m_folders;
    ScriptedMessages m_messages;
    std::unique_ptr<frmChart> m_chart;
};

TEST_F(SettingsFromTheChart, StreamsOffHidesTheirItemsAndOnShowsThemAgain)
{
    const char *const items[] = {"mnuTideRollPlus", "mnuTideRollMinus", "mnuCalcCOG", "mnuRouteOptimise",
                                 "mnuShowTidalStreams"};
    // Stored flags use -1 for on and 0 for off, as the values after each OK below show.
    ASSERT_EQ(Configuration().UseTidalStreams, -1);
    ASSERT_EQ(Configuration().ShowConstructionVectors, -1);
    ASSERT_EQ(State().ConstructionVectorsShown, -1);

    WithSettingsWindow([](QDialog &window) {
        window.findChild<QCheckBox *>(QStringLiteral("chkUseTides"))->setChecked(false);
        window.findChild<QPushButton *>(QStringLiteral("cmdconfigok"))->click();
        EXPECT_FALSE(window.isVisible());
    });
    for (const char *item : items)
        EXPECT_FALSE(m_chart->MenuVisible(QLatin1String(item))) << item;
    // Turning streams off also clears the shown state of construction vectors, and turning them
    // back on restores the -1 set by ShowConstructionVectors.
    EXPECT_EQ(State().ConstructionVectorsShown, 0);
    EXPECT_EQ(Configuration().UseTidalStreams, 0);

    WithSettingsWindow([](QDialog &window) {
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("chkUseTides"));
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        window.findChild<QPushButton *>(QStringLiteral("cmdconfigok"))->click();
    });
    for (const char *item : items)
        EXPECT_TRUE(m_chart->MenuVisible(QLatin1String(item))) << item;
    EXPECT_EQ(State().ConstructionVectorsShown, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(SettingsFromTheChart, DoubleClickOnTheWindowShowsTheToolsMenu)
{
    ASSERT_FALSE(m_chart->MenuVisible(QStringLiteral("mnuTools")));
    WithSettingsWindow([](QDialog &window) {
        // The double click goes to the page of whichever tab is current.
        QWidget *page = window.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentWidget();
        // The bottom-right corner of the page lies below and beside its frames.
        const QPoint corner(page->width() - 3, page->height() - 3);
        // An empty spot is required so that the double click reaches the page itself, not a
        // control on it.
        ASSERT_EQ(page->childAt(corner), nullptr);
        QTest::mouseDClick(page, Qt::LeftButton, {}, corner);
    });
    // Closing the window with reject still leaves the Tools menu shown.
    EXPECT_TRUE(m_chart->MenuVisible(QStringLiteral("mnuTools")));
    // Cancelled: nothing stored.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

} // namespace
} // namespace velmora::test
