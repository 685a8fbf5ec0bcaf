#include "platform/Numeric.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <cmath>
#include <limits>

namespace velmora {

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which the program never changes from
    // round-to-nearest-even; use it rather than std::round, which rounds halves away from zero.
    return std::nearbyint(value);
}

namespace {
template <typename Int>
Int checkedRound(double value, const char *typeName)
{
    const double r = RoundHalfEven(value);
    // The range test is made on the rounded value, and NaN fails every comparison, so it is tested
    // separately. For example, ToInt16(32767.4) gives 32767, but ToInt16(32767.5) rounds to the
    // even 32768 and throws.
    if (std::isnan(r) || r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        throw OverflowError(std::string("Overflow converting to ") + typeName);
    return static_cast<Int>(r);
}
} // namespace

int16_t ToInt16(double value) { return checkedRound<int16_t>(value, "a 16-bit integer"); }
int32_t ToInt32(double value) { return checkedRound<int32_t>(value, "a 32-bit integer"); }

double LeadingNumber(QStringView text) { return LeadingNumber(text, nullptr); }

// Trace: " -1 2.5e3x" collects "-12.5". The loop stops at 'e', the exponent adds "e3", and
// "-12.5e3" reads as -12500; the 'x' is never looked at. Only space and tab are skipped inside the
// number, while newline and CR are skipped only before it. A second '.' ends reading, so "1.2.3"
// reads as 1.2.
double LeadingNumber(QStringView text, bool *hadDigits)
{
    // Blanks inside the number are skipped too ("1 2" reads as 12), as the stored texts were read.
    QString digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            digits += u'-';
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // isDigit() also accepts digits from other scripts, so only ASCII digits are taken.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            anyDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else if (c == u' ' || c == u'\t') {
            continue;
        } else {
            break;
        }
    }
    if (anyDigit && i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        bool expDigit = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            expDigit = true;
        }
        if (expDigit)
            digits += exponent;
    }
    if (hadDigits)
        *hadDigits = anyDigit;
    if (!anyDigit)
        return 0.0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // Text that overflows, such as "1e999", gives 0 as well, the same as no number at all.
    if (!ok || std::isinf(v))
        return 0.0;
    return v;
}

namespace {
// Rounds the shortest fixed text of a value (as std::to_chars writes it) to `decimals` digits,
// halves away from zero, and pads the whole part to `intDigits`.
QString roundDecimalText(std::string_view text, int intDigits, int decimals)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    std::string whole(point == std::string_view::npos ? text : text.substr(0, point));
    std::string frac(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
    // Pads the fraction with zeros so that frac[decimals] always exists: it is the first digit cut
    // off and decides the rounding. Trace for "25.415" with 2 decimals: kept is "2541", the cut
    // digit is '5', so kept becomes "2542" and the result is "25.42".
    frac.resize(std::max<size_t>(frac.size(), size_t(decimals) + 1), '0');
    std::string kept = whole + frac.substr(0, size_t(decimals));
    if (frac[size_t(decimals)] >= '5') {
        // Carries through trailing nines. For "9.995" with 2 decimals, kept "999" becomes "000",
        // then a '1' is prepended to give "1000", which yields "10.00".
        int k = int(kept.size()) - 1;
        for (; k >= 0 && kept[size_t(k)] == '9'; --k)
            kept[size_t(k)] = '0';
        if (k < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(k)];
    }
    std::string intPart = kept.substr(0, kept.size() - size_t(decimals));
    const std::string decPart = kept.substr(kept.size() - size_t(decimals));
    while (intPart.size() > 1 && intPart.front() == '0')
        intPart.erase(0, 1);
    if (intPart.size() < size_t(intDigits))
        intPart.insert(0, size_t(intDigits) - intPart.size(), '0');
    std::string result = intPart;
    if (decimals > 0)
        result += '.' + decPart;
    // A negative value that rounds to all zeros loses its sign: "-0.001" with 2 decimals gives
    // "0.00", not "-0.00".
    const bool allZero = result.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero)
        result.insert(result.begin(), '-');
    return QString::fromStdString(result);
}

template <typename Float>
QString formatFixed(Float value, int intDigits, int decimals)
{
    // to_chars without a precision writes the shortest text that reads back as the same value in
    // its own type (float or double). The fixed text of the largest finite double is a little over
    // 300 characters, so 512 holds it.
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return roundDecimalText(std::string_view(buffer, size_t(r.ptr - buffer)), intDigits, decimals);
}
} // namespace

QString FormatFixed(double value, int intDigits, int decimals) { return formatFixed(value, intDigits, decimals); }
QString FormatFixed(float value, int intDigits, int decimals) { return formatFixed(value, intDigits, decimals); }

QString ShortestText(float value)
{
    char buffer[64];
    const float magnitude = std::fabs(value);
    // Only magnitudes from 1e-5 up to but not including 1e7, and zero, are written in plain
    // digits. 1e-6f gives "1e-06", which toUpper turns into "1E-06".
    const bool plain = value == 0 || (magnitude >= 1e-5f && magnitude < 1e7f);
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
}

QString FormatWhole(long long value, int digits)
{
    // The digits are padded before the sign is added, so the sign stays in front: FormatWhole(-7,
    // 2) pads "7" to "07" and returns "-07".
    QString t = QString::number(value < 0 ? -value : value);
    while (t.size() < digits)
        t.prepend(u'0');
    return value < 0 ? u'-' + t : t;
}

} // namespace velmora
