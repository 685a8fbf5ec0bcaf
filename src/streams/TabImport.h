#pragma once
// The import of the data provider's tidal-stream tables (".tab": a header line, then one line
// per diamond of 17 tab-ended fields) into a diamond file of one sea area, and the tables of
// standard ports behind it.
//
// A data line holds the diamond's identifier, latitude ("DDmmmm": degrees and minutes times
// 100), longitude (the same with one or two degree digits, "-" for west), the provider's number
// of its standard port and thirteen hourly cells "DDDSSNN" (direction in degrees, spring and
// neap rate in tenths of a knot) from HW-6 to HW+6. Every field is checked: a line whose fields
// cannot be read, or whose standard port is not in the table, is left out and named in one
// message at the end; lines of ports without a reference port (999) and positions outside the
// sea area's box are left out quietly, as they belong to other areas.

#include "records/Diamond.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct StandardPort {
    QString Number; // the provider's number, "0089"
    QString Name;
    float RefPort = 0; // the reference port's number in "Refports.hc"; 999 none
    float SpringRange = 0; // metres
    float NeapRange = 0;
};

// The row of the port table whose number equals `number` exactly; nothing when none does.
std::optional<StandardPort> getRefPort(const QString &number);

struct PortRanges {
    float Spring = 0;
    float Neap = 0;
};
// The spring and neap range of a standard port by its name in capitals; nothing when unknown.
std::optional<PortRanges> StandardPortRanges(const QString &name);

struct HourCell {
    float Direction = 0;  // degrees
    float SpringRate = 0; // knots
    float NeapRate = 0;
};
// A cell whose leading number is 0 (blank, zeros, text) is a row of zeros; a seven-character
// cell of digits gives its three values; anything else is unreadable (nothing).
std::optional<HourCell> decodeRate(const QString &cell);

// A sea area of the import: its name and box, decimal degrees, west negative.
struct SeaAreaBox {
    QString Option;  // the editor's option button
    QString Caption;
    QString AreaName;
    QString North, South, West, East; // as the boxes show them
};
const QList<SeaAreaBox> &SeaAreaBoxes();

struct TabImportResult {
    QList<Diamond> Records{Diamond{}}; // written, from 1
    QStringList Skipped;               // "Line 7: ..." for each line left out with a reason
    QString OutputPath;
};

// Reads the tab text (the whole file) and keeps the diamonds strictly inside the box.
TabImportResult ImportDiamondsFromText(const QByteArray &text, double south, double north, double west, double east);

// The import of the editor: the tab file into "<programFolder>/UKHO_Diamonds/<areaName>.l25"
// (the folder made when missing), written whole. Shows a message for a name that is not a bare
// file name, a file that cannot be read or written, and the lines left out.
std::optional<TabImportResult> ImportDiamonds(const QString &tabPath, const QString &programFolder,
                                              const QString &areaName, double south, double north, double west,
                                              double east);

} // namespace velmora
