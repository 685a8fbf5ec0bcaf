// Text files of waypoint lines for the older record files, as another program or an editor may
// have written them.

#include "FuzzSupport.h"
#include "waypointwindows/TextFileImport.h"
#include "waypointwindows/WaypointTexts.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QStringList lines =
        SplitTextLines(DecodeTextFile(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    ImportLinesValid(lines);
    QList<ImportedPoint> points;
    for (const QString &entry : ImportListEntries(lines)) {
        const ImportedPoint point = ImportEntryPoint(entry, true, 5);
        fuzz::Require(std::isfinite(point.point.lat) && std::fabs(point.point.lat) <= 90);
        fuzz::Require(std::isfinite(point.point.lon) && std::fabs(point.point.lon) <= 180);
        points.append(point);
        ImportEntryPoint(entry, false, 5);
    }
    fuzz::Require(RteFileBytes(points).size() == 47 * points.size());
    fuzz::Require(WayFileBytes(points).size() == 43 * points.size());
    return 0;
}
