/*
 * Drives the chart window's time features: the date-entry dialog opened from mnudate, the
 * tide-time step buttons, the course-over-ground animation, and the key handler's AIS and diamond
 * keys. Each test sets fields of the shared ProgramState, the configuration or the track. It then
 * acts through menu items, buttons or direct handler calls, and asserts on that state, the window
 * caption and the calls recorded through ChartWindowServices. Dialog checks are handed to
 * ModalAnswer as a callback that runs against the window the trigger opens. seen() then gives that
 * window's name. Expected weekdays, days of the year and Julian days come from a separate Python
 * process, not from the code under test.
 */
#include "EditingKeys.h"
#include "frmChartFixture.h"

#include "records/Diamond.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using frmChartTime = frmChartFixture;

namespace {

// The weekday, day of the year and Julian day at midnight of dates, from Python's calendar.
QList<QList<QByteArray>> PythonDates(const QStringList &isoDates)
{
    // Stays empty when the oracle gives no output, so the callers' ASSERT_EQ on the size stops the
    // test before any row is indexed.
    QList<QList<QByteArray>> lines;
    const auto output = test::RunOracle(
        QStringLiteral("python3"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("import datetime, sys\n"
                                   "for a in sys.argv[1:]:\n"
                                   "    d = datetime.date.fromisoformat(a)\n"
                                   "    print(d.strftime('%A'), d.timetuple().tm_yday, '%.1f' % (d.toordinal() + 1721424.5))\n")}
            + isoDates);
    if (output) {
        // Blank lines, such as the one after the final newline, are skipped. Each kept line splits
        // into three fields: [0] the weekday, [1] the day of the year, [2] the Julian day.
        for (const QByteArray &line : output->split('\n'))
            if (!line.isEmpty())
                lines << line.split(' ');
    }
    return lines;
}

template <typename T>
T *Control(QWidget *window, const char *name)
{
    // Searches all descendants by object name and returns null when none matches.
    return window->findChild<T *>(QLatin1String(name));
}

} // namespace

TEST_F(frmChartTime, DateEntryOpensAtThePresentAndRefusesBadInput)
{
    // dates[0] is the fixture's present day, which the dialog should open on. dates[1] is the leap
    // day the test finally enters.
    const auto dates = PythonDates({QStringLiteral("2026-03-07"), QStringLiteral("2028-02-29")});
    ASSERT_EQ(dates.size(), 2);
    QStringList refPortCalls;
    // Records every call as "<given> <time>", so the last entry shows what the OK path passed.
    ChartWindowServices().UpdateRefPortStates = [&](bool given, float t) {
        refPortCalls << QStringLiteral("%1 %2").arg(given).arg(double(t));
    };
    m_window->AnimateMenusEnable();
    // Thirty track points, so the cut to a single point after OK can be seen.
    CogTrack() = QList<CogPoint>(30);
    State().SelectedTimeOfDay = 3.0f; // the prediction time in force does not show
    // Starts at -1, the value the final assertion expects to remain after OK.
    State().TimeSetByUser = -1;

    ModalAnswer entry([&](QDialog *window) {
        auto *time = Control<QLineEdit>(window, "txtSelTime");
        // The dialog shows the fixture clock's 9:05 on 7 March 2026, not the 3.0 hours held in
        // SelectedTimeOfDay.
        EXPECT_EQ(time->text(), QStringLiteral("9:05"));
        EXPECT_EQ(Control<QLineEdit>(window, "selectedday")->text(), QStringLiteral("7"));
        EXPECT_EQ(Control<QLineEdit>(window, "selectedmonth")->text(), QStringLiteral("March"));
        EXPECT_EQ(Control<QLineEdit>(window, "selectedyear")->text(), QStringLiteral("2026"));
        EXPECT_EQ(Control<QLineEdit>(window, "Predictedday")->text(), QLatin1Char('(') + QString::fromLatin1(dates[0][0]) + QLatin1Char(')'));
        // Fifty-one years beginning with the present one, so row 2 below is 2028. The item text
        // carries the padding shown.
        EXPECT_EQ(Control<QListWidget>(window, "yearlist")->count(), 51);
        EXPECT_EQ(Control<QListWidget>(window, "yearlist")->item(0)->text(), QStringLiteral(" 2026  "));
        EXPECT_EQ(Control<QListWidget>(window, "daylist")->count(), 31);
        EXPECT_EQ(Control<QListWidget>(window, "lstmins")->count(), 60);

        // The time box takes digits and ":" only.
        time->clear();
        // Letters and '-' are dropped as they are typed, so "1a2:b3-0" leaves "12:30".
        QTest::keyClicks(time, QStringLiteral("1a2:b3-0"));
        EXPECT_EQ(time->text(), QStringLiteral("12:30"));

        auto *ok = Control<QPushButton>(window, "date1ok");
        // Two kinds of refusal. Text not in H:MM form ("905" has no colon, "9:5" has one minute
        // digit) gets the message with the example. Well-formed text out of range (minute 60, hour
        // 24) gets the shorter message.
        const std::pair<const char *, const char *> refused[] = {
            {"905", "Please enter a valid time i.e. 12:35"}, {"9:5", "Please enter a valid time i.e. 12:35"},
            {"12:60", "Please enter a valid time"},          {"24:00", "Please enter a valid time"},
        };
        // Each case starts from an empty message log and must leave the dialog open.
        for (const auto &[text, message] : refused) {
            m_messages.clear();
            time->setText(QLatin1String(text));
            ok->click();
            EXPECT_EQ(m_messages.texts(), QStringList{QLatin1String(message)}) << text;
            EXPECT_TRUE(window->isVisible());
        }
        // 31 February: no weekday, and OK keeps the window open without a message.
        m_messages.clear();
        time->setText(QStringLiteral("14:30"));
        // Day row 30 is the 31st and monthlist row 1 is February, which gives an impossible date.
        Control<QListWidget>(window, "daylist")->setCurrentRow(30);
        Control<QListWidget>(window, "monthlist")->setCurrentRow(1);
        EXPECT_TRUE(Control<QLineEdit>(window, "Predictedday")->text().isEmpty());
        ok->click();
        EXPECT_TRUE(m_messages.texts().isEmpty());
        EXPECT_TRUE(window->isVisible());

        // 29 February 2028 at 14:30, the hours and minutes picked from their lists.
        Control<QListWidget>(window, "daylist")->setCurrentRow(28);
        // Day row 28 and year row 2 give 29 February 2028, a leap day, so the weekday shows again.
        Control<QListWidget>(window, "yearlist")->setCurrentRow(2);
        EXPECT_EQ(Control<QLineEdit>(window, "Predictedday")->text(), QLatin1Char('(') + QString::fromLatin1(dates[1][0]) + QLatin1Char(')'));
        // Picking hour row 14 and minute row 30 rewrites the time box, as the next check shows.
        Control<QListWidget>(window, "lstHours")->setCurrentRow(14);
        Control<QListWidget>(window, "lstmins")->setCurrentRow(30);
        EXPECT_EQ(time->text(), QStringLiteral("14:30"));
        ok->click();
        // A valid date and time close the dialog.
        EXPECT_FALSE(window->isVisible());
    });
    Item("mnudate")->trigger();
    EXPECT_EQ(entry.seen(), QStringLiteral("frmtimdat"));

    const ProgramState &s = State();
    EXPECT_EQ(s.SelectedYear, 2028);
    // The day of year and the Julian day are compared with Python's values for 2028-02-29, the
    // latter exactly as a double.
    EXPECT_EQ(s.SelectedDayOfYear, dates[1][1].toInt());
    EXPECT_EQ(s.SelectedMonth, 2);
    EXPECT_EQ(s.SelectedDay, 29);
    // 14:30 becomes 14 + 30/60 = 14.5 hours.
    EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, 14.5f);
    EXPECT_EQ(s.SelectedJulianDay, dates[1][2].toDouble());
    EXPECT_EQ(s.TimeSetByUser, -1);
    EXPECT_EQ(ChartWindow().SelectedTimeText, QStringLiteral("14:30"));
    // OK cuts the track from 30 points to one and leaves mnuAnimate hidden, despite the earlier
    // AnimateMenusEnable call.
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_FALSE(m_window->MenuVisible(QStringLiteral("mnuAnimate")));
    // The last ref-port update ran with the given flag true and the new 14.5 hours.
    EXPECT_EQ(refPortCalls.last(), QStringLiteral("1 14.5"));
    // The caption holds the time as HH:MM and the date as an unpadded day/month/year, here 14:30
    // and 29/2/2028.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 14:30  29/2/2028  "));
}

TEST_F(frmChartTime, DateEntryEditingKeysAndTheWeekdayOfATypedDate)
{
    // The dates the typed boxes pass through, in order: 25 March 2026, then December, then year
    // 2027, then February. The final 31 February has no row.
    const auto dates = PythonDates({QStringLiteral("2026-03-25"), QStringLiteral("2026-12-25"), QStringLiteral("2027-12-25"),
                                   QStringLiteral("2027-02-25")});
    ASSERT_EQ(dates.size(), 4);
    // Formats a Python weekday the way the dialog shows it, in parentheses.
    const auto weekday = [&](int i) { return QLatin1Char('(') + QString::fromLatin1(dates[i][0]) + QLatin1Char(')'); };
    // Counts beeps from the handler installed inside the dialog callback.
    int beeps = 0;
    ModalAnswer entry([&](QDialog *window) {
        // Ctrl+A used to beep and select nothing, so the new time landed inside the old one.
        test::ExpectEditingKeysWork(Control<QLineEdit>(window, "txtSelTime"), QStringLiteral("11:06"),
                                    QStringLiteral("10:00"));

        // The weekday follows each key typed into a date box, as it follows a pick; the texts on
        // the way to a date ("D", "De", "202") empty it without a beep.
        const Beeps::Handler previous = Beeps::SetHandler([&beeps] { ++beeps; });
        auto *shown = Control<QLineEdit>(window, "Predictedday");
        // Ctrl+A selects the box's whole text, so the typed keys replace it instead of being
        // inserted into it.
        const auto typeOver = [&](const char *box, const char *text) {
            auto *b = Control<QLineEdit>(window, box);
            test::PressControl(b, Qt::Key_A);
            QTest::keyClicks(b, QLatin1String(text));
        };
        // The dialog opened on March 2026, so day 25 gives 25 March 2026.
        typeOver("selectedday", "25");
        EXPECT_EQ(shown->text(), weekday(0));
        typeOver("selectedmonth", "De");
        // "De" matches no month yet, so the weekday is blank. Typing "cember" then completes
        // December.
        EXPECT_TRUE(shown->text().isEmpty());
        QTest::keyClicks(Control<QLineEdit>(window, "selectedmonth"), QStringLiteral("cember"));
        EXPECT_EQ(shown->text(), weekday(1));
        typeOver("selectedyear", "2027");
        EXPECT_EQ(shown->text(), weekday(2));
        typeOver("selectedmonth", "February");
        EXPECT_EQ(shown->text(), weekday(3));
        typeOver("selectedday", "31");
        EXPECT_TRUE(shown->text().isEmpty()) << "31 February";
        // None of the partial or impossible dates beeped.
        EXPECT_EQ(beeps, 0);
        Beeps::SetHandler(previous);
        Control<QPushButton>(window, "datecancel")->click();
    });
    Item("mnudate")->trigger();
    EXPECT_EQ(entry.seen(), QStringLiteral("frmtimdat"));
    // Cancel closed the dialog without raising any message.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartTime, DateEntryCancelChangesNothing)
{
    CogTrack() = QList<CogPoint>(30);
    // A full copy of the state before the dialog, compared field by field below.
    const ProgramState before = State();
    ModalAnswer cancel([](QDialog *window) {
        // A valid time is typed, so a cancel that applied it would change SelectedTimeOfDay.
        Control<QLineEdit>(window, "txtSelTime")->setText(QStringLiteral("1:00"));
        Control<QPushButton>(window, "datecancel")->click();
    });
    Item("mnudate")->trigger();
    EXPECT_EQ(cancel.seen(), QStringLiteral("frmtimdat"));
    // The prediction time and the course over ground as they were (a repaint meanwhile may
    // have noted the visible area).
    const ProgramState &s = State();
    EXPECT_EQ(s.SelectedTimeOfDay, before.SelectedTimeOfDay);
    EXPECT_EQ(s.SelectedDayOfYear, before.SelectedDayOfYear);
    EXPECT_EQ(s.SelectedJulianDay, before.SelectedJulianDay);
    EXPECT_EQ(s.TimeSetByUser, before.TimeSetByUser);
    // The 30 points survive, unlike on the OK path, which cuts the track to one.
    EXPECT_EQ(CogTrack().size(), 30);
    EXPECT_TRUE(ChartWindow().SelectedTimeText.isEmpty());
}

TEST_F(frmChartTime, TideItemsStepTheTimeAndKeepTheClockRunning)
{
    QList<float> given;
    // Keeps only the times passed with useGiven true, which gives one entry per step.
    ChartWindowServices().UpdateRefPortStates = [&](bool useGiven, float t) {
        if (useGiven)
            given << t;
    };
    Item("mnuTideRollPlus")->trigger(); // from the clock's 09:05
    // From 09:05 the first step lands on 9.5 hours. It also marks the time as user-set (-1) and
    // sets ShowCogTrack to -1.
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 9.5f);
    EXPECT_EQ(State().TimeSetByUser, -1);
    EXPECT_EQ(State().ShowCogTrack, -1);
    // Button 0 opens the Time/Date group. Each press of button 4 steps back half an hour: 9.5,
    // then 9.0, then 8.5.
    Button("cmdTimeDate", 0)->click();
    Button("cmdTimeDate", 4)->click();
    Button("cmdTimeDate", 4)->click();
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 8.5f);
    EXPECT_EQ(given, (QList<float>{9.5f, 9.0f, 8.5f}));
    // Timer1 stays enabled through all the steps.
    EXPECT_TRUE(m_window->TimerEnabled(ChartTimer::Timer1));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 08:30  7/3/2026  "));
    // Realtime mode returns to the present.
    Button("cmdTimeDate", 2)->click();
    EXPECT_EQ(State().TimeSetByUser, 0);
    // 9 + 5/60 is the fixture clock's 09:05 expressed in hours.
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 9.0f + 5.0f / 60.0f);
}

TEST_F(frmChartTime, AnimationRunsFromTheMenuAndTheRouteButton)
{
    // Point i lies at 10.0 + 0.5·i hours, so point 3 is at 11.5 hours.
    for (int i = 0; i <= 7; ++i)
        CogTrack().append(CogPoint{50.5f + i * 0.01f, -1.4f, 10.0f + i * 0.5f, 66, 2026});
    CogTrack().removeFirst(); // points 0 to 7
    m_window->AnimateMenusEnable();
    Item("mnuAnimateStart")->trigger();
    EXPECT_TRUE(m_window->TimerEnabled(ChartTimer::TimerAnimate));
    // Ticks are set for every 750 ms, but the test calls the tick handler itself instead of
    // waiting.
    EXPECT_EQ(m_window->TimerInterval(ChartTimer::TimerAnimate), 750);
    m_window->TimerAnimate_Timer();
    // One tick reaches point 3. Its time of 10.0 + 1.5 = 11.5 hours shows as ETA 11:30 in status
    // panel 3.
    EXPECT_EQ(State().CogAnimationStep, 3);
    EXPECT_EQ(m_window->StatusPanelText(3), QStringLiteral("ETA : 11:30"));
    // The caption keeps the time from before the animation.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  "));

    // The pause item toggles. The first trigger ticks it and stops the timer, and the second
    // restarts the timer.
    Item("mnuAnimatePause")->trigger();
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuAnimatePause")));
    EXPECT_FALSE(m_window->TimerEnabled(ChartTimer::TimerAnimate));
    Item("mnuAnimatePause")->trigger();
    EXPECT_TRUE(m_window->TimerEnabled(ChartTimer::TimerAnimate));
    // Two ticks move from point 3 to point 7, the last index.
    m_window->TimerAnimate_Timer();
    m_window->TimerAnimate_Timer();
    EXPECT_EQ(State().CogAnimationStep, 7);
    // A tick at the last point stops the timer.
    m_window->TimerAnimate_Timer();
    EXPECT_FALSE(m_window->TimerEnabled(ChartTimer::TimerAnimate)); // the run ended at the last point

    // While an animation is active the route group's Animate button is Exit Animation.
    Button("cmdRoute", 0)->click();
    // Button 0 opens the route group, and button 3 here exits the animation. The step goes to 0
    // and the time returns to the present 09:05.
    Button("cmdRoute", 3)->click();
    EXPECT_EQ(State().AnimationPaused, 0);
    EXPECT_EQ(State().CogAnimationStep, 0);
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, 9.0f + 5.0f / 60.0f);
    EXPECT_EQ(State().TimeSetByUser, 0);
    // Pressed again with no animation active, the same button acts as Animate.
    Button("cmdRoute", 3)->click();
    EXPECT_EQ(State().AnimationPaused, -1);
    EXPECT_EQ(State().AnimationDirection, 1);
}

TEST_F(frmChartTime, AisAndDiamondKeysCallTheirOwners)
{
    QList<int> aisKeys;
    // Each service is replaced by a recorder, so the test sees which owner a key reaches.
    ChartWindowServices().AisKey = [&](int code) { aisKeys << code; };
    int fileLoads = 0;
    ChartWindowServices().LoadDiamondFile = [&] { ++fileLoads; };
    std::optional<Diamond> chosen;
    // Returns whatever chosen holds at the moment of the call. It starts empty.
    ChartWindowServices().ChosenRawDiamond = [&] { return chosen; };
    // A copy of the diamond list, used to compare lengths after F12.
    const QList<Diamond> diamonds = Diamonds();

    // No AIS data arriving, and the Tools menu hidden: nothing happens.
    for (const int key : {113, 114, 119, 123})
        m_window->oGdViewer_KeyDown(key, 0);
    EXPECT_TRUE(aisKeys.isEmpty());
    EXPECT_EQ(fileLoads, 0);

    // With a log replay on, each key in this set goes to AisKey with its code unchanged.
    State().LogReplayOn = -1;
    for (const int key : {113, 114, 115, 116, 117})
        m_window->oGdViewer_KeyDown(key, 0);
    EXPECT_EQ(aisKeys, (QList<int>{113, 114, 115, 116, 117}));

    m_window->SetMenuVisible(QStringLiteral("mnuTools"), true);
    // Once Tools is visible, key 119 loads the diamond file and leaves Timer1 disabled.
    m_window->oGdViewer_KeyDown(119, 0);
    EXPECT_EQ(fileLoads, 1);
    EXPECT_FALSE(m_window->TimerEnabled(ChartTimer::Timer1));
    // F12 appends only a diamond that was chosen: no zero diamond at 0,0.
    m_window->oGdViewer_KeyDown(123, 0);
    EXPECT_EQ(Diamonds().size(), diamonds.size());
    // Only a diamond set in chosen is appended, and it lands last in the list.
    chosen = Diamond{};
    chosen->lat = 50.7f;
    chosen->Lon = -1.3f;
    m_window->oGdViewer_KeyDown(123, 0);
    ASSERT_EQ(Diamonds().size(), diamonds.size() + 1);
    EXPECT_FLOAT_EQ(Diamonds().last().lat, 50.7f);

    // G is the instruments' GPS-centred switch, reached whatever the state of its menu item.
    int centred = 0;
    ChartWindowServices().SwitchGpsCentred = [&] { ++centred; };
    // The GPS-centre item is disabled to show that G reaches the switch regardless.
    m_window->SetMenuEnabled(QStringLiteral("mnuGPSCentre"), false);
    m_window->oGdViewer_KeyDown(71, 0);
    EXPECT_EQ(centred, 1);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}
