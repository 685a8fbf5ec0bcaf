// GPX files as other programs, damaged disks or hostile senders might write them. Whatever the
// bytes, a file is either read whole or refused; what is read lies on the globe with names and
// descriptions of at most 1000 characters; and a file whose texts were cut says so once.

#include "FuzzSupport.h"
#include "records/GpxModel.h"

#include <cmath>

using velmora::fuzz::Require;

namespace {

void RequirePoint(const velmora::GpxWaypoint &point)
{
    Require(std::isfinite(point.lat) && std::fabs(point.lat) <= 90);
    Require(std::isfinite(point.lon) && std::fabs(point.lon) <= 180);
    Require(point.name.size() <= 1000 && point.desc.size() <= 1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("fuzz.gpx"));
    fuzz::TakeMessageCount();

    GpxSet set;
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set);
    Require(fuzz::TakeMessageCount() == (result.cutTexts > 0 ? 1 : 0));
    if (result.status != GpxReadStatus::Read) {
        // Nothing of a refused file is kept.
        Require(!result.error.isEmpty() && set.waypoints.size() == 1 && set.routes.size() == 1);
        Require(!set.routes[0].HasPoints());
        return 0;
    }
    Require(result.cutTexts >= 0);
    for (qsizetype i = 1; i < set.waypoints.size(); ++i)
        RequirePoint(set.waypoints[i]);
    for (const GpxRoute &route : set.routes) {
        Require(route.name.size() <= 1000);
        for (qsizetype i = 1; i < route.points.size(); ++i)
            RequirePoint(route.points[i]);
    }
    return 0;
}
