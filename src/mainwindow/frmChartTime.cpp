// Chart time: the clock, the prediction time commands and the timers.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/Diamond.h"
#include "core/ProgramState.h"
#include "mainwindow/ChartWindowModel.h"
#include "tides/RefPortCurves.h"

#include <QTimer>



namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- clock

void frmChart::Timer1Routine()
{
    ProgramState &state = State();
    const QDateTime now = PresentTime();
    if (TakeNewDay(state, now))
        Step([&] { ReinitialiseTodaysTides(state.TodayDayOfYear, state.TodayYear); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(On(state.TimeSetByUser), state.SelectedTimeOfDay);
    UpdateCaption();
}

void frmChart::Timer1_Timer()
{
    if (!ClockTick(State(), TimerEnabled(ChartTimer::CommsTimer), PresentTime()))
        return;
    Timer1Routine();
    if (!WindowMinimized())
        RefreshChart();
}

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
    // The date-entry window is not part of this window; what follows its closing is.
    RefreshChart();
    UpdateCaption();
}

bool frmChart::TimerEnabled(ChartTimer timer) const
{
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
