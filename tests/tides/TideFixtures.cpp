/*
 * Builds the harmonic-constants records that the tide tests use and writes them out as files. Both
 * record builders set the twelve monthly M2 amplitudes equal to M2H and leave DeltaZ0 at its
 * default, so the month never changes the curve unless a test edits single entries. A file is the
 * ToBytes output of its records joined in list order, record 1 first.
 */
#include "TideFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::test {

HarmonicConstantsRecord PortsmouthRecord()
{
    HarmonicConstantsRecord r;
    r.PortNumber.setText(u"0065");
    r.PortName.setText(u"Portsmouth");
    r.Latitude = 50.8f;
    r.Longitude = -1.1167f;
    r.ZoneLetter.setText(u"L");
    r.Z0 = 2.60f;
    r.M2H = 1.410f;
    r.M2g = 326.7f;
    r.S2H = 0.436f;
    r.S2g = 13.4f;
    r.K1H = 0.088f;
    r.K1g = 112.3f;
    r.O1H = 0.027f;
    r.O1g = 346.6f;
    // Each month's M2 amplitude equals M2H, a flat monthly table; ShallowPort in the prediction
    // tests overrides only the July entry.
    r.MonthlyM2H.fill(r.M2H);
    return r;
}

HarmonicConstantsRecord NamedPort(const QString &name, const QString &number, float latitude)
{
    HarmonicConstantsRecord r;
    r.PortNumber.setText(number);
    r.PortName.setText(name);
    r.Latitude = latitude;
    r.Longitude = -1.5f;
    r.ZoneLetter.setText(u"L");
    r.Z0 = 2.5f;
    r.M2H = 1.2f;
    r.M2g = 300;
    r.S2H = 0.4f;
    r.S2g = 350;
    r.K1H = 0.08f;
    r.K1g = 100;
    r.O1H = 0.06f;
    r.O1g = 340;
    r.MonthlyM2H.fill(r.M2H);
    return r;
}

QByteArray HarmonicFileBytes(const QList<HarmonicConstantsRecord> &records)
{
    QByteArray bytes;
    for (const HarmonicConstantsRecord &r : records)
        bytes += r.ToBytes();
    return bytes;
}

bool WriteHarmonicFile(const QString &path, const QList<HarmonicConstantsRecord> &records)
{
    // The result of mkpath is not checked; if the folder cannot be made, the open below fails and
    // false is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray bytes = HarmonicFileBytes(records);
    // Truncate makes a shorter list fully replace a longer file. A short write also returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList PortNamesIn(const QString &path)
{
    QStringList names;
    // A file that cannot be read gives an empty list, the same as a file with no records.
    if (const auto records = ReadHarmonicFile(path)) {
        for (const HarmonicConstantsRecord &r : *records)
            names.append(r.PortName.text());
    }
    return names;
}

} // namespace velmora::test
