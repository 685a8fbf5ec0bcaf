#pragma once
// Diamond files (".l25"): Diamond records of 196 bytes and nothing else, record k (from 1) at
// byte 196 * (k - 1). The sea area's file lies in the program folder's "TS" folder and is
// named after the sea area; the import writes its files into "UKHO_Diamonds".
//
// Also here: which diamonds can give a stream at all, so that every stream computation passes
// over the same ones and the user hears of them once, when the diamonds are loaded.

#include "records/Diamond.h"
#include "tides/RefPortCurves.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// The diamonds of the last file loaded by F8, at 1 to the last index (entry 0 empty).
QList<Diamond> &LoadedDiamonds();

// The records of a diamond file, at 1 to the last index (entry 0 empty), in file order.
// A trailing part-record is not a record: `trailingBytes` tells how many bytes it had.
struct DiamondFileContents {
    QList<Diamond> Records{Diamond{}};
    qint64 TrailingBytes = 0;
};
// Nothing, with `error` set, when the file cannot be opened or read.
std::optional<DiamondFileContents> ReadDiamondFile(const QString &path, QString *error = nullptr);

// Writes records 1 to the last of `records` as the whole file, through a temporary file.
bool WriteDiamondFile(const QString &path, const QList<Diamond> &records, QString *error = nullptr);

// Appends a record after the file's last whole record (a part-record after them goes); a missing
// file is made. `recordNo` gets the new record's number.
bool AddDiamond(const QString &path, const Diamond &record, QString *error = nullptr, int *recordNo = nullptr);

// "<programFolder>/TS/<name>" with the name trimmed; a full path (a file chosen elsewhere) as it
// is.
QString DiamondFilePath(const QString &programFolder, const QString &fileName);
// The sea area's diamond file: the configured stream area name, trimmed, with ".l25"; empty when
// the name is not a plain file name, which could reach outside "TS".
QString AreaDiamondFilePath(const QString &programFolder, const QString &streamAreaName);

// A path with the suffix of its file name replaced (".l25", ".tab", ".csv"), or added when the
// name has none. Dots in the folders stay where they are.
QString WithFileSuffix(const QString &path, const QString &suffix);

// Loads the file DiamondFilePath names into `loaded`. A file that cannot be read shows
// "LoadSlDiamondsError " and the reason, and leaves the diamonds read so far; a part-record at
// the end is left out and named in one message.
bool LoadSlDiamonds(const QString &programFolder, const QString &fileName, QList<Diamond> &loaded);

// The part-record message of a diamond file.
QString PartRecordText(const QString &path, qint64 trailingBytes);

// Why a diamond gives no stream.
enum class DiamondFault {
    None,
    NotFinite,        // a field is not a number or infinite
    PortOutOfRange,   // the reference port is not a whole number from 1 to 32767
    PortNotListed,    // the reference-port list does not hold the port
    PortWithoutRecord, // "Refports.hc" has no record for the port
    EqualRanges,      // the spring and the neap range are the same
};

// The reference port of a diamond, 0 when it names none (not a whole number from 1 to 32767).
int DiamondPortNumber(const Diamond &diamond);

// The fault that keeps a diamond from giving a stream whatever the time. `tides` tells which
// ports have records (RefPortRecord, indexed by port number).
DiamondFault CheckDiamond(const Diamond &diamond, const QList<int16_t> &refPortList, const RefPortTables &tides);

// One line per diamond of 1 to the last that gives no stream ("9999-3: the spring and neap
// ranges are equal"); empty when all are sound.
QStringList UnusableDiamondLines(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                                 const RefPortTables &tides);

// Names the diamonds that give no stream in one message, once for each set of diamonds and
// reference ports: later calls with the same data say nothing.
void NameUnusableDiamondsOnce(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                              const RefPortTables &tides);

} // namespace velmora
