#pragma once
// What the passage calculations read and write, passed to them as one set of references so that
// tests run them on records of their own. The program's set is ProgramPassageRecords().
//
// PassageState holds the passage's own process-wide values: the leeway chosen in the
// route-calculation window or the leg set-up windows (which show it when they open), and the
// outcome of the last departure optimisation per candidate.

#include "records/CalculationRecords.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "wind/WindState.h"

#include <QList>
#include <QStringList>
#include <cstdint>

namespace velmora {

struct PassageState {
    int16_t LeewayFlag = 0; // 1 while leeway is applied, else 0
    float LeewayValue = 0;  // degrees
    // Per candidate of the last departure optimisation, in departure order: every leg came
    // within the arrival threshold of its destination.
    QList<bool> CandidateReached;
};
PassageState &Passage();

struct PassageRecords {
    QList<RouteLeg> &Legs;        // RouteLegs: element 0 reserved, points 1 to U
    QList<CogPoint> &Track;       // CogTrack
    QList<StreamStep> &Steps;     // StreamSteps
    QStringList &Results;         // RouteResultText
    QStringList &History;         // RouteHistoryText
    RouteLeg &CurrentLeg;         // SingleLeg: the leg being set up
    ProgramState &State;
    const ConfigurationRecord &Config;
    ChartWindowState &Window;     // the route's distance, the laid points, the last good wind
    WindState &Wind;              // the tack side of the leeway
    PassageState &Passage;
};
PassageRecords ProgramPassageRecords();

} // namespace velmora
