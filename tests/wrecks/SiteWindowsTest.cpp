/*
 * Drives the dive-site editor window and the picture viewer window by the object names of their
 * controls, under the WreckWindows fixture, which supplies a scratch program folder, a capture of
 * every message shown (m_messages), the shared state and a chart that counts refreshes.
 * SiteEditorWindow starts each test from a freshly made, empty sites file and writes rows only
 * through the sqlite3 program, so stored values are read back apart from the editor's own database
 * layer. Tests set box texts directly or type them key by key, click named actions, and then check
 * box texts, messages and stored rows. PictureViewer starts each test with a site folder of small
 * pictures and one unreadable file, which the viewer finds through the shared state's
 * ImageFileName.
 */
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "wrecks/frmImageMain.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/SiteImaging.h"

#include "DamagedPictures.h"
#include "EditingKeys.h"
#include "WreckWindowsFixture.h"
#include "platform/FileDialogs.h"
#include "records/StartupValues.h"
#include "wrecks/UserDiveSites.h"
#include "wrecks/WrecksModule.h"

#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

namespace velmora {
namespace {

using test::Named;
using test::Sqlite3Out;

using test::WreckWindows;

// Fixture for the site editor; every test starts with an empty Sites table and the editor's static
// open mode back at 0.
class SiteEditorWindow : public WreckWindows {
protected:
    // An ASSERT failing here stops the test before its body runs, so no window is built over a
    // missing database.
    void SetUp() override
    {
        WreckWindows::SetUp();
        ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
        // OpenMode is static and outlives a window (see
        // TheNewRecordViewOutlivesTheWindowUntilAMoveLeavesIt), so a test that ends in the
        // new-record view would otherwise leave the next window opening in it.
        frmUserSites::OpenMode = 0;
    }
    // Three rows in insert order Reef, Pier, Bank; Depth is text and Pier's is NULL, and the
    // positions cover both hemispheres. Worked example: Reef's latitude 0.5 is 0 degrees 30
    // minutes and shows as "00.30.000N".
    void addSites()
    {
        test::RunOracle(QStringLiteral("sqlite3"),
                        {m_folder.sitesPath(),
                         "INSERT INTO Sites (Name, Latitude, Longitude, Depth) VALUES ('Reef', 0.5, -1.0, '12'), "
                         "('Pier', 50.4235, -1.3018333, NULL), ('Bank', -0.5, 123.5, '30')"});
    }
    // Some boxes are single-line and some multi-line, so the single-line kind is tried first and
    // the multi-line kind serves otherwise.
    static QString text(frmUserSites &w, const char *box)
    {
        if (auto *line = w.findChild<QLineEdit *>(QString::fromLatin1(box)))
            return line->text();
        return Control<QPlainTextEdit>(&w, box)->toPlainText();
    }
    // Sets the text in one step with no key events, so the key filtering seen on the position
    // boxes does not apply; use QTest::keyClicks to go through it.
    static void type(frmUserSites &w, const char *box, const QString &value)
    {
        if (auto *line = w.findChild<QLineEdit *>(QString::fromLatin1(box)))
            line->setText(value);
        else
            Control<QPlainTextEdit>(&w, box)->setPlainText(value);
    }
};

TEST_F(SiteEditorWindow, AnEmptyStoreGetsItsFirstSiteThroughNewRecordAndSave)
{
    frmUserSites w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("My Sites"));
    EXPECT_EQ(w.Boxes(), SiteBoxes{});
    // With no rows the record counter shows this text in place of a "Record No" line.
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("No records added yet"));
    // Save with no row under the cursor does not write anything; it only reports the failure.
    Click(&w, "mnuSaveChanges");
    EXPECT_EQ(m_messages.texts(), QStringList({"Error updating database No current record."}));

    m_messages.clear();
    // NewRecord switches the static open mode to 1, the new-record view, until a save or a move
    // leaves it.
    Click(&w, "NewRecord");
    EXPECT_EQ(frmUserSites::OpenMode, 1);
    type(w, "txtName", QStringLiteral("Wreck of the Hope"));
    // Typed key by key, so the box's filter applies: the lower-case n becomes N and the x is
    // dropped; on the next line the w becomes W and the comma is dropped.
    QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("txtLatitude")), "50.25.41nx");
    QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("txtLongitude")), "1.18.11w,");
    EXPECT_EQ(text(w, "txtLatitude"), QStringLiteral("50.25.41N"));
    EXPECT_EQ(text(w, "txtLongitude"), QStringLiteral("1.18.11W"));
    type(w, "txtNotes", QStringLiteral("line one\nline two"));
    Click(&w, "Save");
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(frmUserSites::OpenMode, 0);
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("Record No  1 of 1"));
    // After the save the box is refilled from the stored value in the DD.MM.mmm form: 25.41
    // minutes becomes "25.410".
    EXPECT_EQ(text(w, "txtLatitude"), QStringLiteral("50.25.410N"));
    // The line break typed into the notes as LF is stored as CR LF.
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT Name || '|' || Notes FROM Sites"),
              QStringLiteral("Wreck of the Hope|line one\r\nline two"));
    // A save also names the picture folder to show and sets HighlightOn to -1 in the shared state.
    EXPECT_EQ(State().ImageFileName, QStringLiteral("Wreck of the Hope"));
    EXPECT_EQ(State().HighlightOn, -1);
}

TEST_F(SiteEditorWindow, TheEditingKeysWorkInThePositionBoxes)
{
    // Ctrl+A used to beep and select nothing, so the new position landed inside the old one
    // ("50.53.580N50.44.500N").
    addSites();
    frmUserSites w;
    // Shown so that the key events sent to the boxes reach a visible window.
    w.show();
    test::ExpectEditingKeysWork(w.findChild<QLineEdit *>(QStringLiteral("txtLatitude")), QStringLiteral("50.53.580N"),
                                QStringLiteral("50.44.500N"));
    test::ExpectEditingKeysWork(w.findChild<QLineEdit *>(QStringLiteral("txtLongitude")),
                                QStringLiteral("001.18.110W"), QStringLiteral("001.20.000W"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(SiteEditorWindow, MovingPastAnEndLeavesTheSiteOnShowUntilTheCursorComesBack)
{
    addSites();
    frmUserSites w;
    // A new window opens on the first row: Reef at 0.5, -1.0 shows as 00 degrees 30 minutes N and
    // 001 degrees 00 minutes W, with three-digit degrees for longitude.
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Reef"));
    EXPECT_EQ(text(w, "txtLatitude"), QStringLiteral("00.30.000N"));
    EXPECT_EQ(text(w, "txtLongitude"), QStringLiteral("001.00.000W"));
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("Record No  1 of 3"));
    Click(&w, "Last");
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Bank"));
    EXPECT_EQ(text(w, "txtLatitude"), QStringLiteral("00.30.000S"));
    EXPECT_EQ(text(w, "txtLongitude"), QStringLiteral("123.30.000E"));
    // Two Nexts step past the last row; the boxes keep showing Bank rather than clearing.
    Click(&w, "Next");
    Click(&w, "Next");
    Click(&w, "Last");
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Bank"));
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("Record No  3 of 3"));
    // The delete is refused with this message and no row is removed.
    Click(&w, "mnuRecordDelete");
    EXPECT_EQ(m_messages.texts(), QStringList({"Error deleting record No current record."}));
    Click(&w, "Previous");
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Bank"));
    Click(&w, "First");
    Click(&w, "Previous");
    Click(&w, "First"); // before the first row: nothing until Next
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Reef"));
    Click(&w, "Next");
    // The counter reads 1 only after this Next, so the First before it had shown Reef without
    // making it the current row.
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("Record No  1 of 3"));
}

TEST_F(SiteEditorWindow, TheNewRecordViewOutlivesTheWindowUntilAMoveLeavesIt)
{
    addSites();
    {
        frmUserSites w;
        Click(&w, "mnuNewRecord");
        type(w, "txtName", QStringLiteral("typed"));
        // The window is closed while still in the new-record view.
        w.close();
    }
    // Closing did not reset the static mode, so the next window opens straight into the new-record
    // view.
    EXPECT_EQ(frmUserSites::OpenMode, 1);
    frmUserSites w;
    // The new-record view shows blank boxes while the cursor still stands on row 1 of 3.
    EXPECT_EQ(w.Boxes(), SiteBoxes{});
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("Record No  1 of 3"));
    // Deleting here would remove a site that is not on show.
    Click(&w, "mnuRecordDelete");
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT count(*) FROM Sites"), "3");
    type(w, "txtName", QStringLiteral("abandoned"));
    // A move leaves the new-record view without saving the typed name and goes on from row 1 to
    // row 2.
    Click(&w, "Next");
    EXPECT_EQ(frmUserSites::OpenMode, 0);
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Pier"));

    // Previous from the first row shows nothing, and a save then has no row to change.
    Click(&w, "mnuNewRecord");
    type(w, "txtName", QStringLiteral("kept in the box"));
    m_messages.clear();
    Click(&w, "Previous");
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("kept in the box"));
    Click(&w, "Save");
    EXPECT_EQ(m_messages.texts(), QStringList({"Error updating database No current record."}));
}

TEST_F(SiteEditorWindow, SaveDeleteCopyAndTheGoogleEarthFile)
{
    addSites();
    frmUserSites w;
    // Next moves from Reef to Pier, the row with ID 2 checked below.
    Click(&w, "Next");
    type(w, "txtName", QString());
    type(w, "txtDepth", QStringLiteral("  "));
    type(w, "txtSeabed", QStringLiteral("sand"));
    Click(&w, "mnuSaveChanges");
    // The cleared name leaves the stored name Pier, the depth of two spaces is stored as NULL, and
    // Seabed takes the new text.
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT Name || '|' || quote(Depth) || '|' || Seabed FROM Sites WHERE ID = 2"),
              QStringLiteral("Pier|NULL|sand"));

    type(w, "txtName", QStringLiteral("Pier"));
    // The Google Earth file is named after the Name box and written under VelmoraFiles/Google
    // Earth in the program folder; the message gives the file name and folder on two lines joined
    // by CR LF.
    Click(&w, "cmdGoogleEarth");
    EXPECT_EQ(m_messages.texts(),
              QStringList({"File saved to Pier.kml\r\n" + m_folder.path() + "/VelmoraFiles/Google Earth/"}));
    EXPECT_TRUE(QFile::exists(m_folder.path() + QStringLiteral("/VelmoraFiles/Google Earth/Pier.kml")));
    m_messages.clear();
    // A name of one space cannot name the file, so the export reports an error rather than
    // writing.
    type(w, "txtName", QStringLiteral(" "));
    Click(&w, "cmdGoogleEarth");
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("An Error has occured - Nothing saved ")));

    for (const char *box : {"txtName", "txtLatitude", "txtLongitude", "txtDepth", "txtSeabed", "txtNotes",
                            "txtAdditionalNotes", "txtObservations", "txtLocation"})
        type(w, box, QString());
    Click(&w, "mnuCopy");
    // With all nine boxes blank, Copy still puts seven CR LF separators on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\n").repeated(7));

    m_messages.clear();
    // Deleting Pier succeeds silently and the editor then shows the first remaining row, Reef.
    Click(&w, "mnuRecordDelete");
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT group_concat(Name) FROM Sites"), "Reef,Bank");
    EXPECT_EQ(text(w, "txtName"), QStringLiteral("Reef"));
    // Two more deletes remove Reef and Bank, leaving the table empty and the boxes cleared.
    Click(&w, "mnuRecordDelete");
    Click(&w, "mnuRecordDelete");
    EXPECT_EQ(w.Boxes(), SiteBoxes{});
    EXPECT_EQ(text(w, "txtRecords"), QStringLiteral("No records added yet"));
}

// A site a hair below a whole degree used to show "50.60.000N", which Save then refused, so its
// depth could not be changed.
TEST_F(SiteEditorWindow, ASiteJustBelowAWholeDegreeCanBeEditedAndSaved)
{
    // Worked example: 50.999996 degrees is 50 degrees 59.99976 minutes, which rounds to 60.000 at
    // three decimals and carries into the degrees as 51.00.000N; -1.9999995 likewise gives
    // 002.00.000W.
    test::RunOracle(QStringLiteral("sqlite3"), {m_folder.sitesPath(), "INSERT INTO Sites (Name, Latitude, Longitude, "
                                                                      "Depth) VALUES ('Edge', 50.999996, -1.9999995, '12')"});
    frmUserSites w;
    EXPECT_EQ(text(w, "txtLatitude"), QStringLiteral("51.00.000N"));
    EXPECT_EQ(text(w, "txtLongitude"), QStringLiteral("002.00.000W"));
    type(w, "txtDepth", QStringLiteral("14"));
    Click(&w, "mnuSaveChanges");
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();
    // Save writes the position back from the boxes, so the stored values become the rounded 51 and
    // -2 along with the new depth.
    EXPECT_EQ(Sqlite3Out(m_folder.sitesPath(), "SELECT Depth || printf(' %.6f %.6f', Latitude, Longitude) FROM Sites"),
              QStringLiteral("14 51.000000 -2.000000"));
}

// The Google Earth file takes only a place the GPS would be sent, blank boxes included.
TEST_F(SiteEditorWindow, AGoogleEarthFileIsWrittenOnlyForAPlace)
{
    addSites();
    frmUserSites w;
    const QDir folder(m_folder.path() + QStringLiteral("/VelmoraFiles/Google Earth"));
    // One export attempt that must be refused: the latitude and longitude box texts to try.
    struct Case {
        const char *name;
        const char *latitude;
        const char *longitude;
        const char *box; // the box the message names
    };
    const Case cases[] = {
        {"200 degrees east", "50.45.000N", "200.00.000E", "Longitude"},
        {"95 degrees north", "95.00.000N", "001.00.000W", "Latitude"},
        {"60 whole minutes", "50.60.000N", "001.00.000W", "Latitude"},
        {"a blank latitude", "", "001.00.000W", "Latitude"},
        {"a blank longitude", "50.45.000N", "  ", "Longitude"},
        {"both blank", "", "", "Latitude"},
    };
    // Each case reuses the same window and site; only the two position boxes change between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        type(w, "txtLatitude", QLatin1String(c.latitude));
        type(w, "txtLongitude", QLatin1String(c.longitude));
        Click(&w, "cmdGoogleEarth");
        ASSERT_EQ(m_messages.texts().size(), 1);
        const QString message = m_messages.texts()[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("The %1 box holds \"").arg(QLatin1String(c.box))))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\nNothing was saved."))) << message.toStdString();
        // Hidden files are listed too, so a partly written file left in the folder would fail this
        // check as well.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    m_messages.clear();
    type(w, "txtLatitude", QStringLiteral("50.45.000N"));
    // 180 degrees W is accepted as the limit of longitude.
    type(w, "txtLongitude", QStringLiteral("180.00.000W"));
    Click(&w, "cmdGoogleEarth");
    EXPECT_EQ(m_messages.texts(),
              QStringList({"File saved to Reef.kml\r\n" + m_folder.path() + "/VelmoraFiles/Google Earth/"}));
    // The file gives longitude then latitude in decimal degrees to seven places: 180.00.000W
    // becomes -180 and 50.45.000N becomes 50 plus 45/60, that is 50.75.
    EXPECT_TRUE(test::ReadBytes(folder.filePath(QStringLiteral("Reef.kml")))
                    .contains("<coordinates>-180.0000000,50.7500000</coordinates>"));
}

TEST_F(SiteEditorWindow, ClosingReloadsTheChartsSitesAndRepaints)
{
    addSites();
    // The shared list is seeded with one record so that the count below shows it was replaced by a
    // fresh load rather than left alone.
    UserSites() = {UserSiteRecord{}};
    {
        frmUserSites w;
        Click(&w, "mnuExit");
    }
    // Four entries: the empty record the list keeps at index 0 plus the three stored sites.
    EXPECT_EQ(UserSites().size(), 4);
    // Closing the editor asks the chart to repaint once.
    EXPECT_EQ(m_chart.refreshes, 1);

    // A store that cannot be opened: the message, and the boxes keep their first texts.
    QFile::remove(m_folder.sitesPath());
    // A file of plain text in place of the SQLite file makes the store fail to open when the next
    // window is built.
    test::WriteBytes(m_folder.sitesPath(), "not a database");
    m_messages.clear();
    frmUserSites broken;
    ASSERT_FALSE(m_messages.texts().isEmpty());
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("An unexpected error has occurred 3343\r\n")));
    // The boxes keep the texts they are made with, here "Name", since no row was read into them.
    EXPECT_EQ(text(broken, "txtName"), QStringLiteral("Name"));
}

TEST_F(SiteEditorWindow, AWindowTooLowForItsNotesKeepsTheirSizes)
{
    frmUserSites w;
    auto *notes = w.findChild<QPlainTextEdit *>(QStringLiteral("txtNotes"));
    auto *location = w.findChild<QPlainTextEdit *>(QStringLiteral("txtLocation"));
    // At 900 pixels high the notes box gets its normal height, which is recorded as the size to
    // keep.
    w.resize(w.width(), 900);
    const int height = notes->height();
    EXPECT_GT(location->y(), notes->y() + 3 * height);
    // Shrinking to 60 pixels high must not squash the notes box below that height.
    w.resize(w.width() + 100, 60);
    EXPECT_EQ(notes->height(), height);
}

// ---- Picture viewer -----------------------------------------------------------------------

class PictureViewer : public WreckWindows {
protected:
    // Builds the pictures folder of the site Reef with three JPEG files, one PNG and one file that
    // is not a picture.
    void SetUp() override
    {
        WreckWindows::SetUp();
        m_site = Startup().PicturesFolder + QStringLiteral("/Dive Sites/Reef");
        QDir().mkpath(m_site);
        picture(Qt::red, 40, 20).save(m_site + QStringLiteral("/b.jpg"), "JPG");
        // The upper-case extension still counts as a JPEG; sorted by name the walk is a.JPG,
        // b.jpg, broken.jpg, c.jpg, and the PNG is left out.
        picture(Qt::green, 30, 60).save(m_site + QStringLiteral("/a.JPG"), "JPG");
        picture(Qt::blue, 50, 50).save(m_site + QStringLiteral("/c.jpg"), "JPG");
        picture(Qt::white, 10, 10).save(m_site + QStringLiteral("/d.png"), "PNG");
        test::WriteBytes(m_site + QStringLiteral("/broken.jpg"), "no picture");
        // The spaces around the site name are dropped before the folder is found, as the first
        // picture shown being a.JPG bears out.
        State().ImageFileName = QStringLiteral(" Reef ");
    }
    // A solid picture of the given colour and size with an 8 by 8 black block at the top left, so
    // a turn or flip can be told apart by where the dark corner lands.
    static QImage picture(Qt::GlobalColor colour, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, qRgb(0, 0, 0)); // a dark corner that survives JPEG
        return image;
    }
    static QString name(frmImageMain &w) { return Control<QLineEdit>(&w, "txtImageName")->text(); }

    QString m_site;
};

TEST_F(PictureViewer, PreviousAndNextWalkTheSitesJpgPicturesWithoutWrapping)
{
    frmImageMain w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmora Image viewer"));
    // The window opens on the first picture of the walk, fitted to the window height; a.JPG is 30
    // by 60.
    EXPECT_EQ(name(w), QStringLiteral("a.JPG"));
    EXPECT_EQ(w.Position(), 0);
    EXPECT_EQ(w.ZoomMode(), frmImageMain::ZoomFitHeight);
    EXPECT_EQ(w.MainViewer()->Image().size(), QSize(30, 60));
    EXPECT_FALSE(w.Thumbnail()->ThumbnailImage().isNull());

    // Previous at the first picture does not wrap; the position stays 0, but the click still sets
    // full-scale zoom at 1.0.
    Click(&w, "Previous");
    EXPECT_EQ(w.Position(), 0);
    EXPECT_EQ(w.ZoomMode(), frmImageMain::ZoomFullScale);
    EXPECT_EQ(w.MainViewer()->Zoom(), 1.0);
    Click(&w, "Next");
    EXPECT_EQ(name(w), QStringLiteral("b.jpg"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
    // broken.jpg does not load: the position moves to it, it is named with the reason, and b.jpg
    // is no longer on show under its place.
    Click(&w, "Next");
    EXPECT_EQ(w.Position(), 2);
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("The picture \"%1/broken.jpg\" cannot be shown: the file is "
                                                             "empty or holds no picture of a kind read here (JPEG, BMP, "
                                                             "GIF, PNG or TIFF).")
                                                  .arg(m_site)});
    EXPECT_FALSE(w.MainViewer()->HasImage());
    EXPECT_TRUE(w.Thumbnail()->ThumbnailImage().isNull());
    EXPECT_EQ(name(w), QString());
    // The first Next reaches c.jpg at position 3; the second stays there, since the walk neither
    // wraps nor includes the PNG.
    Click(&w, "Next");
    Click(&w, "Next");
    EXPECT_EQ(name(w), QStringLiteral("c.jpg"));
    EXPECT_EQ(w.Position(), 3);
    // Stepping off the broken file and past it raises no further message.
    EXPECT_EQ(m_messages.texts().size(), 1);
}

TEST_F(PictureViewer, APictureThatCannotBeShownIsNamedWithTheReason)
{
    // One unreadable 0.jpg to try: the bytes to write and the reason the message must give.
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *why;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "the file is empty or holds no picture of a kind read here (JPEG, BMP, GIF, PNG or TIFF)"},
        {"damaged", QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(64, '\x13'),
         "the picture in it is damaged or cut short"},
        // Qt hands back the part it decoded: the viewer must not show it as the picture.
        {"cut short", test::DetailedJpeg().left(3000), "the picture in it is damaged or cut short"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_site + QStringLiteral("/0.jpg"); // the first of the site's pictures
        test::WriteBytes(path, c.bytes);
        m_messages.clear();
        frmImageMain w;
        // The message names the full path and the reason and ends with a full stop.
        const QString told = QStringLiteral("The picture \"%1\" cannot be shown: %2.").arg(path, QLatin1String(c.why));
        EXPECT_EQ(m_messages.texts(), QStringList{told});
        EXPECT_FALSE(w.MainViewer()->HasImage());
        EXPECT_EQ(name(w), QString());
        // Open names what it shows, and says why it shows nothing.
        auto previous = FileDialogs::SetOpenHandler([this](QWidget *, const FileRequest &) {
            return std::optional<QString>(m_site + QStringLiteral("/d.png"));
        });
        // A readable file picked through Open replaces the unreadable one and is named in the box.
        Click(&w, "Open");
        EXPECT_EQ(name(w), QStringLiteral("d.png"));
        FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &) { return std::optional<QString>(path); });
        m_messages.clear();
        // Opening the unreadable file again takes the good picture off the screen and clears the
        // name.
        Click(&w, "Open");
        FileDialogs::SetOpenHandler(previous);
        EXPECT_EQ(m_messages.texts(), QStringList{told});
        EXPECT_FALSE(w.MainViewer()->HasImage());
        EXPECT_EQ(name(w), QString());
        // Removed so that the next case's window starts from its own 0.jpg.
        QFile::remove(path);
    }
}

TEST_F(PictureViewer, FourQuarterTurnsGiveThePictureBack)
{
    frmImageMain w;
    const QImage loaded = w.MainViewer()->Image();
    // One quarter turn clockwise; a.JPG at 30 by 60 becomes 60 by 30.
    Click(&w, "mnRotation90");
    const QImage turned = w.MainViewer()->Image();
    EXPECT_EQ(turned.size(), loaded.size().transposed());
    // Clockwise: the top-left corner goes to the top right.
    EXPECT_LT(qRed(turned.pixel(turned.width() - 1, 0)) + qGreen(turned.pixel(turned.width() - 1, 0)), 60);
    // The thumbnail fits the turned picture into 150 by 150 keeping its shape: 60 by 30 scales to
    // 150 by 75, while the thumbnail's chart keeps the full 60 by 30.
    EXPECT_EQ(w.Thumbnail()->ThumbnailImage().size(), turned.size().scaled(150, 150, Qt::KeepAspectRatio));
    EXPECT_EQ(w.Thumbnail()->ChartSize(), turned.size());
    // Three more quarter turns make 360 degrees and must give back the same pixels.
    for (int i = 0; i < 3; ++i)
        Click(&w, "mnRotation90");
    EXPECT_EQ(w.MainViewer()->Image(), loaded);
    Click(&w, "mnrotflipx");
    Click(&w, "mnrotflipx");
    EXPECT_EQ(w.MainViewer()->Image(), loaded);
    // This command leaves the picture flipped top to bottom.
    Click(&w, "mnrot180flipx");
    EXPECT_EQ(w.MainViewer()->Image(), loaded.mirrored(false, true));

    // The scripted answer is not a number, so the angle prompt is shown once and the picture stays
    // as it was.
    m_messages.type(QStringLiteral("not an angle"));
    Click(&w, "mnrotateangle");
    EXPECT_EQ(m_messages.inputs().size(), 1);
    EXPECT_EQ(m_messages.inputs()[0].prompt, QStringLiteral("Angle : "));
    EXPECT_EQ(w.MainViewer()->Image(), loaded.mirrored(false, true));
}

TEST_F(PictureViewer, ToolsThumbnailAndZoomShowTheirState)
{
    frmImageMain w;
    w.show();
    // Mouse drags and repaints below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *toolbar = w.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    // Reads the "image" property of a toolbar action, which changes with the tool's state.
    const auto image = [&](const char *tag) { return toolbar->findChild<QAction *>(QString::fromLatin1(tag))->property("image").toInt(); };
    Click(&w, "ZoomToWindow");
    EXPECT_EQ(w.MainViewer()->mouseMode(), ChartView::MouseMode::AreaSelection);
    EXPECT_EQ(image("ZoomToWindow"), 10);
    EXPECT_EQ(image("Pan"), 11);
    w.resize(400, 300);
    QWidget *area = w.MainViewer()->viewport();
    const double before = w.MainViewer()->Zoom();
    // A drag from image point 2,2 to 12,12, mapped into viewer coordinates, selects a 10 by 10
    // area to zoom into.
    QTest::mousePress(area, Qt::LeftButton, {}, w.MainViewer()->ImageToViewer(QPoint(2, 2)));
    QTest::mouseMove(area, w.MainViewer()->ImageToViewer(QPoint(12, 12)));
    QTest::mouseRelease(area, Qt::LeftButton, {}, w.MainViewer()->ImageToViewer(QPoint(12, 12)));
    EXPECT_GT(w.MainViewer()->Zoom(), before); // one drag zoomed in
    // After one area zoom the mouse goes back to panning, and both tool images change with it.
    EXPECT_EQ(w.MainViewer()->mouseMode(), ChartView::MouseMode::Pan);
    EXPECT_EQ(image("ZoomToWindow"), 5);
    EXPECT_EQ(image("Pan"), 3);

    Click(&w, "mnuShowThumbnail");
    EXPECT_TRUE(w.Thumbnail()->isHidden());
    EXPECT_EQ(image("Thumbnail"), 12);
    // The toolbar button shows the thumbnail again and checks the menu item, so the two stay in
    // step.
    Click(&w, "Thumbnail");
    EXPECT_FALSE(w.Thumbnail()->isHidden());
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("mnuShowThumbnail"))->isChecked());

    Click(&w, "mnZoom50");
    EXPECT_EQ(Control<QLineEdit>(&w, "txtZoomLevel")->text(), QStringLiteral("Scale 50.0%"));
    Click(&w, "ZoomFullScale");
    EXPECT_EQ(Control<QLineEdit>(&w, "txtZoomLevel")->text(), QStringLiteral("Scale 100.0%"));
    // The thumbnail marks the part on show; the arrow keys scroll by 20.
    w.MainViewer()->SetZoom(10.0);
    // A repaint is done at once so that the thumbnail outline is compared against the area now on
    // show.
    w.MainViewer()->viewport()->repaint();
    EXPECT_EQ(w.Thumbnail()->Outline(), QRectF(w.MainViewer()->DisplayedArea()));
    const int top = w.MainViewer()->ScrollY();
    // One arrow key scrolls 20 pixels; the opposite key brings the scroll back to where it was.
    QTest::keyClick(w.MainViewer(), Qt::Key_Down);
    EXPECT_EQ(w.MainViewer()->ScrollY(), top + 20);
    QTest::keyClick(w.MainViewer(), Qt::Key_Up);
    EXPECT_EQ(w.MainViewer()->ScrollY(), top);
}

TEST_F(PictureViewer, OpenEmptiesTheViewersFirstAndPicturesThatDoNotDecodeAreNotLoaded)
{
    frmImageMain w;
    // A cancelled dialog still clears the picture, the thumbnail and the name.
    auto previous = FileDialogs::SetOpenHandler([](QWidget *, const FileRequest &) { return std::nullopt; });
    Click(&w, "Open");
    EXPECT_FALSE(w.MainViewer()->HasImage());
    EXPECT_TRUE(w.Thumbnail()->ThumbnailImage().isNull());
    EXPECT_EQ(name(w), QString()); // nothing on show, nothing named

    const QString png = m_site + QStringLiteral("/d.png");
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &request) {
        // The dialog is asked to start in the site's own pictures folder.
        EXPECT_EQ(request.folder, m_site);
        return std::optional<QString>(png);
    });
    Click(&w, "mnopen");
    EXPECT_EQ(w.MainViewer()->Image().size(), QSize(10, 10));
    EXPECT_EQ(w.ZoomMode(), frmImageMain::ZoomFitHeight); // Open keeps the zoom mode
    FileDialogs::SetOpenHandler(previous);

    int status = 0;
    // A file that does not decode gives a null picture and a status other than zero.
    EXPECT_TRUE(LoadPicture(m_site + QStringLiteral("/broken.jpg"), status).isNull());
    EXPECT_NE(status, 0);
    const int limit = QImageReader::allocationLimit();
    // The limit is lifted while the large picture is written, then restored at the end so later
    // tests see Qt's usual limit.
    QImageReader::setAllocationLimit(0);
    QImage big(3000, 3000, QImage::Format_RGB32);
    big.fill(Qt::gray);
    big.save(m_site + QStringLiteral("/big.png"), "PNG");
    // Worked example: 3000 by 3000 pixels at 4 bytes each is 36,000,000 bytes, more than the 16
    // megabytes allowed, so the read is refused.
    QImageReader::setAllocationLimit(16); // megabytes: the picture needs 36
    EXPECT_TRUE(LoadPicture(m_site + QStringLiteral("/big.png"), status).isNull());
    EXPECT_NE(status, 0);
    QImageReader::setAllocationLimit(limit);
}

TEST_F(PictureViewer, ASiteWithoutANameShowsTheDiveSitesFolderItself)
{
    picture(Qt::yellow, 5, 5).save(Startup().PicturesFolder + QStringLiteral("/Dive Sites/top.jpg"), "JPG");
    State().ImageFileName.clear();
    // With no site name the viewer walks the Dive Sites folder itself, whose only JPEG is top.jpg;
    // the site folders under it are not searched.
    frmImageMain w;
    EXPECT_EQ(name(w), QStringLiteral("top.jpg"));
    State().ImageFileName = QStringLiteral("No such site");
    // A site with no folder shows nothing; the position is -1 and Next leaves it there.
    frmImageMain none;
    EXPECT_FALSE(none.MainViewer()->HasImage());
    Click(&none, "Next");
    EXPECT_EQ(none.Position(), -1);
}

} // namespace
} // namespace velmora
