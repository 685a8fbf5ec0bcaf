#include "tides/HarmonicConstants.h"

#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "settings/ConfigurationRecord.h"

#include <QFile>
#include <cmath>

namespace velmora {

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

qint64 HarmonicRecordCount(qint64 fileLength)
{
    return qint64(RoundHalfEven(double(fileLength) / HarmonicConstantsRecord::RecordSize));
}

QString ZoneLetterForHours(double hours)
{
    if (hours != std::floor(hours) || hours < -11 || hours > 11)
        hours = 0;
    return QString(QChar(char16_t(76 - int(hours))));
}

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

QString RefPortsFilePath(const QString &programFolder) { return programFolder + QStringLiteral("/Refports.hc"); }

std::optional<QList<QByteArray>> ReadHarmonicRecordBytes(const QString &path, QString *error, bool missingIsEmpty)
{
    QFile file(path);
    if (missingIsEmpty && !file.exists())
        return QList<QByteArray>();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    const int size = HarmonicConstantsRecord::RecordSize;
    const qint64 count = HarmonicRecordCount(data.size());
    QList<QByteArray> records;
    records.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QByteArray record = data.mid(i * size, size);
        record.append(QByteArray(size - record.size(), '\0'));
        records.append(record);
    }
    return records;
}

std::optional<QList<HarmonicConstantsRecord>> ReadHarmonicFile(const QString &path, QString *error)
{
    const auto bytes = ReadHarmonicRecordBytes(path, error);
    if (!bytes)
        return std::nullopt;
    QList<HarmonicConstantsRecord> records;
    records.reserve(bytes->size());
    for (const QByteArray &b : *bytes)
        records.append(HarmonicConstantsRecord::FromBytes(b));
    return records;
}

std::optional<HarmonicConstantsRecord> ReadHarmonicRecord(const QString &path, int recordNumber, QString *error)
{
    const auto bytes = ReadHarmonicRecordBytes(path, error);
    if (!bytes)
        return std::nullopt;
    if (recordNumber < 1 || recordNumber > bytes->size()) {
        if (error)
            *error = QStringLiteral("There is no port record %1 in %2").arg(recordNumber).arg(path);
        return std::nullopt;
    }
    return HarmonicConstantsRecord::FromBytes(bytes->at(recordNumber - 1));
}

QList<PortListEntry> &PortList()
{
    static QList<PortListEntry> ports{PortListEntry{}};
    return ports;
}

void LoadPortsFile(const QString &programFolder, ConfigurationRecord &config, QList<PortListEntry> &ports)
{
    ports = {PortListEntry{}};
    const QString name = config.TidePortsFileName.text();
    config.TidePortsFileName.setText(name);

    // Opening an area file for records creates it when it is missing.
    QFile file(AreaFilePath(programFolder, name));
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            Messages::Show(QStringLiteral("LoadPortsFile\n") + file.errorString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::Show(QStringLiteral("LoadPortsFile\n") + file.errorString());
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    const int size = HarmonicConstantsRecord::RecordSize;
    const qint64 count = HarmonicRecordCount(data.size());
    for (qint64 i = 0; i < count; ++i) {
        const auto record = HarmonicConstantsRecord::FromBytes(data.mid(i * size, size));
        PortListEntry entry;
        entry.PortName = DecodeWindows1252(record.PortName.bytes()).leftJustified(35, u' ');
        entry.Latitude = record.Latitude;
        entry.Longitude = record.Longitude;
        ports.append(entry);
    }
}

void LoadPortsFile(const QString &programFolder) { LoadPortsFile(programFolder, Configuration(), PortList()); }

} // namespace velmora
