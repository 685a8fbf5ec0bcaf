/*
 * Computes and checks the NMEA checksum: the XOR of the Windows-1252 bytes between a sentence's
 * start character and its '*', written as two uppercase hex digits.
 */
#include "instruments/NmeaChecksum.h"

#include "platform/FixedRecord.h"

namespace velmora {

QString NmeaChecksum(QStringView text)
{
    const QByteArray bytes = EncodeWindows1252(text);
    unsigned char sum = 0;
    for (const char c : bytes)
        sum ^= static_cast<unsigned char>(c);
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QChar digits[] = {QChar(kHex[sum >> 4]), QChar(kHex[sum & 0x0F])};
    return QString(digits, 2);
}

bool VerifySentenceChecksum(QStringView sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    // A missing '*' or one at index 0 fails, and so does a '*' without two characters after it:
    // "$A*1" fails, "$A*1F" is checked.
    if (star < 1 || sentence.size() < star + 3)
        return false;
    return sentence.sliced(star + 1, 2) == NmeaChecksum(sentence.sliced(1, star - 1));
}

} // namespace velmora
