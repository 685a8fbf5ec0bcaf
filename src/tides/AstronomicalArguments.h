#pragma once
// Daily astronomical arguments and nodal factors of the four constituent groups that every
// height prediction uses. Each group folds its smaller constituents in by fixed amplitude
// ratios: M2 with 2N2, mu2, N2, nu2, lambda2 and L2; S2 with T2 and K2; K1 with pi1, P1, phi1
// and J1; O1 with 2Q1, sigma1, Q1 and rho1.
//
// Every intermediate value is single precision, as the published tables were computed, and
// the phases are whole degrees; the callers take each group's speed from the change of its
// phase between two consecutive days.

#include <cstdint>

namespace velmora {

// Mean longitudes in degrees: the Moon (s), the Sun (h), the lunar perigee (p), the lunar
// ascending node (N) and the solar perigee (p1).
struct MeanLongitudes {
    float s = 0;
    float h = 0;
    float p = 0;
    float N = 0;
    float p1 = 0;
};

// At 0 hours of the given day; day 1 is 1 January, and days before or past the year extend
// the count linearly. s, h, p and N are brought into 0..360, p1 is not.
MeanLongitudes DayMeanLongitudes(int16_t year, int16_t dayOfYear);

struct GroupArgument {
    // 360 minus the group's V + u at 0 hours, whole degrees: 0..359 for M2, K1 and O1, 0..360
    // for S2. The group's argument t hours later is g + Phase - speed * t.
    float Phase = 0;
    // The group's nodal factor f, by which a port's amplitude is multiplied.
    float Factor = 0;
};

struct DailyArguments {
    GroupArgument M2;
    GroupArgument S2;
    GroupArgument K1;
    GroupArgument O1;
};

DailyArguments DailyAstronomicalArguments(int16_t year, int16_t dayOfYear);

struct Components {
    float x = 0;
    float y = 0;
};

// x = length * sin(angle), y = length * cos(angle), the angle in degrees.
Components AngleToComponents(float angle, float length);

// The angle of (x, y), 0 to below 360 degrees, measured from the y axis towards the x axis.
float ComponentsToAngle(float x, float y);

struct Polar {
    float radius = 0;
    float angle = 0;
};

// The length and the angle (as ComponentsToAngle) of (x, y).
Polar RectangularToPolar(float x, float y);

} // namespace velmora
