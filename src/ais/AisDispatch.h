#pragma once
// The single entry of received sentences into the AIS subsystem. The instruments' AIS port
// assembler and the log replay hand over one sentence at a time; the dispatcher queues it for
// the NMEA recording, joins two-part messages, decodes the AIS messages the chart uses into
// the target table and passes GPS sentences on to the own-boat fix while GPS data comes on the
// AIS port or a log replays.
//
// Whatever fails a test is dropped silently, the table unchanged: a sentence over 100
// characters or without its right checksum (replayed lines too), an "!AIVDM" sentence whose
// fragment fields, payload characters or fill bits are not as AIS sends them, a part 2 without
// the part 1 of its message, and own-ship ("!AIVDO") or other talkers' sentences.

#include "ais/AisTargetTable.h"

#include <QDateTime>
#include <QString>

namespace velmora {

// Dispatches one sentence received now (PresentTime()).
void DispatchAISSentence(const QString &sentence);
// The same at a given clock time; the replay tests and benchmarks hold the clock.
void DispatchAISSentence(const QString &sentence, const QDateTime &now);
void DispatchAISSentence(QStringView sentence, const AisClock &now);

// Forgets a part 1 waiting for its part 2 (tests start from a clean state).
void ResetAISFragments();

// The main window's hidden test item "Decode Type 21": switches AIS input on and stores a fixed
// aid-to-navigation report as the dispatcher would. The caller asks the chart to redraw.
void DecodeType21TestReport(const QDateTime &now);

} // namespace velmora
