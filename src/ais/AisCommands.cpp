/*
 * Runs the chart window's AIS actions on the shared target table. It finds the target nearest a
 * point, applies a key or the double-click to that target, and switches the label lines of every
 * target. Element 0 of the table is always skipped, so index 0 means "no target". Flags are
 * int16_t values in which -1 means on.
 */
#include "ais/AisCommands.h"

#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "records/ChartWindowHooks.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

namespace velmora {

namespace {

// AIS data counts as arriving when either the live AIS input or a log replay is on.
bool AisDataArriving()
{
    const ProgramState &state = State();
    return state.AISInputOn == -1 || state.LogReplayOn == -1;
}

// True becomes false; anything else becomes true.
void Invert(int16_t &flag) { flag = flag == -1 ? 0 : -1; }

// The table is changed only while data arrives. The menu check mark and the configuration switch
// are set in every case, so they follow the command even with no input.
void SetAllDetails(int16_t on)
{
    if (AisDataArriving()) {
        AISTargetTable &table = AISTargets();
        for (qsizetype i = 1; i < table.size(); ++i)
            table[i].ShowDetails = on;
    }
    Chart().SetMenuChecked(QStringLiteral("mnuShowAISDetails"), on == -1);
    Configuration().ShowAISDetails = on;
}

} // namespace

int NearestAisTarget(const AISTargetTable &table, float lat, float lon)
{
    // 9999 is only a starting bound. The first target nearer than that becomes the candidate, and
    // a target at 9999 or more is never chosen.
    float nearest = 9999.0f;
    int chosen = 0;
    for (qsizetype i = 1; i < table.size(); ++i) {
        const float range = RangeBearing(lat, lon, table[i].Lat, table[i].Lon).distance;
        if (range < nearest) {
            nearest = range;
            chosen = int(i);
        }
    }
    return chosen;
}

void AisKey(int keyCode)
{
    if (!AisDataArriving())
        return;
    const ProgramState::Position marked = State().MarkedPoint;
    AISTargetTable &table = AISTargets();
    const int index = NearestAisTarget(table, marked.Lat, marked.Lon);
    // The double-click is handled before the index-0 test, which is why it opens the details
    // window even when the table holds no target.
    if (keyCode == kAisDoubleClick) {
        ChartWindow().SelectedAisTarget = int16_t(index);
        OpenWindow(QStringLiteral("frmAisDetails"));
        Chart().RefreshChart();
        return;
    }
    // F2 to F6 need a real target; with none nearby they do nothing and the chart is not redrawn.
    if (index == 0)
        return;
    AISTargetRecord &target = table[index];
    switch (keyCode) {
    case kAisKeyF2:
        ChartWindow().SelectedAisTarget = int16_t(index);
        OpenWindow(QStringLiteral("frmAisDetails"));
        return;
    case kAisKeyF3:
        Invert(target.ShowDetails);
        break;
    case kAisKeyF4:
        Invert(target.ShowHistory);
        break;
    case kAisKeyF5:
        Invert(target.ShowPredicted);
        break;
    case kAisKeyF6:
        Invert(target.ShowHeadingVector);
        break;
    // An unknown key leaves the target unchanged and skips the redraw.
    default:
        return;
    }
    Chart().RefreshChart();
}

void DisableAISDetails() { SetAllDetails(0); }
void EnableAISDetails() { SetAllDetails(-1); }

} // namespace velmora
