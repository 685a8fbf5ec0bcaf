#include "wind/WindNumbers.h"

#include "platform/Numeric.h"

#include <QLocale>
#include <cmath>

namespace velmora {

namespace {

QString WithPoint(QStringView text)
{
    QString t = text.toString();
    t.replace(u',', u'.');
    return t;
}

} // namespace

float NumberInBox(QStringView text) { return Single(LeadingNumber(WithPoint(text))); }

std::optional<float> ValueOfBox(QStringView text)
{
    const QString t = WithPoint(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Single(value);
}

QString GeneralNumber(float value) { return QString::number(double(value), 'g', 7); }

} // namespace velmora
