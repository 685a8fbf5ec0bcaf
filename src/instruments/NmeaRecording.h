#pragma once
// The NMEA recording: while recording is on (ProgramState::NMEALoggingOn) the received
// sentences queued in PendingLogSentences, thinned to one of each kind per recording cycle,
// and the user's comments are appended to "<Tracks>/<name>.nmea" (NMEALogFilePath holds the
// bare name), one sentence a line, CR LF, Windows-1252. The serial poll runs AppendTrackLog
// once per recording cycle; nothing else rewrites or shortens the file.
//
// A comment is a group of six "$PVMLOG" sentences: the fix's position, GPS date and time, then
// the five lines of text. Every comment entered waits until a run writes it, in the order
// entered, before the queued sentences of that run.

#include <QList>
#include <QString>
#include <array>

namespace velmora {

struct ProgramState;

using CommentGroup = std::array<QString, 6>;

// Comment groups that may wait at once; a recording that never runs keeps the first ones.
inline constexpr int kMaxPendingCommentGroups = 100;

struct NmeaRecordingState {
    // The groups waiting for the next run, oldest first (LogCommentPending is set while any
    // waits).
    QList<CommentGroup> PendingCommentGroups;
    // The user was told that the file cannot be written; a good write clears it.
    bool WriteFailureShown = false;
};

NmeaRecordingState &NmeaRecorder();

// The six sentences of a comment at the fix of `state` (GPSLat, GPSLon, GPSDateText,
// GPSTimeText): each line trimmed, cut to 40 characters and escaped (EncodeCommentText).
CommentGroup BuildCommentGroup(const ProgramState &state, const std::array<QString, 5> &lines);

// Puts a group in the queue and sets LogCommentPending; false (nothing queued) when
// kMaxPendingCommentGroups already wait.
bool QueueCommentGroup(const CommentGroup &group);

// One recording run: nothing while recording is off or has no name (the queue and comments
// wait). Otherwise the waiting comment groups, then the queued sentences (each cut after its
// checksum), appended to the recording file; the queue is then emptied. A failed write leaves
// the file as it was, keeps the queue and comments for the next run and says so once, naming
// the recording's file and the failure's reason, until a write succeeds again.
void AppendTrackLog();

} // namespace velmora
