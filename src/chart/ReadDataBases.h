#pragma once
// The readers of the area database: one file per sea area, "<program folder>/Charts/<sea area
// name>.l35", read only, holding the chart catalogue, the tidal diamonds, the wrecks and
// obstructions and the vessel types.
//
// Every reader follows one pattern: its list is reset to its empty form, the file is opened,
// the statement runs, each row is converted and stored in the database's row order, and the
// file is closed again. A failure is shown once as
// "<number> = <description>" under the reader's title. A failed open or statement ends the read
// with the list in its empty form; a value that cannot be read leaves that field blank or zero
// in its row (never the previous row's value) and is reported once per column and read. Rows
// lost to a damaged file (SQLite stops at a damaged page; libmdb misses rows of a damaged Jet
// table) are never lost in silence: the rows before the damage are kept, the failure is shown
// once after them, and the reader returns Partial.
//
// A reader reads its table only when it is a table: a view of that name would run a query of the
// file's own. Such a file, and one whose read passes the bounds of the database layer (too many
// rows, too long), is refused: said, and the list left in its empty form. A file that is
// missing, cannot be read or is refused is a failure of the file rather than of one table: within
// an AreaDatabaseVisit it is said once, whichever reader meets it first.

#include "chart/GeoTiffChartDeclares.h"
#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>

namespace velmora {

// The titles the readers' failure messages carry.
QString ChartsReadTitle();   // "Read Area Charts from Database"
QString WrecksReadTitle();   // "Read wrecks from Database"
QString DiamondsReadTitle(); // "Read diamonds from Database"
QString VesselTypesReadTitle(); // "Loading wreck type"

// How a read ended: every row was read; rows were lost after a failure that has been shown (the
// rows before it are kept); or nothing could be read (shown, the list in its empty form).
enum class AreaReadResult { Complete, Partial, Failed };

// <programFolder>/Charts/<name>.l35 with the name cut at its first NUL and trimmed, and matched
// without regard to case; empty when the name could reach outside the folder (separators, "..")
// or is empty.
QString AreaDatabasePath(const QString &programFolder, const QString &seaAreaName);

// One read of the sea area's database by several readers: the start's sea-area step, a visit of
// the chart catalogue with the reload after it, a sea area chosen or a search made in the
// catalogue. Within it, a file that is missing, cannot be read or is refused is said once, by the
// first reader that meets it; the readers after it leave their lists in the empty form without
// opening the file again. A visit begins afresh, a file said before it is said again; one begun
// within another (a sea area chosen in the catalogue) counts for the enclosing one until that
// ends. Outside any visit each read stands alone and says its failure.
class AreaDatabaseVisit {
public:
    AreaDatabaseVisit();
    ~AreaDatabaseVisit();
    AreaDatabaseVisit(const AreaDatabaseVisit &) = delete;
    AreaDatabaseVisit &operator=(const AreaDatabaseVisit &) = delete;
};

// The area databases' password, a setting that defaults to the built-in one. It is handed to
// the database layer and nowhere else.
QString AreaDatabasePassword();

// Opens the area database of a sea area below the program folder (Startup().DataFolder), read
// only; the result carries the failure number and description when it could not be opened.
Database OpenAreaDatabase(const QString &seaAreaName);

// Reads charts with `statement` (values bound in order) from the sea area's database on a
// connection of the caller's own, converting each row as ReadChartsTable does. The list ends
// with one blank record when no row was read or a failure ended the read, which is then shown
// under ChartsReadTitle().
QList<ChartRecord> ReadChartRecords(const QString &seaAreaName, const QString &statement,
                                    const QVariantList &bindings = {});

// Replaces ChartCatalogue with "SELECT * FROM charts" of the sea area named by SeaAreaName.
// A row that cannot be read, or whose calibration gives no scale (equal calibrated columns),
// ends the read, as does a damaged file: the rows before it stay, followed by one blank record.
AreaReadResult ReadChartsTable();

// One wreck or obstruction as drawn and searched.
struct WreckRecord {
    static constexpr int kTextLength = 50;

    QString wreck_id; // always 50 characters: cut or padded with blanks
    QString name;     // always 50 characters
    float latitude = 0;
    float longitude = 0;
    int32_t iD = 0;      // key of the row in table wrecks
    int16_t IsWreck = 0; // -1 when obstruction_category is 0 (a wreck), else 0 (an obstruction)

    // The blank record: texts empty, numbers zero.
    static WreckRecord Blank();
    friend bool operator==(const WreckRecord &, const WreckRecord &) = default;
};

// The wrecks and obstructions drawn on the chart: entry 0 is blank and reserved, the rows of the
// last read stand at 1 to the last index.
QList<WreckRecord> &ChartWrecks();
// The result of the last wreck search from index 0, with the iD of entry i at WreckIdList()[i];
// one blank record (and one id 0) when nothing was found.
QList<WreckRecord> &WreckFilterList();
QList<int32_t> &WreckIdList();

// The selection for the four display switches (each -1 on, 0 off): wrecks, obstructions, live
// items, dead items (status 505 or 506). Empty for a combination that selects nothing.
// Every statement but the one for obstructions among dead items holds "WHERE" and ends with the
// ")" that closes its condition, which the wreck search relies on to add its own conditions.
QString BuildWreckQuery(int16_t wrecks, int16_t obstructions, int16_t liveItems, int16_t deadItems);

// ReadWrecksTable of BuildWreckQuery with QueryWrecks, QueryObstructions, QueryLiveItems and
// QueryDeadItems of the configuration.
AreaReadResult LoadWrecksForDisplay();
// Replaces ChartWrecks with the rows of the statement; an empty statement leaves it with its
// blank entry 0 alone, reads nothing and reports nothing.
AreaReadResult ReadWrecksTable(const QString &statement, const QVariantList &bindings = {});
// Replaces WreckFilterList and WreckIdList with the rows of the statement.
AreaReadResult ReadWreckList(const QString &statement, const QVariantList &bindings = {});

// Replaces Diamonds() with the rows of "SELECT * FROM diamonds", at 1 to the last index.
AreaReadResult ReadDiamondsTable();
// Rebuilds RefPortList() from Diamonds() entries 1 to the last. A diamond whose port number
// does not fit a 16-bit integer adds no port; one message under DiamondsReadTitle() names each
// such diamond (its index and reference) and its port.
void ListDiamondRefPorts();

// One row of table vesseltypes.
struct VesselTypeRecord {
    int32_t iD = 0;
    QString description;
    QString type;
    friend bool operator==(const VesselTypeRecord &, const VesselTypeRecord &) = default;
};

// The vessel types of the area, from index 0; one blank record when none was read.
QList<VesselTypeRecord> &VesselTypes();
// Replaces VesselTypes() with "SELECT * FROM vesseltypes".
AreaReadResult ReadVesselTypes();

} // namespace velmora
