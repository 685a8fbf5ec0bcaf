// Route text files (CSV or TXT) as spreadsheets, editors or a damaged disk might leave them.

#include "FuzzSupport.h"
#include "waypointwindows/RouteText.h"
#include "waypointwindows/WaypointTexts.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const RouteTextReading reading = ReadRouteText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    // A failed reading hands back nothing; a good one only points on the globe with a name.
    fuzz::Require(reading.read || reading.points.isEmpty());
    fuzz::Require(!reading.read || !reading.points.isEmpty());
    for (const GpxWaypoint &p : reading.points) {
        fuzz::Require(!p.name.isEmpty());
        fuzz::Require(std::isfinite(p.lat) && std::fabs(p.lat) <= 90 && std::isfinite(p.lon) && std::fabs(p.lon) <= 180);
    }
    // What was read writes out and reads back, every point with a name (the export writes names
    // trimmed, so a name of blanks comes back as none and its line is passed over).
    qsizetype named = 0;
    for (const GpxWaypoint &p : reading.points)
        named += CleanText(p.name).isEmpty() ? 0 : 1;
    if (named > 0) {
        const RouteTextReading again = ReadRouteText(BuildRouteText(reading.points, true));
        fuzz::Require(again.read && again.points.size() == named);
    }
    return 0;
}
