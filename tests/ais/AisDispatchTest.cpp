// The sentence dispatch: what reaches the table and what is dropped, two-part messages, the
// recording queue and the GPS sentences on the AIS path, and the whole sample log replayed.

#include "AisTestSupport.h"

#include "ais/AisDecoders.h"
#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisPayloadBits.h"
#include "ais/AisTargetTable.h"
#include "mainwindow/ChartWindowModel.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// From the sample log: one report of each kind.
const QString kClassA = QStringLiteral("!AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0*3F");
// Type 2, so the table must keep MsgType 2 for this vessel.
const QString kClassA2 = QStringLiteral("!AIVDM,1,1,,B,23Pv<HP01@wsMq<Lwj2LfJ<>0000,0*62");
const QString kClassB = QStringLiteral("!AIVDM,1,1,,A,B3Pv<Hh0<gvQrW7@m<htWwV5h000,0*25");
// Part 1 of a type 5, sequence 0, channel A. kStatic2 is its part 2 and carries 2 fill bits.
const QString kStatic1 =
    QStringLiteral("!AIVDM,2,1,0,A,53Pv<H@2G3v79<m0k41<4m0hF0HE99T00000000t7PN885W<09TkmE20CD53,0*3C");
const QString kStatic2 = QStringLiteral("!AIVDM,2,2,0,A,kP000000000,2*1F");
// Type 24 parts A and B for one vessel, each a single sentence, sent on channels B and A in turn.
const QString kClassBA = QStringLiteral("!AIVDM,1,1,,B,H3Pv<Hi<4m0hF1T4<Q@000000000,0*52");
const QString kClassBB = QStringLiteral("!AIVDM,1,1,,A,H3Pv<HlTC1=@<50jC=@<k0183210,0*3B");

// No checksum stripping is needed here, because field 5 comes before the fill field that carries
// the '*'.
QString Payload(const QString &sentence) { return sentence.split(u',')[5]; }

class AisDispatchTest : public ::testing::Test {
protected:
    // The table, the fragment buffer, the state and the configuration are global. Each test resets
    // them so that no target, fragment or flag carries over between tests.
    void SetUp() override
    {
        ResetAISTargets();
        ResetAISFragments();
        State() = ProgramState{};
        Configuration() = ConfigurationRecord{};
        Configuration().ShowAISDetails = -1;
        AisInstrumentServices() = AisInstrumentHooks{};
        AisInstrumentServices().QueueLogSentence = [this](const QString &s) { queued << s; };
        // Grants each sentence type once until claimed is cleared, in the way the log writer's
        // once-per-interval flags are used.
        AisInstrumentServices().ClaimLogOnceFlag = [this](const QString &type) {
            if (claimed.contains(type))
                return false;
            claimed.insert(type);
            return true;
        };
        AisInstrumentServices().HandleGPSSentence = [this](const QString &s) { gps << s; };
    }
    void TearDown() override
    {
        // The hooks capture this, which dies with the fixture, so they are replaced before it
        // goes.
        AisInstrumentServices() = AisInstrumentHooks{};
        ResetAISTargets();
        ResetAISFragments();
        State() = ProgramState{};
    }
    void Dispatch(const QString &sentence) { DispatchAISSentence(sentence, m_now); }
    // Slot 0 of the table holds no target: the first target is at index 1, and FindAISTarget gives
    // 0 when nothing matches.
    int Targets() const { return int(AISTargets().size()) - 1; }
    const AISTargetRecord &Target(int32_t mmsi)
    {
        const int index = FindAISTarget(AISTargets(), mmsi);
        // A missing MMSI records a failure and still returns slot 0, so the caller's checks run on
        // that slot.
        EXPECT_NE(index, 0) << mmsi;
        return AISTargets()[index];
    }

    QStringList queued;
    QSet<QString> claimed;
    QStringList gps;
    // Every dispatch in a test uses this one fixed time.
    QDateTime m_now = At(9, 0);
};

TEST_F(AisDispatchTest, EachReportKindReachesTheTable)
{
    // A trailing CR LF is accepted, as it arrives from a port.
    Dispatch(kClassA + QStringLiteral("\r\n"));
    Dispatch(kClassA2);
    Dispatch(kClassB);
    ASSERT_EQ(Targets(), 3);
    const auto a = DecodeAIS1(Payload(kClassA));
    const AISTargetRecord &first = AISTargets()[1];
    EXPECT_EQ(first.MMSI, a->MMSI);
    EXPECT_EQ(first.Lat, a->Lat);
    EXPECT_EQ(first.Lon, a->Lon);
    EXPECT_EQ(first.Speed, a->Speed);
    EXPECT_EQ(first.Course, a->Course);
    EXPECT_EQ(first.MsgType, 1);
    EXPECT_EQ(AISTargets()[2].MsgType, 2);
    EXPECT_EQ(AISTargets()[3].MsgType, 18);
    EXPECT_EQ(AISTargets()[3].NavStatus, 1); // class B sends no status

    // The two type 5 parts name the type 1 vessel found by its MMSI and add no new target.
    Dispatch(kStatic1);
    Dispatch(kStatic2);
    const AISTargetRecord &named = Target(a->MMSI);
    EXPECT_EQ(named.VesselName, QLatin1String("SAMPLE FERRY"));
    EXPECT_EQ(named.Callsign, QLatin1String("2SMPL1"));
    EXPECT_EQ(named.Destination.trimmed(), QLatin1String("SOUTHAMPTON"));
    EXPECT_EQ(named.VesselType, QLatin1String("Passenger"));
    EXPECT_EQ(named.Dimensions, QLatin1String("90 x 16 x 3.8"));

    Dispatch(kClassBA);
    Dispatch(kClassBB);
    const AISTargetRecord &yacht = AISTargets()[3];
    EXPECT_EQ(yacht.VesselName, QLatin1String("SAMPLE YACHT"));
    EXPECT_EQ(yacht.Callsign, QLatin1String("2SMPL3"));
    EXPECT_EQ(yacht.VesselType, QLatin1String("Sailing"));
    EXPECT_EQ(yacht.Dimensions, QLatin1String("12 x 3"));
}

TEST_F(AisDispatchTest, AircraftAndAidToNavigation)
{
    // Type 9 with altitude 1500, speed 120, longitude -1 degree, latitude 50 degrees and course
    // 270.0, 168 bits in all.
    AisMessageBits sar;
    sar.Field(6, 9).Field(2, 0).Field(30, 111232511).Field(12, 1500).Field(10, 120).Field(1, 0);
    sar.Field(28, -600000).Field(27, 30000000).Field(12, 2700).Field(6, 20).Field(8, 0).Field(1, 1).Field(3, 0);
    sar.Field(1, 0).Field(1, 0).Field(20, 0);
    const auto [payload, fill] = sar.Armoured();
    Dispatch(AisSentence(payload, fill));
    const AISTargetRecord &aircraft = Target(111232511);
    EXPECT_EQ(aircraft.MsgType, 9);
    EXPECT_EQ(aircraft.NavStatus, 0);
    EXPECT_EQ(aircraft.Speed, 120.0f);
    // An aircraft target carries its altitude as text in both the call sign and the destination.
    EXPECT_EQ(aircraft.Callsign, QLatin1String("Altitude = 1500"));
    EXPECT_EQ(aircraft.Destination, QLatin1String("Altitude = 1500"));
    EXPECT_EQ(aircraft.VesselName, QLatin1String("SEARCH & RESCUE"));
    EXPECT_EQ(aircraft.VesselType, QLatin1String("S & R"));
    EXPECT_EQ(aircraft.Dimensions, QString());

    // The first single-sentence type 21 in the log. The '.' lets it be on either channel.
    const QString aid = SampleLogAisLines().filter(QRegularExpression(QStringLiteral("^!AIVDM,1,1,,.,E"))).first();
    Dispatch(aid);
    const auto f = DecodeAIS21(Payload(aid));
    const AISTargetRecord &mark = Target(f->MMSI);
    EXPECT_EQ(mark.MsgType, 21);
    // An aid gets status 100 and zero speed and course, whatever its payload holds.
    EXPECT_EQ(mark.NavStatus, 100);
    EXPECT_EQ(mark.Speed, 0.0f);
    EXPECT_EQ(mark.Course, 0.0f);
    EXPECT_EQ(mark.Callsign, QLatin1String("NONE"));
    EXPECT_EQ(mark.VesselType, QLatin1String("Aid to Dezudazere"));
    EXPECT_EQ(mark.AtoNType, f->TypeCode);
    EXPECT_EQ(mark.VesselName, f->Name.trimmed());
    EXPECT_EQ(mark.Dimensions, f->Dimensions);
}

// Bad input is dropped without a trace: the table, the fragment buffer and the GPS handler are
// as before.
TEST_F(AisDispatchTest, BadSentencesAreDropped)
{
    // Strips the '*' and checksum, so the checksum cases below can append their own.
    const auto body = [](const QString &sentence) { return sentence.left(sentence.indexOf(u'*')); };
    const QString a = body(kClassA);
    AisMessageBits notAvailable;
    // Type 1 with speed 1023, longitude 181, latitude 91, heading 511 and second 60: a report with
    // no usable position.
    notAvailable.Field(6, 1).Field(2, 0).Field(30, 235000111).Field(4, 0).Field(8, 0).Field(10, 1023).Field(1, 0);
    notAvailable.Field(28, 108600000).Field(27, 54600000).Field(12, 3600).Field(9, 511).Field(6, 60).Field(6, 0);
    notAvailable.Field(19, 0);
    const QString unavailable = notAvailable.Armoured().first;
    const QString p = Payload(kClassA);
    // "!AIVDM," with the fields around the payload, and its right checksum.
    const auto Fields = [](QStringView before, const QString &payload, QStringView after) {
        return WithChecksum(QStringLiteral("!AIVDM,") + before.toString() + payload + after.toString());
    };
    struct Case {
        const char *name;
        QString sentence;
    };
    const Case cases[] = {
        {"no checksum", a},
        {"wrong checksum", a + QStringLiteral("*3E")},
        {"lower-case checksum of the right value", a + QStringLiteral("*3f")},
        {"one checksum digit", a + QStringLiteral("*3")},
        {"over 100 characters", AisSentence(p + QString(60, u'0'), 0, QStringLiteral("B"))},
        {"own ship", WithChecksum(QStringLiteral("!AIVDO") + a.mid(6))},
        {"another talker", WithChecksum(QStringLiteral("!BSVDM") + a.mid(6))},
        {"AIVDM inside another sentence", WithChecksum(QStringLiteral("!XXVDM,!AIVDM") + a.mid(6))},
        {"fragment count 3", Fields(u"3,1,,B,", p, u",0")},
        {"fragment count 10", Fields(u"10,1,,B,", p, u",0")},
        {"fragment count 0", Fields(u"0,1,,B,", p, u",0")},
        {"fragment number 0", Fields(u"1,0,,B,", p, u",0")},
        {"part 2 of a single", Fields(u"1,2,,B,", p, u",0")},
        {"letter for a count", Fields(u"A,1,,B,", p, u",0")},
        {"sequence of two digits", Fields(u"1,1,12,B,", p, u",0")},
        {"channel of two letters", Fields(u"1,1,,AB,", p, u",0")},
        {"payload with a character outside the armour", Fields(u"1,1,,B,", QString(p).replace(5, 1, u'x'), u",0")},
        {"empty payload", Fields(u"1,1,,B,", QString(), u",0")},
        {"fill bits missing", Fields(u"1,1,,B,", p, u",")},
        {"no comma after the payload", Fields(u"1,1,,B,", p, u"")},
        {"fill bits 6", Fields(u"1,1,,B,", p, u",6")},
        {"an extra field", WithChecksum(a + QStringLiteral(",0"))},
        {"a short report", AisSentence(p.left(10), 0, QStringLiteral("B"))},
        {"latitude 91, longitude 181", AisSentence(unavailable, 0, QStringLiteral("B"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.sentence);
        // Each case is dispatched into the empty table, and none may add a target.
        EXPECT_EQ(Targets(), 0);
    }
    // The right sentence itself gets in.
    Dispatch(kClassA);
    EXPECT_EQ(Targets(), 1);
}

TEST_F(AisDispatchTest, TwoPartMessagesJoinOnlyTheirOwnFirstPart)
{
    Dispatch(kClassA); // the vessel the static report names
    const int32_t mmsi = AISTargets()[1].MMSI;
    // Builds fragment number of a two-part message with the given sequence, channel and fill.
    const auto part = [](int number, const QString &sequence, const QString &channel, const QString &payload,
                         int fill) { return AisSentence(payload, fill, channel, 2, number, sequence); };
    const QString p1 = Payload(kStatic1);
    const QString p2 = Payload(kStatic2);
    struct Case {
        const char *name;
        QStringList sentences;
        bool named;
    };
    const Case cases[] = {
        {"in order", {part(1, "0", "A", p1, 0), part(2, "0", "A", p2, 2)}, true},
        {"part 2 alone", {part(2, "0", "A", p2, 2)}, false},
        {"parts out of order", {part(2, "0", "A", p2, 2), part(1, "0", "A", p1, 0)}, false},
        {"another message's sequence", {part(1, "0", "A", p1, 0), part(2, "1", "A", p2, 2)}, false},
        {"another channel", {part(1, "0", "A", p1, 0), part(2, "0", "B", p2, 2)}, false},
        {"a single between the parts", {part(1, "4", "A", p1, 0), kClassA2, part(2, "4", "A", p2, 2)}, true},
        {"a newer part 1 replaces the older",
         {part(1, "0", "A", p1.left(20), 0), part(1, "0", "A", p1, 0), part(2, "0", "A", p2, 2)},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no stored fragment and the vessel renamed, so "SAMPLE FERRY" can
        // only come from this case's own parts.
        ResetAISFragments();
        UpdateAISStatic(AISTargets(), mmsi, QString(), QStringLiteral("UNNAMED"), QString(), QString(), QString());
        for (const QString &s : c.sentences)
            Dispatch(s);
        EXPECT_EQ(Target(mmsi).VesselName, QLatin1String(c.named ? "SAMPLE FERRY" : "UNNAMED"));
    }
    // A part 1 joins once: a second part 2 finds nothing to join.
    ResetAISFragments();
    Dispatch(part(1, "0", "A", p1, 0));
    Dispatch(part(2, "0", "A", p2, 2));
    UpdateAISStatic(AISTargets(), mmsi, QString(), QStringLiteral("UNNAMED"), QString(), QString(), QString());
    // The join consumed the stored part 1, so this repeated part 2 has nothing to join to and the
    // name stays "UNNAMED".
    Dispatch(part(2, "0", "A", p2, 2));
    EXPECT_EQ(Target(mmsi).VesselName, QLatin1String("UNNAMED"));
    // Two parts of a position report are no static report and change nothing.
    const AISTargetTable before = AISTargets();
    const QString position = Payload(kClassA);
    Dispatch(part(1, "5", "A", position.left(14), 0));
    Dispatch(part(2, "5", "A", position.mid(14), 0));
    EXPECT_EQ(AISTargets(), before);
}

TEST_F(AisDispatchTest, SinglePartStaticReportIsDecodedToo)
{
    Dispatch(kClassA);
    // Both parts' payloads go in one sentence with part 2's fill of 2.
    Dispatch(AisSentence(Payload(kStatic1) + Payload(kStatic2), 2));
    EXPECT_EQ(AISTargets()[1].VesselName, QLatin1String("SAMPLE FERRY"));
}

TEST_F(AisDispatchTest, RecordingQueuesEveryAisSentenceAndGpsTypesOncePerInterval)
{
    const QString rmc = WithChecksum(QStringLiteral("$GPRMC,090005.00,A,5048.3500,N,00106.9000,W,5.0,45.0,140625,,"));
    const QString gsv = WithChecksum(QStringLiteral("$GPGSV,1,1,00"));
    const QString hdg = WithChecksum(QStringLiteral("$HCHDG,101.1,,,7.1,W"));
    Dispatch(rmc);
    Dispatch(kClassA);
    // With recording off, neither GPS nor AIS sentences are queued.
    EXPECT_TRUE(queued.isEmpty()) << "recording is off";

    // With recording on, every AIS sentence is queued each time. RMC and HDG are queued only the
    // first time ClaimLogOnceFlag grants them, and GSV is never queued. The expected order follows
    // the first loop: rmc, hdg, then kClassA three times. The RMC is queued without its CR LF.
    State().NMEALoggingOn = -1;
    for (int i = 0; i < 3; ++i) {
        Dispatch(rmc + QStringLiteral("\r\n"));
        Dispatch(gsv);
        Dispatch(hdg);
        Dispatch(kClassA);
    }
    Dispatch(WithChecksum(QStringLiteral("!AIVDM,1,1,,A,1,0"))); // under 21 characters: not queued
    EXPECT_EQ(queued, (QStringList{rmc, hdg, kClassA, kClassA, kClassA}));
    // The log writer clears the flags: the next interval records RMC again.
    claimed.clear();
    Dispatch(rmc);
    EXPECT_EQ(queued.last(), rmc);
}

TEST_F(AisDispatchTest, GpsSentencesPassOnOnlyWithGpsOnTheAisPortOrInAReplay)
{
    const QString rmc = WithChecksum(QStringLiteral("$GPRMC,090005.00,A,5048.3500,N,00106.9000,W,5.0,45.0,140625,,"));
    // With neither GPSViaAISPort nor a replay on, a GPS sentence does not reach the handler.
    Dispatch(rmc);
    EXPECT_TRUE(gps.isEmpty());
    Configuration().GPSViaAISPort = -1;
    Dispatch(rmc + QStringLiteral("\r\n"));
    Configuration().GPSViaAISPort = 0;
    State().LogReplayOn = -1;
    // In a replay the trailing text is dropped and the sentence is handed on in its plain form.
    // The AIS sentence and the one with a spoilt checksum are not handed on.
    Dispatch(rmc + QStringLiteral(" trailing text"));
    Dispatch(kClassA);
    Dispatch(rmc.left(rmc.size() - 1) + QStringLiteral("0")); // its checksum spoilt
    EXPECT_EQ(gps, (QStringList{rmc, rmc}));
    // Without a handler installed the step is passed over.
    AisInstrumentServices().HandleGPSSentence = nullptr;
    Dispatch(rmc);
    EXPECT_EQ(gps.size(), 2);
}

TEST_F(AisDispatchTest, TheHiddenTestItemsAidToNavigation)
{
    // Decoding the built-in report also turns AIS input on (-1) and adds the mark to the table.
    DecodeType21TestReport(m_now);
    EXPECT_EQ(State().AISInputOn, -1);
    const AISTargetRecord &mark = Target(212190346);
    EXPECT_EQ(mark.MsgType, 21);
    EXPECT_EQ(mark.AtoNType, 3);
    EXPECT_EQ(mark.VesselName, QLatin1String("MID CHANNEL"));
    EXPECT_EQ(mark.Callsign, QLatin1String("NONE"));
    EXPECT_EQ(mark.Dimensions, QLatin1String("21 x 25"));
    EXPECT_EQ(mark.NavStatus, 100);
}

// The whole log with the clock held: one target for every MMSI gpsdecode finds in the position
// reports and aids, each where gpsdecode last placed it.
TEST_F(AisDispatchTest, ReplayOfTheSampleLog)
{
    const QStringList lines = SampleLogLines();
    // Replay is on, so every '$' line of the log must reach the GPS handler exactly once.
    State().LogReplayOn = -1;
    for (const QString &line : lines)
        Dispatch(line);
    EXPECT_EQ(gps.size(), lines.filter(QRegularExpression(QStringLiteral("^\\$"))).size());

    const auto objects = GpsDecode(SampleLogAisLines());
    if (!objects)
        GTEST_SKIP() << "gpsdecode is not installed";
    // The last object for each MMSI among the position and aid types is the position the table
    // must end with.
    QHash<int, QJsonObject> last;
    for (const QJsonObject &o : *objects) {
        const int type = o.value(QLatin1String("type")).toInt();
        if (type == 1 || type == 2 || type == 18 || type == 21)
            last[o.value(QLatin1String("mmsi")).toInt()] = o;
    }
    ASSERT_FALSE(last.isEmpty());
    // Static reports in the log must add no MMSI beyond those of the position and aid reports.
    EXPECT_EQ(Targets(), last.size());
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        SCOPED_TRACE(it.key());
        const AISTargetRecord &t = Target(it.key());
        EXPECT_EQ(t.Lat, float(it->value(QLatin1String("lat")).toInt() / 600000.0));
        EXPECT_EQ(t.Lon, float(it->value(QLatin1String("lon")).toInt() / 600000.0));
        EXPECT_EQ(t.MsgType, it->value(QLatin1String("type")).toInt());
        EXPECT_NE(t.VesselName.trimmed(), QString()) << "every vessel of the log sends its name";
    }
}

} // namespace
