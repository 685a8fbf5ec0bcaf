/*
 * Builds a site's KML document in memory and writes it below the data folder. QXmlStreamWriter
 * writes the document, and an explicit CR LF is written as character data between elements, which
 * puts one element on each line. SiteKmlPath takes the file name from SiteFileComponent.
 * SaveMySiteAsKML refuses a name that gives no file name before anything is written, then hands
 * the bytes to WriteFileSafely.
 */
#include "wrecks/SiteKml.h"

#include "platform/SafeFile.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/KmlExport.h"
#include "wrecks/WrecksModule.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace velmora {

QByteArray SiteKmlDocument(const QString &name, const SiteBoxes &texts, float latitude, float longitude)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Line breaks are written as text nodes rather than by the writer's auto-formatting, so every
    // line end is CR LF.
    const auto line = [&] { xml.writeCharacters(lineEnd); };

    xml.writeStartDocument();
    line();
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.opengis.net/kml/2.2"));
    line();
    xml.writeStartElement(QStringLiteral("Document"));
    line();
    xml.writeStartElement(QStringLiteral("Placemark"));
    line();
    xml.writeTextElement(QStringLiteral("name"), XmlSafeText(name));
    line();
    xml.writeStartElement(QStringLiteral("description"));
    line();

    // The description opens with a line end so the first paragraph stands on its own line. The
    // HTML tags are plain text inside the CDATA, not XML elements.
    QString data = lineEnd;
    if (!IsBlank(texts.depth))
        data += QStringLiteral("<p>Depth : ") + texts.depth + QStringLiteral("</p>") + lineEnd;
    if (!IsBlank(texts.seabed))
        data += QStringLiteral("<p>Seabed : ") + texts.seabed + QStringLiteral("</p>") + lineEnd;
    // The blank notes are skipped, and the rest follow in the order notes, additional notes,
    // observations, location, each as a blue paragraph with its text on lines of its own.
    for (const QString *note : {&texts.notes, &texts.additionalNotes, &texts.observations, &texts.location}) {
        if (!IsBlank(*note))
            data += QStringLiteral("<p><font color=\"blue\">") + lineEnd + *note + lineEnd + QStringLiteral("</font></p>") +
                    lineEnd;
    }
    // The writer splits a "]]>" of the text across two sections.
    xml.writeCDATA(XmlSafeText(data));
    line();
    xml.writeEndElement(); // description
    line();
    xml.writeStartElement(QStringLiteral("Point"));
    line();
    // KML puts longitude before latitude, so latitude 50.5 and longitude -1.25 give
    // "-1.2500000,50.5000000".
    xml.writeTextElement(QStringLiteral("coordinates"), KmlCoordinate(longitude) + u',' + KmlCoordinate(latitude));
    line();
    xml.writeEndElement(); // Point
    line();
    xml.writeEndElement(); // Placemark
    line();
    xml.writeEndElement(); // Document
    line();
    xml.writeEndElement(); // kml
    xml.writeEndDocument();
    // The end of the document may already carry line breaks, so every trailing CR and LF is cut
    // and exactly one CR LF is put back.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes + "\r\n";
}

QString SiteKmlPath(const QString &dataFolder, const QString &name)
{
    const QString component = SiteFileComponent(name);
    if (component.isEmpty())
        return {};
    return dataFolder + QStringLiteral("/VelmoraFiles/Google Earth/") + component + QStringLiteral(".kml");
}

bool SaveMySiteAsKML(const QString &dataFolder, const QString &name, const SiteBoxes &texts, float latitude,
                     float longitude, QString *error)
{
    const QString path = SiteKmlPath(dataFolder, name);
    // An empty path means the name yields no file name, so nothing is written.
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The site has no name to give its file.");
        return false;
    }
    return WriteFileSafely(path, SiteKmlDocument(name, texts, latitude, longitude), error);
}

} // namespace velmora
