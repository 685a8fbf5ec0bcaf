/*
 * Reads, checks and writes fixed-size port records of harmonic constants, and builds the program's
 * port list from a sea area's file. ReadCheckedFile splits a whole file into records, decodes each
 * one and marks as damaged any that is short or fails IsSoundHarmonicRecord. The public readers
 * take the checked records, their raw bytes or a single record. Faults become message lines, and
 * ShowHarmonicFileFaultsOnce remembers what it has reported so that each fault is shown once per
 * run. Zone letters and the paths of the TS folder files are also built here.
 */
#include "tides/HarmonicConstants.h"

#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace velmora {

// The field order here must match FromBytes field for field, since fields are read back by
// position; changing one without the other shifts every later value.
QByteArray HarmonicConstantsRecord::ToBytes() const
{
    RecordWriter w;
    w.text(PortNumber);
    w.text(PortName);
    w.single(UserDepth);
    w.single(Latitude);
    w.single(Longitude);
    w.text(ZoneLetter);
    for (float v : {Z0, M2g, M2H, S2g, S2H, K1g, K1H, O1g, O1H, f4, F4, f6, F6})
        w.single(v);
    for (float v : DeltaZ0)
        w.single(v);
    for (float v : MonthlyM2H)
        w.single(v);
    return w.data();
}

HarmonicConstantsRecord HarmonicConstantsRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader r(bytes);
    HarmonicConstantsRecord h;
    h.PortNumber = r.text<5>();
    h.PortName = r.text<31>();
    h.UserDepth = r.single();
    h.Latitude = r.single();
    h.Longitude = r.single();
    h.ZoneLetter = r.text<1>();
    for (float *v : {&h.Z0, &h.M2g, &h.M2H, &h.S2g, &h.S2H, &h.K1g, &h.K1H, &h.O1g, &h.O1H, &h.f4, &h.F4, &h.f6, &h.F6})
        *v = r.single();
    for (float &v : h.DeltaZ0)
        v = r.single();
    for (float &v : h.MonthlyM2H)
        v = r.single();
    return h;
}

// Rounds half to even rather than truncating, so a file 2.6 records long counts as 3 records,
// while one 2.5 or 2.4 records long counts as 2.
qint64 HarmonicRecordCount(qint64 fileLength)
{
    return qint64(RoundHalfEven(double(fileLength) / HarmonicConstantsRecord::RecordSize));
}

namespace {

// NaN and infinities fail, as does any value beyond the bound in either direction.
bool Within(float value, float bound)
{
    return std::isfinite(value) && std::fabs(value) <= bound;
}

} // namespace

// A record passes only if every checked field is finite and within these loose bounds; values
// inside the bounds pass whatever they are, and UserDepth is checked only for being finite.
bool IsSoundHarmonicRecord(const HarmonicConstantsRecord &r)
{
    constexpr float kMetres = 100;  // no tide or mean level comes near it
    constexpr float kDegrees = 720; // a phase written as up to two turns either way
    constexpr float kFactor = 100;  // shallow-water factors are fractions per metre (squared)
    bool sound = std::isfinite(r.UserDepth) && Within(r.Latitude, 90) && Within(r.Longitude, 360);
    for (float amplitude : {r.Z0, r.M2H, r.S2H, r.K1H, r.O1H})
        sound = sound && Within(amplitude, kMetres);
    for (float phase : {r.M2g, r.S2g, r.K1g, r.O1g, r.f4, r.f6})
        sound = sound && Within(phase, kDegrees);
    sound = sound && Within(r.F4, kFactor) && Within(r.F6, kFactor);
    for (size_t month = 0; month < 12; ++month)
        sound = sound && Within(r.DeltaZ0[month], kMetres) && Within(r.MonthlyM2H[month], kMetres);
    return sound;
}

QString DamagedPortRecordText(const QString &path, int recordNumber)
{
    return QStringLiteral("Port record %1 of %2 is damaged").arg(recordNumber).arg(path);
}

QString MissingPortRecordText(const QString &path, int recordNumber)
{
    return QStringLiteral("There is no port record %1 in %2").arg(recordNumber).arg(path);
}

QString HarmonicFileFaultText(const QString &path, const HarmonicFileFaults &faults)
{
    // At most ten damaged records are named one by one: with 13 damaged records, the first ten get
    // their own lines and one more line reports 3 more.
    constexpr qsizetype kNamed = 10;
    QStringList lines;
    for (qsizetype i = 0; i < faults.damagedRecords.size() && i < kNamed; ++i)
        lines.append(DamagedPortRecordText(path, faults.damagedRecords[i]));
    if (faults.damagedRecords.size() > kNamed)
        lines.append(QStringLiteral("and %1 more port records of %2 are damaged")
                         .arg(faults.damagedRecords.size() - kNamed)
                         .arg(path));
    if (faults.ignoredFragment > 0)
        lines.append(QStringLiteral("The last %1 bytes of %2 are too short to be a port record and are left out.")
                         .arg(faults.ignoredFragment)
                         .arg(path));
    return lines.join(u'\n');
}

// named lives for the whole run, keyed by path plus record number or fragment size. Reopening the
// same file therefore repeats no message, but a newly damaged record, or a fragment of a different
// size, is still reported.
void ShowHarmonicFileFaultsOnce(const QString &title, const QString &path, const HarmonicFileFaults &faults)
{
    static QSet<QString> named;
    HarmonicFileFaults fresh;
    for (int record : faults.damagedRecords) {
        const QString key = path + QStringLiteral("\nrecord ") + QString::number(record);
        if (!named.contains(key)) {
            named.insert(key);
            fresh.damagedRecords.append(record);
        }
    }
    const QString key = path + QStringLiteral("\nfragment ") + QString::number(faults.ignoredFragment);
    if (faults.ignoredFragment > 0 && !named.contains(key)) {
        named.insert(key);
        fresh.ignoredFragment = faults.ignoredFragment;
    }
    if (!fresh.isEmpty())
        Messages::Show(title + u'\n' + HarmonicFileFaultText(path, fresh));
}

// A fractional hour, or one beyond 11 in either direction, falls back to the letter for hour 0;
// each additional hour moves the letter one place earlier in the alphabet.
QString ZoneLetterForHours(double hours)
{
    if (hours != std::floor(hours) || hours < -11 || hours > 11)
        hours = 0;
    return QString(QChar(char16_t(76 - int(hours))));
}

// This inverts ZoneLetterForHours for A to W regardless of case; an empty view or any other letter
// gives 0.
int HoursForZoneLetter(QStringView letter)
{
    if (letter.isEmpty())
        return 0;
    const char16_t c = letter.front().toUpper().unicode();
    return c >= u'A' && c <= u'W' ? 76 - int(c) : 0;
}

QString TideFolder(const QString &programFolder) { return programFolder + QStringLiteral("/TS"); }

QString AreaFilePath(const QString &programFolder, const QString &fileName)
{
    return TideFolder(programFolder) + u'/' + fileName;
}

// The name goes through TrimAtNul and is trimmed. A name that IsPlainFileName refuses gives an
// empty path, which ReadHarmonicRecord and LoadPortsFile report as a bad file name.
QString ConfiguredAreaFilePath(const QString &programFolder, const QString &fileName)
{
    const QString name = TrimAtNul(fileName).trimmed();
    return IsPlainFileName(name) ? FileInFolder(TideFolder(programFolder), name) : QString();
}

QString RefPortsFilePath(const QString &programFolder) { return programFolder + QStringLiteral("/Refports.hc"); }

namespace {

std::optional<QByteArray> ReadWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

// Record `index` (from 0) as the file holds it; the last one may be cut short.
QByteArrayView StoredRecord(const QByteArray &data, qint64 index)
{
    const int size = HarmonicConstantsRecord::RecordSize;
    // The length is cut at the end of the data. Because HarmonicRecordCount rounds, the last view
    // can be shorter than a record, though always more than half of one.
    return QByteArrayView(data).sliced(index * size, std::min<qint64>(size, data.size() - index * size));
}

struct HarmonicFileContent {
    QList<HarmonicConstantsRecord> records;
    HarmonicFileFaults faults;
};

// The path is put in front of ReadWholeFile's error. Records are decoded even when short or
// unsound, so list positions stay equal to record numbers minus one, and each bad record's 1-based
// number goes into damagedRecords.
std::optional<HarmonicFileContent> ReadCheckedFile(const QString &path, QString *error)
{
    const auto data = ReadWholeFile(path, error);
    if (!data) {
        if (error)
            *error = path + QStringLiteral(": ") + *error;
        return std::nullopt;
    }
    const qint64 count = HarmonicRecordCount(data->size());
    HarmonicFileContent content;
    content.records.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArrayView bytes = StoredRecord(*data, i);
        content.records.append(HarmonicConstantsRecord::FromBytes(bytes));
        if (bytes.size() < HarmonicConstantsRecord::RecordSize || !IsSoundHarmonicRecord(content.records.last()))
            content.faults.damagedRecords.append(int(i + 1));
    }
    // Bytes past the counted records form the ignored fragment. When rounding has counted a short
    // final record, counted is capped at the data size, so the fragment is 0.
    const qint64 counted = std::min<qint64>(data->size(), count * HarmonicConstantsRecord::RecordSize);
    content.faults.ignoredFragment = int(data->size() - counted);
    return content;
}

} // namespace

// Unlike ReadHarmonicFile, this does not check records, and it pads a short last record with zero
// bytes to full size. With missingIsEmpty, a file that does not exist reads as no records rather
// than as an error.
std::optional<QList<QByteArray>> ReadHarmonicRecordBytes(const QString &path, QString *error, bool missingIsEmpty)
{
    if (missingIsEmpty && !QFile::exists(path))
        return QList<QByteArray>();
    const auto data = ReadWholeFile(path, error);
    if (!data)
        return std::nullopt;
    const qint64 count = HarmonicRecordCount(data->size());
    QList<QByteArray> records;
    records.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QByteArray record = StoredRecord(*data, i).toByteArray();
        record.append(QByteArray(HarmonicConstantsRecord::RecordSize - record.size(), '\0'));
        records.append(record);
    }
    return records;
}

std::optional<QList<HarmonicConstantsRecord>> ReadHarmonicFile(const QString &path, QString *error,
                                                               HarmonicFileFaults *faults)
{
    auto content = ReadCheckedFile(path, error);
    if (!content)
        return std::nullopt;
    if (faults)
        *faults = content->faults;
    return std::move(content->records);
}

// recordNumber counts from 1. A refused name, an unreadable file, an out-of-range number or a
// damaged record each returns no value and puts its own message in error.
std::optional<HarmonicConstantsRecord> ReadHarmonicRecord(const QString &path, int recordNumber, QString *error)
{
    if (path.isEmpty()) { // a configured name ConfiguredAreaFilePath refused
        if (error)
            *error = BadFileNameText();
        return std::nullopt;
    }
    const auto content = ReadCheckedFile(path, error);
    if (!content)
        return std::nullopt;
    if (recordNumber < 1 || recordNumber > content->records.size()) {
        if (error)
            *error = MissingPortRecordText(path, recordNumber);
        return std::nullopt;
    }
    if (content->faults.damagedRecords.contains(recordNumber)) {
        if (error)
            *error = DamagedPortRecordText(path, recordNumber);
        return std::nullopt;
    }
    return content->records.at(recordNumber - 1);
}

// The list starts with one empty entry, so the port with record number n sits at index n.
QList<PortListEntry> &PortList()
{
    static QList<PortListEntry> ports{PortListEntry{}};
    return ports;
}

void LoadPortsFile(const QString &programFolder, ConfigurationRecord &config, QList<PortListEntry> &ports)
{
    const QString title = QStringLiteral("LoadPortsFile");
    // The list is reset before any check, so a failed load leaves only the empty first entry.
    ports = {PortListEntry{}};
    const QString name = config.TidePortsFileName.text();
    config.TidePortsFileName.setText(name);

    // Read only: a missing file is the user's to know about, never one to make, and a name
    // written into the configuration must not reach outside "TS".
    const QString path = ConfiguredAreaFilePath(programFolder, name);
    if (path.isEmpty()) {
        Messages::Show(title + u'\n' + BadFileNameText());
        return;
    }
    QString error;
    HarmonicFileFaults faults;
    const auto records = ReadHarmonicFile(path, &error, &faults);
    if (!records) {
        Messages::Show(title + u'\n' + error);
        return;
    }
    for (qsizetype i = 0; i < records->size(); ++i) {
        PortListEntry entry;
        // A damaged record still takes its place as an empty entry, so later ports keep indices
        // equal to their record numbers.
        if (!faults.damagedRecords.contains(int(i + 1))) {
            const HarmonicConstantsRecord &record = records->at(i);
            entry.PortName = DecodeFixedText(record.PortName.bytes()).leftJustified(35, u' ');
            entry.Latitude = record.Latitude;
            entry.Longitude = record.Longitude;
        }
        ports.append(entry);
    }
    // Faults are shown after the list is built, and only those not already reported in this run.
    ShowHarmonicFileFaultsOnce(title, path, faults);
}

void LoadPortsFile(const QString &programFolder) { LoadPortsFile(programFolder, Configuration(), PortList()); }

} // namespace velmora
