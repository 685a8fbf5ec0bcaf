// The wind triangle of the true and apparent wind window against the test's own vector sums.

#include "wind/TrueApparentWind.h"

#include <QRandomGenerator>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Winds as complex numbers east + i north of where they come from; the boat's own motion adds a
// wind from dead ahead (direction 0) of its speed.
std::complex<double> FromVector(double directionDegrees, double speed)
{
    const double r = directionDegrees * M_PI / 180;
    return {speed * std::sin(r), speed * std::cos(r)};
}

double Bearing(std::complex<double> v)
{
    const double d = std::atan2(v.real(), v.imag()) * 180 / M_PI;
    return d < 0 ? d + 360 : d;
}

TEST(WindTriangle, WorkedCases)
{
    const struct {
        float direction, speed, boat;
        const char *speedText, *directionText;
    } apparent[] = {{90, 10, 5, "11.2", "063"}, {270, 10, 5, "11.2", "297"}, {180, 10, 5, "5.0", "180"},
                    {180, 10, 15, "5.0", "000"}, {0, 10, 5, "15.0", "000"},  {45, 0, 5, "5.0", "000"}};
    for (const auto &c : apparent) {
        SCOPED_TRACE(testing::Message() << c.speed << " kn from " << c.direction << ", boat " << c.boat);
        const WindVector w = ApparentWindOf(c.direction, c.speed, c.boat);
        EXPECT_EQ(WindSpeedText(w.speed), QLatin1String(c.speedText));
        EXPECT_EQ(WindDirectionText(w.direction), QLatin1String(c.directionText));
    }
    const WindVector t = TrueWindOf(63, 11.2f, 5);
    EXPECT_EQ(WindSpeedText(t.speed), QStringLiteral("10.0"));
    EXPECT_EQ(WindDirectionText(t.direction), QStringLiteral("090"));
}

TEST(WindTriangle, AgreesWithVectorSums)
{
    QRandomGenerator random(18);
    for (int n = 0; n < 2000; ++n) {
        const float direction = float(random.bounded(360.0));
        const float speed = float(random.bounded(40.0));
        const float boat = float(0.5 + random.bounded(14.5));
        SCOPED_TRACE(testing::Message() << speed << " kn from " << direction << ", boat " << boat);
        const std::complex<double> felt = FromVector(direction, speed) + FromVector(0, boat);
        const WindVector a = ApparentWindOf(direction, speed, boat);
        ASSERT_NEAR(a.speed, std::abs(felt), 1e-4);
        ASSERT_NEAR(std::remainder(a.direction - Bearing(felt), 360.0), 0, 2e-3);
        ASSERT_GE(a.direction, 0);
        ASSERT_LT(a.direction, 360);
        // And back: the true wind of that apparent wind.
        const WindVector t = TrueWindOf(a.direction, a.speed, boat);
        ASSERT_NEAR(t.speed, speed, 2e-3);
        if (speed > 0.1f) {
            ASSERT_NEAR(std::remainder(t.direction - direction, 360.0), 0, 0.05);
        }
    }
}

TEST(WindTriangle, DirectionOfVectorAtTheAxes)
{
    EXPECT_EQ(DirectionOfVector(1, 0), 90);
    EXPECT_EQ(DirectionOfVector(-1, 0), 270);
    EXPECT_EQ(DirectionOfVector(0, 0), 0);
    EXPECT_EQ(DirectionOfVector(0, -1), 180);
    EXPECT_EQ(DirectionOfVector(-1e-9f, 1), 0) << "never 360";
}

} // namespace
} // namespace velmora
