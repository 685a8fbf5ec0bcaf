/*
 * Runs external programs as oracles for the route file tests and builds their fixtures. Each
 * oracle goes through RunOracle and returns no value when RunOracle gives none. BabelRead turns
 * gpsbabel's unicsv output into points, XmlTexts runs a short Python script that prints a JSON
 * array of names and descriptions, and XmlWellFormed asks xmllint. LongTextsGpx writes a GPX
 * document whose long names and descriptions come from LongText and LongDescription,
 * LongTextsInFile lists the same texts in the order XmlTexts should return them, and NmeaSentence
 * frames a body with its checksum.
 */
#include "RouteFilesTestSupport.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <gtest/gtest.h>

namespace velmora::test {

std::optional<QList<BabelPoint>> BabelRead(const QString &format, const QString &path, const QString &what)
{
    QStringList arguments;
    // A data-type option such as -r or -t goes before -i, so that it applies to the input that
    // follows.
    if (!what.isEmpty())
        arguments << what;
    // unicsv written to "-" sends a header line, then one comma-separated line per point, to
    // standard output.
    arguments << QStringLiteral("-i") << format << QStringLiteral("-f") << path << QStringLiteral("-o")
              << QStringLiteral("unicsv") << QStringLiteral("-F") << QStringLiteral("-");
    const auto output = RunOracle(QStringLiteral("gpsbabel"), arguments);
    if (!output)
        return std::nullopt;
    // Blank lines are dropped, and each line is trimmed below, which also removes a CR.
    const QStringList lines = QString::fromUtf8(*output).split(u'\n', Qt::SkipEmptyParts);
    QList<BabelPoint> points;
    // Output with no lines at all gives an empty list, not a failure.
    if (lines.isEmpty())
        return points;
    const QStringList header = SplitCsvLine(lines.first().trimmed());
    // Columns are found by their header names. A missing column has index -1, for which value()
    // returns an empty string, which reads as 0.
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

namespace {

// 1,500 characters, none of them a blank at either end.
QString LongTextOf(const QString &head)
{
    QString text;
    for (int i = 1; text.size() < 1500; ++i)
        text += head + QStringLiteral(" %1 \u00C6r\u00F8 & <\u6771> ").arg(i, 4, 10, QLatin1Char('0'));
    text.truncate(1499);
    return text + u'.';
}

} // namespace

QString LongText(char letter) { return LongTextOf(QString(QLatin1Char(letter))); }

// The head is the letter followed by " described", so a description never equals the name of its
// letter.
QString LongDescription(char letter) { return LongTextOf(QLatin1Char(letter) + QStringLiteral(" described")); }

QByteArray LongTextsGpx()
{
    // toHtmlEscaped turns &, <, > and double quotes into entities, so the long texts sit in the
    // XML as character data.
    const auto wpt = [](const char *lat, const char *lon, char letter) {
        return QStringLiteral("  <wpt lat=\"%1\" lon=\"%2\">\n    <name>%3</name>\n    <desc>%4</desc>\n  </wpt>\n")
            .arg(QLatin1String(lat), QLatin1String(lon), LongText(letter).toHtmlEscaped(),
                 LongDescription(letter).toHtmlEscaped());
    };
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx version=\"1.1\" creator=\"Another Program\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                       "  <wpt lat=\"50.6\" lon=\"-1.6\">\n    <name>Short</name>\n  </wpt>\n")
        + wpt("50.2", "-1.2", 'A') + wpt("50.3", "-1.3", 'B')
        + QStringLiteral("  <rte>\n    <name>%1</name>\n    <rtept lat=\"50.4\" lon=\"-1.4\"><name>%2</name>"
                         "<desc>%3</desc></rtept>\n  </rte>\n</gpx>\n")
              .arg(LongText('R').toHtmlEscaped(), LongText('P').toHtmlEscaped(), LongDescription('P').toHtmlEscaped());
    return text.toUtf8();
}

std::optional<QStringList> XmlTexts(const QString &path)
{
    // Collects the text of every name and desc element in any namespace, because the "{uri}"
    // prefix that ElementTree puts on tags is cut off. It skips empty texts and prints the rest as
    // a JSON array in document order.
    static const char program[] =
        "import json, sys, xml.etree.ElementTree as tree\n"
        "root = tree.parse(sys.argv[1]).getroot()\n"
        "texts = [e.text for e in root.iter() if e.tag.rsplit('}', 1)[-1] in ('name', 'desc')]\n"
        "print(json.dumps([text for text in texts if text]))\n";
    const auto output = RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(program), path});
    if (!output)
        return std::nullopt;
    QStringList texts;
    // Output that is not a JSON array gives an empty list.
    for (const QJsonValue &value : QJsonDocument::fromJson(*output).array())
        texts << value.toString();
    return texts;
}

QStringList LongTextsInFile()
{
    // The order of LongTextsGpx: each long waypoint's name then its description, then the route's
    // name, then its point's name and description.
    return {LongText('A'), LongDescription('A'), LongText('B'), LongDescription('B'),
            LongText('R'), LongText('P'), LongDescription('P')};
}

bool XmlWellFormed(const QString &path)
{
    // xmllint with --noout prints nothing for a good file, so the result rests only on whether
    // RunOracle returns a value.
    return RunOracle(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).has_value();
}

QString NmeaSentence(const QString &body)
{
    // XOR of every byte between the $ and the *, written as two upper-case hexadecimal digits,
    // zero-padded: a sum of 0x0A gives "0A".
    unsigned char sum = 0;
    for (const char c : body.toLatin1())
        sum ^= static_cast<unsigned char>(c);
    return QStringLiteral("$") + body + QStringLiteral("*")
           + QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace velmora::test
