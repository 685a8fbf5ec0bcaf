#pragma once
// A dive site as a Google Earth file: one placemark in a KML 2.2 document of 21 lines at most
// (CR LF), named after the site, in "<DataFolder>/VelmoraFiles/Google Earth".

#include "wrecks/SiteEditor.h"

#include <QByteArray>
#include <QString>

namespace velmora {

// The document: the site's name as text of its name element, depth, seabed and the four notes
// (those not blank, as they stand) in its description's character data, and the point "lon,lat"
// with seven decimals. Characters XML cannot hold are left out; "]]>" inside a note is split so
// the character data holds it whole.
QByteArray SiteKmlDocument(const QString &name, const SiteBoxes &texts, float latitude, float longitude);

// The file of a site below the data folder: ".../Google Earth/<component>.kml"; empty when the
// name leaves no file name (SiteFileComponent).
QString SiteKmlPath(const QString &dataFolder, const QString &name);

// Writes the site's file through a temporary file, so a failure leaves an older file as it was
// and no part-written file. False with `error` set when the name gives no file name or the file
// cannot be written.
bool SaveMySiteAsKML(const QString &dataFolder, const QString &name, const SiteBoxes &texts, float latitude,
                     float longitude, QString *error = nullptr);

} // namespace velmora
