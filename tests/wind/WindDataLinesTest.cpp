// The lines of the wind data viewers, and the grid-point file they may show.

#include "wind/WindDataLines.h"

#include "core/Calendar.h"
#include "core/PositionText.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Days count from 1 January 2000 and their fraction is the time of day, so -1.5 is 30/12/1999 at
// 12:00. Speed shows one decimal (0.05 gives 0.1) and direction three whole degrees (7.4 gives
// 007), each separated by a tab, before the position.
TEST(WindDataLine, DateTimeWindAndPosition)
{
    const QString position = LatitudeToText(50.5f) + QStringLiteral(", ") + LongitudeToText(-1.25f);
    const struct {
        WindGridRecord record;
        const char *start;
    } cases[] = {{{8840.5f, 50.5f, -1.25f, 12.3f, 225}, "15/3/2024\t12:00\t12.3 @ 225°T\t"},
                 {{8840.5f, 50.5f, -1.25f, 999, 0}, "15/3/2024\t12:00\t999.0 @ 000°T\t"},
                 {{8840.75f, 50.5f, -1.25f, 5, 7.4f}, "15/3/2024\t18:00\t5.0 @ 007°T\t"},
                 {{0, 50.5f, -1.25f, 0.05f, 359.4f}, "1/1/2000\t00:00\t0.1 @ 359°T\t"},
                 {{-1.5f, 50.5f, -1.25f, 1, 1}, "30/12/1999\t12:00\t1.0 @ 001°T\t"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(WindDataLine(c.record), QString::fromUtf8(c.start) + position);
    }
    EXPECT_FALSE(WindDataLine({40000, 0, 0, 0, 0})) << "a date after 2089 ends the list";
}

TEST(GribPointFile, WrittenReadAndListed)
{
    QTemporaryDir appData;
    ASSERT_TRUE(QDir(appData.path()).mkpath(QStringLiteral("VelmoraFiles")));
    const double julian = JulianDay(15, 3, 2024, 12, 30, 0);
    // Record 1 is all zeros and is not listed on reading; the two records make a 64-byte file.
    const std::vector<GribPointRecord> points{{0, 0, 0, 0, 0, 0, 0}, {julian, 50.5f, -1.25f, 12.34f, 225.4f, 3.45f, 42}};
    ASSERT_TRUE(WriteGribPointFile(points, appData.path()));
    EXPECT_EQ(QFileInfo(GribPointFilePath(appData.path())).size(), 64);
    const auto read = ReadGribPointFile(appData.path());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u) << "record 1 is not listed";
    // The grid-point line adds a one-decimal value after the wind (3.45 shows 3.5), then a
    // six-digit zero-padded number.
    EXPECT_EQ(GribPointLine(read->front()), QStringLiteral("15/3/2024\t12:30\t12.3 @ 225°T\t3.5\t000042\t") +
                                                LatitudeToText(50.5f) + QStringLiteral(", ") + LongitudeToText(-1.25f));
    EXPECT_FALSE(GribPointLine({1e300, 0, 0, 0, 0, 0, 0}));

    // Written again whole: a shorter set leaves nothing of the longer one.
    ASSERT_TRUE(WriteGribPointFile({points[0]}, appData.path()));
    EXPECT_TRUE(ReadGribPointFile(appData.path())->empty());
    QTemporaryDir none;
    EXPECT_TRUE(ReadGribPointFile(none.path())->empty());
}

} // namespace
} // namespace velmora
