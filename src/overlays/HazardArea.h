#pragma once
// Hazard areas: an ordered list of positions drawn on the chart as one closed polygon, the
// ".haz" files (GPX 1.1 documents of bare wpt elements) that keep such lists, and their plain
// text export and import.
//
// A hazard list's empty form is one element at 0, 0; a list of n points holds them at 0 to
// n - 1 with nothing after them.

#include "records/ConfigurationRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace velmora {

struct HazardPoint {
    float lat = 0; // degrees, north positive
    float lon = 0; // degrees, east positive
    friend bool operator==(const HazardPoint &, const HazardPoint &) = default;
};

using HazardList = QList<HazardPoint>;

// The area handed to the chart; the empty form until the hazard window sets one.
HazardList &HazardArea();

HazardList EmptyHazardList();
bool IsEmptyHazardList(const HazardList &points);

// The configuration fields the hazard window and painter use, kept in the record's otherwise
// unnamed slots: the path of the file last opened, the hatching colour and the fill switch.
inline FixedText<256> &HazardFileText(ConfigurationRecord &c) { return c.Reserved1; }
inline int32_t HazardColour(const ConfigurationRecord &c) { return c.Reserved12; }
inline int16_t HazardFill(const ConfigurationRecord &c) { return c.Reserved18; }

// The ".haz" document: the GPX header, one wpt element per element of the list (the empty form
// gives one at 0, 0) with nine-decimal coordinates, "</gpx>"; lines end in CR LF.
QByteArray BuildHazardGpx(const HazardList &points);
// The document of a new, empty file.
QByteArray EmptyHazardGpx();
// Writes a document or text export with one more line end; false, with `error` (if given)
// saying why, when it cannot be written, and then the old file is as it was.
bool WriteHazardFile(const QString &path, const QByteArray &content, QString *error = nullptr);

enum class HazardReadStatus {
    Read,
    BadGpx,     // no "<gpx" line, or an over-long line before it: the list is empty
    Unreadable, // a wpt tag without lat or lon, or the file cannot be read: the points so far stay
};
// Replaces `points` by the positions of the file's wpt start tags.
HazardReadStatus ReadHazardGpx(const QString &path, HazardList &points);

// "Name,Latitude,Longitude,Description,Symbol" and one row per element: 50.25.410N,001.18.110W,
// or 50.423500,-1.301833 when `decimal`.
QByteArray BuildHazardText(const HazardList &points, bool decimal);

// Replaces `points` by the positions of a text file of name,latitude,longitude[,...] lines in
// the entry form (50.25.41N, 001.18.11W). The export's header line is passed over. False when
// a line cannot be read or no line gives a point: the points read until then stay, with the
// list's free element after them.
bool ImportHazardText(const QString &path, HazardList &points);

// The path with its file-name part cut before its first "." and `extension` (".haz") appended.
QString HazardPathWithExtension(const QString &chosenPath, const QString &extension);

} // namespace velmora
