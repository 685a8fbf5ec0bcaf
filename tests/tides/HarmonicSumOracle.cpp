/*
 * Builds an independent tide height as a sum of twenty constituents. Each constituent takes its
 * speed, equilibrium argument and node factor for the year from TcdConstituents. Its amplitude and
 * phase come from the port's constants for its group, scaled by a fixed ratio and shifted by a
 * fixed offset. For sets up the waves once. height and slope then sum cosines and their
 * derivatives at a time in hours from the start of the year, and events bisects the sign changes
 * of the slope to find high and low waters.
 */
#include "HarmonicSumOracle.h"

#include "LibtcdOracle.h"

#include <cmath>
#include <string>

namespace velmora::test {

namespace {

enum class Group { M2, S2, K1, O1 };

// Each constituent: its group, its amplitude relative to the group's main constituent, and the
// constant the method adds to its argument.
struct OracleTerm {
    const char *name;
    Group group;
    double ratio;
    double offset;
};
// There are seven terms in the M2 group, three in S2, five in K1 and five in O1. Only M2-group
// terms carry an offset: 30, 15 or -15 degrees.
const OracleTerm kTerms[] = {
    {"2N2", Group::M2, 0.02534, 30},  {"MU2", Group::M2, 0.03057, 30},   {"N2", Group::M2, 0.19146, 15},
    {"NU2", Group::M2, 0.03636, 15},  {"M2", Group::M2, 1, 0},           {"LDA2", Group::M2, 0.00738, -15},
    {"L2", Group::M2, 0.02827, -15},  {"T2", Group::S2, 0.05861, 0},     {"S2", Group::S2, 1, 0},
    {"K2", Group::S2, 0.27215, 0},    {"PI1", Group::K1, 0.01939, 0},    {"P1", Group::K1, 0.33093, 0},
    {"K1", Group::K1, 1, 0},          {"PHI1", Group::K1, 0.01424, 0},   {"J1", Group::K1, 0.05591, 0},
    {"2Q1", Group::O1, 0.02534, 0},   {"SIG1", Group::O1, 0.03056, 0},   {"Q1", Group::O1, 0.1946, 0},
    {"RHO1", Group::O1, 0.03637, 0},  {"O1", Group::O1, 1, 0},
};

constexpr double kRad = M_PI / 180;

} // namespace

std::optional<HarmonicSum> HarmonicSum::For(int year, const HarmonicConstantsRecord &port, QString *error)
{
    std::vector<std::string> names;
    for (const OracleTerm &term : kTerms)
        names.emplace_back(term.name);
    const auto tcd = TcdConstituents(year, names, error);
    // If any constituent cannot be looked up, no sum is built.
    if (!tcd)
        return std::nullopt;
    HarmonicSum sum;
    sum.m_port = port;
    for (const OracleTerm &term : kTerms) {
        double H = 0;
        double g = 0;
        switch (term.group) {
        case Group::M2: H = port.M2H, g = port.M2g; break;
        case Group::S2: H = port.S2H, g = port.S2g; break;
        case Group::K1: H = port.K1H, g = port.K1g; break;
        case Group::O1: H = port.O1H, g = port.O1g; break;
        }
        const TcdConstituent &c = tcd->at(term.name);
        // The amplitude is ratio × group H × node factor, and the phase is equilibrium + offset -
        // g. For example, N2 gets 0.19146 × M2H × its node factor, with 15 degrees added.
        sum.m_waves.push_back({term.ratio * H * c.nodeFactor, c.speed, c.equilibrium + term.offset - g,
                               term.group == Group::M2});
    }
    return sum;
}

double HarmonicSum::height(double t, int month) const
{
    const size_t m = size_t(month - 1);
    // month must be 1 to 12, as it indexes the monthly arrays. M2-group waves are scaled by the
    // month's M2H over the port's M2H; for example, 2.1 over 2.0 gives 1.05. A zero M2H keeps the
    // scale at 1 instead of dividing by zero.
    const double m2Scale = m_port.M2H == 0 ? 1 : double(m_port.MonthlyM2H[m]) / m_port.M2H;
    // The mean level is Z0 plus the month's DeltaZ0.
    double h = double(m_port.Z0) + m_port.DeltaZ0[m];
    for (const Wave &w : m_waves)
        h += (w.m2Group ? m2Scale : 1) * w.amplitude * std::cos((w.phase + w.speed * t) * kRad);
    return h;
}

double HarmonicSum::slope(double t, int month) const
{
    const size_t m = size_t(month - 1);
    const double m2Scale = m_port.M2H == 0 ? 1 : double(m_port.MonthlyM2H[m]) / m_port.M2H;
    double s = 0;
    for (const Wave &w : m_waves)
        s -= (w.m2Group ? m2Scale : 1) * w.amplitude * w.speed * kRad * std::sin((w.phase + w.speed * t) * kRad);
    return s;
}

std::vector<HarmonicSum::Event> HarmonicSum::events(double from, double to, int month) const
{
    std::vector<Event> found;
    // The scan moves in one-minute steps; 40 bisections then shrink each bracket to 1/60 hour
    // divided by 2^40.
    const double step = 1.0 / 60;
    for (double a = from; a < to; a += step) {
        double lo = a;
        double hi = a + step;
        const double sa = slope(lo, month);
        if ((sa > 0) == (slope(hi, month) > 0))
            continue;
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2;
            ((slope(mid, month) > 0) == (sa > 0) ? lo : hi) = mid;
        }
        // A slope that was rising before the turning marks a high water.
        found.push_back({(lo + hi) / 2, sa > 0});
    }
    return found;
}

} // namespace velmora::test
