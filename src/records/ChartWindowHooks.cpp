/*
 * The replaceable clock and the single hooks record are held as function-local statics, so any
 * subsystem reaches the same ones. Window openers are looked up by name only when a window is
 * opened, so a later registration is still found. The clock's reading is copied into the program
 * state's prediction date and time.
 */
#include "records/ChartWindowHooks.h"

#include "core/Calendar.h"
#include "platform/Numeric.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcWindowOpeners, "velmora.windows")

ClockSource &ClockSlot()
{
    static ClockSource source;
    return source;
}

} // namespace

void SetClockSource(ClockSource source)
{
    ClockSlot() = std::move(source);
}

QDateTime PresentTime()
{
    // The source is tested on every call, so clearing it takes effect at once.
    return ClockSlot() ? ClockSlot()() : QDateTime::currentDateTime();
}

ChartWindowHooks &ChartWindowServices()
{
    static ChartWindowHooks hooks;
    return hooks;
}

void RegisterWindow(const QString &windowName, std::function<void()> opener)
{
    ChartWindowServices().OpenWindow.insert(windowName, std::move(opener));
}

bool OpenWindow(const QString &windowName)
{
    // An unknown name gives an empty function, which the test below catches.
    const auto opener = ChartWindowServices().OpenWindow.value(windowName);
    if (!opener) {
        // A command whose window nobody offers would otherwise do nothing without a trace.
        qCWarning(lcWindowOpeners) << "No window registered under the name" << windowName;
        return false;
    }
    opener();
    return true;
}

void ClockTimeCapture(ProgramState &state, const QDateTime &now)
{
    const QTime time = now.time();
    state.SelectedTimeOfDay = ClockTimeOfDay(time);
    SetPredictionDate(state, now.date());
    // This reads the date fields just written above, so it must follow that step. The seconds are
    // kept here, although the time of day drops them.
    state.NowJulianDay = JulianDay(state.SelectedDay, state.SelectedMonth, state.SelectedYear, int16_t(time.hour()),
                                   int16_t(time.minute()), int16_t(time.second()));
}

float ClockTimeOfDay(const QTime &time)
{
    // For 14:45:30 this gives 14 + 45/60 = 14.75; the 30 seconds are lost.
    return Single(time.hour() + time.minute() / 60.0);
}

void SetPredictionDate(ProgramState &state, const QDate &date)
{
    state.SelectedDayOfYear = int16_t(date.dayOfYear());
    state.SelectedYear = int16_t(date.year());
    state.SelectedMonth = int16_t(date.month());
    state.SelectedDay = int16_t(date.day());
}

} // namespace velmora
