/*
 * Edits an area file as a list of 197-byte records. Amend and append write a single record in
 * place through WriteRecordSafely. Insert and delete read every raw record, change the list in
 * memory and rewrite the whole file by way of the work file. The fill functions turn each decoded
 * record into one list line. The renumbering functions let a caller shift a port number it keeps
 * after an insert or delete.
 */
#include "tides/PortRecordOperations.h"

#include "platform/FixedRecord.h"
#include "platform/SafeFile.h"

namespace velmora {

namespace {

constexpr int kRecordSize = HarmonicConstantsRecord::RecordSize;

QString NoRecord(int k, const QString &areaFile)
{
    return MissingPortRecordText(areaFile, k);
}

// The new contents go to the work file first and then replace the area file; both writes are
// whole-file replacements, so the area file is either its old or its new self, even when the
// area file is the work file.
bool WriteThroughWorkFile(const QString &areaFile, const QString &workFile, const QList<QByteArray> &records,
                          QString *error)
{
    QByteArray content;
    content.reserve(records.size() * kRecordSize);
    for (const QByteArray &r : records)
        content += r;
    // Because of the &&, the area file is written only after the work file was; a failed work-file
    // write leaves the area file untouched.
    return WriteFileSafely(workFile, content, error) && WriteFileSafely(areaFile, content, error);
}

} // namespace

QString WorkFilePath(const QString &programFolder) { return AreaFilePath(programFolder, QStringLiteral("scratch.hc")); }

bool AmendPortRecord(const QString &areaFile, int k, const HarmonicConstantsRecord &record, QString *error)
{
    if (k < 1) {
        if (error)
            *error = NoRecord(k, areaFile);
        return false;
    }
    // Record k starts at byte (k - 1) * 197, so its zero-based index is k - 1; a k below 1 has no
    // record and was refused above.
    return WriteRecordSafely(areaFile, k - 1, record.ToBytes(), error);
}

bool AppendPortRecord(const QString &areaFile, const HarmonicConstantsRecord &record, QString *error)
{
    // A missing file counts as empty here, so appending to it creates record 1. With 3 records the
    // new one goes to index 3 and becomes record 4; a zero-filled trailing fragment counts as a
    // record, and the new one follows it.
    const auto records = ReadHarmonicRecordBytes(areaFile, error, true);
    if (!records)
        return false;
    return WriteRecordSafely(areaFile, records->size(), record.ToBytes(), error);
}

bool InsertPortRecord(const QString &areaFile, const QString &workFile, int k, const HarmonicConstantsRecord &record,
                      QString *error)
{
    auto records = ReadHarmonicRecordBytes(areaFile, error);
    if (!records)
        return false;
    // Here a missing file is an error rather than empty, and k one past the last record is
    // refused, as writing after the last record is AppendPortRecord's task.
    if (k < 1 || k > records->size()) {
        if (error)
            *error = NoRecord(k, areaFile);
        return false;
    }
    records->insert(k - 1, record.ToBytes());
    return WriteThroughWorkFile(areaFile, workFile, *records, error);
}

bool DeletePortRecord(const QString &areaFile, const QString &workFile, int k, QString *error)
{
    auto records = ReadHarmonicRecordBytes(areaFile, error);
    if (!records)
        return false;
    if (k < 1 || k > records->size()) {
        if (error)
            *error = NoRecord(k, areaFile);
        return false;
    }
    records->removeAt(k - 1);
    return WriteThroughWorkFile(areaFile, workFile, *records, error);
}

std::optional<QStringList> PortNameFill(const QString &areaFile, QString *error)
{
    const auto records = ReadHarmonicFile(areaFile, error);
    if (!records)
        return std::nullopt;
    QStringList names;
    for (const HarmonicConstantsRecord &r : *records)
        names.append(r.PortName.text());
    return names;
}

std::optional<QStringList> NumberedPortFill(const QString &areaFile, QString *error)
{
    const auto records = ReadHarmonicFile(areaFile, error);
    if (!records)
        return std::nullopt;
    QStringList entries;
    for (qsizetype i = 0; i < records->size(); ++i)
        entries.append(QString::number(i + 1) + QStringLiteral("  ")
                       + DecodeFixedText(records->at(i).PortName.bytes()));
    return entries;
}

int16_t RecordNumberAfterInsert(int16_t recordNumber, int k)
{
    // Example with k = 3: port 3 becomes 4 and port 2 stays 2; INT16_MAX stays as it is instead of
    // overflowing.
    return recordNumber >= k && recordNumber < INT16_MAX ? int16_t(recordNumber + 1) : recordNumber;
}

int16_t RecordNumberAfterDelete(int16_t recordNumber, int k)
{
    // Example with k = 3: port 3 becomes 0, port 5 becomes 4 and port 2 stays 2.
    if (recordNumber == k)
        return 0;
    return recordNumber > k ? int16_t(recordNumber - 1) : recordNumber;
}

} // namespace velmora
