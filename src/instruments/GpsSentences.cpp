/*
 * Checks, cuts and applies GPS sentences to the shared ProgramState and details read-outs, and
 * keeps the pending recording queue. DispatchGPSSentence cuts a port sentence after its checksum,
 * queues it for recording when asked, and passes it to HandleGPSSentence. That function verifies
 * the checksum and routes RMC, GLL and RMB to their handlers. Once RMC has set RMCReceived, GLL
 * sentences are passed over. The queue and its once-per-cycle flags live in one function-local
 * static.
 */
#include "instruments/GpsSentences.h"

#include "core/NmeaChecksum.h"
#include "core/NmeaParsers.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/TrackArrays.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "records/GpsFixNotices.h"
#include "records/ProgramState.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace velmora {

namespace {

constexpr int32_t kGreen = 0x0000FF00; // 0x00BBGGRR
constexpr int32_t kRed = 0x000000FF;

// The index into OnceFlags: "GLL" gives 3, and a type that is not in kOnceRecordedTypes gives -1.
int OnceFlagIndex(QStringView type)
{
    const auto found = std::find(kOnceRecordedTypes.cbegin(), kOnceRecordedTypes.cend(), type);
    return found == kOnceRecordedTypes.cend() ? -1 : int(found - kOnceRecordedTypes.cbegin());
}

QString CourseAndSpeedText(const QString &head, float course, float speed)
{
    return head + NumberText(course) + QStringLiteral("°T @ ") + NumberText(speed) + QStringLiteral(" Kn");
}

// The % 100 keeps the last two digits of the year for the GLL date text, which is built day,
// month, year.
QString TwoDigits(int value) { return FormatWhole(value % 100, 2); }

// Everything is worked out before anything is stored, so that a sentence whose numbers do not
// fit (OverflowError) leaves the fix and the track as they were.
void HandleRmc(QStringView sentence, ProgramState &state)
{
    RmcSentenceFields f;
    ParseRMCSentence(sentence, f);
    const bool good = f.Status == kNmeaGood;
    const bool warning = f.Status == kNmeaWarning;
    if (!good && !warning) {
        // A status that is neither good nor warning still marks RMC as received, so GLL stays
        // ignored, but it leaves the position, speed and course untouched.
        state.RMCReceived = -1;
        state.GPSNewFix = 0;
        return;
    }
    const float course = Single(LeadingNumber(f.CourseText));
    const float speed = Single(LeadingNumber(f.SpeedText));
    QList<TrackPointRecord> &track = TrackPoints();
    std::optional<TrackPointRecord> first;
    if (good) {
        // The poll later dates its points from these texts: they must read as numbers now.
        TrackPointFromTexts(f.Lat, f.Lon, f.TimeText, f.DateText, speed, course);
        // A point is appended here only while the track holds at most one entry, and that point
        // has no date text.
        if (track.size() <= 1)
            first = TrackPointFromTexts(f.Lat, f.Lon, f.TimeText, QStringView(), speed, course);
    }

    state.RMCReceived = -1;
    // A warning status moves the boat and updates its speed and course. It keeps GPSNewFix at 0
    // and keeps the time, date and variation texts of the last good fix.
    state.GPSNewFix = good ? -1 : 0;
    state.GPSLat = f.Lat;
    state.GPSLon = f.Lon;
    state.GPSCourse = course;
    state.GPSSpeed = speed;
    state.GPSInfoLines[0] = f.LatText + QStringLiteral("  ") + f.LonText;
    if (!good) {
        state.GPSInfoLines[1] = CourseAndSpeedText(QStringLiteral("Heading"), course, speed);
        return;
    }
    state.GPSTimeText = f.TimeText;
    state.GPSDateText = f.DateText;
    state.GPSFixExtraText = f.VariationText + f.VariationDirection;
    // A point keeps the speed and course of its own fix: a later fix's would misplace them (the
    // replay appends a point for every fix).
    if (first)
        track.append(*first);
    state.GPSInfoLines[1] = CourseAndSpeedText(QStringLiteral("Heading "), course, speed);
}

void HandleGll(QStringView sentence, ProgramState &state)
{
    GllSentenceFields f;
    if (!ParseGLLSentence(sentence, f) || f.Status != kNmeaGood)
        return;
    // A GLL carries no date: the fix is dated today. (The prediction date can be one the user
    // fixed for planning.)
    const QDate today = PresentTime().date();
    const QString date = TwoDigits(today.day()) + TwoDigits(today.month()) + TwoDigits(today.year());
    QList<TrackPointRecord> &track = TrackPoints();
    TrackPointFromTexts(f.Lat, f.Lon, f.TimeText, date, 0, 0);
    std::optional<TrackPointRecord> first;
    if (track.size() <= 1)
        first = TrackPointFromTexts(f.Lat, f.Lon, f.TimeText, QStringView(), 0, 0);

    // GLL carries no speed or course, so GPSSpeed and GPSCourse keep their earlier values; the new
    // track point gets 0 for both.
    state.GPSNewFix = -1;
    state.GPSLat = f.Lat;
    state.GPSLon = f.Lon;
    state.GPSTimeText = f.TimeText;
    state.GPSDateText = date;
    if (first)
        track.append(*first);
}

void HandleRmb(QStringView sentence, ProgramState &state)
{
    RmbSentenceFields f;
    ParseRMBSentence(sentence, f);
    // A destination latitude longer than 5 characters marks a waypoint active, and nothing here
    // clears that mark again.
    if (f.DestinationLatText.trimmed().size() > 5)
        state.RMBWaypointActive = -1;
    GpsDetailReadouts &details = GpsDetails();
    details.lblxte = f.CrossTrackError;
    details.lblwaydist = f.RangeText;
    // A steer direction other than R or L leaves the previous text and colour.
    if (f.SteerDirection == u"R") {
        details.lblsteerdir = QStringLiteral("Stbd");
        details.lblsteerdirColour = kGreen;
    } else if (f.SteerDirection == u"L") {
        details.lblsteerdir = QStringLiteral("Port");
        details.lblsteerdirColour = kRed;
    }
    details.lblwayname = f.DestinationId;
    details.lblwaylat = f.DestinationLatText;
    details.lblwaylong = f.DestinationLonText;
    details.lblwaybearing = f.BearingText;
    NotifyGpsDetailsChanged();

    const QString range = f.RangeText.isEmpty() ? QStringLiteral("0.0") : f.RangeText;
    const QString bearing = f.BearingText.isEmpty() ? QStringLiteral("0.0") : f.BearingText;
    // For example, id "HARBOUR1", range "2.3" and bearing "045" give "Waypt (HARBOU) 2.3M@045°T".
    // An empty id empties the line.
    state.GPSInfoLines[2] = f.DestinationId.isEmpty()
                                ? QString()
                                : QStringLiteral("Waypt (") + f.DestinationId.left(6) + QStringLiteral(") ") + range
                                      + QStringLiteral("M@") + bearing + QStringLiteral("°T");
}

} // namespace

PendingLogSentenceQueue &PendingLogSentences()
{
    static PendingLogSentenceQueue queue;
    return queue;
}

void EmptyPendingLogSentences()
{
    PendingLogSentenceQueue &queue = PendingLogSentences();
    // Element 0 is kept as the placeholder, so the sentences still start at index 1.
    queue.Sentences = QStringList{QString()};
    queue.Dropped = 0;
}

void ClearLogOnceFlags() { PendingLogSentences().OnceFlags.fill(0); }

bool ClaimLogOnceFlag(QStringView type)
{
    const int index = OnceFlagIndex(type);
    if (index < 0)
        return false;
    int16_t &flag = PendingLogSentences().OnceFlags[size_t(index)];
    if (flag != 0)
        return false;
    flag = -1;
    return true;
}

void QueueLogSentence(const QString &sentence)
{
    PendingLogSentenceQueue &queue = PendingLogSentences();
    // The size counts the placeholder. With 4096 sentences queued the size is 4097, so the oldest,
    // at index 1, is removed before the new one is added, and the count stays at 4096.
    if (queue.Sentences.size() > kMaxPendingLogSentences) {
        // Warns only on the first drop since Dropped was last set to 0.
        if (queue.Dropped == 0)
            qCWarning(lcInstruments) << "Recording queue full: the oldest sentences give way";
        queue.Sentences.removeAt(1);
        ++queue.Dropped;
    }
    queue.Sentences.append(sentence);
}

void DispatchGPSSentence(QStringView sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    if (star < 0)
        return;
    // The min keeps the cut inside the text when fewer than two characters follow the star. A
    // sentence ending "*hh\r\n" loses its line end.
    const QStringView cut = sentence.first(std::min(sentence.size(), star + 3));
    if (!cut.startsWith(u'$'))
        return;
    // SentenceType is worked out only while recording is on, and the first sentence of each type
    // in a cycle claims that type's flag.
    if (State().NMEALoggingOn == -1 && ClaimLogOnceFlag(SentenceType(cut)))
        QueueLogSentence(cut.toString());
    HandleGPSSentence(cut);
}

void HandleGPSSentence(QStringView sentence)
{
    const qsizetype dollar = sentence.indexOf(u'$');
    const qsizetype star = sentence.indexOf(u'*');
    if (dollar < 0 || star <= dollar || sentence.size() < star + 3)
        return;
    // The checksum is taken over the characters between "$" and "*" and compared with the two
    // characters after the star.
    if (sentence.sliced(star + 1, 2) != NmeaChecksum(sentence.sliced(dollar + 1, star - dollar - 1)))
        return;
    const QStringView cut = sentence.sliced(dollar, star + 3 - dollar);
    ProgramState &state = State();
    const QString type = SentenceType(cut);
    try {
        if (type == u"RMC") {
            HandleRmc(cut, state);
            // FixChanged is emitted only when the handler returns normally; a sentence that throws
            // OverflowError emits nothing.
            emit GpsFixNotices().FixChanged();
        } else if (type == u"GLL" && state.RMCReceived == 0) {
            HandleGll(cut, state);
            emit GpsFixNotices().FixChanged();
        } else if (type == u"RMB") {
            HandleRmb(cut, state);
        }
    } catch (const OverflowError &) {
        qCWarning(lcInstruments) << "GPS sentence with a number out of range passed over:" << cut;
    }
}

void ClearGpsFixTexts(ProgramState &state)
{
    state.GPSTimeText.clear();
    state.GPSDateText.clear();
    state.GPSFixExtraText.clear();
    for (QString &line : state.GPSInfoLines)
        line.clear();
}

void ClearGpsSourceTexts(ProgramState &state)
{
    ClearGpsFixTexts(state);
    GpsDetailReadouts &details = GpsDetails();
    details.lblxte.clear();
    details.lblwaydist.clear();
    details.lblsteerdir.clear();
    details.lblsteerdirColour = 0;
    details.lblwayname.clear();
    details.lblwaylat.clear();
    details.lblwaylong.clear();
    details.lblwaybearing.clear();
    NotifyGpsDetailsChanged();
}

} // namespace velmora
