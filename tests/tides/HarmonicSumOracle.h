#pragma once
// An independent harmonic sum of a port's tide: every constituent that the simplified method's
// four groups stand for, in double precision, with the speed, equilibrium argument and node
// factor of the libtcd tide database (Debian xtide-data), and the ratios and offsets of the
// method typed in here. The monthly tables of the port record enter as the method means them:
// the mean level Z0 + DeltaZ0 of the month, and the whole M2 group scaled by MonthlyM2H / M2H.
// Needs libtcd; its users compile it only when VELMORA_HAVE_LIBTCD is set.

#include "tides/HarmonicConstants.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora::test {

class HarmonicSum {
public:
    struct Event {
        double t; // hours after 0:00 UTC on 1 January of the year
        bool high;
    };

    // The port's sum for a year; nothing (the reason in `error`) when libtcd lacks the year.
    static std::optional<HarmonicSum> For(int year, const HarmonicConstantsRecord &port, QString *error);

    // The height t hours after 0:00 UTC on 1 January, with the tables of `month` (1 to 12).
    double height(double t, int month) const;
    double slope(double t, int month) const;
    // High and low waters between two times, found to a fraction of a second.
    std::vector<Event> events(double from, double to, int month) const;

private:
    struct Wave {
        double amplitude;
        double speed;
        double phase;
        bool m2Group;
    };
    std::vector<Wave> m_waves;
    HarmonicConstantsRecord m_port;
};

} // namespace velmora::test
