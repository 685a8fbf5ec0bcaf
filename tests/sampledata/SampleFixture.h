#pragma once
// The bundled sample sea area as a new user gets it: copied into a fresh program folder.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::test {

// A program folder seeded from the bundle once per test run; the bundle itself is never
// opened, so nothing a reader does can touch the committed files.
const QString &SampleHome();
QString SampleFile(const QString &relative);

// The folder the generator keeps its source snapshot in.
QString SampleToolsFile(const QString &name);

// A comma-separated table with a header line; fields may be quoted with '"'.
struct CsvTable {
    QStringList header;
    QList<QStringList> rows;
    // The field of `column` in `row`; empty when the column does not exist.
    QString value(const QStringList &row, const QString &column) const;
    double number(const QStringList &row, const QString &column) const;
};
std::optional<CsvTable> ReadCsv(const QString &path);

// The path of a program on PATH, empty when it is not installed.
QString FindProgram(const QString &name);

} // namespace velmora::test
