#pragma once
// What the wind data viewers list: one line per record of the wind work file ("~wind.dat"), and
// one per record of the grid-point file "~GrDa.tmp", a second form of imported wind that nothing
// in the program writes or opens today. Both files live in the VelmoraFiles folder of
// AppDataFolder.

#include "wind/WindWorkFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace velmora {

// One record of "~GrDa.tmp", 32 bytes.
struct GribPointRecord {
    static constexpr int RecordSize = 32;

    double JulianDate = 0; // date and time as a Julian day
    float Lat = 0;         // degrees, north positive
    float Lon = 0;         // degrees, east positive
    float Speed = 0;       // knots
    float Direction = 0;   // degrees true
    float Value1 = 0;      // a further value, shown with one decimal
    int32_t Value2 = 0;    // a further value, shown as six digits

    QByteArray ToBytes() const;
    static GribPointRecord FromBytes(QByteArrayView bytes);
};

// <appDataFolder>/VelmoraFiles/~GrDa.tmp
QString GribPointFilePath(const QString &appDataFolder);

// Replaces the grid-point file with the points, element 0 as record 1. False with `error` set
// when it cannot be written (the old file then stays).
bool WriteGribPointFile(const std::vector<GribPointRecord> &points, const QString &appDataFolder, QString *error = nullptr);

// Records 2 on of the grid-point file; none when it is missing, nothing when it cannot be read.
std::optional<std::vector<GribPointRecord>> ReadGribPointFile(const QString &appDataFolder, QString *error = nullptr);

// "15/3/2024<tab>12:00<tab>12.3 @ 225°T<tab>50.30.00N, 001.15.00W"; nothing when the time key
// lies outside the dates the program counts (1910 to 2089), where the list stops.
std::optional<QString> WindDataLine(const WindGridRecord &record);
// Whether WindDataLine gives a line for the record, without making it.
bool HasWindDataLine(const WindGridRecord &record);

// The same with the two further values: "...<tab>225°T<tab>3.5<tab>000042<tab>position";
// nothing for a date the program cannot count.
std::optional<QString> GribPointLine(const GribPointRecord &record);

} // namespace velmora
