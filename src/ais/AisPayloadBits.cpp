/*
 * Turns armoured AIS payload characters into six-bit values and reads them either as "0"/"1" text
 * (SixBitString, PayloadBitText, BitsToLong) or directly through AisBitReader, which keeps one
 * value per character and takes fields from a running bit position. Both paths use ArmourValue, so
 * a character outside the armour set repeats the bits before it in each. Reader fields must be
 * read in message order.
 */
#include "ais/AisPayloadBits.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

namespace velmora {

namespace {

// The six-bit value of an armour character, or -1.
int ArmourValue(QChar c)
{
    // The two armour ranges are not contiguous: "0" to "W" give 0 to 39, "`" to "w" give 40 to 63,
    // so "`" is 40.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'W')
        return u - u'0';
    if (u >= u'`' && u <= u'w')
        return u - u'`' + 40;
    return -1;
}

const std::array<int32_t, 32> &PowersOfTwo()
{
    static const std::array<int32_t, 32> table = [] {
        std::array<int32_t, 32> t{};
        t[0] = 1;
        for (int n = 1; n <= 30; ++n)
            t[size_t(n)] = 2 * t[size_t(n - 1)];
        // Position 31 holds the sign bit, so a 32-bit text starting with "1" comes out negative.
        t[31] = INT32_MIN;
        return t;
    }();
    return table;
}

} // namespace

bool IsArmourCharacter(QChar c) { return ArmourValue(c) >= 0; }

void SixBitString(QChar c, QString &bits)
{
    const int value = ArmourValue(c);
    if (value < 0)
        return;
    bits.resize(6);
    for (int i = 0; i < 6; ++i)
        bits[i] = (value >> (5 - i)) & 1 ? u'1' : u'0';
}

QString PayloadBitText(QStringView payload)
{
    QString text(6 * payload.size(), u'0');
    QString bits = QStringLiteral("000000");
    for (qsizetype i = 0; i < payload.size(); ++i) {
        SixBitString(payload[i], bits);
        for (int k = 0; k < 6; ++k)
            text[6 * i + k] = bits[k];
    }
    return text;
}

int16_t AISMessageType(QStringView payload)
{
    // The first six bits are the first character's; one outside the armour repeats the zeros
    // before it.
    if (payload.isEmpty())
        return 0;
    return int16_t(std::max(0, ArmourValue(payload[0])));
}

int32_t PowerOfTwo(int n)
{
    if (n < 0 || n > 31)
        throw AisBitError("bit position beyond 31");
    return PowersOfTwo()[size_t(n)];
}

int32_t BitsToLong(QStringView bits)
{
    int32_t value = 0;
    int k = 0;
    // Walks from the last character, bit 0; a "1" at the 33rd position or beyond makes PowerOfTwo
    // throw, while a "0" there is passed over.
    for (qsizetype i = bits.size() - 1; i >= 0; --i, ++k) {
        if (bits[i] == u'1')
            value |= PowerOfTwo(k);
        else if (bits[i] != u'0')
            throw AisBitError("a bit text holds a character other than 0 and 1");
    }
    return value;
}

QString SixBitChar(int16_t value)
{
    // "@" (0) is the padding of text fields and disappears; 34 reads as an apostrophe.
    static constexpr char kCharacters[] = "\0ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !'#$%&'()*+,-./0123456789:;<=>?";
    if (value <= 0 || value > 63)
        return QString();
    return QString(QChar(kCharacters[value]));
}

AisBitReader::AisBitReader(QStringView payload, int usableBits, bool zeroPadded) : m_zeroPadded(zeroPadded)
{
    m_values.resize(payload.size());
    int previous = 0;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const int value = ArmourValue(payload[i]);
        // A character outside the armour keeps the previous value (0 before any).
        if (value >= 0)
            previous = value;
        m_values[i] = uint8_t(previous);
    }
    const int all = int(6 * payload.size());
    m_bitCount = usableBits < 0 ? all : qMin(usableBits, all);
}

bool AisBitReader::Bit(int index) const { return (m_values[index / 6] >> (5 - index % 6)) & 1; }

int AisBitReader::Take(int width, int &available)
{
    // Only bits before m_bitCount are read: width 6 with 4 bits left reads 4.
    available = qBound(0, m_bitCount - m_position, width);
    uint32_t value = 0;
    for (int i = 0; i < available; ++i)
        value = (value << 1) | (Bit(m_position + i) ? 1u : 0u);
    // Moves by the whole width even past the end, so later fields read no bits and give 0.
    m_position += width;
    // Zero-padded, the missing low bits become zeros: 1011 read as width 6 gives 101100, 44,
    // instead of 11.
    if (m_zeroPadded && width < 32)
        value <<= (width - available);
    return int(value);
}

int32_t AisBitReader::Unsigned(int width)
{
    int available = 0;
    return Take(width, available);
}

int32_t AisBitReader::Signed(int width)
{
    int available = 0;
    const int32_t value = Take(width, available);
    // Without padding the sign is the first bit actually read; 11110000 as width 8 is 240, giving
    // 240 - 256 = -16.
    const int present = m_zeroPadded ? width : available;
    if (present > 0 && (value >> (present - 1)) & 1)
        return int32_t(int64_t(value) - (int64_t(1) << width));
    return value;
}

QString AisBitReader::Text(int width)
{
    QString text;
    for (int done = 0; done < width; done += 6) {
        int available = 0;
        const int group = qMin(6, width - done);
        const int value = Take(group, available);
        // Unpadded, the text stops at the first group with no bits; padded groups past the end
        // read 0, which adds no character.
        if (!m_zeroPadded && available == 0)
            break;
        text += SixBitChar(int16_t(value));
    }
    return text;
}

void AisBitReader::Skip(int width) { m_position += width; }

} // namespace velmora
