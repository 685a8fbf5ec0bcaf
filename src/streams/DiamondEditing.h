#pragma once
// The diamond editor's work on one diamond file: listing its records, reading the edited record
// from the boxes with their checks, adding, changing and deleting records, and the CSV export
// of the file for spreadsheets. Every change is written through a temporary file, so a failure
// keeps the file as it was.

#include "records/Diamond.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velmora {

// What the editor keeps for the whole run, closing included.
struct DiamondEditorState {
    QString DiamondFilePath;   // the current ".l25" file; empty until one is opened
    int16_t SelectedRecordNo = 0; // from 1: the entry last clicked in the list shown; 0 none
    Diamond EditedDiamond;     // the record last shown, which the graphs draw
    QString TabFilePath;       // the ".tab" file chosen for the import
};
DiamondEditorState &DiamondEditor();

// The name of the table's hourly row `row` (0 to 12): "HW -6" .. "HW -1", "HW", "HW +1" .. "HW +6".
QString HourRowName(int row);

// One list entry per record: "1234-5: \t50.25.41N,001.18.11W".
QString DiamondListEntry(const Diamond &diamond);

// The records of a file for the list, from 1 (entry 0 empty). A missing file is made empty, as
// opening a new area's file has always done; nothing, with `error` set, when it cannot be read.
std::optional<QList<Diamond>> OpenDiamondFile(const QString &path, QString *error = nullptr);

// The texts of the editor's boxes.
struct DiamondBoxes {
    QString Chart, Id, Lat, Lon, RefPort, SpringRange, NeapRange;
    std::array<QString, 13> Direction, SpringRate, NeapRate; // HW-6 .. HW+6
};
DiamondBoxes BoxesOf(const Diamond &diamond);

// The record the boxes describe, or nothing with the message to show: the ranges must be set,
// the position must read as a position, directions must lie from 0 to 360 and rates must not be
// negative; one line names each box at fault.
struct BuiltDiamond {
    std::optional<Diamond> Record;
    QString Message;
};
BuiltDiamond BuildDiamond(const DiamondBoxes &boxes);

// Writes a record over record `recordNo` (from 1) of the file.
bool AmendDiamond(const QString &path, int recordNo, const Diamond &record, QString *error = nullptr);
// Deletes record `recordNo` (from 1); the others keep their order.
bool DeleteDiamond(const QString &path, int recordNo, QString *error = nullptr);

// The CSV export's table of reference-port numbers and names; an empty text for a number that
// is not in it.
QString RefPortNumberName(int number);

// Whether a name typed for an output file names a file alone (not empty, no folder), and the
// message for one that does not.
bool IsOutputFileName(const QString &name);
QString BareFileNameMessage();

// The diamonds of a file between 25 and 80 degrees north as CSV text: the 47-column header,
// then one line per record with its position in the export as id. `missingPorts` gets the
// reference ports the number table does not hold, each once.
QString DiamondsCsvText(const QList<Diamond> &records, QList<int> *missingPorts = nullptr);

// The whole export of "Export Diamonds to CSV": the current file into
// "<programFolder>/CSV/<areaName>.csv" (the folder made when missing). Shows its messages:
// "Select a file", "Port number ... not found" once, "Exported to " and the path, or the failure.
// A diamond file that cannot be read exports nothing: the CSV file is left as it was.
bool ExportDiamondsToCsv(const QString &programFolder, const QString &diamondPath, const QString &areaName);

} // namespace velmora
