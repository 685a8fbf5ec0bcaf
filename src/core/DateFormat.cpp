/*
 * Derives one of the program's date patterns from a locale's short date format, and writes and
 * reads dates by such patterns. ReadShortFormat scans a Qt date format into its field order and
 * literal text, and DateFormatFromShortFormat builds a pattern from that. SplitPattern accepts
 * only a pattern listed in DateFormatPatterns and yields its order and separator, which
 * PositionsOf turns into the slots of a three-piece date. Every function here that takes a pattern
 * fails for one outside that list: nullopt, empty text, false or 999.
 */
#include "core/DateFormat.h"

#include "platform/Numeric.h"

#include <QDate>
#include <QStringList>

namespace velmora {

namespace {

enum class Field { Day, Month, Year };

struct ShortFormatShape {
    QList<Field> fields;          // in order of first appearance
    bool beginsWithLongYear = false;
    QString literalText;          // everything between, before and after the fields
};

// Scans left to right: each run of d, M or y is one field, and quoted text and every other
// character go to literalText. For "dd.MM.yyyy" the fields are Day, Month, Year and literalText is
// "..".
ShortFormatShape ReadShortFormat(const QString &format)
{
    ShortFormatShape shape;
    // A field that appears twice keeps the place of its first appearance.
    auto addField = [&shape](Field field) {
        if (!shape.fields.contains(field))
            shape.fields.append(field);
    };
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted literal; two quotes stand for one quote character.
            ++i;
            while (i < n) {
                if (format[i] == u'\'') {
                    if (i + 1 < n && format[i + 1] == u'\'') {
                        shape.literalText += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                shape.literalText += format[i++];
            }
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype run = 1;
            while (i + run < n && format[i + run] == c)
                ++run;
            // One or two d letters are the day of the month; longer runs fall through to the skip
            // below.
            if (c == u'd' && run <= 2)
                addField(Field::Day);
            else if (c == u'M')
                addField(Field::Month);
            else if (c == u'y') {
                // Only four or more y letters at the very start count, so "yy/MM/dd" is read as
                // year-last and becomes "MM/DD/YYYY".
                if (i == 0 && run >= 4)
                    shape.beginsWithLongYear = true;
                addField(Field::Year);
            }
            // "ddd" and "dddd" are weekday names: neither a field nor a separator.
            i += run;
            continue;
        }
        shape.literalText += c;
        ++i;
    }
    return shape;
}

struct PatternParts {
    DateOrder order;
    QChar separator;
};

// Needs an exact match with a listed pattern. The separator is taken right after "YYYY" (index 4)
// when the pattern starts with Y, else right after the first pair (index 2). For "YYYY-MM-DD" that
// gives '-', and because "DD" stands after "MM" the order is YearMonthDay.
std::optional<PatternParts> SplitPattern(const QString &pattern)
{
    for (const char *known : DateFormatPatterns) {
        if (pattern != QLatin1String(known))
            continue;
        const bool yearFirst = pattern.startsWith(u'Y');
        const QChar separator = pattern[yearFirst ? 4 : 2];
        const bool dayFirst =
            pattern.indexOf(QLatin1String("DD")) < pattern.indexOf(QLatin1String("MM"));
        DateOrder order;
        if (yearFirst)
            order = dayFirst ? DateOrder::YearDayMonth : DateOrder::YearMonthDay;
        else
            order = dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
        return PatternParts{order, separator};
    }
    return std::nullopt;
}

// Where day, month and year stand in a date written by an order.
struct FieldPositions {
    int day;
    int month;
    int year;
};

// The slot, counted from 0 in written order, of each field: YearDayMonth puts the year in slot 0,
// the day in slot 1 and the month in slot 2.
FieldPositions PositionsOf(DateOrder order)
{
    switch (order) {
    case DateOrder::DayMonthYear: return {0, 1, 2};
    case DateOrder::MonthDayYear: return {1, 0, 2};
    case DateOrder::YearMonthDay: return {2, 1, 0};
    case DateOrder::YearDayMonth: return {1, 2, 0};
    }
    // Reached only for a value outside the enumerators; it falls back to day, month, year.
    return {0, 1, 2};
}

} // namespace

std::optional<DateOrder> DateOrderOfPattern(const QString &pattern)
{
    if (const auto parts = SplitPattern(pattern))
        return parts->order;
    return std::nullopt;
}

// For "M/d/yy": the fields are Month, Day, Year, literalText is "//", the separator is '/' and the
// day comes after the month, giving "MM/DD/YYYY". A format without exactly three distinct fields,
// such as "MMMM yyyy", gives empty text.
QString DateFormatFromShortFormat(const QString &shortFormat)
{
    const ShortFormatShape shape = ReadShortFormat(shortFormat);
    if (shape.fields.size() != 3)
        return QString();

    // Later finds win, so "." beats "-" and "-" beats "/".
    QChar separator;
    for (const QChar candidate : {u'/', u'-', u'.'}) {
        if (shape.literalText.contains(candidate))
            separator = candidate;
    }
    // A format whose only separators are blanks or other characters, such as "d MMM yyyy", has
    // none of the three and gives empty text.
    if (separator.isNull())
        return QString();

    const bool dayFirst = shape.fields.indexOf(Field::Day) < shape.fields.indexOf(Field::Month);
    const QString dayMonth = dayFirst ? QStringLiteral("DD%1MM").arg(separator)
                                      : QStringLiteral("MM%1DD").arg(separator);
    const QString year = QStringLiteral("YYYY");
    return shape.beginsWithLongYear ? year + separator + dayMonth : dayMonth + separator + year;
}

QString CheckDateFormat(const QLocale &locale)
{
    // The C/POSIX short date "d MMM yyyy" has blanks for separators. It is matched by its format,
    // not by the locale's language: on Linux the date format follows LC_TIME, which can be C
    // under any language, and the other way round.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Compared with the C locale's own short format rather than with a fixed text, so whatever Qt
    // gives for C is matched.
    if (format == QLocale::c().dateFormat(QLocale::ShortFormat))
        return QStringLiteral("DD/MM/YYYY");
    return DateFormatFromShortFormat(format);
}

// The pattern is only checked for being known; the result is the day of the year and does not
// depend on the pattern's order.
int16_t MakeLocalDate(int16_t day, int16_t month, int16_t year, const QString &pattern)
{
    constexpr int16_t NoDate = 999;
    if (!SplitPattern(pattern))
        return NoDate;
    const QDate date(year, month, day);
    return date.isValid() ? int16_t(date.dayOfYear()) : NoDate;
}

QString FormatDateByPattern(int16_t day, int16_t month, int16_t year, const QString &pattern)
{
    const auto parts = SplitPattern(pattern);
    if (!parts)
        return QString();
    const FieldPositions at = PositionsOf(parts->order);
    // Each text goes to its slot: 9 April 2026 by "YYYY-MM-DD" (YearMonthDay) puts "2026" in slot
    // 0, "04" in slot 1 and "09" in slot 2, written as "2026-04-09".
    QString texts[3];
    texts[at.day] = FormatWhole(day, 2);
    texts[at.month] = FormatWhole(month, 2);
    texts[at.year] = FormatWhole(year, 4);
    return texts[0] + parts->separator + texts[1] + parts->separator + texts[2];
}

bool ParseDateByPattern(const QString &text, const QString &pattern, int16_t &day,
                        int16_t &month, int16_t &year)
{
    const auto parts = SplitPattern(pattern);
    if (!parts)
        return false;
    // Exactly three pieces are needed, so "1/2/2026/5" and "1-2-2026" by a '/' pattern both fail.
    const QStringList pieces = text.split(parts->separator);
    if (pieces.size() != 3)
        return false;

    // Answers -1 for a wrong digit count or any character other than 0 to 9; blanks around a piece
    // are allowed. The year needs exactly four digits, so "26" fails.
    auto number = [](const QString &piece, qsizetype minDigits, qsizetype maxDigits) {
        const QString digits = piece.trimmed();
        if (digits.size() < minDigits || digits.size() > maxDigits)
            return -1;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return -1;
        }
        return digits.toInt();
    };
    const FieldPositions at = PositionsOf(parts->order);
    const int d = number(pieces[at.day], 1, 2);
    const int m = number(pieces[at.month], 1, 2);
    const int y = number(pieces[at.year], 4, 4);
    // QDate rejects dates that do not exist, such as 31 April or 29 February 2025; the outputs are
    // written only after every check passes, so on failure the caller's values stay as they were.
    if (d < 0 || m < 0 || y < 0 || !QDate(y, m, d).isValid())
        return false;
    day = int16_t(d);
    month = int16_t(m);
    year = int16_t(y);
    return true;
}

} // namespace velmora
