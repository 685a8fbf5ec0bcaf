/*
 * Records a typed comment at the present fix into the track's trailing empty comment slot, then
 * queues the comment's recording group.
 */
#include "instruments/GpsCommentEntry.h"

#include "instruments/NmeaRecording.h"
#include "instruments/TrackArrays.h"
#include "records/ProgramState.h"

namespace velmora {

namespace {
QString Fixed(const QString &text, int length) { return text.left(length).leftJustified(length, u' '); }
} // namespace

bool EnterGpsComment(const std::array<QString, 5> &lines)
{
    const ProgramState &state = State();
    QList<TrackCommentRecord> &comments = TrackComments();
    if (comments.isEmpty())
        ResetTrackComments();
    // last() needs a non-empty list, hence the reset above. The append below keeps the last
    // element as the empty slot the next comment fills.
    TrackCommentRecord &slot = comments.last();
    slot.Lat = state.GPSLat;
    slot.Lon = state.GPSLon;
    slot.Time = Fixed(state.GPSTimeText, kCommentStampLength);
    slot.Date = Fixed(state.GPSDateText, kCommentStampLength);
    for (size_t i = 0; i < lines.size(); ++i)
        slot.Lines[i] = Fixed(lines[i], kCommentLineLength);
    const bool queued = QueueCommentGroup(BuildCommentGroup(state, lines));
    comments.append(TrackCommentRecord{});
    return queued;
}

} // namespace velmora
