// The course-over-ground waypoint list as a user may leave it after editing, or paste into it.

#include "FuzzSupport.h"
#include "records/GpxModel.h"
#include "waypointwindows/CogWaypoints.h"
#include "waypointwindows/WaypointTexts.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString list = DecodeTextFile(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QList<GpxWaypoint> waypoints = ParseCogList(list);
    for (const GpxWaypoint &w : waypoints) {
        fuzz::Require(!w.name.trimmed().isEmpty());
        fuzz::Require(std::isfinite(w.lat) && std::fabs(w.lat) <= 90 && std::isfinite(w.lon) && std::fabs(w.lon) <= 180);
    }
    // The file made of them is GPX that the program's own reader takes back whole.
    GpxSet set;
    ResetGpxSet(set);
    fuzz::Require(ReadGpxDocument(CogGpxDocument(waypoints), set, false).status == GpxReadStatus::Read);
    fuzz::Require(set.waypoints.size() == waypoints.size() + 1);
    return 0;
}
