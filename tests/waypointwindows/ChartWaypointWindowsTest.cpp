// The windows on the chart's waypoint file: choosing and creating it, adding a waypoint at a
// clicked position, and locating a waypoint.

#include "waypointwindows/ChartWaypointWindows.h"
#include "waypointwindows/WaypointFileWindows.h"

#include "RealFileDialog.h"
#include "WaypointWindowFixture.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/ChartWaypointFile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace velmora {
namespace {

using test::W;

using test::Find;

class ChartWaypointWindows : public test::WaypointWindowFixture {
protected:
    // Runs a window modally, as the main window does, closing it should it stay open.
    static int Run(QDialog &window)
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &window, &QDialog::reject);
        guard.start(3000);
        const int result = window.exec();
        // The guard fires only after three seconds, and its timeout rejects the window so that
        // exec() still returns. If the guard is still active here, the window closed on its own
        // before the timeout.
        EXPECT_TRUE(guard.isActive()) << "the window did not close by itself";
        return result;
    }
    // This is the file name the settings hold before a test changes them, as the failure checks
    // expecting "Sample.gpx" show.
    QString sample() const { return home.folder("Waypoints") + "Sample.gpx"; }
    // The mouse-input window for a click at 50.5N 1.5W, shown over a chart whose waypoint file
    // holds Needles alone; `before` gets that file's bytes.
    std::unique_ptr<frmMouseInput> MouseInputOverNeedles(QByteArray &before) const
    {
        // The file is written and then loaded, so the chart holds Needles before the window opens.
        EXPECT_TRUE(WriteGpxFile(sample(), WaypointGpxDocument(QList<GpxWaypoint>{W("Needles", 50.66f, -1.61f)})));
        LoadWaypointFile();
        // The bytes are taken after the write, so a later comparison against them shows whether
        // the window rewrote the file.
        before = test::ReadBytes(sample());
        // The mouse-input window takes its starting position from this marked point.
        State().MarkedPoint = {50.5f, -1.5f};
        // A unique_ptr is returned because a QDialog cannot be copied. The window is shown first
        // so that the tests can check isVisible() after a click.
        auto window = std::make_unique<frmMouseInput>();
        window->show();
        return window;
    }
};

TEST_F(ChartWaypointWindows, LoadWayOpensItsDialogAtOnceAndTakesTheChoice)
{
    // The queued answer has no extension, yet the file created below is "Dive.gpx", so the window
    // adds ".gpx" itself.
    openAnswers.push_back(home.folder("Waypoints") + "Dive");
    frmLoadWay window;
    // No button is pressed, yet exec() ends Accepted. The window opens its file dialog as soon as
    // it runs and closes once the choice is taken.
    EXPECT_EQ(Run(window), QDialog::Accepted);
    EXPECT_EQ(openRequests.first().folder, home.folder("Waypoints"));
    // A file that did not exist is created holding an empty GPX document.
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "Dive.gpx"), EmptyGpxDocument());
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Dive.gpx");
    // Both the live configuration and the stored settings must change, so the choice survives a
    // restart.
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Dive.gpx");
    EXPECT_TRUE(messages.texts().isEmpty());

    // Cancelled: nothing changes and the window closes.
    frmLoadWay cancelled;
    EXPECT_EQ(Run(cancelled), QDialog::Rejected);
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Dive.gpx");
}

TEST_F(ChartWaypointWindows, LoadWayStartsANewFileFromANameTypedInTheRealDialog)
{
    // Clearing the open handler makes the window show the real Qt file dialog, into which the
    // helper below types a name.
    FileDialogs::SetOpenHandler({});
    test::TypeIntoFileDialog user(QStringLiteral("Wreck dives"));
    frmLoadWay window;
    EXPECT_EQ(Run(window), QDialog::Accepted);
    EXPECT_TRUE(user.typed());
    EXPECT_FALSE(user.refused());
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "Wreck dives.gpx"), EmptyGpxDocument());
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Wreck dives.gpx");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A choice that fails is said in the words of what failed, and the window, which then holds
// nothing but "Close", goes with the message.
TEST_F(ChartWaypointWindows, LoadWaySaysAFailedChoiceAndCloses)
{
    // This element is cut off mid-name, so the reader rejects the file as unreadable GPX.
    const QString bad = home.folder("Waypoints") + "Cut.gpx";
    test::WriteBytes(bad, "<gpx><wpt lat=\"50\" lon=\"-1\"><name>Cut sh");
    const struct {
        QString chosen;
        QString heading;
    } cases[] = {
        // An existing file the reader refuses: a load that failed.
        {bad, "The waypoint file was not changed: Cannot read the GPX file " + bad + u'\n'},
        // A new file that could not be made: nothing was saved.
        {home.program() + "/missing folder/New.gpx", QStringLiteral("An error occurred nothing was saved \n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        messages.clear();
        openAnswers.push_back(c.chosen);
        frmLoadWay window;
        EXPECT_EQ(Run(window), QDialog::Rejected);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(c.heading)) << messages.texts().first().toStdString();
        EXPECT_GT(messages.texts().first().size(), c.heading.size()) << "the reason follows";
        // Both the live and the stored settings keep the name they held before the failed choice.
        EXPECT_EQ(Configuration().WaypointFileName.text(), "Sample.gpx");
        EXPECT_EQ(home.stored().WaypointFileName.text(), "Sample.gpx");
    }

    // The settings cannot be written: said as before, and the window closes as well.
    messages.clear();
    // The configuration file is replaced by a folder of the same path, so writing the settings
    // fails while the GPX file itself can still be created.
    QFile::remove(home.config() + ConfigFilePath());
    ASSERT_TRUE(QDir().mkpath(home.config() + ConfigFilePath())); // a folder in the file's way
    openAnswers.push_back(home.folder("Waypoints") + "New.gpx");
    frmLoadWay window;
    EXPECT_EQ(Run(window), QDialog::Rejected);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Error saving the configuration file\n"));
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Sample.gpx");
}

TEST_F(ChartWaypointWindows, NewWayCreatesAnEmptyFileInTheWaypointFolder)
{
    // This file's bytes are not GPX. The file is there to appear in the list and to test the
    // overwrite question.
    test::WriteBytes(home.folder("Waypoints") + "Existing.gpx", "kept");
    frmNewWay window;
    window.show();
    // The list shows the ".gpx" files already in the waypoint folder.
    EXPECT_EQ(rows(Find<QListWidget>(&window, "wayFileBox")), QStringList{"Existing.gpx"});
    auto *name = Find<QLineEdit>(&window, "txtNewWayName");
    auto *ok = Find<QPushButton>(&window, "cmdOK");

    // A name of spaces alone counts as empty.
    name->setText("   ");
    ok->click();
    EXPECT_EQ(messages.texts(), QStringList{"Enter a new waypoint file name an then click the OK button"});
    messages.clear();
    // A name starting with a dot is refused as a file name.
    name->setText(".hidden");
    ok->click();
    EXPECT_EQ(messages.texts(), QStringList{"Check Waypoint file name"});
    // Typed keys: ".", "\", "," and ":" are dropped; 32 characters at most.
    name->clear();
    // The key filter drops the four characters, so "Pas.sa\ge,:" becomes "Passage".
    QTest::keyClicks(name, "Pas.sa\\ge,:");
    EXPECT_EQ(name->text(), "Passage");
    // Forty typed keys are cut to 32 characters, the most the field takes.
    QTest::keyClicks(name, QString(40, u'x'));
    EXPECT_EQ(name->text().size(), 32);

    messages.clear();
    name->setText("Existing");
    // Answering No to the overwrite question leaves the old bytes in place and keeps the window
    // open.
    messages.answer(MessageAnswer::No);
    ok->click();
    EXPECT_EQ(messages.texts(), QStringList{"File already exists - continue and overwrite the contents?"});
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "Existing.gpx"), "kept");
    EXPECT_TRUE(window.isVisible());

    messages.clear();
    // Whatever follows the dot is replaced, so "Passage.old" gives the file "Passage.gpx".
    name->setText("Passage.old");
    ok->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "Passage.gpx"), EmptyGpxDocument());
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Passage.gpx");
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Passage.gpx");
    // Making the new file current also redraws the chart.
    EXPECT_TRUE(chart.calls.contains("RefreshChart"));
}

TEST_F(ChartWaypointWindows, NewWayFailureSaysSoAndKeepsTheSettings)
{
    // The waypoint folder is pointed at a folder that does not exist, so the save has to fail.
    Configuration().WaypointFolder.setText(home.program() + "/missing/");
    frmNewWay window;
    window.show();
    Find<QLineEdit>(&window, "txtNewWayName")->setText("Passage");
    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    // The window stays open after the failure, so the user can try another name.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Sample.gpx");
}

TEST_F(ChartWaypointWindows, MouseInputAddsTheWaypointAtTheMarkedPoint)
{
    // Besides Needles, the file holds an empty route and a route named Passage. The checks at the
    // end confirm that adding a waypoint keeps that route.
    ASSERT_TRUE(WriteGpxFile(sample(), WaypointGpxDocument(QList<GpxWaypoint>{W("Needles", 50.66f, -1.61f)},
                                                           {GpxRoute{}, GpxRoute{QStringLiteral("Passage"),
                                                                                 {GpxWaypoint{}, W("P1", 50, -1)}}})));
    LoadWaypointFile();
    // 0.4235° × 60 = 25.41 minutes, shown as "50.25.41N". Likewise 0.3018333° × 60 = 18.11
    // minutes, shown as "001.18.11W".
    State().MarkedPoint = {50.4235f, -1.3018333f};
    frmMouseInput window;
    window.show();
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLatitude")->text(), "50.25.41N");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLongitude")->text(), "001.18.11W");
    auto *save = Find<QPushButton>(&window, "cmdOK");

    Find<QLineEdit>(&window, "txtWaypointName")->setText("   ");
    save->click();
    // A name of only spaces counts as having no name.
    EXPECT_EQ(messages.texts(), QStringList{"Point Must have a name"});
    messages.clear();
    Find<QLineEdit>(&window, "txtWaypointName")->setText("  WPT1 ");
    // Seventy-five minutes is out of range, so the latitude is refused even though the text has
    // the right shape.
    Find<QLineEdit>(&window, "txtLatitude")->setText("89.75.00N");
    save->click();
    EXPECT_EQ(messages.texts(), QStringList{"Latitude entry error. The format is DD.mm.ddN or S\r\n(eg 50.25.41N)"});
    messages.clear();
    Find<QLineEdit>(&window, "txtLatitude")->setText("50.25.41N");
    // The ampersand and angle brackets must survive the write as text. Surrounding spaces are
    // trimmed, as the name check further down shows.
    Find<QLineEdit>(&window, "txtDescription")->setText(" Buoy & <light> ");
    Find<QLineEdit>(&window, "txtSymbol")->setText(" YBY ");
    save->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(ChartGpxSet().waypoints.size(), 3);
    EXPECT_TRUE(test::SamePoint(ChartGpxSet().waypoints[1],
                                GpxWaypoint{50.4235f, -1.3018333f, "WPT1", "Buoy & <light>", "YBY"}));
    // The file holds the waypoint and still holds its route.
    const auto route = test::BabelRead(QStringLiteral("gpx"), sample(), QStringLiteral("-r"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->size(), 1);
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), sample());
    // The file now holds Needles followed by WPT1.
    ASSERT_EQ(waypoints->size(), 2);
    EXPECT_EQ((*waypoints)[1].name, "WPT1");
}

TEST_F(ChartWaypointWindows, MouseInputAsksAboutZeroAndKeepsAFailedWaypoint)
{
    // A zero marked point puts zero in both fields, which the save questions before going on.
    State().MarkedPoint = {0, 0};
    frmMouseInput window;
    window.show();
    Find<QLineEdit>(&window, "txtWaypointName")->setText("Null");
    // The answers are used in the order asked: Yes goes to the longitude question and No to the
    // latitude question. That No stops the save.
    messages.answer(MessageAnswer::Yes);
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Longitude = Zero - CONTINUE ANYWAY?", "Latitude = Zero - CONTINUE ANYWAY?"}));
    EXPECT_TRUE(window.isVisible());

    // The file cannot be written: the window stays open and the chart shows nothing new.
    messages.clear();
    // Writing into a missing folder fails, which tests that an unsaved waypoint is not added to
    // the chart.
    Configuration().WaypointFolder.setText(home.program() + "/missing/");
    Find<QLineEdit>(&window, "txtLatitude")->setText("50.00.00N");
    Find<QLineEdit>(&window, "txtLongitude")->setText("001.00.00W");
    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 1);
    // Cancel closes the window even after a failed save.
    Find<QPushButton>(&window, "cmdCancel")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ChartWaypointWindows, MouseInputRefusesAFileItCouldNotReadAndNamesIt)
{
    // Cut in the middle of an element: the load said so and the chart draws no waypoint.
    const QByteArray cut = "<?xml version=\"1.0\"?>\r\n<gpx version=\"1.1\">\r\n"
                           "  <wpt lat=\"50\" lon=\"-1\">\r\n    <na";
    test::WriteBytes(sample(), cut);
    // The load reports the broken file, and that message is cleared, so the only message left is
    // the one from the save.
    LoadWaypointFile();
    messages.clear();
    State().MarkedPoint = {50.5f, -1.5f};
    frmMouseInput window;
    window.show();
    Find<QLineEdit>(&window, "txtWaypointName")->setText("Clicked");
    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    // The refusal names the file that could not be read.
    EXPECT_TRUE(messages.texts().first().contains(sample())) << messages.texts().first().toStdString();
    // The unreadable file is not overwritten.
    EXPECT_EQ(test::ReadBytes(sample()), cut);
    // The waypoint stays in the window, for another file or a mended one.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Find<QLineEdit>(&window, "txtWaypointName")->text(), "Clicked");
}

TEST_F(ChartWaypointWindows, MouseInputRefusesNamesLongerThanAFileKeeps)
{
    QByteArray before;
    const std::unique_ptr<frmMouseInput> shownWindow = MouseInputOverNeedles(before);
    frmMouseInput &window = *shownWindow;
    auto *name = Find<QLineEdit>(&window, "txtWaypointName");
    auto *description = Find<QLineEdit>(&window, "txtDescription");
    // Five thousand characters are over the limit, so the save refuses the name.
    name->setText(QString(5000, u'x'));
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    messages.clear();
    // The name is now at the limit. Only the description, one character over, is refused.
    name->setText(QString(kGpxLongestText, u'x'));
    description->setText(QString(kGpxLongestText + 1, u'd'));
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A description can be at most 1000 characters long"});
    // Neither refusal touched the file.
    EXPECT_EQ(test::ReadBytes(sample()), before);
    EXPECT_TRUE(window.isVisible());

    // The longest a file keeps goes in, and the next load reads it whole, without a word.
    messages.clear();
    description->setText(QString(kGpxLongestText, u'd'));
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_FALSE(window.isVisible());
    // Loading again reads the file as written. No message means both long texts were read back
    // whole.
    LoadWaypointFile();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The chart's waypoints are filtered to the real ones here. The new waypoint follows Needles
    // at index 1.
    const QList<GpxWaypoint> shown = RealWaypoints(ChartGpxSet().waypoints);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].name, QString(kGpxLongestText, u'x'));
    EXPECT_EQ(shown[1].desc, QString(kGpxLongestText, u'd'));
}

// A name or description pasted with control characters would be written without them and come
// back as another text: refused, with the file untouched; a tab stays and comes back.
TEST_F(ChartWaypointWindows, MouseInputRefusesControlCharacters)
{
    QByteArray before;
    const std::unique_ptr<frmMouseInput> shownWindow = MouseInputOverNeedles(before);
    frmMouseInput &window = *shownWindow;
    auto *name = Find<QLineEdit>(&window, "txtWaypointName");
    auto *description = Find<QLineEdit>(&window, "txtDescription");
    // Each pair gives a typed name and description. The bell character is in a name, and the
    // escape character is in a description.
    const std::pair<QString, QString> refused[] = {{QStringLiteral("Bell\aBuoy"), QString()},
                                                   {QStringLiteral("Buoy"), QStringLiteral("\x1B[1mLit")}};
    for (const auto &[typedName, typedDescription] : refused) {
        SCOPED_TRACE(typedName.toStdString());
        messages.clear();
        name->setText(typedName);
        description->setText(typedDescription);
        Find<QPushButton>(&window, "cmdOK")->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{"A waypoint name or description cannot hold control characters (only a tab may stay)."});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(test::ReadBytes(sample()), before);
    }
    messages.clear();
    // A tab is the one control character allowed through. The check after the reload expects it
    // back unchanged.
    name->setText(QStringLiteral("Bell\tBuoy"));
    description->setText(QStringLiteral("Lit"));
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_FALSE(window.isVisible());
    LoadWaypointFile();
    const QList<GpxWaypoint> shown = RealWaypoints(ChartGpxSet().waypoints);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].name, "Bell\tBuoy");
}

TEST_F(ChartWaypointWindows, LocateFindsAndHandsBackAPosition)
{
    // The last-found index lives outside the window. It is reset so that searches from other tests
    // do not shift where "Search Again" starts.
    LocateLastFoundIndex() = 0;
    ASSERT_TRUE(WriteGpxFile(sample(), WaypointGpxDocument(QList<GpxWaypoint>{
                                           W("NEW WEST", 50.1f, -1.1f), W("Anvil", 50.2f, -1.2f),
                                           W("Western", 50.3f, -1.3f), W("WESTERN", 50.4f, -1.4f)})));
    // Latitude 90 is a marker here: if it is still there after a locate, no position was handed
    // back.
    State().GoToPosition = {90, 0};
    frmWayFileLocate window;
    window.show();
    auto *list = Find<QListWidget>(&window, "List1");
    // 50.1° gives 6.00 minutes and -1.1° gives 001.06.00W, so each row shows the name followed by
    // the position in degrees, minutes and hundredths.
    EXPECT_EQ(rows(list).first(), "NEW WEST:  (50.06.00N,001.06.00W)");
    // "NEW WEST" in row 0 already holds "WES" regardless of case, so typing selects it.
    QTest::keyClicks(Find<QLineEdit>(&window, "txtSearch"), "wes");
    EXPECT_EQ(list->currentRow(), 0);
    // Search Again starts after the last find of the run: index 1 on the first press.
    Find<QPushButton>(&window, "cmdSearch")->click();
    EXPECT_EQ(list->currentRow(), 2);
    Find<QPushButton>(&window, "cmdSearch")->click();
    EXPECT_EQ(list->currentRow(), 3);
    Find<QPushButton>(&window, "cmdSearch")->click();
    // When no further match is found, the index goes back to -1 and the selection stays on the
    // last find.
    EXPECT_EQ(LocateLastFoundIndex(), -1);
    EXPECT_EQ(list->currentRow(), 3);

    // Arrange sorts the waypoints by name, giving Anvil, NEW WEST, WESTERN, Western.
    Find<QPushButton>(&window, "cmdArrange")->click();
    EXPECT_EQ(window.LocateWaypoints()[0].name, "Anvil");
    EXPECT_EQ(window.LocateWaypoints()[1].name, "NEW WEST");
    clickRow(list, 2);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(State().GoToPosition.Lat, 50.4f); // "WESTERN" sorts before "Western"
    EXPECT_EQ(State().GoToPosition.Lon, -1.4f);

    // Without a choice nothing is handed back.
    State().GoToPosition = {90, 0};
    frmWayFileLocate again;
    again.show();
    // With no row chosen, OK leaves the go-to position as it was.
    Find<QPushButton>(&again, "cmdOK")->click();
    EXPECT_EQ(State().GoToPosition.Lat, 90.0f);
}

} // namespace
} // namespace velmora
