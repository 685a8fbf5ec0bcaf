/*
 * Holds the track point and comment lists as function-local statics, each seeded with its element
 * 0. It also builds a point by slicing fixed character positions of the GPS time and date texts.
 */
#include "instruments/TrackArrays.h"

#include "platform/Numeric.h"

namespace velmora {

namespace {

int16_t NumberOf(QStringView text) { return ToInt16(LeadingNumber(text)); }

// A start at or beyond the end gives an empty view, and the length is clamped to what remains.
// Part("0900", 4) is empty, so a time without seconds reads Second as 0.
QStringView Part(QStringView text, qsizetype from, qsizetype length = -1)
{
    if (from >= text.size())
        return {};
    return length < 0 ? text.sliced(from) : text.sliced(from, std::min(length, text.size() - from));
}

} // namespace

QList<TrackPointRecord> &TrackPoints()
{
    static QList<TrackPointRecord> points{TrackPointRecord{}};
    return points;
}

QList<TrackCommentRecord> &TrackComments()
{
    static QList<TrackCommentRecord> comments{TrackCommentRecord{}};
    return comments;
}

// Assigning a one-element list brings each list back to its starting state.
void ResetTrackPoints() { TrackPoints() = {TrackPointRecord{}}; }
void ResetTrackComments() { TrackComments() = {TrackCommentRecord{}}; }

TrackPointRecord TrackPointFromTexts(float lat, float lon, QStringView timeText, QStringView dateText, float speed,
                                     float course)
{
    TrackPointRecord point;
    point.Lat = lat;
    point.Lon = lon;
    point.Hour = NumberOf(Part(timeText, 0, 2));
    point.Minute = NumberOf(Part(timeText, 2, 2));
    // The second takes everything from character 5 on. For "090005.00" the parts are "09", "00"
    // and "05.00", giving 9, 0 and 5.
    point.Second = NumberOf(Part(timeText, 4));
    point.Day = NumberOf(Part(dateText, 0, 2));
    point.Month = NumberOf(Part(dateText, 2, 2));
    point.Year = NumberOf(Part(dateText, 4, 2));
    point.Speed = speed;
    point.Course = course;
    return point;
}

} // namespace velmora
