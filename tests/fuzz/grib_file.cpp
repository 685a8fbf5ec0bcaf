// GRIB files as a download cut short, a damaged disk or another program might leave them: the
// reader walks every message, decodes what it can and stops at what it cannot read safely.

#include "FuzzSupport.h"
#include "wind/GribReader.h"

namespace {
// Bounds far below the program's: a constant field declares millions of points in a few octets,
// and filling grids of the program's size takes the run's time from everything else. Even grids
// of 100,000 points made some runs ten times slower than others, as the inputs kept happened to
// be large ones. With these the refusals of a grid or an import too large are still reached, at a
// small part of the cost: two grids near the largest fill an import, so the seed of three
// messages on one grid (shared-grid.grb) reaches its refusal with one changed grid size.
constexpr velmora::GribLimits kFuzzLimits{10'000, 20'000};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const GribReadResult read =
        ReadGribBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), {}, kFuzzLimits);
    // Every record's grid is whole: its values are exactly its points.
    for (const GribRecord &r : read.records) {
        if (r.Values.size() != size_t(r.Ni) * size_t(r.Nj))
            __builtin_trap();
    }
    fuzz::TakeMessageCount();
    return 0;
}
