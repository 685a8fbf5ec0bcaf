#pragma once
// The wind work file "~wind.dat" in the VelmoraFiles folder of AppDataFolder: the wind of the
// last imported GRIB file, one 20-byte record per grid point and valid time, the only form in
// which imported wind reaches the rest of the program (the wind at a place and time, the chart's
// wind grid, the wind data viewer).
//
// Record 1 is a header without wind (0, 0, 1, 0, 0); then one block per forecast step in the
// order of the steps, within a block longitude index i outer and latitude index j inner, so
// point (step s, i, j) is record 2 + s' x Ni x Nj + i x Nj + j for the s'-th block written. All
// records of a block carry the step's time key. A speed of 999 or more is no wind value.
//
// Only the U and V wind components (parameters 33 and 34) on one regular latitude/longitude grid
// (the grid of the first such message) enter the file; a point whose U or V is absent has no
// wind. Longitudes are written in -180 to 180; readers bring an older file's longitudes into
// that range too. The file is replaced whole, through a temporary file and only by an import
// that brings wind, so a failed or windless import keeps the previous forecast.

#include "records/WindSettingsRecord.h"
#include "wind/GribReader.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// A speed that marks a point without wind.
inline constexpr float kNoWindSpeed = float(kNoWindKnots);

struct WindGridRecord {
    static constexpr int RecordSize = 20;

    float TimeKey = 0;   // days from 1 January 2000 00:00 to the valid date, plus the valid hour / 24
    float Lat = 0;       // degrees, north positive
    float Lon = 0;       // degrees, east positive
    float Speed = 0;     // knots; kNoWindSpeed or more: no wind value
    float Direction = 0; // degrees true the wind comes from, 0 to below 360

    QByteArray ToBytes() const;
    static WindGridRecord FromBytes(QByteArrayView bytes);
};

// <appDataFolder>/VelmoraFiles/~wind.dat
QString WindWorkFilePath(const QString &appDataFolder);

// The time key of a valid date and time of day (hours): 15 March 2024 12:00 is 8840.5.
float WindTimeKey(int16_t day, int16_t month, int16_t year, float validHour);

// Knots from metres per second (1852 m per hour).
float WindSpeedKnots(float u, float v);
// Degrees true the wind comes from, 0 to below 360, for its east (U) and north (V) components;
// 0 for a calm.
float WindDirectionFrom(float u, float v);

// A longitude in -180 (excluded) to 180.
float NormaliseLongitude(float lon);

// The whole content of one of the wind work files: empty when the file is missing, nothing (with
// `error` set) when it exists but cannot be read.
std::optional<QByteArray> ReadWorkFileContent(const QString &path, QString *error = nullptr);

// Whether a record can be used: every field a finite number, the latitude within 90 degrees and
// the longitude within 360 degrees either way, and a speed and direction a wind can have
// (IsWindSpeedKnots, IsWindDirection) or the "no wind" speed, whose direction means nothing.
bool IsSoundWindRecord(const WindGridRecord &record);
// The message that names the file and the number of records left out.
QString RefusedWindRecordsText(const QString &path, qsizetype count);

// The records after the header (record 2 on), longitudes brought into -180 to 180; records that
// are not sound are left out and counted in `refused`. A missing file gives no records; nothing,
// with `error` set, when the file exists but cannot be read.
std::optional<std::vector<WindGridRecord>> ReadWindWorkFile(const QString &path, QString *error = nullptr,
                                                            qsizetype *refused = nullptr);

// The same, kept between calls while the file keeps its size and time, so the chart's repaint and
// the route tools do not read it again for every point. Records left out are named in one message
// for each state of the file, shown once the event loop runs again.
std::shared_ptr<const std::vector<WindGridRecord>> WindWorkFileRecords(const QString &path, QString *error = nullptr);

// Builds the wind work file of `appDataFolder` from decoded, dated GRIB records, read from the
// GRIB file `gribPath`, and replaces the old one. Messages that cannot enter it (`skipped` by the
// reader, and those of other parameters, grids or times) are counted in one message; then "File
// Imported", or "An error occurred nothing was saved " with the reason when the file could not be
// written. When no grid point would get a wind (an empty GRIB file, one without both wind
// components) the old file stays and one message names the GRIB file, why, and what was left
// out. True when written.
bool WriteWindFile(const std::vector<GribRecord> &records, const QList<GribSkip> &skipped, const QString &appDataFolder,
                   const QString &gribPath);

} // namespace velmora
