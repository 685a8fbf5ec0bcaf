// The waypoint manager and its add- and edit-waypoint dialogs driven by their control names.

#include "waypointwindows/WaypointDialogs.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/frmWayPointEdit.h"

#include "RealFileDialog.h"
#include "WaypointWindowFixture.h"
#include "core/PositionText.h"
#include "platform/Beep.h"
#include "routefiles/GpxWriter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmora {
namespace {

using test::W;

using test::Find;

// Written to the marks file before each test: three waypoints, the second in the southern
// hemisphere and named in lower case, plus one route of two points, so the tests can check that
// rewrites keep the route and that sorting by name ignores case.
const char kMarks[] = R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name><desc>Light</desc><sym>W</sym></wpt>
  <wpt lat="-33.9" lon="18.4"><name>cape</name></wpt>
  <wpt lat="50.1" lon="-1.1"><name>Bass</name></wpt>
  <rte><name>Passage</name><rtept lat="50.6" lon="-1.3"><name>P1</name></rtept><rtept lat="50.7" lon="-1.4"><name>P2</name></rtept></rte>
</gpx>)";

// Each test starts with the marks file in the Waypoints folder, and every beep is counted in
// `beeps` instead of sounding.
class WaypointManagerWindow : public test::WaypointWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the marks file and the beep hook are added on top of
        // it.
        WaypointWindowFixture::SetUp();
        test::WriteBytes(marks(), kMarks);
        // SetHandler hands back the handler it replaces, which is kept so TearDown can put it
        // back.
        m_oldBeep = Beeps::SetHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The steps run in the reverse order of SetUp: the beep handler goes back before the base
        // fixture is torn down.
        Beeps::SetHandler(m_oldBeep);
        WaypointWindowFixture::TearDown();
    }
    // Shares the stem "north" with the "north.gpx" written by AClickedFileOpensThatVeryFile, so
    // that test can show a click opens the exact name and not a near one.
    QString marks() const { return home.folder("Waypoints") + "north.old.gpx"; }
    // The window with the marks file clicked open.
    void openMarks(frmWayPointEdit &window)
    {
        window.show();
        // The file opens the way a user opens it, by clicking its row in the file list.
        clickItem(Find<QListWidget>(&window, "File1"), "north.old.gpx");
    }
    // Answers the add-waypoint dialog with the texts given (typed as a user types them).
    void answerAddDialog(const QString &lat, const QString &lon, const QString &name, MessageAnswer confirm)
    {
        // The add dialog blocks inside its own event loop once cmdAdd is clicked, so these steps
        // are queued to run from that loop; captures are by copy because the texts must outlive
        // this call.
        QTimer::singleShot(0, [=, this] {
            // The dialog is looked up as the active modal widget; a failed ASSERT here returns
            // only from the lambda.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "frmWaypointAdd");
            // Latitude and longitude are typed key by key so the dialog's key filtering applies (a
            // refused key beeps), while the name is set whole and skips that filtering.
            QTest::keyClicks(Find<QLineEdit>(dialog, "txtLat"), lat);
            QTest::keyClicks(Find<QLineEdit>(dialog, "txtLong"), lon);
            Find<QLineEdit>(dialog, "txtWayName")->setText(name);
            // The answer is queued before the click so the confirmation box that cmdAdd raises
            // receives it.
            messages.answer(confirm);
            Find<QPushButton>(dialog, "cmdAdd")->click();
            // A dialog that refused its input stays open; rejecting it ends its event loop so the
            // test does not hang.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // Counted by the beep handler installed in SetUp.
    int beeps = 0;

private:
    // The handler in place before SetUp, restored in TearDown.
    Beeps::Handler m_oldBeep;
};

TEST_F(WaypointManagerWindow, OpensWithNoFileAndListsTheFolder)
{
    frmWayPointEdit window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Waypoint Edit");
    // Only the marks file is in the Waypoints folder, so the list holds one row.
    EXPECT_EQ(rows(Find<QListWidget>(&window, "File1")), QStringList{"north.old.gpx"});
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "Click on the list to select a file for editing");
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdChangeSelected")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdDelete")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdAdd")->isEnabled());
    EXPECT_TRUE(Find<QLabel>(&window, "lblSym")->text().startsWith("R=Red, G=Green, Y=Yellow, B=Black, W=White"));
    // With no file open, the commands on its waypoints do nothing.
    const QString pdf = printToPdf();
    Find<QPushButton>(&window, "cmdSort")->click();
    Find<QAction>(&window, "mnuPrint")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    // Preset so the check below can tell an untouched clipboard from one set to empty text: Copy
    // All with no file leaves it empty.
    QApplication::clipboard()->setText("before");
    Find<QAction>(&window, "mnuCopyAll")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    // None of the commands above raised a message box.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WaypointManagerWindow, AClickedFileOpensThatVeryFile)
{
    // "north.gpx" beside "north.old.gpx" is never the file a click on the latter opens.
    test::WriteBytes(home.folder("Waypoints") + "north.gpx", EmptyGpxDocument());
    frmWayPointEdit window;
    openMarks(window);
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "north.old.gpx");
    EXPECT_EQ(rows(Find<QListWidget>(&window, "lstWaypoints")), (QStringList{"Needles", "cape", "Bass"}));
    // The count reflects the three wpt elements of kMarks; the route points are not counted.
    EXPECT_EQ(Find<QLabel>(&window, "lblNumPoints")->text(), "3 Waypoints");
    // The count follows every load, an empty file's too.
    clickItem(Find<QListWidget>(&window, "File1"), "north.gpx");
    EXPECT_EQ(Find<QLabel>(&window, "lblNumPoints")->text(), "0 Waypoints");
    // An empty file still allows adding, since adding is how its first waypoint is made.
    EXPECT_TRUE(Find<QPushButton>(&window, "cmdAdd")->isEnabled());
}

TEST_F(WaypointManagerWindow, ApplyChangesChecksWritesAndKeepsTheRoutes)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    auto *apply = Find<QPushButton>(&window, "cmdChangeSelected");
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    auto *name = Find<QLineEdit>(&window, "txtWayName");

    // Apply is disabled while nothing is selected, so it is enabled by hand to reach its
    // no-selection check.
    apply->setEnabled(true);
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"Select the waypoint to change"});
    messages.clear();

    clickRow(list, 1);
    // The second waypoint, -33.9 and 18.4, is shown as degrees, minutes and hundredths of a
    // minute: 33 and 0.9 × 60 = 54.00 minutes, S; the longitude has three degree digits,
    // 018.24.00E.
    EXPECT_EQ(lat->text(), "33.54.00S");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLong")->text(), "018.24.00E");
    // Selecting a row fills the boxes but enables Apply only once something is edited.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(&window, "cmdDelete")->isEnabled());
    // Keys: refused silently in every box of the manager.
    lat->clear();
    // The "-" and "x" are dropped, the dots and digits kept and the "s" upper-cased, giving back
    // "33.54.00S".
    QTest::keyClicks(lat, "33.54-x.00s");
    EXPECT_EQ(lat->text(), "33.54.00S");
    EXPECT_TRUE(apply->isEnabled());
    name->clear();
    // Angle brackets, commas, quotes, colons and dots are all dropped from a typed name and spaces
    // kept, so "S.A." becomes "SA".
    QTest::keyClicks(name, "Cape<Town>, \"S.A.\":");
    EXPECT_EQ(name->text(), "CapeTown SA");
    // The manager refuses keys without a beep, unlike the add dialog's longitude box.
    EXPECT_EQ(beeps, 0);

    // 75 minutes is out of range, so this is refused even though its shape is right.
    lat->setText("33.75.00S");
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"Latitude entry error. The format is DD.mm.ddN or S\r\n(eg 50.25.41N)"});
    messages.clear();
    lat->setText("33.55.00S");
    // A name of spaces only counts as no name.
    name->setText("   ");
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name is required"});

    messages.clear();
    // Set whole rather than typed, the "&" is accepted and, as the read-back below shows, survives
    // the GPX round trip.
    name->setText("Cape & Town");
    apply->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(window.Manager().Waypoints[1].name, "Cape & Town");
    // After Apply the same row stays selected and its boxes keep the values just applied.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(lat->text(), "33.55.00S");
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), marks());
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 3);
    EXPECT_EQ((*waypoints)[1].name, "Cape & Town");
    // 33.55.00S is 33 + 55.00 / 60 = 33.916667 degrees, negative for south.
    EXPECT_NEAR((*waypoints)[1].lat, -33.916667, 1e-5);
    // Reading with "-r" still gives 2, matching the two route points of kMarks, so the rewrite
    // kept the route.
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), marks(), QStringLiteral("-r"))->size(), 2);

    // Another file after a change: asked; Yes writes the open file once more.
    messages.answer(MessageAnswer::Yes);
    clickItem(Find<QListWidget>(&window, "File1"), "north.old.gpx");
    EXPECT_EQ(messages.texts(), QStringList{"Changes have been made, do you wish to Save"});
}

// The details follow the row the keys move to, so Apply Changes changes the waypoint shown.
TEST_F(WaypointManagerWindow, KeysMoveTheDetailsWithTheSelection)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    // Each key and the name expected in the boxes afterwards; with three rows, PageUp and PageDown
    // reach the first and last rows, and Up from Bass lands on cape.
    const QList<std::pair<Qt::Key, const char *>> moves{
        {Qt::Key_Home, "Needles"}, {Qt::Key_End, "Bass"},     {Qt::Key_PageUp, "Needles"},
        {Qt::Key_PageDown, "Bass"}, {Qt::Key_Up, "cape"},     {Qt::Key_Down, "Bass"},
        {Qt::Key_Home, "Needles"}, {Qt::Key_End, "Bass"},
    };
    for (const auto &[key, shown] : moves) {
        QTest::keyClick(list, key);
        // Streaming the key labels any failure with the key that caused it.
        EXPECT_EQ(name->text(), shown) << key;
    }
    // The last key leaves Bass shown: 50.1 is 50 degrees and 0.1 × 60 = 06.00 minutes.
    EXPECT_EQ(lat->text(), "50.06.00N");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtDescription")->text(), "");

    name->setText("Bass Rock");
    Find<QPushButton>(&window, "cmdChangeSelected")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // Only the third waypoint changed, and its position is Bass's own, so the boxes held the
    // selected waypoint and no other.
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), marks());
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 3);
    EXPECT_EQ((*waypoints)[0].name, "Needles");
    EXPECT_EQ((*waypoints)[1].name, "cape");
    EXPECT_NEAR((*waypoints)[1].lat, -33.9, 1e-5);
    EXPECT_EQ((*waypoints)[2].name, "Bass Rock");
    EXPECT_NEAR((*waypoints)[2].lat, 50.1, 1e-5);
    EXPECT_NEAR((*waypoints)[2].lon, -1.1, 1e-5);
}

// After a refill, Tab into the list and Space or Home: the row they select is the row the boxes
// show, so Apply Changes and Delete change that waypoint and no other.
TEST_F(WaypointManagerWindow, SpaceAndHomeInARefilledListAreFollowed)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    auto *apply = Find<QPushButton>(&window, "cmdChangeSelected");
    auto *remove = Find<QPushButton>(&window, "cmdDelete");
    // The list reached as Tab reaches it: the focus frame on its first row, nothing selected.
    const auto tabIn = [&] {
        // Activation is taken back because the modal dialogs and message boxes had it.
        window.activateWindow(); // back from the add dialog and the message boxes
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Find<QListWidget>(&window, "File1")->setFocus(Qt::TabFocusReason);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(list->currentRow(), 0);
        ASSERT_TRUE(list->selectedItems().isEmpty());
    };
    // The waypoint names as read back from the marks file; an unreadable file gives an empty list.
    const auto fileNames = [&] {
        QStringList names;
        for (const test::BabelPoint &p : test::BabelRead(QStringLiteral("gpx"), marks()).value_or(QList<test::BabelPoint>{}))
            names << p.name;
        return names;
    };

    // An add refills the list with nothing selected: the boxes show nothing, and Delete (made
    // to run all the same) says so and asks nothing.
    clickRow(list, 2);
    ASSERT_EQ(name->text(), "Bass");
    answerAddDialog("50.00.00N", "001.00.00W", "Added", MessageAnswer::Yes);
    // The add writes "Added" at the end of the file and refills the list with nothing selected.
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLat")->text(), "");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    messages.clear();
    // A byte snapshot so the check below can show the forced Delete wrote nothing.
    const QByteArray added = test::ReadBytes(marks());
    remove->setEnabled(true);
    remove->click();
    EXPECT_EQ(messages.texts(), QStringList{"Select the waypoint to delete"});
    // The box offers only Ok, so no question was asked.
    EXPECT_EQ(messages.messages().first().buttons, MessageButtons::Ok);
    EXPECT_EQ(test::ReadBytes(marks()), added);

    tabIn();
    // Space selects the row the focus frame is on, the first, and the boxes follow it.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(name->text(), "Needles");
    EXPECT_TRUE(remove->isEnabled());
    name->setText("Needles Light");
    apply->click();
    EXPECT_EQ(fileNames(), (QStringList{"Needles Light", "cape", "Bass", "Added"}));

    // Opening the file again refills the list too; Home is the first key.
    messages.clear();
    // No declines rewriting on reopen; Apply has already written "Needles Light".
    messages.answer(MessageAnswer::No);
    clickItem(Find<QListWidget>(&window, "File1"), "north.old.gpx");
    EXPECT_EQ(name->text(), "");
    tabIn();
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(name->text(), "Needles Light");
    messages.answer(MessageAnswer::Yes);
    // Yes answers the delete question; the save question before it was answered No.
    remove->click();
    EXPECT_EQ(fileNames(), (QStringList{"cape", "Bass", "Added"}));
    EXPECT_EQ(messages.texts(), (QStringList{"Changes have been made, do you wish to Save",
                                             "Are you sure you want to delete the selected point"}));
}

TEST_F(WaypointManagerWindow, AFailedWriteKeepsTheList)
{
    frmWayPointEdit window;
    openMarks(window);
    // The marks file is replaced by a folder of the same path so the write after the delete fails.
    QFile::remove(marks());
    ASSERT_TRUE(QDir().mkpath(marks())); // a folder where the file was: it cannot be written
    clickRow(Find<QListWidget>(&window, "lstWaypoints"), 0);
    // Yes confirms the delete; the failed write then reports an error.
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdDelete")->click();
    // The first message is the delete question, the second the write error.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.messages()[0].title, "Waypoint Manager");
    EXPECT_TRUE(messages.texts()[1].startsWith("An error occurred nothing was saved "));
    // When the write fails, the deleted waypoint stays both in memory and in the list.
    EXPECT_EQ(window.Manager().Waypoints.size(), 3);
    EXPECT_EQ(Find<QListWidget>(&window, "lstWaypoints")->count(), 3);
}

TEST_F(WaypointManagerWindow, DeleteAndCreateWaypoints)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    clickRow(list, 0);
    // No to the delete question leaves all three waypoints.
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdDelete")->click();
    EXPECT_EQ(window.Manager().Waypoints.size(), 3);
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdDelete")->click();
    EXPECT_EQ(rows(list), (QStringList{"cape", "Bass"}));
    EXPECT_EQ(Find<QLabel>(&window, "lblNumPoints")->text(), "2 Waypoints");
    // After a delete nothing is selected, so Delete is disabled and the boxes are empty.
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdDelete")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(&window, "txtWayName")->text().isEmpty());

    messages.clear();
    // The lower-case "n" is taken, the trailing "-" on the longitude is refused with a beep, and
    // the name's spaces are trimmed.
    answerAddDialog("50.25.41n", "001.18.11w-", "  New One ", MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Add waypoint?"});
    EXPECT_EQ(beeps, 1); // the "-" typed into the longitude
    EXPECT_EQ(rows(list), (QStringList{"cape", "Bass", "New One"}));
    // The last part is hundredths of a minute: 50 + 25.41 / 60 = 50.4235 and 1 + 18.11 / 60 =
    // 1.3018333, negative for west.
    EXPECT_TRUE(test::SamePoint(window.Manager().Waypoints[2], W("New One", 50.4235f, -1.3018333f)));
    EXPECT_EQ(AddedWaypoint().WaypointAdded, 0);
    const auto read = test::BabelRead(QStringLiteral("gpx"), marks());
    // One deleted and one added leaves three waypoints, and the route's two points are still read
    // back.
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), marks(), QStringLiteral("-r"))->size(), 2);

    // No: nothing is handed over.
    messages.clear();
    // No answers "Add waypoint?", after which answerAddDialog rejects the dialog if it is still
    // open.
    answerAddDialog("50.00.00N", "001.00.00W", "Refused", MessageAnswer::No);
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_EQ(window.Manager().Waypoints.size(), 3);
}

TEST_F(WaypointManagerWindow, SortWritesTheNewOrder)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    // With no sort key chosen, the click leaves the order unchanged.
    Find<QPushButton>(&window, "cmdSort")->click(); // no key chosen
    EXPECT_EQ(rows(list), (QStringList{"Needles", "cape", "Bass"}));
    Find<QRadioButton>(&window, "optSortByName")->setChecked(true);
    Find<QPushButton>(&window, "cmdSort")->click();
    // The order ignores case, putting "cape" between "Bass" and "Needles".
    EXPECT_EQ(rows(list), (QStringList{"Bass", "cape", "Needles"}));
    EXPECT_TRUE(messages.texts().isEmpty()); // no routes question: the routes are kept
    Find<QRadioButton>(&window, "optSortByLat")->setChecked(true);
    Find<QCheckBox>(&window, "chkSortAscending")->setChecked(true);
    Find<QPushButton>(&window, "cmdSort")->click();
    // Ascending latitude: cape at -33.9, Bass at 50.1, Needles at 50.5.
    EXPECT_EQ(rows(list), (QStringList{"cape", "Bass", "Needles"}));
    const auto read = test::BabelRead(QStringLiteral("gpx"), marks());
    // The sorted order is written to the file, with the route still kept.
    EXPECT_EQ((*read)[0].name, "cape");
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), marks(), QStringLiteral("-r"))->size(), 2);
}

TEST_F(WaypointManagerWindow, FileCommands)
{
    frmWayPointEdit window;
    window.show();
    // Open a new name: an empty list, and the file comes with the first waypoint.
    WaypointEditLines() = {QStringLiteral("a"), QStringLiteral("b")};
    // Queued for the open dialog; the ".txt" suffix is replaced by ".gpx".
    openAnswers.push_back(home.folder("Waypoints") + "Fresh.txt");
    Find<QPushButton>(&window, "cmdOpenWayFile")->click();
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "Fresh.gpx");
    EXPECT_EQ(WaypointEditLines(), QStringList{QString()});
    // A new name opens with no file on disk until its first waypoint is added.
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "Fresh.gpx"));
    answerAddDialog("50.00.00N", "001.00.00W", "First", MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), home.folder("Waypoints") + "Fresh.gpx")->size(), 1);

    // Save as: a copy in the nine-decimal form; the open file stays the one shown.
    messages.clear();
    // Queued for the save dialog: Save writes a copy under this name.
    saveAnswers.push_back(home.folder("Waypoints") + "Copy.gpx");
    Find<QPushButton>(&window, "cmdSave")->click();
    // The copy writes coordinates with nine decimals.
    EXPECT_TRUE(test::ReadBytes(home.folder("Waypoints") + "Copy.gpx").contains("lat=\"50.000000000\""));
    EXPECT_EQ(window.Manager().FilePath, home.folder("Waypoints") + "Fresh.gpx");
    // The file list is refreshed to show the copy.
    EXPECT_TRUE(rows(Find<QListWidget>(&window, "File1")).contains("Copy.gpx"));
    // The same name a second time raises the overwrite question, and No keeps the existing copy.
    saveAnswers.push_back(home.folder("Waypoints") + "Copy.gpx");
    messages.answer(MessageAnswer::No);
    Find<QAction>(&window, "mnuSaveAs")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});

    // Delete another file: the open file and its list stay.
    messages.clear();
    // With no file selected, cmdFileDelete only asks for a selection.
    Find<QPushButton>(&window, "cmdFileDelete")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Click on a file in the list to select for deletion"});
    auto *files = Find<QListWidget>(&window, "File1");
    // Selecting the row without clicking it keeps Fresh.gpx open.
    SelectRowByText(files, "Copy.gpx");
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdFileDelete")->click();
    EXPECT_TRUE(QFile::exists(home.folder("Waypoints") + "Copy.gpx"));
    // Deleting another file leaves the open file's single waypoint loaded.
    EXPECT_EQ(window.Manager().Waypoints.size(), 1);
    SelectRowByText(files, "Copy.gpx");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdFileDelete")->click();
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "Copy.gpx"));
    EXPECT_EQ(window.Manager().Waypoints.size(), 1);
    // Deleting the open file leaves none open, so nothing writes it back.
    SelectRowByText(files, "Fresh.gpx");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdFileDelete")->click();
    EXPECT_FALSE(window.Manager().FileOpen);
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdAdd")->isEnabled());
    Find<QRadioButton>(&window, "optSortByName")->setChecked(true);
    Find<QPushButton>(&window, "cmdSort")->click();
    // The Sort after the delete did not recreate the file.
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "Fresh.gpx"));

    // Notepad: the chosen file with its suffix made ".gpx".
    messages.clear();
    // "gone.txt" becomes "gone.gpx", which does not exist, so viewing it fails with one error
    // message.
    openAnswers.push_back(home.folder("Waypoints") + "gone.txt");
    Find<QPushButton>(&window, "Command1")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Nothing opened, there was an error: \r\n"));
    // "north.old.txt" becomes "north.old.gpx", the marks file, and `shown` records the path that
    // was viewed.
    openAnswers.push_back(home.folder("Waypoints") + "north.old.txt");
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(shown, QStringList{marks()});
}

TEST_F(WaypointManagerWindow, OpenTakesANewNameInTheRealDialogAndViewDoesNot)
{
    // An empty handler leaves the real file dialog to answer the open command.
    FileDialogs::SetOpenHandler({});
    frmWayPointEdit window;
    window.show();
    {
        // Types the name into the file dialog; leaving the scope ends its use, and typed() and
        // refused() report whether the name was entered and whether the dialog turned it down.
        test::TypeIntoFileDialog user(QStringLiteral("Wreck dives"));
        Find<QPushButton>(&window, "cmdOpenWayFile")->click();
        EXPECT_TRUE(user.typed());
        EXPECT_FALSE(user.refused());
    }
    // The typed name without a suffix gets ".gpx" added.
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "Wreck dives.gpx");
    EXPECT_TRUE(window.Manager().FileOpen);
    EXPECT_EQ(window.Manager().FilePath, home.folder("Waypoints") + "Wreck dives.gpx");
    EXPECT_TRUE(Find<QPushButton>(&window, "cmdAdd")->isEnabled());
    EXPECT_FALSE(QFile::exists(home.folder("Waypoints") + "Wreck dives.gpx")); // made by its first change
    EXPECT_TRUE(messages.texts().isEmpty());

    // Viewing a file needs one that exists.
    {
        // The view command's dialog turns down a name that does not exist.
        test::TypeIntoFileDialog user(QStringLiteral("Nowhere"));
        Find<QPushButton>(&window, "Command1")->click();
        EXPECT_TRUE(user.typed());
        EXPECT_TRUE(user.refused());
    }
    // Since the dialog refused the name, nothing was viewed.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(WaypointManagerWindow, NamesAndDescriptionsLongerThanAFileKeepsAreRefused)
{
    // One character over the longest text allowed; the messages below state that limit as 1000.
    const QString tooLong(kGpxLongestText + 1, u'x');
    frmWayPointEdit window;
    openMarks(window);
    // A byte snapshot, compared after each refused change to show the file was not touched.
    const QByteArray before = test::ReadBytes(marks());
    auto *apply = Find<QPushButton>(&window, "cmdChangeSelected");
    clickRow(Find<QListWidget>(&window, "lstWaypoints"), 0);
    Find<QLineEdit>(&window, "txtWayName")->setText(tooLong);
    // Setting text does not enable Apply, so it is enabled by hand.
    apply->setEnabled(true);
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    messages.clear();
    Find<QLineEdit>(&window, "txtWayName")->setText("Needles");
    // The name is set back to a valid one so the description's own check is reached.
    Find<QLineEdit>(&window, "txtDescription")->setText(tooLong);
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"A description can be at most 1000 characters long"});
    EXPECT_EQ(test::ReadBytes(marks()), before);

    // The add dialog refuses it too and stays open (the answer closes it).
    messages.clear();
    // The add dialog refuses the name and stays open; answerAddDialog then rejects it.
    answerAddDialog("50.00.00N", "001.00.00W", tooLong, MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    EXPECT_EQ(test::ReadBytes(marks()), before);

    // And so does the edit dialog.
    const QStringList saved = WaypointEditLines();
    // One line of name, latitude, longitude, description and symbol, separated by commas, with an
    // empty description.
    WaypointEditLines() = {QStringLiteral("Buoy,50.25.41N,001.18.11W,,R")};
    WaypointEditIndex() = 0;
    {
        frmWayEdit dialog;
        dialog.show();
        Find<QLineEdit>(&dialog, "txtWayName")->setText(tooLong);
        messages.clear();
        Find<QPushButton>(&dialog, "cmdApply")->click();
        EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
        // The refused dialog stays open.
        EXPECT_TRUE(dialog.isVisible());
    }
    // A refused apply leaves the shared line as it was.
    EXPECT_EQ(WaypointEditLines(), QStringList{"Buoy,50.25.41N,001.18.11W,,R"});
    WaypointEditLines() = saved;
}

// A file another program wrote with names and descriptions longer than the list shows: every
// change rewrites it with those texts whole, and a change to a long-named waypoint itself is
// refused rather than cut.
TEST_F(WaypointManagerWindow, EveryChangeKeepsLongTextsWhole)
{
    const QString file = home.folder("Waypoints") + "long.gpx";
    test::WriteBytes(file, test::LongTextsGpx());
    frmWayPointEdit window;
    window.show();
    clickItem(Find<QListWidget>(&window, "File1"), "long.gpx");
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    auto *apply = Find<QPushButton>(&window, "cmdChangeSelected");
    // The list shows the long names cut to kGpxLongestText characters.
    EXPECT_EQ(rows(list), (QStringList{"Short", test::LongText('A').left(kGpxLongestText),
                                       test::LongText('B').left(kGpxLongestText)}));
    // The chart's waypoint set also holds the cut name.
    EXPECT_EQ(ChartGpxSet().waypoints[1].name, test::LongText('A').left(kGpxLongestText));
    EXPECT_TRUE(messages.texts().isEmpty());

    // Each step, then the texts of the file: the long ones whole, with the short names around them.
    const auto texts = [&](const QStringList &names) {
        QStringList expected = test::LongTextsInFile() + names;
        expected.sort();
        std::optional<QStringList> read = test::XmlTexts(file);
        if (read)
            read->sort();
        // A file that cannot be read gives nullopt, which never equals the expected list.
        return read == expected;
    };
    clickRow(list, 0);
    name->setText("Short one");
    apply->click();
    EXPECT_TRUE(texts({"Short one"}));
    Find<QRadioButton>(&window, "optSortByName")->setChecked(true);
    Find<QPushButton>(&window, "cmdSort")->click();
    // Sorting by name puts the renamed waypoint last, and the long texts stay whole in the file.
    EXPECT_EQ(rows(list).last(), "Short one");
    EXPECT_TRUE(texts({"Short one"}));
    answerAddDialog("50.00.00N", "001.00.00W", "Added", MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdAdd")->click();
    EXPECT_TRUE(texts({"Short one", "Added"}));
    // After the sort and the add, the third row is the renamed waypoint.
    clickRow(list, 2);
    ASSERT_EQ(name->text(), "Short one");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdDelete")->click();
    EXPECT_TRUE(texts({"Added"}));
    EXPECT_EQ(messages.texts(), (QStringList{"Add waypoint?", "Are you sure you want to delete the selected point"}));

    // A long name shows whole in its box, and a change that would store it is refused.
    messages.clear();
    const QByteArray before = test::ReadBytes(file);
    clickRow(list, 0);
    // The box shows the long name whole even though the list shows it cut.
    EXPECT_EQ(name->text(), test::LongText('A'));
    // Only the symbol is changed, yet storing the whole long name is refused.
    Find<QLineEdit>(&window, "txtSymbol")->setText("R");
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    EXPECT_EQ(test::ReadBytes(file), before);
}

TEST_F(WaypointManagerWindow, UnreadableFilesAreNotOpened)
{
    // Cut off partway through an element, so it cannot be parsed.
    test::WriteBytes(home.folder("Waypoints") + "broken.gpx", "<gpx><wpt lat=");
    frmWayPointEdit window;
    window.show();
    clickItem(Find<QListWidget>(&window, "File1"), "broken.gpx");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("broken.gpx"));
    EXPECT_FALSE(window.Manager().FileOpen);
    EXPECT_FALSE(Find<QPushButton>(&window, "cmdAdd")->isEnabled());
    // The failed open leaves the broken file's bytes untouched.
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + "broken.gpx"), "<gpx><wpt lat=");
}

TEST_F(WaypointManagerWindow, BackupCopiesEveryFileAndReportsEachFailure)
{
    // A second file so the backup has two files to copy.
    test::WriteBytes(home.folder("Waypoints") + "second.gpx", EmptyGpxDocument());
    const QString target = home.program() + "/backup";
    ASSERT_TRUE(QDir().mkpath(target));
    // An older copy already in the target shows the backup overwrites it.
    test::WriteBytes(target + "/second.gpx", "older");
    frmWayPointEdit window;
    window.show();
    // No folder chosen, as if the folder dialog were cancelled.
    folderAnswers.push_back(std::nullopt);
    Find<QPushButton>(&window, "cmdBackup")->click();
    EXPECT_EQ(messages.texts(), QStringList{"No folder selected - please try again and click on a suitable folder to "
                                            "which you wish to back-up your files"});
    messages.clear();
    folderAnswers.push_back(target);
    // Yes confirms the copy question.
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdBackup")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Copy Files to : \r\n\t" + target});
    // Each file arrives byte for byte, second.gpx replacing the older copy.
    EXPECT_EQ(test::ReadBytes(target + "/north.old.gpx"), QByteArray(kMarks));
    EXPECT_EQ(test::ReadBytes(target + "/second.gpx"), EmptyGpxDocument());
    // Stepping through the list opened no file.
    EXPECT_FALSE(window.Manager().FileOpen);

    messages.clear();
    // A folder that does not exist makes every copy fail.
    folderAnswers.push_back(home.program() + "/missing");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdBackup")->click();
    // The confirmation plus one error for each of the two files; the marks file's error comes
    // first.
    ASSERT_EQ(messages.texts().size(), 3);
    EXPECT_TRUE(messages.texts()[1].startsWith("A backup error has occured with file:\r\n" + marks()));
}

TEST_F(WaypointManagerWindow, PrintsAndCopies)
{
    frmWayPointEdit window;
    openMarks(window);
    auto *list = Find<QListWidget>(&window, "lstWaypoints");
    QApplication::clipboard()->setText("before");
    // With nothing selected, Copy leaves the clipboard alone.
    Find<QAction>(&window, "mnuCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    clickRow(list, 0);
    Find<QAction>(&window, "mnuCopy")->trigger();
    // The selected waypoint as name, decimal latitude and longitude with seven places, the same
    // position in degrees and minutes, then description and symbol.
    EXPECT_EQ(QApplication::clipboard()->text(), "Needles,50.5000000,-1.2500000,50.30.00N,001.15.00W,Light,W");
    Find<QPushButton>(&window, "cmdCopy")->click();
    // cmdCopy copies every waypoint, one line ending in CRLF each.
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 3);
    // Ctrl+C in the list: the names, and the last row ends selected with its details shown.
    QTest::keySequence(list, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Needles\r\ncape\r\nBass\r\n");
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(Find<QLineEdit>(&window, "txtWayName")->text(), "Bass");

    const QString pdf = printToPdf();
    Find<QPushButton>(&window, "cmdPrint")->click();
    // Each line of text in the PDF, with its horizontal position.
    const QList<test::PdfLine> lines = test::PdfLines(pdf);
    QStringList texts;
    for (const test::PdfLine &line : lines)
        texts << line.text;
    // A printed line is name, description, latitude and longitude, with an empty field where there
    // is no description.
    EXPECT_EQ(texts, (QStringList{"Needles,Light,50.30.00N,001.15.00W", "cape,,33.54.00S,018.24.00E",
                                  "Bass,,50.06.00N,001.06.00W"}));
    ASSERT_EQ(lines.size(), 3);
    // The first and last lines start at the same x, within half a unit.
    EXPECT_NEAR(lines[0].x, lines[2].x, 0.5);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WaypointManagerWindow, EditDialogWritesItsLineBack)
{
    const QStringList saved = WaypointEditLines();
    const int savedIndex = WaypointEditIndex();
    WaypointEditLines() = {QStringLiteral("Buoy,50.25.41N,001.18.11W,,R")};
    WaypointEditIndex() = 0;
    {
        frmWayEdit dialog;
        dialog.show();
        EXPECT_EQ(Find<QLineEdit>(&dialog, "txtLat")->text(), "50.25.41N");
        EXPECT_EQ(Find<QLineEdit>(&dialog, "txtSymbol")->text(), "R");
        // The name's spaces are trimmed; the description's are kept, as the written line shows.
        Find<QLineEdit>(&dialog, "txtWayName")->setText("  Buoy 2 ");
        Find<QLineEdit>(&dialog, "txtDescription")->setText(" Red ");
        // Yes answers the dialog's confirmation question.
        messages.answer(MessageAnswer::Yes);
        Find<QPushButton>(&dialog, "cmdApply")->click();
        // An accepted apply closes the dialog.
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(WaypointEditLines(), QStringList{"Buoy 2,50.25.41N,001.18.11W, Red ,R"});

    // The empty line of a freshly opened file loads as "!" and is refused.
    WaypointEditLines() = {QString()};
    {
        frmWayEdit dialog;
        dialog.show();
        // The latitude box shows "!", which Apply then refuses.
        EXPECT_EQ(Find<QLineEdit>(&dialog, "txtLat")->text(), "!");
        messages.clear();
        Find<QPushButton>(&dialog, "cmdApply")->click();
        EXPECT_EQ(messages.texts(), QStringList{"Latitude entry error. The format is DD.mm.ddN or S\r\n(eg 50.25.41N)"});
        EXPECT_TRUE(dialog.isVisible());
    }
    // Without its line the dialog offers nothing to apply, and never fails.
    WaypointEditIndex() = 5;
    {
        frmWayEdit dialog;
        dialog.show();
        EXPECT_FALSE(Find<QPushButton>(&dialog, "cmdApply")->isEnabled());
    }
    // The shared lines and index go back to what they were before this test.
    WaypointEditLines() = saved;
    WaypointEditIndex() = savedIndex;
}

// Another program's waypoint with a name and a description of two lines each: changing only its
// position writes both back with their line breaks. The control characters a file cannot give
// back stay refused, the carriage return among them, and the file is not touched.
TEST_F(WaypointManagerWindow, ALineBreakReadFromAFileOutlivesAPositionChange)
{
    const QString file = home.folder("Waypoints") + "lines.gpx";
    // One waypoint whose name and description each span two lines.
    test::WriteBytes(file, test::TwoLineWaypointGpx());
    frmWayPointEdit window;
    window.show();
    clickItem(Find<QListWidget>(&window, "File1"), "lines.gpx");
    clickRow(Find<QListWidget>(&window, "lstWaypoints"), 0);
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    auto *description = Find<QLineEdit>(&window, "txtDescription");
    auto *apply = Find<QPushButton>(&window, "cmdChangeSelected");
    // The box holds the description's line break as read from the file.
    ASSERT_EQ(description->text(), "line one\nline two");
    lat->clear();
    QTest::keyClicks(lat, "50.31.00N");
    apply->click();
    // Streaming the joined messages shows them if any appear.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    const QList<GpxWaypoint> read = LoadFileWaypoints(file);
    ASSERT_EQ(read.size(), 1);
    // The file's waypoint matches the expected moved one, line breaks included.
    EXPECT_TRUE(test::SamePoint(read[0], test::TwoLineWaypointMoved()));

    const QByteArray before = test::ReadBytes(file);
    // A bell, an escape and a carriage return, each refused.
    for (const QString &refused : {QStringLiteral("line one\aline two"), QStringLiteral("\x1B[1mline two"),
                                   QStringLiteral("line one\rline two")}) {
        // Labels any failure with the text being tried.
        SCOPED_TRACE(refused.toStdString());
        messages.clear();
        description->setText(refused);
        apply->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{"A waypoint name or description cannot hold control characters (only a tab may stay)."});
        // A refused description leaves the file's bytes unchanged.
        EXPECT_EQ(test::ReadBytes(file), before);
    }
}

// The edit dialog on the line of a waypoint read from a file, its name and description of two
// lines each: changing only the latitude writes the line back with both line breaks.
TEST_F(WaypointManagerWindow, EditDialogKeepsALineBreakReadFromAFile)
{
    const QString file = home.folder("Waypoints") + "lines.gpx";
    test::WriteBytes(file, test::TwoLineWaypointGpx());
    const QList<GpxWaypoint> read = LoadFileWaypoints(file);
    ASSERT_EQ(read.size(), 1);
    const GpxWaypoint &w = read[0];
    const QStringList saved = WaypointEditLines();
    const int savedIndex = WaypointEditIndex();
    // The shared line is built from the waypoint read from the file, with its positions turned
    // into text, joined by commas.
    WaypointEditLines() = {QStringList{w.name, LatitudeToText(w.lat), LongitudeToText(w.lon), w.desc, w.sym}.join(u',')};
    WaypointEditIndex() = 0;
    {
        frmWayEdit dialog;
        dialog.show();
        ASSERT_EQ(Find<QLineEdit>(&dialog, "txtDescription")->text(), "line one\nline two");
        auto *lat = Find<QLineEdit>(&dialog, "txtLat");
        lat->clear();
        QTest::keyClicks(lat, "50.31.00N");
        messages.answer(MessageAnswer::Yes);
        Find<QPushButton>(&dialog, "cmdApply")->click();
        // The only message is the confirmation question, answered Yes.
        EXPECT_EQ(messages.texts(), QStringList{"Accept modifications?"});
        EXPECT_FALSE(dialog.isVisible());
    }
    // Only the latitude changed; the name's and description's line breaks are written back as they
    // were read.
    EXPECT_EQ(WaypointEditLines(), QStringList{"Bass\nLedge,50.31.00N,001.15.00W,line one\nline two,R"});
    WaypointEditLines() = saved;
    WaypointEditIndex() = savedIndex;
}

} // namespace
} // namespace velmora
