#pragma once
// Reading a whole GRIB edition 1 file: message by message, each cut into its sections, decoded,
// dated to its valid time and listed, and, when the whole file has been read, the wind work file
// written from the records (WindWorkFile.h).
//
// Every message must begin "GRIB", be of edition 1 and end "7777" where its sections end, with
// every section inside the message and the message inside the file. A message that breaks any of
// this, or whose sections the decoder refuses, stops the reading with one message naming the
// GRIB message (its number from 1 and its byte offset) and the fault, ending with a line that
// says the wind file is left as it was; nothing is written then, and the previous wind work file
// stays. Messages the program can read but not use (a time unit,
// time range, grid or packing it does not handle) are passed over: not dated, listed or written,
// and counted in the one message the wind file writer shows. What the decoders say of a message
// ("Unhandled Time range vlaue of 2") is said once for each text when the reading ends, before
// any message that stops it, with " (in <N> messages)" when N messages said it.
//
// The file is mapped, not copied, so a large file costs no memory of its own; a grid is
// allocated only after its size has been checked, and one import decodes at most
// kGribMaxImportPoints grid points in all (the bounds of GribLimits).

#include "wind/DecodeGrib.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velmora {

// A GRIB message passed over, and why ("with a time range the program does not handle").
struct GribSkip {
    int message = 0;     // from 1
    qint64 offset = 0;   // byte offset in the file
    QString reason;
};

struct GribReadResult {
    std::vector<GribRecord> records; // the decoded messages in file order, dated to their valid time
    QStringList rows;                // one list row per record: index, tab, valid hour, tab, parameter
    QList<GribSkip> skipped;
    bool complete = false; // the whole file was read; false after a stop (its message shown)
    bool imported = false; // ImportGribFile wrote the wind work file from it
};

// Called once per message with the octets read so far and the file's size.
using GribProgress = std::function<void(qint64 done, qint64 total)>;

// Reads the GRIB messages of a file held in memory, keeping to `limits`.
GribReadResult ReadGribBytes(QByteArrayView file, const GribProgress &progress = {}, GribLimits limits = {});

// Reads a GRIB file: "Select a file" for a name of fewer than 5 characters, a message when the
// file cannot be opened.
GribReadResult ReadGribFile(const QString &path, const GribProgress &progress = {});

// Reads the file and, when it was read whole, writes the wind work file of `appDataFolder`
// from it (with its own messages, ending "File Imported" when wind was written). No message is
// shown while the file is read: `readEnded` runs first (a window closes its progress window
// there), then what the reading had to say, then the writing.
GribReadResult ImportGribFile(const QString &path, const QString &appDataFolder, const GribProgress &progress = {},
                              const std::function<void()> &readEnded = {});

// Doubles the density of the value grids of up to four records laid on one grid: the given points
// stay at the even indexes, each new point is the mean of its two neighbours along a meridian,
// then along a parallel; Di and Dj are halved. Only when the first two grids have the same size
// and the first has values; the third and fourth change only when they are of that size too.
// Nothing changes when the denser grid would be larger than the decoder accepts.
void RefineGridByTwo(GribRecord &first, GribRecord &second, GribRecord &third, GribRecord &fourth);

} // namespace velmora
