#pragma once
// The own boat's track and the comments made along it, as the chart draws them and the track
// windows list them. Points come from live fixes (the serial poll, the first fix of an empty
// track from the GPS sentence handling), from a log replay, or from a recording read back;
// comments from the comment window or from a recording's "$PVMLOG" groups.
//
// Both lists exist from the start with their element 0:
// - TrackPoints: points at 1 to the last index in time order, element 0 unused ("empty" means
//   element 0 alone).
// - TrackComments: comments at 0 to the last index - 1, the last element an empty slot for the
//   next comment ("empty" means the single empty slot).

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace velmora {

struct TrackPointRecord {
    float Lat = 0;      // degrees, north positive
    float Lon = 0;      // degrees, east positive
    int16_t Hour = 0;   // UTC time of the fix, from the GPS time text
    int16_t Minute = 0;
    int16_t Second = 0; // rounded to a whole second, halves to even
    int16_t Day = 0;    // from the GPS date text; 0 for a point taken without a date
    int16_t Month = 0;
    int16_t Year = 0;   // two digits, as the date text gives it
    float Speed = 0;    // knots over ground
    float Course = 0;   // degrees true over ground

    friend bool operator==(const TrackPointRecord &, const TrackPointRecord &) = default;
};

struct TrackCommentRecord {
    float Lat = 0; // of the fix when the comment was made
    float Lon = 0;
    QString Time;  // GPS time text, at most 8 characters
    QString Date;  // GPS date text (ddmmyy), at most 8 characters
    std::array<QString, 5> Lines; // at most 40 characters each

    friend bool operator==(const TrackCommentRecord &, const TrackCommentRecord &) = default;
};

inline constexpr int kCommentLineLength = 40;
inline constexpr int kCommentStampLength = 8;

QList<TrackPointRecord> &TrackPoints();
QList<TrackCommentRecord> &TrackComments();

// Element 0 alone; the single empty slot.
void ResetTrackPoints();
void ResetTrackComments();

// A point at the position with hour, minute and second from characters 1-2, 3-4 and 5 on of
// the time text ("090005.00") and day, month and year from characters 1-2, 3-4 and 5-6 of the
// date text ("140625"; empty leaves them 0). Texts are read as numbers (empty is 0) rounded
// half to even; OverflowError when one does not fit 16 bits.
TrackPointRecord TrackPointFromTexts(float lat, float lon, QStringView timeText, QStringView dateText, float speed,
                                     float course);

} // namespace velmora
