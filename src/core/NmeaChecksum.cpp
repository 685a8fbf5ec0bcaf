#include "core/NmeaChecksum.h"

#include "platform/FixedRecord.h"

namespace velmora {

QString NmeaChecksum(QStringView text)
{
    unsigned char sum = 0;
    for (const QChar c : text) {
        // ASCII is its own byte; anything else goes through the code page (the euro is 0x80).
        if (c.unicode() < 0x80)
            sum ^= static_cast<unsigned char>(c.unicode());
        else
            sum ^= static_cast<unsigned char>(EncodeWindows1252(QStringView(&c, 1)).at(0));
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QChar digits[] = {QChar(kHex[sum >> 4]), QChar(kHex[sum & 0x0F])};
    return QString(digits, 2);
}

bool VerifySentenceChecksum(QStringView sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    if (star < 1 || sentence.size() < star + 3)
        return false;
    return sentence.sliced(star + 1, 2) == NmeaChecksum(sentence.sliced(1, star - 1));
}

} // namespace velmora
