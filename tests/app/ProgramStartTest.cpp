#include "ProgramStart.h"

#include "TestSupport.h"
#include "app/Frmdisclaimer.h"
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/WindSettingsRecord.h"
#include "routefiles/GpxWriter.h"
#include "settings/FirstRunSetup.h"
#include "streams/HarmonicStreamGrid.h"
#include "wrecks/UserDiveSites.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The three folders of a fresh home inside `home`, the program folder given the sample area as
// the program gives it (found beside the built program, as an installed one finds it); empty
// folders when the sample cannot be copied.
Folders SeededHome(const QTemporaryDir &home)
{
    Folders folders{home.filePath(QStringLiteral("program")), home.filePath(QStringLiteral("config")),
                    home.filePath(QStringLiteral("pictures"))};
    for (const QString &f : {folders.programFolder, folders.appDataFolder, folders.picturesFolder})
        QDir().mkpath(f);
    if (!SeedProgramFolder(folders.programFolder, BundledSampleFolder(QStringLiteral(VELMORA_PROGRAM_DIR))))
        return {};
    return folders;
}

// A fresh home, given the sample area as the program gives it (found beside the built program,
// as an installed one finds it): the program starts, shows the disclaimer, Accept opens the main
// window on the sample chart, and the user's working files exist.
TEST(ProgramStart, AcceptOnAFreshHomeOpensTheMainWindowWithTheWorkingFiles)
{
    QTemporaryDir home;
    const Folders folders = SeededHome(home);
    ASSERT_FALSE(folders.programFolder.isEmpty());
    ASSERT_TRUE(QFile::exists(folders.programFolder + QStringLiteral("/Charts/9999-1.l55")));
    test::ScriptedMessages messages;

    ProgramStart start(folders);
    ASSERT_TRUE(start.Start(QStringLiteral("DD/MM/YYYY")));
    EXPECT_TRUE(start.disclaimer().isVisible());
    EXPECT_EQ(start.chart(), nullptr);

    start.disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
    ASSERT_NE(start.chart(), nullptr);
    EXPECT_TRUE(start.chart()->isVisible());
    EXPECT_FALSE(start.disclaimer().isVisible());

    EXPECT_EQ(test::ReadBytes(folders.appDataFolder + ConfigFilePath()).size(), ConfigurationRecord::RecordSize);
    EXPECT_EQ(test::ReadBytes(folders.appDataFolder + WindConfigPath()).size(), WindSettingsRecord::RecordSize);
    EXPECT_TRUE(test::ReadBytes(SampleWaypointFilePath(folders.programFolder)).contains("<gpx"));
    EXPECT_TRUE(test::ReadBytes(UserSitesDatabasePath(folders.programFolder)).startsWith("SQLite format 3"));
    EXPECT_EQ(CurrentChart().chartNumber.trimmed(), QStringLiteral("9999-1"));
    EXPECT_GT(start.chart()->View()->ImageWidth(), 1000);
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// The disclaimer's hidden "Tidal Diamonds" item opens the diamond editor, and the main window
// gets the tidal streams' windows, keys and chart layer.
TEST(ProgramStart, TheTidalStreamsArePluggedIn)
{
    QTemporaryDir home;
    Folders folders{home.path(), home.path(), home.path()};
    test::ScriptedMessages messages;
    ProgramStart start(folders);
    ASSERT_TRUE(start.Start(QStringLiteral("DD/MM/YYYY")));
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    start.disclaimer().findChild<QAction *>(QStringLiteral("mnuDiamond"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmEditDiamond"));

    start.disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
    ASSERT_NE(start.chart(), nullptr);
    const ChartWindowHooks &hooks = ChartWindowServices();
    for (const char *window : {"frmDiaInfo", "frmCalcMOB", "frmEditDiamond"})
        EXPECT_TRUE(hooks.OpenWindow.contains(QString::fromLatin1(window))) << window;
    EXPECT_TRUE(hooks.UpdateRefPortStates && hooks.LoadDiamondFile && hooks.ChosenRawDiamond &&
                hooks.CalculateDiamondStreams && hooks.SaveStreamsText);
    EXPECT_TRUE(start.chart()->Engine()->Painters().DrawStreams);
    EXPECT_TRUE(start.chart()->Engine()->Painters().DrawHarmonicStreams);
}

// The harmonic stream grid on the main window with every subsystem: the load clears its switch
// (so the load never reads a grid); with the switch set, the load's grid step reads the stream
// area's file and computes it for the chart time, and each half-hour tide step computes it
// again for the new time; with the switch off the step leaves it alone.
TEST(ProgramStart, TheHarmonicStreamGridFollowsItsSwitch)
{
    QTemporaryDir home;
    const Folders folders = SeededHome(home);
    ASSERT_FALSE(folders.programFolder.isEmpty());
    // Two points of the sample area's grid, named after the stream area a first run configures.
    QList<StreamGridRecord> points(2);
    for (int k = 0; k < 2; ++k) {
        points[k].Lat = 50.7f + 0.05f * float(k);
        points[k].Lon = -1.3f;
        points[k].East[StreamGridRecord::M2Amplitude] = 1.5f;
        points[k].East[StreamGridRecord::M2Phase] = 30.0f * float(k);
        points[k].North[StreamGridRecord::M2Amplitude] = 0.8f;
        points[k].North[StreamGridRecord::M2Phase] = 100;
    }
    test::WriteBytes(folders.programFolder + QStringLiteral("/HarmTS/Sample Chart.l27"),
                     points[0].ToBytes() + points[1].ToBytes());
    StreamGrid().clear();
    GridStreamResults().clear();
    ChartWindow().HarmonicGridOn = -1;
    test::ScriptedMessages messages;

    ProgramStart start(folders);
    ASSERT_TRUE(start.Start(QStringLiteral("DD/MM/YYYY")));
    start.disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
    ASSERT_NE(start.chart(), nullptr);
    EXPECT_EQ(Configuration().StreamAreaName.text(), QStringLiteral("Sample Chart"));
    EXPECT_EQ(ChartWindow().HarmonicGridOn, 0);
    EXPECT_TRUE(StreamGrid().isEmpty());

    const ProgramState &state = State();
    const auto rates = [](const QList<GridStreamResult> &results) {
        QList<float> r;
        for (const GridStreamResult &g : results)
            r << g.Rate << g.Direction;
        return r;
    };
    const auto atChartTime = [&] {
        return rates(ComputeGridStreams(points, state.SelectedYear, state.SelectedDayOfYear, state.SelectedTimeOfDay));
    };
    ChartWindow().HarmonicGridOn = -1;
    start.chart()->LoadHarmonicStreamGrid();
    ASSERT_EQ(StreamGrid().size(), 2);
    EXPECT_EQ(rates(GridStreamResults()), atChartTime());

    QAction *forward = start.chart()->findChild<QAction *>(QStringLiteral("mnuTideRollPlus"));
    ASSERT_NE(forward, nullptr);
    const float before = state.SelectedTimeOfDay;
    forward->trigger();
    ASSERT_NE(state.SelectedTimeOfDay, before);
    EXPECT_EQ(rates(GridStreamResults()), atChartTime());

    ChartWindow().HarmonicGridOn = 0;
    const QList<float> kept = rates(GridStreamResults());
    forward->trigger();
    EXPECT_EQ(rates(GridStreamResults()), kept);
    EXPECT_NE(kept, atChartTime());
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST(ProgramStart, DeclineEndsWithoutOpeningTheMainWindow)
{
    QTemporaryDir home;
    Folders folders{home.path(), home.path(), home.path()};
    ProgramStart start(folders);
    QSignalSpy declined(&start, &ProgramStart::declined);
    ASSERT_TRUE(start.Start(QStringLiteral("DD/MM/YYYY")));
    start.disclaimer().findChild<QPushButton *>(QStringLiteral("cmddecline"))->click();
    EXPECT_EQ(declined.count(), 1);
    EXPECT_EQ(start.chart(), nullptr);
    EXPECT_FALSE(QFile::exists(home.path() + ConfigFilePath()));
}

// Closing the main window ends the program even while a help document, a window of its own,
// stays open beside it: by File > Exit and by the close box alike.
TEST(ProgramStart, ClosingTheMainWindowEndsTheProgramWithAHelpDocumentOpen)
{
    for (const bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "File > Exit" : "close box");
        QTemporaryDir home;
        Folders folders{home.path(), home.path(), home.path()};
        test::ScriptedMessages messages;
        ProgramStart start(folders);
        ASSERT_TRUE(start.Start(QStringLiteral("DD/MM/YYYY")));
        start.disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
        ASSERT_NE(start.chart(), nullptr);

        QPointer<QWidget> help;
        QTimer::singleShot(0, start.chart(), [&] {
            start.chart()->findChild<QAction *>(QStringLiteral("mnuHelpManual"))->trigger();
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QStringLiteral("frmPDFReader") && window->isVisible())
                    help = window;
            }
            if (byExit)
                start.chart()->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
            else
                start.chart()->close();
        });
        // A program that goes on running is ended here, with another code.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(7); });
        guard.start(5000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(help.isNull());
        if (help)
            delete help.data();
    }
}

} // namespace
} // namespace velmora
