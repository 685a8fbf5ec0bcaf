// The sample area's reference port predicts tides a Solent skipper would recognise: Portsmouth's
// published levels are about MHWS 4.7 m, MHWN 3.8 m, MLWN 1.9 m, MLWS 0.8 m above chart datum.

#include "SampleFixture.h"
#include "tides/HarmonicConstants.h"
#include "tides/TideHtPrediction.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SampleTides, PortsmouthRangesLookLikeTheSolent)
{
    const auto ports = ReadHarmonicFile(test::SampleFile(QStringLiteral("Refports.hc")));
    ASSERT_TRUE(ports.has_value());
    ASSERT_GE(ports->size(), 1);
    const HarmonicConstantsRecord &portsmouth = ports->first();
    ASSERT_EQ(portsmouth.PortName.text(), QStringLiteral("Portsmouth"));

    float highest = -99, lowest = 99, smallestRange = 99, largestRange = 0;
    TidePredictionTables tables;
    for (int16_t day = 1; day <= 365; day += 2) {
        PredictDayHeights(portsmouth, 2026, 0, day, false, tables);
        float dayHigh = -99, dayLow = 99;
        for (int m = 1; m <= 145; ++m) { // 00:00 to 24:00
            dayHigh = std::max(dayHigh, tables.TideEvents[size_t(m)].Height);
            dayLow = std::min(dayLow, tables.TideEvents[size_t(m)].Height);
        }
        highest = std::max(highest, dayHigh);
        lowest = std::min(lowest, dayLow);
        smallestRange = std::min(smallestRange, dayHigh - dayLow);
        largestRange = std::max(largestRange, dayHigh - dayLow);
    }
    EXPECT_GT(highest, 4.3f);
    EXPECT_LT(highest, 5.4f);
    EXPECT_GT(lowest, -0.4f);
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(smallestRange, 1.0f); // neaps
    EXPECT_LT(smallestRange, 2.6f);
    EXPECT_GT(largestRange, 3.4f); // springs
    EXPECT_LT(largestRange, 5.0f);
}

} // namespace
} // namespace velmora
