/*
 * Seeds a program folder from the sample bundle once per run inside a temporary directory, hands
 * out paths into it and into the generator's tools folder, reads header-first CSV tables and looks
 * up programs on PATH.
 */
#include "SampleFixture.h"

#include "TestSupport.h"
#include "platform/Folders.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::test {

const QString &SampleHome()
{
    // Function statics: the directory lives until the process exits, and the lambda seeds it only
    // on the first call.
    static QTemporaryDir dir;
    static const QString home = [] {
        const QString path = dir.path() + QStringLiteral("/home");
        // EXPECT rather than ASSERT, because ASSERT returns void and cannot sit in a lambda
        // returning QString.
        EXPECT_TRUE(SeedProgramFolder(path, QStringLiteral(VELMORA_SAMPLE_DIR)));
        return path;
    }();
    return home;
}

QString SampleFile(const QString &relative) { return SampleHome() + u'/' + relative; }

QString SampleToolsFile(const QString &name) { return QStringLiteral(VELMORA_SAMPLE_TOOLS_DIR "/") + name; }

QString CsvTable::value(const QStringList &row, const QString &column) const
{
    const qsizetype at = header.indexOf(column);
    // A missing column (-1) or a row shorter than the header gives an empty field.
    return at >= 0 && at < row.size() ? row[at] : QString();
}

double CsvTable::number(const QStringList &row, const QString &column) const
{
    bool ok = false;
    const double v = value(row, column).toDouble(&ok);
    EXPECT_TRUE(ok) << column.toStdString() << " is not a number";
    return v;
}

std::optional<CsvTable> ReadCsv(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    CsvTable table;
    // Blank lines are dropped, so a file holding only blank lines yields nullopt.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::nullopt;
    table.header = SplitCsvLine(lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i)
        table.rows.append(SplitCsvLine(lines[i]));
    return table;
}

QString FindProgram(const QString &name) { return QStandardPaths::findExecutable(name); }

} // namespace velmora::test
