#pragma once
// A comment the user types along the passage: stamped with the fix and the GPS date and time,
// added at once to the comments drawn along the track, and queued for the next recording run.

#include <QString>
#include <array>

namespace velmora {

// Fills the empty slot of TrackComments with the fix and the lines as typed (stamps cut or
// padded to 8 characters, lines to 40), adds a new empty slot, and queues the comment's
// "$PVMLOG" group. False when the group could not be queued (too many wait unwritten); the
// comment is on the track all the same.
bool EnterGpsComment(const std::array<QString, 5> &lines);

} // namespace velmora
