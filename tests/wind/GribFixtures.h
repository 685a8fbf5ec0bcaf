#pragma once
// GRIB edition 1 files made for a test by ecCodes (grib_filter over its own samples), and what
// ecCodes reads back from them: the independent side of the GRIB tests.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace velmora::test {

// True when the ecCodes tools are installed; the GRIB oracle tests skip themselves otherwise.
bool HaveEcCodes();

// Path of an ecCodes sample ("regular_ll_sfc_grib1.tmpl").
QString EcCodesSample(const QString &name);

// The file grib_filter writes from `sample` with the rules (each message's rules end with a
// `write;`), in `folder` under `name`. Fails the test and returns nothing when grib_filter fails.
std::optional<QString> MakeGrib(const QString &folder, const QString &name, const QString &rules,
                                const QString &sample = QStringLiteral("regular_ll_sfc_grib1.tmpl"));

// Rules for one message on a regular latitude/longitude grid: the keys given as "key = value"
// pairs, then the values, then `write;`.
QString MessageRules(const QStringList &keys, const QList<double> &values = {});

// The keys of a regular latitude/longitude grid of ni x nj points `step` degrees apart between the
// given edges, its first point at the corner the scanning mode starts from: i runs west when
// 0x80 is set, j runs north when 0x40 is set.
QStringList GridKeys(int ni, int nj, double north, double south, double west, double east, double step,
                     int scanningMode);

// One point as grib_get_data lists it, in the order of the packed values.
struct OraclePoint {
    double lat = 0;
    double lon = 0;
    double value = 0; // 1e30 where the point is absent
};
// The points of every message of a file, message after message.
QList<QList<OraclePoint>> OracleData(const QString &path);

// The keys of every message as grib_get -p (grib_ls -p without headings) prints them, one list
// of texts per message.
QList<QStringList> OracleKeys(const QString &path, const QString &keys);

} // namespace velmora::test

namespace velmora::test {

// A GRIB edition 1 message assembled octet by octet, for the cases ecCodes will not write. The
// defaults: U wind (33) on a 2 x 2 regular grid from 51N 2W, 0.5 degrees apart, reference 31
// December 2008 12:00 (century 21, year 8), hours, forecast 18 h, no bit map, 8-bit values
// 1 to 4 with E = 0, D = 0, R = 0. Octet k of a section is index k - 1; the section lengths,
// the presence flags and the message length are filled in by message().
struct HandGrib {
    HandGrib();
    QByteArray pds;
    QByteArray gds; // empty: no grid description
    QByteArray bms; // empty: no bit map
    QByteArray bds;

    // Sets octet k (from 1) of a section.
    static void set(QByteArray &section, int k, int value);
    QByteArray message() const;
};

} // namespace velmora::test
