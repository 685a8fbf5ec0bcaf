// Chart time: the clock, the date entry, the half-hour tide steps, the passage animation and the
// timers.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "mainwindow/ChartTime.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmtimdat.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "tides/RefPortCurves.h"

#include <QAction>
#include <QTimer>

namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- clock

void frmChart::Timer1Routine()
{
    // Runs once per clock tick that ClockTick accepts. Today's tides are rebuilt only when
    // TakeNewDay reports a change of date, and a failure there is logged and passed over.
    ProgramState &state = State();
    const QDateTime now = PresentTime();
    if (TakeNewDay(state, now))
        Step([&] { ReinitialiseTodaysTides(state.TodayDayOfYear, state.TodayYear); });
    // The reference-port service is optional, so it is called only when it has been provided.
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(On(state.TimeSetByUser), state.SelectedTimeOfDay);
    UpdateCaption();
}

void frmChart::Timer1_Timer()
{
    // ClockTick decides whether this tick changes anything, given the comms timer's state and the
    // present time; a rejected tick does no work at all.
    if (!ClockTick(State(), TimerEnabled(ChartTimer::CommsTimer), PresentTime()))
        return;
    Timer1Routine();
    // No redraw while the window is minimised, although the time and the caption still advance.
    if (!WindowMinimized())
        RefreshChart();
}

// Puts the prediction back to the present and reloads the tides for that time. The reference ports
// are then told that the time is no longer set by the user, by passing false and 0.
void frmChart::PresentTimeReset()
{
    ProgramState &state = State();
    ResetPredictionToPresent(state, ChartWindow().SavedTime, PresentTime(), true);
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(false, 0);
    UpdateCaption();
}

void frmChart::mnuselrealtime_Click()
{
    // After the reset, the selected day follows today and the course-over-ground result is
    // discarded. The user-time flag and the animation step are also cleared, so the chart shows
    // live time with no animation frame.
    PresentTimeReset();
    ProgramState &state = State();
    state.SelectedJulianDay = state.NowJulianDay;
    DiscardCourseOverGround();
    state.TimeSetByUser = 0;
    state.CogAnimationStep = 0;
    RefreshChart();
}

void frmChart::mnudate_Click()
{
    {
        // The dialog lives in its own scope, so it is destroyed before the chart is redrawn.
        frmtimdat window(m_folders.programFolder, this);
        window.exec();
    }
    // After OK and Cancel alike.
    RefreshChart();
    UpdateCaption();
}

// ---------------------------------------------------------------- tide steps

void frmChart::StepTide(bool forward)
{
    ProgramState &state = State();
    // Timer1 is stopped for the step and started again at the end, which begins a fresh interval
    // after the change of time.
    SetTimerEnabled(ChartTimer::Timer1, false);
    // Tides are reinitialised only when StepTideTime reports that the step moved to a time needing
    // it; the ports are then updated as if the user had set the time.
    if (StepTideTime(state, ChartWindow().SavedTime, forward ? TideStep::Forward : TideStep::Back, PresentTime()))
        Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(true, state.SelectedTimeOfDay);
    // The grid's streams follow the new time before the chart is drawn again.
    if (ChartWindow().HarmonicGridOn == -1) {
        if (const auto &compute = ChartWindowServices().ComputeGridStreams)
            Step([&] { compute(); });
    }
    SetTimerEnabled(ChartTimer::Timer1, true);
    RefreshChart();
    UpdateCaption();
}

void frmChart::mnuTideRollPlus_Click()
{
    StepTide(true);
}

void frmChart::mnuTideRollMinus_Click()
{
    StepTide(false);
}

// ---------------------------------------------------------------- passage animation

void frmChart::mnuAnimateStart_Click()
{
    // The last index of the COG track is passed on; an empty track gives -1. Only the forward
    // start sets the 750 ms frame interval, while a reverse start keeps whatever interval was set
    // before.
    StartAnimationForward(State(), int(CogTrack().size()) - 1);
    SetTimerInterval(ChartTimer::TimerAnimate, 750);
    SetMenuChecked(QStringLiteral("mnuAnimatePause"), false);
    SetTimerEnabled(ChartTimer::TimerAnimate, true);
}

void frmChart::mnuAnimateReverse_Click()
{
    StartAnimationReverse(State(), int(CogTrack().size()) - 1);
    SetMenuChecked(QStringLiteral("mnuAnimatePause"), false);
    SetTimerEnabled(ChartTimer::TimerAnimate, true);
}

void frmChart::mnuAnimatePause_Click()
{
    // AnimationPaused is set to -1 on both pause and resume. The menu's check mark is flipped, and
    // the timer runs again only when the item was checked before this click.
    State().AnimationPaused = -1;
    const bool paused = MenuChecked(QStringLiteral("mnuAnimatePause"));
    SetMenuChecked(QStringLiteral("mnuAnimatePause"), !paused);
    SetTimerEnabled(ChartTimer::TimerAnimate, paused);
}

void frmChart::mnuAnimateStop_Click()
{
    ProgramState &state = State();
    SetTimerEnabled(ChartTimer::TimerAnimate, false);
    SetMenuChecked(QStringLiteral("mnuAnimatePause"), false);
    const EnteredWind wind = CurrentEnteredWind();
    // The animation state is left with the wind currently entered. The tides and port states are
    // then restored to non-user time before the redraw.
    ExitAnimation(state, ChartWindow(), wind.speed, wind.direction);
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(false, 0);
    UpdateCaption();
    RefreshChart();
}

void frmChart::TimerAnimate_Timer()
{
    ProgramState &state = State();
    const AnimationTick tick = StepAnimation(state, ChartWindow(), CogTrack(), RouteLegs());
    // The timer is stopped when the animation reaches its end. A tick that shows nothing new skips
    // the status text and the redraw.
    if (tick.ended) {
        SetTimerEnabled(ChartTimer::TimerAnimate, false);
        return;
    }
    if (!tick.shown)
        return;
    SetStatusPanelText(3, tick.statusText);
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(true, state.SelectedTimeOfDay);
    RefreshChart();
}

bool frmChart::TimerEnabled(ChartTimer timer) const
{
    // A timer that does not exist reads as disabled; TimerInterval likewise reads it as 0 ms.
    const auto *t = Timer(timer);
    return t && t->isActive();
}

void frmChart::SetTimerEnabled(ChartTimer timer, bool enabled)
{
    auto *t = Timer(timer);
    if (!t)
        return;
    // Enabling a running timer leaves its count-down alone.
    if (!enabled)
        t->stop();
    else if (!t->isActive())
        t->start();
}

int frmChart::TimerInterval(ChartTimer timer) const
{
    const auto *t = Timer(timer);
    return t ? t->interval() : 0;
}

void frmChart::SetTimerInterval(ChartTimer timer, int ms)
{
    if (auto *t = Timer(timer))
        t->setInterval(ms);
}

} // namespace velmora
