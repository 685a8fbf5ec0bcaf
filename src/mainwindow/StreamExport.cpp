/*
 * Writes the tidal stream of each diamond, hour by hour, as east and north components into two
 * text files per diamond. It drives the prediction time through every hour of kStreamExportDays
 * days, starting at 0:00 of the selected date. Stream calculation and file writing go through the
 * ChartWindowServices hooks. The caller's steps show the caption, redraw and report progress, and
 * the progress step can stop the run. The prediction time is left, user-set, where the run ends or
 * stops.
 */
#include "mainwindow/StreamExport.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "mainwindow/ChartTime.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Numeric.h"
#include "records/Diamond.h"
#include "tides/RefPortCurves.h"

#include <QDir>
#include <cmath>

namespace velmora {

namespace {

// A double's text rounded to 15 significant digits without trailing zeros: the widened
// single shows its binary value (50.7833333 is held as 50.78333282470703).
QString FullDecimalText(double value)
{
    return QString::number(value, 'g', 15);
}

QString DateTextOf(const ProgramState &state)
{
    return StreamDateText(state.SelectedDay, state.SelectedMonth, state.SelectedYear);
}

void UpdateRefPorts(float timeOfDay)
{
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(true, timeOfDay);
}

} // namespace

QString StreamLatitudeText(double lat)
{
    // The latitude is cut to nine characters: 50.78333282470703 becomes 50.783332.
    return FullDecimalText(lat).left(9);
}

QString StreamLongitudeText(double lon)
{
    // A negative longitude keeps one character more, for its sign: -1.2345678901 becomes
    // -1.2345678.
    return FullDecimalText(lon).left(lon < 0 ? 10 : 9);
}

QString StreamValueText(float component)
{
    // With four decimals, 1.23456 gives 1.2346, which fits the six characters kept.
    return FormatFixed(component, 1, 4).left(6);
}

QString StreamDateText(int day, int month, int year)
{
    // Day and month are written at width 2 and the year at width 4, joined by slashes.
    return FormatWhole(day, 2) + QLatin1Char('/') + FormatWhole(month, 2) + QLatin1Char('/') + FormatWhole(year, 4);
}

StreamExportResult ExportTidalStreams(const QString &dataFolder, const QString &programFolder, ProgramState &state,
                                      const StreamExportSteps &steps, QString *error)
{
    const QString folder = dataFolder + QStringLiteral("/VelmoraFiles/TidalComponents");
    // Nothing else makes the folder, so without this the first export of a new home fails.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
        return StreamExportResult::FolderFailed;
    }
    const ChartWindowHooks &hooks = ChartWindowServices();
    // Setting TimeSetByUser keeps the clock from moving the time during the export, since
    // ClockTick only counts while that flag is 0.
    state.SelectedTimeOfDay = 0;
    state.TimeSetByUser = -1;
    QString month;
    DayOfYearToDate(state.SelectedDayOfYear, state.SelectedYear, state.SelectedDay, month, state.SelectedMonth);
    QString dateText = DateTextOf(state);
    UpdateRefPorts(0);

    const int total = kStreamExportDays * 24;
    int done = 0;
    for (int day = 0; day < kStreamExportDays; ++day) {
        for (int hour = 0; hour < 24; ++hour) {
            const QString timeText = HoursToHHMM(state.SelectedTimeOfDay) + QStringLiteral(":00");
            // Without the stream hook no diamond is counted; the hours still step, but no file is
            // written.
            const int count = hooks.CalculateDiamondStreams ? hooks.CalculateDiamondStreams() : 0;
            if (count > 0 && steps.showCaption)
                steps.showCaption(dateText + QStringLiteral(", ") + timeText);
            for (int d = 1; d <= count && hooks.DiamondStream && hooks.SaveStreamsText; ++d) {
                const DiamondStreamValue stream = hooks.DiamondStream(d);
                const QString id = stream.StreamId.trimmed();
                // Diamonds whose trimmed id has two characters or fewer get no files.
                if (id.size() <= 2)
                    continue;
                const double direction = DegToRad(stream.Direction);
                // The rate times the sine and cosine of the direction gives the east and north
                // parts: a rate of 2 at 90° gives x 2 and y about 0.
                const float x = Single(stream.Rate * std::sin(direction));
                const float y = Single(stream.Rate * std::cos(direction));
                const QString lat = StreamLatitudeText(stream.Lat);
                const QString lon = StreamLongitudeText(stream.Lon);
                // The first failed write, to either file, ends the export with the prediction time
                // at the hour it reached.
                if (!hooks.SaveStreamsText(folder, id + QStringLiteral("-X.txt"), lat, lon, dateText, timeText,
                                           StreamValueText(x))
                    || !hooks.SaveStreamsText(folder, id + QStringLiteral("-Y.txt"), lat, lon, dateText, timeText,
                                              StreamValueText(y)))
                    return StreamExportResult::WriteFailed;
            }
            // The hour moves on before the reference ports follow it, so the redraw and progress
            // step see the next hour.
            state.SelectedTimeOfDay += 1;
            UpdateRefPorts(state.SelectedTimeOfDay);
            if (steps.redraw)
                steps.redraw();
            ++done;
            if (steps.progress && !steps.progress(done, total))
                return StreamExportResult::Stopped;
        }
        // The next day follows the calendar, into the next year too.
        MovePredictionDate(state, 1);
        state.SelectedTimeOfDay = 0;
        DayOfYearToDate(state.SelectedDayOfYear, state.SelectedYear, state.SelectedDay, month, state.SelectedMonth);
        dateText = DateTextOf(state);
        // Tides are set up again for the new date before the ports are put to 0:00.
        InitialiseTides(programFolder, RefPortList());
        UpdateRefPorts(0);
    }
    return StreamExportResult::Finished;
}

} // namespace velmora
