/*
 * Tests each received sentence, records it when NMEA recording is on, and routes it. "!AIVDM"
 * sentences are split into fragment fields; two-part messages are joined through a single pending
 * part 1, and single-part payloads are decoded by message type into the target table. "$"
 * sentences go to the GPS handler only while GPS comes on the AIS port or a log replays. The
 * pending part 1 is the only state kept between calls, and ResetAISFragments clears it.
 */
#include "ais/AisDispatch.h"

#include "ais/AisDecoders.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisPayloadBits.h"
#include "ais/AisTargetTable.h"
#include "core/NmeaChecksum.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace velmora {

namespace {

// Applied after the sentence is cut two characters past its "*", so trailing line ends do not
// count toward the limit.
constexpr qsizetype kLongestSentence = 100;
// An "!AIVDM" sentence shorter than this is not treated as AIS at all. It then goes on to the GPS
// path, where the "$" test drops it.
constexpr qsizetype kShortestAisSentence = 21;

// The first part of a two-part message, kept until its part 2 arrives or another part 1
// replaces it.
struct PendingPart1 {
    // Cleared as soon as a part 2 joins, so a repeated part 2 finds nothing to join.
    bool waiting = false;
    QString sequenceId;
    QString channel;
    QString payload;
};

// A function-local static, so every call, from live input or replay, shares the same pending part.
PendingPart1 &Pending()
{
    static PendingPart1 pending;
    return pending;
}

bool On(int16_t flag) { return flag == -1; }

int16_t ShowDetailsSetting() { return Configuration().ShowAISDetails; }

// The GPS sentence types recorded at most once per recording interval.
const QStringList &OnceRecordedTypes()
{
    static const QStringList types{QStringLiteral("RMC"), QStringLiteral("GLL"), QStringLiteral("WPL"),
                                   QStringLiteral("DBT"), QStringLiteral("HDG"), QStringLiteral("MVW")};
    return types;
}

// A listed type queues the sentence when its name followed by "," appears anywhere in the sentence
// and its once-flag is claimed. Later sentences of that type in the same interval fail the claim
// and are not recorded.
void RecordGpsSentence(const QString &sentence)
{
    const AisInstrumentHooks &hooks = AisInstrumentServices();
    // Both hooks are needed: claiming a flag without being able to queue, or the reverse, would
    // record wrongly.
    if (!hooks.QueueLogSentence || !hooks.ClaimLogOnceFlag)
        return;
    for (const QString &type : OnceRecordedTypes()) {
        if (sentence.contains(type + u',') && hooks.ClaimLogOnceFlag(type))
            hooks.QueueLogSentence(sentence);
    }
}

// The field must be a single character within the range; an empty or longer field fails.
bool IsDigitField(QStringView field, QChar lowest, QChar highest)
{
    return field.size() == 1 && field[0] >= lowest && field[0] <= highest;
}

struct Fragment {
    int count = 0;
    int number = 0;
    QStringView sequenceId;
    QStringView channel;
    QStringView payload;
    int fillBits = 0;
};

// Reads a digit field that IsDigitField has already checked; it is never used on an empty field.
int Digit(QStringView field) { return field[0].unicode() - u'0'; }

// The fields of "!AIVDM,count,number,sequence,channel,payload,fill" (the part before "*").
std::optional<Fragment> ReadFragment(QStringView body)
{
    // The body excludes the checksum. Exactly seven fields are needed, so a payload with a comma
    // in it fails here.
    const QList<QStringView> fields = body.split(u',');
    if (fields.size() != 7)
        return std::nullopt;
    Fragment f;
    // The count must be 1 or 2, and the number 1 up to the count. For example, count "1" with
    // number "2" fails, because the highest number allowed is then '1'.
    if (!IsDigitField(fields[1], u'1', u'2') || !IsDigitField(fields[2], u'1', fields[1][0]))
        return std::nullopt;
    f.count = Digit(fields[1]);
    f.number = Digit(fields[2]);
    f.sequenceId = fields[3];
    f.channel = fields[4];
    // The sequence id may be empty or one digit; the channel may be empty or one character.
    if (!(f.sequenceId.isEmpty() || IsDigitField(f.sequenceId, u'0', u'9')) || f.channel.size() > 1)
        return std::nullopt;
    f.payload = fields[5];
    // Every payload character must belong to the 6-bit armour alphabet; an empty payload is
    // refused.
    if (f.payload.isEmpty() || !std::all_of(f.payload.cbegin(), f.payload.cend(), IsArmourCharacter))
        return std::nullopt;
    if (!IsDigitField(fields[6], u'0', u'5'))
        return std::nullopt;
    f.fillBits = Digit(fields[6]);
    return f;
}

// The status is passed separately so that callers can store 0 for aircraft and 1 for class B
// instead of a decoded status.
void StorePosition(const AisPositionFields &f, int16_t type, int16_t navStatus, const AisClock &now)
{
    UpdateAISPosition(AISTargets(),
                      {type, f.MMSI, f.Lat, f.Lon, f.Course, f.Speed, navStatus, f.SpeedAvailable, f.CourseAvailable},
                      now, ShowDetailsSetting());
}

void StoreStatic(const AisStaticFields &f)
{
    UpdateAISStatic(AISTargets(), f.MMSI, f.Callsign, f.Name, f.ShipType, f.Destination, f.Dimensions);
}

void StoreAidToNavigation(const AisAtoNFields &f, const AisClock &now)
{
    // The position is stored first under type 21, with course and speed 0 and status 100. The
    // aid's type, name and dimensions are then stored for the same MMSI.
    UpdateAISPosition(AISTargets(), {21, f.MMSI, f.Lat, f.Lon, 0, 0, 100}, now, ShowDetailsSetting());
    StoreAtoN(AISTargets(), f.MMSI, f.TypeCode, QStringLiteral("NONE"), f.Name, QStringLiteral("Aid to Dezudazere"),
              f.Dimensions);
}

void DecodeSingle(QStringView payload, int fillBits, const AisClock &now)
{
    // The type read here only chooses the decoder. Each decoder checks the type again, and
    // position reports are stored only when PositionComplete holds.
    switch (AISMessageType(payload)) {
    case 1:
        if (const auto f = DecodeAIS1(payload, fillBits); f && f->PositionComplete)
            StorePosition(*f, 1, f->NavStatus, now);
        break;
    case 2:
        if (const auto f = DecodeAIS2(payload, fillBits); f && f->PositionComplete)
            StorePosition(*f, 2, f->NavStatus, now);
        break;
    case 5:
        if (const auto f = DecodeAIS5(payload, fillBits))
            StoreStatic(*f);
        break;
    case 9:
        if (const auto f = DecodeAIS9(payload, fillBits); f && f->PositionComplete) {
            StorePosition(*f, 9, 0, now);
            // The altitude text fills both the call-sign and destination fields of the aircraft's
            // static data.
            const QString altitude = QStringLiteral("Altitude = ") + QString::number(f->Altitude, 'g', 7);
            UpdateAISStatic(AISTargets(), f->MMSI, altitude, QStringLiteral("SEARCH & RESCUE"), QStringLiteral("S & R"),
                            altitude, QString());
        }
        break;
    case 18:
        // Class B sends no status; 1 is the status whose text is empty.
        if (const auto f = DecodeAIS18(payload, fillBits); f && f->PositionComplete)
            StorePosition(*f, 18, 1, now);
        break;
    case 21:
        if (const auto f = DecodeAIS21(payload, fillBits); f && f->PositionComplete)
            StoreAidToNavigation(*f, now);
        break;
    case 24:
        // No position comes with it: class B static data of a vessel not yet heard is lost.
        if (const auto f = DecodeAIS24(payload, fillBits))
            StoreAIS24(AISTargets(), f->MMSI, f->PartNumber, f->Callsign, f->Name, f->ShipType, f->Dimensions);
        break;
    default:
        break;
    }
}

void DispatchAis(QStringView sentence, const AisClock &now)
{
    // The caller has already found a "*", so the cut keeps just the fields before the checksum.
    const std::optional<Fragment> fragment = ReadFragment(sentence.first(sentence.indexOf(u'*')));
    if (!fragment)
        return;
    PendingPart1 &pending = Pending();
    if (fragment->count == 2) {
        if (fragment->number == 1) {
            // A new part 1 always replaces any part 1 still waiting, whatever its sequence id.
            pending = {true, fragment->sequenceId.toString(), fragment->channel.toString(),
                       fragment->payload.toString()};
            return;
        }
        // Only the part 1 of the same message, on the same channel, joins; once.
        if (!pending.waiting || pending.sequenceId != fragment->sequenceId || pending.channel != fragment->channel)
            return;
        // Cleared before decoding, so the pair is used once even if decoding gives nothing.
        pending.waiting = false;
        // The fill bits are taken from part 2, the fragment where the payload ends.
        const QString joined = pending.payload + fragment->payload.toString();
        // Only type 5 is decoded from a joined message; any other two-part message is dropped.
        if (AISMessageType(joined) == 5) {
            if (const auto f = DecodeAIS5(joined, fragment->fillBits))
                StoreStatic(*f);
        }
        return;
    }
    DecodeSingle(fragment->payload, fragment->fillBits, now);
}

} // namespace

// Stamps the sentence with the present clock time.
void DispatchAISSentence(const QString &sentence) { DispatchAISSentence(sentence, ClockAt(PresentTime())); }

void DispatchAISSentence(const QString &sentence, const QDateTime &now)
{
    DispatchAISSentence(QStringView(sentence), ClockAt(now));
}

void DispatchAISSentence(QStringView received, const AisClock &now)
{
    // A sentence without a checksum is dropped before any other test.
    const qsizetype star = received.indexOf(u'*');
    if (star < 0)
        return;
    // Line ends and anything after the checksum go.
    const QStringView sentence = received.first(std::min(received.size(), star + 3));
    // Replayed lines pass the same length and checksum tests as live ones.
    if (sentence.size() > kLongestSentence || !VerifySentenceChecksum(sentence))
        return;

    const ProgramState &state = State();
    const bool recording = On(state.NMEALoggingOn);
    // GPS sentences are recorded under the once-per-interval flags, while AIS sentences below are
    // queued every time.
    if (recording && sentence.startsWith(u'$'))
        RecordGpsSentence(sentence.toString());

    // An AIS sentence returns after dispatch and never reaches the GPS handler.
    if (sentence.startsWith(QLatin1String("!AIVDM,")) && sentence.size() >= kShortestAisSentence) {
        if (recording) {
            if (const auto &queue = AisInstrumentServices().QueueLogSentence)
                queue(sentence.toString());
        }
        DispatchAis(sentence, now);
        return;
    }

    if (!(On(Configuration().GPSViaAISPort) || On(state.LogReplayOn)))
        return;
    if (sentence.startsWith(u'$')) {
        if (const auto &handle = AisInstrumentServices().HandleGPSSentence)
            handle(sentence.toString());
    }
}

// Assigning a default PendingPart1 clears the waiting flag and the stored fields.
void ResetAISFragments() { Pending() = PendingPart1{}; }

void DecodeType21TestReport(const QDateTime &now)
{
    // Built into the program to try the aid-to-navigation display without a receiver; its
    // "," near the end lies beyond the fields that are read.
    static const QString kPayload = QStringLiteral("E3:G4RQVTR@1T0W72V@@@@@@@@@Oue;<>Lw;0:1IQ`r@1P,4");
    // AIS input is switched on so that the AIS commands, which act only while input is on, can
    // reach the stored aid.
    State().AISInputOn = -1;
    // Unlike the dispatcher's path, the report is stored without testing PositionComplete; it is
    // read with the default fill bits of 0.
    if (const auto f = DecodeAIS21(kPayload))
        StoreAidToNavigation(*f, ClockAt(now));
}

} // namespace velmora
