// Harmonic stream grid files (".l27") as a damaged disk or another program might leave them.

#include "FuzzSupport.h"
#include "streams/HarmonicStreamGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("fuzz.l27"));
    const auto file = ReadStreamGridFile(path);
    if (!file)
        return 0;
    ComputeGridStreams(file->Records.mid(0, 64), 2026, 100, 12.5f);
    for (const StreamGridRecord &record : file->Records.mid(0, 64))
        if (StreamGridRecord::FromBytes(record.ToBytes()).ToBytes() != record.ToBytes())
            __builtin_trap();
    fuzz::TakeMessageCount();
    return 0;
}
