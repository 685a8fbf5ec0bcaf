// Storing what the general settings window confirmed, and applying it to the running program.

#include "settings/GeneralSettings.h"

#include "chart/ReadDataBases.h"
#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "tides/RefPortCurves.h"

namespace velmora {

namespace {

// The items that only make sense while the calculations use tidal streams.
const char *const kStreamItems[] = {"mnuTideRollPlus", "mnuTideRollMinus", "mnuCalcCOG", "mnuRouteOptimise",
                                    "mnuShowTidalStreams"};

} // namespace

GeneralSettingsSaveResult SaveGeneralSettings(const GeneralSettingsForm &form, const QString &appDataFolder,
                                              const QString &programFolder)
{
    GeneralSettingsSaveResult result;
    // Every check first, on a scratch record: a refused entry must leave the settings in use,
    // which the timers and painters keep reading while the window is open, untouched.
    ConfigurationRecord scratch;
    if (const auto refusal = ApplyGeneralSettings(form, scratch)) {
        result.outcome = GeneralSettingsSaveResult::Outcome::Refused;
        result.refusal = *refusal;
        return result;
    }

    // The stored record with the form written over it; it takes the place of the settings in
    // use only once it is on disk, so a failed write applies nothing.
    ConfigurationRecord saved = Configuration();
    const bool written = SaveConfigurationReread(
        appDataFolder, saved, [&form](ConfigurationRecord &record) { ApplyGeneralSettings(form, record); },
        &result.error);
    if (!written) {
        result.outcome = GeneralSettingsSaveResult::Outcome::NotWritten;
        return result;
    }
    Configuration() = saved;
    ApplyGeneralSettingsToProgram(saved, form.Loaded, programFolder);
    return result;
}

void ApplyGeneralSettingsToProgram(const ConfigurationRecord &saved, const ConfigurationRecord &loaded,
                                   const QString &programFolder)
{
    ChartServices &chart = Chart();
    ProgramState &state = State();

    // The View menu as the start-up set-up leaves it for these settings.
    const bool streams = saved.UseTidalStreams != 0;
    for (const char *name : kStreamItems)
        chart.SetMenuVisible(QLatin1String(name), streams);
    state.ConstructionVectorsShown = streams ? saved.ShowConstructionVectors : int16_t(0);
    chart.SetMenuChecked(QStringLiteral("mnuDisplayWindOverRoute"), saved.ShowWindOnRoute == -1);

    // Leg speeds set elsewhere (the wind window's polar speeds) survive a change of colour; a
    // new vessel speed is meant for the whole route.
    if (saved.VesselSpeed != loaded.VesselSpeed) {
        QList<RouteLeg> &legs = RouteLegs();
        for (qsizetype i = 1; i < legs.size(); ++i)
            legs[i].LegSpeed = saved.VesselSpeed;
    }

    // The reference ports' curves are built in the clock's time.
    if ((saved.PCClockSummerTime != 0) != (loaded.PCClockSummerTime != 0)) {
        InitialiseTides(programFolder, RefPortList());
        if (const auto &update = ChartWindowServices().UpdateRefPortStates)
            update(false, 0.0f);
    }

    LoadWrecksForDisplay();
}

} // namespace velmora
