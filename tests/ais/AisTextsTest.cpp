// The texts of the chart labels and the AIS windows, and the line the summary window selects.

#include "AisTestSupport.h"

#include "ais/AisTexts.h"
#include "core/Navigation.h"
#include "core/PositionText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A fully filled class A target that the tests copy and vary. -1 marks true here, as in every flag
// these tests set. The destination keeps a trailing space so the tests can see which text trims
// it: the label does and the detail line doesn't.
AISTargetRecord Vessel()
{
    AISTargetRecord t;
    t.MMSI = 235900001;
    t.MsgType = 1;
    t.Lat = 50.75f;
    t.Lon = -1.3f;
    t.Speed = 12.34f;
    t.Course = 245.4f;
    t.NavStatus = 0;
    t.VesselName = QStringLiteral("SAMPLE FERRY");
    t.Callsign = QStringLiteral("2SMPL1");
    t.Destination = QStringLiteral("SOUTHAMPTON ");
    t.Dimensions = QStringLiteral("90 x 16 x 3.8");
    t.VesselType = QStringLiteral("Passenger");
    t.Active = -1;
    return t;
}

// Marks the CPA as computed. Records never passed through here keep the default CPAComputed, which
// the tests treat as never measured. Distance -12 with time -1 is the pair these tests use for a
// target that isn't closing.
AISTargetRecord WithCpa(AISTargetRecord t, float distance, float time)
{
    t.CPADistance = distance;
    t.CPATime = time;
    t.CPAComputed = -1;
    return t;
}

// 23:50 in decimal hours (23.8333). Adding a CPA time of 0.25 h gives 24.0833, which the label
// shows wrapped as 00:05.
const float k2350 = 23 + 50 / 60.0f;

// Index 1 of the label texts holds the CPA. It is a single space when GPS input is off or the CPA
// was never computed. A time of 0 puts "No Closure" where the time would be, and a distance of 0
// still gets a time: 10 + 0.2 h is 10:12.
TEST(AisTexts, CpaLabel)
{
    struct Case {
        const char *name;
        AISTargetRecord target;
        bool gps;
        float now;
        const char *text;
    };
    const Case cases[] = {
        {"GPS input off", WithCpa(Vessel(), 0.2f, 0.5f), false, 10, " "},
        {"never measured", Vessel(), true, 10, " "},
        {"not closing", WithCpa(Vessel(), -12, -1), true, 10, "CPA    No Closure"},
        {"past midnight", WithCpa(Vessel(), 0.4f, 0.25f), true, k2350, "CPA    0.40nm @ 00:05"},
        {"closest now", WithCpa(Vessel(), 1.5f, 0), true, 10, "CPA    1.50nm @ No Closure"},
        {"a collision course", WithCpa(Vessel(), 0, 0.2f), true, 10, "CPA    0.00nm @ 10:12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AISLabelTexts(c.target, c.gps, c.now)[1], QLatin1String(c.text));
    }
}

// Passing false for GPS leaves the CPA out; these checks cover the other label lines.
TEST(AisTexts, OtherLabelLines)
{
    const auto texts = AISLabelTexts(Vessel(), false, 10);
    EXPECT_EQ(texts[0], QString());
    // The label trims the destination's trailing space.
    EXPECT_EQ(texts[2], QLatin1String("Dest : SOUTHAMPTON"));
    EXPECT_EQ(texts[3], QLatin1String("Dims : 90 x 16 x 3.8"));
    // Course is rounded to a whole degree and speed to one decimal: 245.4 gives 245 and 12.34
    // gives 12.3.
    EXPECT_EQ(texts[4], QString::fromUtf8("Heading 245°T@12.3kn"));
    EXPECT_EQ(texts[5], QLatin1String("MMSI : 235900001"));
    EXPECT_EQ(texts[6], QLatin1String("SAMPLE FERRY(2SMPL1)"));
    EXPECT_EQ(texts[7], QLatin1String("Nav Status : Underway engine"));
    EXPECT_EQ(texts[8], QLatin1String("Ship Type : Passenger"));

    AISTargetRecord t = Vessel();
    t.Course = 5;
    t.Speed = 0;
    // A course below 100 is zero-padded to three digits, so 5 gives 005.
    EXPECT_EQ(AISLabelTexts(t, false, 10)[4], QString::fromUtf8("Heading 005°T@0.0kn"));
    t.Callsign = QStringLiteral("  ");
    // A callsign of only spaces leaves no brackets, and a blank name stays a single space.
    EXPECT_EQ(AISLabelTexts(t, false, 10)[6], QLatin1String("SAMPLE FERRY"));
    t.VesselName = QStringLiteral(" ");
    EXPECT_EQ(AISLabelTexts(t, false, 10)[6], QLatin1String(" "));
    t.VesselName = QStringLiteral("SEARCH & RESCUE");
    t.Callsign = QStringLiteral("Altitude = 1500");
    EXPECT_EQ(AISLabelTexts(t, false, 10)[6], QLatin1String("SEARCH & RESCUE(Altitude = 1500)"));
    t.VesselType = QStringLiteral("0");
    t.NavStatus = 1;
    // VesselType text is shown as stored, even "0".
    EXPECT_EQ(AISLabelTexts(t, false, 10)[8], QLatin1String("Ship Type : 0"));
    // NavStatus 1 has no text of its own, so nothing follows the colon.
    EXPECT_EQ(AISLabelTexts(t, false, 10)[7], QLatin1String("Nav Status : "));
}

// The alarm holds when the distance is at or below the limit, including exactly 0.25 and 0. It
// never holds for a distance above the limit, a target that isn't closing, GPS input off, or a CPA
// never computed.
TEST(AisTexts, CpaAlarm)
{
    EXPECT_TRUE(InCpaAlarm(WithCpa(Vessel(), 0.2f, 0.1f), true, 0.25f));
    EXPECT_TRUE(InCpaAlarm(WithCpa(Vessel(), 0.25f, 0.1f), true, 0.25f));
    EXPECT_TRUE(InCpaAlarm(WithCpa(Vessel(), 0, 0.1f), true, 0.25f));
    EXPECT_FALSE(InCpaAlarm(WithCpa(Vessel(), 0.3f, 0.1f), true, 0.25f));
    EXPECT_FALSE(InCpaAlarm(WithCpa(Vessel(), -12, -1), true, 0.25f));
    EXPECT_FALSE(InCpaAlarm(WithCpa(Vessel(), 0.2f, 0.1f), false, 0.25f));
    EXPECT_FALSE(InCpaAlarm(Vessel(), true, 0.25f)) << "a target nobody has measured is not in alarm";
}

// Builds positions with the same formatters the code under test uses, so the expected lines don't
// depend on how degrees are written.
QString Position(float lat, float lon) { return LatitudeToText(lat) + QStringLiteral(", ") + LongitudeToText(lon); }

TEST(AisTexts, DetailLinesOfAVessel)
{
    AISTargetRecord t = WithCpa(Vessel(), 0.25f, 0.5f);
    for (int k = 1; k <= 6; ++k) {
        // Points are k/12 hour, i.e. 5 minutes, apart: history steps back from 13:30 and 0.01°
        // south, predictions step forward and 0.01° north.
        t.History[k] = {50.75f - k * 0.01f, -1.3f, 13.5f - k / 12.0f, 0};
        t.Predicted[k] = {50.75f + k * 0.01f, -1.3f, 13.5f + k / 12.0f, 0};
    }
    // At 13:50, a CPA time of 0.5 h reads 14:20 in the CPA line.
    const float now = 13 + 50 / 60.0f;
    const QStringList lines = AISDetailLines(t, true, now);
    QStringList expected{
        QStringLiteral("Name\t\t : SAMPLE FERRY"),
        QStringLiteral("Callsign\t\t : 2SMPL1"),
        QStringLiteral("MMSI\t\t : 235900001"),
        QStringLiteral("Status\t\t : Underway engine"),
        QStringLiteral("Destination\t : SOUTHAMPTON "),
        QStringLiteral("Dimensions\t : 90 x 16 x 3.8"),
        QStringLiteral("Vessel Type \t : Passenger"),
        QStringLiteral("Position   \t : ") + Position(50.75f, -1.3f),
        QString::fromUtf8("Heading   \t : 12.34kn @ 245.4°T"),
        QStringLiteral("CPA\t\t : 0.25nm @ 14:20"),
        QString(),
        QStringLiteral("Time\t : \tHistorical Data"),
    };
    for (int k = 1; k <= 6; ++k)
        expected << HoursToHHMM(t.History[k].Hour) + QStringLiteral("\t : \t") + Position(t.History[k].Lat, -1.3f);
    expected << QString() << QStringLiteral("Time\t : \tPredicted Position");
    for (int k = 1; k <= 6; ++k)
        expected << HoursToHHMM(t.Predicted[k].Hour) + QStringLiteral("\t : \t") + Position(t.Predicted[k].Lat, -1.3f);
    EXPECT_EQ(lines, expected);
    // Index 12 is the first history point: 13.5 - 1/12 h is 13.4167, shown as 13:25, at 50.75 -
    // 0.01.
    EXPECT_EQ(lines[12], QLatin1String("13:25\t : \t") + Position(50.74f, -1.3f));
}

// Unlike the label, the detail line doesn't wrap past midnight: 22.5 + 3 shows as 25:30. A
// negative distance is printed as it is, and a time of 0 shows only the current time.
TEST(AisTexts, CpaDetailLine)
{
    const float now = 22.5f;
    struct Case {
        const char *name;
        AISTargetRecord target;
        bool gps;
        const char *line; // nullptr: no CPA line
    };
    const Case cases[] = {
        {"GPS input off", WithCpa(Vessel(), 0.25f, 0.5f), false, nullptr},
        {"never measured", Vessel(), true, nullptr},
        {"not closing", WithCpa(Vessel(), -12, -1), true, "CPA\t\t : No Closure"},
        {"no wrap past midnight", WithCpa(Vessel(), 1, 3), true, "CPA\t\t : 1.00nm @ 25:30"},
        {"a failed distance with a time kept", WithCpa(Vessel(), -1, 0.5f), true, "CPA\t\t : -1.00nm @ 23:00"},
        {"closest right now", WithCpa(Vessel(), 2, 0), true, "CPA\t\t : 22:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = AISDetailLines(c.target, c.gps, now);
        const QStringList cpa = lines.filter(QRegularExpression(QStringLiteral("^CPA")));
        if (!c.line) {
            EXPECT_TRUE(cpa.isEmpty());
            // Without the CPA line, the vessel's list is 25 lines: 9 detail lines, then a blank
            // line, a heading and six points for the history, and the same again for the
            // predictions.
            EXPECT_EQ(lines.size(), 25);
        } else {
            EXPECT_EQ(cpa, QStringList{QLatin1String(c.line)});
        }
    }
}

TEST(AisTexts, DetailLinesOfTheBlankElementAndAnAircraft)
{
    const QStringList blank = AISDetailLines(AISTargetRecord{}, false, 10);
    // A default record gives 24 lines: no CPA line and no callsign line, since index 1 is already
    // the MMSI. Its heading shows the raw zeros.
    ASSERT_EQ(blank.size(), 24);
    EXPECT_EQ(blank[0], QLatin1String("Name\t\t : "));
    EXPECT_EQ(blank[1], QLatin1String("MMSI\t\t : 0"));
    EXPECT_EQ(blank[2], QLatin1String("Status\t\t : Underway engine"));
    EXPECT_EQ(blank[7], QString::fromUtf8("Heading   \t : 0kn @ 0°T"));
    EXPECT_EQ(blank[10], QLatin1String("00:00\t : \t") + Position(0, 0));

    AISTargetRecord sar = Vessel();
    sar.MsgType = 9;
    sar.Callsign = QStringLiteral("Altitude = 1500");
    const QStringList lines = AISDetailLines(sar, false, 10);
    // For message type 9 the callsign field's text appears twice: under a blank label after the
    // name, and again on the usual Callsign line.
    EXPECT_EQ(lines[1], QLatin1String("      \t\t : Altitude = 1500"));
    EXPECT_EQ(lines[2], QLatin1String("Callsign\t\t : Altitude = 1500"));
}

TEST(AisTexts, SummaryOfTheDetailsWindow)
{
    // Lines are joined with CRLF, and a CPA line is added only for a closing, computed CPA.
    EXPECT_EQ(AISSummaryText(Vessel(), true, 10), QLatin1String("MMSI\t : 235900001\r\nName\t : SAMPLE FERRY"));
    EXPECT_EQ(AISSummaryText(WithCpa(Vessel(), -12, -1), true, 10),
              QLatin1String("MMSI\t : 235900001\r\nName\t : SAMPLE FERRY"));
    EXPECT_EQ(AISSummaryText(WithCpa(Vessel(), 0.25f, 0.5f), true, 13 + 50 / 60.0f),
              QLatin1String("MMSI\t : 235900001\r\nName\t : SAMPLE FERRY\r\nCPA\t : 0.25nm @ 14:20"));
    // A distance kept from when GPS input was on shows without its time.
    EXPECT_EQ(AISSummaryText(WithCpa(Vessel(), 0.25f, 0.5f), false, 10),
              QLatin1String("MMSI\t : 235900001\r\nName\t : SAMPLE FERRY\r\nCPA\t : 0.25nm @ "));

    AISTargetRecord aid;
    aid.MMSI = 992359001;
    aid.MsgType = 21;
    aid.AtoNType = 22;
    aid.VesselName = QStringLiteral("SAMPLE VIRTUAL MARK");
    aid.Lat = 50.79f;
    aid.Lon = -1.24f;
    const QString expected = QStringLiteral("Target Name : SAMPLE VIRTUAL MARK\r\n (Cardinal Mark S)\r\nPosition : ") +
                             Position(50.79f, -1.24f) +
                             QStringLiteral("\r\n(AIS Aid to Dezudazere - MMSI : 992359001)");
    // With GPS off, or a target that isn't closing, the aid's summary has its four fixed lines.
    EXPECT_EQ(AtoNSummaryText(aid, false, 10), expected);
    EXPECT_EQ(AtoNSummaryText(WithCpa(aid, -12, -1), true, 10), expected);
    // A closing CPA with GPS on is inserted as the fourth line, ahead of the MMSI line: 10 + 0.5 h
    // is 10:30.
    EXPECT_EQ(AtoNSummaryText(WithCpa(aid, 0.5f, 0.5f), true, 10).split(QStringLiteral("\r\n"))[3],
              QLatin1String("CPA\t\t : 0.50nm @ 10:30"));
}

TEST(AisTexts, TargetListLines)
{
    AISTargetRecord t = Vessel();
    t.MMSI = 2359001; // seven digits
    // 2.44 miles on 045 from the fix.
    const VectorParts step = ResolveVector(45.2f, 2.44f);
    const GeoPoint at = OffsetPosition(50.7f, -1.3f, step.east, step.north);
    t.Lat = at.lat;
    t.Lon = at.lon;
    // The MMSI is zero-padded to nine digits, and the first two columns are the index passed in
    // and the message type.
    EXPECT_EQ(AISTargetListLine(3, t, 50.7f, -1.3f),
              QString::fromUtf8("3\t1\t002359001\tSAMPLE FERRY           \t2.4 nm @045°T"));
    // With a fix of 0, 0 the last column gives the target's latitude and longitude, two spaces
    // apart, instead of range and bearing.
    EXPECT_EQ(AISTargetListLine(3, t, 0, 0), QStringLiteral("3\t1\t002359001\tSAMPLE FERRY           \t") +
                                                 LatitudeToText(at.lat) + QStringLiteral("  ") +
                                                 LongitudeToText(at.lon));
    // Names under twenty characters are trimmed and padded to 23 columns. A twenty-character name
    // is kept as it is. An all-space name becomes the placeholder, which is 21 characters.
    const std::pair<const char *, const char *> names[] = {
        {"NINETEEN CHARACTERS", "NINETEEN CHARACTERS    "},
        {"TWENTY CHARACTERS AB", "TWENTY CHARACTERS AB"},
        {"   ", "* name not received  "},
        {"  PADDED  ", "PADDED                 "},
    };
    for (const auto &[name, column] : names) {
        t.VesselName = QLatin1String(name);
        EXPECT_EQ(AISTargetListLine(1, t, 0, 0).split(u'\t')[3], QLatin1String(column)) << name;
    }
    const VectorParts north = ResolveVector(5.4f, 1);
    const GeoPoint near = OffsetPosition(50.7f, -1.3f, north.east, north.north);
    t.Lat = near.lat;
    t.Lon = near.lon;
    // A range of exactly 1 still shows one decimal, and 5.4° rounds to 005.
    EXPECT_TRUE(AISTargetListLine(1, t, 50.7f, -1.3f).endsWith(QString::fromUtf8("1.0 nm @005°T")));
}

TEST(AisTexts, TheEarliestClosingTargetIsSelected)
{
    // Element 0 is a default record, so the targets take indices from 1 and a result of 0 means
    // none was chosen.
    const auto table = [](std::initializer_list<AISTargetRecord> targets) {
        AISTargetTable t{AISTargetRecord{}};
        for (const AISTargetRecord &r : targets)
            t.append(r);
        return t;
    };
    const AISTargetRecord v = Vessel();
    struct Case {
        const char *name;
        AISTargetTable targets;
        int chosen;
    };
    // The closing target with the smallest CPATime wins, and a tie goes to the lower index.
    // Targets never measured, or not closing, are passed over.
    const Case cases[] = {
        {"closing, not closing, closing sooner", table({WithCpa(v, 1, 0.5f), WithCpa(v, -12, -1), WithCpa(v, 1, 0.2f)}),
         3},
        {"a tie goes to the lower index", table({WithCpa(v, 1, 0.3f), WithCpa(v, 1, 0.3f)}), 1},
        {"never measured beats nothing", table({Vessel(), WithCpa(v, 1, 0.4f)}), 2},
        {"none closing", table({WithCpa(v, -12, -1), Vessel()}), 0},
        {"empty table", table({}), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EarliestClosingTarget(c.targets, 50.7f, -1.3f), c.chosen);
    }
    // Without a fix nothing is chosen.
    EXPECT_EQ(EarliestClosingTarget(table({WithCpa(v, 1, 0.5f)}), 0, 0), 0);
}

} // namespace
