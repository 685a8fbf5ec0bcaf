// The own boat's projected positions against RhumbSolve on a sphere of one nautical mile to the
// minute (R = 6366707.02 m): distances and bearings of dead-reckoned runs, due east exactly,
// and the tidal drift taken once at the start and the prediction time.

#include "instruments/BoatAhead.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace velmora::test {
namespace {

// Converts RhumbSolve's distances in metres to nautical miles, and miles back to metres for the
// direct queries.
constexpr double kMetresPerMile = 1852.0;

// RhumbSolve on the sphere whose minute of arc is a nautical mile.
std::optional<QList<QList<double>>> Rhumb(const QStringList &lines, bool inverse)
{
    // "-e 6366707.02 0" gives a sphere of that radius with flattening 0, and "-p 9" asks for nine
    // decimals. With "-i", each line "lat1 lon1 lat2 lon2" gives back the azimuth and distance.
    // Without it, "lat1 lon1 azi distance" gives back lat2 and lon2.
    QStringList arguments = {QStringLiteral("-e"), QStringLiteral("6366707.02"), QStringLiteral("0"),
                             QStringLiteral("-p"), QStringLiteral("9")};
    if (inverse)
        arguments << QStringLiteral("-i");
    const std::optional<QByteArray> out =
        RunOracle(QStringLiteral("RhumbSolve"), arguments, lines.join(u'\n').toLatin1() + '\n');
    if (!out)
        return std::nullopt;
    QList<QList<double>> rows;
    // trimmed() drops the final newline so no empty row is added, and simplified() merges runs of
    // blanks so split gives no empty fields. Row i answers input line i.
    for (const QByteArray &line : out->trimmed().split('\n')) {
        QList<double> row;
        for (const QByteArray &field : line.simplified().split(' '))
            row << field.toDouble();
        rows << row;
    }
    return rows;
}

class BoatAhead : public ::testing::Test {
protected:
    // Clears the stream source so that a lambda capturing a test's locals is not called after that
    // test ends.
    void TearDown() override { SetAheadStreamSource(nullptr); }
    InstrumentsHome m_home;
};

TEST_F(BoatAhead, RunsUpToThirtyMilesAreRhumbSolvesWithinHalfAPercent)
{
    // The fixed seed makes the 300 runs the same on every test run.
    QRandomGenerator random(2209);
    struct Run {
        float lat, lon, minutes, speed, course;
        GeoPoint ahead;
    };
    QList<Run> runs;
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        // Latitude is within ±59, minutes run from 1 to 60, and speed from 0.5 to 30 knots. The
        // longest run is therefore 30 knots for 60 minutes, which is 30 miles.
        Run r{float(random.bounded(118.0) - 59), float(random.bounded(358.0) - 179), float(1 + random.bounded(59.0)),
              float(0.5 + random.bounded(29.5)), float(random.bounded(360.0)), {}};
        r.ahead = ProjectPosition(r.lat, r.lon, r.minutes, r.speed, r.course, AheadDrift{});
        runs << r;
        lines << QStringLiteral("%1 %2 %3 %4").arg(r.lat, 0, 'f', 9).arg(r.lon, 0, 'f', 9).arg(r.ahead.lat, 0, 'f', 9)
                     .arg(r.ahead.lon, 0, 'f', 9);
    }
    const auto solved = Rhumb(lines, true);
    ASSERT_TRUE(solved);
    ASSERT_EQ(solved->size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        // Distance run is speed times minutes over 60, for example 12 knots for 30 minutes is 6
        // miles. The extra 1e-4 miles keeps the bound above zero on the shortest runs.
        const double miles = r.speed * r.minutes / 60.0;
        SCOPED_TRACE(lines[i].toStdString());
        // Mid-latitude sailing with the start latitude's cosine against the true rhumb line.
        EXPECT_NEAR((*solved)[i][1] / kMetresPerMile, miles, miles * 0.005 + 1e-4);
    }
}

TEST_F(BoatAhead, DueEastIsTheRhumbLineToSinglePrecision)
{
    QStringList lines;
    QList<GeoPoint> ours;
    for (const float lat : {-59.5f, -20.0f, 0.25f, 50.5f, 59.9f}) {
        for (const float miles : {1.0f, 6.0f, 30.0f}) {
            // Sixty minutes at "miles" knots covers exactly that many miles on 090. The same run
            // goes to RhumbSolve in metres.
            ours << ProjectPosition(lat, -1.5f, 60, miles, 90, AheadDrift{});
            lines << QStringLiteral("%1 -1.5 90 %2").arg(lat, 0, 'f', 9).arg(miles * kMetresPerMile, 0, 'f', 6);
        }
    }
    const auto solved = Rhumb(lines, false);
    ASSERT_TRUE(solved);
    for (int i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        // The latitude should not move at all, and the longitude may differ only by float
        // rounding.
        EXPECT_NEAR(ours[i].lat, (*solved)[i][0], 2e-6);
        EXPECT_NEAR(ours[i].lon, (*solved)[i][1], 4e-6);
    }
}

TEST_F(BoatAhead, StreamDriftIsTakenOnceAtTheStartAndThePredictionTime)
{
    struct Call {
        float lat, lon, hours;
        int16_t day, year;
    };
    QList<Call> calls;
    // Each call is recorded, and the source always returns 2 knots on 045.
    SetAheadStreamSource([&](float lat, float lon, float hours, int16_t day, int16_t year) {
        calls << Call{lat, lon, hours, day, year};
        return AheadStream{2.0f, 45.0f};
    });
    ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    config.UseTidalStreams = -1;
    config.AheadPlotInterval = 10;
    state.SelectedTimeOfDay = 13.5f;
    state.SelectedDayOfYear = 165;
    state.SelectedYear = 2025;
    state.GPSLat = 50.5f;
    state.GPSLon = -1.25f;
    // With the boat at rest, every change of position comes from the drift alone.
    state.GPSSpeed = 0;
    state.GPSCourse = 270;
    ComputeBoatAhead(config, state);

    // The six points, at 10-minute intervals, ask the source only with the start position and the
    // selected time, never with a projected position or a later time.
    ASSERT_EQ(calls.size(), 6);
    for (const Call &c : calls) {
        EXPECT_EQ(c.lat, 50.5f);
        EXPECT_EQ(c.lon, -1.25f);
        EXPECT_EQ(c.hours, 13.5f);
        EXPECT_EQ(c.day, 165);
        EXPECT_EQ(c.year, 2025);
    }
    // At rest the boat drifts along the stream: 2 kn for 10 to 60 minutes on 045.
    QStringList lines;
    const BoatAheadArray &points = BoatAheadPoints();
    EXPECT_EQ(points[0].lat, 50.5f);
    for (int i = 1; i <= 6; ++i)
        lines << QStringLiteral("50.5 -1.25 %1 %2").arg(points[i].lat, 0, 'f', 9).arg(points[i].lon, 0, 'f', 9);
    const auto solved = Rhumb(lines, true);
    ASSERT_TRUE(solved);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // The bearing must be within half a degree of 045. The distance must be 2 knots times 10·i
        // minutes within 0.5%, for example i = 3 gives 1 mile.
        EXPECT_NEAR((*solved)[i - 1][0], 45.0, 0.5);
        EXPECT_NEAR((*solved)[i - 1][1] / kMetresPerMile, 2.0 * 10 * i / 60, 0.005 * 2.0 * 10 * i / 60);
    }

    // Streams switched off in the calculations, no source, or a source that fails: no drift.
    const auto atRest = [&] {
        ComputeBoatAhead(config, state);
        for (const GeoPoint &p : BoatAheadPoints()) {
            EXPECT_EQ(p.lat, 50.5f);
            EXPECT_EQ(p.lon, -1.25f);
        }
    };
    // The first of three no-drift cases is streams switched off. A source that throws and an
    // absent source come next, and each must leave every point at the start.
    config.UseTidalStreams = 0;
    atRest();
    config.UseTidalStreams = -1;
    SetAheadStreamSource([](float, float, float, int16_t, int16_t) -> AheadStream {
        throw std::runtime_error("no stream here");
    });
    atRest();
    SetAheadStreamSource(nullptr);
    atRest();
}

TEST_F(BoatAhead, SixKnotsDueEastForTenMinuteIntervalsIsOneToSixMiles)
{
    ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    config.UseTidalStreams = 0;
    config.AheadPlotInterval = 10;
    state.GPSLat = 50.5f;
    state.GPSLon = -1.25f;
    state.GPSSpeed = 6;
    state.GPSCourse = 90;
    ComputeBoatAhead(config, state);
    QStringList lines;
    for (int i = 1; i <= 6; ++i)
        lines << QStringLiteral("50.5 -1.25 90 %1").arg(i * kMetresPerMile, 0, 'f', 6);
    const auto solved = Rhumb(lines, false);
    ASSERT_TRUE(solved);
    for (int i = 1; i <= 6; ++i) {
        // A rhumb line due east keeps its latitude, so an exact float match is required.
        EXPECT_EQ(BoatAheadPoints()[size_t(i)].lat, 50.5f);
        EXPECT_NEAR(BoatAheadPoints()[size_t(i)].lon, (*solved)[i - 1][1], 4e-6);
    }
}

} // namespace
} // namespace velmora::test
