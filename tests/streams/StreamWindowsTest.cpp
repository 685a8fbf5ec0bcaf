// The stream windows driven as a user drives them, on the sample area's diamonds and reference
// port, with the messages, file dialogs and printer answered by the tests.

#include "PrintedText.h"
#include "StreamFixtures.h"
#include "TestSupport.h"
#include "chart/ChartMarkers.h"
#include "core/ChartServices.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/FileDialogs.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "streams/DiamondEditing.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/frmCalcMOB.h"
#include "streams/frmDiaInfo.h"
#include "streams/frmDiaRate.h"
#include "streams/frmEditDiamond.h"
#include "streams/frmSelectL25.h"
#include "streams/StreamGraph.h"
#include "streams/StreamsCommands.h"
#include "streams/StreamWidgets.h"
#include "streams/TidalStreams.h"
#include "tides/HarmonicConstants.h"
#include "tides/RefPortCurves.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Stands in for the chart window. It counts refreshes and animate-menu enables, and reports only
// "mnuTools" as visible, and only while toolsVisible is set.
class RecordingChart : public ChartServices {
public:
    int refreshes = 0;
    int animateEnabled = 0;
    bool toolsVisible = false;
    void RefreshChart() override { ++refreshes; }
    void AnimateMenusEnable() override { ++animateEnabled; }
    bool MenuVisible(const QString &name) const override { return name == u"mnuTools" && toolsVisible; }
};

// A missing child is recorded as a failure that names it, and the null pointer is still returned.
template <typename T>
T *Child(QWidget &w, const QString &name)
{
    T *child = w.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// Collects the list's rows in order, so that whole reports can be compared.
QStringList Lines(QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The program folder of the sample area (its reference ports and diamond file), the sample
// diamonds loaded and the tides of 12 March 2026 at 10:30.
class StreamWindows : public ::testing::Test {
protected:
    // The steps run in order. The sample files are copied first, then the configuration is made,
    // the diamonds are read, and the tides are set up before the port states are updated from
    // them. Day of year 71 is 12 March 2026 (31 + 28 + 12, not a leap year).
    void SetUp() override
    {
        const QString home = dir.path();
        QDir().mkpath(home + QStringLiteral("/TS"));
        QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"), RefPortsFilePath(home));
        QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"), home + QStringLiteral("/TS/Sample Chart.l25"));
        Startup().DataFolder = home;
        Configuration() = DefaultConfiguration(home, home);
        Configuration().StreamAreaName.setText(QStringLiteral("Sample Chart"));
        ProgramState &s = State();
        s = ProgramState{};
        s.SelectedYear = 2026;
        s.SelectedMonth = 3;
        s.SelectedDay = 12;
        s.SelectedDayOfYear = 71;
        s.SelectedTimeOfDay = 10.5f;
        s.TimeSetByUser = -1;
        m_savedDiamonds = Diamonds();
        // The sample diamond file is taken to be readable; the optional is dereferenced without a
        // check.
        Diamonds() = ReadDiamondFile(home + QStringLiteral("/TS/Sample Chart.l25"))->Records;
        // Entry 0 is the empty slot, and entry 1 is the sample file's only reference port.
        RefPortList() = {0, 1};
        InitialiseTides(home, RefPortList());
        UpdateRefPortStates(true, s.SelectedTimeOfDay);
        // These program-wide records are reset so that nothing left by an earlier test leaks into
        // this one.
        DiamondInfo() = DiamondInfoState{};
        DiamondEditor() = DiamondEditorState{};
        ClearRoute(RouteLegs());
        ClearCogTrack(CogTrack());
        ClearStreamSteps(StreamSteps());
        SetChart(&chart);
        // A fixed clock of 14:05 gives the print dates and the tide window's time of day that the
        // tests check.
        SetClockSource([] { return QDateTime(QDate(2026, 3, 12), QTime(14, 5)); });
    }
    // Puts back the program-wide state this fixture changed, including the diamonds in place
    // before the test.
    void TearDown() override
    {
        SetClockSource(nullptr);
        SetChart(nullptr);
        FileDialogs::SetOpenHandler({});
        FileDialogs::SetSaveHandler({});
        Diamonds() = m_savedDiamonds;
        RefPortList() = {0};
        RefPortStates() = {RefPortStateRecord{}};
        State() = ProgramState{};
    }
    // Runs `check` on the modal window the next click opens, then closes it.
    static void OnNextModal(std::function<void(QWidget &)> check)
    {
        // A zero-time single shot runs inside the event loop of the modal that the next click
        // starts. It must therefore be set up before that click, and closing the modal lets the
        // click return.
        QTimer::singleShot(0, [check] {
            QWidget *modal = QApplication::activeModalWidget();
            // ASSERT here leaves only the lambda, not the test.
            ASSERT_NE(modal, nullptr);
            check(*modal);
            modal->close();
        });
    }

    // Serves as the program's data folder for the test, and is removed afterwards.
    QTemporaryDir dir;
    RecordingChart chart;
    // Collects the texts of the messages shown, and gives the answers queued with answer().
    ScriptedMessages messages;
    QList<Diamond> m_savedDiamonds;
};

TEST_F(StreamWindows, TheDiamondNearestTheMarkedPointWithItsDay)
{
    State().MarkedPoint = {50.735f, -1.52f}; // beside diamond 3
    // A snapshot taken before the window opens, to check later which fields closing puts back.
    const ProgramState before = State();
    chart.toolsVisible = true;
    frmDiaInfo w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tidal Diamond Data"));
    EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("Frame1"))->isVisibleTo(&w));
    EXPECT_FALSE(Child<QPushButton>(w, QStringLiteral("cmdRecalculate"))->isVisibleTo(&w));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtRate"))->text(), QStringLiteral("3")); // the slack threshold
    const QStringList table = Lines(Child<QListWidget>(w, QStringLiteral("lstDiaData")));
    // Nineteen lines are expected in the diamond table for this diamond.
    ASSERT_EQ(table.size(), 19);
    EXPECT_EQ(table[0], QStringLiteral("Reference Port Portsmouth"));
    EXPECT_EQ(table[2], QStringLiteral("\tID : 9999-3    "));
    EXPECT_EQ(table[3], QStringLiteral("\t50.43.98N,001.31.08W"));
    const QStringList tides = Lines(Child<QListWidget>(w, QStringLiteral("lstTides")));
    EXPECT_EQ(tides.mid(0, 3), (QStringList{"Tidal Streams", " ", "12 Mar 2026 (Thursday)"}));
    EXPECT_TRUE(tides.contains(QStringLiteral("Tidal Height Prediction")));
    EXPECT_TRUE(tides.contains(QStringLiteral("Port Name Portsmouth")));
    EXPECT_TRUE(tides.last().startsWith(QStringLiteral("Dep Slot HW ")));
    // The stream line matches diamond 3's current stream as held in DiamondStreams.
    EXPECT_EQ(Child<QLabel>(w, QStringLiteral("lblRate"))->text(), StreamRateLine(DiamondStreams()[3]));
    EXPECT_EQ(State().ShownDiamond, Diamonds()[3]);
    EXPECT_EQ(State().HighlightOn, -1);
    EXPECT_EQ(DiamondInfo().ReportKind, DayReportKind);
    // The day's series is the diamond's own, entry k at (k - 1) * 10 minutes.
    StreamRecords records = ProgramStreamRecords();
    // 09:30 is 570 minutes, which is entry 570 / 10 + 1 = 58.
    const auto at0930 = StreamForDiamond(records, Diamonds()[3], 9.5f, 71, 2026);
    EXPECT_FLOAT_EQ(State().DiamondDaySeries[58].Rate, at0930->Rate);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Closing puts back only what the window wrote.
    State().GPSSpeed = 4.5f; // as the serial poll might meanwhile
    // GPSSpeed was changed while the window was open, and it must survive the close.
    Child<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    EXPECT_EQ(State().HighlightOn, before.HighlightOn);
    EXPECT_EQ(State().ShownDiamond, before.ShownDiamond);
    EXPECT_EQ(State().DiamondDaySeries, before.DiamondDaySeries);
    EXPECT_EQ(State().GPSSpeed, 4.5f);
    EXPECT_EQ(chart.refreshes, 1);
    EXPECT_EQ(State().TideDayOfYear, 71);
}

TEST_F(StreamWindows, ReportOptionsAndTheThresholdQuestion)
{
    State().MarkedPoint = {50.7f, -1.565f};
    frmDiaInfo w;
    QListWidget *tides = Child<QListWidget>(w, QStringLiteral("lstTides"));
    Child<QRadioButton>(w, QStringLiteral("OptSlack"))->click();
    EXPECT_EQ(tides->item(0)->text(), QStringLiteral("Tidal Streams Slack Water Times"));
    Child<QRadioButton>(w, QStringLiteral("optFlood"))->click();
    EXPECT_EQ(tides->item(0)->text(), QStringLiteral("Tidal Streams Max Flood Times"));
    Child<QRadioButton>(w, QStringLiteral("OptAbove"))->click();
    EXPECT_EQ(tides->item(0)->text(), QStringLiteral("Tidal Streams"));

    // Typing shows "Recalculate"; a letter is refused.
    QLineEdit *rate = Child<QLineEdit>(w, QStringLiteral("txtRate"));
    // The field is emptied first, so the refused letter leaves it empty and no threshold remains.
    rate->clear();
    QTest::keyClicks(rate, QStringLiteral("x"));
    EXPECT_TRUE(rate->text().isEmpty());
    QPushButton *recalculate = Child<QPushButton>(w, QStringLiteral("cmdRecalculate"));
    EXPECT_TRUE(recalculate->isVisibleTo(&w));
    // Answering No computes nothing and leaves the report empty.
    messages.answer(MessageAnswer::No);
    recalculate->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("No Rate set for required option\nContinue with Zero as the threshold?"));
    EXPECT_EQ(tides->count(), 0);
    // Answering Yes writes 0 into the field and fills the report.
    messages.answer(MessageAnswer::Yes);
    recalculate->click();
    EXPECT_EQ(rate->text(), QStringLiteral("0"));
    EXPECT_GT(tides->count(), 3);
}

TEST_F(StreamWindows, ADateLineOpensTheGraphOfThatDay)
{
    State().MarkedPoint = {50.7f, -1.565f};
    frmDiaInfo w;
    QListWidget *tides = Child<QListWidget>(w, QStringLiteral("lstTides"));
    QString caption;
    QString readout;
    // Runs on the graph window the date click opens, reads its readout at x 60.2 (10:02), and
    // closes it.
    OnNextModal([&](QWidget &graph) {
        caption = graph.windowTitle();
        if (auto *rate = qobject_cast<frmDiaRate *>(&graph)) {
            rate->ShowStreamAtPointer(60.2);
            readout = graph.findChild<QLabel *>(QStringLiteral("lblstrTime"))->text();
        }
    });
    // Row 2 is the date line, as the report's first three lines show.
    QListWidgetItem *date = tides->item(2);
    QTest::mouseClick(tides->viewport(), Qt::LeftButton, {}, tides->visualItemRect(date).center());
    EXPECT_EQ(caption, QStringLiteral("Graph of Time versus Rate 12 Mar 2026 (Thursday)"));
    EXPECT_EQ(readout, ReadoutText(60.2, State().DiamondDaySeries));
    EXPECT_TRUE(readout.startsWith(QStringLiteral("Time: 10:02     Rate: ")));

    // Any other line opens nothing.
    int opened = 0;
    // Counts a modal only if one is open when the event loop next runs, after the click on the
    // heading line.
    QTimer::singleShot(0, [&] { opened += QApplication::activeModalWidget() ? 1 : 0; });
    QTest::mouseClick(tides->viewport(), Qt::LeftButton, {}, tides->visualItemRect(tides->item(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);
}

TEST_F(StreamWindows, CopyPrintSampleLineAndTemplateEntry)
{
    State().MarkedPoint = {50.7f, -1.565f};
    frmDiaInfo w;
    const QStringList lines = Lines(Child<QListWidget>(w, QStringLiteral("lstTides")));
    Child<QPushButton>(w, QStringLiteral("cmdCopy"))->click();
    // The clipboard holds every report line, each ended with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    const QString printed =
        PrintedText([&] { Child<QPushButton>(w, QStringLiteral("cmdPrint"))->click(); }, dir.filePath(QStringLiteral("day.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Daily Tides")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Diamond Reference: 9999:1")));
    EXPECT_TRUE(printed.contains(QStringLiteral("12 Mar 2026 (Thursday)")));
    // " +" allows any run of spaces between the date and "at".
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Printed on 12/03/2026 +at 14:05"))));
    EXPECT_TRUE(printed.contains(QStringLiteral("WITHOUT SUMMER TIME CORRECTION")));

    // The CSV entry adds one sample point, which is also written to SampleDiamonds.csv in the data
    // folder.
    const qsizetype points = StreamSamplePoints().size();
    QAction *csv = w.findChild<QAction *>(QStringLiteral("mnuCSV"));
    csv->trigger();
    EXPECT_EQ(StreamSamplePoints().size(), points + 1);
    const QByteArray sample = ReadBytes(dir.filePath(QStringLiteral("SampleDiamonds.csv")));
    EXPECT_TRUE(sample.startsWith("1,9999,1,50.7,-1.565,1,1.9,3.7,"));

    w.findChild<QAction *>(QStringLiteral("mnuFileAdd"))->trigger();
    // Records are 196 bytes each: the sample file's 15 diamonds plus the one just added.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("TS/Sample Chart.l25"))).size(), 16 * 196);
    const QStringList table = Lines(Child<QListWidget>(w, QStringLiteral("lstDiaData")));
    // After the add, the table's first line takes this form.
    EXPECT_EQ(table[0], QStringLiteral("Ref Port \tPortsmouth (9)"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A stream area name from a damaged or hand-edited configuration can never make or grow a file
// outside "TS".
TEST_F(StreamWindows, AnAreaNameThatLeavesTheTideFolderMakesNoFile)
{
    // Lists every file and folder under the temporary folder, sorted, so that any file made or
    // changed in size would show up in the comparison.
    const auto everything = [&] {
        QStringList files;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    QDir().mkpath(dir.filePath(QStringLiteral("a/b")));
    // The data folder sits two levels down, so a name climbing out of "TS" would still land inside
    // the temporary folder and be seen.
    Startup().DataFolder = dir.filePath(QStringLiteral("a/b"));
    QDir().mkpath(Startup().DataFolder + QStringLiteral("/TS"));
    for (const QString &name : {QStringLiteral("../../escaped"), QStringLiteral("x/../../../escaped")}) {
        SCOPED_TRACE(name.toStdString());
        Configuration().StreamAreaName.setText(name);
        const QStringList before = everything();
        State().MarkedPoint = {50.7f, -1.565f};
        frmDiaInfo w;
        w.findChild<QAction *>(QStringLiteral("mnuFileAdd"))->trigger();
        EXPECT_EQ(everything(), before);
        // Each name is refused with the same message, and no file is touched.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("An error occurred when trying to add an entry \n52 = Bad file name or number")});
        messages.clear();
    }
}

// A month report or a day graph steps the reference ports through other days; the window's own
// line keeps the stream at its own time all the same.
TEST_F(StreamWindows, TheStreamLineStaysAtTheWindowsTimeAfterAMonthOrADay)
{
    State().MarkedPoint = {50.735f, -1.52f}; // beside diamond 3
    frmDiaInfo w;
    QLabel *line = Child<QLabel>(w, QStringLiteral("lblRate"));
    const QString atOpen = line->text();

    // The stream at 10:30 on 12 March, on records of the test's own.
    RefPortTables tides;
    // Fresh tables and states for day 71, so the expected line does not depend on the program-wide
    // port states.
    QList<RefPortStateRecord> states;
    ProgramState curveDay;
    InitialiseTides(dir.path(), RefPortList(), 71, 2026, curveDay, Configuration(), tides);
    UpdateRefPortStates(true, 10.5f, QTime(), tides, states);
    EXPECT_EQ(atOpen, StreamRateLine(DisplayStream(Diamonds()[3], RefPortList(), states)));

    // The month report moves the shared port states to other times.
    Child<QPushButton>(w, QStringLiteral("Command1"))->click(); // the month of stream times
    // The report left the ports at another time, where the stream is another.
    ASSERT_NE(StreamRateLine(DisplayStream(Diamonds()[3], RefPortList(), RefPortStates())), atOpen);
    Child<QRadioButton>(w, QStringLiteral("OptSlack"))->click();
    EXPECT_EQ(line->text(), atOpen);

    // The graph of a day, then the window built again.
    QListWidget *report = Child<QListWidget>(w, QStringLiteral("lstTides"));
    ASSERT_EQ(report->item(2)->text(), QStringLiteral("12 Mar 2026 (Thursday)"));
    // Just closes the day graph the click opens.
    OnNextModal([](QWidget &) {});
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, report->visualItemRect(report->item(2)).center());
    ASSERT_NE(StreamRateLine(DisplayStream(Diamonds()[3], RefPortList(), RefPortStates())), atOpen);
    Child<QRadioButton>(w, QStringLiteral("OptAbove"))->click();
    EXPECT_EQ(line->text(), atOpen);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StreamWindows, MonthReportsOfStreamsAndHeights)
{
    State().MarkedPoint = {50.7f, -1.565f};
    frmDiaInfo w;
    QListWidget *tides = Child<QListWidget>(w, QStringLiteral("lstTides"));
    Child<QRadioButton>(w, QStringLiteral("OptSlack"))->click();
    Child<QPushButton>(w, QStringLiteral("Command1"))->click();
    QStringList lines = Lines(tides);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Tidal Stream Times", " "}));
    // One date line for each of the 31 days of March.
    EXPECT_EQ(lines.filter(QStringLiteral(" Mar 2026 (")).size(), 31);
    EXPECT_EQ(lines[2], QStringLiteral("1 Mar 2026 (Sunday)"));
    EXPECT_EQ(DiamondInfo().ReportKind, MonthStreamKind);
    EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("ProgressBar1"))->isVisibleTo(&w));

    Child<QPushButton>(w, QStringLiteral("cmdMonthsTides"))->click();
    lines = Lines(tides);
    EXPECT_EQ(lines[0], QStringLiteral("Monthly Tidal Height Times"));
    EXPECT_EQ(lines.filter(QStringLiteral("Days Range = ")).size(), 31);
    EXPECT_EQ(DiamondInfo().ReportKind, MonthHeightKind);
    // The month table is filled through day 31.
    EXPECT_FALSE(TideWindowMonthTable()[31][1][1].isEmpty());
    // The clock's 14:05 is 14 + 5/60 hours.
    EXPECT_FLOAT_EQ(TideWindowTimeOfDay(), 14 + 5 / 60.0f);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StreamWindows, TheStreamGraphReadsOutExportsAndPrints)
{
    StreamRecords records = ProgramStreamRecords();
    // The graph window reads the shown diamond, its day series, its title and the highlight from
    // the program state.
    State().ShownDiamond = Diamonds()[2];
    FillStreamSeries(records, Diamonds()[2], 71, 2026, State().DiamondDaySeries);
    State().ShownDiamondTitle = QStringLiteral("12 Mar 2026 (Thursday)");
    State().HighlightLat = Diamonds()[2].lat;
    State().HighlightLon = Diamonds()[2].Lon;
    frmDiaRate w(true, QStringLiteral("0.6"));
    // Once the window is built, entry 0 holds the same rate as entry 1.
    EXPECT_EQ(State().DiamondDaySeries[0].Rate, State().DiamondDaySeries[1].Rate);
    QWidget *graph = Child<QWidget>(w, QStringLiteral("pctStreamRate"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseMove(graph, QPoint(graph->width() / 2, graph->height() / 2));
    // Half the widget's width, with integer division, as a fraction of 144 entries: about 72.
    const double x = double(graph->width() / 2) / graph->width() * 144;
    EXPECT_EQ(Child<QLabel>(w, QStringLiteral("lblstrTime"))->text(), ReadoutText(x, State().DiamondDaySeries));

    const QString chosen = dir.filePath(QStringLiteral("graph.txt"));
    // The save dialog opens at the data folder's "VelmoraFiles/".
    FileDialogs::SetSaveHandler([&](QWidget *, const FileRequest &request) -> std::optional<QString> {
        EXPECT_EQ(request.folder, dir.path() + QStringLiteral("/VelmoraFiles/"));
        return chosen;
    });
    w.mnuExport_Click();
    const QString csv = dir.filePath(QStringLiteral("graph.csv"));
    // The message gives the chosen path without its suffix.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File saved to \n") + dir.filePath(QStringLiteral("graph"))});
    // The export also puts the CSV text on the clipboard. The file holds that text plus a final
    // CRLF.
    EXPECT_EQ(ReadBytes(csv), (QApplication::clipboard()->text() + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Time,Rate kn.")));

    // A closed dialog saves nothing.
    messages.clear();
    // Returning nullopt acts as a cancelled dialog.
    FileDialogs::SetSaveHandler([](QWidget *, const FileRequest &) -> std::optional<QString> { return std::nullopt; });
    w.mnuExport_Click();
    EXPECT_TRUE(messages.texts().isEmpty());

    const QString printed = PrintedText([&] { w.PrintStreamGraph(); }, dir.filePath(QStringLiteral("graph.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Prediction for Tidal Diamond Reference: 9999:2")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Diamond Referenced to: Portsmouth")));
    EXPECT_TRUE(printed.contains(QStringLiteral("TIDAL DIAMOND DETAILS")));
    EXPECT_TRUE(printed.contains(QStringLiteral("12:00")));
}

// The drift window opened before the first fix: the fix that comes afterwards is what the start
// boxes show and what the calculation starts from.
TEST_F(StreamWindows, TheDriftWindowCopiesTheFixThatCameAfterItOpened)
{
    State().GPSInputOn = -1;
    frmCalcMOB w;
    // No fix has arrived yet when the window opens.
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtgpsn"))->text(), QStringLiteral("No data"));
    State().GPSLat = 50.75f;
    State().GPSLon = -1.25f;
    // The fix arrives after the window has opened, with the new-fix flag set.
    State().GPSNewFix = -1;
    Child<QPushButton>(w, QStringLiteral("Cmdgpstostart"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtstartlat"))->text(), QStringLiteral("50.45.00N"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtstartlon"))->text(), QStringLiteral("001.15.00W"));
    EXPECT_FLOAT_EQ(SingleLeg().StartLat, 50.75f);

    Child<QPushButton>(w, QStringLiteral("cmdOK"))->click();
    ASSERT_GT(CogTrack().size(), 1);
    EXPECT_NEAR(CogTrack()[0].Lat, 50.75, 1e-5);
    EXPECT_NEAR(CogTrack()[0].Lon, -1.25, 1e-5);
    // SingleLeg is program-wide and not reset in TearDown, so it is cleared here.
    SingleLeg() = RouteLeg{};
}

TEST_F(StreamWindows, TheDriftWindowPutsTheTrackIntoCogTrack)
{
    frmCalcMOB w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calculate Course Over Ground"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("Txtboatspeed"))->text(), QStringLiteral("0.0"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtBearing"))->text(), QStringLiteral("000"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtDuration"))->text(), QStringLiteral("6"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtgpsn"))->text(), QStringLiteral("No data"));
    EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("frmGPS"))->isVisibleTo(&w));

    QLineEdit *lat = Child<QLineEdit>(w, QStringLiteral("txtstartlat"));
    QLineEdit *lon = Child<QLineEdit>(w, QStringLiteral("txtstartlon"));
    // Lower case is raised to upper case and the trailing letter is refused.
    QTest::keyClicks(lat, QStringLiteral("50.44.00nx"));
    EXPECT_EQ(lat->text(), QStringLiteral("50.44.00N"));
    QPushButton *calculate = Child<QPushButton>(w, QStringLiteral("cmdOK"));
    // An unreadable longitude stops the calculation with a message.
    lon->setText(QStringLiteral("somewhere"));
    calculate->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in start and destination coordinates")});
    messages.clear();
    lon->setText(QStringLiteral("001.28.00W"));
    Child<QLineEdit>(w, QStringLiteral("txtDuration"))->clear();
    calculate->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Duration not set")});
    messages.clear();
    // With no GPS position the copy is refused and the start latitude is left as it was.
    Child<QPushButton>(w, QStringLiteral("Cmdgpstostart"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("There is no GPS position to copy.")});
    EXPECT_EQ(lat->text(), QStringLiteral("50.44.00N"));
    messages.clear();

    QTest::keyClicks(Child<QLineEdit>(w, QStringLiteral("txtDuration")), QStringLiteral("6"));
    calculate->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // Six hours in 72 steps of 5 minutes give 73 points, from the selected 10:30 to 16:30.
    ASSERT_EQ(CogTrack().size(), 73);
    EXPECT_FLOAT_EQ(CogTrack()[0].TimeOfDay, 10.5f);
    EXPECT_NEAR(CogTrack()[72].TimeOfDay, 16.5, 1e-4);
    EXPECT_NEAR(CogTrack()[0].Lat, 50 + 44 / 60.0, 1e-5);
    EXPECT_EQ(State().LastCalculationKind, 2);
    EXPECT_EQ(State().RouteCalculatedFlag, 1);
    EXPECT_EQ(chart.animateEnabled, 1);
    EXPECT_EQ(chart.refreshes, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(StreamWindows, TheDiamondEditorEditsOneFile)
{
    // A name with an inner dot, to show that only the last suffix is replaced.
    const QString file = dir.filePath(QStringLiteral("TS/my.area.l25"));
    QFile::copy(dir.filePath(QStringLiteral("TS/Sample Chart.l25")), file);
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &) -> std::optional<QString> {
        // The chooser returns ".dat", and the editor opens "my.area.l25" instead.
        return dir.filePath(QStringLiteral("TS/my.area.dat")); // the suffix of the name is replaced
    });
    frmEditDiamond w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Tidal Diamonds"));
    QListWidget *ports = Child<QListWidget>(w, QStringLiteral("lstPorts"));
    ASSERT_EQ(ports->count(), 2);
    EXPECT_TRUE(ports->item(0)->text().startsWith(QStringLiteral("1:Portsmouth")));
    EXPECT_FALSE(Child<QPushButton>(w, QStringLiteral("cmdExtract"))->isEnabled());

    // Adding before any diamond is shown: the ranges still hold their design texts.
    Child<QPushButton>(w, QStringLiteral("cmdAdd"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Refport spring or Neap range not set. Nothing saved")});
    messages.clear();

    w.findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(DiamondEditor().DiamondFilePath, file);
    QListWidget *list = Child<QListWidget>(w, QStringLiteral("List1"));
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->item(0)->text(), DiamondListEntry(Diamonds()[1]));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // List row 1 is diamond record 2, since record 0 is the empty entry.
    EXPECT_EQ(DiamondEditor().SelectedRecordNo, 2);
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtId"))->text(), QStringLiteral("2"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("Dir0"))->text(), QStringLiteral("059"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtSprange"))->text(), QStringLiteral("3.7"));
    EXPECT_EQ(DiamondEditor().EditedDiamond, Diamonds()[2]);
    EXPECT_TRUE(Child<DayStreamGraph>(w, QStringLiteral("pctStreamRate"))->HasSeries());

    // A click on a port fills the number and the ranges of that port's name.
    QTest::mouseClick(ports->viewport(), Qt::LeftButton, {}, ports->visualItemRect(ports->item(0)).center());
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtRefPort"))->text(), QStringLiteral("1"));
    // The port's ranges replace the diamond's spring range of 3.7.
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtSprange"))->text(), QStringLiteral("3.9"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtNpRange"))->text(), QStringLiteral("1.9"));

    // Adding appends a sixteenth entry with the new ID.
    Child<QLineEdit>(w, QStringLiteral("txtId"))->setText(QStringLiteral("77"));
    Child<QPushButton>(w, QStringLiteral("cmdAdd"))->click();
    EXPECT_EQ(list->count(), 16);
    EXPECT_TRUE(list->item(15)->text().startsWith(QStringLiteral("9999-77: ")));

    list->setCurrentRow(0);
    // A direction above 360 is refused and nothing is written.
    Child<QLineEdit>(w, QStringLiteral("Dir3"))->setText(QStringLiteral("400"));
    Child<QPushButton>(w, QStringLiteral("cmdAmend"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Direction HW -3 must lie from 0 to 360: 400\nNothing saved")});
    messages.clear();
    Child<QLineEdit>(w, QStringLiteral("Dir3"))->setText(QStringLiteral("40"));
    Child<QPushButton>(w, QStringLiteral("cmdAmend"))->click();
    // The amend writes the form's fields, ID 77 included, over record 1.
    EXPECT_EQ(ReadDiamondFile(file)->Records[1].DiaRef, 77);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("9999-1: "))); // the list is not rebuilt

    // Delete removes the entry clicked (number 2), and a second press deletes nothing more.
    Child<QPushButton>(w, QStringLiteral("cmdDelete"))->click();
    EXPECT_EQ(list->count(), 15);
    const auto after = ReadDiamondFile(file)->Records;
    EXPECT_EQ(after[2], Diamonds()[3]);
    Child<QPushButton>(w, QStringLiteral("cmdDelete"))->click();
    // Record 0 plus 15 diamonds: the second press removed nothing.
    EXPECT_EQ(ReadDiamondFile(file)->Records.size(), 16);

    // Opened again, the window keeps its file but deletes nothing before a new click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    frmEditDiamond again;
    EXPECT_EQ(DiamondEditor().DiamondFilePath, file);
    EXPECT_EQ(Child<QListWidget>(again, QStringLiteral("List1"))->count(), 0);
    Child<QPushButton>(again, QStringLiteral("cmdDelete"))->click();
    EXPECT_EQ(ReadDiamondFile(file)->Records.size(), 16);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StreamWindows, TheEditorImportsATabFileAndExportsCsv)
{
    const QString tab = dir.filePath(QStringLiteral("UKHO_Diamonds/Channel.tab"));
    // A header line (ID, LAT, LON, PORT and 13 columns), then one diamond row.
    QByteArray text = "ID\tLAT\tLON\tPORT\t" + QByteArray("x\t").repeated(13) + "\r\n";
    text += "SN1\t501234\t-12030\t0065\t" + QByteArray("0901205\t").repeated(13) + "\r\n";
    WriteBytes(tab, text);
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &request) -> std::optional<QString> {
        EXPECT_EQ(request.folder, dir.path() + QStringLiteral("/UKHO_Diamonds"));
        return tab;
    });
    frmEditDiamond w;
    // This area choice fills the area name and its bounds.
    Child<QRadioButton>(w, QStringLiteral("optEngChan"))->click();
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtAreaName"))->text(), QStringLiteral("EnglishChannel"));
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtLLat"))->text(), QStringLiteral("48.0"));
    Child<QRadioButton>(w, QStringLiteral("Option4"))->click(); // East Coast sets nothing
    EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtAreaName"))->text(), QStringLiteral("EnglishChannel"));

    QPushButton *extract = Child<QPushButton>(w, QStringLiteral("cmdExtract"));
    // Choosing a tab file enables Extract.
    Child<QPushButton>(w, QStringLiteral("cmdTabFileOpen"))->click();
    EXPECT_TRUE(extract->isEnabled());
    extract->click();
    const QString out = dir.filePath(QStringLiteral("UKHO_Diamonds/EnglishChannel.l25"));
    ASSERT_TRUE(QFile::exists(out));
    // One diamond extracted makes one 196-byte record.
    EXPECT_EQ(QFileInfo(out).size(), 196);
    // The tab file is no diamond file: editing still has no file open.
    EXPECT_TRUE(DiamondEditor().DiamondFilePath.isEmpty());
    Child<QPushButton>(w, QStringLiteral("cmdDiamondsToCSV"))->click();
    // CSV export needs a diamond file open in the editor.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select a file")});
    EXPECT_FALSE(QFile::exists(tab.chopped(4) + QStringLiteral(".l25")));
}

TEST_F(StreamWindows, TheFileChoiceOfF8KeepsTheWholePath)
{
    // The chooser opens at the configured chart folder.
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &request) -> std::optional<QString> {
        EXPECT_EQ(request.folder, Configuration().ChartFolder.text());
        return QStringLiteral("/elsewhere/my.charts/Solent.l25");
    });
    frmSelectL25 w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    Child<QPushButton>(w, QStringLiteral("cmdLoadStream"))->click();
    EXPECT_EQ(State().StreamFileName, QStringLiteral("/elsewhere/my.charts/Solent.l25"));
    // A cancelled choice keeps the file chosen before.
    FileDialogs::SetOpenHandler([](QWidget *, const FileRequest &) -> std::optional<QString> { return std::nullopt; });
    Child<QPushButton>(w, QStringLiteral("cmdLoadStream"))->click();
    EXPECT_EQ(State().StreamFileName, QStringLiteral("/elsewhere/my.charts/Solent.l25"));
}

// A home whose chart folder the settings cannot hold gets a blank one: the dialog opens on the
// home's "TS".
TEST_F(StreamWindows, AChartFolderTooLongForTheSettingsOpensTheHomesTideFolder)
{
    // A folder name of 60 non-Latin characters, too long for the ChartFolder setting, as the next
    // check shows.
    const QString home = dir.filePath(QString(60, QChar(u'Ж')));
    Startup().DataFolder = home;
    Configuration() = DefaultConfiguration(home, home);
    EXPECT_TRUE(Configuration().ChartFolder.text().isEmpty());
    QString opened;
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &request) -> std::optional<QString> {
        opened = request.folder;
        return std::nullopt;
    });
    frmSelectL25 w;
    Child<QPushButton>(w, QStringLiteral("cmdLoadStream"))->click();
    EXPECT_EQ(opened, home + QStringLiteral("/TS"));
}

// The reference ports' names are listed as written, in any script.
TEST_F(StreamWindows, TheDiamondEditorListsPortsNamedInOtherScripts)
{
    const QString path = RefPortsFilePath(dir.path());
    const auto ports = ReadHarmonicFile(path);
    ASSERT_TRUE(ports);
    QByteArray bytes;
    // Each port keeps its constants and gets the i-th name from NonLatinNames, and the file is
    // written back whole.
    for (qsizetype i = 0; i < ports->size(); ++i) {
        HarmonicConstantsRecord port = (*ports)[i];
        port.PortName.setText(test::NonLatinNames().value(i));
        bytes += port.ToBytes();
    }
    test::WriteBytes(path, bytes);
    frmEditDiamond w;
    QListWidget *list = Child<QListWidget>(w, QStringLiteral("lstPorts"));
    ASSERT_EQ(list->count(), ports->size());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->text().trimmed(), QString::number(i + 1) + u':' + test::NonLatinNames().value(i));
}

TEST_F(StreamWindows, TheMainWindowsHooks)
{
    QMainWindow main;
    InstallStreamsCommands(main);
    ChartWindowHooks &hooks = ChartWindowServices();
    // 15 streams for the sample diamonds. DiamondStreams also holds entry 0.
    EXPECT_EQ(hooks.CalculateDiamondStreams(), 15);
    EXPECT_EQ(DiamondStreams().size(), 16);
    // The stream export reads each diamond's value through its own hook; a diamond without a
    // stream now and one beyond the count have none.
    for (int d = 1; d <= 15; ++d) {
        const DiamondStreamRecord &record = DiamondStreams()[d];
        const DiamondStreamValue value = hooks.DiamondStream(d);
        EXPECT_EQ(value.StreamId, record.HasStream ? record.Id() : QString()) << d;
        EXPECT_EQ(value.Rate, record.HasStream ? record.Rate : 0.0f) << d;
        EXPECT_EQ(value.Direction, record.HasStream ? record.Direction : 0.0f) << d;
    }
    // Record 16 lies beyond the 15 diamonds, so it gives no value.
    EXPECT_TRUE(hooks.DiamondStream(16).StreamId.isEmpty());

    // The states' update names the diamonds that give no stream, once for a set of diamonds.
    Diamond equal = Diamonds()[4];
    // Equal spring and neap ranges leave nothing to interpolate between, so this diamond gives no
    // stream.
    equal.Nprange = equal.Sprange;
    Diamonds().append(equal);
    // Two updates produce a single message naming the diamond.
    hooks.UpdateRefPortStates(true, 10.5f);
    hooks.UpdateRefPortStates(false, 0);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("These tidal diamonds give no stream:\n9999-4: its spring and neap ranges are equal"));
    messages.clear();

    // F8: the file chosen is loaded whole; F12 then adds its diamonds one after the other.
    const QString chosen = dir.filePath(QStringLiteral("TS/Sample Chart.l25"));
    FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &) -> std::optional<QString> { return chosen; });
    // Presses Load in the F8 chooser, which takes the path from the open handler.
    OnNextModal([](QWidget &choice) { choice.findChild<QPushButton *>(QStringLiteral("cmdLoadStream"))->click(); });
    hooks.LoadDiamondFile();
    ASSERT_EQ(LoadedDiamonds().size(), 16);
    EXPECT_EQ(State().StreamFileName, chosen);
    // Each call gives the next loaded diamond, starting at record 1.
    EXPECT_EQ(hooks.ChosenRawDiamond(), LoadedDiamonds()[1]);
    EXPECT_EQ(hooks.ChosenRawDiamond(), LoadedDiamonds()[2]);
    State().StreamDiamondIndex = 15;
    // With the index at the last entry, the next call gives no diamond.
    EXPECT_FALSE(hooks.ChosenRawDiamond());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
