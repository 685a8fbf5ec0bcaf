// The sample polar database, GRIB wind file and NMEA log: their layout as the program's readers
// expect it, checked where possible against ecCodes and gpsdecode.

#include "platform/Database.h"

#include "SampleFixture.h"
#include "TestSupport.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace velmora {
namespace {

using test::SampleFile;

// --- Polars -----------------------------------------------------------------------------------

const QStringList kSpeedColumns = {
    QStringLiteral("Wind0kn"),  QStringLiteral("wind2kn"),  QStringLiteral("wind4kn"),  QStringLiteral("wind6kn"),
    QStringLiteral("wind8kn"),  QStringLiteral("wind10kn"), QStringLiteral("Wind12kn"), QStringLiteral("wind14kn"),
    QStringLiteral("wind16kn"), QStringLiteral("wind18kn"), QStringLiteral("wind20kn"), QStringLiteral("Wind22kn"),
    QStringLiteral("Wind24kn"), QStringLiteral("Wind26kn"), QStringLiteral("Wind28kn"), QStringLiteral("Wind30kn"),
};

// Reads the polar database directly with SQL and checks its layout, the shape of each table and
// the relations between speeds.
TEST(SamplePolars, EachSetUpHasAFullTableOfPlausibleSpeeds)
{
    const Database db = Database::open(SampleFile(QStringLiteral("Polars.mdb")), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.errorDescription().toStdString();
    // Must open as SQLite despite the .mdb suffix.
    EXPECT_EQ(db.kind(), Database::Kind::Sqlite);
    QSqlQuery setups(db.connection());
    // The set-up names come from the SetUps table; each name is also the name of its polar table.
    ASSERT_TRUE(setups.exec(QStringLiteral("SELECT SetUp FROM SetUps")));
    QStringList names;
    while (setups.next())
        names.append(setups.value(0).toString());
    ASSERT_EQ(names.size(), 2);

    QList<QList<QList<double>>> tables;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(db.tables().contains(name));
        const QSqlRecord record = db.connection().record(name);
        // 17 columns: windangle followed by the 16 wind speed columns in order.
        ASSERT_EQ(record.count(), 17);
        EXPECT_EQ(record.fieldName(0), u"windangle");
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(record.fieldName(k + 1), kSpeedColumns[k]); // exact case: the editor writes by name

        QSqlQuery q(db.connection());
        // Quoting the name lets a set-up name with spaces or other special characters work as a
        // table name.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(name)));
        QList<QList<double>> rows;
        while (q.next()) {
            QList<double> row;
            for (int k = 0; k < 17; ++k)
                row.append(q.value(k).toDouble());
            rows.append(row);
        }
        // 31 rows, for wind angles 30 to 180 in steps of 5 (30 + 5 * 30 = 180).
        ASSERT_EQ(rows.size(), 31);
        for (int r = 0; r < 31; ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            EXPECT_EQ(rows[r][0], 30 + 5 * r); // the lookup walks the rows by position
            EXPECT_EQ(rows[r][1], 0.0);       // no wind, no way
            // Every column from 2 knots upwards holds a speed above 0 and below 10.
            for (int k = 2; k <= 16; ++k) {
                EXPECT_GT(rows[r][k], 0.0);
                EXPECT_LT(rows[r][k], 10.0);
            }
            // More wind, more speed in light airs; never less up to 16 knots.
            for (int k = 2; k <= 9; ++k) {
                // Column k holds wind 2(k-1) knots. Each step from 2 up to 10 knots must rise
                // strictly; the steps from 10 to 18 knots may stay level.
                if (k <= 5) {
                    EXPECT_GT(rows[r][k + 1], rows[r][k]);
                } else {
                    EXPECT_GE(rows[r][k + 1], rows[r][k]);
                }
            }
        }
        // A 10 m cruiser in 10 knots of true wind: slower close-hauled than on a reach, and
        // within her hull speed.
        const int wind10 = 6;
        // Row 3 is 45 degrees off the wind and row 12 is 90. At 10 knots the reach must be faster,
        // and between 5 and 8 knots.
        EXPECT_LT(rows[3][wind10], rows[12][wind10]);
        EXPECT_GT(rows[12][wind10], 5.0);
        EXPECT_LT(rows[12][wind10], 8.0);
        // Row 24 is 150 degrees, where the second set-up must beat the first at 10 knots.
        tables.append(rows);
    }
    // The spinnaker pays off downwind.
    EXPECT_GT(tables[1][24][6], tables[0][24][6]);
}

// --- GRIB ----------------------------------------------------------------------------------------

unsigned Octets(const QByteArray &b, qsizetype at, int count)
{
    // Big-endian unsigned read: bytes 0x01 0x02 give 258.
    unsigned v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 256 + quint8(b[at + i]);
    return v;
}

double SignedCoordinate(const QByteArray &b, qsizetype at)
{
    // GRIB1 coordinates are three octets of sign and magnitude in thousandths of a degree:
    // 0x800000 | 1750 gives -1.75.
    const unsigned raw = Octets(b, at, 3);
    const double magnitude = (raw & 0x7FFFFF) / 1000.0;
    return raw & 0x800000 ? -magnitude : magnitude;
}

int SignedOctets(const QByteArray &b, qsizetype at)
{
    const unsigned raw = Octets(b, at, 2);
    // Two-octet sign and magnitude, not two's complement: 0x8001 gives -1.
    return raw & 0x8000 ? -int(raw & 0x7FFF) : int(raw);
}

struct GribMessage {
    // Only the header fields and grid values the tests compare, with la1/lo1 and la2/lo2 as the
    // grid's first and last points.
    int edition = 0, parameter = 0, unit = 0, p1 = 0, timeRange = 0, ni = 0, nj = 0;
    double la1 = 0, lo1 = 0, la2 = 0, lo2 = 0;
    QList<double> values;
};

// GRIB edition 1 messages one after another, each cut into its sections by their lengths, with
// the simple-packed values decoded. Nothing when the file does not split cleanly.
std::optional<QList<GribMessage>> ReadGrib1(const QByteArray &file)
{
    // Every check below returns nothing for the whole file, so a single malformed message rejects
    // it all.
    QList<GribMessage> messages;
    qsizetype at = 0;
    while (at < file.size()) {
        // Each message must start with GRIB and have the whole 8-octet indicator section before
        // anything is read from it.
        if (file.mid(at, 4) != "GRIB" || at + 8 > file.size())
            return std::nullopt;
        GribMessage m;
        m.edition = quint8(file[at + 7]);
        // The product definition section follows the 8-octet indicator. Its flag, parameter, time
        // unit, P1, time range and decimal scale sit at fixed offsets set by GRIB edition 1.
        const qsizetype pds = at + 8;
        const unsigned pdsLength = Octets(file, pds, 3);
        const int flags = quint8(file[pds + 7]);
        m.parameter = quint8(file[pds + 8]);
        m.unit = quint8(file[pds + 17]);
        m.p1 = quint8(file[pds + 18]);
        m.timeRange = quint8(file[pds + 20]);
        const int decimalScale = SignedOctets(file, pds + 26);
        qsizetype next = pds + pdsLength;
        // Flag 0x80 means a grid description section follows, holding the point counts and the
        // corner coordinates.
        if (flags & 0x80) {
            m.ni = int(Octets(file, next + 6, 2));
            m.nj = int(Octets(file, next + 8, 2));
            m.la1 = SignedCoordinate(file, next + 10);
            m.lo1 = SignedCoordinate(file, next + 13);
            m.la2 = SignedCoordinate(file, next + 17);
            m.lo2 = SignedCoordinate(file, next + 20);
            // That section is skipped by its own length, so next points at the binary data
            // section.
            next += Octets(file, next, 3);
        }
        if (flags & 0x40)
            return std::nullopt; // the sample has no bit maps
        const qsizetype bds = next;
        const unsigned bdsLength = Octets(file, bds, 3);
        const int binaryScale = SignedOctets(file, bds + 4);
        const unsigned ibm = Octets(file, bds + 6, 4);
        // The reference value is an IBM single-precision float: sign bit, base-16 exponent biased
        // by 64, and 24-bit fraction. 0x42640000 gives 0x640000/2^24 = 0.390625 times 16^2, which
        // is 100.
        const double reference = (ibm & 0x80000000u ? -1 : 1) * std::ldexp(double(ibm & 0xFFFFFF), -24) *
                                 std::pow(16.0, int((ibm >> 24) & 0x7F) - 64);
        const int bits = quint8(file[bds + 10]);
        // Bit cursor measured from the start of the file; the packed values begin at octet 12 of
        // the data section.
        qsizetype bit = (bds + 11) * 8;
        for (int k = 0; k < m.ni * m.nj; ++k) {
            quint64 x = 0;
            for (int b = 0; b < bits; ++b, ++bit)
                x = x * 2 + ((quint8(file[bit / 8]) >> (7 - bit % 8)) & 1);
            // Each value is (R + X * 2^E) / 10^D. With R 100, X 3, E -1 and D 1, that is (100 +
            // 1.5) / 10 = 10.15.
            m.values.append((reference + double(x) * std::ldexp(1.0, binaryScale)) / std::pow(10.0, decimalScale));
        }
        // The section after the data must be the four-octet end marker.
        at = bds + bdsLength;
        if (file.mid(at, 4) != "7777")
            return std::nullopt;
        at += 4;
        messages.append(m);
    }
    return messages;
}

const QString kGribFile = QStringLiteral("Grib Data/Sample Chart Wind.grb");

TEST(SampleGrib, MessagesAreUThenVAtEachStepInAscendingOrder)
{
    const auto messages = ReadGrib1(test::ReadBytes(SampleFile(kGribFile)));
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), 2 * 17); // every 3 hours for 48 hours
    for (qsizetype k = 0; k < messages->size(); ++k) {
        const GribMessage &m = (*messages)[k];
        SCOPED_TRACE("message " + std::to_string(k));
        EXPECT_EQ(m.edition, 1);
        // Even messages must be parameter 33 and odd ones 34, the u and v wind components of
        // GRIB1's standard table.
        EXPECT_EQ(m.parameter, k % 2 == 0 ? 33 : 34);
        EXPECT_EQ(m.unit, 1); // hours
        EXPECT_EQ(m.timeRange, 0);
        // Each u/v pair shares a step: messages 0 and 1 at hour 0, 2 and 3 at hour 3, up to 32 and
        // 33 at hour 48.
        EXPECT_EQ(m.p1, 3 * int(k / 2));
        EXPECT_EQ(m.ni, (*messages)[0].ni);
        EXPECT_EQ(m.nj, (*messages)[0].nj);
        // The grid covers the sea area.
        EXPECT_GE(std::max(m.la1, m.la2), 51.0);
        EXPECT_LE(std::min(m.la1, m.la2), 50.5);
        EXPECT_LE(std::min(m.lo1, m.lo2), -1.75);
        EXPECT_GE(std::max(m.lo1, m.lo2), -0.75);
        if (k % 2 == 1) {
            const GribMessage &u = (*messages)[k - 1];
            for (qsizetype p = 0; p < m.values.size(); ++p) {
                // Speed from the u and v components, in metres per second converted to knots: 5
                // m/s gives 5 * 3600 / 1852, about 9.72.
                const double knots = std::hypot(u.values[p], m.values[p]) * 3600 / 1852;
                EXPECT_GT(knots, 2.0);
                EXPECT_LT(knots, 40.0);
            }
        }
    }
}

TEST(SampleGrib, EcCodesReadsTheSameMessagesAndValues)
{
    const QString gribGet = test::FindProgram(QStringLiteral("grib_get"));
    const QString gribGetData = test::FindProgram(QStringLiteral("grib_get_data"));
    // Skipped rather than failed where the ecCodes tools are absent.
    if (gribGet.isEmpty() || gribGetData.isEmpty())
        GTEST_SKIP() << "ecCodes tools (libeccodes-tools) are not installed";
    const auto messages = ReadGrib1(test::ReadBytes(SampleFile(kGribFile)));
    ASSERT_TRUE(messages);

    // With -p, grib_get prints the listed keys for each message, one line per message.
    const auto keys = test::RunOracle(gribGet, {QStringLiteral("-p"), QStringLiteral("indicatorOfParameter,P1,Ni,Nj"),
                                                SampleFile(kGribFile)});
    ASSERT_TRUE(keys);
    const QList<QByteArray> lines = keys->trimmed().split('\n');
    ASSERT_EQ(lines.size(), messages->size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const GribMessage &m = (*messages)[k];
        const QString expected = QStringLiteral("%1 %2 %3 %4").arg(m.parameter).arg(m.p1).arg(m.ni).arg(m.nj);
        // simplified() evens out the tool's spacing before the text is compared.
        EXPECT_EQ(lines[k].simplified(), expected.toUtf8());
    }

    const auto data = test::RunOracle(gribGetData, {SampleFile(kGribFile)});
    ASSERT_TRUE(data);
    QList<double> values;
    // grib_get_data prints latitude, longitude and value for each point. Only lines with three
    // fields whose third parses as a number are kept, which drops header lines.
    for (const QByteArray &line : data->split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool ok = false;
        const double v = f.size() == 3 ? f[2].toDouble(&ok) : 0;
        if (ok)
            values.append(v);
    }
    // Walks our values and the tool's values in the same order; the index check stops before
    // reading past the tool's list.
    qsizetype n = 0;
    for (const GribMessage &m : *messages) {
        for (double v : m.values) {
            ASSERT_LT(n, values.size());
            EXPECT_NEAR(v, values[n++], 1e-6);
        }
    }
    // The tool must print no values beyond ours.
    EXPECT_EQ(n, values.size());
}

// --- NMEA ----------------------------------------------------------------------------------------

const QString kLogFile = QStringLiteral("VelmoraFiles/Tracks/Portsmouth to Cowes.nmea");

// Splits the log into lines and requires CRLF line ends: the file must end with one, and every
// line must end with the carriage return, which is then cut off.
QList<QByteArray> LogLines()
{
    QByteArray file = test::ReadBytes(SampleFile(kLogFile));
    EXPECT_TRUE(file.endsWith("\r\n"));
    QList<QByteArray> lines = file.split('\n');
    // Splitting on the final newline leaves one empty piece, which is removed.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        line.chop(1);
    }
    return lines;
}

QByteArray Checksum(QByteArrayView body)
{
    // XOR of every byte of the body; two upper-case hex digits, zero-padded, so a result of 10
    // gives "0A".
    int x = 0;
    for (char c : body)
        x ^= quint8(c);
    return QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

// The NMEA fields of a sentence, the address first, without the checksum.
QList<QByteArray> Fields(const QByteArray &line) { return line.mid(1, line.indexOf('*') - 1).split(','); }

// The bits of an AIS payload, six per character.
QList<int> PayloadBits(const QByteArray &payload)
{
    // AIS six-bit armouring: subtract 48, then 8 more above 40. '0' gives 0 and 'w' gives 63.
    QList<int> bits;
    for (char c : payload) {
        int v = quint8(c) - 48;
        if (v > 40)
            v -= 8;
        for (int b = 5; b >= 0; --b)
            bits.append((v >> b) & 1);
    }
    return bits;
}

// Reads width bits most significant first and stops at the end of the bits, so a field running
// past a short payload comes back cut short.
quint32 BitField(const QList<int> &bits, int from, int width)
{
    quint32 v = 0;
    for (int i = from; i < from + width && i < bits.size(); ++i)
        v = v * 2 + quint32(bits[i]);
    return v;
}

double Minutes(const QByteArray &field, int degreeDigits, const QByteArray &hemisphere)
{
    // Degrees then decimal minutes: "5048.00" with two degree digits gives 50 + 48/60 = 50.8,
    // negated for S or W.
    const double v = field.left(degreeDigits).toDouble() + field.mid(degreeDigits).toDouble() / 60;
    return hemisphere == "S" || hemisphere == "W" ? -v : v;
}

TEST(SampleNmea, EveryLineIsOneSentenceWithItsChecksum)
{
    // More than 1000 lines.
    const QList<QByteArray> lines = LogLines();
    ASSERT_GT(lines.size(), 1000);
    for (const QByteArray &line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Each line starts with $ or !.
        ASSERT_TRUE(line.startsWith('$') || line.startsWith('!'));
        const qsizetype star = line.indexOf('*');
        // The star must sit three characters from the end, leaving exactly two checksum digits.
        ASSERT_EQ(star, line.size() - 3); // nothing follows the checksum
        // The checksum covers everything between the leading character and the star.
        EXPECT_EQ(line.mid(star + 1), Checksum(QByteArrayView(line).sliced(1, star - 1)));
    }
}

TEST(SampleNmea, FixesComeOnceASecondFromPortsmouthToCowes)
{
    QMap<QByteArray, int> counts;
    QList<QPair<double, double>> fixes;
    int previousSecond = -1;
    for (const QByteArray &line : LogLines()) {
        const QList<QByteArray> f = Fields(line);
        // Counts each sentence by its address field.
        counts[f[0]]++;
        if (f[0] != "GPRMC")
            continue;
        ASSERT_EQ(f.size(), 13);
        // Every fix must have status A.
        EXPECT_EQ(f[2], "A");
        const QByteArray t = f[1];
        // hhmmss turned into seconds of the day; each fix must be exactly one second after the
        // previous, so even one missing second fails.
        const int second = t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + t.mid(4, 2).toInt();
        if (previousSecond >= 0) {
            EXPECT_EQ(second, previousSecond + 1);
        }
        previousSecond = second;
        fixes.append({Minutes(f[3], 2, f[4]), Minutes(f[5], 3, f[6])});
    }
    ASSERT_GT(fixes.size(), 600);
    // The log must have as many GLL and RMB sentences as RMC sentences.
    EXPECT_EQ(counts["GPGLL"], fixes.size());
    EXPECT_EQ(counts["GPRMB"], fixes.size());
    for (const auto &[lat, lon] : fixes) {
        EXPECT_TRUE(lat > 50.5 && lat < 51.0 && lon > -1.75 && lon < -0.75);
    }
    // Portsmouth Harbour to Cowes Roads, within a mile of each (flat earth is enough here).
    const auto near = [](const QPair<double, double> &fix, double lat, double lon) {
        // One nautical mile is a minute of latitude, so degrees are multiplied by 60, and
        // longitude is also shrunk by the cosine of latitude.
        return std::hypot((fix.first - lat) * 60, (fix.second - lon) * 60 * std::cos(lat * M_PI / 180)) < 1.0;
    };
    // The first fix lies within a mile of the start point and the last fix within a mile of the
    // end point.
    EXPECT_TRUE(near(fixes.first(), 50.800, -1.110));
    EXPECT_TRUE(near(fixes.last(), 50.766, -1.297));
}

TEST(SampleNmea, CommentsComeAsWholeGroupsOfSix)
{
    const QList<QByteArray> lines = LogLines();
    int groups = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("$PVMLOG"))
            continue;
        // The whole group of six must lie inside the log.
        ASSERT_LE(i + 6, lines.size());
        for (int k = 1; k <= 6; ++k) {
            const QList<QByteArray> f = Fields(lines[i + k - 1]);
            SCOPED_TRACE(lines[i + k - 1].toStdString());
            ASSERT_GE(f.size(), 3);
            EXPECT_EQ(f[0], "PVMLOG");
            // Field 1 is the group size 6 and field 2 is the sentence's place in the group.
            EXPECT_EQ(f[1], "6");
            EXPECT_EQ(f[2], QByteArray::number(k));
            if (k == 1) {
                ASSERT_EQ(f.size(), 9);
                EXPECT_EQ(f[3].size(), 7); // ddmm.mm
                EXPECT_EQ(f[5].size(), 8); // dddmm.mm
            } else {
                // The comment text begins at the 13th character and is at most 40 long.
                EXPECT_EQ(f.size(), 4);
                // The star's index less 12 is the length of the comment text.
                EXPECT_LE(lines[i + k - 1].indexOf('*') - 12, 40);
            }
        }
        ++groups;
        // Together with the loop's ++i this steps over the other five lines of the group, so a
        // group is never counted twice.
        i += 5;
    }
    // At least three groups.
    EXPECT_GE(groups, 3);
}

struct AisMessage {
    int type = 0;
    quint32 mmsi = 0;
    int part = -1; // type 24: 0 for part A, 1 for part B
};

// The AIS messages of the log, two-part messages joined; fails the test on a broken pair.
QList<AisMessage> AisMessages(QByteArray *sentences = nullptr)
{
    // Walks the !AIVDM lines in order; sentences, when given, receives each raw line with a
    // newline for an external decoder.
    QList<AisMessage> messages;
    // Holds the payload of a part 1 until its part 2 arrives; it is empty whenever no pair is
    // open.
    QByteArray first;
    for (const QByteArray &line : LogLines()) {
        if (!line.startsWith("!AIVDM"))
            continue;
        EXPECT_GE(line.size(), 21);
        if (sentences)
            *sentences += line + '\n';
        const QList<QByteArray> f = Fields(line);
        // Seven fields: address, fragment count, fragment number, message id, channel, payload and
        // fill bits.
        EXPECT_EQ(f.size(), 7);
        QByteArray payload;
        if (f[1] == "1" && f[2] == "1") {
            EXPECT_TRUE(first.isEmpty()) << "a part 1 without its part 2";
            payload = f[5];
        } else if (f[1] == "2" && f[2] == "1") {
            first = f[5];
            continue;
        } else if (f[1] == "2" && f[2] == "2") {
            EXPECT_FALSE(first.isEmpty()) << "a part 2 without its part 1";
            payload = first + f[5];
            first.clear();
        } else {
            ADD_FAILURE() << "fragment fields " << line.toStdString();
            continue;
        }
        const QList<int> bits = PayloadBits(payload);
        // Bits 0 to 5 give the message type and bits 8 to 37 the MMSI.
        AisMessage m{int(BitField(bits, 0, 6)), BitField(bits, 8, 30)};
        // For type 24, bits 38 and 39 give the part number.
        if (m.type == 24)
            m.part = int(BitField(bits, 38, 2));
        messages.append(m);
    }
    return messages;
}

TEST(SampleNmea, AisReportsCoverTheDecodedTypesFromSeveralVessels)
{
    // The set of types seen must be exactly 1, 2, 5, 18, 21 and 24; there must be at least three
    // MMSIs outside type 21, and at least one part A and one part B.
    const QList<AisMessage> messages = AisMessages();
    QSet<int> types;
    QSet<quint32> vessels;
    QSet<quint32> classBSeen;
    for (const AisMessage &m : messages) {
        types.insert(m.type);
        if (m.type != 21)
            vessels.insert(m.mmsi);
        if (m.type == 18)
            classBSeen.insert(m.mmsi);
        if (m.type == 24) { // a class B vessel's static data after its first position
            EXPECT_TRUE(classBSeen.contains(m.mmsi)) << m.mmsi;
        }
    }
    EXPECT_EQ(types, (QSet<int>{1, 2, 5, 18, 21, 24}));
    EXPECT_GE(vessels.size(), 3);
    int partA = 0, partB = 0;
    for (const AisMessage &m : messages) {
        partA += m.type == 24 && m.part == 0;
        partB += m.type == 24 && m.part == 1;
    }
    EXPECT_GT(partA, 0);
    EXPECT_GT(partB, 0);
}

TEST(SampleNmea, GpsdecodeReadsEveryAisMessage)
{
    const QString gpsdecode = test::FindProgram(QStringLiteral("gpsdecode"));
    if (gpsdecode.isEmpty())
        GTEST_SKIP() << "gpsdecode (gpsd-clients) is not installed";
    // Our decode and gpsdecode's must agree message by message, in the same order.
    QByteArray sentences;
    const QList<AisMessage> ours = AisMessages(&sentences);
    // -s: the two parts of a class B static report one by one, as the program stores them.
    const auto json = test::RunOracle(gpsdecode, {QStringLiteral("-j"), QStringLiteral("-s")}, sentences);
    ASSERT_TRUE(json);
    QList<AisMessage> theirs;
    for (const QByteArray &line : json->split('\n')) {
        if (!line.startsWith('{'))
            continue;
        // Pulls a key's value from one JSON line by text search, up to the next comma; a missing
        // key gives an empty value, which toInt reads as 0.
        const auto field = [&line](const char *name) {
            const QByteArray key = QByteArray("\"") + name + "\":";
            const qsizetype at = line.indexOf(key);
            return at < 0 ? QByteArray() : line.mid(at + key.size()).split(',').first();
        };
        AisMessage m{field("type").toInt(), field("mmsi").toUInt()};
        if (m.type == 24)
            m.part = field("part") == "\"A\"" ? 0 : 1;
        theirs.append(m);
    }
    // Both decoders must yield the same number of messages before they are compared one by one.
    ASSERT_EQ(theirs.size(), ours.size());
    for (qsizetype k = 0; k < ours.size(); ++k) {
        EXPECT_EQ(theirs[k].type, ours[k].type) << k;
        EXPECT_EQ(theirs[k].mmsi, ours[k].mmsi) << k;
        EXPECT_EQ(theirs[k].part, ours[k].part) << k;
    }
}

} // namespace
} // namespace velmora
