// GPS sentences into the own-boat fix, the track's first point and the active waypoint; the
// recording queue with its once-per-cycle types.

#include "instruments/GpsDetailReadouts.h"
#include "instruments/GpsSentences.h"
#include "instruments/TrackArrays.h"
#include "records/ProgramState.h"

#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class GpsSentences : public ::testing::Test {
protected:
    InstrumentsHome m_home;
    ProgramState &state = State();
    const QList<TrackPointRecord> &track = TrackPoints();
};

const QString kFix1 = Sentence("GPRMC,090000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,0.3,W,A");
const QString kFix2 = Sentence("GPRMC,090004.50,A,5048.3557,N,00106.9018,W,4.5,196.0,140625,0.3,W,A");

TEST_F(GpsSentences, GoodRmcMovesTheBoatAndStartsTheTrack)
{
    HandleGPSSentence(kFix1);
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_EQ(state.RMCReceived, -1);
    EXPECT_FLOAT_EQ(state.GPSLat, float(50 + 48.36 / 60));
    EXPECT_FLOAT_EQ(state.GPSLon, float(-(1 + 6.9 / 60)));
    EXPECT_FLOAT_EQ(state.GPSSpeed, 4.0f);
    EXPECT_FLOAT_EQ(state.GPSCourse, 195.2f);
    EXPECT_EQ(state.GPSTimeText, "090000.00");
    EXPECT_EQ(state.GPSDateText, "140625");
    EXPECT_EQ(state.GPSFixExtraText, "0.3W");
    EXPECT_EQ(state.GPSInfoLines[0], "50.48.3600N  001.06.900W");
    EXPECT_EQ(state.GPSInfoLines[1], "Heading  195.2°T @  4 Kn");
    // The first fix of an empty track is its first point at once, without a date.
    ASSERT_EQ(track.size(), 2);
    EXPECT_EQ(track[1], (TrackPointRecord{float(50 + 48.36 / 60), float(-(1 + 6.9 / 60)), 9, 0, 0, 0, 0, 0, 4.0f,
                                          195.2f}));

    // Later points come from the poll; a point keeps the speed and course of its own fix.
    HandleGPSSentence(kFix2);
    ASSERT_EQ(track.size(), 2);
    EXPECT_FLOAT_EQ(track[1].Speed, 4.0f);
    EXPECT_FLOAT_EQ(track[1].Course, 195.2f);
    EXPECT_FLOAT_EQ(state.GPSSpeed, 4.5f);
    EXPECT_FLOAT_EQ(state.GPSCourse, 196.0f);
    EXPECT_EQ(state.GPSTimeText, "090004.50");
}

TEST_F(GpsSentences, RmcWithoutValidFixMovesTheBoatOnlyAsSpecified)
{
    HandleGPSSentence(kFix1);
    HandleGPSSentence(Sentence("GPRMC,090001.00,V,,,,,,,140625,,"));
    EXPECT_EQ(state.GPSNewFix, 0);
    EXPECT_EQ(state.GPSLat, 0);
    EXPECT_EQ(state.GPSLon, 0);
    EXPECT_EQ(state.GPSInfoLines[1], "Heading 0°T @  0 Kn");
    EXPECT_EQ(state.GPSTimeText, "090000.00"); // time and date stay at the last good fix
    ASSERT_EQ(track.size(), 2);
    EXPECT_FLOAT_EQ(track[1].Speed, 4.0f); // the track is left alone
}

TEST_F(GpsSentences, GllStandsInUntilTheFirstRmc)
{
    m_home.SetClock(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 30)));
    // The prediction date may be one fixed for planning: a GLL fix is dated today all the same.
    state.SelectedDay = 1;
    state.SelectedMonth = 1;
    state.SelectedYear = 2030;
    HandleGPSSentence(Sentence("GPGLL,5048.3600,N,00106.9000,W,235929.00,A,A"));
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_FLOAT_EQ(state.GPSLat, float(50 + 48.36 / 60));
    EXPECT_EQ(state.GPSTimeText, "235929.00");
    EXPECT_EQ(state.GPSDateText, "070326");
    ASSERT_EQ(track.size(), 2);
    EXPECT_EQ(track[1].Hour, 23);

    // A GLL without a valid fix changes nothing.
    HandleGPSSentence(Sentence("GPGLL,5100.0000,N,00100.0000,W,235930.00,V,N"));
    EXPECT_FLOAT_EQ(state.GPSLat, float(50 + 48.36 / 60));

    // Once an RMC has been seen, GLL no longer moves the boat.
    HandleGPSSentence(kFix1);
    HandleGPSSentence(Sentence("GPGLL,5100.0000,N,00100.0000,W,235931.00,A,A"));
    EXPECT_FLOAT_EQ(state.GPSLat, float(50 + 48.36 / 60));
}

TEST_F(GpsSentences, ActiveWaypointFromRmb)
{
    HandleGPSSentence(Sentence("GPRMB,A,0.66,R,003,HAMBLEPT1,5047.9400,N,00107.0800,W,0.4,195.2,4.0,V,A"));
    const GpsDetailReadouts &details = GpsDetails();
    EXPECT_EQ(details.lblwayname, "HAMBLEPT1");
    EXPECT_EQ(details.lblxte, "0.66");
    EXPECT_EQ(details.lblsteerdir, "Stbd");
    EXPECT_EQ(details.lblsteerdirColour, 0x0000FF00);
    EXPECT_EQ(details.lblwaylat, "50°47.9400N");
    EXPECT_EQ(details.lblwaylong, "001°07.0800W");
    EXPECT_EQ(details.lblwaydist, "0.4");
    EXPECT_EQ(details.lblwaybearing, "195.2");
    EXPECT_EQ(state.RMBWaypointActive, -1);
    EXPECT_EQ(state.GPSInfoLines[2], "Waypt (HAMBLE) 0.4M@195.2°T");

    // No range or bearing reads 0.0; a steer letter other than L or R leaves the side shown.
    HandleGPSSentence(Sentence("GPRMB,A,0.10,L,003,NAB,5047.9400,N,00107.0800,W,,,4.0,V,A"));
    EXPECT_EQ(details.lblsteerdir, "Port");
    EXPECT_EQ(details.lblsteerdirColour, 0x000000FF);
    EXPECT_EQ(state.GPSInfoLines[2], "Waypt (NAB) 0.0M@0.0°T");
    HandleGPSSentence(Sentence("GPRMB,V,,,,,,,,,,,,V,N"));
    EXPECT_EQ(details.lblsteerdir, "Port");
    EXPECT_EQ(state.GPSInfoLines[2], "");
}

TEST_F(GpsSentences, PassedOverWithoutChange)
{
    HandleGPSSentence(kFix1);
    const ProgramState before = state;
    const QList<TrackPointRecord> trackBefore = track;
    const QString cases[] = {
        kFix2.chopped(1) + u'0',                            // wrong checksum
        QString(kFix2).remove(u'$'),                        // no "$"
        QString(kFix2).left(kFix2.indexOf(u'*')),           // no "*"
        Sentence("GPWPL,5100.00,N,00100.00,W,RMC"),         // a waypoint named RMC is no fix
        Sentence("PVMLOG,6,2,GPRMC,090000,A,5100.00,N,00100.00,W"), // nor is a comment
        Sentence("GPGGA,090000,5100.00,N,00100.00,W,1,08,0.9,5.0,M,,,,"), // a type not used
        // Numbers that do not fit: the sentence changes nothing at all.
        Sentence("GPRMC,09000099999999,A,5100.0000,N,00100.0000,W,4.0,195.2,140625,,"),
        Sentence("GPRMC,09001E9,A,5100.0000,N,00100.0000,W,4.0,195.2,140625,,"),
    };
    for (const QString &sentence : cases) {
        SCOPED_TRACE(sentence.toStdString());
        HandleGPSSentence(sentence);
        EXPECT_EQ(state, before);
        EXPECT_EQ(track, trackBefore);
    }
}

TEST_F(GpsSentences, RecordingQueueTakesOneOfEachTypePerCycle)
{
    state.NMEALoggingOn = -1;
    const QString rmc2 = kFix2;
    const QString gsa = Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    const QString gga = Sentence("GPGGA,090000,5048.36,N,00106.90,W,1,08,0.9,5.0,M,,,,");
    const QString wpl = Sentence("GPWPL,5025.41,N,00118.11,W,RMC");
    DispatchGPSSentence(kFix1 + QStringLiteral("\r junk"));
    DispatchGPSSentence(rmc2);
    DispatchGPSSentence(gsa);
    DispatchGPSSentence(gga);
    DispatchGPSSentence(wpl);
    DispatchGPSSentence(Sentence("AIVDM,1,1,,A,13Pv<H@01pwr4VhM3Iu000060000,0", u'!'));
    const QStringList &queued = PendingLogSentences().Sentences;
    EXPECT_EQ(queued, (QStringList{QString(), kFix1, gsa, wpl}));
    // The dispatch moved the boat too.
    EXPECT_EQ(state.GPSTimeText, "090004.50");

    // The next cycle takes the next RMC.
    ClearLogOnceFlags();
    DispatchGPSSentence(rmc2);
    EXPECT_EQ(PendingLogSentences().Sentences.last(), rmc2);

    // Recording off: handled, not queued.
    state.NMEALoggingOn = 0;
    ClearLogOnceFlags();
    const qsizetype size = PendingLogSentences().Sentences.size();
    DispatchGPSSentence(kFix1);
    EXPECT_EQ(PendingLogSentences().Sentences.size(), size);
    EXPECT_EQ(state.GPSTimeText, "090000.00");
}

TEST_F(GpsSentences, NineOnceFlags)
{
    for (const QString &type : kOnceRecordedTypes) {
        EXPECT_TRUE(ClaimLogOnceFlag(type)) << type.toStdString();
        EXPECT_FALSE(ClaimLogOnceFlag(type)) << type.toStdString();
    }
    EXPECT_FALSE(ClaimLogOnceFlag(u"GGA"));
    EXPECT_FALSE(ClaimLogOnceFlag(u""));
    ClearLogOnceFlags();
    EXPECT_TRUE(ClaimLogOnceFlag(u"MVW"));
}

TEST_F(GpsSentences, QueueKeepsTheNewestWhenFull)
{
    for (int i = 1; i <= kMaxPendingLogSentences + 10; ++i)
        QueueLogSentence(QString::number(i));
    const PendingLogSentenceQueue &queue = PendingLogSentences();
    ASSERT_EQ(queue.Sentences.size(), kMaxPendingLogSentences + 1);
    EXPECT_EQ(queue.Sentences[0], QString());
    EXPECT_EQ(queue.Sentences[1], "11");
    EXPECT_EQ(queue.Sentences.last(), QString::number(kMaxPendingLogSentences + 10));
    EXPECT_EQ(queue.Dropped, 10);
}

} // namespace
} // namespace velmora::test
