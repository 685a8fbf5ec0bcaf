/*
 * Turns the search window's criteria into one statement with bound values. Each non-blank
 * criterion appends an AND condition and pushes its binding in the same step, so placeholders and
 * bindings always line up in order. The conditions are then placed into the base statement's first
 * WHERE clause, or into a new one, and any trailing ORDER BY is put back last. The overload
 * without a base statement takes it from the configuration's display settings.
 */
#include "wrecks/WreckSearch.h"

#include "chart/ReadDataBases.h"
#include "core/Calendar.h"
#include "records/ConfigurationRecord.h"

#include <QRegularExpression>
#include <QStringList>

namespace velmora {

namespace {

// The year a box's text stands for, when it is 1 to 4 digits.
std::optional<int16_t> YearOf(const QString &text)
{
    // Anchored so the whole trimmed text must be digits: " 41 " matches, but "1941a" and "19411"
    // do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString year = text.trimmed();
    if (!digits.match(year).hasMatch())
        return std::nullopt;
    // At most four digits means at most 9999, which always fits in int16_t.
    return int16_t(year.toInt());
}

// Whether the text begins with "(" whose matching ")" is its last character.
bool WrappedInParentheses(const QString &text)
{
    if (!text.startsWith(u'('))
        return false;
    // Counts nesting depth and stops at the parenthesis that closes the first one. For "(a)(b)"
    // depth returns to 0 at index 2, which is not the last character, so the result is false.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i == text.size() - 1;
    }
    // The opening parenthesis is never closed, as in "((a)".
    return false;
}

} // namespace

std::optional<double> LowerYearBound(const QString &year)
{
    const std::optional<int16_t> y = YearOf(year);
    // A year that fails YearOf adds no lower bound.
    return y ? std::optional<double>(JulianDay(1, 1, *y, 0, 0, 0)) : std::nullopt;
}

std::optional<double> UpperYearBound(const QString &year)
{
    const std::optional<int16_t> y = YearOf(year);
    return y ? std::optional<double>(JulianDay(31, 12, *y, 23, 59, 59)) : std::nullopt;
}

QString ContainsPattern(const QString &text)
{
    QString escaped = text;
    // "!" must be doubled first; done later, it would also double the escapes added for "%" and
    // "_". For example, "5%" becomes "5!%" and then "%5!%%".
    escaped.replace(u'!', QStringLiteral("!!"));
    escaped.replace(u'%', QStringLiteral("!%"));
    escaped.replace(u'_', QStringLiteral("!_"));
    return u'%' + escaped + u'%';
}

WreckSearchStatement BuildWreckSearch(const QString &baseStatement, const WreckSearchCriteria &criteria)
{
    const QString base = baseStatement.trimmed();
    if (base.isEmpty())
        return {};

    QString conditions;
    QVariantList bindings;
    // The trimmed text is bound, not the raw one; a blank text adds neither a condition nor a
    // binding.
    const auto contains = [&](const QString &text, const char *condition) {
        if (text.trimmed().isEmpty())
            return;
        conditions += QLatin1String(condition);
        bindings << ContainsPattern(text.trimmed());
    };
    contains(criteria.name, " AND ((wrecks.name) LIKE ? ESCAPE '!')");
    contains(criteria.cargo, " AND ((wrecks.cargo) LIKE ? ESCAPE '!')");
    contains(criteria.type, "AND ((wrecks.type) LIKE ? ESCAPE '!')");
    contains(criteria.circumstances, " AND ((wrecks.circumstances_of_loss) LIKE ? ESCAPE '!')");
    if (const std::optional<double> bound = LowerYearBound(criteria.lowerYear)) {
        conditions += QStringLiteral(" AND ((wrecks.date_sunk) >= ?)");
        bindings << *bound;
    }
    if (const std::optional<double> bound = UpperYearBound(criteria.upperYear)) {
        // An undated wreck holds 1000 or less, which is below every upper bound.
        conditions += QStringLiteral(" AND ((wrecks.date_sunk) > 1000 AND (wrecks.date_sunk) <= ?)");
        bindings << *bound;
    }
    // With no conditions, the trimmed base comes back unchanged and with no bindings.
    if (conditions.isEmpty())
        return {base, {}};

    // The conditions go inside the WHERE clause, so an ORDER BY stays last.
    static const QRegularExpression orderBy(QStringLiteral("\\s+ORDER\\s+BY\\s+[^()]*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch order = orderBy.match(base);
    const QString head = order.hasMatch() ? base.left(order.capturedStart()) : base;
    // The captured tail keeps its leading whitespace, so appending it at the end restores the
    // separation.
    const QString tail = order.hasMatch() ? order.captured() : QString();

    QString statement;
    const QRegularExpressionMatch w = where.match(head);
    if (!w.hasMatch()) {
        QString joined = conditions.trimmed();
        // After trimming, the text begins with the first condition's "AND". For example, " AND
        // ((wrecks.name) LIKE ?" becomes "((wrecks.name) LIKE ?".
        joined.remove(0, 3); // the first condition's "AND"
        statement = head + QStringLiteral(" WHERE (") + joined.trimmed() + u')';
    } else {
        // Everything after the first WHERE is the existing condition.
        const QString condition = head.mid(w.capturedEnd()).trimmed();
        // "WHERE (x)" loses its final ")" and becomes "WHERE (x AND … )". Any other condition x is
        // wrapped as "WHERE ((x) AND … )", so an OR in x cannot absorb the new conditions.
        if (WrappedInParentheses(condition))
            statement = head.chopped(1) + conditions + u')';
        else
            statement = head.left(w.capturedEnd()) + QStringLiteral(" ((") + condition + u')' + conditions + u')';
    }
    // Bindings are listed in the same order as their placeholders appear in the statement.
    return {statement + tail, bindings};
}

WreckSearchStatement BuildWreckSearch(const WreckSearchCriteria &criteria)
{
    // The base is built from the configuration's four query settings: wrecks, obstructions, live
    // items and dead items.
    const ConfigurationRecord &c = Configuration();
    return BuildWreckSearch(BuildWreckQuery(c.QueryWrecks, c.QueryObstructions, c.QueryLiveItems, c.QueryDeadItems),
                            criteria);
}

const QStringList &WreckTypeKeywords()
{
    static const QStringList keywords{
        "27",         "2ND RATE, 90 GUN", "3RD RATE, 70 GUN", "4-MASTED BARQUE", "5-MASTED SCHOONER",
        "ADMTY",      "AIRCRAFT",         "ARMED",            "AUX",             "BARGE",
        "BARQUE",     "BLOCKSHIP",        "BOW SECTION ONLY", "BRIGANTINE",      "BUCKET",
        "CABIN CRUISER", "CABLE",         "CANNON",           "CARRACK",         "CATAMARAN",
        "COASTER",    "COLLIER",          "CONCRETE",         "CORVETTE",        "CRUISER",
        "CUTTER",     "DANDY",            "DEBRIS",           "DESTROYER",       "DREDGER",
        "DRIFTER",    "DRILL",            "E BOAT",           "FERRY",           "FIRESHIP",
        "FISH",       "FLYING",           "FRIGATE",          "FV",              "GALLEON",
        "GENERAL",    "GUN",              "HELICOPTER",       "HULK",            "INDIAMAN",
        "IRON",       "KETCH",            "LANDING CRAFT",    "LAUNCH",          "LIGHT VESSEL",
        "LIGHTER",    "LINER",            "MERCHANT",         "MINESWEEPER",     "MOTOR",
        "MV",         "NET",              "PADDLE",           "PASSENGER",       "PHOENIX",
        "PLATFORM",   "RO",               "SAIL",             "SCHOONER",        "SEIN",
        "SHIP",       "SLOOP",            "SMACK",            "SQUARE",          "STEAM",
        "STEEL",      "STORE",            "SUBMARINE",        "SURVEY",          "SV",
        "TANKER",     "TORPEDO",          "TRAWLER",          "TUG",             "TURRET",
        "VESSEL",     "WARSHIP",          "WOOD",             "WORKBOAT",        "YACHT",
        "UNKNOWN",
    };
    return keywords;
}

} // namespace velmora
