// The tide window driven headless by its control names: the load, the day buttons, the pointer
// read-out, the month command, the clipboard, the saves, the layers switch and its opening from
// the chart.

#include "core/Calendar.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/FileDialogs.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tides/frmharmedit.h"
#include "tidewindow/TideCurveView.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideWindowCommands.h"
#include "tidewindow/TideWindowState.h"

#include "TideFixtures.h"
#include "TideWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <limits>

namespace velmora {
namespace {

using test::TideWindowTest;

class TideWindow_ : public TideWindowTest {
protected:
    QListWidget *monthList() const { return child<QListWidget>("monthspredictions"); }
    TideCurveView *curve() const { return child<TideCurveView>("Picture1"); }
    // The pointer moved to a time of day over the curve box.
    void pointAt(double hours)
    {
        // The hour is mapped linearly across the curve box's width, at half its height. For
        // example, 6 h on a 480-pixel box is x = 120.
        const QPointF at(hours / 24 * curve()->width(), curve()->height() / 2.0);
        // Sent as a plain move with no button held, so it reads the curve without changing the
        // freeze.
        QMouseEvent move(QEvent::MouseMove, at, curve()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(curve(), &move);
    }
    // A left click at (5, 5); where it lands does not matter to the freeze switch, as
    // ThePointerReadsTheCurveUntilAClickFreezesIt shows.
    void clickCurve() { QTest::mouseClick(curve(), Qt::LeftButton, {}, QPoint(5, 5)); }
    QStringList monthLines() const
    {
        QStringList lines;
        for (int i = 0; i < monthList()->count(); ++i)
            lines << monthList()->item(i)->text();
        return lines;
    }
};

TEST_F(TideWindow_, LoadsThePredictionDayForTheConfiguredPort)
{
    // Opening on a good area file must show no message at all. Any message text is joined into the
    // failure output.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : Portsmouth"));
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 31 Mar 2026 (Tuesday)"));
    EXPECT_EQ(text("lblmousestatus"), QStringLiteral("(Click mouse to freeze)"));
    EXPECT_EQ(text("disclaimer"), QStringLiteral("Heights in Metres, all data are derived and should therefore be "
                                                 "considered as approximate\nTimes from midnight local time - WITHOUT "
                                                 "SUMMER TIME CORRECTION"));
    // The time line stands at the clock, 10:25, read at the nearest point, 10:20.
    EXPECT_EQ(text("timeval"), QStringLiteral("10:20"));
    // The height shown is the model's reading at the exact clock time, 10:25, even though the time
    // label reads the 10:20 point.
    EXPECT_EQ(text("hiteval"), ReadoutAt(TidePrediction(), 10 + 25 / 60.0).HeightText);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Velmora Tides     [Time Now 10:25 : Height = ")));
    EXPECT_TRUE(text("daystide1").startsWith(QStringLiteral("  Predictions\n   (Range ")));
    // Each event line holds one HH:MM colon, and the heading lines hold none, so the colon count
    // equals the number of events.
    EXPECT_EQ(TideWindow().EventCount, text("daystide1").count(u':'));
    EXPECT_FALSE(text("lblSprings").isEmpty());
    EXPECT_EQ(child<QProgressBar>("ProgressBar")->value(), TideWindow().GaugeValue);
    // The month list stays hidden until the month command fills it.
    EXPECT_FALSE(monthList()->isVisible());
    // These controls belong to the layers view and stay hidden outside it.
    for (const char *name : {"chkZ0", "lblHtM2", "lblf6Harm", "Line1", "lblSumHt"})
        EXPECT_FALSE(child<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(child<QLabel>("HourLabel7")->text(), QStringLiteral("21:00 Hours"));

    // Menus: what the load hides stays hidden.
    for (const char *hidden : {"mnuchartdepth", "mnusep2", "mnuAdjustLoad", "mnuCopyDiamonds", "mnuAdvanced",
                               "mnumaintenance", "mnumaintainfile"})
        EXPECT_FALSE(child<QAction>(hidden)->isVisible()) << hidden;
    for (const char *shown : {"mnusavmonth", "mnusaveday", "mnusavesun", "mnumonthprint", "mnuhrprint",
                              "mnudayprint", "mnusunprint", "mnuexit", "mnutidedate", "mnuPortList", "mnuArea",
                              "mnumonth", "mnusunrise", "mnuCopyDaysTides", "mnuCopyMonth", "mnuCopySunTimes",
                              "mnuoutputoptions"})
        EXPECT_TRUE(child<QAction>(shown)->isVisible()) << shown;
    EXPECT_EQ(child<QAction>("mnuCopySunTimes")->text(), QStringLiteral("Copy &Sunrise && Sunset Times"));
    EXPECT_EQ(child<QMenu>("mnutides")->title(), QStringLiteral("  &Select Port "));

    // The curve box: the red time line at the clock and a white background.
    const QImage image = curve()->Render();
    // 10:25 is 10.4167/24 ≈ 0.434 of the width; on a 600-pixel image that is x = 260. The three
    // columns around that point allow for rounding of the line's place.
    const int x = int(std::lround((10 + 25 / 60.0) / 24 * image.width()));
    int red = 0;
    for (int dx = -1; dx <= 1; ++dx)
        red += image.pixelColor(x + dx, image.height() / 2) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GE(red, 1);
    // A pixel three in from the bottom-right corner stands clear of the curve and the lines, so it
    // shows the background.
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
}

TEST_F(TideWindow_, APickedPortAndItsZoneForTheSunTimes)
{
    // A port picked on the chart (record 2, Dover) replaces the configured port and is stored as
    // HomePortRecord.
    State().TidesAtCursor = 2;
    Open();
    EXPECT_EQ(Configuration().HomePortRecord, 2);
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : Dover"));
    // 11 is the zone offset the window derives for Dover's zone "A".
    EXPECT_EQ(TideWindow().PortZoneOffset, 11);

    // A picked port of 0 or -1 leaves the window's port alone.
    for (int picked : {0, -1}) {
        State().TidesAtCursor = int16_t(picked);
        // The port is reset each time round, because the earlier pick stored 2 as HomePortRecord.
        Configuration().HomePortRecord = 1;
        Open();
        EXPECT_EQ(text("portbox"), QStringLiteral("Port    : Portsmouth"));
    }
}

TEST_F(TideWindow_, AnUnreadablePortIsReportedOnce)
{
    // The fixture's area file has three ports, so record 9 cannot be read.
    Configuration().HomePortRecord = 9;
    Open();
    // Exactly one message is shown, and the window still opens, with an empty port name and no
    // events.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("The tide window's port could not be read: ")));
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : "));
    EXPECT_EQ(TideWindow().EventCount, 0);
}

TEST_F(TideWindow_, DamagedConstantsGiveOneMessageAndAnEmptyDay)
{
    QList<HarmonicConstantsRecord> ports = test::TideWindowPorts();
    // A NaN mean level in port 1 is enough for the record reader to refuse the record.
    ports[0].Z0 = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFile(), ports));
    // Messages are cleared so only those from this Open() are counted.
    messages.clear();
    Open();
    ASSERT_EQ(messages.texts().size(), 1);
    // The record reader refuses the damaged record and names it; the window adds nothing of its own.
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("Port record 1 of"))) << messages.texts().front().toStdString();
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("is damaged")));
    EXPECT_EQ(TideWindow().EventCount, 0);
    // With no events, the axis top is 1 and the range shows 0.0M.
    EXPECT_EQ(TideWindow().AxisTop, 1);
    EXPECT_EQ(text("daystide1"), QStringLiteral("  Predictions\n   (Range 0.0M)\n\n   Time    Ht.\n"));
}

TEST_F(TideWindow_, TheConstantsEditorLeavesTheWindowOnItsPort)
{
    QAction *editor = child<QAction>("mnumaintainfile");
    // The editor's menu entry is hidden at load and is shown here before it is triggered.
    editor->setVisible(true);
    // The dialog action mimics the editor storing another port into the window's shared state; the
    // checks that follow require the window to restore its own port afterwards.
    WithDialog<frmharmedit>(
        [](frmharmedit *dialog) {
            // What storing another port in the editor leaves behind.
            TideWindow().TidePortName = QStringLiteral("Edited Port");
            TideWindow().TidePortLatitude = 10;
            dialog->reject();
        },
        [&] { editor->trigger(); });
    EXPECT_EQ(TideWindow().TidePortName, QStringLiteral("Portsmouth"));
    EXPECT_FLOAT_EQ(TideWindow().TidePortLatitude, 50.8f);
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : Portsmouth"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TideWindow_, SummerTimeAndAnUnknownDatePattern)
{
    // −1 turns on the summer-time note in the disclaimer.
    Configuration().PCClockSummerTime = -1;
    // With no known date pattern, the window keeps the day-month-year form it showed at load, even
    // after a step.
    Startup().DetectedDateFormat = QString();
    Open();
    EXPECT_TRUE(text("disclaimer").endsWith(QStringLiteral("\n Times shown are with Summer Time correction")));
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 31 Mar 2026 (Tuesday)"));
    child<QPushButton>("Nextday")->click();
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 1 Apr 2026 (Wednesday)"));
}

TEST_F(TideWindow_, DayButtonsStepTheDayAndThePredictionTime)
{
    // SelectedJulianDay follows each day step one for one, so it is kept as the base for the
    // checks below.
    const double julianDay = State().SelectedJulianDay;
    const QString march = text("daystide1");
    // A new date pattern takes effect at the next step; month-day-year gives "Apr 1 2026".
    Startup().DetectedDateFormat = QStringLiteral("MM/DD/YYYY");
    child<QPushButton>("Nextday")->click();
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : Apr 1 2026 (Wednesday)"));
    EXPECT_EQ(TideWindow().TideDayOfYear, 91);
    EXPECT_EQ(TideWindow().TideMonth, 4);
    EXPECT_NE(text("daystide1"), march);
    EXPECT_EQ(State().SelectedJulianDay, julianDay + 1);
    Startup().DetectedDateFormat = QStringLiteral("YYYY-DD-MM");
    // Two steps back from 1 April give 30 March, one day before the starting Julian day.
    child<QPushButton>("Previousday")->click();
    child<QPushButton>("Previousday")->click();
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 2026 30 Mar (Monday)"));
    EXPECT_EQ(State().SelectedJulianDay, julianDay - 1);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Next day stops at the last day the program predicts for, and says so.
    TideWindow().TideWindowDay = 365;
    TideYear() = 2099;
    const QString shown = text("tidedatebox");
    child<QPushButton>("Nextday")->click();
    // The step is refused with one message, and the date, year and Julian day all stay as they
    // were.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Tides are predicted for the years 1801 to 2099.")});
    EXPECT_EQ(text("tidedatebox"), shown);
    EXPECT_EQ(TideYear(), 2099);
    EXPECT_EQ(State().SelectedJulianDay, julianDay - 1);
}

TEST_F(TideWindow_, ThePointerReadsTheCurveUntilAClickFreezesIt)
{
    pointAt(6);
    const CurveReadout at6 = ReadoutAt(TidePrediction(), 6);
    EXPECT_EQ(text("timeval"), at6.TimeText);
    EXPECT_EQ(text("hiteval"), at6.HeightText);
    // The rate label is built from the same readout as the time and height labels.
    EXPECT_EQ(text("lblrate"), RateLabelText(at6));
    // The time line gives way to the pointer's line.
    ASSERT_EQ(curve()->PassingLines().size(), 1);
    // The line's x1 is in hours, so the pointer's line stands at about 6.
    EXPECT_NEAR(curve()->PassingLines().front().x1, 6, 0.1);

    // The first click freezes the readout, so the move to 18 h below leaves the 6 h values shown.
    clickCurve();
    EXPECT_EQ(text("lblmousestatus"), QStringLiteral("(Click mouse to unfreeze)"));
    pointAt(18);
    EXPECT_EQ(text("timeval"), at6.TimeText);
    // A second click unfreezes the readout, and the pointer reads the curve again.
    clickCurve();
    EXPECT_EQ(text("lblmousestatus"), QStringLiteral("(Click mouse to freeze)"));
    pointAt(18);
    EXPECT_EQ(text("timeval"), ReadoutAt(TidePrediction(), 18).TimeText);
}

TEST_F(TideWindow_, TheMonthCommandListsTheMonthOnce)
{
    // The clock is moved on one hour, to 11:25, before the command, to show that the command reads
    // the clock again.
    now = now.addSecs(3600);
    trigger("mnumonth");
    EXPECT_TRUE(monthList()->isVisible());
    const QStringList lines = monthLines();
    ASSERT_GT(lines.size(), 10);
    // The first six lines are the heading, the port, the month and year, a day separator and 1
    // March's header.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{" Months", "Prediction ", "Portsmouth", "3/2026", "  ", "1 Mar (Sun)"}));
    // One two-blank separator for each of March's 31 days.
    EXPECT_EQ(lines.count(QStringLiteral("  ")), 31);
    EXPECT_DOUBLE_EQ(TideWindow().ClockHours, 11 + 25 / 60.0);
    // The window's own day is shown again afterwards.
    EXPECT_EQ(TideWindow().TideDay, 31);
    // The window's own day is redrawn at the new clock, read at the nearest 10-minute point,
    // 11:20.
    EXPECT_EQ(text("timeval"), QStringLiteral("11:20"));
    // Running the command a second time gives the same list, not a second month appended to it.
    trigger("mnumonth");
    EXPECT_EQ(monthLines(), lines);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A day step leaves the month list as it was.
    child<QPushButton>("Nextday")->click();
    EXPECT_EQ(monthLines(), lines);
}

TEST_F(TideWindow_, ClipboardCopies)
{
    // These copies write to the real system clipboard.
    QClipboard *clipboard = QGuiApplication::clipboard();
    trigger("mnuCopyDaysTides");
    // The day copy opens with port and date lines in CRLF form, with the date as day/month/year.
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("Port : Portsmouth\r\nDate : 31/3/2026\r\n\r\n")));
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral("(Standard Time)\r\n")));

    // A marker text shows whether the refused month copy touched the clipboard.
    clipboard->setText(QStringLiteral("untouched"));
    trigger("mnuCopyMonth");
    EXPECT_EQ(messages.texts(), QStringList{"Calculate a months tides\rbefore choosing this option"});
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));

    trigger("mnumonth");
    trigger("mnuCopyMonth");
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral("1 Mar (Sun)\r\n")));
    EXPECT_TRUE(clipboard->text().endsWith(QStringLiteral("\r\n\r\n(Standard Time)\r\n")));
    // The day's tides are still there for the next day copy.
    trigger("mnuCopyDaysTides");
    // The two colons are those of the Port and Date lines; each event time adds one more.
    EXPECT_GE(clipboard->text().count(u':'), 2 + TideWindow().EventCount);

    trigger("mnuCopySunTimes");
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral("Sun rise : 05:")));
}

TEST_F(TideWindow_, TextSaves)
{
    QList<FileRequest> asked;
    QString answer = home.filePath(QStringLiteral("day.txt"));
    // The save dialog is replaced by a handler that records each request and answers with
    // `answer`. The old handler is put back at the end.
    const auto previous = FileDialogs::SetSaveHandler([&](QWidget *, const FileRequest &request) {
        asked << request;
        return std::optional<QString>(answer);
    });
    trigger("mnusaveday");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Save hourly details"));
    EXPECT_EQ(asked[0].folder, program);
    const QList<QByteArray> lines = test::ReadBytes(answer).split('\n');
    // 146 CRLF-ended lines, as in the hourly text, plus the empty piece after the last break.
    EXPECT_EQ(lines.size(), 147);
    EXPECT_EQ(lines[0], "Port    : Portsmouth\r");
    EXPECT_TRUE(lines[2].startsWith("\t00:00\t"));

    // Month and sun-time saves are refused with a message until the month command has run.
    trigger("mnusavmonth");
    EXPECT_EQ(messages.texts(), QStringList{"Calculate a months tides\rbefore choosing this option"});
    trigger("mnusavesun");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Calculate a months suntimes\rbefore choosing this option"));
    messages.clear();

    trigger("mnumonth");
    answer = home.filePath(QStringLiteral("month.txt"));
    trigger("mnusavmonth");
    // The suggested name is the port, the short month and the year, joined by underscores.
    EXPECT_EQ(asked.last().fileName, QStringLiteral("Portsmouth_Mar_2026"));
    EXPECT_TRUE(test::ReadBytes(answer).startsWith("Portsmouth\r\n3/2026\r\n1 Mar (Sun)\r\n\t"));

    // An existing file is replaced only on Yes.
    messages.answer(MessageAnswer::No);
    answer = home.filePath(QStringLiteral("day.txt"));
    test::WriteBytes(answer, "keep");
    trigger("mnusaveday");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("File exist - Overwrite?"));
    EXPECT_EQ(test::ReadBytes(answer), "keep");

    // A file that cannot be written says so, and leaves nothing half written.
    messages.clear();
    // The folder does not exist, so the file cannot be opened for writing.
    answer = home.filePath(QStringLiteral("no such folder/day.txt"));
    trigger("mnusaveday");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("An error occurred nothing was saved ")));
    EXPECT_FALSE(QFile::exists(answer));
    FileDialogs::SetSaveHandler(previous);
}

TEST_F(TideWindow_, TheLayersSwitchTwiceReturnsTheDayCurve)
{
    QAction *layers = child<QAction>("mnuLayersShow");
    // The layers switch is a checkable action; the first trigger turns it on and the second turns
    // it off.
    layers->trigger();
    EXPECT_TRUE(layers->isChecked());
    EXPECT_EQ(TideWindow().LayersMode, 1);
    EXPECT_TRUE(child<QCheckBox>("chkM2")->isVisible());
    // In layers mode the date is shown with two blanks before the year.
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 31 Mar  2026 (Tuesday)"));
    const QImage grey = curve()->Render();
    // The layers view draws on a grey background, RGB 192,192,192.
    EXPECT_EQ(grey.pixelColor(grey.width() - 3, grey.height() - 3), QColor(192, 192, 192));
    EXPECT_EQ(TideWindow().AxisBottom, -2);
    const int plain = curve()->KeptCount();
    child<QCheckBox>("chkM2")->click();
    // Ticking M2 adds the M2 layer to what the curve box keeps, so its kept count grows.
    EXPECT_GT(curve()->KeptCount(), plain);
    pointAt(12);
    // At 12 h, the sum of the shown layers equals the height readout.
    EXPECT_EQ(text("lblSumHt"), text("hiteval"));
    EXPECT_FALSE(text("lblHtM2").isEmpty());

    layers->trigger();
    EXPECT_FALSE(layers->isChecked());
    EXPECT_EQ(TideWindow().LayersMode, 0);
    EXPECT_FALSE(child<QCheckBox>("chkM2")->isVisible());
    const QImage white = curve()->Render();
    EXPECT_EQ(white.pixelColor(white.width() - 3, white.height() - 3), QColor(Qt::white));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(TideWindowCommands, TheChartOpensTheWindowOnAPickedPort)
{
    test::ScriptedMessages messages;
    QMainWindow chart;
    // The chart's hooks are emptied before and after the test, so no other test sees the opener
    // installed here.
    ChartWindowServices() = ChartWindowHooks{};
    InstallTideWindowCommands(chart);
    ASSERT_TRUE(ChartWindowServices().OpenWindow.contains(QStringLiteral("frmVelmoraTides")));

    QTemporaryDir home;
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(home.path(), QStringLiteral("Area.hc")),
                                        test::TideWindowPorts()));
    Startup().DataFolder = home.path();
    Configuration().TidePortsFileName.setText(u"Area.hc");
    Configuration().HomePortRecord = 1;
    State().TidesAtCursor = 2;
    QString shownPort;
    // The window opens modal, so this timer fires inside its event loop. It reads the port line
    // and rejects the window, which lets OpenWindow return.
    QTimer::singleShot(0, [&] {
        if (auto *window = qobject_cast<frmVelmoraTides *>(QApplication::activeModalWidget())) {
            shownPort = window->portbox->text();
            window->reject();
        }
    });
    EXPECT_TRUE(OpenWindow(QStringLiteral("frmVelmoraTides")));
    EXPECT_EQ(shownPort, QStringLiteral("Port    : Dover"));
    // The cursor pick is used once and reset to −1; the picked port is kept as HomePortRecord.
    EXPECT_EQ(State().TidesAtCursor, -1);
    EXPECT_EQ(Configuration().HomePortRecord, 2);
    ChartWindowServices() = ChartWindowHooks{};
}

} // namespace
} // namespace velmora
