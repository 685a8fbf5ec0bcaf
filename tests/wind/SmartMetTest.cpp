// The wind at a place and time from the wind work file: the 3-hour slots, the nearest grid point,
// the 40-mile coverage, and the files that are missing or cannot be read.

#include "wind/SmartMet.h"

#include "core/Navigation.h"
#include "platform/FixedRecord.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(DayFractionToSlot, ThreeHourSlots)
{
    const struct {
        float fraction, lower, upper;
    } cases[] = {{0, 0, 0.125f},           {0.1f, 0, 0.125f},        {0.125f, 0.125f, 0.25f}, {3.5f / 24, 0.125f, 0.25f},
                 {0.5f, 0.5f, 0.625f},     {0.874f, 0.75f, 0.875f},  {0.875f, 0.875f, 0.999999f},
                 {0.9f, 0.875f, 0.999999f}, {0.999f, 0.875f, 0.999999f}, {-0.1f, 0, 0.125f}, {-0.2f, 0, 0.125f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fraction);
        float lower = -1, upper = -1;
        DayFractionToSlot(c.fraction, lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
    for (float past : {1.0f, 1.5f}) {
        float lower = 7, upper = 8;
        DayFractionToSlot(past, lower, upper);
        EXPECT_EQ(lower, 7);
        EXPECT_EQ(upper, 8);
    }
}

// Day 75 of 2024 is 15 March, 8840 days after 1 January 2000.
constexpr float kDay = 8840;
constexpr int16_t kDayOfYear = 75;

WindGridRecord At(float hours, float lat, float lon, float speed, float direction = 200)
{
    return {kDay + hours / 24, lat, lon, speed, direction};
}

TEST(GetWindAt, TheSlotOfTheRequest)
{
    const std::vector<WindGridRecord> records{At(0, 50, -1, 10), At(3, 50, -1, 13), At(21, 50, -1, 31),
                                              At(24, 50, -1, 44)};
    const struct {
        float hours;
        bool found;
        float speed;
    } cases[] = {{0, true, 10}, {2.99f, true, 10}, {3, true, 13}, {4.5f, true, 13}, {5.99f, true, 13},
                 {6, false, -1}, {23.5f, true, 31}, {24, false, -1}, {25, false, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hours);
        const WindAt w = GetWindAt(records, 50, -1, kDayOfYear, 2024, c.hours, -1, -1);
        EXPECT_EQ(w.found, c.found);
        EXPECT_EQ(w.speed, c.speed) << "nothing matched leaves the caller's values";
    }
    // The next day's midnight forecast serves the next day.
    EXPECT_EQ(GetWindAt(records, 50, -1, kDayOfYear + 1, 2024, 1).speed, 44);
    EXPECT_FALSE(GetWindAt(records, 50, -1, 1, 2000, 0).found) << "day 1 of 2000 is day 0, far from these";
    EXPECT_TRUE(GetWindAt({{0, 10, 10, 5, 90}}, 10, 10, 1, 2000, 0).found);
}

TEST(GetWindAt, NearestPointAndCoverage)
{
    const float lat = 50, lon = -1;
    // 39.9 miles north, and a point just at or beyond 40 miles south.
    const float near = lat + 39.9f / 60;
    const float far = lat - 40.0f / 60;
    ASSERT_LT(RangeBearing(lat, lon, near, lon).distance, 40);
    ASSERT_GE(RangeBearing(lat, lon, far, lon).distance, 40);

    EXPECT_TRUE(GetWindAt({At(3, near, lon, 12)}, lat, lon, kDayOfYear, 2024, 4).found);
    const WindAt beyond = GetWindAt({At(3, far, lon, 14, 123)}, lat, lon, kDayOfYear, 2024, 4);
    EXPECT_FALSE(beyond.found);
    EXPECT_EQ(beyond.speed, 14) << "the wind of a point too far is still given";
    EXPECT_EQ(beyond.direction, 123);

    // A point without wind is never chosen, however near; of two equally near the first wins.
    const std::vector<WindGridRecord> records{At(3, lat, lon, kNoWindSpeed), At(3, lat + 0.1f, lon, 20, 1),
                                              At(3, lat - 0.1f, lon, 21, 2), At(3, lat + 1, lon, 22, 3)};
    const WindAt w = GetWindAt(records, lat, lon, kDayOfYear, 2024, 4);
    EXPECT_TRUE(w.found);
    EXPECT_EQ(w.speed, 20);
    EXPECT_EQ(w.direction, 1);

    // Longitudes compare in -180 to 180 (the reader brings older files' longitudes there).
    EXPECT_TRUE(GetWindAt({At(3, 0, 179.9f, 5)}, 0, 179.8f, kDayOfYear, 2024, 4).found);
}

TEST(GetWindAt, TheWorkFile)
{
    QTemporaryDir appData;
    const float untouched = 77;
    // No file: nothing found, the caller's values stay, and no file is made.
    WindAt w = GetWindAt(appData.path(), 50, -1, kDayOfYear, 2024, 4, untouched, untouched);
    EXPECT_FALSE(w.found);
    EXPECT_EQ(w.speed, untouched);
    EXPECT_FALSE(QFile::exists(WindWorkFilePath(appData.path())));

    ASSERT_TRUE(QDir(appData.path()).mkpath(QStringLiteral("VelmoraFiles")));
    const auto write = [&](float speed, float lon, int copies = 1) {
        RecordWriter out;
        out.raw(WindGridRecord{0, 0, 1, 0, 0}.ToBytes());
        for (int k = 0; k < copies; ++k)
            out.raw(At(3, 50, lon, speed, 45).ToBytes());
        test::WriteBytes(WindWorkFilePath(appData.path()), out.data());
    };
    write(12, 359.0f);
    w = GetWindAt(appData.path(), 50, -1, kDayOfYear, 2024, 4);
    EXPECT_TRUE(w.found) << "a longitude written east of 180 is the same place";
    EXPECT_EQ(w.speed, 12);
    EXPECT_EQ(w.direction, 45);

    // A new file is read again.
    QFile::remove(WindWorkFilePath(appData.path()));
    write(15, -1, 2);
    EXPECT_EQ(GetWindAt(appData.path(), 50, -1, kDayOfYear, 2024, 4).speed, 15);

    // A file that cannot be read: 999 and not found, the direction left as it was.
    QFile::remove(WindWorkFilePath(appData.path()));
    ASSERT_TRUE(QDir(appData.path()).mkpath(QStringLiteral("VelmoraFiles/~wind.dat")));
    w = GetWindAt(appData.path(), 50, -1, kDayOfYear, 2024, 4, 3, 33);
    EXPECT_FALSE(w.found);
    EXPECT_EQ(w.speed, kNoWindSpeed);
    EXPECT_EQ(w.direction, 33);
}

} // namespace
} // namespace velmora
