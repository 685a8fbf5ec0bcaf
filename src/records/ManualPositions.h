#pragma once
// The manual track file: positions typed by hand, with a time, a date and a comment, one
// 64-byte record each, appended to the file named by CurrentTrackFile (ProgramState's
// TrackFilePath, a full path). The chart draws the usable records joined by lines; the entry
// window lists all of them.
//
// Record layout, little-endian, no header, records numbered from 1:
//   0 latitude (float, degrees north positive)   4 longitude (float, degrees east positive)
//   8 time (5 characters)  13 date (16 characters)  29 comment (35 characters)
// Texts are fixed texts (EncodeFixedText), left-aligned, padded with blanks, longer input cut at
// the last whole character that fits.

#include "platform/FixedRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

struct ManualPositionRecord {
    static constexpr int Size = 64;
    float Lat = 0;
    float Lon = 0;
    FixedText<5> Time;
    FixedText<16> Date;
    FixedText<35> Comment;

    QByteArray ToBytes() const;
    // `bytes` must hold Size bytes.
    static ManualPositionRecord FromBytes(QByteArrayView bytes);
    // A position that can be drawn: finite, latitude within ±90, longitude within ±180.
    bool Usable() const;
};

// The whole records of a file's content; a trailing fragment shorter than a record is not one.
QList<ManualPositionRecord> ManualPositionsOf(QByteArrayView content);

// The records of the file; a missing file has none. Nothing when it cannot be read.
std::optional<QList<ManualPositionRecord>> ReadManualPositions(const QString &path, QString *error = nullptr);

// Creates the file empty when it does not exist (the entry window opens it so).
bool EnsureManualTrackFile(const QString &path, QString *error = nullptr);

// Writes the record after the file's whole records, over a trailing fragment if there is one.
bool AppendManualPosition(const QString &path, const ManualPositionRecord &record, QString *error = nullptr);

// A text field of a record as stored, blanks kept: the entry window's list and the chart's
// labels both read the record's texts through this one reader.
QString ManualPositionFieldText(QByteArrayView field);

// The entry window's list line: latitude, three blanks, longitude, two blanks, the time, three
// blanks, the date, two blanks, the comment, fields at their full width. A record whose
// position is not usable says so in place of its position.
QString ManualPositionListLine(const ManualPositionRecord &record);

} // namespace velmora
