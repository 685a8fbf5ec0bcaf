/*
 * Empties the shared track, comment and recording lists, and points the AIS dispatch's hooks at
 * the GPS sentence handler and the recording queue.
 */
#include "instruments/InstrumentsStart.h"

#include "ais/AisInstrumentHooks.h"
#include "instruments/GpsSentences.h"
#include "instruments/TrackArrays.h"

namespace velmora {

void CreateInstrumentLists()
{
    ResetTrackPoints();
    ResetTrackComments();
    EmptyPendingLogSentences();
    ClearLogOnceFlags();
}

void InstallAisInstrumentHooks()
{
    // The hooks live in one shared table, so once they are filled here every later AIS dispatch
    // calls back through these functions.
    AisInstrumentHooks &hooks = AisInstrumentServices();
    hooks.HandleGPSSentence = [](const QString &sentence) { HandleGPSSentence(sentence); };
    hooks.QueueLogSentence = QueueLogSentence;
    hooks.ClaimLogOnceFlag = [](const QString &type) { return ClaimLogOnceFlag(type); };
}

} // namespace velmora
