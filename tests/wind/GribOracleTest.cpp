// The GRIB decoder against ecCodes: files written by grib_filter in many shapes (centres with and
// without a local section, every scanning direction, bits per value from 0 to 32, bit maps,
// decimal scales, time units and time ranges, the grid types of its samples) are read by our
// reader and by grib_get_data and grib_get, and every grid point, valid time and header octet must
// agree.

#include "wind/GribReader.h"

#include "GribFixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Values: equal within a relative 1e-12 (ecCodes scales by 10^-D where we divide by 10^D); absent
// points exactly.
void ExpectSameValue(double ours, double oracle, const std::string &where)
{
    // Absent points are compared exactly. If either side is absent, both must be, so a marker can
    // never pass as close to a real value.
    if (oracle == kGribAbsent || ours == kGribAbsent) {
        EXPECT_EQ(ours, oracle) << where;
        return;
    }
    // The tolerance is relative above magnitude 1 and absolute 1e-12 below it. For example, an
    // oracle value of 2500 allows a difference of 2.5e-9, and one of 0.01 allows 1e-12.
    EXPECT_LE(std::fabs(ours - oracle), 1e-12 * std::max(1.0, std::fabs(oracle))) << where << ": " << ours << " vs " << oracle;
}

// Our record against grib_get_data's points of the same message, point by point in packing order.
void ExpectSameGrid(const GribRecord &r, const QList<test::OraclePoint> &oracle, const std::string &what)
{
    // A size mismatch ends this helper at once, since ASSERT returns from a void function, so
    // oracle[k] is never read past the record's values.
    ASSERT_EQ(qsizetype(r.Values.size()), oracle.size()) << what;
    // Bit 0x20 of the scanning mode (scanning 32) means j runs fastest: the points go down one
    // column before moving to the next. Otherwise i runs fastest.
    const bool jConsecutive = r.ScanningMode & 0x20;
    for (qsizetype k = 0; k < oracle.size(); ++k) {
        // This maps the packing index k to grid coordinates. On the 5 x 4 grid with i consecutive,
        // k = 7 gives i = 2, j = 1. With j consecutive, k = 7 gives i = 1, j = 3.
        const int i = int(jConsecutive ? k / r.Nj : k % r.Ni);
        const int j = int(jConsecutive ? k % r.Nj : k / r.Ni);
        ExpectSameValue(r.Value(i, j), oracle[k].value, what + " point " + std::to_string(k));
    }
}

// The header octets as ecCodes reads them: the grid in thousandths of a degree and the valid
// time as yyyymmdd and hhmm.
void ExpectSameHeader(const GribRecord &r, const QStringList &keys, const std::string &what)
{
    // The 13 keys come in the order of the key list in compare. A row with any other count stops
    // the header check here.
    ASSERT_EQ(keys.size(), 13) << what;
    EXPECT_EQ(keys[0].toInt(), r.Parameter) << what;
    // validityDate is compared as zero-padded yyyymmdd: year 2008, month 12, day 31 must read
    // "20081231".
    EXPECT_EQ(keys[1], QStringLiteral("%1%2%3").arg(r.Year, 4, 10, QChar(u'0')).arg(r.Month, 2, 10, QChar(u'0')).arg(r.Day, 2, 10, QChar(u'0')))
        << what;
    // ValidHour holds fractional hours. It is rounded to whole minutes before splitting, so a
    // value just under 13 reads 1300 and not 1259. For example, 13.5 h gives 810 minutes, which
    // gives 1330.
    const int minutes = int(std::lround(r.ValidHour * 60));
    EXPECT_EQ(keys[2].toInt(), minutes / 60 * 100 + minutes % 60) << what;
    EXPECT_EQ(keys[3].toInt(), r.Ni) << what;
    EXPECT_EQ(keys[4].toInt(), r.Nj) << what;
    EXPECT_EQ(keys[5].toInt(), r.ScanningMode) << what;
    EXPECT_EQ(keys[6].toInt(), r.GridType) << what;
    // Corners and increments are compared only for grid type 0, the regular latitude/longitude
    // grid. Other grid types are checked up to key 6.
    if (r.GridType != 0)
        return;
    // The corners and increments in thousandths of a degree, as the octets hold them.
    const float grid[] = {r.La1, r.Lo1, r.La2, r.Lo2, r.Di, r.Dj};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(keys[7 + k].toLongLong(), std::llround(double(grid[k]) * 1000)) << what << " key " << 7 + k;
}

class GribOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp skips the test body too, so machines without grib_get_data and grib_get
        // pass these tests without running them.
        if (!test::HaveEcCodes())
            GTEST_SKIP() << "ecCodes tools (libeccodes-tools) are not installed";
    }

    // Reads the file both ways and compares every decoded message.
    GribReadResult compare(const QString &path, const std::string &what)
    {
        const GribReadResult read = ReadGribFile(path);
        EXPECT_TRUE(read.complete) << what;
        // The oracle data and the keys each hold one entry per message of the file, in file order.
        const QList<QList<test::OraclePoint>> oracle = test::OracleData(path);
        const QList<QStringList> keys = test::OracleKeys(
            path, QStringLiteral("indicatorOfParameter,validityDate,validityTime,Ni,Nj,scanningMode,dataRepresentationType,"
                                 "latitudeOfFirstGridPoint,longitudeOfFirstGridPoint,latitudeOfLastGridPoint,"
                                 "longitudeOfLastGridPoint,iDirectionIncrement,jDirectionIncrement"));
        // Every message ecCodes lists must be either a decoded record or a skip entry, so the two
        // counts must add up to the oracle's.
        EXPECT_EQ(size_t(oracle.size()), read.records.size() + size_t(read.skipped.size())) << what;
        // The decoded records are the messages not passed over, in file order.
        size_t r = 0;
        // Skip entries number messages from 1, hence m + 1. r advances only on decoded records, so
        // each record pairs with the next message that was not passed over. The loop ends when
        // either list runs out.
        for (qsizetype m = 0; m < oracle.size() && r < read.records.size(); ++m) {
            const bool skipped = std::any_of(read.skipped.begin(), read.skipped.end(),
                                             [&](const GribSkip &s) { return s.message == m + 1; });
            if (skipped)
                continue;
            const std::string where = what + " message " + std::to_string(m + 1);
            ExpectSameGrid(read.records[r], oracle[m], where);
            // The guard keeps a keys list shorter than the message list from being indexed past
            // its end.
            if (m < keys.size())
                ExpectSameHeader(read.records[r], keys[m], where);
            ++r;
        }
        // The result is returned so the callers can check record counts, skip reasons and
        // completeness.
        return read;
    }

    // Each test writes its generated GRIB files into this temporary directory. messages is checked
    // through texts() for what the reader showed.
    QTemporaryDir dir;
    test::ScriptedMessages messages;
};

// A 5 x 4 grid of values that need every bit they are given.
QList<double> Field(int count, double scale, double offset)
{
    QList<double> values;
    for (int k = 0; k < count; ++k)
        values << offset + scale * std::sin(k * 1.7 + 0.3) * (k % 3 == 0 ? 1 : -1);
    return values;
}

// Every case uses the same 5 x 4 grid, and only the scanning mode changes.
QStringList Grid(int scanningMode) { return test::GridKeys(5, 4, 51, 49.5, 356, 358, 0.5, scanningMode); }

TEST_F(GribOracle, RegularGridsInEveryShape)
{
    // bits 0 leaves bitsPerValue unset, and bitmap marks four points missing. The keys are extra
    // grib_filter settings for the case.
    const struct {
        const char *name;
        QStringList keys;
        int bits;
        bool bitmap;
    } cases[] = {
        {"centre 98 with its local section", {QStringLiteral("centre = 98")}, 16, false},
        {"centre 7", {QStringLiteral("centre = 7")}, 16, false},
        {"scanning 64", {QStringLiteral("centre = 255"), QStringLiteral("scanningMode = 64")}, 12, false},
        {"scanning 128", {QStringLiteral("centre = 255"), QStringLiteral("scanningMode = 128")}, 12, false},
        {"scanning 192", {QStringLiteral("centre = 255"), QStringLiteral("scanningMode = 192")}, 12, false},
        {"scanning 32", {QStringLiteral("centre = 255"), QStringLiteral("scanningMode = 32")}, 12, false},
        {"1 bit", {QStringLiteral("centre = 255")}, 1, false},
        {"7 bits", {QStringLiteral("centre = 255")}, 7, false},
        {"24 bits", {QStringLiteral("centre = 255")}, 24, false},
        {"31 bits", {QStringLiteral("centre = 255")}, 31, false},
        {"32 bits", {QStringLiteral("centre = 255")}, 32, false},
        {"bit map", {QStringLiteral("centre = 255")}, 10, true},
        {"bit map, scanning 32", {QStringLiteral("centre = 255"), QStringLiteral("scanningMode = 32")}, 10, true},
        {"D = 2", {QStringLiteral("centre = 255"), QStringLiteral("changeDecimalPrecision = 2")}, 0, false},
        {"D = -1", {QStringLiteral("centre = 255"), QStringLiteral("changeDecimalPrecision = -1")}, 0, false},
        {"3-hour unit", {QStringLiteral("unitOfTimeRange = 10"), QStringLiteral("P1 = 3")}, 16, false},
        {"accumulation", {QStringLiteral("timeRangeIndicator = 4"), QStringLiteral("P1 = 0"), QStringLiteral("P2 = 9")}, 16,
         false},
        {"average", {QStringLiteral("timeRangeIndicator = 3"), QStringLiteral("P1 = 6"), QStringLiteral("P2 = 12")}, 16,
         false},
        {"P1 in two octets", {QStringLiteral("timeRangeIndicator = 10"), QStringLiteral("P1 = 1"), QStringLiteral("P2 = 44")},
         16, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList keys = c.keys;
        int scanning = 0;
        // A scanningMode key is taken out of the case's keys and given to Grid instead, so it is
        // written with the grid keys and not with the keys set after the values.
        for (const QString &k : keys) {
            if (k.startsWith(QStringLiteral("scanningMode")))
                scanning = k.section(u'=', 1).trimmed().toInt();
        }
        keys.removeIf([](const QString &k) { return k.startsWith(QStringLiteral("scanningMode")); });
        QStringList all = QStringList{QStringLiteral("indicatorOfParameter = 33"), QStringLiteral("dataDate = 20081231"),
                                      QStringLiteral("dataTime = 1200")} +
                          Grid(scanning);
        QList<double> values = Field(20, 7.25, 3.5);
        // Points 0, 5, 6 and 19 carry the declared missing value 9999, so ecCodes packs them as
        // absent in the bit map.
        if (c.bitmap) {
            all << QStringLiteral("bitmapPresent = 1") << QStringLiteral("missingValue = 9999");
            for (int k : {0, 5, 6, 19})
                values[k] = 9999;
        }
        // bits 0 leaves the bit count unset; the decimal-precision cases use it.
        if (c.bits > 0)
            all << QStringLiteral("bitsPerValue = %1").arg(c.bits);
        // Keys that act on the values come after them.
        QString rules = test::MessageRules(all, values);
        // MessageRules ends with a write statement. It is chopped off, the case's remaining keys
        // are appended as set statements, and the write is put back last.
        rules.chop(QStringLiteral("write;\n").size());
        for (const QString &k : keys)
            rules += QStringLiteral("set %1;\n").arg(k);
        rules += QStringLiteral("write;\n");
        // Every case writes the same file name in the shared directory, replacing the previous
        // case's message.
        const auto path = test::MakeGrib(dir.path(), QStringLiteral("case.grb"), rules);
        ASSERT_TRUE(path);
        const GribReadResult read = compare(*path, c.name);
        EXPECT_EQ(read.records.size(), 1u);
        // No shape in the table may make the reader show a message.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

TEST_F(GribOracle, ConstantFieldsAndTheSampleGridTypes)
{
    // Twenty equal values give a constant field.
    const auto constant = test::MakeGrib(dir.path(), QStringLiteral("constant.grb"),
                                         test::MessageRules(Grid(0), QList<double>(20, 4.5)));
    ASSERT_TRUE(constant);
    const GribReadResult c = compare(*constant, "constant");
    ASSERT_EQ(c.records.size(), 1u);
    // A constant field is packed with 0 bits per value, every point being the reference value.
    EXPECT_EQ(c.records[0].BitsPerValue, 0);

    // For each sample: decoded is the expected record count, shown the expected messages, and
    // skipped the expected reason for the one message passed over (empty when none is).
    const struct {
        const char *sample;
        int decoded;
        QStringList shown;
        QString skipped;
    } samples[] = {
        {"GRIB1.tmpl", 1, {}, {}},
        {"regular_gg_sfc_grib1.tmpl", 1, {}, {}},
        {"rotated_ll_sfc_grib1.tmpl", 1, {}, {}},
        {"polar_stereographic_sfc_grib1.tmpl", 1, {}, {}},
        {"gg_sfc_grib1.tmpl", 0, {}, QStringLiteral("on a reduced (quasi-regular) grid")},
        {"sh_sfc_grib1.tmpl", 0, {QStringLiteral("Unpacking BDS data_rep ; Grid type 50 not understood")},
         QStringLiteral("on a grid type the program does not read")},
    };
    for (const auto &s : samples) {
        SCOPED_TRACE(s.sample);
        // messages is cleared for each sample, so each one is checked only against its own texts.
        messages.clear();
        const QString path = test::EcCodesSample(QLatin1String(s.sample));
        // ecCodes has no grid points to list for spherical harmonics.
        const bool gridPoints = s.shown.isEmpty();
        // compare runs only where no message is expected. The spherical-harmonics sample is only
        // read, since compare would find no oracle points for it.
        const GribReadResult read = gridPoints ? compare(path, s.sample) : ReadGribFile(path);
        EXPECT_EQ(read.records.size(), size_t(s.decoded));
        EXPECT_EQ(messages.texts(), s.shown);
        // The reduced and spherical-harmonics samples must each give exactly one skip, carrying
        // the expected reason.
        if (!s.skipped.isEmpty()) {
            ASSERT_EQ(read.skipped.size(), 1);
            EXPECT_EQ(read.skipped[0].reason, s.skipped);
        }
    }

    messages.clear();
    // An edition-2 template stops the read: it is incomplete, and the one message says the wind
    // file is left as it was.
    const GribReadResult edition2 = ReadGribFile(test::EcCodesSample(QStringLiteral("GRIB2.tmpl")));
    EXPECT_FALSE(edition2.complete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Grib file wrong edition number\nExiting routine\nNo wind "
                                                           "was imported: the wind file is left as it was.")});
}

TEST_F(GribOracle, TheSampleForecast)
{
    // The bundled forecast is found through VELMORA_BUNDLE_DIR. Its 34 messages must all decode,
    // with no skip and no message.
    const QString path = QStringLiteral(VELMORA_BUNDLE_DIR "/Grib Data/Sample Chart Wind.grb");
    const GribReadResult read = compare(path, "sample");
    EXPECT_EQ(read.records.size(), 34u);
    EXPECT_TRUE(read.skipped.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
