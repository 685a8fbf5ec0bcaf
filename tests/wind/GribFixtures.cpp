/*
 * Builds GRIB edition 1 test inputs in two ways and reads them back with the ecCodes command-line
 * tools. MessageRules and GridKeys compose grib_filter rule text. MakeGrib writes that text next
 * to its output and runs grib_filter over a sample, and OracleData and OracleKeys parse what
 * grib_get_data and grib_get print into per-message lists. HandGrib instead holds each section as
 * raw octets, and message() adds the lengths, presence flags and the GRIB/7777 frame. Each tool
 * runs through RunOracle, and a result with no value counts as failure.
 */
#include "GribFixtures.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace velmora::test {

bool HaveEcCodes()
{
    // One missing tool among the four makes the whole check false.
    for (const char *tool : {"grib_filter", "grib_get_data", "grib_get", "codes_info"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

QString EcCodesSample(const QString &name)
{
    // The sample folder is asked of codes_info -s once per process and cached. If that run fails,
    // the folder is empty and the returned path is "/" followed by the name.
    static const QString folder = [] {
        const auto out = RunOracle(QStringLiteral("codes_info"), {QStringLiteral("-s")});
        return out ? QString::fromUtf8(out->trimmed()) : QString();
    }();
    return folder + u'/' + name;
}

std::optional<QString> MakeGrib(const QString &folder, const QString &name, const QString &rules, const QString &sample)
{
    const QString rulesPath = QDir(folder).filePath(name + QStringLiteral(".rules"));
    const QString out = QDir(folder).filePath(name);
    // Any file left under that name from an earlier run is removed before grib_filter writes.
    QFile::remove(out);
    WriteBytes(rulesPath, rules.toUtf8());
    if (!RunOracle(QStringLiteral("grib_filter"), {QStringLiteral("-o"), out, rulesPath, EcCodesSample(sample)}))
        return std::nullopt;
    return out;
}

QString MessageRules(const QStringList &keys, const QList<double> &values)
{
    QString rules;
    for (const QString &key : keys)
        rules += QStringLiteral("set %1;\n").arg(key);
    // An empty list writes no values line, so the sample's own values stay.
    if (!values.isEmpty()) {
        QStringList texts;
        for (double v : values)
            texts << QString::number(v, 'g', 17);
        rules += QStringLiteral("set values = {%1};\n").arg(texts.join(QStringLiteral(", ")));
    }
    return rules + QStringLiteral("write;\n");
}

QStringList GridKeys(int ni, int nj, double north, double south, double west, double east, double step,
                     int scanningMode)
{
    // The first point is the corner the scan starts from. For example, scanningMode 0xC0 has both
    // bits, so the first point is south-east and the last is north-west, while mode 0 starts
    // north-west.
    const bool westward = scanningMode & 0x80, northward = scanningMode & 0x40;
    return {QStringLiteral("Ni = %1").arg(ni),
            QStringLiteral("Nj = %1").arg(nj),
            QStringLiteral("latitudeOfFirstGridPointInDegrees = %1").arg(northward ? south : north),
            QStringLiteral("latitudeOfLastGridPointInDegrees = %1").arg(northward ? north : south),
            QStringLiteral("longitudeOfFirstGridPointInDegrees = %1").arg(westward ? east : west),
            QStringLiteral("longitudeOfLastGridPointInDegrees = %1").arg(westward ? west : east),
            QStringLiteral("iDirectionIncrementInDegrees = %1").arg(step),
            QStringLiteral("jDirectionIncrementInDegrees = %1").arg(step),
            QStringLiteral("scanningMode = %1").arg(scanningMode)};
}

QList<QList<OraclePoint>> OracleData(const QString &path)
{
    QList<QList<OraclePoint>> messages;
    const auto out = RunOracle(QStringLiteral("grib_get_data"),
                               {QStringLiteral("-m"), QStringLiteral("1e30"), QStringLiteral("-F"), QStringLiteral("%.17g"),
                                QStringLiteral("-L"), QStringLiteral("%.10f %.10f"), path});
    if (!out)
        return messages;
    for (const QByteArray &line : out->split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // A three-field line starting with Latitude is the heading of a message's listing and
        // opens a new point list.
        if (f.size() == 3 && f[0] == "Latitude") {
            messages.append(QList<OraclePoint>());
            continue;
        }
        bool okLat = false, okLon = false, okValue = false;
        // Lines before the first heading or without three fields are skipped, and a point with any
        // field that fails to parse is dropped.
        if (f.size() != 3 || messages.isEmpty())
            continue;
        const OraclePoint p{f[0].toDouble(&okLat), f[1].toDouble(&okLon), f[2].toDouble(&okValue)};
        if (okLat && okLon && okValue)
            messages.last().append(p);
    }
    return messages;
}

QList<QStringList> OracleKeys(const QString &path, const QString &keys)
{
    QList<QStringList> rows;
    // grib_get prints what grib_ls -p lists, without the headings; -f: a key a grid lacks prints
    // "not_found".
    const auto plain = RunOracle(QStringLiteral("grib_get"), {QStringLiteral("-f"), QStringLiteral("-p"), keys, path});
    if (!plain)
        return rows;
    for (const QByteArray &line : plain->split('\n')) {
        // simplified() trims the line and collapses runs of spaces, so splitting on one space
        // yields the key texts, and blank lines produce no row.
        const QByteArray t = line.simplified();
        if (!t.isEmpty())
            rows.append(QString::fromUtf8(t).split(u' '));
    }
    return rows;
}

} // namespace velmora::test

namespace velmora::test {

HandGrib::HandGrib()
{
    // Every octet starts at zero, and set() overwrites only those listed; the length and flag
    // octets are left for message().
    pds = QByteArray(28, '\0');
    set(pds, 4, 3);    // table version
    set(pds, 5, 255);  // centre
    set(pds, 9, 33);   // U
    set(pds, 10, 105); // height above ground
    set(pds, 12, 10);
    set(pds, 13, 8);
    set(pds, 14, 12);
    set(pds, 15, 31);
    set(pds, 16, 12);
    set(pds, 18, 1);  // hours
    set(pds, 19, 18); // P1
    set(pds, 25, 21); // century
    gds = QByteArray(32, '\0');
    set(gds, 5, 255);
    set(gds, 8, 2);  // Ni
    set(gds, 10, 2); // Nj
    set(gds, 11, 0x00), set(gds, 12, 0xC7), set(gds, 13, 0x38);  // 51.000 N
    set(gds, 14, 0x80), set(gds, 15, 0x07), set(gds, 16, 0xD0);  // 2.000 W
    set(gds, 17, 0x80);
    set(gds, 18, 0x00), set(gds, 19, 0xC5), set(gds, 20, 0x44);  // 50.500 N
    set(gds, 21, 0x80), set(gds, 22, 0x05), set(gds, 23, 0xDC);  // 1.500 W
    set(gds, 24, 0x01), set(gds, 25, 0xF4);                      // Di 0.5
    set(gds, 26, 0x01), set(gds, 27, 0xF4);                      // Dj 0.5
    // Octet 11 gets 8, and the four data octets 1 to 4 follow it, giving a 15-octet section.
    bds = QByteArray(11, '\0');
    set(bds, 11, 8);
    bds += QByteArray("\x01\x02\x03\x04", 4);
}

// k counts from 1, so it must lie between 1 and the section's size.
void HandGrib::set(QByteArray &section, int k, int value) { section[k - 1] = char(uint8_t(value)); }

QByteArray HandGrib::message() const
{
    // Writes a section's own size into its first three octets, high byte first; the 28-octet pds
    // gets 0, 0, 28.
    const auto withLength = [](QByteArray s) {
        if (s.size() >= 3) {
            s[0] = char((s.size() >> 16) & 0xFF);
            s[1] = char((s.size() >> 8) & 0xFF);
            s[2] = char(s.size() & 0xFF);
        }
        return s;
    };
    QByteArray p = pds;
    // Octet 8 of a copy records which optional sections follow: 0x80 for a grid description, 0x40
    // for a bit map.
    p[7] = char((gds.isEmpty() ? 0 : 0x80) | (bms.isEmpty() ? 0 : 0x40));
    const QByteArray body = withLength(p) + (gds.isEmpty() ? QByteArray() : withLength(gds)) +
                            (bms.isEmpty() ? QByteArray() : withLength(bms)) + withLength(bds);
    // Adds the 8-octet indicator and the 4-octet end marker; with the defaults the body is 28 + 32
    // + 15 = 75, so the total is 87.
    const int total = 8 + int(body.size()) + 4;
    QByteArray m("GRIB");
    m += char((total >> 16) & 0xFF);
    m += char((total >> 8) & 0xFF);
    m += char(total & 0xFF);
    // The indicator's eighth octet is the edition number.
    m += char(1);
    return m + body + "7777";
}

} // namespace velmora::test
