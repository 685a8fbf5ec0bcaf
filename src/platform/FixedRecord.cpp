#include "platform/FixedRecord.h"

#include <QtEndian>
#include <cstring>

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

// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing beyond
// U+10FFFF) with at least one character of more than one byte.
bool IsMultiByteUtf8(QByteArrayView bytes)
{
    bool multiByte = false;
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
            return false;
        }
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
        multiByte = true;
        i += length;
    }
    return multiByte;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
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

QByteArray EncodeFixedText(QStringView text)
{
    const QByteArray codePage = EncodeWindows1252(text);
    if (DecodeWindows1252(codePage) == text && !IsMultiByteUtf8(codePage))
        return codePage;
    return text.toUtf8();
}

QString DecodeFixedText(QByteArrayView bytes)
{
    return IsMultiByteUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

QByteArray FixedTextField(QStringView text, int size)
{
    QByteArray field = EncodeFixedText(text);
    if (field.size() > size) {
        qsizetype cut = size;
        // Only UTF-8 has continuation bytes to step back over: code-page bytes cut anywhere.
        if (IsMultiByteUtf8(field)) {
            while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80)
                --cut;
        }
        field.truncate(cut);
    }
    field.append(QByteArray(size - field.size(), ' '));
    return field;
}

bool FitsFixedText(QStringView text, int size)
{
    const QByteArray encoded = EncodeFixedText(text);
    return encoded.size() <= size && DecodeFixedText(encoded) == text;
}

QString FixedTextLimitText(int size)
{
    return QStringLiteral("at most %1 bytes, where a character outside the Western European code page takes two "
                          "to four")
        .arg(size);
}

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QByteArrayView RecordReader::take(int size)
{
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

void RecordWriter::text(QStringView value, int size) { m_data.append(FixedTextField(value, size)); }

} // namespace velmora
