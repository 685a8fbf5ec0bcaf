// Area databases (SQLite files) as a damaged disk might leave them. Whatever the bytes, a reader
// that did not read every row has said so, and one that claims a whole read has as many rows as
// SQLite counts in the table.

#include "FuzzSupport.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "platform/Database.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QSqlQuery>
#include <optional>

using velmora::fuzz::Require;

namespace {

// SQLite's own count of a table's rows, or nothing when it cannot count them.
std::optional<qsizetype> CountedRows(const QString &path, const QString &table)
{
    const velmora::Database db = velmora::Database::open(path, velmora::Database::OpenMode::ReadOnly);
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM ") + table) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// A reader's result against what it said and what SQLite counts.
void Check(velmora::AreaReadResult result, qsizetype rows, const std::optional<qsizetype> &counted)
{
    const int said = velmora::fuzz::TakeMessageCount();
    if (result != velmora::AreaReadResult::Complete)
        Require(said > 0);
    else if (counted)
        Require(rows == *counted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    static const bool folder = QDir(fuzz::ScratchFolder()).mkpath(QStringLiteral("Charts"));
    Require(folder);
    // Only SQLite files: a Jet file would go to libmdb, which is not what this target tests.
    const QByteArrayView sqlite("SQLite format 3\0", 16);
    if (size < 16 || QByteArrayView(reinterpret_cast<const char *>(data), 16) != sqlite)
        return 0;
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("Charts/Fuzz.l35"));
    Startup().DataFolder = fuzz::ScratchFolder();
    Configuration().SeaAreaName.setText(u"Fuzz");
    fuzz::TakeMessageCount();

    // The catalogue: a whole read has no trailing blank record, unless the table is empty.
    const AreaReadResult charts = ReadChartsTable();
    const qsizetype catalogue = ChartCatalogue().size();
    const std::optional<qsizetype> chartRows = CountedRows(path, QStringLiteral("charts"));
    Check(charts, chartRows == 0 ? 0 : catalogue, chartRows);

    const AreaReadResult wrecks = ReadWreckList(QStringLiteral("SELECT * FROM wrecks"));
    // A read row is never the blank record: its texts are padded to 50 characters.
    const bool none = WreckFilterList() == QList<WreckRecord>{WreckRecord::Blank()};
    const qsizetype found = none ? 0 : WreckFilterList().size();
    Check(wrecks, found, CountedRows(path, QStringLiteral("wrecks")));

    const AreaReadResult diamonds = ReadDiamondsTable();
    Check(diamonds, Diamonds().size() - 1, CountedRows(path, QStringLiteral("diamonds")));
    ListDiamondRefPorts();
    fuzz::TakeMessageCount();

    const AreaReadResult types = ReadVesselTypes();
    const qsizetype typeRows = VesselTypes() == QList<VesselTypeRecord>{VesselTypeRecord{}} ? 0 : VesselTypes().size();
    const std::optional<qsizetype> typesCounted = CountedRows(path, QStringLiteral("vesseltypes"));
    // A table of one blank row reads like an empty one.
    Check(types, typesCounted == 1 && typeRows == 0 ? 1 : typeRows, typesCounted);
    return 0;
}
