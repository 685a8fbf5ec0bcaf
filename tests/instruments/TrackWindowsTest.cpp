// The track windows, the manual position entry and the projected positions on a chart view,
// driven by control names: typed track names, deletion, records written as Python's struct
// reads them, a recording plotted or listed and printed (read back with pdftotext), and the
// circles ahead of the boat found at the pixels their positions convert to.

#include "ais/AisInstrumentHooks.h"
#include "core/PolyDeclares.h"
#include "instruments/BoatAhead.h"
#include "instruments/frmmanualpos.h"
#include "instruments/frmTrackFiles.h"
#include "instruments/frmTrackSelect.h"
#include "instruments/InstallInstrumentUploads.h"
#include "instruments/TrackArrays.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Beep.h"
#include "platform/Printer.h"
#include "records/ConfigurationRecord.h"
#include "records/ManualPositions.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include "InstrumentsTestSupport.h"
#include "OverlayFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// EXPECT_TRUE records a missing name without stopping the test, and the null pointer is still
// handed back to the caller.
template <typename T>
T *Find(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// setCurrentItem on its own never emits itemClicked, so the signal is emitted by hand to drive
// whatever the window connected to a click.
void Choose(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    // An ASSERT in a void helper returns from Choose only; the calling test goes on after the
    // fatal failure is recorded.
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->setCurrentItem(items[0]);
    emit list->itemClicked(items[0]);
}

class TrackWindows : public ::testing::Test {
protected:
    // Beeps are counted instead of sounded; TearDown installs an empty handler so no later test
    // calls into this destroyed fixture.
    void SetUp() override { Beeps::SetHandler([this] { ++m_beeps; }); }
    void TearDown() override { Beeps::SetHandler({}); }
    QString Tracks() const { return m_home.TracksFolder(); }

    InstrumentsHome m_home;
    ScriptedMessages m_messages;
    int m_beeps = 0;
};

TEST_F(TrackWindows, ATypedTrackNameIsABareNameInTheTracksFolder)
{
    // The clock sets the proposed name. December 2026 gives trak2612.dec, as the first expectation
    // in the loop checks.
    m_home.SetClock(QDateTime(QDate(2026, 12, 12), QTime(9, 15)));
    // Three empty files, of which only trak2611.nov is listed, as the count assertion below
    // requires.
    WriteBytes(Tracks() + QStringLiteral("/trak2611.nov"), {});
    WriteBytes(Tracks() + QStringLiteral("/passage.trk"), {});
    WriteBytes(Tracks() + QStringLiteral("/other.dec"), {});
    struct Case {
        const char *typed;
        const char *message; // nothing: accepted
    };
    // Each case is typed over the name picked from the list. Only the mixed-case Trak2612.DEC is
    // accepted, and it is stored with the case as typed under the Tracks folder.
    const Case cases[] = {
        {"", "Enter a new waypoint file name an then click the OK button"},
        {".dec", "Track name invalid"},
        {"2612.nmea", "Track name must end with '.jan, feb, mar' etc or '.trk' \r\nplease correct and press OK or Cancel"},
        {"x/../../y.trk", "Track name must be a file name in the Tracks folder, without a folder"},
        {"trak\n2612.dec", "Track name must be on one line, without a line break"},
        {"Trak2612.DEC", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared each round so a path stored by an earlier case cannot satisfy this case's check.
        State().TrackFilePath.clear();
        m_messages.clear();
        // A fresh window for each case, so the default name and the list are checked from the
        // start every time.
        frmNewTrackName window;
        auto *name = Find<QLineEdit>(window, "txtNewTrackName");
        EXPECT_EQ(name->text(), QStringLiteral("trak2612.dec"));
        auto *list = Find<QListWidget>(window, "trackFileBox");
        ASSERT_EQ(list->count(), 1) << "only t-names with a month extension are listed";
        // Clicking a listed file copies its name into the text box before the typed text replaces
        // it.
        Choose(list, QStringLiteral("trak2611.nov"));
        EXPECT_EQ(name->text(), QStringLiteral("trak2611.nov"));
        name->setText(QString::fromLatin1(c.typed));
        Find<QPushButton>(window, "cmdOK")->click();
        if (c.message) {
            EXPECT_EQ(m_messages.texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(State().TrackFilePath.isEmpty());
            // A refused name leaves the dialog unaccepted, with a result of 0.
            EXPECT_EQ(window.result(), 0);
        } else {
            EXPECT_TRUE(m_messages.texts().isEmpty());
            EXPECT_EQ(State().TrackFilePath, Tracks() + QStringLiteral("/Trak2612.DEC"));
        }
    }
}

TEST_F(TrackWindows, DeletingAskedFirst)
{
    const QString path = Tracks() + QStringLiteral("/old.trk");
    // The 64 zero bytes are never read; only the file's presence is checked.
    WriteBytes(path, QByteArray(64, '\0'));
    {
        frmTrackDelete window;
        // OK with nothing chosen only prompts for a choice.
        Find<QPushButton>(window, "cmdOK")->click();
        EXPECT_EQ(m_messages.texts(),
                  QStringList{QStringLiteral("Select file by clicking a name in the list, followed by the OK button")});
        Choose(Find<QListWidget>(window, "chtFileBox"), QStringLiteral("old.trk"));
        m_messages.clear();
        // The confirmation answered No leaves the file in place.
        m_messages.answer(MessageAnswer::No);
        Find<QPushButton>(window, "cmdOK")->click();
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_EQ(m_messages.texts()[0], QStringLiteral("Are you sure that you want to delete Track File ** old.trk **"));
        EXPECT_TRUE(QFile::exists(path));
    }
    // A second window, answered Yes this time, removes the file.
    frmTrackDelete window;
    Choose(Find<QListWidget>(window, "chtFileBox"), QStringLiteral("old.trk"));
    m_messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(window, "cmdOK")->click();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TrackWindows, ManualPositionsAreAppendedAndListed)
{
    const QString path = Tracks() + QStringLiteral("/trak2612.dec");
    // Python writes three 64-byte records in the '<ff5s16s35s' layout (4+4+5+16+35 bytes), an
    // independent writer for the window to read. Record i sits at latitude 50.5+i/10, so Mark 2 is
    // at 50.7 = 50.42.00N and -1.25 is 001.15.00W.
    ASSERT_TRUE(RunOracle(QStringLiteral("python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import struct, sys\n"
                                          "open(sys.argv[1], 'wb').write(b''.join(struct.pack('<ff5s16s35s', 50.5 + i "
                                          "/ 10, -1.25, b'10:00', b'12 Dec 2026     ', (b'Mark %d' % i).ljust(35)) for i "
                                          "in range(3)))"),
                           path}));
    m_home.SetClock(QDateTime(QDate(2026, 12, 12), QTime(9, 15)));
    // A laid route: its first leg's start fills the position boxes.
    QList<RouteLeg> &legs = RouteLegs();
    // Slot 0 stays empty and the route's first leg is legs[1]. Its start of 50.70083, -1.05567
    // shows as 50.42.05N 001.03.34W (0.70083×60 = 42.05, 0.05567×60 = 3.34).
    legs = {RouteLeg{}, RouteLeg{}};
    legs[1].StartLat = 50.70083f;
    legs[1].StartLon = -1.05567f;
    // The window appends to the file already holding the three records.
    State().TrackFilePath = path;
    frmmanualpos window;
    // Opening the window turns track plotting on.
    EXPECT_EQ(State().TrackPlotOn, -1);
    EXPECT_EQ(Find<QLineEdit>(window, "txtLat")->text(), QStringLiteral("50.42.05N"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtLong")->text(), QStringLiteral("001.03.34W"));
    EXPECT_EQ(Find<QLineEdit>(window, "txttime")->text(), QStringLiteral("09:15"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtdate")->text(), QStringLiteral("12 Dec 2026"));
    auto *list = Find<QListWidget>(window, "List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(2)->text().startsWith(QStringLiteral("50.42.00N   001.15.00W  10:00   12 Dec 2026       Mark 2")));

    // Typing filters: small hemisphere letters become capitals, other keys beep.
    auto *lat = Find<QLineEdit>(window, "txtLat");
    lat->clear();
    // The 'x' is refused with one beep, and the lowercase 'n' comes out as 'N'.
    QTest::keyClicks(lat, QStringLiteral("50.3x0.00n"));
    EXPECT_EQ(lat->text(), QStringLiteral("50.30.00N"));
    EXPECT_EQ(m_beeps, 1);
    auto *lon = Find<QLineEdit>(window, "txtLong");
    lon->clear();
    // OK with an empty longitude stops at a message, before anything is written.
    Find<QPushButton>(window, "Cmdfrmmanok")->click();
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("No longitude entry!")});
    m_messages.clear();
    QTest::keyClicks(lon, QStringLiteral("001.10.00w"));
    // The comment is longer than its 35-byte field and is stored cut. The short time "9:1" is
    // stored space-padded to its five bytes.
    Find<QLineEdit>(window, "txtcomment")->setText(QStringLiteral("A comment of forty characters, cut at 35"));
    Find<QLineEdit>(window, "txttime")->setText(QStringLiteral("9:1"));
    Find<QPushButton>(window, "Cmdfrmmanok")->click();
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();

    // Offset 192 is 3×64, so this reads the fourth record, and a file of 256 bytes shows exactly
    // one was appended. 50.30.00N reads back as 50.5 and 001.10.00W as -1.16667.
    const std::optional<QByteArray> out = RunOracle(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import struct, sys\ndata = open(sys.argv[1], 'rb').read()\nprint(len(data))\n"
                        "print('%.5f|%.5f|%r|%r|%r' % struct.unpack_from('<ff5s16s35s', data, 192))"),
         path});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->trimmed(), "256\n50.50000|-1.16667|b'9:1  '|b'12 Dec 2026     '|b'A comment of forty characters, cut '");
    // RouteLegs is shared state; clearing it keeps this route out of later tests.
    RouteLegs().clear();
}

TEST_F(TrackWindows, ManualEntryIsRefusedWhileGpsInputIsOn)
{
    State().GPSInputOn = -1;
    // With GPS input on, the handler stops at its message before opening any window.
    mnuposmanual_Click(nullptr);
    EXPECT_EQ(m_messages.texts(),
              QStringList{QStringLiteral(
                  "GPS is configured to write data to file  - Disable GPS (from GPS menu) then use this option")});
    // With a historical track shown, a new name is asked for; cancelling it opens nothing.
    State().GPSInputOn = 0;
    State().HistoricalPlotMode = 1;
    State().TrackFilePath = Tracks() + QStringLiteral("/history.trk");
    QStringList opened;
    // The next dialog is modal and blocks the call below. A zero-delay timer queued now runs
    // inside that dialog's event loop, records its name and clicks Command2 to cancel.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        opened << modal->objectName();
        Find<QPushButton>(*modal, "Command2")->click();
    });
    m_messages.clear();
    mnuposmanual_Click(nullptr);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmNewTrackName")});
    // Cancelling the new name also leaves historical mode and clears the track file path.
    EXPECT_EQ(State().HistoricalPlotMode, 0);
    EXPECT_TRUE(State().TrackFilePath.isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TrackWindows, ARecordingIsPlottedOrListedAndPrinted)
{
    QByteArray log;
    // Three fixes ten minutes apart (100000, 101000, 102000), all at 50.48.36N 001.06.90W.
    for (int i = 0; i < 3; ++i)
        log += (Sentence(QStringLiteral("GPRMC,10%1000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,").arg(i))
                + QStringLiteral("\r\n")).toLatin1();
    WriteBytes(m_home.Track(QStringLiteral("Passage")), log);
    // Set beforehand so the plot below can be seen to clear it.
    State().TrackFilePath = Tracks() + QStringLiteral("/manual.trk");

    {
        // With GPS input on, choosing a recording is refused and the track keeps the single entry
        // it starts with.
        State().GPSInputOn = -1;
        frmTrackSelect window;
        Choose(Find<QListWidget>(window, "trackFileBox"), QStringLiteral("Passage.nmea"));
        Find<QPushButton>(window, "cmdOK")->click();
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral(
                                          "GPS is currently writing data to file - Disable GPS\r(from GPS menu) "
                                          "before viewing historical tracks.")});
        EXPECT_EQ(TrackPoints().size(), 1);
        State().GPSInputOn = 0;
        m_messages.clear();
    }
    {
        // Plotted, with the track layer's question answered No: plotted all the same.
        Configuration().ShowTrack = 0;
        m_messages.answer(MessageAnswer::No);
        frmTrackSelect window;
        EXPECT_TRUE(Find<QRadioButton>(window, "OptTrack")->isChecked());
        // OK before a recording is chosen only asks for a name.
        Find<QPushButton>(window, "cmdOK")->click();
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Enter a file name an then click the OK button")});
        Choose(Find<QListWidget>(window, "trackFileBox"), QStringLiteral("Passage.nmea"));
        Find<QPushButton>(window, "cmdOK")->click();
        // The three fixes follow the leading entry, so there are four points.
        EXPECT_EQ(TrackPoints().size(), 4);
        EXPECT_EQ(State().HistoricalPlotMode, 1);
        EXPECT_EQ(State().TrackPlotOn, -1);
        EXPECT_TRUE(State().TrackFilePath.isEmpty()) << "the recording's bare name is never a track file";
        EXPECT_EQ(Configuration().ShowTrack, 0.0f);
        m_messages.clear();
    }
    // Emptied so the table's own loading can be seen; after it closes, one entry is left.
    ResetTrackPoints();
    frmTrackSelect window;
    Find<QRadioButton>(window, "optTable")->click();
    Choose(Find<QListWidget>(window, "trackFileBox"), QStringLiteral("Passage.nmea"));
    Find<QPushButton>(window, "cmdOK")->click();
    // The table is a separate top-level window, found by object name; the visible one is kept.
    frmhisttrack *table = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("frmhisttrack") && w->isVisible())
            table = static_cast<frmhisttrack *>(w);
    }
    ASSERT_TRUE(table);
    auto *list = Find<QListWidget>(*table, "List1");
    ASSERT_EQ(list->count(), 3);
    // Each row holds latitude, longitude, hours:minutes followed by a colon, and month/year from
    // the RMC date 140625.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("50.48.36N,001.06.90W,10:00:,06/25"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("50.48.36N,001.06.90W,10:20:,06/25"));

    const QString pdf = Tracks() + QStringLiteral("/table.pdf");
    // Printing goes to a PDF so pdftotext can read the page back. The printer is reset before the
    // assertions, so a failed ASSERT cannot leave it redirected.
    Printer::PrintToPdf(pdf);
    list->item(1)->setSelected(true);
    // Option2 prints only selected rows: row 1, the 10:10 fix, is selected. After printing, the
    // choice is back on Option1.
    Find<QRadioButton>(*table, "Option2")->click();
    Find<QPushButton>(*table, "cmdhistprint")->click();
    EXPECT_TRUE(Find<QRadioButton>(*table, "Option1")->isChecked());
    const std::optional<QByteArray> text = RunOracle(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    Printer::ResetToSystemDefault();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("Historical track")) << text->toStdString();
    EXPECT_TRUE(text->contains("50.48.36N,001.06.90W,10:10:,06/25"));
    EXPECT_FALSE(text->contains("10:00:")) << "only the selected line";
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // Closing the table leaves one track entry and historical mode on.
    Find<QPushButton>(*table, "cmdExit")->click();
    EXPECT_EQ(TrackPoints().size(), 1);
    EXPECT_EQ(State().HistoricalPlotMode, 1);
}

// "Passage.2025.nmea" is plotted and listed, not "Passage.nmea" beside it.
TEST_F(TrackWindows, TheRecordingClickedIsTheOneShown)
{
    // Builds fixes ten minutes apart from 10:00 at the given latitude.
    const auto recording = [](const char *latitude, int fixes) {
        QByteArray log;
        for (int i = 0; i < fixes; ++i)
            log += (Sentence(QStringLiteral("GPRMC,10") + QString::number(i) + QStringLiteral("000.00,A,")
                             + QLatin1String(latitude) + QStringLiteral(",N,00106.9000,W,4.0,195.2,140625,,"))
                    + QStringLiteral("\r\n"))
                       .toLatin1();
        return log;
    };
    WriteBytes(m_home.Track(QStringLiteral("Passage")), recording("4900.0000", 2));
    // The two names share a prefix and differ in latitude (49.0 against 50+48.36/60 ≈ 50.806), so
    // the plotted latitude shows which file was read.
    WriteBytes(m_home.Track(QStringLiteral("Passage.2025")), recording("5048.3600", 3));
    // Unlike the previous test, ShowTrack is 1, and the loop expects no message at all.
    Configuration().ShowTrack = 1;
    for (const char *shown : {"OptTrack", "optTable"}) {
        SCOPED_TRACE(shown);
        ResetTrackPoints();
        frmTrackSelect window;
        Find<QRadioButton>(window, shown)->click();
        Choose(Find<QListWidget>(window, "trackFileBox"), QStringLiteral("Passage.2025.nmea"));
        Find<QPushButton>(window, "cmdOK")->click();
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
        ASSERT_EQ(TrackPoints().size(), 4);
        EXPECT_NEAR(TrackPoints()[1].Lat, 50.806, 0.001);
    }
    // The optTable round leaves table windows behind as top-level widgets; deleting them keeps
    // them out of later tests' widget searches.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("frmhisttrack"))
            delete w;
    }
}

TEST_F(TrackWindows, TheMainWindowReachesTheWindowsByNameAndItsItems)
{
    // A bare main window holding only the two actions, which the installer reaches by object name.
    QMainWindow chart;
    for (const char *name : {"mnuposmanual", "mnugpswaypointupload"})
        chart.addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    // ChartWindowServices is global; it is reset before installing and again at the end so no
    // other test sees these hooks.
    ChartWindowServices() = ChartWindowHooks{};
    InstallInstrumentTracksAndUploads(chart);
    for (const char *window :
         {"frmTrackDelete", "frmTrackSelect", "frmNewTrackName", "frmWayFileUpload", "frmRouteFileUpload"})
        EXPECT_TRUE(ChartWindowServices().OpenWindow.contains(QString::fromLatin1(window))) << window;
    ASSERT_TRUE(AisInstrumentServices().ProjectPosition);
    Configuration().UseTidalStreams = 0;
    // With tidal streams off, the arguments 60, 6 and 0 move the point 0.1 degree of latitude
    // north, which is 6 nautical miles; longitude is not checked.
    const GeoPoint ahead = AisInstrumentServices().ProjectPosition(50.5f, -1.25f, 60, 6, 0);
    EXPECT_NEAR(ahead.lat, 50.6f, 1e-5);

    QStringList opened;
    // If a modal window opens from the upload action, the queued callback records its name and
    // cancels it. If none opens, `opened` stays empty and the expectation fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened << modal->objectName();
            Find<QPushButton>(*modal, "cmdCancel")->click();
        }
    });
    chart.findChild<QAction *>(QStringLiteral("mnugpswaypointupload"))->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmWayFileUpload")});
    State().GPSInputOn = -1;
    // With GPS input on, the manual position action ends in exactly one refusal message.
    chart.findChild<QAction *>(QStringLiteral("mnuposmanual"))->trigger();
    EXPECT_EQ(m_messages.texts().size(), 1) << "refused while GPS input is on";
    ChartWindowServices() = ChartWindowHooks{};
    // Cleared together with the hooks, so no source set during this test reaches later ones.
    SetAheadStreamSource(nullptr);
}

// The projected positions on a chart view of 50N-51N, 2W-1W.
class FuturePositions : public OverlayTest {
protected:
    // The ahead stream source is cleared before the overlay fixture's own teardown runs.
    void TearDown() override
    {
        SetAheadStreamSource(nullptr);
        OverlayTest::TearDown();
    }
};

TEST_F(FuturePositions, CirclesLieAtTheProjectedPixels)
{
    ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    // The colour is given as BGR; ColourFromBgr turns it into the pixel colour counted below.
    config.PredictedCOGColour = 0x00AA00;
    config.CourseLineWidth = 2;
    config.AheadPlotInterval = 10;
    config.UseTidalStreams = 0;
    state.GPSLat = 50.3f;
    state.GPSLon = -1.8f;
    state.GPSSpeed = 6;
    state.GPSCourse = 45;
    const QColor line = ColourFromBgr(0x00AA00);

    // With the switch off, no pixel of the course colour is drawn.
    config.AheadPlotWithTides = 0;
    draw(DrawinFuturePos);
    EXPECT_EQ(count(line), 0) << "the switch is off";

    config.AheadPlotWithTides = -1;
    draw(DrawinFuturePos);
    // Each of the projected points 1 to 6 must have the colour 4 pixels left and right of its
    // centre and none exactly 8 pixels below, which pins the circle at about 8 pixels across.
    for (int i = 1; i <= 6; ++i) {
        const GeoPoint p = BoatAheadPoints()[size_t(i)];
        const QPoint c = at(p.lat, p.lon);
        SCOPED_TRACE(i);
        EXPECT_GT(countNear(c + QPoint(4, 0), line), 0) << "the circle's right edge";
        EXPECT_GT(countNear(c + QPoint(-4, 0), line), 0);
        EXPECT_EQ(countNear(c + QPoint(0, 8), line, 0), 0) << "8 pixels across";
    }
    const QPoint boat = at(50.3f, -1.8f);
    const QPoint first = at(BoatAheadPoints()[1].lat, BoatAheadPoints()[1].lon);
    // The midpoint between the boat and the first circle lies on the line joining them.
    EXPECT_GT(countNear((boat + first) / 2, line), 0) << "the line from the boat";

    // A latitude of 0 counts as no fix, so nothing is drawn.
    state.GPSLat = 0;
    draw(DrawinFuturePos);
    EXPECT_EQ(count(line), 0) << "no fix";
}

} // namespace
} // namespace velmora::test
