// Tidal-stream tables (".tab") as a data provider, an editor or a damaged disk might leave them.

#include "FuzzSupport.h"
#include "streams/TabImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const TabImportResult result = ImportDiamondsFromText(text, -90, 90, -180, 180);
    // Every record written has a position inside the box and a port of the table.
    for (qsizetype i = 1; i < result.Records.size(); ++i) {
        const Diamond &d = result.Records[i];
        if (!(d.lat > -90 && d.lat < 90 && d.Lon > -180 && d.Lon < 180 && d.RefPort < 900))
            __builtin_trap();
    }
    return 0;
}
