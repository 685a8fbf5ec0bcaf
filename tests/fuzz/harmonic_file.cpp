// Harmonic constants files as a damaged disk or another program might leave them.

#include "FuzzSupport.h"
#include "tides/HarmonicConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("fuzz.hc"));
    if (const auto records = ReadHarmonicFile(path)) {
        for (int n = 1; n <= records->size() && n <= 64; ++n)
            ReadHarmonicRecord(path, n);
    }
    fuzz::TakeMessageCount();
    return 0;
}
