#include "streams/HarmonicStreamGrid.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Two grid records packed by Python's struct module: point k at 50 + k/10 N, 1 W, identifier
// "GRID-k", east values 1..15 times k, "NORTH-k", north values 101..115.
QByteArray PythonGridFile()
{
    const QByteArray script = R"(
import struct, sys
out = b''
for k in (1, 2):
    out += struct.pack('<3f', 50 + k / 10, -1.0, 7.0)
    out += ('GRID-%d' % k).ljust(12).encode('ascii')
    out += struct.pack('<15f', *[float(v * k) for v in range(1, 16)])
    out += ('NORTH-%d' % k).ljust(12).encode('ascii')
    out += struct.pack('<15f', *[float(100 + v) for v in range(1, 16)])
sys.stdout.write(out.hex())
)";
    const auto hex = RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    return hex ? QByteArray::fromHex(*hex) : QByteArray();
}

StreamGridRecord PointWith(float amplitude, float eastPhase, float northPhase)
{
    StreamGridRecord p;
    p.Lat = 50.5f;
    p.Lon = -1.5f;
    p.East[StreamGridRecord::M2Amplitude] = amplitude;
    p.East[StreamGridRecord::M2Phase] = eastPhase;
    p.North[StreamGridRecord::M2Amplitude] = amplitude;
    p.North[StreamGridRecord::M2Phase] = northPhase;
    return p;
}

TEST(StreamGridFile, EveryRecordAsPythonPacksIt)
{
    const QByteArray bytes = PythonGridFile();
    ASSERT_EQ(bytes.size(), 312);
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("HarmTS/Sample Chart.l27")), bytes + QByteArray(40, '\0'));
    ScriptedMessages messages;
    QList<StreamGridRecord> grid;
    QList<GridStreamResult> results;
    ASSERT_TRUE(LoadStreamGrid(dir.filePath(QStringLiteral("HarmTS")), QStringLiteral("Sample Chart.l27"), 2026, 100, 12,
                               grid, results));
    // Both records, the last one too; the 40 bytes after them are no record and are named.
    ASSERT_EQ(grid.size(), 2);
    ASSERT_EQ(results.size(), 2);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("part-record of 40 bytes")));
    const StreamGridRecord &two = grid[1];
    EXPECT_FLOAT_EQ(two.Lat, 50.2f);
    EXPECT_EQ(two.Id, QStringLiteral("GRID-2      "));
    EXPECT_EQ(two.East[StreamGridRecord::M2Amplitude], 4); // byte 28
    EXPECT_EQ(two.East[StreamGridRecord::O1Phase], 22);    // byte 64
    EXPECT_EQ(two.Id2, QStringLiteral("NORTH-2     "));
    EXPECT_EQ(two.North[StreamGridRecord::M2Amplitude], 102); // byte 100
    EXPECT_EQ(two.North[StreamGridRecord::O1Phase], 111);     // byte 136
    EXPECT_EQ(results[1].Id, two.Id);
    EXPECT_EQ(grid[0].ToBytes() + grid[1].ToBytes(), bytes);
}

TEST(StreamGridFile, IdentifiersOfEveryScriptReadBackAsWritten)
{
    const std::pair<QString, QString> ids[] = {{QStringLiteral("Карта-1"), QStringLiteral("Север-1")},
                                               {QStringLiteral("Łódź"), QStringLiteral("Łódź N")},
                                               {QStringLiteral("海図"), QStringLiteral("海図 北")}};
    for (const auto &[east, north] : ids) {
        SCOPED_TRACE(east.toStdString());
        StreamGridRecord point = PointWith(1, 0, 90);
        point.Id = east;
        point.Id2 = north;
        const StreamGridRecord back = StreamGridRecord::FromBytes(point.ToBytes());
        EXPECT_EQ(back.Id.trimmed(), east);
        EXPECT_EQ(back.Id2.trimmed(), north);
    }
}

TEST(StreamGridStreams, RateAndDirectionFromTheComponents)
{
    // Equal east and north tides run along the diagonal: towards 045 or 225 degrees.
    const GridStreamResult diagonal = ComputeGridStreams({PointWith(1.5f, 40, 40)}, 2026, 100, 9.5f)[0];
    EXPECT_NEAR(diagonal.East, diagonal.North, 1e-6);
    EXPECT_NEAR(diagonal.Rate, std::sqrt(2.0) * std::abs(diagonal.East), 1e-5);
    const double d = diagonal.Direction;
    EXPECT_TRUE(std::abs(d - 45) < 1e-3 || std::abs(d - 225) < 1e-3) << d;
    EXPECT_FLOAT_EQ(diagonal.DirectionRadians, float(d * 0.017453293));

    // A quarter period apart the stream turns round the compass at a steady rate.
    std::vector<double> rates;
    for (float t : {1.0f, 4.0f, 7.0f, 10.0f})
        rates.push_back(ComputeGridStreams({PointWith(1.0f, 0, 90)}, 2026, 100, t)[0].Rate);
    for (double r : rates)
        EXPECT_NEAR(r, rates[0], 0.02);

    // Midnight is taken as one minute past, on a copy of the time.
    const StreamGridRecord p = PointWith(1.2f, 10, 70);
    float midnight = 0;
    EXPECT_EQ(ComputeStreamComponent(p, true, 2026, 100, midnight), ComputeStreamComponent(p, true, 2026, 100, 1.0f / 60));
    EXPECT_EQ(midnight, 0);
    EXPECT_EQ(ComputeGridStreams({StreamGridRecord{}}, 2026, 100, 5)[0].Rate, 0);
}

TEST(StreamsText, FixedWidthLinesWithAHeaderFirst)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QString folder = dir.filePath(QStringLiteral("VelmoraFiles/TidalComponents"));
    ASSERT_TRUE(SaveStreamsText(folder, QStringLiteral("9999-1.txt"), QStringLiteral("50.42.00N"),
                                QStringLiteral("001.33.54W"), QStringLiteral("12/03/2026 extra"), QStringLiteral("10:30"),
                                QStringLiteral("1.25")));
    ASSERT_TRUE(SaveStreamsText(folder, QStringLiteral("9999-1.txt"), QStringLiteral("ignored"), QStringLiteral("ignored"),
                                QStringLiteral("12/03/2026"), QStringLiteral("11:00"), QStringLiteral("-0.75")));
    const QByteArray text = ReadBytes(folder + QStringLiteral("/9999-1.txt"));
    EXPECT_EQ(text, QByteArray("50.42.00N ,001.33.54W     \r\n"
                               "12/03/2026,10:30   ,1.25  \r\n"
                               "12/03/2026,11:00   ,-0.75 \r\n"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // A folder that cannot be made: the failure is told and nothing is written.
    WriteBytes(dir.filePath(QStringLiteral("blocked")), "a file");
    EXPECT_FALSE(SaveStreamsText(dir.filePath(QStringLiteral("blocked")), QStringLiteral("x.txt"), {}, {}, {}, {}, {}));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Error saving stream to text \n")));
}

} // namespace
