// GRIB files as a download cut short, a damaged disk or another program might leave them: the
// reader walks every message, decodes what it can and stops at what it cannot read safely.

#include "FuzzSupport.h"
#include "wind/GribReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const GribReadResult read = ReadGribBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Every record's grid is whole: its values are exactly its points.
    for (const GribRecord &r : read.records) {
        if (r.Values.size() != size_t(r.Ni) * size_t(r.Nj))
            __builtin_trap();
    }
    fuzz::TakeMessageCount();
    return 0;
}
