// Speed and course sent as "not available" (a raw speed of 1023, a raw course of 3600): reports
// made by the test's encoder, their fields first read back by gpsdecode, then dispatched into
// the table as received, and what the labels, the AIS windows' lines, the predictions and the
// closest approach make of them.

#include "AisTestSupport.h"

#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "ais/AisTexts.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// 50°30'N 1°15'W in 1/10000 minute.
constexpr int64_t kLat = 30300000;
constexpr int64_t kLon = -750000;

struct Case {
    const char *name;
    AisMessageBits bits;
    int rawSpeed; // the fields as gpsdecode -u reads them
    int rawCourse;
    const char *label;   // label line 4
    const char *heading; // the heading line of the AIS windows' details
    bool motionKnown;
};

QList<Case> Cases()
{
    return {
        {"type 1 without speed", ClassAPosition(1, 235000501, 0, 1023, kLon, kLat, 900), 1023, 900,
         "Heading 090°T@n/a", "n/a @ 90°T", false},
        {"type 1 without course", ClassAPosition(1, 235000502, 0, 123, kLon, kLat, 3600), 123, 3600,
         "Heading n/a@12.3kn", "12.3kn @ n/a", false},
        {"type 2 without either", ClassAPosition(2, 235000503, 0, 1023, kLon, kLat, 3600), 1023, 3600,
         "Heading n/a@n/a", "n/a @ n/a", false},
        {"type 18 without speed", ClassBPosition(235000504, 1023, kLon, kLat, 1800), 1023, 1800,
         "Heading 180°T@n/a", "n/a @ 180°T", false},
        {"type 18 without course", ClassBPosition(235000505, 55, kLon, kLat, 3600), 55, 3600, "Heading n/a@5.5kn",
         "5.5kn @ n/a", false},
        {"type 9 without speed, sent in whole knots", AircraftPosition(111232521, 300, 1023, kLon, kLat, 2700),
         1023, 2700, "Heading 270°T@n/a", "n/a @ 270°T", false},
        {"type 9 without course", AircraftPosition(111232522, 300, 120, kLon, kLat, 3600), 120, 3600,
         "Heading n/a@120.0kn", "120kn @ n/a", false},
        {"a course above 3600 is no course either", ClassAPosition(1, 235000506, 0, 50, kLon, kLat, 4000), 50,
         4000, "Heading n/a@5.0kn", "5kn @ n/a", false},
        // At rest the course does not matter: a moored vessel keeps its closest approach.
        {"type 1 at rest without course", ClassAPosition(1, 235000507, 5, 0, kLon, kLat, 3600), 0, 3600,
         "Heading n/a@0.0kn", "0kn @ n/a", true},
        {"type 1 at the highest values sent", ClassAPosition(1, 235000508, 0, 1022, kLon, kLat, 3599), 1022, 3599,
         "Heading 360°T@102.2kn", "102.2kn @ 359.9°T", true},
        {"type 9 at 1022 knots", AircraftPosition(111232523, 300, 1022, kLon, kLat, 0), 1022, 0,
         "Heading 000°T@1022.0kn", "1022kn @ 0°T", true},
    };
}

QString Sentence(const AisMessageBits &bits)
{
    const auto [payload, fill] = bits.Armoured();
    return AisSentence(payload, fill);
}

class AisNotAvailable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAISTargets();
        ResetAISFragments();
        State() = ProgramState{};
        Configuration() = ConfigurationRecord{};
        AisInstrumentServices() = AisInstrumentHooks{};
    }
    void TearDown() override
    {
        ResetAISTargets();
        ResetAISFragments();
        State() = ProgramState{};
    }
};

TEST_F(AisNotAvailable, TheOracleReadsTheFieldsAsMade)
{
    if (!GpsDecodeAvailable())
        GTEST_SKIP() << "gpsdecode is not installed";
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto objects = GpsDecode({Sentence(c.bits)});
        ASSERT_TRUE(objects && objects->size() == 1);
        EXPECT_EQ((*objects)[0].value(QLatin1String("speed")).toInt(), c.rawSpeed);
        EXPECT_EQ((*objects)[0].value(QLatin1String("course")).toInt(), c.rawCourse);
    }
}

// Every text of the target says "n/a" where nothing was sent; predictions and the closest
// approach need the motion.
TEST_F(AisNotAvailable, ShownAsNotAvailableAndNeverMoved)
{
    const float now = 9;
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        ResetAISTargets();
        DispatchAISSentence(Sentence(c.bits), At(9, 0));
        ASSERT_EQ(AISTargets().size(), 2);
        AISTargetRecord &t = AISTargets()[1];
        // A closest approach measured earlier does not outlive the motion.
        t.CPADistance = 0.1f;
        t.CPATime = 0.2f;
        t.CPAComputed = -1;

        EXPECT_EQ(AISLabelTexts(t, true, now)[4], QString::fromUtf8(c.label));
        const QStringList lines = AISDetailLines(t, true, now);
        EXPECT_EQ(lines.filter(QStringLiteral("Heading")),
                  QStringList{QStringLiteral("Heading   \t : ") + QString::fromUtf8(c.heading)});

        // The predicted positions: six lines under their heading, "n/a" without the motion.
        const qsizetype predicted = lines.indexOf(QStringLiteral("Time\t : \tPredicted Position"));
        ASSERT_GE(predicted, 0);
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            const QString position = lines[predicted + k].section(QStringLiteral("\t : \t"), 1);
            EXPECT_EQ(position == QLatin1String("n/a"), !c.motionKnown) << position.toStdString();
        }

        // Own boat 2 miles north, where a target going north at "102.3 knots" would be closing.
        UpdateTargetsCPA(AISTargets(), 50.5f + 2 / 60.0f, -1.25f, 0, 0);
        EXPECT_EQ(t.CPAComputed != 0, c.motionKnown);
        EXPECT_EQ(AISLabelTexts(t, true, now)[1] == QLatin1String(" "), !c.motionKnown);
    }
}

// The predictions run on the motion of the report before, as they always have: a report that
// brings the motion back predicts nothing until the next one.
TEST_F(AisNotAvailable, PredictionsFollowTheMotionTheyRanOn)
{
    DispatchAISSentence(Sentence(ClassAPosition(1, 235000511, 0, 1023, kLon, kLat, 900)), At(9, 0));
    DispatchAISSentence(Sentence(ClassAPosition(1, 235000511, 0, 120, kLon, kLat, 900)), At(9, 1));
    const auto predictedLines = [] {
        const QStringList lines = AISDetailLines(AISTargets()[1], false, 9);
        return lines.mid(lines.indexOf(QStringLiteral("Time\t : \tPredicted Position")) + 1);
    };
    EXPECT_EQ(predictedLines().filter(QStringLiteral("n/a")).size(), 6);
    DispatchAISSentence(Sentence(ClassAPosition(1, 235000511, 0, 120, kLon, kLat, 900)), At(9, 2));
    EXPECT_TRUE(predictedLines().filter(QStringLiteral("n/a")).isEmpty());
    // 12 knots east: a mile in the first 5 minutes.
    EXPECT_NEAR(AISTargets()[1].Predicted[1].Lon, -1.25 + 1 / (60 * std::cos(50.5 * M_PI / 180)), 1e-4);
}

} // namespace
