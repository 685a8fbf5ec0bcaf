#pragma once
// A program folder with an area database whose wrecks table has every column the wreck details
// read, written as SQLite or as Jet, and the user's dive-site database below it.

#include "AreaFixture.h"
#include "wrecks/SiteEditor.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace velmora::test {

inline const QString kWreckArea = QStringLiteral("Test Area");

// Every column of table wrecks, in the order of the sample area's table.
QList<FixtureColumn> FullWreckColumns();

// A row with every column: a plain wreck (iD 1, "MARY ROSE" at 50.25.41N 001.18.11W, ...) with
// the given columns replaced. A column named in `values` with a null QVariant is NULL.
QVariantList FullWreckRow(const QVariantMap &values = {});
FixtureTable FullWrecksTable(const QList<QVariantMap> &rows, const QStringList &leaveOut = {});

// What the sqlite3 program prints for a statement on a file, trimmed: our own database layer
// takes no part.
QString Sqlite3Out(const QString &path, const QString &sql);

// The boxes of a site with only a name.
SiteBoxes Named(const QString &name);

// A sentence with the checksum worked out here, apart from the code under test: "$", the body,
// "*", the exclusive-or of the body's bytes in two upper-case hexadecimal digits, CR LF.
QByteArray NmeaSentence(const QByteArray &body);

// A temporary program folder made the current one (Startup().DataFolder) with the sea area
// named in the configuration; Charts/ and VelmoraFiles/My Dive Sites exist.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString areaPath() const;
    QString sitesPath() const; // VelmoraFiles/My Dive Sites/My Sites.mdb
    void writeWrecks(const QList<QVariantMap> &rows, AreaFormat format = AreaFormat::Sqlite,
                     const QStringList &leaveOut = {});

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::test
