// The route save window's checks on what it keeps and writes, and the Route menu's export of the
// route's points as waypoints. Every file written is read back by xmllint and gpsbabel.

#include "RouteFilesTestSupport.h"
#include "RouteWindowsTestSupport.h"
#include "platform/Printer.h"
#include "records/RouteModel.h"
#include "routefiles/frmRouteSave.h"
#include "routefiles/InstallRouteFilesCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace velmora {
namespace {

using test::BabelPoint;
using test::BabelRead;
using test::Find;
using test::XmlWellFormed;

// The only message expected when an edited point is refused.
const QString kEntryError = QStringLiteral("Error in Waypoint name, latitude or longitude");

// A waypoint with only a position and a name; the last two fields stay empty.
GpxWaypoint W(float lat, float lon, const QString &name = {})
{
    return GpxWaypoint{lat, lon, name, {}, {}};
}

// Uses its base fixture's three-point route and scripted answers: saveAnswers feeds the file
// dialog, one entry per dialog with nullopt as Cancel, and messages answers and records the
// message boxes.
class RouteFileChecks : public test::ThreePointRouteFixture {
protected:
    void TearDown() override
    {
        // Tests point the printer at a PDF file, so it goes back to the system default before the
        // next test.
        Printer::ResetToSystemDefault();
        ThreePointRouteFixture::TearDown();
    }

    // What gpsbabel reads from a file, as "name lat lon" to five decimals, after xmllint has
    // found it well formed; `what` "-r" reads route points.
    static QStringList Babel(const QString &path, const QString &what = {})
    {
        // EXPECT rather than ASSERT, so the points are still compared when this check fails.
        EXPECT_TRUE(XmlWellFormed(path)) << path.toStdString();
        const std::optional<QList<BabelPoint>> points = BabelRead(QStringLiteral("gpx"), path, what);
        if (!points)
            return {QStringLiteral("gpsbabel could not read the file")};
        QStringList lines;
        for (const BabelPoint &p : *points)
            lines << QStringLiteral("%1 %2 %3").arg(p.name).arg(p.lat, 0, 'f', 5).arg(p.lon, 0, 'f', 5);
        return lines;
    }
};

TEST_F(RouteFileChecks, ChangeSelectedRefusesPositionsNoChartHas)
{
    // Each case edits the first point; only the last case is kept.
    const struct {
        const char *latitude;
        const char *longitude;
        bool kept;
    } cases[] = {
        {"99.99.99N", "001.15.00W", false}, // neither degrees nor minutes exist
        {"50.60.00N", "001.15.00W", false}, // 60 minutes
        {"91.00.00N", "001.15.00W", false}, // past the pole
        {"50.30.00N", "181.00.00E", false}, // past the date line
        {"50.30.00n", "001.15.00W", false}, // pasted: the hemisphere letter would be ignored
        {"50.45.30N", "001.20.15W", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + c.longitude);
        messages.clear();
        frmRouteSave window;
        window.show();
        auto *list = Find<QListWidget>(&window, "lstRoutePoints");
        clickItem(list, list->item(0)->text());
        Find<QLineEdit>(&window, "txtWayName")->setText(QStringLiteral("Moved"));
        Find<QLineEdit>(&window, "txtLat")->setText(QLatin1String(c.latitude));
        Find<QLineEdit>(&window, "txtLong")->setText(QLatin1String(c.longitude));
        // Command1 applies the name and position typed for the selected point.
        Find<QPushButton>(&window, "Command1")->click();
        if (!c.kept) {
            EXPECT_EQ(messages.texts(), QStringList{kEntryError});
            // A refused edit leaves both the point and its list text as they were; 50.5 shows as
            // 50.30.00N, that is, thirty minutes.
            EXPECT_EQ(window.Points()[0], W(50.5f, -1.25f, "Start"));
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("Start:  (50.30.00N,001.15.00W)"));
            continue;
        }
        EXPECT_TRUE(messages.texts().isEmpty());
        const QString file = folder("Routes") + QStringLiteral("moved.gpx");
        saveAnswers.push_back(file);
        Find<QPushButton>(&window, "cmdSave")->click();
        // Positions are degrees, minutes and hundredths of a minute: 50.45.30N is 50 + 45.30/60 =
        // 50.75500, and 001.20.15W is -(1 + 20.15/60) = -1.33583. The unnamed second point is
        // saved as WAYPT002.
        EXPECT_EQ(Babel(file, QStringLiteral("-r")),
                  QStringList({QStringLiteral("Moved 50.75500 -1.33583"), QStringLiteral("WAYPT002 50.60000 -1.30000"),
                               QStringLiteral("End 50.70000 -1.40000")}));
    }
}

TEST_F(RouteFileChecks, SaveClosesOnlyOnceAFileIsWritten)
{
    const QString existing = folder("Routes") + QStringLiteral("passage.gpx");
    test::WriteBytes(existing, "old");
    frmRouteSave window;
    window.show();
    auto *list = Find<QListWidget>(&window, "lstRoutePoints");
    // Renames the second point; the steps below check that the rename stays in the list through
    // each save that does not happen.
    clickItem(list, list->item(1)->text());
    Find<QLineEdit>(&window, "txtWayName")->setText(QStringLiteral("Mid Solent"));
    Find<QPushButton>(&window, "Command1")->click();
    const QStringList edited{QStringLiteral("Start:  (50.30.00N,001.15.00W)"),
                             QStringLiteral("Mid Solent:  (50.36.00N,001.18.00W)"),
                             QStringLiteral("End:  (50.42.00N,001.24.00W)")};
    const auto shown = [list] {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    };

    // The dialog cancelled, then the overwrite refused: the window and the renamed point stay.
    saveAnswers.push_back(std::nullopt);
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), edited);
    saveAnswers.push_back(existing);
    // No is the answer to the overwrite question.
    messages.answer(MessageAnswer::No);
    // Save As asks the same overwrite question as Save.
    Find<QAction>(&window, "mnuSaveAs")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File exist - Overwrite?")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), edited);
    EXPECT_EQ(test::ReadBytes(existing), "old");

    // Yes writes the edited list, and only then does the window close.
    saveAnswers.push_back(existing);
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdSave")->click();
    // Only a written file closes the window.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Babel(existing, QStringLiteral("-r")),
              QStringList({QStringLiteral("Start 50.50000 -1.25000"), QStringLiteral("Mid Solent 50.60000 -1.30000"),
                           QStringLiteral("End 50.70000 -1.40000")}));
}

// On a full disk the route file is cut short: the old file stays whole, the user is told and
// the window stays open.
TEST_F(RouteFileChecks, AFullDiskKeepsTheOldRouteFileAndTheWindowOpen)
{
    const QString existing = folder("Routes") + QStringLiteral("passage.gpx");
    test::WriteBytes(existing, "old route");
    // Runs the save under the file size limit and returns the window's state and the messages as
    // text, to be checked here.
    const auto shown = test::RunWithFileSizeLimit(100, [&] {
        frmRouteSave window;
        window.show();
        saveAnswers.push_back(existing);
        messages.answer(MessageAnswer::Yes);
        Find<QPushButton>(&window, "cmdSave")->click();
        // The first line is open or closed, then come the messages joined by |; a line break
        // inside a message starts a further line.
        return QByteArray(window.isVisible() ? "open\n" : "closed\n") + messages.texts().join(u'|').toUtf8();
    });
    ASSERT_TRUE(shown);
    const QList<QByteArray> lines = shown->split('\n');
    ASSERT_GE(lines.size(), 3) << shown->toStdString();
    EXPECT_EQ(lines[0], "open");
    // The overwrite question, then the failure message, whose text continues on the next line.
    EXPECT_EQ(lines[1], "File exist - Overwrite?|An error occurred nothing was saved ");
    EXPECT_FALSE(lines[2].isEmpty()); // why
    // The write that was cut short did not replace the old file.
    EXPECT_EQ(test::ReadBytes(existing), "old route");
}

TEST_F(RouteFileChecks, PrintingWithAFailedPrinterSaysPrinterError)
{
    const QString unwritable = m_dir.filePath(QStringLiteral("no such folder/route.pdf"));
    // Points printing at a PDF file in a folder that does not exist.
    Printer::PrintToPdf(unwritable);
    frmRouteSave window;
    window.show();
    Find<QAction>(&window, "mnuPrint")->trigger();
    // The message is Printer Error with the details that UnwritablePdfMessage gives for that path.
    EXPECT_EQ(messages.texts(), QStringList{test::UnwritablePdfMessage(QStringLiteral("Printer Error"), unwritable)});
    EXPECT_TRUE(window.isVisible());
}

// Route > Export Route Points as Waypoints, as the main window's menu item runs it.
class RoutePointsExport : public RouteFileChecks {
protected:
    // The action has to exist under the menu item's object name before InstallRouteFilesCommands
    // runs, since the tests trigger it and expect the export.
    void SetUp() override
    {
        RouteFileChecks::SetUp();
        m_item = new QAction(&m_chart);
        m_item->setObjectName(QStringLiteral("mnuRouteExport"));
        InstallRouteFilesCommands(m_chart);
    }

    // Declared before m_item: the action is a child of m_chart and is deleted with it.
    QMainWindow m_chart;
    QAction *m_item = nullptr;
};

TEST_F(RoutePointsExport, WritesThePointsAsWaypointsNamedAsSaveRouteListsThem)
{
    const QString file = folder("Waypoints") + QStringLiteral("passage.gpx");
    // The dialog's answer ends in .old, but the file written is passage.gpx.
    saveAnswers.push_back(folder("Waypoints") + QStringLiteral("passage.old"));
    m_item->trigger();
    ASSERT_EQ(saveRequests.size(), 1);
    // The dialog opens in the Waypoints folder.
    EXPECT_EQ(saveRequests[0].folder, folder("Waypoints"));
    const QStringList points{QStringLiteral("Start 50.50000 -1.25000"), QStringLiteral("WAYPT002 50.60000 -1.30000"),
                             QStringLiteral("End 50.70000 -1.40000")};
    EXPECT_EQ(Babel(file), points);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The route itself is not renamed.
    EXPECT_TRUE(RouteLegs()[2].StartName.isEmpty());

    // An existing file is replaced only after Yes.
    RouteLegs()[1].StartName = QStringLiteral("Home");
    saveAnswers.push_back(file);
    // No leaves the old file as it was.
    messages.answer(MessageAnswer::No);
    m_item->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File exist - Overwrite?")});
    EXPECT_EQ(Babel(file), points);
    saveAnswers.push_back(file);
    messages.answer(MessageAnswer::Yes);
    m_item->trigger();
    // Yes rewrites the file with the new name.
    EXPECT_EQ(Babel(file).value(0), QStringLiteral("Home 50.50000 -1.25000"));

    // A cancelled dialog writes nothing.
    messages.clear();
    saveAnswers.push_back(std::nullopt);
    m_item->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RoutePointsExport, WithoutARouteItSaysSoAndAsksForNoFile)
{
    // A single point makes no route, so the export stops with a message before any file dialog
    // opens.
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W(50.5f, -1.25f, "Only")}, 5, 0, 0);
    m_item->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nothing to save.\r\nCreate a route before saving.")});
    EXPECT_TRUE(saveRequests.isEmpty());
}

} // namespace
} // namespace velmora
