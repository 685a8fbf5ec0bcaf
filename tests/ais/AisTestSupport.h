#pragma once
// What the AIS tests share: an encoder of AIS messages written from ITU-R M.1371's layouts
// (independent of the decoders), sentences with their checksums, the sample log's AIS lines
// and gpsdecode, the oracle every decoded field is checked against.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora::test {

// Builds a message bit by bit, most significant bit first.
class AisMessageBits {
public:
    AisMessageBits &Field(int width, int64_t value);           // two's complement for negative values
    AisMessageBits &Text(int characters, const QString &text); // six-bit characters, "@" padded
    int Size() const { return int(m_bits.size()); }
    // The armoured payload and the fill bits that complete its last character.
    std::pair<QString, int> Armoured() const;

private:
    QByteArray m_bits;
};

// Position reports with the fields the decoders read; the others take plain values. Speed and
// course are the raw fields (tenths, or whole knots for the aircraft; 1023 and 3600 are "not
// available"), positions in 1/10000 minute.
AisMessageBits ClassAPosition(int type, int mmsi, int status, int speed, int64_t lon, int64_t lat, int course);
AisMessageBits AircraftPosition(int mmsi, int altitude, int speed, int64_t lon, int64_t lat, int course);
AisMessageBits ClassBPosition(int mmsi, int speed, int64_t lon, int64_t lat, int course);

// "!AIVDM,count,number,sequence,channel,payload,fill*hh" with its checksum.
QString AisSentence(const QString &payload, int fillBits, const QString &channel = QStringLiteral("A"), int count = 1,
                    int number = 1, const QString &sequenceId = QString());
// "*hh" appended to a sentence body that starts with "$" or "!".
QString WithChecksum(const QString &body);

// Every "!AIVDM" line of the sample log, in order.
QStringList SampleLogAisLines();
// Every line of the sample log.
QStringList SampleLogLines();

// gpsdecode -u -j over the sentences: one JSON object per decoded message. Empty (and the test
// skipped by the caller) when gpsdecode is missing.
std::optional<QList<QJsonObject>> GpsDecode(const QStringList &sentences);
bool GpsDecodeAvailable();

// A fixed clock time for the table and dispatcher.
QDateTime At(int hour, int minute, int second = 0, int day = 14);

} // namespace velmora::test
