// The copy window, the file-deletion windows, the course-over-ground window and the text
// import window, driven by their control names.

#include "waypointwindows/frmCOGToWayExport.h"
#include "waypointwindows/frmDeleteFiles.h"
#include "waypointwindows/frmTxtFileImport.h"
#include "waypointwindows/frmWayPointCopy.h"

#include "WaypointWindowFixture.h"
#include "records/CalculationRecords.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/LegacyFiles.h"
#include "waypointwindows/WaypointTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {
namespace {

using test::W;

using test::Find;

// Fixture for the copy, deletion, course-over-ground and text-import windows; the tests queue
// file-dialog answers in openAnswers and saveAnswers and message-box answers through messages, all
// inherited from the base fixture, and read back files under home.folder().
class OtherWindows : public test::WaypointWindowFixture {
protected:
    // home.folder() is joined with the file name directly, so it ends with a separator; the copy
    // window opens this file as its source, which is why its label later reads "Sample.gpx".
    QString sample() const { return home.folder("Waypoints") + "Sample.gpx"; }
};

TEST_F(OtherWindows, CopyWindowCopiesSouthernWaypointsToo)
{
    // One point on the equator and one in the south check the hemisphere letters; "Needles" is the
    // only one with a description.
    ASSERT_TRUE(WriteGpxFile(sample(), WaypointGpxDocument(QList<GpxWaypoint>{
                                           W("Needles", 50.66f, -1.61f, "Light"), W("Equator", 0, 5),
                                           W("Cape", -33.9f, 18.4f), W("Near", 0.5f, 1)})));
    frmWayPointCopy window;
    window.show();
    auto *source = Find<QListWidget>(&window, "List1");
    auto *destination = Find<QListWidget>(&window, "lstNewPoints");
    EXPECT_EQ(window.windowTitle(), "Copy Waypoints Between Files");
    EXPECT_EQ(source->count(), 4);
    EXPECT_EQ(Find<QLabel>(&window, "lblNumPoints")->text(), "4 Waypoints");
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "Sample.gpx");
    // A row is "name: description (lat,lon)" in degrees and decimal minutes, e.g. 50.66 gives 50°
    // and 0.66 × 60 = 39.60 minutes, "50.39.60N", and -1.61 gives "001.36.60W".
    EXPECT_EQ(rows(source)[0], "Needles: Light (50.39.60N,001.36.60W)");

    // Row 2 is "Cape": -33.9 gives 33° 54.00' S and 18.4 gives 018° 24.00' E; its empty
    // description leaves two spaces after the colon.
    clickRow(source, 2);
    Find<QPushButton>(&window, "cmdAdd")->click();
    // The same source row is added a second time, so the destination holds a duplicate.
    QTest::keyClick(source, Qt::Key_Return); // Enter adds as a double click does
    EXPECT_EQ(rows(destination), (QStringList{"Cape:  (33.54.00S,018.24.00E)", "Cape:  (33.54.00S,018.24.00E)"}));

    // A row click shows the details; Modify Entry checks and stores them.
    clickRow(destination, 1);
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLat")->text(), "33.54.00S");
    // The latitude box refuses typed keys; only setText can change it, as the line-break test
    // below does.
    QTest::keyClicks(Find<QLineEdit>(&window, "txtLat"), "123"); // nothing can be typed there
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLat")->text(), "33.54.00S");
    Find<QLineEdit>(&window, "txtWayName")->setText("Cape Point");
    // Command1 is Modify Entry: it rewrites the selected destination waypoint in place, so the row
    // count stays at two.
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(window.Lists().Destination[1].name, "Cape Point");
    EXPECT_EQ(destination->count(), 2);

    // After the first duplicate is removed, the remaining row becomes current at index 0.
    clickRow(destination, 0);
    Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
    EXPECT_EQ(rows(destination), QStringList{"Cape Point:  (33.54.00S,018.24.00E)"});
    EXPECT_EQ(destination->currentRow(), 0);

    // Add All appends all four source waypoints to the one left: 1 + 4 = 5.
    Find<QPushButton>(&window, "cmdAddAll")->click();
    EXPECT_EQ(destination->count(), 5);

    // Ctrl+C in the source list copies every row.
    QTest::keySequence(source, QKeySequence::Copy);
    // Each of the four source rows ends with CRLF, so the copied text holds four; the copy also
    // leaves the last row, index 3, current.
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 4);
    EXPECT_EQ(source->currentRow(), 3);

    // The answer ends in ".txt" but the file is written as "copied.gpx": the save replaces the
    // suffix.
    saveAnswers.push_back(home.folder("Waypoints") + "copied.txt");
    Find<QPushButton>(&window, "cmdSave")->click();
    const QString saved = home.folder("Waypoints") + "copied.gpx";
    EXPECT_TRUE(test::XmlWellFormed(saved));
    const auto read = test::BabelRead(QStringLiteral("gpx"), saved);
    ASSERT_TRUE(read);
    // The five read back in destination order: "Cape Point", then the four source waypoints, so
    // index 2 is "Equator" at latitude 0.
    ASSERT_EQ(read->size(), 5);
    EXPECT_EQ((*read)[0].name, "Cape Point");
    EXPECT_NEAR((*read)[2].lat, 0, 1e-9);
    // Saving to a file that does not yet exist asks nothing.
    EXPECT_TRUE(messages.texts().isEmpty());

    // Closing after changes asks; No closes without saving again.
    messages.answer(MessageAnswer::No);
    // The queued No answers the save question, and the window hides without writing again.
    Find<QPushButton>(&window, "cmdExit")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Changes have been made, do you wish to Save"});
    EXPECT_FALSE(window.isVisible());
}

// The name and the description are each checked against kGpxLongestText, the limit the messages
// give as 1000.
TEST_F(OtherWindows, CopyWindowRefusesNamesAndDescriptionsLongerThanAFileKeeps)
{
    const QString destinationFile = home.folder("Waypoints") + "dest.gpx";
    ASSERT_TRUE(WriteGpxFile(destinationFile, WaypointGpxDocument(QList<GpxWaypoint>{W("Old", 49, -2)})));
    frmWayPointCopy window;
    window.show();
    openAnswers.push_back(destinationFile);
    // Opening the destination lists dest.gpx, whose single waypoint "Old" is then selected.
    Find<QPushButton>(&window, "cmdOpenDest")->click();
    clickRow(Find<QListWidget>(&window, "lstNewPoints"), 0);
    messages.clear();
    // One character over the limit, used first for the name and then for the description.
    const QString tooLong(kGpxLongestText + 1, u'x');
    Find<QLineEdit>(&window, "txtWayName")->setText(tooLong);
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    messages.clear();
    Find<QLineEdit>(&window, "txtWayName")->setText(QString(kGpxLongestText, u'x'));
    Find<QLineEdit>(&window, "txtDescription")->setText(tooLong);
    // The name is now exactly at the limit, so this refusal comes from the description alone.
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A description can be at most 1000 characters long"});
    // Refused edits leave the stored waypoint and the DestinationChanged flag untouched.
    EXPECT_EQ(window.Lists().Destination[0], W("Old", 49, -2));
    EXPECT_FALSE(window.Lists().DestinationChanged);
    // The longest the file keeps is taken.
    messages.clear();
    Find<QLineEdit>(&window, "txtDescription")->setText(QString(kGpxLongestText, u'd'));
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // A name and a description of exactly kGpxLongestText are both accepted.
    EXPECT_EQ(window.Lists().Destination[0].name.size(), kGpxLongestText);
}

TEST_F(OtherWindows, CopyWindowModifyEntryAndOpenedDestination)
{
    const QString destinationFile = home.folder("Waypoints") + "dest.gpx";
    // A destination file holding one waypoint and a two-point route; the destination list shows
    // only the waypoint.
    test::WriteBytes(destinationFile, R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="49" lon="-2"><name>Old</name></wpt>
  <rte><rtept lat="50.6" lon="-1.3"><name>P1</name></rtept><rtept lat="50.7" lon="-1.4"><name>P2</name></rtept></rte>
</gpx>)");
    frmWayPointCopy window;
    window.show();
    // No source file was written, so the source list is empty.
    EXPECT_EQ(Find<QLabel>(&window, "lblNumPoints")->text(), "0 Waypoints");
    // Modify Entry with no destination row selected only warns.
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Select the waypoint to change"});

    openAnswers.push_back(destinationFile);
    Find<QPushButton>(&window, "cmdOpenDest")->click();
    auto *destination = Find<QListWidget>(&window, "lstNewPoints");
    ASSERT_EQ(destination->count(), 1);
    clickRow(destination, 0);
    messages.clear();
    // Sixty minutes is out of range, so the longitude is refused with the format message.
    Find<QLineEdit>(&window, "txtLong")->setText("002.60.00W");
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Longitude entry error format is DDD.mm.dddE or W\r\n(eg 001.18.11W)"});
    messages.clear();
    // 002.30.00W is -(2 + 30/60) = -2.5; the description's surrounding spaces are trimmed before
    // it is stored.
    Find<QLineEdit>(&window, "txtLong")->setText("002.30.00W");
    Find<QLineEdit>(&window, "txtDescription")->setText(" Moved ");
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(window.Lists().Destination[0], W("Old", 49, -2.5f, "Moved"));

    // Saved over its own file, the destination keeps that file's route.
    saveAnswers.push_back(destinationFile);
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), destinationFile, QStringLiteral("-r"))->size(), 2);
    // Closing asks, and Yes saves once more.
    messages.clear();
    // close() asks about changes again; Yes takes the next save answer and writes "again.gpx".
    saveAnswers.push_back(home.folder("Waypoints") + "again.gpx");
    messages.answer(MessageAnswer::Yes);
    window.close();
    EXPECT_TRUE(QFile::exists(home.folder("Waypoints") + "again.gpx"));
}

// Another program's waypoint with a name and a description of two lines each, copied and then
// moved by Modify Entry: the saved file gives both back with their line breaks.
TEST_F(OtherWindows, CopyWindowKeepsALineBreakReadFromAFile)
{
    // The source file holds one waypoint whose name and description each span two lines.
    test::WriteBytes(sample(), test::TwoLineWaypointGpx());
    frmWayPointCopy window;
    window.show();
    clickRow(Find<QListWidget>(&window, "List1"), 0);
    Find<QPushButton>(&window, "cmdAdd")->click();
    clickRow(Find<QListWidget>(&window, "lstNewPoints"), 0);
    ASSERT_EQ(Find<QLineEdit>(&window, "txtDescription")->text(), "line one\nline two");
    // 50.31.00N moves the waypoint; setText goes round the key filter.
    Find<QLineEdit>(&window, "txtLat")->setText("50.31.00N"); // pasted: the box takes no typed key
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    const QString copy = home.folder("Waypoints") + "copy.gpx";
    saveAnswers.push_back(copy);
    Find<QPushButton>(&window, "cmdSave")->click();
    // The saved copy is read back and compared with the moved waypoint, line breaks included.
    const QList<GpxWaypoint> read = LoadFileWaypoints(copy);
    ASSERT_EQ(read.size(), 1);
    EXPECT_TRUE(test::SamePoint(read[0], test::TwoLineWaypointMoved()));
}

// Long names and descriptions of another program's file, in the source and in an opened
// destination, are saved whole; the rows show them cut.
TEST_F(OtherWindows, CopyWindowSavesLongTextsWhole)
{
    test::WriteBytes(sample(), test::LongTextsGpx());
    frmWayPointCopy window;
    window.show();
    auto *source = Find<QListWidget>(&window, "List1");
    ASSERT_EQ(source->count(), 3);
    // Row 1 shows the name and description each cut to kGpxLongestText, so its length is 2 × the
    // limit plus the ": ", " (" and coordinate text.
    EXPECT_EQ(rows(source)[1].size(), 2 * kGpxLongestText + QStringLiteral(":  (50.12.00N,001.12.00W)").size());
    Find<QPushButton>(&window, "cmdAddAll")->click();
    const QString copy = home.folder("Waypoints") + "copy.gpx";
    saveAnswers.push_back(copy);
    Find<QPushButton>(&window, "cmdSave")->click();
    // The saved copy carries the file's texts whole, not the cut rows.
    EXPECT_EQ(test::XmlTexts(copy), QStringList{"Short"} + test::LongTextsInFile().first(4));

    // Opened as the destination, the file takes a waypoint and is saved over itself.
    openAnswers.push_back(sample());
    Find<QPushButton>(&window, "cmdOpenDest")->click();
    clickRow(source, 0);
    Find<QPushButton>(&window, "cmdAdd")->click();
    saveAnswers.push_back(sample());
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdSave")->click();
    // The added waypoint's name "Short" lands after the existing waypoints' texts at index 5,
    // ahead of the rest of the file's texts.
    QStringList expected = test::LongTextsInFile();
    expected.insert(0, QStringLiteral("Short"));
    expected.insert(5, QStringLiteral("Short"));
    EXPECT_EQ(test::XmlTexts(sample()), expected);
    // The only question is the overwrite, answered Yes.
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
}

// The details follow the row the keys move to, so Modify Entry changes the waypoint shown.
TEST_F(OtherWindows, CopyWindowKeysMoveTheDetailsWithTheSelection)
{
    // Three waypoints, so Home, End and the page keys reach the first and last rows.
    const QString destinationFile = home.folder("Waypoints") + "dest.gpx";
    ASSERT_TRUE(WriteGpxFile(destinationFile, WaypointGpxDocument(QList<GpxWaypoint>{
                                                  W("First", 50.5f, -1.25f, "one"), W("Second", 49.5f, -2.5f, "two"),
                                                  W("Third", 48.5f, -3.75f, "three")})));
    frmWayPointCopy window;
    window.show();
    openAnswers.push_back(destinationFile);
    Find<QPushButton>(&window, "cmdOpenDest")->click();
    auto *destination = Find<QListWidget>(&window, "lstNewPoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    // Each key and the name the details must show after it; with three rows, PageUp and PageDown
    // go to the ends.
    const QList<std::pair<Qt::Key, const char *>> moves{
        {Qt::Key_Home, "First"}, {Qt::Key_End, "Third"}, {Qt::Key_PageUp, "First"},
        {Qt::Key_PageDown, "Third"}, {Qt::Key_Up, "Second"}, {Qt::Key_Down, "Third"}, {Qt::Key_PageUp, "First"},
        {Qt::Key_Down, "Second"},
    };
    for (const auto &[key, shown] : moves) {
        QTest::keyClick(destination, key);
        EXPECT_EQ(name->text(), shown) << key;
    }
    // The last move lands on "Second": 49.5 gives 49° 30.00', "49.30.00N".
    EXPECT_EQ(Find<QLineEdit>(&window, "txtDescription")->text(), "two");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLat")->text(), "49.30.00N");

    name->setText("Middle");
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // Only the middle waypoint changes; its position and description stay as they were.
    EXPECT_EQ(window.Lists().Destination,
              (QList<GpxWaypoint>{W("First", 50.5f, -1.25f, "one"), W("Middle", 49.5f, -2.5f, "two"),
                                  W("Third", 48.5f, -3.75f, "three")}));
}

// After an Add refills the destination, Tab into it and Home: Modify Entry changes the row the
// boxes show.
TEST_F(OtherWindows, CopyWindowHomeInARefilledDestinationIsFollowed)
{
    const QString destinationFile = home.folder("Waypoints") + "dest.gpx";
    ASSERT_TRUE(WriteGpxFile(sample(), WaypointGpxDocument(QList<GpxWaypoint>{W("Source", 51, -2)})));
    ASSERT_TRUE(WriteGpxFile(destinationFile, WaypointGpxDocument(QList<GpxWaypoint>{
                                                  W("First", 50.5f, -1.25f, "one"), W("Second", 49.5f, -2.5f, "two")})));
    frmWayPointCopy window;
    window.show();
    // The window must be active for the setFocus calls below to give the lists focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    openAnswers.push_back(destinationFile);
    Find<QPushButton>(&window, "cmdOpenDest")->click();
    auto *destination = Find<QListWidget>(&window, "lstNewPoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    // Row 1 is selected first so the Add below can be seen to clear the details.
    clickRow(destination, 1);
    ASSERT_EQ(name->text(), "Second");
    clickRow(Find<QListWidget>(&window, "List1"), 0);
    Find<QPushButton>(&window, "cmdAdd")->click();
    // Adding refills the destination and empties the detail boxes.
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtDescription")->text(), "");

    // Focus moves from the source list into the destination as a Tab would; the destination then
    // has no selection.
    Find<QListWidget>(&window, "List1")->setFocus(Qt::TabFocusReason);
    destination->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(destination->selectedItems().isEmpty());
    // Home on the unselected destination selects "First" and fills the boxes, so Modify Entry
    // renames that row.
    QTest::keyClick(destination, Qt::Key_Home);
    EXPECT_EQ(name->text(), "First");
    name->setText("Renamed");
    Find<QPushButton>(&window, "Command1")->click();
    saveAnswers.push_back(destinationFile);
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdSave")->click();
    QStringList names;
    for (const test::BabelPoint &p : test::BabelRead(QStringLiteral("gpx"), destinationFile).value_or(QList<test::BabelPoint>{}))
        names << p.name;
    // The renamed row keeps its place, and the added "Source" comes last.
    EXPECT_EQ(names, (QStringList{"Renamed", "Second", "Source"}));
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
}

TEST_F(OtherWindows, DeleteWindowsDeleteTheClickedFileOnly)
{
    // A base name with a dot, a plain .gpx with text in it, an upper-case suffix, and a .txt file
    // that must not be listed.
    ASSERT_TRUE(WriteGpxFile(home.folder("Waypoints") + "a.b.gpx",
                             WaypointGpxDocument(QList<GpxWaypoint>{W("Equator", 0, 5, " Line ")})));
    test::WriteBytes(home.folder("Waypoints") + "a.gpx", "kept");
    test::WriteBytes(home.folder("Waypoints") + "X.GPX", EmptyGpxDocument());
    test::WriteBytes(home.folder("Waypoints") + "notes.txt", "not listed");
    frmdeleteWay window;
    window.show();
    auto *files = Find<QListWidget>(&window, "File1");
    // Only .gpx files, of either case, are listed, ordered without regard to case: "X.GPX" follows
    // "a.gpx".
    EXPECT_EQ(rows(files), (QStringList{"a.b.gpx", "a.gpx", "X.GPX"}));
    // OK with no file clicked only explains how to choose.
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Select file by clicking a name in the list, followed by the OK button"});

    messages.clear();
    clickItem(files, "a.b.gpx");
    EXPECT_EQ(Find<QLabel>(&window, "lblFileToUse")->text(), "a.b.gpx");
    // The clicked file's waypoints are shown; latitude 0 is printed with N and the description is
    // trimmed.
    EXPECT_EQ(rows(Find<QListWidget>(&window, "List1")), QStringList{"Equator: Line (00.00.00N,005.00.00E)"});
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdOK")->click();
    // The question names the file with only its last suffix removed, "a.b".
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure that you want to delete Waypoint File ** a.b **"});
    // No keeps the window open and the file in place.
    EXPECT_TRUE(window.isVisible());
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "a.b.gpx"));
    // The similarly named "a.gpx" is left untouched.
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "a.gpx"), "kept");

    // The upper-case suffix is listed and deleted as it is named.
    messages.clear();
    frmdeleteWay again;
    again.show();
    clickItem(Find<QListWidget>(&again, "File1"), "X.GPX");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&again, "cmdOK")->click();
    // The upper-case file is deleted under its own name.
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "X.GPX"));
}

TEST_F(OtherWindows, DeleteRouteListsRoutesAndReportsAVanishedFile)
{
    ASSERT_TRUE(WriteGpxFile(home.folder("Routes") + "passage.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W("P1", 50, -1), W("P2", 51, -2)})));
    frmDeleteRoute window;
    window.show();
    clickItem(Find<QListWidget>(&window, "File1"), "passage.gpx");
    // The first row is the route's file name without suffix, then one row per route point.
    EXPECT_EQ(rows(Find<QListWidget>(&window, "List1")),
              (QStringList{"passage", "P1:  (50.00.00N,001.00.00W)", "P2:  (51.00.00N,002.00.00W)"}));
    // The file vanishes between the click and OK.
    QFile::remove(home.folder("Routes") + "passage.gpx");
    Find<QPushButton>(&window, "cmdOK")->click();
    // Only the second of the two messages is checked; the window closes after the problem is
    // reported.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], "The file selected has a problem  - it may be in use");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OtherWindows, CourseOverGroundBecomesAWaypointFile)
{
    // The route, steps and result texts are shared records, so they are saved here and put back at
    // the end.
    const QList<RouteLeg> savedRoute = RouteLegs();
    const QList<StreamStep> savedSteps = StreamSteps();
    const QStringList savedResults = RouteResultText();
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1), W("B", 50.2f, -1.2f)}, 5, 0, 0);
    // Five track points, each 0.05° further north and west: point 1 at 50.05 gives 0.05 × 60 = 3
    // minutes, "50.03.00N".
    CogTrack() = QList<CogPoint>(5);
    for (int i = 0; i < 5; ++i)
        CogTrack()[i] = CogPoint{50 + i / 20.0f, -1 - i / 20.0f, 0, 0, 0};
    StreamSteps() = QList<StreamStep>(5);
    // Result text with one leg, so the window has results to export.
    RouteResultText() = {QString(), QStringLiteral("Leg 1")};

    frmCOGToWayExport window;
    window.show();
    auto *gpx = Find<QPlainTextEdit>(&window, "txtgpx");
    auto *list = Find<QPlainTextEdit>(&window, "txtResults");
    EXPECT_TRUE(Find<QCheckBox>(&window, "chkAsGPX")->isChecked());
    EXPECT_TRUE(gpx->isVisibleTo(&window));
    EXPECT_FALSE(list->isVisibleTo(&window));
    // The list view starts at the route's A and ends at its B (50.2, -1.2 gives "50.12.00N,
    // 001.12.00W"), with numbered points between.
    EXPECT_EQ(list->toPlainText(), "50.00.00N, 001.00.00W, STARTWPT\n50.03.00N, 001.03.00W, WAY00001\n"
                                   "50.12.00N, 001.12.00W, WAY00002\n50.12.00N, 001.12.00W, ENDWAYPT\n");
    // In the GPX view, Text1 shows the editing hint.
    EXPECT_TRUE(Find<QPlainTextEdit>(&window, "Text1")->toPlainText().startsWith("The results below can be edited"));
    // Keys the GPX view refuses.
    gpx->moveCursor(QTextCursor::End);
    // The '.' and '<' are refused, so only "ab" reaches the GPX text.
    QTest::keyClicks(gpx, "a.<b");
    EXPECT_TRUE(gpx->toPlainText().endsWith("ab"));

    // The list view: edits there are what is saved.
    Find<QCheckBox>(&window, "chkAsGPX")->click();
    EXPECT_TRUE(list->isVisibleTo(&window));
    EXPECT_TRUE(Find<QPlainTextEdit>(&window, "Text1")->toPlainText().isEmpty());
    // An extra line whose name holds & and <, which the saved GPX must escape for gpsbabel to read
    // it back.
    list->setPlainText(list->toPlainText() + "49.00.00N, 002.00.00W, Added & <more>\n");
    Find<QPushButton>(&window, "cmdClipboardCopy")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("Added & <more>\n"));
    saveAnswers.push_back(home.folder("Waypoints") + "Track.GPX");
    // Exit saves with the queued answer and hides; the upper-case suffix is kept as given.
    Find<QPushButton>(&window, "cmdExit")->click();
    EXPECT_FALSE(window.isVisible());
    const auto read = test::BabelRead(QStringLiteral("gpx"), home.folder("Waypoints") + "Track.GPX");
    ASSERT_TRUE(read);
    // Four list lines plus the added one make five waypoints.
    ASSERT_EQ(read->size(), 5);
    EXPECT_EQ((*read)[4].name, "Added & <more>");
    EXPECT_TRUE(messages.texts().isEmpty());

    RouteLegs() = savedRoute;
    StreamSteps() = savedSteps;
    RouteResultText() = savedResults;
}

TEST_F(OtherWindows, CourseOverGroundAsksBeforeOverwritingAndRefusesBrokenGpx)
{
    const QStringList savedResults = RouteResultText();
    // A single empty result line stands for no calculation.
    RouteResultText() = QStringList(1);
    test::WriteBytes(home.folder("Waypoints") + "cog.gpx", "old");
    frmCOGToWayExport window;
    window.show();
    // Before any calculation: header and footer only.
    auto *gpx = Find<QPlainTextEdit>(&window, "txtgpx");
    // The GPX view holds only the empty document's header and footer.
    EXPECT_EQ(gpx->toPlainText().toUtf8(), EmptyGpxDocument());
    saveAnswers.push_back(home.folder("Waypoints") + "cog.gpx");
    // No to the overwrite leaves the old bytes and keeps the window open.
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdExit")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "cog.gpx"), "old");
    EXPECT_TRUE(window.isVisible());

    messages.clear();
    // Broken XML is refused with an error, and the window stays.
    gpx->setPlainText("<gpx><wpt lat=");
    Find<QPushButton>(&window, "cmdExit")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_TRUE(window.isVisible());

    // A file that cannot be written keeps the window, and the edits, for another place.
    messages.clear();
    // A valid document again, saved into a folder that does not exist.
    gpx->setPlainText(QString::fromUtf8(EmptyGpxDocument()));
    saveAnswers.push_back(home.folder("Waypoints") + "no such folder/cog.gpx");
    Find<QPushButton>(&window, "cmdExit")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An Error occurred\r\n"));
    EXPECT_TRUE(window.isVisible());
    // The failed write leaves the edited text in place.
    EXPECT_EQ(gpx->toPlainText().toUtf8(), EmptyGpxDocument());
    RouteResultText() = savedResults;
}

TEST_F(OtherWindows, TextImportMakesRecordFilesAndTheCurrentRoute)
{
    const QString texts = home.program() + "/Text Files";
    ASSERT_TRUE(QDir().mkpath(texts));
    // The window joins the folder and file names itself.
    Configuration().TextFileFolder.setText(texts); // no closing separator, as the default
    // The second line ends in CRLF; both are accepted.
    test::WriteBytes(texts + "/passage.txt", "WPT1 ,50.25.41N,001.18.11W,6\nWPT2 ,50.30.00N,001.15.00W,0\r\n");
    // A line without position fields makes the whole file invalid.
    test::WriteBytes(texts + "/bad.txt", "a,b,c and more characters here\n");
    frmTxtFileImport window;
    window.show();
    EXPECT_TRUE(Find<QRadioButton>(&window, "optRoute")->isChecked());
    EXPECT_EQ(Find<QLabel>(&window, "lblPath")->text(), "Source Folder = " + texts);
    auto *files = Find<QListWidget>(&window, "fillist");
    // Only .txt files are listed, sorted by name.
    EXPECT_EQ(rows(files), (QStringList{"bad.txt", "passage.txt"}));
    clickItem(files, "bad.txt");
    // An invalid file fills no rows.
    EXPECT_EQ(messages.texts(), QStringList{"File contains invalid lines"});
    EXPECT_EQ(Find<QListWidget>(&window, "List1")->count(), 0);

    messages.clear();
    clickItem(files, "passage.txt");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtDestFileName")->text(), "passage");
    // The CRLF is gone from the second row.
    EXPECT_EQ(rows(Find<QListWidget>(&window, "List1")),
              (QStringList{"WPT1  ,50.25.41N,001.18.11W,6", "WPT2  ,50.30.00N,001.15.00W,0"}));
    // A route not made current leaves the current route alone.
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("Kept", 49, -2)}, 5, 0, 0);
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Route saved - Press 'Exit' when finished"});
    EXPECT_EQ(RouteLegs()[1].StartName, "Kept");
    QList<RteFileRecord> records;
    // The record file is written to the program folder, not the text folder.
    ASSERT_TRUE(ReadRteFile(home.program() + "/passage.rte", records));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].speed, 5.0f);
    // 001.18.11W is degrees and decimal minutes: -(1 + 18.11 / 60) = -1.3018333.
    EXPECT_FLOAT_EQ(records[0].lon, -1.3018333f);

    // Ticked: the route becomes current with the file's speeds, the older, longer file replaced.
    messages.clear();
    Find<QCheckBox>(&window, "Check1")->setChecked(true);
    // VesselSpeed fills the zero speed of WPT2, so leg 2 gets 4 while leg 1 keeps the file's 6.
    Configuration().VesselSpeed = 4;
    Find<QPushButton>(&window, "Save")->click();
    ASSERT_EQ(RoutePointCount(RouteLegs()), 2);
    EXPECT_EQ(RouteLegs()[1].LegSpeed, 6.0f);
    EXPECT_EQ(RouteLegs()[2].LegSpeed, 4.0f);
    EXPECT_EQ(RouteLegs()[1].DestName, "WPT2");
    // The fake chart records that the route menus were switched on.
    EXPECT_TRUE(chart.calls.contains("EnableRouteMenus"));

    // Waypoints: a ".way" file; a name that could leave the folder is refused.
    messages.clear();
    // Switching to waypoints hides the tick box and empties the import, so the file is clicked
    // again.
    Find<QRadioButton>(&window, "optWaypoint")->click();
    EXPECT_FALSE(Find<QCheckBox>(&window, "Check1")->isVisibleTo(&window));
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing to Import"});
    clickItem(files, "passage.txt");
    messages.clear();
    // A name leading out of the folder is refused before anything is written.
    Find<QLineEdit>(&window, "txtDestFileName")->setText("../outside");
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Select valid name for destination file."});
    messages.clear();
    // The ".txt" suffix is replaced: the file is written as "marks.way" in the program folder.
    Find<QLineEdit>(&window, "txtDestFileName")->setText("marks.txt");
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Waypoints saved - Press 'Exit' when finished"});
    QList<WayFileRecord> way;
    ASSERT_TRUE(ReadWayFile(home.program() + "/marks.way", way));
    ASSERT_EQ(way.size(), 2);
    EXPECT_EQ(way[0].name.text(), "WPT1");
}

TEST_F(OtherWindows, TextImportSourceFolderIsStored)
{
    const QString chosen = home.program() + "/Elsewhere";
    ASSERT_TRUE(QDir().mkpath(chosen));
    test::WriteBytes(chosen + "/trip.txt", "WPT1 ,50.25.41N,001.18.11W\n");
    frmTxtFileImport window;
    window.show();
    openAnswers.push_back(chosen + "/trip.txt");
    // Choosing a file stores its folder in the settings and lists that folder's text files.
    Find<QPushButton>(&window, "Select")->click();
    EXPECT_EQ(home.stored().TextFileFolder.text(), chosen);
    EXPECT_EQ(Find<QLabel>(&window, "lblPath")->text(), "Source Folder = " + chosen);
    EXPECT_EQ(rows(Find<QListWidget>(&window, "fillist")), QStringList{"trip.txt"});
    // Here the destination box takes the chosen file's name with its suffix.
    EXPECT_EQ(Find<QLineEdit>(&window, "txtDestFileName")->text(), "trip.txt");
    // A folder outside the Western European code page is stored as it is.
    const QString cyrillic = home.program() + QStringLiteral("/Документы \u263A");
    ASSERT_TRUE(QDir().mkpath(cyrillic));
    // Only the folder of the chosen path matters; x.txt is never written.
    openAnswers.push_back(cyrillic + "/x.txt");
    Find<QPushButton>(&window, "Select")->click();
    EXPECT_EQ(home.stored().TextFileFolder.text(), cyrillic);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // One the settings file cannot hold, fewer than 512 characters but more than 512 bytes, is
    // not stored.
    const QString part(125, QChar(u'Ж'));
    const QString tooLong = home.program() + u'/' + part + u'/' + part + u'/' + part;
    ASSERT_LT(tooLong.size(), 512);
    ASSERT_TRUE(QDir().mkpath(tooLong));
    openAnswers.push_back(tooLong + "/x.txt");
    Find<QPushButton>(&window, "Select")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_TRUE(messages.texts().first().contains(tooLong + ": it is too long (at most 512 bytes"))
        << messages.texts().first().toStdString();
    // The refused folder leaves the one stored before.
    EXPECT_EQ(home.stored().TextFileFolder.text(), cyrillic);
}

} // namespace
} // namespace velmora
