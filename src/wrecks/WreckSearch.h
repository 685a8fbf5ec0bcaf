#pragma once
// The wreck search: the user's criteria joined to the statement that selects the wrecks of the
// display settings, so a search only finds wrecks the chart could show.
//
// Every typed text is a bound value, never part of the statement: a name with an apostrophe
// ("O'NEILL") is found like any other, and "%" and "_" match themselves. Matching is a
// case-blind "contains". A year condition also asks for a date, so a wreck without one
// (date_sunk 1000 or less) is found by no year.

#include <QString>
#include <QVariantList>
#include <optional>

namespace velmora {

struct WreckSearchCriteria {
    QString name;          // part of name
    QString cargo;         // part of cargo
    QString type;          // part of type
    QString circumstances; // part of circumstances_of_loss
    QString lowerYear;     // 1 to 4 digits; a year below 1000 is 1900 later (41 is 1941)
    QString upperYear;
};

struct WreckSearchStatement {
    QString statement; // empty: the display settings select nothing, and nothing is searched
    QVariantList bindings;
};

// The Julian days a year stands for: from 1 January 00:00 of the lower year to the end of
// 31 December of the upper. Nothing when the text is not 1 to 4 digits.
std::optional<double> LowerYearBound(const QString &year);
std::optional<double> UpperYearBound(const QString &year);

// The "contains" pattern of a text for LIKE ... ESCAPE '!': "%", "_" and "!" stand for
// themselves.
QString ContainsPattern(const QString &text);

// Joins the conditions of the criteria (texts trimmed; blank texts and year texts that are not
// 1 to 4 digits add none) to the base statement, inside its WHERE clause and ahead of an
// ORDER BY, in the order name, cargo, type, circumstances, lower year, upper year.
WreckSearchStatement BuildWreckSearch(const QString &baseStatement, const WreckSearchCriteria &criteria);

// The search among the wrecks of the configuration's display settings.
WreckSearchStatement BuildWreckSearch(const WreckSearchCriteria &criteria);

// The type keywords offered in the search window, in their order.
const QStringList &WreckTypeKeywords();

} // namespace velmora
