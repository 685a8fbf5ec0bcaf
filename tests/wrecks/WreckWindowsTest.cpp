/*
 * Drives the wreck windows through their named buttons and boxes. frmWreckInfo steps through the
 * wrecks in WreckIdList and, for the wreck shown, copies a report to the clipboard, prints it to
 * PDF, adds a waypoint to the GPX file, or hands the wreck to the user-sites editor.
 * frmWreckFilter turns its boxes into a search, then either draws the finds on the chart or opens
 * the details on them. InstallWrecksCommands registers the windows with the main window's
 * services. Results are checked outside the code under test where possible: with the sqlite3 and
 * gpsbabel programs, the text of the printed PDF, and the recorded message boxes. Modal windows
 * are reached through WithNextModal.
 */
#include "wrecks/InstallWrecksCommands.h"
#include "wrecks/WreckDetails.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckFilter.h"
#include "wrecks/frmWreckInfo.h"

#include "PdfProbe.h"
#include "RouteFilesTestSupport.h"
#include "WreckWindowsFixture.h"
#include "chart/ReadDataBases.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Printer.h"
#include "wrecks/UserDiveSites.h"
#include "wrecks/WrecksModule.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace velmora {
namespace {

using test::Named;
using test::Sqlite3Out;

using test::WreckWindows;

// Four wrecks: an all-default row (id 1, MARY ROSE); id 2 named "UNKNOWN" with a padded reference
// and longitude 0; id 3 named "Unknown" in mixed case; and id 4 with a NULL latitude.
class WreckInfoWindow : public WreckWindows {
protected:
    void SetUp() override
    {
        WreckWindows::SetUp();
        // An empty map gives the default row unchanged.
        m_folder.writeWrecks({{},
                              {{"iD", 2}, {"name", "UNKNOWN"}, {"wreck_id", "  UKHO 2  "}, {"latitude", 50.5},
                               {"longitude", 0.0}},
                              {{"iD", 3}, {"name", "Unknown"}},
                              {{"iD", 4}, {"name", "NOWHERE"}, {"latitude", QVariant()}}});
    }
    QString name(frmWreckInfo &w) { return Control<QLineEdit>(&w, "txtName")->text(); }
    // isHidden reports a control hidden by the window itself, which is what is wanted here because
    // the window under test is never put on screen.
    bool shown(frmWreckInfo &w, const char *control) { return !Control<QWidget>(&w, control)->isHidden(); }
};

TEST_F(WreckInfoWindow, AListStepsThroughItsWrecksAndStopsOnTheLast)
{
    struct Case {
        const char *name;
        QList<int32_t> ids;
        bool navigation;
    };
    // A trailing 0 is the chart's spare entry: one wreck and its spare get no navigation, while a
    // search's list has no spare.
    const Case cases[] = {
        {"the chart's list of one wreck and its spare", {1, 0}, false},
        {"the chart's list of two wrecks", {1, 3, 0}, true},
        {"a search's two finds", {1, 3}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WreckIdList() = c.ids;
        frmWreckInfo w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("UK Wreck Information"));
        EXPECT_EQ(name(w), QStringLiteral("MARY ROSE"));
        EXPECT_EQ(Control<QListWidget>(&w, "lstRecords")->currentRow(), 0);
        EXPECT_EQ(shown(w, "frmNextPrev"), c.navigation);
        if (!c.navigation)
            continue;
        // Next goes from wreck 1 to wreck 3; a second Next stays on the last wreck rather than
        // moving onto the spare.
        Click(&w, "cmdNext");
        EXPECT_EQ(name(w), QStringLiteral("Unknown"));
        EXPECT_FALSE(shown(w, "cmdNext")); // the last wreck, not the spare
        Click(&w, "cmdNext");
        EXPECT_EQ(name(w), QStringLiteral("Unknown"));
        Click(&w, "cmdPrev");
        EXPECT_EQ(name(w), QStringLiteral("MARY ROSE"));
        EXPECT_TRUE(shown(w, "cmdNext"));
        Click(&w, "cmdPrev");
        // Prev on the first wreck stays at position 0.
        EXPECT_EQ(w.ListPosition(), 0);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WreckInfoWindow, AnUnknownNameUsesTheReferenceNumberHoweverItIsReached)
{
    // Only the upper-case "UNKNOWN" of wreck 2 ticks the box; the tick is cleared by hand before
    // moving on to wreck 3.
    WreckIdList() = {1, 2, 3};
    frmWreckInfo w;
    auto *useReference = Control<QCheckBox>(&w, "chkUseUKHORef");
    EXPECT_EQ(useReference->text(), QStringLiteral("Waypt/GPS Name to use UKHO ref\r\nNo. (Unchecked uses wreck name)"));
    EXPECT_FALSE(useReference->isChecked());
    Click(&w, "cmdNext");
    EXPECT_TRUE(useReference->isChecked()); // "UNKNOWN"
    useReference->setChecked(false);
    Click(&w, "cmdNext");
    EXPECT_FALSE(useReference->isChecked()); // "Unknown" is a name

    // Opening the window directly on wreck 2 ticks the box too.
    WreckIdList() = {2};
    frmWreckInfo opened;
    EXPECT_TRUE(Control<QCheckBox>(&opened, "chkUseUKHORef")->isChecked());
}

TEST_F(WreckInfoWindow, TheClipboardGetsTheReportAndTheDataNotice)
{
    WreckIdList() = {1, 0};
    frmWreckInfo w;
    Click(&w, "cmdClipboard");
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Vessel Name         \t:  \tMARY ROSE"));
    // The text ends with CRLF, so the last piece of the split is empty and the three notice lines
    // sit just before it.
    EXPECT_EQ(lines.mid(lines.size() - 4, 3), WreckDataNotice(test::kWreckArea, false));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The report has one line fewer than SurveyDetailLines holds, followed by the three notice
    // lines and the empty piece after the final CRLF.
    EXPECT_EQ(SurveyDetailLines().size() - 1 + 3 + 1, lines.size());
}

TEST_F(WreckInfoWindow, PagesHoldFiftyEightReportLinesAndACancelledDialogPrintsNothing)
{
    WreckIdList() = {1, 0};
    frmWreckInfo w;
    QTemporaryDir dir;
    bool answer = false;
    // The handler stands in for the print dialog and returns `answer`; the previous handler is put
    // back at the end.
    const auto previous = Printer::SetChooseHandler([&](QWidget *) { return answer; });
    for (const int count : {58, 59}) {
        SCOPED_TRACE(count);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(count));
        Printer::PrintToPdf(pdf);
        // The report becomes the leading empty entry plus `count` numbered lines.
        SurveyDetailLines() = {QString()};
        for (int i = 1; i <= count; ++i)
            SurveyDetailLines() << QStringLiteral("Report line %1").arg(i);
        // A cancelled dialog must leave no PDF behind.
        answer = false;
        Click(&w, "cmdPrint");
        EXPECT_FALSE(QFile::exists(pdf));
        answer = true;
        Click(&w, "cmdPrint");
        const QStringList pages = test::PdfPageTexts(pdf);
        // Both counts give two pages: with 58, the second page holds no report line but still
        // carries the notice, like every page.
        ASSERT_EQ(pages.size(), 2);
        const QRegularExpression reportLine(QStringLiteral("^Report line (\\d+)$"), QRegularExpression::MultilineOption);
        EXPECT_EQ(pages[0].count(reportLine), 58);
        EXPECT_EQ(pages[1].count(reportLine), count - 58);
        for (const QString &page : pages)
            EXPECT_TRUE(page.contains(WreckDataNotice(test::kWreckArea, true).last().left(40))) << page.toStdString();
    }
    // Putting back the handler and the printer lets later tests print as usual.
    Printer::SetChooseHandler(previous);
    Printer::ResetToSystemDefault();
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WreckInfoWindow, CreateWaypointAddsTheWreckToTheWaypointFileAndKeepsItsRoutes)
{
    // The fixture's waypoint folder ends in "/", so the file name is appended directly.
    const QString file = Configuration().WaypointFolder.text() + QStringLiteral("Sample.gpx");
    // One waypoint, Buoy, and a route, Passage, with its point P1; both must survive the copy.
    test::WriteBytes(file, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" "
                           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"50.1\" lon=\"-1.1\"><name>Buoy</name>"
                           "</wpt>\n<rte><name>Passage</name><rtept lat=\"50.2\" lon=\"-1.2\"><name>P1</name></rtept>"
                           "</rte>\n</gpx>\n");
    WreckIdList() = {1, 2, 0};
    {
        frmWreckInfo w;
        auto *box = Control<QLineEdit>(&w, "txtName");
        // A name made only of blanks counts as no name.
        box->setText(QStringLiteral("   "));
        Click(&w, "cmdWayPoints");
        EXPECT_EQ(m_messages.texts(), QStringList({"Enter a name in the Vessel Name field"}));
        box->setText(QStringLiteral("  Mary's wreck "));
        m_messages.clear();
        Click(&w, "cmdWayPoints");
        EXPECT_EQ(m_messages.texts(), QStringList({"Waypoint Copied to Sample.gpx"}));
        // A successful copy accepts, and so closes, the window.
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // gpsbabel reads the file independently; the default wreck's position is printed with six
    // decimals.
    const QByteArray csv =
        test::RunOracle(QStringLiteral("gpsbabel"), {"-i", "gpx", "-f", file, "-o", "unicsv", "-F", "-"}).value_or("");
    EXPECT_TRUE(csv.contains("Buoy") && csv.contains("Mary's wreck")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("50.423500,-1.301830")) << csv.toStdString();
    // With -r, gpsbabel reads routes, so finding P1 shows the route was kept.
    EXPECT_TRUE(test::RunOracle(QStringLiteral("gpsbabel"), {"-r", "-i", "gpx", "-f", file, "-o", "unicsv", "-F", "-"})
                    .value_or("")
                    .contains("P1"));
    // The chart's waypoints were reloaded from the file.
    EXPECT_EQ(RealWaypoints(ChartGpxSet().waypoints).size(), 2);

    // A wreck at longitude 0: the question comes first, and No writes nothing.
    m_messages.clear();
    // The longitude question is answered No.
    m_messages.answer(MessageAnswer::No);
    const QByteArray before = test::ReadBytes(file);
    frmWreckInfo w;
    // Next moves to wreck 2, whose longitude is 0.
    Click(&w, "cmdNext");
    Click(&w, "cmdWayPoints");
    EXPECT_EQ(m_messages.texts(), QStringList({"Longitude = Zero - CONTINUE ANYWAY?"}));
    EXPECT_EQ(test::ReadBytes(file), before);
    // The padded reference "  UKHO 2  " comes back trimmed.
    EXPECT_EQ(w.WaypointName(), QStringLiteral("UKHO 2")); // "UNKNOWN" ticked the reference
    EXPECT_NE(w.result(), QDialog::Accepted);
}

// A waypoint file another program wrote with long names and descriptions takes the wreck with
// every one of them whole.
TEST_F(WreckInfoWindow, CreateWaypointKeepsLongTextsWhole)
{
    const QString file = Configuration().WaypointFolder.text() + QStringLiteral("Sample.gpx");
    test::WriteBytes(file, test::LongTextsGpx());
    WreckIdList() = {1, 2, 0};
    {
        frmWreckInfo w;
        Control<QLineEdit>(&w, "txtName")->setText(QStringLiteral("Mary"));
        Click(&w, "cmdWayPoints");
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    QStringList expected = test::LongTextsInFile();
    expected.insert(0, QStringLiteral("Short"));
    // The file's long texts stay in their order and whole, with "Short" first and the new
    // waypoint's name at index 5.
    expected.insert(5, QStringLiteral("Mary"));
    EXPECT_EQ(test::XmlTexts(file), expected);
}

TEST_F(WreckInfoWindow, AWreckWithoutAPositionIsNeverHandedOn)
{
    // Wreck 4 has a NULL latitude.
    WreckIdList() = {1, 4, 0};
    frmWreckInfo w;
    Click(&w, "cmdNext");
    ASSERT_EQ(Control<QLineEdit>(&w, "txtName")->text(), QStringLiteral("NOWHERE"));
    State().GPSInputOn = -1;
    for (const char *button : {"cmdWayPoints", "cmdUserSites", "cmdGPS"}) {
        SCOPED_TRACE(button);
        m_messages.clear();
        // The button is enabled by hand so that its click handler itself must refuse.
        Control(&w, button)->setEnabled(true);
        Click(&w, button);
        EXPECT_EQ(m_messages.texts(), QStringList({frmWreckInfo::NoPositionText()}));
    }
    EXPECT_FALSE(QFile::exists(Configuration().WaypointFolder.text() + QStringLiteral("Sample.gpx")));
    // Nothing was handed on: detail field 1 stays empty.
    EXPECT_EQ(WreckDetailFields()[1], QString());
}

// A waypoint that cannot be added shows the file's own failure number (QFileDevice's) with its
// description, and the window stays open.
TEST_F(WreckInfoWindow, AFailedCreateWaypointShowsTheFailuresOwnNumber)
{
    const QString folder = Configuration().WaypointFolder.text();
    const QString file = folder + QStringLiteral("Sample.gpx");
    struct Case {
        const char *name;
        std::function<void()> setUp;
        int number;
        // A null description means only a non-empty text is required.
        const char *description; // when it is fixed
    };
    const Case cases[] = {
        {"a folder in the file's place", [&] { ASSERT_TRUE(QDir().mkpath(file)); }, 2, "Filename refers to a directory"},
        {"no waypoint folder", [&] { ASSERT_TRUE(QDir(folder).removeRecursively()); }, 5, nullptr},
        {"a file that is no GPX", [&] { test::WriteBytes(file, "<gpx><wpt"); }, 1, nullptr},
    };
    WreckIdList() = {1, 2, 0};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty waypoint folder, so the previous case's setup does not
        // carry over.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        c.setUp();
        m_messages.clear();
        frmWreckInfo w;
        Control<QLineEdit>(&w, "txtName")->setText(QStringLiteral("Mary"));
        Click(&w, "cmdWayPoints");
        ASSERT_EQ(m_messages.texts().size(), 1);
        const QString shown = m_messages.texts()[0];
        const QString head = QStringLiteral("Wreck copy of waypoint - error file access %1\r\n").arg(c.number);
        EXPECT_TRUE(shown.startsWith(head)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\nFile Name Sample.gpx"))) << shown.toStdString();
        // The description is whatever lies between the numbered head and the file-name tail.
        const QString description = shown.mid(head.size()).chopped(QStringLiteral("\r\nFile Name Sample.gpx").size());
        EXPECT_FALSE(description.isEmpty());
        if (c.description) {
            EXPECT_EQ(description, QLatin1String(c.description));
        }
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
}

// With no wreck in range the window shows none, and its buttons say so.
TEST_F(WreckInfoWindow, WithNoWreckShownTheButtonsSaySo)
{
    WreckIdList() = {0}; // the chart's list with no wreck within the search range
    // Sixteen empty fields, with field 0 set, so any write by the buttons would show in the check
    // at the end.
    WreckDetailFields() = QStringList(16);
    WreckDetailFields()[0] = QStringLiteral("kept");
    frmWreckInfo w;
    State().GPSInputOn = -1;
    Control(&w, "cmdGPS")->setEnabled(true);
    const QString none = QStringLiteral("No wreck is shown: none lies within the wreck search range of the point, or the "
                                        "wreck layer is hidden.");
    struct Case {
        const char *button;
        const char *name; // typed into the name box first
    };
    // Typing a name does not get past the check for a missing wreck.
    for (const Case &c : {Case{"cmdWayPoints", ""}, Case{"cmdWayPoints", "My wreck"}, Case{"cmdUserSites", ""},
                          Case{"cmdGPS", ""}}) {
        SCOPED_TRACE(std::string(c.button) + " " + c.name);
        m_messages.clear();
        Control<QLineEdit>(&w, "txtName")->setText(QLatin1String(c.name));
        Click(&w, c.button);
        EXPECT_EQ(m_messages.texts(), QStringList{none});
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(QFile::exists(Configuration().WaypointFolder.text() + QStringLiteral("Sample.gpx")));
    EXPECT_EQ(WreckDetailFields()[0], QStringLiteral("kept"));
}

TEST_F(WreckInfoWindow, CopyToUserSitesStoresTheWreckAsANewSite)
{
    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    WreckIdList() = {1, 0};
    // OpenMode is 0 before the hand-over and must be 0 again once the editor has closed.
    frmUserSites::OpenMode = 0;
    frmWreckInfo w;
    // With the box ticked, the site is stored under the reference rather than the vessel name.
    Control<QCheckBox>(&w, "chkUseUKHORef")->setChecked(true);
    QString additional;
    const QString opened = WithNextModal([&] { Click(&w, "cmdUserSites"); },
                                         [&](QDialog *editor) {
                                             // Read while the editor is still open, so the check
                                             // below compares what was shown with what was stored.
                                             additional = static_cast<frmUserSites *>(editor)->Boxes().additionalNotes;
                                         });
    EXPECT_EQ(opened, QStringLiteral("frmUserSites"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(frmUserSites::OpenMode, 0);
    // printf gives the positions the same decimals as the defaults (50.4235, -1.30183); the
    // default row's bottom_texture of 4 is expected to be stored as "sand".
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(),
                         "SELECT ID || '|' || Name || '|' || printf('%.4f|%.5f', Latitude, Longitude) || '|' || Depth || "
                         "'|' || Seabed FROM Sites"),
              QStringLiteral("1|UKHO 1|50.4235|-1.30183|23.2|sand"));
    const QString stored = Sqlite3Out(m_folder.sitesPath(), "SELECT \"Additional Notes\" FROM Sites");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Additional Notes\r\nVessel Name         \t:  \tMARY ROSE\r\n")));
    EXPECT_EQ(additional, stored);
    // Closing the editor reloaded the chart's sites.
    ASSERT_EQ(UserSites().size(), 2);
    EXPECT_EQ(UserSites()[1].name.trimmed(), QStringLiteral("UKHO 1"));
}

TEST_F(WreckInfoWindow, AHandOverThatCouldNotOpenTheSitesStoresNothingLater)
{
    // A folder in the database's place: the editor cannot open it.
    ASSERT_TRUE(QDir().mkpath(m_folder.sitesPath()));
    WreckIdList() = {1, 0};
    frmUserSites::OpenMode = 0;
    {
        frmWreckInfo w;
        // Whatever window opens is closed untouched.
        WithNextModal([&] { Click(&w, "cmdUserSites"); }, [](QDialog *) {});
    }
    ASSERT_FALSE(m_messages.texts().isEmpty());
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("An unexpected error has occurred ")))
        << m_messages.texts().join(u'|').toStdString();
    EXPECT_EQ(frmUserSites::OpenMode, 0);

    // Once the database can be opened, the chart's "User Wrecks" shows the stored sites only.
    ASSERT_TRUE(QDir(m_folder.sitesPath()).removeRecursively());
    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    // Opening and closing the editor on the new database must not write to it, so nothing left
    // over from the failed hand-over is stored.
    const QByteArray before = test::ReadBytes(m_folder.sitesPath());
    {
        frmUserSites editor;
        editor.close();
    }
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT count(*) FROM Sites"), QStringLiteral("0"));
    EXPECT_EQ(test::ReadBytes(m_folder.sitesPath()), before);
}

// ---- The search window --------------------------------------------------------------------

class WreckFilterWindow : public WreckWindows {
protected:
    void SetUp() override
    {
        WreckWindows::SetUp();
        // Wreck 3 has status 505, a dead item that the settings below leave out.
        m_folder.writeWrecks({{{"iD", 1}, {"name", "O'NEILL"}, {"type", "E BOAT"}, {"circumstances_of_loss", "Mined"}},
                              {{"iD", 2}, {"name", "MARY"}, {"type", "STEAM"}},
                              {{"iD", 3}, {"name", "MARY DEAD"}, {"status", 505}}});
        ConfigurationRecord &c = Configuration();
        c.QueryWrecks = c.QueryObstructions = c.QueryLiveItems = -1;
        c.QueryDeadItems = 0;
    }
    static QList<int32_t> ChartIds()
    {
        QList<int32_t> ids;
        // Index 0 is skipped; only the entries after it count as finds.
        for (qsizetype i = 1; i < ChartWrecks().size(); ++i)
            ids << ChartWrecks()[i].iD;
        return ids;
    }
};

TEST_F(WreckFilterWindow, BoxesKeywordsAndYearsTakeWhatTheyShould)
{
    frmWreckFilter w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Filter"));
    auto *types = Control<QComboBox>(&w, "cmbTypes");
    EXPECT_EQ(types->count(), 86);
    EXPECT_EQ(types->currentText(), QStringLiteral("Vessel Type Search Tips"));
    auto *type = Control<QLineEdit>(&w, "txtWreckType");
    type->setText(QStringLiteral("typed"));
    types->setCurrentIndex(types->findText(QStringLiteral("E BOAT")));
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would send it.
    emit types->activated(types->currentIndex());
    EXPECT_EQ(type->text(), QStringLiteral("E BOAT"));

    auto *lower = Control<QLineEdit>(&w, "txtDate1");
    // Letters are dropped and the box stops at four digits: "19a4x15" gives "1941".
    QTest::keyClicks(lower, "19a4x15");
    EXPECT_EQ(lower->text(), QStringLiteral("1941"));
    auto *upper = Control<QLineEdit>(&w, "txtDate2");
    QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
    // A paste that holds letters is refused whole: "12ab" leaves the box empty.
    upper->paste();
    EXPECT_EQ(upper->text(), QString());

    for (const char *box : {"txtName", "txtCargo", "txtCircumstances"})
        Control<QLineEdit>(&w, box)->setText(QStringLiteral("x"));
    // Clear empties the name, cargo, year and type boxes but leaves the circumstances box as it
    // was.
    Click(&w, "cmdClear");
    for (const char *box : {"txtName", "txtCargo", "txtDate1", "txtWreckType"})
        EXPECT_EQ(Control<QLineEdit>(&w, box)->text(), QString()) << box;
    EXPECT_EQ(Control<QLineEdit>(&w, "txtCircumstances")->text(), QStringLiteral("x"));
}

TEST_F(WreckFilterWindow, DisplayOnChartDrawsOnlyTheFinds)
{
    {
        frmWreckFilter w;
        Control<QLineEdit>(&w, "txtName")->setText(QStringLiteral("o'neill"));
        // Lower case with an apostrophe still finds wreck 1.
        Click(&w, "cmdApply");
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ChartIds(), QList<int32_t>({1}));
    // Each apply refreshes the chart once.
    EXPECT_EQ(m_chart.refreshes, 1);
    {
        frmWreckFilter w;
        // An empty search draws wrecks 1 and 2; wreck 3 is dead.
        Click(&w, "cmdApply");
    }
    EXPECT_EQ(ChartIds(), QList<int32_t>({1, 2})); // the display settings' wrecks
    {
        // Settings that select nothing: nothing is drawn, and nothing is said.
        Configuration().QueryWrecks = 0;
        Configuration().QueryObstructions = 0;
        frmWreckFilter w;
        Click(&w, "cmdApply");
    }
    EXPECT_EQ(ChartIds(), QList<int32_t>());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WreckFilterWindow, FindRecordOpensTheDetailsOnlyOnFinds)
{
    QStringList shown;
    // Each call opens a new window and clears `shown`, so only this search's details are recorded.
    const auto find = [&](const char *name) {
        frmWreckFilter w;
        Control<QLineEdit>(&w, "txtName")->setText(QString::fromLatin1(name));
        shown.clear();
        const QString opened = WithNextModal([&] { Click(&w, "cmdShow"); },
                                             [&](QDialog *details) {
                                                 shown << Control<QLineEdit>(details, "txtName")->text();
                                             });
        EXPECT_EQ(w.result(), QDialog::Accepted);
        return opened;
    };
    EXPECT_EQ(find("MARY"), QStringLiteral("frmWreckInfo"));
    EXPECT_EQ(shown, QStringList({"MARY"}));
    // WreckIdList holds only the find, with no spare 0; MARY DEAD is left out as dead.
    EXPECT_EQ(WreckIdList(), QList<int32_t>({2}));
    // No find means no modal window, so the name seen is empty.
    EXPECT_EQ(find("NOTHING LIKE IT"), QString());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// ---- Installed into the main window -------------------------------------------------------

TEST_F(WreckWindows, InstallRegistersTheWindowsAndLoadsTheSitesForTheChart)
{
    // The hooks are put back at the end so later tests see the services they had before.
    ChartWindowHooks saved = ChartWindowServices();
    QMainWindow chart;
    InstallWrecksCommands(chart);
    for (const char *window : {"frmWreckInfo", "frmWreckFilter", "frmUserSites"})
        EXPECT_TRUE(ChartWindowServices().OpenWindow.contains(QString::fromLatin1(window))) << window;
    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    // The site is inserted by sqlite3 directly, outside the code under test.
    test::RunOracle(QStringLiteral("sqlite3"),
                    {m_folder.sitesPath(), "INSERT INTO Sites (Name, Latitude, Longitude) VALUES ('Reef', 50.5, -1.0)"});
    ChartWindowServices().LoadUserSites();
    ASSERT_EQ(UserSites().size(), 2);

    // A list with no wreck still lets the window open.
    WreckIdList() = {0};
    const QString opened = WithNextModal([] { OpenWindow(QStringLiteral("frmWreckInfo")); }, [](QDialog *) {});
    EXPECT_EQ(opened, QStringLiteral("frmWreckInfo"));
    ChartWindowServices() = saved;
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
