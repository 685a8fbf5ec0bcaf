/*
 * Writes a Diamond as 49 singles, the seven header fields and then the stream table column by
 * column, and FromBytes reads them back in the same order. Diamonds() and RefPortList() each hold
 * one process-wide list, made on first use with its reserved zero entry.
 */
#include "records/Diamond.h"

#include "platform/FixedRecord.h"

namespace velmora {

QByteArray Diamond::ToBytes() const
{
    RecordWriter w;
    for (float v : {chartNumber, DiaRef, RefPort, Sprange, Nprange, lat, Lon})
        w.single(v);
    // Column c, slot s lies at byte 28 + (c * 14 + s) * 4, so the first spring rate starts at byte
    // 84.
    for (int column = 0; column < 3; ++column)
        for (int slot = 0; slot < kHourSlots; ++slot)
            w.single(StreamTable[size_t(slot)][size_t(column)]);
    return w.data();
}

Diamond Diamond::FromBytes(QByteArrayView bytes)
{
    RecordReader r(bytes);
    Diamond d;
    for (float *field : {&d.chartNumber, &d.DiaRef, &d.RefPort, &d.Sprange, &d.Nprange, &d.lat, &d.Lon})
        *field = r.single();
    for (int column = 0; column < 3; ++column)
        for (int slot = 0; slot < kHourSlots; ++slot)
            d.StreamTable[size_t(slot)][size_t(column)] = r.single();
    return d;
}

QList<Diamond> &Diamonds()
{
    static QList<Diamond> diamonds{Diamond{}};
    return diamonds;
}

QList<int16_t> &RefPortList()
{
    static QList<int16_t> ports{0};
    return ports;
}

} // namespace velmora
