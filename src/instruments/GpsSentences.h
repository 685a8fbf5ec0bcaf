#pragma once
// GPS sentences into the own-boat fix, and the queue of received sentences waiting for the
// NMEA recording.
//
// Every good GPS sentence, from the GPS port, from the AIS port or from a replayed log, ends in
// HandleGPSSentence, which keeps the fix fields of ProgramState (GPSLat, GPSLon, GPSSpeed,
// GPSCourse, GPSNewFix, RMCReceived, GPSTimeText, GPSDateText, GPSFixExtraText, GPSInfoLines)
// up to date: RMC moves the boat and sets its speed and course, GLL stands in for RMC on a
// receiver that sends none, RMB fills the active-waypoint read-outs. A sentence whose numbers
// do not fit changes nothing. After each RMC or GLL taken, GpsFixNotices() tells the windows that
// show the fix.
//
// GPSInfoLines: [0] the position text, [1] the course and speed text, [2] the active-waypoint
// text, [3] unused.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

namespace velmora {

struct ProgramState;

// The sentence types recorded at most once per recording cycle, in the order of their flags.
inline const std::array<QString, 9> kOnceRecordedTypes{
    QStringLiteral("RMC"), QStringLiteral("GSA"), QStringLiteral("RME"), QStringLiteral("GLL"), QStringLiteral("WPL"),
    QStringLiteral("RMB"), QStringLiteral("DBT"), QStringLiteral("HDG"), QStringLiteral("MVW")};

// Sentences the queue holds at most: while recording has no file or the file cannot be
// written, the oldest give way to the newest.
inline constexpr int kMaxPendingLogSentences = 4096;

struct PendingLogSentenceQueue {
    QStringList Sentences{QString()}; // element 0 unused, sentences at 1 on, in arrival order
    std::array<int16_t, 9> OnceFlags{}; // -1 once a sentence of that type is queued this cycle
    int Dropped = 0;                    // sentences that gave way since the queue was last written
};

PendingLogSentenceQueue &PendingLogSentences();
// Element 0 alone; the once-flags are left for ClearLogOnceFlags.
void EmptyPendingLogSentences();
void ClearLogOnceFlags();
// True when the type's flag was clear (it is then set); false when it was set, or for a type
// that is not one of the nine.
bool ClaimLogOnceFlag(QStringView type);
// Appends a sentence (already cut after its checksum).
void QueueLogSentence(const QString &sentence);

// One sentence assembled from the GPS port (it may still end in a line end): cut after the two
// characters following its first "*", queued for the recording when recording is on and its
// type's flag is clear, and handed to HandleGPSSentence when it begins with "$".
void DispatchGPSSentence(QStringView sentence);

// One GPS sentence, cut after its checksum. Anything without "$", "*" and its right checksum is
// passed over.
void HandleGPSSentence(QStringView sentence);

// The texts of the fix (time, date, GPSFixExtraText, GPSInfoLines) emptied; the position stays.
void ClearGpsFixTexts(ProgramState &state);

// A new source of sentences begins (GPS input enabled, a replay started): the texts of the fix
// and the details window's active-waypoint read-outs are emptied, so that nothing an earlier
// source sent shows beside this one's fix. Each comes back with the sentence that carries it.
void ClearGpsSourceTexts(ProgramState &state);

} // namespace velmora
