#pragma once
// Fixed-length records as the program's files store them: little-endian integers and floats
// packed with no gaps, and fixed texts of N bytes (see EncodeFixedText). Records are read and
// written field by field, never by copying a struct, so the layout is exactly the file's
// whatever the compiler does.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace velmora {

// Windows-1252, the single-byte code page of serial input, recordings and older text files.
// Characters it cannot hold are written as "?".
QString DecodeWindows1252(QByteArrayView bytes);
QByteArray EncodeWindows1252(QStringView text);

// True when every character of the text is in Windows-1252.
bool InWindows1252(QStringView text);

// The one rule for texts in fixed fields. A text whose every character is in Windows-1252 is
// written in that code page, unmarked, as the older files and the shipped ones hold them; any other
// text, such as a folder or file name in Cyrillic, Polish or CJK, is written as the UTF-8
// byte-order mark (EF BB BF) followed by its UTF-8. So is a code-page text that itself begins
// with the mark's three characters "ï»¿", which no real name does. A field is read as UTF-8 only
// when it begins with the mark and the rest is well-formed UTF-8; every other field is read as
// Windows-1252, whatever its bytes happen to form ("CAFÉ–BAR" holds C9 96, which is UTF-8 too).
QByteArray EncodeFixedText(QStringView text);
QString DecodeFixedText(QByteArrayView bytes);
// The mark that begins a field written in UTF-8.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF", 3);
// A field shorter than this cannot hold the mark and one whole character (up to four bytes), so
// it holds code-page texts only: a character outside the code page is written as "?".
inline constexpr int kSmallestUtf8Field = 7;

// A field of exactly `size` bytes: the encoded text padded with spaces, or cut at the last whole
// character that fits, keeping the mark (below kSmallestUtf8Field, in the code page only).
QByteArray FixedTextField(QStringView text, int size);
// The text a field holds as the program uses it: cut at the first NUL, blanks at both ends
// removed (what FixedText::text() returns).
QString FixedFieldText(QByteArrayView field);
// True when a field of `size` bytes gives the text back as FixedText::text() reads it: not too
// long (the mark counts), and neither beginning nor ending with a blank, which the reading drops.
// A text that does not fit is refused, never cut.
bool FitsFixedText(QStringView text, int size);
// Why a text does not fit a field of `size` bytes, for a refusal ("it is too long (at most ...)",
// "it ends with a blank, which is not kept"); empty when it fits.
QString FixedTextRefusal(QStringView text, int size);
// The limit a refusal names: "at most N bytes, or N - 3 for a text ...".
QString FixedTextLimitText(int size);

// The text up to, not including, its first NUL; the whole text when it holds none.
QString TrimAtNul(const QString &text);

// A fixed text field of N bytes. It keeps every byte as read, so a record rewritten unchanged is
// byte-identical (some reserved fields hold NULs that must survive); the text is cut at its
// first NUL and stripped of its padding only where it is used.
template <int N>
class FixedText {
public:
    static constexpr int Size = N;

    FixedText() { m_bytes.fill(' '); }
    explicit FixedText(QStringView text) { setText(text); }

    static FixedText fromBytes(QByteArrayView raw)
    {
        FixedText f;
        for (int i = 0; i < N; ++i)
            f.m_bytes[size_t(i)] = i < raw.size() ? raw[i] : ' ';
        return f;
    }

    // Cut at the first NUL, blanks at both ends removed.
    QString text() const { return FixedFieldText(bytes()); }

    // Left-aligned, padded with spaces; a longer text is cut at the last whole character that
    // fits, keeping the mark (callers that store names check FitsFixedText first).
    void setText(QStringView text)
    {
        const QByteArray field = FixedTextField(text, N);
        for (int i = 0; i < N; ++i)
            m_bytes[size_t(i)] = field[i];
    }

    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), N); }

    friend bool operator==(const FixedText &a, const FixedText &b) { return a.m_bytes == b.m_bytes; }

private:
    std::array<char, size_t(N)> m_bytes;
};

// Reads fields in order from a record. Reading past the end yields zeros (and blanks for texts)
// and clears ok(), so a short record never reads foreign memory.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView data) : m_data(data) {}

    int16_t int16();
    int32_t int32();
    float single();
    double float64();
    QByteArray raw(int size);
    template <int N>
    FixedText<N> text() { return FixedText<N>::fromBytes(raw(N)); }
    void skip(int size);
    void seek(int offset) { m_pos = offset; }

    int position() const { return m_pos; }
    bool ok() const { return m_ok; }

private:
    QByteArrayView take(int size);

    QByteArrayView m_data;
    int m_pos = 0;
    bool m_ok = true;
};

// Appends fields in order to a record.
class RecordWriter {
public:
    void int16(int16_t value);
    void int32(int32_t value);
    void single(float value);
    void float64(double value);
    void raw(QByteArrayView bytes);
    template <int N>
    void text(const FixedText<N> &value) { raw(value.bytes()); }
    // A new text written straight into a field of `size` bytes, as FixedText::setText writes it.
    void text(QStringView value, int size);

    const QByteArray &data() const { return m_data; }
    int size() const { return int(m_data.size()); }

private:
    QByteArray m_data;
};

} // namespace velmora
