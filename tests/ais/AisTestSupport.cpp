/*
 * Encodes AIS position reports bit by bit, armours them into six-bit payload characters and wraps
 * them in checksummed "!AIVDM" sentences, so the tests can feed the decoders messages built apart
 * from them. AisMessageBits keeps one byte per bit, filled through Field and Text. Armoured pads
 * those bits to a multiple of six and turns each group into one payload character. The position
 * builders chain Field calls in a fixed order of widths; AisSentence adds the header and
 * WithChecksum the trailing checksum. Sample log lines come from a file under the sample folder,
 * and GpsDecode pipes sentences through gpsdecode and keeps its AIS JSON objects.
 */
#include "AisTestSupport.h"

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// Maps a character to its six-bit text code: 64..95 become 0..31 and 32..63 keep their own value,
// so "A" (65) gives 1 and "0" (48) gives 48. Anything else, lower case included, gives 0, the same
// code as "@".
int SixBitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 64 && u < 96)
        return u - 64; // "@", "A" to "Z", "[" ... "_"
    if (u >= 32 && u < 64)
        return u; // space to "?"
    return 0;
}

// Turns a six-bit value 0..63 into a payload character: values below 40 add 48 and the rest add
// 56, so codes 88 to 95 are never produced. For example 39 gives "W" (87) and 40 gives "`" (96).
QChar Armour(int value) { return QChar(value < 40 ? value + 48 : value + 56); }

QString SamplePath()
{
    // The sample folder comes from the VELMORA_SAMPLE_DIR macro.
    return QStringLiteral(VELMORA_SAMPLE_DIR) + QStringLiteral("/VelmoraFiles/Tracks/Portsmouth to Cowes.nmea");
}

} // namespace

// Each bit becomes one byte holding 0 or 1. Only the low `width` bits are kept, so Field(3, -1)
// appends 1,1,1 and any higher bits of a large value are dropped.
AisMessageBits &AisMessageBits::Field(int width, int64_t value)
{
    const uint64_t bits = uint64_t(value);
    for (int i = width - 1; i >= 0; --i)
        m_bits.append(char((bits >> i) & 1));
    return *this;
}

// Always writes exactly `characters` codes: longer text is cut, and shorter text is padded with
// code 0.
AisMessageBits &AisMessageBits::Text(int characters, const QString &text)
{
    for (int i = 0; i < characters; ++i)
        Field(6, i < text.size() ? SixBitValue(text[i]) : 0);
    return *this;
}

std::pair<QString, int> AisMessageBits::Armoured() const
{
    QString payload;
    // The outer % 6 gives 0 rather than 6 when the size is already a multiple of six. Worked
    // example: 168 bits need no fill and give 28 characters, while 170 bits need 4 fill bits and
    // give 29.
    const int fill = (6 - m_bits.size() % 6) % 6;
    QByteArray bits = m_bits;
    bits.append(QByteArray(fill, 0));
    for (int i = 0; i < bits.size(); i += 6) {
        int value = 0;
        // Reads the group as a big-endian number, which works because every element holds 0 or 1.
        for (int k = 0; k < 6; ++k)
            value = value * 2 + bits[i + k];
        payload += Armour(value);
    }
    return {payload, fill};
}

// Fields the caller doesn't set get fixed values, and type is written exactly as given. The widths
// sum to 168 bits, so Armoured returns 28 characters and 0 fill bits.
AisMessageBits ClassAPosition(int type, int mmsi, int status, int speed, int64_t lon, int64_t lat, int course)
{
    AisMessageBits b;
    b.Field(6, type).Field(2, 0).Field(30, mmsi).Field(4, status).Field(8, 0).Field(10, speed).Field(1, 1);
    b.Field(28, lon).Field(27, lat).Field(12, course).Field(9, 511).Field(6, 30).Field(4, 0).Field(1, 0);
    b.Field(1, 0).Field(19, 0);
    return b;
}

// The type field is fixed at 9, and the widths again sum to 168 bits.
AisMessageBits AircraftPosition(int mmsi, int altitude, int speed, int64_t lon, int64_t lat, int course)
{
    AisMessageBits b;
    b.Field(6, 9).Field(2, 0).Field(30, mmsi).Field(12, altitude).Field(10, speed).Field(1, 0);
    b.Field(28, lon).Field(27, lat).Field(12, course).Field(6, 20).Field(8, 0).Field(1, 1).Field(3, 0);
    b.Field(1, 0).Field(1, 0).Field(20, 0);
    return b;
}

// The type field is fixed at 18. The seven one-bit flags are written as zeros, and the widths sum
// to 168 bits.
AisMessageBits ClassBPosition(int mmsi, int speed, int64_t lon, int64_t lat, int course)
{
    AisMessageBits b;
    b.Field(6, 18).Field(2, 0).Field(30, mmsi).Field(8, 0).Field(10, speed).Field(1, 0);
    b.Field(28, lon).Field(27, lat).Field(12, course).Field(9, 511).Field(6, 10).Field(2, 0);
    for (int i = 0; i < 7; ++i)
        b.Field(1, 0);
    b.Field(20, 0);
    return b;
}

QString WithChecksum(const QString &body)
{
    unsigned char sum = 0;
    // The XOR starts after the first character, so the leading "$" or "!" never counts. Each code
    // is cut to a byte, and the result is written as two upper-case hex digits, zero-padded, so 10
    // gives "*0A".
    for (const QChar c : body.mid(1))
        sum ^= static_cast<unsigned char>(c.unicode());
    return body + QStringLiteral("*%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

QString AisSentence(const QString &payload, int fillBits, const QString &channel, int count, int number,
                    const QString &sequenceId)
{
    // The three-argument arg fills %3 to %5 in one pass. With the defaults, an empty sequence ID
    // leaves an empty field, as in "!AIVDM,1,1,,A,<payload>,0".
    return WithChecksum(QStringLiteral("!AIVDM,%1,%2,%3,%4,%5,%6")
                            .arg(count)
                            .arg(number)
                            .arg(sequenceId, channel, payload)
                            .arg(fillBits));
}

QStringList SampleLogLines()
{
    QFile file(SamplePath());
    // A missing file records a non-fatal failure and the test goes on, so this returns an empty
    // list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SamplePath().toStdString();
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Read as Latin-1; trimming removes the CR of CRLF endings, and blank lines are dropped.
        const QString text = QString::fromLatin1(line).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

QStringList SampleLogAisLines()
{
    QStringList ais;
    for (const QString &line : SampleLogLines()) {
        if (line.startsWith(QLatin1String("!AIVDM")))
            ais << line;
    }
    return ais;
}

bool GpsDecodeAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("gpsdecode")).isEmpty(); }

std::optional<QList<QJsonObject>> GpsDecode(const QStringList &sentences)
{
    if (!GpsDecodeAvailable())
        return std::nullopt;
    // Sentences are joined with CRLF, one more CRLF ends the input, and -u -j are passed to
    // gpsdecode. The result is nullopt both when gpsdecode is missing and when RunOracle yields
    // nothing.
    const std::optional<QByteArray> out =
        RunOracle(QStringLiteral("gpsdecode"), {QStringLiteral("-u"), QStringLiteral("-j")},
                  (sentences.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    if (!out)
        return std::nullopt;
    QList<QJsonObject> objects;
    // Each output line is parsed as its own JSON document. Lines that don't parse as an object, or
    // whose "class" isn't "AIS", are skipped.
    for (const QByteArray &line : out->split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject() && doc.object().value(QStringLiteral("class")).toString() == QLatin1String("AIS"))
            objects << doc.object();
    }
    return objects;
}

QDateTime At(int hour, int minute, int second, int day)
{
    // Only the day varies, so a test can step past midnight by passing the next day.
    return QDateTime(QDate(2025, 6, day), QTime(hour, minute, second));
}

} // namespace velmora::test
