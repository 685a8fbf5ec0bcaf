#pragma once
// Polar databases made for a test with the sqlite3 program, laid out as "Polars.mdb" is: a
// SetUps table and one table per set-up with windangle and the 16 wind-speed columns.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmora::test {

// The boat speed the test tables hold at an angle and a true wind speed: distinct everywhere,
// so a value read from the wrong row or column shows.
double TestBoatSpeed(int angle, int windKnots);

// One set-up table: rows of (windangle, speeds for 0, 2 ... 30 kn); a null QVariant is an empty
// (NULL) cell.
struct PolarTable {
    QString name;
    QStringList columns; // windangle first
    QList<QList<QVariant>> rows;
};

// 31 rows, 30 to 180 degrees, every cell TestBoatSpeed.
PolarTable StandardPolarTable(const QString &name);

// Writes the database: SetUps lists `setUps` in order (names without a table too), then the
// tables. Fails the test when sqlite3 fails.
void WritePolarDatabase(const QString &path, const QStringList &setUps, const QList<PolarTable> &tables);

// "quoted" for SQL.
QString SqlText(const QString &text);

} // namespace velmora::test
