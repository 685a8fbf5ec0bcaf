// Diamond files (".l25") as a damaged disk or another program might leave them, through the
// reader, the checks, the stream of each diamond and the CSV export's text.

#include "FuzzSupport.h"
#include "streams/DiamondEditing.h"
#include "streams/DiamondFiles.h"
#include "streams/TidalStreams.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("fuzz.l25"));
    const auto file = ReadDiamondFile(path);
    if (!file)
        return 0;
    RefPortTables tides;
    tides.RefPortRecord = {HarmonicConstantsRecord{}, HarmonicConstantsRecord{}};
    const QList<int16_t> ports{0, 1};
    RefPortStateRecord state;
    state.HighWaterFound = true;
    state.RangeValue = 3;
    for (qsizetype i = 1; i < file->Records.size() && i <= 64; ++i) {
        const Diamond &d = file->Records[i];
        CheckDiamond(d, ports, tides);
        for (int minutes : {-500, -389, -30, 0, 20, 390, 391}) {
            const SlotPosition slot = SlotForMinutesFromHighWater(minutes);
            state.Slot = slot.Slot;
            state.MinutesLeft = slot.MinutesLeft;
            state.MinutesFromHighWater = int16_t(minutes);
            for (StreamEntry entry : {StreamEntry::Display, StreamEntry::Position, StreamEntry::ChosenDiamond}) {
                // A stream given is a number; a record that is not gives none.
                if (const auto s = StreamAtDiamond(d, state, entry); s && !(std::isfinite(s->Rate) && std::isfinite(s->Direction)))
                    __builtin_trap();
            }
        }
    }
    UnusableDiamondLines(file->Records, ports, tides);
    DiamondsCsvText(file->Records);
    fuzz::TakeMessageCount();
    return 0;
}
