/*
 * Converts text to and from fixed-size record fields, and reads and writes little-endian numbers
 * in records. A field holds Windows-1252 bytes or, when the field is big enough and the text needs
 * it, kUtf8Mark followed by UTF-8. Decoding takes the UTF-8 form only when the bytes after the
 * mark are well-formed, and otherwise reads the code page. RecordReader walks a byte view with a
 * position and an ok flag; RecordWriter appends to its buffer.
 */
#include "platform/FixedRecord.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace velmora {

namespace {
// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined map
// to the control characters of the same value, as the system conversion does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing beyond
// U+10FFFF.
bool IsWellFormedUtf8(QByteArrayView bytes)
{
    // Each byte below 0x80 stands alone; any other byte must open a whole multi-byte sequence.
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length, its payload bits and the least code point that
        // needs that length (anything less is an overlong form).
        int length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        // For C3 A9 the payload is 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80
        // and so accepted; C0 80 gives 0, an overlong form, and is refused.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) or a byte from 0xF8 up cannot lead a sequence.
            return false;
        }
        // A sequence cut off by the end of the bytes fails here, before it is read.
        if (i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool InWindows1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // The table also holds the five control characters the code page leaves undefined, so those
    // five count as encodable.
    return std::find(std::begin(kHighControls), std::end(kHighControls), u) != std::end(kHighControls);
}

// The mark's three bytes read in the code page.
constexpr QStringView kMarkInWindows1252 = u"\u00EF\u00BB\u00BF";

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Every byte decodes, so decoding never fails: 0x80 gives U+20AC from kHighControls[0],
        // and 0xE9 stays U+00E9.
        out += QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // A character not in the table, such as U+0080, becomes '?'. U+2013 is found at index 22
        // and written as 0x96.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

bool InWindows1252(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return InWindows1252(ch); });
}

QByteArray EncodeFixedText(QStringView text)
{
    // A text that begins with the mark's three code-page characters would decode as marked UTF-8,
    // so it is written as UTF-8 instead.
    if (InWindows1252(text) && !text.startsWith(kMarkInWindows1252))
        return EncodeWindows1252(text);
    return kUtf8Mark.toByteArray() + text.toUtf8();
}

QString DecodeFixedText(QByteArrayView bytes)
{
    // Bytes that start with the mark but are not well-formed UTF-8 after it are read in the code
    // page.
    if (bytes.startsWith(kUtf8Mark) && IsWellFormedUtf8(bytes.sliced(kUtf8Mark.size()))) {
        // QString::fromUtf8 would drop a second mark, which here is the text's own first character.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(bytes.sliced(kUtf8Mark.size()));
    }
    return DecodeWindows1252(bytes);
}

QByteArray FixedTextField(QStringView text, int size)
{
    // A field smaller than kSmallestUtf8Field is always written in the code page, with '?' for any
    // character outside it.
    QByteArray field = size < kSmallestUtf8Field ? EncodeWindows1252(text) : EncodeFixedText(text);
    if (field.size() > size) {
        qsizetype cut = size;
        // A code-page text is cut anywhere; UTF-8 only before a lead byte, and never into the mark.
        if (size >= kSmallestUtf8Field && field.startsWith(kUtf8Mark)) {
            // field[cut] is the first byte dropped. While it is a continuation byte, the cut moves
            // back to its lead byte, so a character is never split; the cut stops at the end of
            // the mark.
            while (cut > kUtf8Mark.size() && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80)
                --cut;
        }
        field.truncate(cut);
    }
    // Blanks pad the field to exactly `size` bytes, which FixedFieldText trims again when reading.
    field.append(QByteArray(size - field.size(), ' '));
    return field;
}

QString FixedFieldText(QByteArrayView field) { return TrimAtNul(DecodeFixedText(field)).trimmed(); }

// A text fits when it comes back unchanged through writing and reading. Leading or trailing
// blanks, a NUL, a cut, or a '?' put in its place make it fail.
bool FitsFixedText(QStringView text, int size) { return FixedFieldText(FixedTextField(text, size)) == text; }

QString FixedTextRefusal(QStringView text, int size)
{
    // The checks run from the most specific cause to the general one, so a text with a NUL or an
    // edge blank is not reported as too long.
    if (FitsFixedText(text, size))
        return {};
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("it holds a NUL character, where the text is taken to end");
    const bool leading = !text.isEmpty() && text.front().isSpace();
    const bool trailing = !text.isEmpty() && text.back().isSpace();
    if (leading || trailing) {
        const QString where = leading && trailing ? QStringLiteral("begins and ends")
                              : leading           ? QStringLiteral("begins")
                                                  : QStringLiteral("ends");
        return QStringLiteral("it %1 with a blank, which is not kept").arg(where);
    }
    if (size < kSmallestUtf8Field && !InWindows1252(text))
        return QStringLiteral("it holds a character outside the Western European code page (%1)")
            .arg(FixedTextLimitText(size));
    return QStringLiteral("it is too long (%1)").arg(FixedTextLimitText(size));
}

QString FixedTextLimitText(int size)
{
    if (size < kSmallestUtf8Field)
        return QStringLiteral("at most %1 characters, all of the Western European code page").arg(size);
    // The UTF-8 bound is `size` less the mark's length: for a field of 40 bytes, 40 -
    // kUtf8Mark.size() bytes are left for the text.
    return QStringLiteral("at most %1 bytes, or %2 for a text with a character outside the Western European code "
                          "page, each such character taking two to four")
        .arg(size)
        .arg(size - kUtf8Mark.size());
}

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QByteArrayView RecordReader::take(int size)
{
    // A read past the end or a negative size clears m_ok and still moves the position, so every
    // later read fails too; callers check the flag once, after all their reads.
    if (size < 0 || m_pos < 0 || m_pos + size > m_data.size()) {
        m_ok = false;
        m_pos += size;
        return {};
    }
    const QByteArrayView v = m_data.sliced(m_pos, size);
    m_pos += size;
    return v;
}

int16_t RecordReader::int16()
{
    const QByteArrayView v = take(2);
    // A failed take returns an empty view, and the read gives 0.
    return v.isEmpty() ? 0 : qFromLittleEndian<qint16>(v.data());
}

int32_t RecordReader::int32()
{
    const QByteArrayView v = take(4);
    return v.isEmpty() ? 0 : qFromLittleEndian<qint32>(v.data());
}

float RecordReader::single()
{
    const QByteArrayView v = take(4);
    if (v.isEmpty())
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(v.data());
    float f;
    // The little-endian bits are copied into the float unchanged, so a stored NaN or infinity
    // reads back as it was written.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double RecordReader::float64()
{
    const QByteArrayView v = take(8);
    if (v.isEmpty())
        return 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(v.data());
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QByteArray RecordReader::raw(int size)
{
    const QByteArrayView v = take(size);
    // A failed raw read gives `size` blanks, which a text field decodes and trims to empty.
    return v.isEmpty() ? QByteArray(size, ' ') : v.toByteArray();
}

void RecordReader::skip(int size) { take(size); }

void RecordWriter::int16(int16_t value)
{
    char b[2];
    qToLittleEndian<qint16>(value, b);
    m_data.append(b, 2);
}

void RecordWriter::int32(int32_t value)
{
    char b[4];
    qToLittleEndian<qint32>(value, b);
    m_data.append(b, 4);
}

void RecordWriter::single(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    m_data.append(b, 4);
}

void RecordWriter::float64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    m_data.append(b, 8);
}

void RecordWriter::raw(QByteArrayView bytes) { m_data.append(bytes.data(), bytes.size()); }

// The text always adds exactly `size` bytes, so the fields that follow stay at their offsets.
void RecordWriter::text(QStringView value, int size) { m_data.append(FixedTextField(value, size)); }

} // namespace velmora
