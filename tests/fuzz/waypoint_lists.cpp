// The waypoint lists of the leg set-up windows, from GPX files and from the older ".way" files,
// as a damaged disk or another program might leave them. The first byte picks the kind, the rest
// is the file. A file is listed whole or refused with one message; every listed waypoint lies on
// the globe and makes its list item.

#include "FuzzSupport.h"
#include "passage/LegSetup.h"

#include <cmath>

using velmora::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    if (size == 0)
        return 0;
    const bool gpx = (data[0] & 1) != 0;
    const QString path =
        fuzz::WriteInput(data + 1, size - 1, gpx ? QStringLiteral("list.gpx") : QStringLiteral("list.way"));
    fuzz::TakeMessageCount();

    const std::optional<QList<GpxWaypoint>> list = gpx ? ReadGpxWaypointList(path) : ReadWayWaypointList(path);
    const int messages = fuzz::TakeMessageCount();
    if (!list) {
        Require(messages == 1);
        return 0;
    }
    // A GPX file whose texts were cut says so once and is still listed.
    Require(messages <= (gpx ? 1 : 0));
    for (const GpxWaypoint &w : *list) {
        Require(std::isfinite(w.lat) && std::fabs(w.lat) <= 90);
        Require(std::isfinite(w.lon) && std::fabs(w.lon) <= 180);
        Require(!(gpx ? GpxWaypointItem(w) : WayWaypointItem(w)).isEmpty());
    }
    return 0;
}
