#pragma once
// Small area databases for the chart tests, written from one description either as SQLite or
// as Jet (through tests/tools/mkjet4.py), so both readers can be held to the same result.

#include <QList>
#include <QString>
#include <QVariant>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velmora::test {

struct FixtureColumn {
    QString name;
    QString type; // the Jet writer's names: INT, LONG, FLOAT, DOUBLE, TEXT
};

struct FixtureTable {
    QString name;
    QList<FixtureColumn> columns;
    QList<QVariantList> rows; // a null QVariant is a null value
};

using AreaContent = QList<FixtureTable>;

enum class AreaFormat { Sqlite, Jet };

// Writes the tables to `path` in the given format; fails the current test on error.
void WriteArea(const QString &path, const AreaContent &content, AreaFormat format);

// A charts table row in column order: iD, chartName, chartNumber, chartScale, rank, TSArea,
// issueDate, UpperLat, UpperPixels, LowerLat, LowerPixels, LeftLon, LeftPixels, rightLon,
// RightPixels.
FixtureTable ChartsTable(const QList<QVariantList> &rows);

// The diamonds table with every column the reader names (RefPort, position and the 39 hourly
// columns); `rows` give chartNumber, DiaRef, lat, Lon, RefPort, NPRange, SPRange, and the hourly
// value of slot s / column c is `base + s + c * 100` so every cell is told apart.
FixtureTable DiamondsTable(const QList<QVariantList> &rows, const QList<double> &hourBases);

// The wrecks table: iD, wreck_id, name, latitude, longitude, wreck_category,
// obstruction_category, status, classification.
FixtureTable WrecksTable(const QList<QVariantList> &rows);

FixtureTable VesselTypesTable(const QList<QVariantList> &rows);

// The names of the 39 hourly diamond columns, slot 1 to 13, each as direction, spring, neap.
QStringList DiamondHourColumns();

} // namespace velmora::test
