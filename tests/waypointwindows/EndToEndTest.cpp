// The waypoint windows installed on a loaded main window: the sample waypoints become a route in
// the route builder, the route reaches the chart's route, route list, status bar and caption,
// and its GPX route file reads back in gpsbabel; the main window's other commands open the
// windows by name.

#include "../mainwindow/frmChartFixture.h"

#include "RouteFilesTestSupport.h"
#include "platform/FileDialogs.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/InstallWaypointWindowsCommands.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class WaypointWindowsOnTheChart : public frmChartFixture {
protected:
    void SetUp() override
    {
        frmChartFixture::SetUp();
        // The user's folders, as the disclaimer window makes them, and the sample waypoints in them.
        for (const char *sub : {"Routes", "Waypoints"})
            QDir().mkpath(m_folders.programFolder + QStringLiteral("/VelmoraFiles/") + QLatin1String(sub));
        ASSERT_TRUE(CreateSampleWaypointFile(m_folders.programFolder));
        LoadWaypointFile();
        InstallWaypointWindowsCommands(*m_window);
        m_oldSave = FileDialogs::SetSaveHandler([this](QWidget *, const FileRequest &) {
            return std::optional<QString>(m_saveAs);
        });
        m_oldOpen = FileDialogs::SetOpenHandler([this](QWidget *, const FileRequest &) {
            ++m_openDialogs;
            return std::optional<QString>();
        });
    }
    void TearDown() override
    {
        FileDialogs::SetSaveHandler(m_oldSave);
        FileDialogs::SetOpenHandler(m_oldOpen);
        frmChartFixture::TearDown();
    }
    // The user clicks the chart in the mouse waypoint mode and names the waypoint.
    void AddWaypointByMouse(const QString &name, float lat, float lon)
    {
        ModalAnswer add([name](QDialog *window) {
            window->findChild<QLineEdit *>(QStringLiteral("txtWaypointName"))->setText(name);
            window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        ChartWindow().MouseMode = MouseModeWaypointEntry;
        Click(lat, lon, 1);
        EXPECT_EQ(add.seen(), "frmMouseInput");
    }
    // The Delete key on a waypoint marked on the chart: no to the route point, yes to the waypoint.
    void DeleteMarkedWaypoint(float lat, float lon)
    {
        m_messages.answer(MessageAnswer::No);
        m_messages.answer(MessageAnswer::Yes);
        State().MarkedPoint = {lat, lon};
        State().HighlightKind = 1;
        m_window->oGdViewer_KeyDown(46, 0);
    }
    static void ClickRow(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    QString m_saveAs;
    int m_openDialogs = 0;
    FileDialogs::Handler m_oldSave;
    FileDialogs::Handler m_oldOpen;
};

TEST_F(WaypointWindowsOnTheChart, SampleWaypointsBecomeTheCurrentRoute)
{
    // The first start wrote the sample waypoint file, and the chart shows it.
    ASSERT_GT(ChartGpxSet().waypoints.size(), 40);
    m_saveAs = m_folders.programFolder + QStringLiteral("/VelmoraFiles/Routes/Solent crossing");
    ModalAnswer build([this](QDialog *window) {
        auto *waypoints = window->findChild<QListWidget *>(QStringLiteral("lstWaypoints"));
        auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddWayToRoute"));
        for (const char *name : {"Bridge Buoy(Needles)", "St Catherines", "Bembridge Ledge Buoy"}) {
            ClickRow(waypoints, QLatin1String(name));
            add->click();
        }
        window->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    Item("mnuRouteWaypoints")->trigger();
    EXPECT_EQ(build.seen(), "frmRouteWayPoints");

    const QList<RouteLeg> &legs = RouteLegs();
    ASSERT_EQ(RoutePointCount(legs), 3);
    EXPECT_EQ(legs[1].StartName, "Bridge Buoy(Needles)");
    EXPECT_EQ(legs[1].DestName, "St Catherines");
    EXPECT_EQ(legs[3].StartName, "Bembridge Ledge Buoy");
    EXPECT_EQ(ChartWindow().RouteSize, 3);
    EXPECT_EQ(RouteList()->count(), RouteComboLines(legs).size());
    EXPECT_GT(RouteList()->count(), 0);
    EXPECT_TRUE(Item("mnucalcrte")->isEnabled());

    // The length the status bar and caption show, against RhumbSolve's legs on the same sphere
    // (1852 m a minute of arc); the texts carry one decimal.
    double expected = 0;
    for (int i = 1; i < 3; ++i) {
        const QString input = QStringLiteral("%1 %2 %3 %4\n")
                                  .arg(double(legs[i].StartLat), 0, 'f', 6)
                                  .arg(double(legs[i].StartLon), 0, 'f', 6)
                                  .arg(double(legs[i + 1].StartLat), 0, 'f', 6)
                                  .arg(double(legs[i + 1].StartLon), 0, 'f', 6);
        const auto solved = test::RunOracle(QStringLiteral("RhumbSolve"),
                                            {QStringLiteral("-e"), QStringLiteral("6366707.02"), QStringLiteral("0"),
                                             QStringLiteral("-i")},
                                            input.toUtf8());
        ASSERT_TRUE(solved);
        expected += QString::fromUtf8(*solved).split(u' ', Qt::SkipEmptyParts).value(1).toDouble() / 1852;
    }
    const QString panel = m_window->StatusPanelText(4);
    ASSERT_TRUE(panel.startsWith("Route= ")) << panel.toStdString();
    EXPECT_NEAR(panel.mid(7).chopped(2).toDouble(), expected, 0.051 + expected * 0.001);
    const QString caption = m_window->windowTitle();
    const qsizetype at = caption.indexOf(QStringLiteral("Route distance = "));
    ASSERT_GE(at, 0) << caption.toStdString();
    EXPECT_NEAR(caption.mid(at + 17).chopped(3).toDouble(), expected, 0.051 + expected * 0.001);

    // The route file the builder saved: gpsbabel reads the same route.
    const QString file = m_saveAs + QStringLiteral(".gpx");
    EXPECT_TRUE(test::XmlWellFormed(file));
    const auto read = test::BabelRead(QStringLiteral("gpx"), file, QStringLiteral("-r"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*read)[i].name, legs[i + 1].StartName);
        EXPECT_NEAR((*read)[i].lat, legs[i + 1].StartLat, 1e-6);
        EXPECT_NEAR((*read)[i].lon, legs[i + 1].StartLon, 1e-6);
    }
}

TEST_F(WaypointWindowsOnTheChart, EveryWindowOfTheMainWindowOpensByName)
{
    const char *windows[] = {"frmNewWay",      "frmWayPointEdit",  "frmWayPointCopy", "frmWayFileLocate",
                             "frmCOGToWayExport", "frmdeleteWay", "frmDeleteRoute",  "frmRouteWayPoints",
                             "frmMouseInput"};
    for (const char *name : windows) {
        ModalAnswer close([](QDialog *) {});
        EXPECT_TRUE(OpenWindow(QLatin1String(name))) << name;
        EXPECT_EQ(close.seen(), QLatin1String(name));
    }
    // The waypoint-file window asks for its file at once and, cancelled, closes by itself.
    EXPECT_TRUE(OpenWindow(QStringLiteral("frmLoadWay")));
    EXPECT_EQ(m_openDialogs, 1);
}

TEST_F(WaypointWindowsOnTheChart, AWaypointAddedByMouseIsOnTheChart)
{
    AddWaypointByMouse(QStringLiteral("Clicked"), 50.5f, -1.5f);
    const QList<GpxWaypoint> shown = RealWaypoints(ChartGpxSet().waypoints);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().name, "Clicked");
    EXPECT_NEAR(shown.last().lat, 50.5, 0.01);
    // The file holds it too: the next start shows it.
    LoadWaypointFile();
    EXPECT_EQ(RealWaypoints(ChartGpxSet().waypoints).last().name, "Clicked");
}

TEST_F(WaypointWindowsOnTheChart, ARouteSavedOverTheChartsFileOutlivesTheNextMouseWaypointAndDeletion)
{
    const QString chartFile = CurrentWaypointFilePath(Configuration());
    ASSERT_TRUE(QFile::exists(chartFile));
    const qsizetype drawn = RealWaypoints(ChartGpxSet().waypoints).size();
    m_saveAs = chartFile;
    m_messages.answer(MessageAnswer::Yes); // "File exist - Overwrite?"
    ModalAnswer build([](QDialog *window) {
        auto *waypoints = window->findChild<QListWidget *>(QStringLiteral("lstWaypoints"));
        auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddWayToRoute"));
        for (const char *name : {"Bridge Buoy(Needles)", "St Catherines"}) {
            ClickRow(waypoints, QLatin1String(name));
            add->click();
        }
        window->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
    });
    Item("mnuRouteWaypoints")->trigger();
    ASSERT_EQ(build.seen(), "frmRouteWayPoints");
    EXPECT_EQ(m_messages.texts(), QStringList{"File exist - Overwrite?"});
    // Saving does not reload what the chart draws.
    EXPECT_EQ(RealWaypoints(ChartGpxSet().waypoints).size(), drawn);

    AddWaypointByMouse(QStringLiteral("Clicked"), 50.5f, -1.5f);
    const auto fileHolds = [&] {
        GpxSet set;
        ResetGpxSet(set);
        EXPECT_EQ(ReadGpxFile(chartFile, set).status, GpxReadStatus::Read);
        FinishWaypointList(set.waypoints);
        set.waypoints = RealWaypoints(set.waypoints);
        return set;
    };
    const auto names = [](const QList<GpxWaypoint> &points) {
        QStringList texts;
        for (const GpxWaypoint &p : points)
            texts << p.name;
        return texts;
    };
    GpxSet held = fileHolds();
    EXPECT_EQ(names(held.waypoints), QStringList{"Clicked"});
    ASSERT_EQ(held.routes.size(), 1);
    EXPECT_EQ(names(held.routes[0].points), (QStringList{"", "Bridge Buoy(Needles)", "St Catherines"}));
    EXPECT_EQ(names(RealWaypoints(ChartGpxSet().waypoints)), QStringList{"Clicked"});

    // The Delete key on the marked waypoint: the route point is kept, the waypoint goes.
    m_messages.clear();
    DeleteMarkedWaypoint(50.5f, -1.5f);
    EXPECT_EQ(m_messages.texts(), (QStringList{"Delete a route point?", "Delete the waypoint?"}));
    held = fileHolds();
    EXPECT_TRUE(held.waypoints.isEmpty());
    ASSERT_EQ(held.routes.size(), 1);
    EXPECT_EQ(held.routes[0].PointCount(), 2);
}

// A file another program wrote with names and descriptions longer than the chart shows: the
// mouse waypoint and the Delete key each rewrite it with every other text whole.
TEST_F(WaypointWindowsOnTheChart, LongTextsOutliveTheMouseWaypointAndTheDeleteKey)
{
    const QString chartFile = CurrentWaypointFilePath(Configuration());
    test::WriteBytes(chartFile, test::LongTextsGpx());
    LoadWaypointFile();
    ASSERT_EQ(RealWaypoints(ChartGpxSet().waypoints).size(), 3);
    EXPECT_EQ(ChartGpxSet().waypoints[1].name, test::LongText('A').left(kGpxLongestText));

    AddWaypointByMouse(QStringLiteral("Clicked"), 50.5f, -1.5f);
    QStringList expected = test::LongTextsInFile();
    expected.insert(0, QStringLiteral("Short"));
    expected.insert(5, QStringLiteral("Clicked"));
    EXPECT_EQ(test::XmlTexts(chartFile), expected);
    // The chart shows the texts cut, as its loads do.
    EXPECT_EQ(ChartGpxSet().waypoints[2].desc, test::LongDescription('B').left(kGpxLongestText));

    m_messages.clear();
    DeleteMarkedWaypoint(50.6f, -1.6f);
    ASSERT_EQ(Questions(), (QStringList{"Delete a route point?", "Delete the waypoint?"}));
    expected.removeFirst();
    EXPECT_EQ(test::XmlTexts(chartFile), expected);
}

} // namespace
