#include "RouteFilesTestSupport.h"

#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velmora::test {

std::optional<QList<BabelPoint>> BabelRead(const QString &format, const QString &path, const QString &what)
{
    QStringList arguments;
    if (!what.isEmpty())
        arguments << what;
    arguments << QStringLiteral("-i") << format << QStringLiteral("-f") << path << QStringLiteral("-o")
              << QStringLiteral("unicsv") << QStringLiteral("-F") << QStringLiteral("-");
    const auto output = RunOracle(QStringLiteral("gpsbabel"), arguments);
    if (!output)
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(*output).split(u'\n', Qt::SkipEmptyParts);
    QList<BabelPoint> points;
    if (lines.isEmpty())
        return points;
    const QStringList header = SplitCsvLine(lines.first().trimmed());
    const qsizetype lat = header.indexOf(QStringLiteral("Latitude"));
    const qsizetype lon = header.indexOf(QStringLiteral("Longitude"));
    const qsizetype name = header.indexOf(QStringLiteral("Name"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = SplitCsvLine(lines[i].trimmed());
        BabelPoint p;
        p.lat = fields.value(lat).toDouble();
        p.lon = fields.value(lon).toDouble();
        if (name >= 0)
            p.name = fields.value(name);
        points.append(p);
    }
    return points;
}

bool XmlWellFormed(const QString &path)
{
    return RunOracle(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).has_value();
}

QString NmeaSentence(const QString &body)
{
    unsigned char sum = 0;
    for (const char c : body.toLatin1())
        sum ^= static_cast<unsigned char>(c);
    return QStringLiteral("$") + body + QStringLiteral("*")
           + QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace velmora::test
