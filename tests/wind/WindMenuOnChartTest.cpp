// The wind windows reached from the main window's Wind menu, with the wind commands installed on
// the chart window as the program installs them.

#include "mainwindow/frmChart.h"
#include "platform/Folders.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "wind/WindCommands.h"
#include "wind/WindState.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

class WindMenuOnTheChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders = {m_dir.filePath(QStringLiteral("program")), m_dir.filePath(QStringLiteral("config")),
                     m_dir.filePath(QStringLiteral("pictures"))};
        for (const QString &f : {m_folders.programFolder, m_folders.appDataFolder, m_folders.picturesFolder})
            QDir().mkpath(f);
        QDir().mkpath(m_folders.appDataFolder + QStringLiteral("/VelmoraFiles"));
        State() = ProgramState{};
        Startup().DataFolder = m_folders.programFolder;
        State().AppDataFolder = m_folders.appDataFolder;
        ChartWindowServices() = ChartWindowHooks{};
        m_chart = std::make_unique<frmChart>();
        m_chart->Form_Load(m_folders);
        InstallWindCommands(*m_chart);
        m_messages.clear();
    }
    void TearDown() override
    {
        m_chart.reset();
        ChartWindowServices() = ChartWindowHooks{};
    }

    // Chooses "Import from GRIB File", sets its two boxes and closes it with "Close".
    void ChooseInGribWindow(bool gribWind, bool showWind)
    {
        bool opened = false;
        QTimer::singleShot(0, m_chart.get(), [&] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->objectName(), QStringLiteral("frmGribImport"));
            opened = true;
            window->findChild<QCheckBox *>(QStringLiteral("chkGribWind"))->setChecked(gribWind);
            window->findChild<QCheckBox *>(QStringLiteral("chkShowWind"))->setChecked(showWind);
            window->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        m_chart->findChild<QAction *>(QStringLiteral("mnuWindGribImport"))->trigger();
        EXPECT_TRUE(opened);
    }
    // The Wind menu's ticks: entered wind, GRIB wind, wind grid.
    std::array<bool, 3> ticks() const
    {
        return {m_chart->MenuChecked(QStringLiteral("mnuUserEntered")), m_chart->MenuChecked(QStringLiteral("mnuSmartMet")),
                m_chart->MenuChecked(QStringLiteral("mnuWindDisplay"))};
    }

    QTemporaryDir m_dir;
    Folders m_folders;
    test::ScriptedMessages m_messages;
    std::unique_ptr<frmChart> m_chart;
};

TEST_F(WindMenuOnTheChart, TheGribWindowsChoicesHoldAndTheWindMenuTicksThem)
{
    ASSERT_EQ(Configuration().UserEnteredWind, -1);
    ASSERT_EQ(ticks()[0], true);
    ASSERT_EQ(ticks()[1], false);

    ChooseInGribWindow(true, true);
    EXPECT_EQ(Configuration().UserEnteredWind, 0);
    EXPECT_EQ(Configuration().ShowWindGrid, -1);
    EXPECT_EQ(ticks(), (std::array{false, true, true}));
    const ConfigurationRecord stored = ReadConfigurationFile(m_folders.appDataFolder).record;
    EXPECT_EQ(stored.UserEnteredWind, 0);
    EXPECT_EQ(stored.ShowWindGrid, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();

    // A configuration folder that cannot be written: the choices hold for the run all the same,
    // and the user is told they were not kept.
    const QString files = m_folders.appDataFolder + QStringLiteral("/VelmoraFiles");
    ASSERT_TRUE(QDir(m_folders.appDataFolder).rename(QStringLiteral("VelmoraFiles"), QStringLiteral("Elsewhere")));
    test::WriteBytes(files, "a file where the folder should be");
    ChooseInGribWindow(false, false);
    EXPECT_EQ(Configuration().UserEnteredWind, -1);
    EXPECT_EQ(Configuration().ShowWindGrid, 0);
    EXPECT_EQ(ticks(), (std::array{true, false, false}));
    ASSERT_EQ(m_messages.texts().size(), 1);
    const QString kept = QStringLiteral("The GRIB wind settings apply for this run but could not be kept: ");
    EXPECT_TRUE(m_messages.texts()[0].startsWith(kept)) << m_messages.texts()[0].toStdString();
    EXPECT_GT(m_messages.texts()[0].size(), kept.size()) << "with the reason";

    // The menu's own switch then goes on from what the menu shows.
    m_messages.clear();
    QFile::remove(files);
    ASSERT_TRUE(QDir(m_folders.appDataFolder).rename(QStringLiteral("Elsewhere"), QStringLiteral("VelmoraFiles")));
    m_chart->findChild<QAction *>(QStringLiteral("mnuWindDisplay"))->trigger();
    EXPECT_EQ(Configuration().ShowWindGrid, -1);
    EXPECT_TRUE(ticks()[2]);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();
}

// A new wind source chosen in the GRIB window is the one the route's winds come from, as with the
// Wind menu's own switch; the same source chosen again leaves them as they are.
TEST_F(WindMenuOnTheChart, TheRoutesWindsFollowTheSourceChosenInTheGribWindow)
{
    const QList<GpxWaypoint> points{{50.5f, -1.5f, QStringLiteral("A"), {}, {}}, {50.6f, -1.2f, QStringLiteral("B"), {}, {}}};
    RouteLegs() = BuildRouteFromPoints(points, 5, 33, 100);
    ChartWindowServices().GetWindAt = [](float, float, int16_t, int16_t, float) {
        return std::optional<WindAtPoint>(WindAtPoint{21, 200});
    };
    const EnteredWind entered = CurrentEnteredWind();
    ASSERT_NE(entered.speed, 21);

    ChooseInGribWindow(true, false);
    EXPECT_EQ(RouteLegs()[1].WindSpeed, 21);
    EXPECT_EQ(RouteLegs()[1].WindDirection, 200);
    EXPECT_EQ(Wind().LegWinds[1][1], 21);

    RouteLegs()[1].WindSpeed = 33;
    ChooseInGribWindow(true, true);
    EXPECT_EQ(RouteLegs()[1].WindSpeed, 33) << "the source did not change";

    ChooseInGribWindow(false, true);
    EXPECT_EQ(RouteLegs()[1].WindSpeed, entered.speed);
    EXPECT_EQ(RouteLegs()[1].WindDirection, entered.direction);
    EXPECT_EQ(ticks(), (std::array{true, false, true}));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();
}

} // namespace
} // namespace velmora
