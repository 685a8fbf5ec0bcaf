// Received text cut into sentences: sentences cut by a read, garbage and over-long lines, the
// GPS details read-outs and the modem lines, and the sample log in random bites against
// gpsdecode.

#include "instruments/GpsDetailReadouts.h"
#include "instruments/GpsSentences.h"
#include "instruments/PortAssembly.h"
#include "records/ProgramState.h"

#include "AisTestSupport.h"
#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class PortAssembly : public ::testing::Test {
protected:
    // Runs the bites through the AIS assembler and returns what it passed on.
    QStringList AisSentencesOf(const QStringList &bites)
    {
        QStringList passed;
        for (const QString &bite : bites)
            AssembleAISStream(bite, [&passed](const QString &s) { passed.append(s); });
        return passed;
    }

    InstrumentsHome m_home;
    FakeSerialLayer m_serial;
};

const QString kAis = Sentence("AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0", u'!');
const QString kAis2 = Sentence("AIVDM,1,1,,A,B3Pv<H@00Ewr4VhM3Iu000060000,0", u'!');
const QString kRmc = Sentence("GPRMC,090000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,0.3,W,A");

TEST_F(PortAssembly, SentencesAcrossReadsAndGarbage)
{
    const QString end = QStringLiteral("\r\n");
    struct Case {
        const char *name;
        QStringList bites;
        QStringList passed;
    };
    const Case cases[] = {
        {"whole", {kAis + end}, {kAis + u'\r'}},
        // A sentence cut by the end of a read is completed by the next one.
        {"cut in two", {kAis.left(20), kAis.mid(20) + end}, {kAis + u'\r'}},
        {"cut before its line end", {kAis, end + kAis2 + end}, {kAis + u'\r', kAis2 + u'\r'}},
        {"noise before and between", {QStringLiteral("xx\n") + kAis + end + QStringLiteral("zz") + kAis2 + end},
         {kAis + u'\r', kAis2 + u'\r'}},
        // A sentence that never ended gives way to the next start.
        {"lost end", {kAis.left(30), kAis2 + end}, {kAis2 + u'\r'}},
        {"lost end, restart by $", {kAis.left(30) + kRmc + end}, {kRmc + u'\r'}},
        {"bad checksum", {kAis.chopped(1) + u'0' + end, kAis2 + end}, {kAis2 + u'\r'}},
        // Its sum is 6F.
        {"lower-case checksum", {QStringLiteral("$GPXTE,A,A,0.67,L,N*6f") + end}, {}},
        {"upper-case checksum", {QStringLiteral("$GPXTE,A,A,0.67,L,N*6F") + end},
         {QStringLiteral("$GPXTE,A,A,0.67,L,N*6F\r")}},
        {"no line end at all", {kAis + QStringLiteral("\n") + kAis2 + QStringLiteral("\n")}, {}},
        {"NUL inside", {kAis.left(10) + QChar(0) + kAis.mid(10) + end}, {}},
        {"over-long, then a good one",
         {u'!' + QString(300, u'A') + end + kAis + end}, {kAis + u'\r'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AisStreamAssembly() = SentenceAssembly{};
        EXPECT_EQ(AisSentencesOf(c.bites), c.passed);
        EXPECT_LE(AisStreamAssembly().Buffer.size(), kLongestAssembledSentence);
    }
}

TEST_F(PortAssembly, SampleLogInRandomBitesMatchesGpsdecode)
{
    const QStringList lines = SampleLogLines();
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QRandomGenerator random(20250614);
    QStringList bites;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype size = random.bounded(1, 1500);
        bites.append(text.mid(at, size));
        at += size;
    }
    QStringList gpsSide;
    for (const QString &bite : bites)
        AssembleSentences(bite, GpsStreamAssembly(), [&gpsSide](const QString &s) { gpsSide.append(s.chopped(1)); });
    EXPECT_EQ(gpsSide, lines);

    // The AIS port's assembler passes every sentence on; the "!AIVDM" ones are the AIS data.
    QStringList aisSide = AisSentencesOf(bites);
    for (QString &s : aisSide)
        s.chop(1);
    EXPECT_EQ(aisSide, lines);
    const QStringList ais = aisSide.filter(QRegularExpression(QStringLiteral("^!AIVDM")));
    const QStringList logAis = SampleLogAisLines();
    ASSERT_EQ(ais, logAis);
    if (!GpsDecodeAvailable())
        GTEST_SKIP() << "gpsdecode is not installed";
    const auto ours = GpsDecode(ais);
    const auto theirs = GpsDecode(logAis);
    ASSERT_TRUE(ours && theirs);
    EXPECT_GT(ours->size(), 1000);
    EXPECT_EQ(*ours, *theirs);
}

TEST_F(PortAssembly, GpsBitesFeedTheFixAndTheDetails)
{
    FakeSerialLayer::Port &port = m_serial.port(0);
    port.open = true;
    port.hasModemLines = false; // a pseudo-terminal
    port.dtr = true;
    port.rts = true;
    ProgramState &state = State();
    state.NMEALoggingOn = -1;

    ProcessGPSStream(kRmc.left(25), 0);
    EXPECT_EQ(state.GPSNewFix, 0);
    // The labels follow the fix even when a bite ends no sentence.
    EXPECT_EQ(GpsDetails().lbllat, "00.00.00N");
    ProcessGPSStream(kRmc.mid(25) + QStringLiteral("\r\n") + kAis + QStringLiteral("\r\n"), 0);
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_EQ(PendingLogSentences().Sentences, (QStringList{QString(), kRmc}));

    const GpsDetailReadouts &details = GpsDetails();
    EXPECT_EQ(details.txtNMEA, kRmc + QStringLiteral("\r\n") + kAis + QStringLiteral("\r\n"));
    EXPECT_EQ(details.lbllat, "50.48.36N");
    EXPECT_EQ(details.lbllong, "001.06.90W");
    EXPECT_EQ(details.lblcourse, "195");
    EXPECT_EQ(details.lblspeed, "4.0");
    EXPECT_EQ(details.txtCommsDetails, QStringLiteral("DCD Status = CLEAR(Pin 1-IN)\r\n"
                                                      "Data In to PC PIN 2\r\n"
                                                      "Data Out of PC PIN 3\r\n"
                                                      "DTR Status = SET (Pin 4-OUT)\r\n"
                                                      "Signal ground PIN 5\r\n"
                                                      "DSR Status = CLEAR(Pin 6-IN)\r\n"
                                                      "RTS Status = SET (Pin 7-OUT)\r\n"
                                                      "CTS Status = CLEAR(Pin 8-IN)\r\n"
                                                      "RI Status = CLEAR(Pin 9-IN)\r\n"));

    // A bad sentence is shown as it came, and nothing else happens.
    const QString bad = kRmc.chopped(1) + u'0';
    ProcessGPSStream(bad + QStringLiteral("\r\n"), 0);
    EXPECT_TRUE(details.txtNMEA.endsWith(bad + QStringLiteral("\r\n")));
    EXPECT_EQ(PendingLogSentences().Sentences.size(), 2);

    // Past 2047 characters the box starts again with the newest bite.
    QString many;
    while (many.size() < 2100)
        many += kRmc + QStringLiteral("\r\n");
    ProcessGPSStream(many, 0);
    ProcessGPSStream(kRmc + QStringLiteral("\r\n"), 0);
    EXPECT_EQ(details.txtNMEA, kRmc + QStringLiteral("\r\n"));
}

TEST_F(PortAssembly, ModemLineTexts)
{
    struct Case {
        int result;
        const char *dcd;
        const char *dtr;
    };
    const Case cases[] = {
        {-3, "DCD Port Not Open", "Port Not Open"},
        {-1, "DCD Port Doesnt exist", "Port Doesnt exist"},
        {0, "DCD Status = CLEAR(Pin 1-IN)", "DTR Status = CLEAR(Pin 4-OUT)"},
        {2, "DCD Status = SET (Pin 1-IN)", "DTR Status = SET (Pin 4-OUT)"},
        // 1 and other failures: no line for the input lines, "set" for DTR.
        {1, nullptr, "DTR Status = SET (Pin 4-OUT)"},
        {-101, nullptr, "DTR Status = SET (Pin 4-OUT)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        const QStringList lines = ModemLineTexts(c.result, c.result, c.result, c.result, c.result, c.result)
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const QString dcd = c.dcd ? QString::fromLatin1(c.dcd) : QString();
        if (c.dcd) {
            ASSERT_EQ(lines.size(), 9);
            EXPECT_EQ(lines[0], dcd);
            EXPECT_EQ(lines[3], QLatin1String(c.dtr));
            // The other lines follow DCD's text with their own names and pins.
            EXPECT_EQ(lines[8], QString(dcd).replace("DCD", "RI").replace("Pin 1", "Pin 9"));
            EXPECT_EQ(lines[6], QString(dcd).replace("DCD", "RTS").replace("Pin 1-IN", "Pin 7-OUT"));
        } else {
            EXPECT_EQ(lines, (QStringList{"Data In to PC PIN 2", "Data Out of PC PIN 3", QLatin1String(c.dtr),
                                          "Signal ground PIN 5"}));
        }
    }
}

} // namespace
} // namespace velmora::test
