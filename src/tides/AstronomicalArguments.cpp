/*
 * Computes, for a given day, the mean astronomical longitudes and from them the phase and nodal
 * factor of four constituent groups. YearStart gives the longitudes at the start of a year, either
 * from the table or by stepping whole years, and DayMeanLongitudes advances them by the day count.
 * DailyAstronomicalArguments derives the node and perigee corrections, then sums each group's
 * terms as vectors in SumGroup. Every intermediate value passes through Single.
 */
#include "tides/AstronomicalArguments.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

// Mean longitudes at 0 hours on 1 January of the years the tables were made for.
struct YearRow {
    int year;
    float s, h, p, N, p1;
};
constexpr YearRow kYearRows[] = {
    {1991, 100.91f, 280.15f, 77.11f, 299.13f, 282.78f},
    {1992, 230.30f, 279.91f, 117.78f, 279.80f, 282.80f},
    {1993, 12.86f, 280.66f, 158.55f, 260.42f, 282.82f},
    {1994, 142.24f, 280.42f, 199.21f, 241.09f, 282.84f},
    {1995, 271.63f, 280.18f, 239.87f, 221.76f, 282.85f},
    {1996, 41.01f, 279.94f, 280.54f, 202.44f, 282.87f},
    {1997, 183.57f, 280.69f, 321.31f, 183.06f, 282.89f},
    {1998, 312.96f, 280.45f, 1.97f, 163.73f, 282.90f},
    {1999, 82.34f, 280.21f, 42.64f, 144.40f, 282.92f},
    {2000, 211.73f, 279.97f, 83.30f, 125.07f, 282.94f},
};

// Degrees per day.
constexpr float kRateS = 13.176396f;
constexpr float kRateH = 0.985647f;
constexpr float kRateP = 0.111404f;
constexpr float kRateN = float(-0.052954);
constexpr float kRateP1 = 0.000047f;

constexpr double kDegToRadFactor = 0.017453293;

// Rounds to single precision before NormaliseBearing, so the value brought into range is the float
// that is then stored.
float Normalised(double angle)
{
    float a = Single(angle);
    return NormaliseBearing(a);
}

// value + days * rate, in single precision.
float Advance(float value, double days, float rate) { return Single(double(value) + days * double(rate)); }

// Table years return their row as it stands. Other years are walked from 1992 one calendar year at
// a time, with each step normalised; for 2001 the forward loop adds 366, 365, 365, 365, 366, 365,
// 365, 365 and 366 days for the years 1992 to 2000.
MeanLongitudes YearStart(int year)
{
    for (const YearRow &row : kYearRows) {
        if (row.year == year)
            return {row.s, row.h, row.p, row.N, row.p1};
    }
    // Other years step a whole year at a time from the 1992 row, so they carry the rounding of
    // every step, as the published tables for them did.
    const YearRow &base = kYearRows[1];
    MeanLongitudes m{base.s, base.h, base.p, base.N, base.p1};
    auto step = [&m](double days) {
        m.s = Normalised(Advance(m.s, days, kRateS));
        m.h = Normalised(Advance(m.h, days, kRateH));
        m.p = Normalised(Advance(m.p, days, kRateP));
        m.N = Normalised(Advance(m.N, days, kRateN));
        m.p1 = Normalised(Advance(m.p1, days, kRateP1));
    };
    for (int y = base.year; y < year; ++y)
        step(IsLeapYear(y) ? 366 : 365);
    // Stepping back leaves year y - 1, so that year's length sets the step: 1990 is reached by
    // subtracting 365 days for 1991 and then 365 for 1990.
    for (int y = base.year; y > year; --y)
        step(-(IsLeapYear(y - 1) ? 366 : 365));
    return m;
}

// One term of a group: its angle in degrees and its amplitude relative to the group's main
// constituent.
struct Term {
    double angle;
    double amplitude;
};

// Each term becomes an x/y vector of its amplitude at its angle, and the vectors are added in
// single precision. The length of the sum is the group's factor, and 360 minus its bearing,
// rounded half to even to a whole degree, is the phase.
GroupArgument SumGroup(std::initializer_list<Term> terms, bool semidiurnalSolar)
{
    float x = 0;
    float y = 0;
    for (const Term &t : terms) {
        const Components c = AngleToComponents(Normalised(t.angle), Single(t.amplitude));
        x = Single(double(x) + c.x);
        y = Single(double(y) + c.y);
    }
    GroupArgument g;
    g.Factor = Single(std::sqrt(double(x) * x + double(y) * y));
    float phase = Single(360.0 - ComponentsToAngle(x, y));
    if (semidiurnalSolar) {
        // Normalised before the rounding, so S2 alone can come out as 360.
        NormaliseBearing(phase);
        phase = Single(RoundHalfEven(phase));
    } else {
        // Rounding first and normalising after keeps these groups within 0..359: a raw 359.6
        // rounds to 360 and is then normalised, where the S2 order would leave it at 360.
        phase = Single(RoundHalfEven(phase));
        NormaliseBearing(phase);
    }
    g.Phase = phase;
    return g;
}

} // namespace

// Day 1 adds zero days and day 32 adds 31 days of each rate; Advance rounds each result to single
// precision before it is normalised.
MeanLongitudes DayMeanLongitudes(int16_t year, int16_t dayOfYear)
{
    const MeanLongitudes start = YearStart(year);
    const double d = double(dayOfYear) - 1;
    MeanLongitudes m;
    m.s = Normalised(Advance(start.s, d, kRateS));
    m.h = Normalised(Advance(start.h, d, kRateH));
    m.p = Normalised(Advance(start.p, d, kRateP));
    m.N = Normalised(Advance(start.N, d, kRateN));
    m.p1 = Advance(start.p1, d, kRateP1);
    return m;
}

// The u values are node corrections in degrees and the f values are nodal factors, each a short
// series in N, 2N and 3N. L2 instead takes its correction and factor as the bearing and length of
// the vector (a, b), which is built from perigee and node terms.
DailyArguments DailyAstronomicalArguments(int16_t year, int16_t dayOfYear)
{
    const MeanLongitudes m = DayMeanLongitudes(year, dayOfYear);
    const double s = m.s;
    const double h = m.h;
    const double p = m.p;
    const double p1 = m.p1;

    // 2N, 3N and 2p are normalised as degrees before conversion to radians, and the perigee
    // differences are taken from those normalised values.
    const float twoNDeg = Normalised(double(m.N) + m.N);
    const float threeNDeg = Normalised(3.0 * m.N);
    const float twoPDeg = Normalised(double(m.p) + m.p);
    const float N = Single(DegToRad(m.N));
    const float twoN = Single(twoNDeg * kDegToRadFactor);
    const float threeN = Single(threeNDeg * kDegToRadFactor);
    const float twoP = Single(DegToRad(twoPDeg));
    const float twoPminusN = Single(DegToRad(Normalised(double(twoPDeg) - m.N)));
    const float twoPminus2N = Single(DegToRad(Normalised(double(twoPDeg) - twoNDeg)));

    using std::cos;
    using std::sin;
    const float uM2 = Single(-2.14 * sin(N));
    const float uO1 = Single(10.8 * sin(N) - 1.34 * sin(twoN) + 0.19 * sin(threeN));
    const float uK1 = Single(-8.86 * sin(N) + 0.68 * sin(twoN) - 0.07 * sin(threeN));
    const float uJ1 = Single(-12.94 * sin(N) + 1.34 * sin(twoN) - 0.19 * sin(threeN));
    const float uK2 = Single(-17.74 * sin(N) + 0.68 * sin(twoN) - 0.04 * sin(threeN));
    const float fM2 = Single(1.0004 - 0.0373 * cos(N) + 0.0002 * cos(twoN));
    const float fO1 = Single(1.0089 + 0.1871 * cos(N) - 0.0147 * cos(twoN) + 0.0014 * cos(threeN));
    const float fK1 = Single(1.006 + 0.115 * cos(N) - 0.0088 * cos(twoN) + 0.0006 * cos(threeN));
    const float fJ1 = Single(1.0129 + 0.1676 * cos(N) - 0.017 * cos(twoN) + 0.0016 * cos(threeN));
    const float fK2 = Single(1.0246 + 0.2863 * cos(N) + 0.0083 * cos(twoN) - 0.0015 * cos(threeN));
    const float a = Single(-0.25 * sin(twoP) - 0.1102 * sin(twoPminusN) - 0.0156 * sin(twoPminus2N) - 0.037 * sin(N));
    const float b = Single(1 - 0.25 * cos(twoP) - 0.1102 * cos(twoPminusN) - 0.0156 * cos(twoPminus2N) - 0.037 * cos(N));
    const float uL2 = ComponentsToAngle(a, b);
    const float fL2 = Single(std::sqrt(double(a) * a + double(b) * b));

    DailyArguments args;
    // The constant offsets of the M2 group and the h terms of T2 and pi1 are those of the
    // published method, not the textbook arguments.
    args.M2 = SumGroup({{2 * h - 4 * s + 2 * p + 30 + uM2, 0.02534 * fM2},
                        {4 * h - 4 * s + 30 + uM2, 0.03057 * fM2},
                        {2 * h - 3 * s + p + 15 + uM2, 0.19146 * fM2},
                        {4 * h - 3 * s - p + 15 + uM2, 0.03636 * fM2},
                        {2 * h - 2 * s + uM2, fM2},
                        {-s + p + 180 - 15 + uM2, 0.00738 * fM2},
                        {2 * h - s - p + 180 - 15 + uL2, 0.02827 * fL2}},
                       false);
    // S2 is the only group summed with the semidiurnal rounding. Its main term has angle 0 and
    // amplitude 1, so only the T2 and K2 terms turn its vector off the y axis and change its
    // length from 1.
    args.S2 = SumGroup({{-h + p1, 0.05861}, {0, 1}, {2 * h + uK2, 0.27215 * fK2}}, true);
    args.K1 = SumGroup({{-2 * h + p1 - 90, 0.01939},
                        {-h - 90, 0.33093},
                        {h + 90 + uK1, fK1},
                        {3 * h + 90, 0.01424},
                        {h + s - p + 90 + uJ1, 0.05591 * fJ1}},
                       false);
    args.O1 = SumGroup({{h - 4 * s + 2 * p - 90 + uO1, 0.02534 * fO1},
                        {3 * h - 4 * s - 90 + uO1, 0.03056 * fO1},
                        {h - 3 * s + p - 90 + uO1, 0.1946 * fO1},
                        {3 * h - 3 * s - p - 90 + uO1, 0.03637 * fO1},
                        {h - 2 * s - 90 + uO1, fO1}},
                       false);
    return args;
}

// Bearings run from the y axis towards x, so angle 90 with length 2 gives x = 2 and y close to 0.
Components AngleToComponents(float angle, float length)
{
    const float radians = Single(double(angle) * kPi / 180);
    return {Single(double(length) * std::sin(radians)), Single(double(length) * std::cos(radians))};
}

// Each quadrant takes the arctangent of a positive ratio and adds the quadrant's starting angle,
// so (1, -1) takes the second branch and gives 45 + 90 = 135 degrees. The axis cases avoid
// dividing by zero; (0, 0) gives 0, as does any pair that no branch matches, such as one holding
// NaN.
float ComponentsToAngle(float x, float y)
{
    double radians = 0;
    if (x > 0 && y > 0)
        radians = std::atan(double(x) / y);
    else if (x > 0 && y < 0)
        radians = std::atan(std::fabs(double(y) / x)) + kPi / 2;
    else if (x < 0 && y < 0)
        radians = std::atan(std::fabs(double(x) / y)) + kPi;
    else if (x < 0 && y > 0)
        radians = std::atan(std::fabs(double(y) / x)) + kThreeHalvesPi;
    else if (x == 0 && y >= 0)
        radians = 0;
    else if (y == 0 && x > 0)
        radians = kPi / 2;
    else if (x == 0 && y < 0)
        radians = double(float(kPi));
    else if (y == 0 && x < 0)
        radians = kThreeHalvesPi;
    return Single(radians * kDegreesPerRadian);
}

Polar RectangularToPolar(float x, float y)
{
    return {Single(std::sqrt(double(x) * x + double(y) * y)), ComponentsToAngle(x, y)};
}

} // namespace velmora
