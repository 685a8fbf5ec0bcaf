#pragma once
// The armoured payload of an AIS sentence as bits, and bits back into numbers and characters,
// by the six-bit armouring and character set of ITU-R M.1371 with two character differences
// (value 0 gives no character, value 34 an apostrophe).
//
// Bits are kept as text, "0" and "1", six per payload character, most significant bit first.
// The decoders read the same bits through AisBitReader, which gives what these routines give
// without building the text.

#include <QString>
#include <QVarLengthArray>
#include <QStringView>
#include <cstdint>
#include <stdexcept>

namespace velmora {

// A bit text holding a character other than "0" and "1", or a bit position beyond 31.
class AisBitError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Whether a character is one of the armour characters "0" to "W" and "`" to "w".
bool IsArmourCharacter(QChar c);

// The six bits of one payload character. Any other character leaves `bits` as it was, so a
// caller that reuses one variable gets the previous character's bits again (six "0" at first).
void SixBitString(QChar c, QString &bits);

// The bit text of a payload: six bits per character, built as SixBitString builds them.
QString PayloadBitText(QStringView payload);

// The message type: the value of the first six bits; 0 for an empty payload.
int16_t AISMessageType(QStringView payload);

// The value of a bit text, the last character being bit 0. Up to 31 bits it is unsigned; a "1"
// in the 32nd position gives a negative result. AisBitError for other characters and for bits
// beyond the 32nd. An empty text gives 0.
int32_t BitsToLong(QStringView bits);

// 2 to the power n for n 0 to 30; n = 31 gives the sign bit. AisBitError outside 0 to 31.
int32_t PowerOfTwo(int n);

// The character of a six-bit value: "A" to "Z" for 1 to 26, then "[", "\", "]", "^", "_", a
// space, "!", "'" (34), "#" ... "?" for 63. 0 and values outside 0 to 63 give an empty text.
QString SixBitChar(int16_t value);

// Reads fields one after the other from the start of a payload's bits. A field that runs past
// the end gives the value of the bits that are there (nothing left: 0), as a bit text cut short
// would; Zero-padded mode reads missing bits as zeros instead.
class AisBitReader {
public:
    // The payload's characters must be armour characters (IsArmourCharacter); any other is
    // read as SixBitString reads it, repeating the bits before it.
    explicit AisBitReader(QStringView payload, int usableBits = -1, bool zeroPadded = false);

    int BitCount() const { return m_bitCount; }
    int Position() const { return m_position; }

    // The next `width` bits (1 to 32) as BitsToLong would read their text.
    int32_t Unsigned(int width);
    // Two's complement of a field `width` bits wide: its first bit present set gives value − 2^width.
    int32_t Signed(int width);
    // `width` bits as six-bit characters (a last short group read from the bits there are).
    QString Text(int width);
    void Skip(int width);

private:
    bool Bit(int index) const;
    int Take(int width, int &available);

    QVarLengthArray<uint8_t, 192> m_values; // six-bit value of each payload character
    int m_bitCount = 0;
    int m_position = 0;
    bool m_zeroPadded = false;
};

} // namespace velmora
