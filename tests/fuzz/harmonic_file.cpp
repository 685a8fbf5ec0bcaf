// Harmonic constants files as a damaged disk or another program might leave them. Whatever the
// bytes, a record is either refused as damaged, and said to be, or predicts finite heights; a
// trailing fragment is always reported; and the chart's port list never shows a damaged record.

#include "FuzzSupport.h"
#include "records/ConfigurationRecord.h"
#include "tides/HarmonicConstants.h"
#include "tides/RefPortCurves.h"
#include "tides/TideHtPrediction.h"

#include <QDir>
#include <cmath>
#include <cstring>

using velmora::fuzz::Require;

namespace {

constexpr int kRecord = velmora::HarmonicConstantsRecord::RecordSize;

// The record's numbers straight from its bytes: 3 singles at 36, then 37 from 49.
bool EveryNumberFinite(const uint8_t *record, size_t available)
{
    if (available < size_t(kRecord))
        return false;
    for (size_t offset : {36u, 40u, 44u}) {
        float value;
        std::memcpy(&value, record + offset, 4);
        if (!std::isfinite(value))
            return false;
    }
    for (size_t offset = 49; offset + 4 <= size_t(kRecord); offset += 4) {
        float value;
        std::memcpy(&value, record + offset, 4);
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    static const bool folder = QDir(fuzz::ScratchFolder()).mkpath(QStringLiteral("TS"));
    Require(folder);
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("TS/fuzz.hc"));

    QString error;
    HarmonicFileFaults faults;
    const auto records = ReadHarmonicFile(path, &error, &faults);
    Require(records.has_value());
    const size_t tail = size % kRecord;
    Require(faults.ignoredFragment == (tail < 99 ? int(tail) : 0));
    Require(records->size() == qsizetype(size / kRecord + (tail >= 99 ? 1 : 0)));
    if (tail >= 99)
        Require(faults.damagedRecords.contains(int(records->size()))); // the short last record

    for (int n = 1; n <= records->size() && n <= 12; ++n) {
        const size_t offset = size_t(n - 1) * kRecord;
        const auto record = ReadHarmonicRecord(path, n, &error);
        Require(record.has_value() == !faults.damagedRecords.contains(n));
        if (!record) {
            Require(error == DamagedPortRecordText(path, n));
            continue;
        }
        Require(EveryNumberFinite(data + offset, size - offset));
        TidePredictionTables day;
        PredictDayHeights(*record, 2024, int16_t(1 + n % 12), int16_t(1 + 29 * n), n % 2 == 0, day);
        for (int m = 1; m <= day.TideCurvePointCount; ++m)
            Require(std::isfinite(day.TideEvents[size_t(m)].Height));
        for (const TidePoint &point : DailyHeightCurve(*record, 2024, int16_t(n * 30), false))
            Require(std::isfinite(point.Height));
    }

    // The chart's list: a damaged record keeps its place and shows nothing.
    ConfigurationRecord config;
    config.TidePortsFileName.setText(u"fuzz.hc");
    QList<PortListEntry> ports;
    LoadPortsFile(fuzz::ScratchFolder(), config, ports);
    Require(ports.size() == records->size() + 1);
    for (int n = 1; n < ports.size(); ++n) {
        if (faults.damagedRecords.contains(n))
            Require(ports[n].PortName.isEmpty() && ports[n].Latitude == 0 && ports[n].Longitude == 0);
        else
            Require(std::fabs(ports[n].Latitude) <= 90 && std::fabs(ports[n].Longitude) <= 360);
    }
    fuzz::TakeMessageCount();
    return 0;
}
