/*
 * Builds the test data for the area database's wrecks table and the program folder the wreck code
 * runs against. A single list of column names, SQL types and default values feeds the column list,
 * the full rows with chosen values replaced, and the tables with chosen columns dropped, so every
 * column and row cell lines up by index. ProgramFolder::writeWrecks hands such a table to
 * WriteArea at the area path, inside a temporary folder tree that the constructor makes and points
 * the startup folders at. Sqlite3Out and NmeaSentence give results worked out apart from the code
 * under test.
 */
#include "WreckFixture.h"

#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"
#include "wrecks/UserDiveSites.h"

#include "TestSupport.h"

#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// One column of the wrecks table, with the value a row holds unless a caller replaces it.
struct Column {
    const char *name;
    const char *type;
    QVariant value;
};

// Both the column list and every row walk this list, so its order is the one source of column
// positions; it is rebuilt on each call.
QList<Column> Columns()
{
    return {
        {"iD", "LONG", 1},
        {"wreck_id", "TEXT", "UKHO 1"},
        {"name", "TEXT", "MARY ROSE"},
        {"latitude", "DOUBLE", 50.4235},
        {"longitude", "DOUBLE", -1.30183},
        {"depth", "DOUBLE", 23.2},
        {"date_sunk", "LONG", 2430000},
        {"type", "TEXT", "STEAM SHIP"},
        {"magnetic_anomaly", "INT", 502},
        {"cargo", "TEXT", "COAL"},
        {"Flag", "TEXT", "GB"},
        {"wreck_category", "LONG", 2},
        {"obstruction_category", "LONG", 0},
        {"status", "LONG", 1},
        {"bottom_texture", "INT", 4},
        {"position_method", "LONG", 8},
        {"depth_method", "INT", 1},
        {"depth_quality", "INT", 1},
        {"depth_accuracy", "DOUBLE", 0.5},
        {"water_level_effect", "INT", 3},
        {"vertical_datum", "INT", 23},
        {"reported_year", "INT", 1998},
        {"Length", "DOUBLE", 45.6},
        {"width", "DOUBLE", 8.2},
        {"draught", "DOUBLE", 3.1},
        {"sonar_length", "DOUBLE", 40.0},
        {"sonar_width", "DOUBLE", 7.5},
        {"shadow_height", "DOUBLE", 2.25},
        {"orientation", "DOUBLE", 45.6},
        {"tonnage", "DOUBLE", 1234.0},
        {"circumstances_of_loss", "TEXT", "Sunk by a mine."},
        {"surveying_details", "TEXT", "**Surveyed in 1998."},
        {"classification", "INT", 1},
    };
}

} // namespace

QList<FixtureColumn> FullWreckColumns()
{
    QList<FixtureColumn> columns;
    for (const Column &c : Columns())
        columns.append({QString::fromLatin1(c.name), QString::fromLatin1(c.type)});
    return columns;
}

QVariantList FullWreckRow(const QVariantMap &values)
{
    QVariantList row;
    for (const Column &c : Columns()) {
        const QString name = QString::fromLatin1(c.name);
        // Names match exactly and case matters ("iD", "Flag", "Length"), a key that is no column
        // is ignored, and a null QVariant given for a column replaces the default because only the
        // key's presence is tested.
        row << (values.contains(name) ? values.value(name) : c.value);
    }
    return row;
}

FixtureTable FullWrecksTable(const QList<QVariantMap> &rows, const QStringList &leaveOut)
{
    // Starts as a table named "wrecks" with no columns and no rows.
    FixtureTable table{QStringLiteral("wrecks"), {}, {}};
    const QList<FixtureColumn> columns = FullWreckColumns();
    QList<int> kept;
    // The indices of the kept columns are recorded once so every row is cut the same way; a name
    // in leaveOut that matches no column drops nothing.
    for (int i = 0; i < columns.size(); ++i) {
        if (!leaveOut.contains(columns[i].name)) {
            kept << i;
            table.columns << columns[i];
        }
    }
    for (const QVariantMap &values : rows) {
        // Each row is built whole first and then cut, e.g. leaving out "cargo" drops index 9 from
        // the columns and from every row alike.
        const QVariantList full = FullWreckRow(values);
        QVariantList row;
        for (const int i : kept)
            row << full[i];
        table.rows << row;
    }
    return table;
}

QString Sqlite3Out(const QString &path, const QString &sql)
{
    // A failed run gives an empty optional, read here as an empty string; trimming removes
    // sqlite3's closing newline.
    return QString::fromUtf8(RunOracle(QStringLiteral("sqlite3"), {path, sql}).value_or(QByteArray())).trimmed();
}

SiteBoxes Named(const QString &name)
{
    SiteBoxes boxes;
    boxes.name = name;
    return boxes;
}

QByteArray NmeaSentence(const QByteArray &body)
{
    // For the body "AB" the sum is 0x41 ^ 0x42 = 0x03, giving "$AB*03\r\n"; the mask keeps the low
    // byte only.
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    // Two hexadecimal digits and the terminating null.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", sum & 0xFF);
    return "$" + body + "*" + digits + "\r\n";
}

ProgramFolder::ProgramFolder()
{
    // A failed mkpath is recorded as a test failure, but construction goes on.
    EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Charts")));
    EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles/My Dive Sites")));
    EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles/Google Earth")));
    EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Pictures/Dive Sites")));
    // The code under test finds its charts and dive sites below the temporary folder; the
    // destructor clears these two folders, while the sea area name stays set.
    Startup().DataFolder = m_dir.path();
    Startup().PicturesFolder = m_dir.filePath(QStringLiteral("Pictures"));
    Configuration().SeaAreaName.setText(kWreckArea);
}

ProgramFolder::~ProgramFolder()
{
    Startup().DataFolder.clear();
    Startup().PicturesFolder.clear();
}

// The area file is named after the same sea area that the constructor puts in the configuration.
QString ProgramFolder::areaPath() const { return m_dir.filePath(QStringLiteral("Charts/") + kWreckArea + QStringLiteral(".l35")); }

QString ProgramFolder::sitesPath() const { return UserSitesDatabasePath(m_dir.path()); }

void ProgramFolder::writeWrecks(const QList<QVariantMap> &rows, AreaFormat format, const QStringList &leaveOut)
{
    // The area is written with this single table, in the format the caller chose.
    WriteArea(areaPath(), {FullWrecksTable(rows, leaveOut)}, format);
}

} // namespace velmora::test
