/*
 * Builds polar databases for tests by writing SQL text and piping it to the sqlite3 program.
 * StandardPolarTable fills a set-up table from TestBoatSpeed over angles 30 to 180 and winds 0 to
 * 30 kn. A test may then alter cells or columns before WritePolarDatabase turns a SetUps list and
 * those tables into one transaction of CREATE and INSERT statements. Table and column names are
 * double-quoted and text single-quoted, so names such as Skipper's "Best" reach the file as
 * written.
 */
#include "PolarFixture.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// The names cover 0 to 30 kn in steps of 2, in the order the speeds are put in each row. They are
// spelled with mixed capitals, Wind0kn beside wind2kn.
const char *const kColumns[] = {"Wind0kn",  "wind2kn",  "wind4kn",  "wind6kn",  "wind8kn",  "wind10kn",
                                "Wind12kn", "wind14kn", "wind16kn", "wind18kn", "wind20kn", "Wind22kn",
                                "Wind24kn", "Wind26kn", "Wind28kn", "Wind30kn"};

QString Identifier(const QString &name)
{
    QString quoted = name;
    // SQL identifier quoting doubles each double quote and wraps the result: Skipper's "Best"
    // becomes "Skipper's ""Best""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

double TestBoatSpeed(int angle, int windKnots)
{
    // For angle 60 and 4 kn: 0.25 + 1.5 + 1.2 - 0.12 + 0.016 = 2.846.
    return 0.25 + angle / 40.0 + windKnots * 0.3 - angle * windKnots / 2000.0 + windKnots * windKnots / 1000.0;
}

PolarTable StandardPolarTable(const QString &name)
{
    PolarTable t;
    t.name = name;
    t.columns << QStringLiteral("windangle");
    for (const char *c : kColumns)
        t.columns << QLatin1String(c);
    // Angles 30 to 180 in steps of 5 give 31 rows, so row r holds angle 30 + 5r.
    for (int angle = 30; angle <= 180; angle += 5) {
        QList<QVariant> row{angle};
        for (int knots = 0; knots <= 30; knots += 2)
            row << TestBoatSpeed(angle, knots);
        t.rows << row;
    }
    return t;
}

QString SqlText(const QString &text)
{
    QString quoted = text;
    // Each single quote is doubled, so Skipper's becomes 'Skipper''s'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

void WritePolarDatabase(const QString &path, const QStringList &setUps, const QList<PolarTable> &tables)
{
    // The old file is removed first, so sqlite3 starts from an empty database and not on top of
    // earlier tables.
    QFile::remove(path);
    QString sql = QStringLiteral("BEGIN;\nCREATE TABLE SetUps (SetUp TEXT COLLATE NOCASE, Remarks TEXT);\n");
    for (const QString &s : setUps)
        sql += QStringLiteral("INSERT INTO SetUps VALUES (%1, 'test');\n").arg(SqlText(s));
    for (const PolarTable &t : tables) {
        QStringList columns;
        for (int c = 0; c < t.columns.size(); ++c)
            columns << Identifier(t.columns[c]) + (c == 0 ? QStringLiteral(" INTEGER") : QStringLiteral(" REAL"));
        sql += QStringLiteral("CREATE TABLE %1 (%2);\n").arg(Identifier(t.name), columns.join(u','));
        for (const QList<QVariant> &row : t.rows) {
            QStringList values;
            for (const QVariant &v : row) {
                // A null cell is written as NULL and a string is quoted as text. Any other value
                // is written as a number with 17 significant digits, so a double such as 1e300 is
                // stored exactly.
                if (v.isNull())
                    values << QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::QString)
                    values << SqlText(v.toString());
                else
                    values << QString::number(v.toDouble(), 'g', 17);
            }
            sql += QStringLiteral("INSERT INTO %1 VALUES (%2);\n").arg(Identifier(t.name), values.join(u','));
        }
    }
    sql += QStringLiteral("COMMIT;\n");
    // The whole script goes to sqlite3 on its standard input. A failure ends only this function,
    // and the calling test goes on.
    ASSERT_TRUE(RunOracle(QStringLiteral("sqlite3"), {path}, sql.toUtf8()));
}

} // namespace velmora::test
