#pragma once
// The constituents of the libtcd tide database (Debian xtide-data), read through libtcd: an
// independent source of each constituent's speed, equilibrium argument V0 + u at 0:00 UTC on
// 1 January and mean node factor for a year.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct TcdConstituent {
    double speed = 0;       // degrees per hour
    double equilibrium = 0; // V0 + u, degrees
    double nodeFactor = 0;
};

// Nothing, with `error` set, when the database or one of the names cannot be found.
std::optional<std::map<std::string, TcdConstituent>> TcdConstituents(int year, const std::vector<std::string> &names,
                                                                     QString *error);

} // namespace velmora::test
