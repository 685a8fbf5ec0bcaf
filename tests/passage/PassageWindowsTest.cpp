// The passage windows driven as a user drives them, on the sample area's diamonds and reference
// ports: the Route menu's dive plan item, the route calculation with its results copied and
// printed, the dive plan with a leg's dive time changed, the departure optimisation and the
// calculation history.

#include "PassageFixtures.h"
#include "PrintedText.h"
#include "TestSupport.h"
#include "core/ChartServices.h"
#include "mainwindow/ChartWindowModel.h"
#include "passage/frmCalcCOG.h"
#include "passage/frmOptResults.h"
#include "passage/frmSetLeg.h"
#include "passage/InstallPassageCommands.h"
#include "passage/PassageWindowSupport.h"
#include "platform/Printer.h"
#include "records/CalculationRecords.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/RefPortState.h"
#include "streams/TidalStreams.h"
#include "tides/HarmonicConstants.h"
#include "tides/RefPortCurves.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Finds the child of type T with the given object name. A missing child records a non-fatal
// failure that names it and still returns null, and callers use the result directly.
template <typename T>
T *Child(QWidget &w, const QString &name)
{
    T *child = w.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// Acts on modal windows as they open, in the order given: each step waits for the window of its
// name, acts on it, and closes it when its action left it open.
class ModalScript {
public:
    using Step = std::pair<QString, std::function<void(QDialog &)>>;
    // A 5 ms timer drives the script. Qt timers also fire inside the event loop a modal dialog's
    // exec() runs, so the steps can act on windows that are blocking the test's own call.
    explicit ModalScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        // Nothing happens while there is no modal dialog, no step is left, or the active modal has
        // a different object name. Such a window is left alone and polled again, so the steps must
        // be listed in the order the windows actually open.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!modal || m_steps.empty() || modal->objectName() != m_steps.front().first)
                return;
            // The step is copied and popped before its action runs. The action may open the next
            // modal window, and this lambda then fires again inside that window's nested loop.
            // There it must find the following step rather than this one again.
            const Step step = m_steps.front();
            m_steps.pop_front();
            m_seen << step.first;
            step.second(*modal);
            // The dialog is closed only when the action left it showing. A step that already
            // closed it with its own button is not rejected twice, and reject() ends the dialog's
            // exec() so the opening call can return.
            if (modal->isVisible())
                modal->reject();
        });
        m_poll.start(5);
    }
    // The names of the windows acted on, in the order they were met. Tests compare this with the
    // expected sequence to prove each window really opened.
    QStringList seen() const { return m_seen; }

private:
    std::deque<Step> m_steps;
    QStringList m_seen;
    QTimer m_poll;
};

// Looks the button up by object name and clicks it. click() runs its handlers before returning,
// including any modal window they open.
void Click(QDialog &w, const char *button) { Child<QPushButton>(w, QLatin1String(button))->click(); }

// The sample area with its diamonds and the tides of 10 April 2026 at 10:00, a two-leg route
// through three of its diamonds and a bare main window with the Route menu's calculate item.
class PassageWindows : public ::testing::Test {
protected:
    // Copies the sample reference ports and diamond file into a temporary home and points the
    // configuration and state at it. Selects 10 April 2026 at 10:00 (day of year 31 + 28 + 31 + 10
    // = 100), loads diamonds and two reference ports, and works out tides and port states for that
    // time. It then lays the route, installs the recording chart, fixes the clock and builds a
    // bare Route menu.
    void SetUp() override
    {
        const QString home = dir.path();
        QDir().mkpath(home + QStringLiteral("/TS"));
        QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"), RefPortsFilePath(home));
        QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"), home + QStringLiteral("/TS/Sample Chart.l25"));
        Startup().DataFolder = home;
        Configuration() = DefaultConfiguration(home, home);
        Configuration().StreamAreaName.setText(QStringLiteral("Sample Chart"));
        // The same -1 setting used for TimeSetByUser and the other flags here.
        Configuration().UseTidalStreams = -1;
        ProgramState &s = State();
        s = ProgramState{};
        s.AppDataFolder = home;
        s.SelectedYear = 2026;
        s.SelectedMonth = 4;
        s.SelectedDay = 10;
        s.SelectedDayOfYear = 100;
        s.SelectedTimeOfDay = 10;
        s.TimeSetByUser = -1;
        // Diamonds() is shared with other tests, so its contents are kept for TearDown to put
        // back.
        m_savedDiamonds = Diamonds();
        Diamonds() = ReadDiamondFile(home + QStringLiteral("/TS/Sample Chart.l25"))->Records;
        // Two entries here; TearDown restores the single-entry list.
        RefPortList() = {0, 1};
        InitialiseTides(home, RefPortList());
        // These are the port states of the caption's time, 10:00. The streams test below takes
        // them as its reference.
        UpdateRefPortStates(true, s.SelectedTimeOfDay);
        ClearRoute(RouteLegs());
        ClearCogTrack(CogTrack());
        ClearStreamSteps(StreamSteps());
        RouteResultText() = {QString()};
        RouteHistoryText() = {QString()};
        const QList<Diamond> &d = Diamonds(); // 1 to the last; 1, 4 and 6 lie west to east
        // The route runs Start, Mid and End at 6 knots.
        Lay({{d[1].lat, d[1].Lon, QStringLiteral("Start")}, {d[4].lat, d[4].Lon, QStringLiteral("Mid")},
             {d[6].lat, d[6].Lon, QStringLiteral("End")}},
            6);
        // Also set by the recorder's constructor; TearDown clears it before the recorder goes.
        SetChart(&recorder.chart);
        // The clock reads 09:00, an hour before the selected time. That lets a test tell streams
        // of the clock's time from those of the caption's time.
        SetClockSource([] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); });

        // The menu is built before InstallPassageCommands runs, because the dive plan item is
        // placed against the item named mnucalcrte. The "Next" item lets the test check that it is
        // inserted between the two rather than appended.
        QMenu *route = main.menuBar()->addMenu(QStringLiteral("&Route"));
        route->setObjectName(QStringLiteral("mnuRoute"));
        calculate = route->addAction(QStringLiteral("&Calculate Course for Route"));
        calculate->setObjectName(QStringLiteral("mnucalcrte"));
        after = route->addAction(QStringLiteral("Next"));
        InstallPassageCommands(main);
    }
    // Puts back every global this fixture changed, so later tests start from the defaults and the
    // saved diamonds.
    void TearDown() override
    {
        SetClockSource(nullptr);
        SetChart(nullptr);
        Diamonds() = m_savedDiamonds;
        RefPortList() = {0};
        RefPortStates() = {RefPortStateRecord{}};
        ClearRoute(RouteLegs());
        State() = ProgramState{};
    }
    // Appends one leg per point after whatever ClearRoute leaves; the tests read the first laid
    // point as RouteLegs()[1]. Every leg but the last takes the next point as its destination.
    // Start, Mid, End therefore give Start→Mid, Mid→End and a last leg at End with no destination.
    static void Lay(const QList<RoutePoint> &points, float speed)
    {
        QList<RouteLeg> &legs = RouteLegs();
        ClearRoute(legs);
        for (qsizetype i = 0; i < points.size(); ++i) {
            RouteLeg leg;
            leg.StartLat = points[i].lat;
            leg.StartLon = points[i].lon;
            leg.StartName = points[i].name;
            leg.LegSpeed = speed;
            if (i + 1 < points.size()) {
                leg.DestLat = points[i + 1].lat;
                leg.DestLon = points[i + 1].lon;
                leg.DestName = points[i + 1].name;
            }
            legs.append(leg);
        }
    }

    // Holds the copied data files. Being the first member, it is destroyed last, after the windows
    // that may still refer to it.
    QTemporaryDir dir;
    ScopedRecordingChart recorder;
    ScriptedMessages messages;
    QMainWindow main;
    QAction *calculate = nullptr;
    QAction *after = nullptr;
    QList<Diamond> m_savedDiamonds;
};

// The dive plan item sits right after the calculate item, follows its enabled and visible state,
// and is added only once. Triggering it opens frmDiverRoute and resets RouteDragOn, but only while
// a route exists.
TEST_F(PassageWindows, TheDivePlanItemFollowsTheCalculateItemAndRefusesAnEmptyRoute)
{
    QAction *diver = main.findChild<QAction *>(QStringLiteral("mnuDiverRoute"));
    ASSERT_NE(diver, nullptr);
    EXPECT_EQ(diver->text(), QStringLiteral("Calculate &Dive Route Plan"));
    const QList<QAction *> items = main.findChild<QMenu *>(QStringLiteral("mnuRoute"))->actions();
    EXPECT_EQ(items.indexOf(diver), items.indexOf(calculate) + 1);
    EXPECT_EQ(items.indexOf(after), items.indexOf(diver) + 1);
    // Installing twice adds no second item.
    InstallPassageCommands(main);
    EXPECT_EQ(main.findChildren<QAction *>(QStringLiteral("mnuDiverRoute")).size(), 1);

    // Going false, true, false checks that the dive item follows the calculate item in both
    // directions, not just its first value.
    for (bool on : {false, true, false}) {
        calculate->setEnabled(on);
        EXPECT_EQ(diver->isEnabled(), on);
    }
    calculate->setVisible(false);
    EXPECT_FALSE(diver->isVisible());
    calculate->setVisible(true);
    calculate->setEnabled(true);

    // Each passage window must be registered under its name in the chart window's opener table.
    for (const char *name : {"frmcalcroute", "frmRouteOptDeparture", "frmCalcCOG", "frmDiverRoute", "frmresults",
                             "frmroutehistory", "frmCOGexport"})
        EXPECT_TRUE(ChartWindowServices().OpenWindow.contains(QLatin1String(name))) << name;

    QStringList opened;
    // The opener is replaced by one that only records its name, so triggering opens no real
    // window.
    ChartWindowServices().OpenWindow[QStringLiteral("frmDiverRoute")] = [&opened] { opened << QStringLiteral("frmDiverRoute"); };
    State().RouteDragOn = -1;
    diver->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmDiverRoute")});
    EXPECT_EQ(State().RouteDragOn, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    // With the route cleared, the second trigger must leave the opener uncalled and show only the
    // refusal.
    ClearRoute(RouteLegs());
    diver->trigger();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No route has been entered")});
}

// Answering No to the upload question opens nothing. Answering Yes opens a child frmSingwayup that
// is shown but not modal.
TEST_F(PassageWindows, CopyDestToGpsOpensTheUploadWindowBesideTheLegSetUp)
{
    frmCalcCOG w;
    w.findChild<QLineEdit *>(QStringLiteral("txtdestlat"))->setText(QStringLiteral("50.45.00N"));
    w.findChild<QLineEdit *>(QStringLiteral("txtdestlon"))->setText(QStringLiteral("001.20.00W"));
    QPushButton *button = w.findChild<QPushButton *>(QStringLiteral("CmdDesttogps"));
    ASSERT_NE(button, nullptr);
    messages.answer(MessageAnswer::No);
    button->click();
    EXPECT_EQ(w.findChild<QDialog *>(QStringLiteral("frmSingwayup")), nullptr);
    messages.answer(MessageAnswer::Yes);
    button->click();
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Upload destination to GPS?")));
    const QDialog *upload = w.findChild<QDialog *>(QStringLiteral("frmSingwayup"));
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(upload->isVisible());
    EXPECT_FALSE(upload->isModal()); // the leg set-up stays in use while it is open
}

// A window opened before the first fix shows "No data" in its GPS boxes; the fix that comes
// afterwards is the one copied, never 0°, 0°.
TEST_F(PassageWindows, CopyGpsToStartTakesTheLiveFixInBothLegWindows)
{
    // Runs once per leg window. Each pass resets GPS, the single leg, the route and route point 1,
    // since the previous pass wrote to all of them.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "frmSetLeg" : "frmCalcCOG");
        ProgramState &state = State();
        state.GPSInputOn = -1;
        state.GPSLat = 0;
        state.GPSLon = 0;
        // With no new fix, the click only reports "No GPS fix" and leaves the boxes and SingleLeg
        // untouched.
        state.GPSNewFix = 0;
        ClearRoute(RouteLegs());
        SingleLeg() = RouteLeg{};
        ChartWindow().RoutePointLat[1] = 0;
        messages.clear();
        std::unique_ptr<QDialog> w;
        if (single)
            w = std::make_unique<frmSetLeg>();
        else
            w = std::make_unique<frmCalcCOG>();
        QLineEdit *startLat = Child<QLineEdit>(*w, QStringLiteral("txtstartlat"));
        QLineEdit *startLon = Child<QLineEdit>(*w, QStringLiteral("txtstartlon"));
        EXPECT_EQ(Child<QLineEdit>(*w, QStringLiteral("txtgpsn"))->text(), QStringLiteral("No data"));

        Click(*w, "Cmdgpstostart");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No GPS fix")});
        EXPECT_TRUE(startLat->text().isEmpty());
        EXPECT_FLOAT_EQ(SingleLeg().StartLat, 0);

        // A live fix of 50.75, -1.25 must appear as 50°45'00" N and 001°15'00" W: 0.75° × 60 =
        // 45', 0.25° × 60 = 15'.
        state.GPSLat = 50.75f;
        state.GPSLon = -1.25f;
        state.GPSNewFix = -1;
        messages.clear();
        Click(*w, "Cmdgpstostart");
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(startLat->text(), QStringLiteral("50.45.00N"));
        EXPECT_EQ(startLon->text(), QStringLiteral("001.15.00W"));
        EXPECT_FLOAT_EQ(SingleLeg().StartLat, 50.75f);
        EXPECT_FLOAT_EQ(SingleLeg().StartLon, -1.25f);
        EXPECT_FLOAT_EQ(ChartWindow().RoutePointLat[1], 50.75f);
        EXPECT_FLOAT_EQ(ChartWindow().RoutePointLon[1], -1.25f);
        // Only frmCalcCOG also writes the fix into the route's first leg, under the name "GPS
        // Position".
        if (!single) {
            ASSERT_GE(RoutePointCount(RouteLegs()), 1);
            EXPECT_FLOAT_EQ(RouteLegs()[1].StartLat, 50.75f);
            EXPECT_EQ(RouteLegs()[1].StartName, QStringLiteral("GPS Position"));
        }
    }
    // These globals are not reset by TearDown, so the test clears what it wrote.
    SingleLeg() = RouteLeg{};
    ChartWindow().RoutePointLat[1] = 0;
    ChartWindow().RoutePointLon[1] = 0;
}

// Drives the whole calculation: the departure time is picked from the hour and minute lists, the
// results are copied and printed, and the history window then shows the summary.
TEST_F(PassageWindows, RouteCalculatedFromItsWindowAndItsResultsCopiedAndPrinted)
{
    QStringList shown;
    QString copied;
    QString printed;
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    ModalScript script({
        {QStringLiteral("frmcalcroute"),
         [](QDialog &w) {
             // Three lines a leg and a blank, from the route as laid.
             const QStringList legs = ListLines(Child<QListWidget>(w, QStringLiteral("List1")));
             EXPECT_TRUE(legs.join(u'\n').contains(QStringLiteral("Start"))) << legs.join(u'\n').toStdString();
             // Hour row 11 and minute row 45 must fill the time box with "11:45", since the rows
             // are numbered from zero.
             Child<QListWidget>(w, QStringLiteral("lsthrs"))->setCurrentRow(11);
             Child<QListWidget>(w, QStringLiteral("lstmins"))->setCurrentRow(45);
             EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("rtedeptime"))->text(), QStringLiteral("11:45"));
             Click(w, "Cmdrteok");
             EXPECT_FALSE(w.isVisible());
         }},
        {QStringLiteral("frmresults"),
         [&](QDialog &w) {
             shown = ListLines(Child<QListWidget>(w, QStringLiteral("lstResults")));
             Child<QRadioButton>(w, QStringLiteral("Option1"))->setChecked(true);
             Click(w, "cmdClipboardCopy");
             copied = QApplication::clipboard()->text();
             // PrintedText runs the print click and returns the text written to the given PDF.
             printed = PrintedText([&w] { Click(w, "cmdresultsprint"); }, pdf);
             Click(w, "cmdresultsok");
         }},
    });
    OpenWindow(QStringLiteral("frmcalcroute"));
    EXPECT_EQ(script.seen(), (QStringList{QStringLiteral("frmcalcroute"), QStringLiteral("frmresults")}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    EXPECT_EQ(shown, RouteResultText());
    ASSERT_GT(shown.size(), 3);
    // Line index 3 of the results is the departure summary, which starts with the chosen time.
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("Depart 11:45, Passage time = "))) << shown[3].toStdString();
    // The clipboard holds every result line, each ended by CRLF, including the last.
    EXPECT_EQ(copied, shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Depart 11:45, Passage time = "))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Route calculation for 10 Apr 2026"))) << printed.toStdString();
    // Then the clock runs on, the dividers are off and the chart is drawn with the result.
    EXPECT_TRUE(recorder.chart.timers.value(int(ChartTimer::Timer1)));
    EXPECT_EQ(State().DividersOn, 0);
    EXPECT_TRUE(recorder.chart.calls.contains(QStringLiteral("RefreshChart")));
    EXPECT_GT(CogTrack().size(), 2);

    // The history window lists the calculation's summary.
    QStringList history;
    QStringList printerMessages;
    // The folder in this path does not exist, so printing there fails.
    const QString unreachable = dir.filePath(QStringLiteral("no-such-folder/history.pdf"));
    ModalScript historyScript({{QStringLiteral("frmroutehistory"), [&](QDialog &w) {
                                    history = ListLines(Child<QListWidget>(w, QStringLiteral("lsthistresults")));
                                    Click(w, "cmdClipboardCopy");
                                    // A printer that cannot be written says so.
                                    messages.clear();
                                    // Sends printing to the unwritable PDF. The default printer is
                                    // restored right after, before later steps print.
                                    Printer::PrintToPdf(unreachable);
                                    Click(w, "cmdPrint");
                                    Printer::ResetToSystemDefault();
                                    printerMessages = messages.texts();
                                    EXPECT_TRUE(w.isVisible());
                                    Click(w, "cmdOK");
                                }}});
    OpenWindow(QStringLiteral("frmroutehistory"));
    EXPECT_EQ(printerMessages, QStringList{UnwritablePdfMessage(QStringLiteral("Printer Error"), unreachable)});
    // The history window shows the history lines after the first entry, which SetUp set to an
    // empty string.
    EXPECT_EQ(history, RouteHistoryText().mid(1));
    // The calculation just made adds its departure summary line to the history.
    EXPECT_TRUE(history.contains(shown[3]));
    EXPECT_EQ(QApplication::clipboard()->text(), history.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Both invalid times keep the window open with their own message. Cancelling afterwards runs no
// calculation, so the old results stay unchanged.
TEST_F(PassageWindows, ARefusedTimeKeepsTheWindowOpenAndACancelShowsNoResults)
{
    // A marker line that any new calculation would replace.
    RouteResultText() = {QStringLiteral("old")};
    ModalScript script({{QStringLiteral("frmcalcroute"), [this](QDialog &w) {
                             const std::pair<const char *, const char *> refused[] = {
                                 {"25:00", "Please enter a valid time"},
                                 {"9:5", "Please enter a valid time i.e. 12:35"},
                             };
                             for (const auto &[time, message] : refused) {
                                 SCOPED_TRACE(time);
                                 messages.clear();
                                 Child<QLineEdit>(w, QStringLiteral("rtedeptime"))->setText(QLatin1String(time));
                                 Click(w, "Cmdrteok");
                                 EXPECT_TRUE(w.isVisible());
                                 EXPECT_EQ(messages.texts(), QStringList{QLatin1String(message)});
                             }
                             Click(w, "cmdrtecancel");
                         }}});
    OpenWindow(QStringLiteral("frmcalcroute"));
    EXPECT_EQ(script.seen(), QStringList{QStringLiteral("frmcalcroute")});
    EXPECT_EQ(RouteResultText(), QStringList{QStringLiteral("old")});
}

// A dive time of 40000 is refused because it is above 32767, and the leg's StopTime stays 0. A
// dive time of 45 is accepted, and the results then show it together with the 09:30 departure.
TEST_F(PassageWindows, ADivePlanWithADiveTimeChangedInTheWindow)
{
    QStringList shown;
    ModalScript script({
        {QStringLiteral("frmDiverRoute"),
         [this](QDialog &w) {
             auto *list = Child<QListWidget>(w, QStringLiteral("List1"));
             auto *dive = Child<QLineEdit>(w, QStringLiteral("txtDiveTime"));
             // The first line of leg 1 opens its panel.
             emit list->itemClicked(list->item(0));
             EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("frmModifyRoute"))->isVisibleTo(&w));
             EXPECT_EQ(Child<QLineEdit>(w, QStringLiteral("txtroutestartname"))->text(), QStringLiteral("Start"));
             dive->setText(QStringLiteral("40000"));
             Click(w, "cmdmodify");
             EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Dive Time must be 0 to 32767 minutes")});
             EXPECT_EQ(RouteLegs()[1].StopTime, 0);
             messages.clear();
             // Clicks leg 1's first line again before the second edit, reloading its panel after
             // the refused change.
             emit list->itemClicked(list->item(0));
             dive->setText(QStringLiteral("45"));
             Click(w, "cmdmodify");
             EXPECT_EQ(RouteLegs()[1].StopTime, 45);
             Child<QLineEdit>(w, QStringLiteral("rtedeptime"))->setText(QStringLiteral("09:30"));
             Click(w, "Cmdrteok");
         }},
        {QStringLiteral("frmresults"),
         [&shown](QDialog &w) {
             shown = ListLines(Child<QListWidget>(w, QStringLiteral("lstResults")));
             Click(w, "cmdresultsok");
         }},
    });
    main.findChild<QAction *>(QStringLiteral("mnuDiverRoute"))->trigger();
    EXPECT_EQ(script.seen(), (QStringList{QStringLiteral("frmDiverRoute"), QStringLiteral("frmresults")}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Departing 09:30")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Dive duration 45 minutes")));
}

// The chart draws its stream arrows from the reference ports' states: while a calculation's
// results are up, and after they close, those are the states of the time the caption shows.
TEST_F(PassageWindows, AfterACalculationTheStreamsAreThoseOfTheCaptionsTime)
{
    // The port states SetUp worked out for the caption's time.
    const QList<RefPortStateRecord> atCaption = RefPortStates(); // 10 April, 10:00
    QList<RefPortStateRecord> atClock;
    // States worked out for the clock's 09:00. They must differ from the caption's, or the checks
    // below could not tell the two times apart.
    UpdateRefPortStates(false, 0, QTime(9, 0), RefPortTides(), atClock);
    ASSERT_NE(atClock, atCaption); // the clock's time of day has other streams
    QList<DiamondStreamRecord> arrows;
    // Stream arrows at the caption's time, used as the reference for each diamond after the
    // calculations.
    CalculateDiamondStreams(Diamonds(), RefPortList(), atCaption, arrows);

    QList<RefPortStateRecord> during;
    // Records the port states while a results window is showing.
    const auto keep = [&during](QDialog &) { during = RefPortStates(); };
    struct Case {
        const char *name;
        std::function<void()> open;
        std::deque<ModalScript::Step> steps;
    };
    // Three ways into a calculation, each ending in a results window where `keep` records the
    // states.
    const Case cases[] = {
        {"route calculation", [] { OpenWindow(QStringLiteral("frmcalcroute")); },
         {{QStringLiteral("frmcalcroute"),
           [](QDialog &w) {
               Child<QListWidget>(w, QStringLiteral("lsthrs"))->setCurrentRow(10);
               Child<QListWidget>(w, QStringLiteral("lstmins"))->setCurrentRow(0);
               Click(w, "Cmdrteok");
           }},
          {QStringLiteral("frmresults"), keep}}},
        {"dive plan", [this] { main.findChild<QAction *>(QStringLiteral("mnuDiverRoute"))->trigger(); },
         {{QStringLiteral("frmDiverRoute"),
           [](QDialog &w) {
               Child<QLineEdit>(w, QStringLiteral("rtedeptime"))->setText(QStringLiteral("10:00"));
               Click(w, "Cmdrteok");
           }},
          {QStringLiteral("frmresults"), keep}}},
        {"departure search", [] { OpenWindow(QStringLiteral("frmRouteOptDeparture")); },
         {{QStringLiteral("frmRouteOptDeparture"), [](QDialog &w) { Click(w, "cmdOptimise"); }},
          {QStringLiteral("frmOptResults"), keep}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        during.clear();
        // A new script for each case. The assert below needs both of the case's windows to have
        // been met.
        ModalScript script(c.steps);
        c.open();
        ASSERT_EQ(script.seen().size(), 2) << script.seen().join(u',').toStdString();
        // After each calculation the selected time, the port states, the tide day (100) and every
        // diamond's displayed rate must still be those of the caption's 10:00.
        EXPECT_EQ(State().SelectedTimeOfDay, 10.0f);
        EXPECT_EQ(during, atCaption);
        EXPECT_EQ(RefPortStates(), atCaption);
        EXPECT_EQ(State().TideDayOfYear, 100);
        for (qsizetype i = 1; i < Diamonds().size(); ++i)
            EXPECT_EQ(StreamRateLine(DisplayStream(Diamonds()[i], RefPortList(), RefPortStates())),
                      StreamRateLine(arrows[i]))
                << "diamond " << i;
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// The departure search shows a non-empty candidate list and leaves each laid leg's start and speed
// as they were.
TEST_F(PassageWindows, TheDepartureSearchShowsItsCandidates)
{
    QStringList shown;
    ModalScript script({
        {QStringLiteral("frmRouteOptDeparture"), [](QDialog &w) { Click(w, "cmdOptimise"); }},
        {QStringLiteral("frmOptResults"),
         [&shown](QDialog &w) { shown = ListLines(Child<QListWidget>(w, QStringLiteral("lstResults"))); }},
    });
    // A copy of the laid route to compare against after the search.
    const QList<RouteLeg> before = RouteLegs();
    OpenWindow(QStringLiteral("frmRouteOptDeparture"));
    EXPECT_EQ(script.seen(), (QStringList{QStringLiteral("frmRouteOptDeparture"), QStringLiteral("frmOptResults")}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(shown.isEmpty());
    // The search leaves the route as it was laid.
    ASSERT_EQ(RouteLegs().size(), before.size());
    // Comparison starts at index 1, the first laid point.
    for (qsizetype i = 1; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(RouteLegs()[i].StartLat, before[i].StartLat);
        EXPECT_FLOAT_EQ(RouteLegs()[i].LegSpeed, before[i].LegSpeed);
    }
}

// The course to steer "for this time" starts the route calculation at the hour of the bar the
// user double-clicked, not at the prediction time or the clock.
TEST_F(PassageWindows, CourseToSteerForThisTimeStartsAtThePickedHour)
{
    QString expected;
    QString departure;
    ModalScript script({
        {QStringLiteral("frmRouteOptDeparture"), [](QDialog &w) { Click(w, "cmdOptimise"); }},
        {QStringLiteral("frmOptResults"),
         [&expected, &departure](QDialog &w) {
             auto *graph = w.findChild<OptimisationGraphView *>(QStringLiteral("pctResults"));
             ASSERT_NE(graph, nullptr);
             ASSERT_GE(graph->Candidates(), 4);
             const int pickedCandidate = 2;
             // Aims at the middle of candidate 2's bar: width × 2.5 / count. With a 400-pixel
             // graph and 8 candidates that gives x = 125, inside the bar spanning 100 to 150.
             const int x = int(graph->width() * (pickedCandidate + 0.5) / graph->Candidates());
             // The expected departure is DepartureStep, rounded, plus the candidate index, in
             // whole hours. A DepartureStep of 6 would give "08:00".
             expected = QStringLiteral("%1:00").arg(int(std::lround(State().DepartureStep)) + pickedCandidate, 2, 10,
                                                   QChar(u'0'));
             // The route calculation opens from inside this step: a watch of its own reads it.
             QTimer watch;
             QObject::connect(&watch, &QTimer::timeout, [&departure] {
                 auto *calculation = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                 if (!calculation || calculation->objectName() != QStringLiteral("frmcalcroute"))
                     return;
                 departure = Child<QLineEdit>(*calculation, QStringLiteral("rtedeptime"))->text();
                 // Cancelling ends the calculation window's modal loop without calculating, so the
                 // double-click call below can return.
                 Click(*calculation, "cmdrtecancel");
             });
             watch.start(5);
             // The double-click at mid-height on the chosen bar is what opens frmcalcroute
             // modally.
             QTest::mouseDClick(graph, Qt::LeftButton, {}, QPoint(x, graph->height() / 2));
         }},
    });
    OpenWindow(QStringLiteral("frmRouteOptDeparture"));
    EXPECT_EQ(script.seen(), (QStringList{QStringLiteral("frmRouteOptDeparture"), QStringLiteral("frmOptResults")}));
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(departure, expected);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

} // namespace
