#pragma once
// The harmonic stream grid: stream points of a chart, each with harmonic constants (M2, S2, K1,
// O1 amplitude in knots and phase lag in degrees) for the east and the north component of the
// stream, predicted for the prediction time by the four-constituent sum of the tide method (no
// mean level, no shallow-water terms). The grid files (".l27", 156-byte records, no header) lie
// in the program folder's "HarmTS" folder, named after the stream area (the configuration's
// StreamAreaName, the area chosen in the chart catalogue).
//
// The grid is governed by ChartWindow().HarmonicGridOn, which nothing in the program sets: the
// chart window clears it at start-up. Only while it is on does the chart window's load call
// LoadChartStreamGrid, each half-hour tide step ComputeChartGridStreams, and the repaint draw
// the grid after the diamonds' arrows.
//
// Beside the grid lives SaveStreamsText, the writer of the fixed-width stream component files
// that the chart's "Streams to CSV" command makes.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

struct ConfigurationRecord;
struct ProgramState;

struct StreamGridRecord {
    static constexpr int RecordSize = 156;
    // Positions within each component's fifteen values.
    enum Value { M2Amplitude = 1, M2Phase = 2, S2Amplitude = 5, S2Phase = 6, K1Amplitude = 7, K1Phase = 8,
                 O1Amplitude = 9, O1Phase = 10 };

    float Lat = 0; // degrees, north positive
    float Lon = 0; // degrees, east positive
    float Spare = 0;
    QString Id;    // the 12-byte field as stored, blanks kept
    std::array<float, 15> East{}; // from byte 24
    QString Id2;
    std::array<float, 15> North{}; // from byte 96

    QByteArray ToBytes() const;
    static StreamGridRecord FromBytes(QByteArrayView bytes);
};

struct GridStreamResult {
    QString Id;
    float Lat = 0;
    float Lon = 0;
    float East = 0;  // knots
    float North = 0; // knots
    float Direction = 0; // degrees true, 0 to below 360
    float Rate = 0;      // knots
    float DirectionRadians = 0;
};

// The grid points (from 0) and their streams at the last computation (from 0, one per point).
QList<StreamGridRecord> &StreamGrid();
QList<GridStreamResult> &GridStreamResults();

struct StreamGridFile {
    QList<StreamGridRecord> Records; // every whole record, from 0
    qint64 TrailingBytes = 0;        // a part-record at the end, left out
};
std::optional<StreamGridFile> ReadStreamGridFile(const QString &path, QString *error = nullptr);

// One component of a point's stream (east when `east`, else north) at `hours` of `dayOfYear`.
// Midnight itself is taken as one minute past, as the grid has always been predicted.
float ComputeStreamComponent(const StreamGridRecord &point, bool east, int16_t year, int16_t dayOfYear, float hours);

// The stream of every point at a time.
QList<GridStreamResult> ComputeGridStreams(const QList<StreamGridRecord> &grid, int16_t year, int16_t dayOfYear,
                                           float hours);

// Reads "<folder>/<fileName>" into `grid` and computes `results` for the prediction time; a
// file that cannot be read leaves an empty grid, a part-record at the end is named once.
bool LoadStreamGrid(const QString &folder, const QString &fileName, int16_t year, int16_t dayOfYear, float hours,
                    QList<StreamGridRecord> &grid, QList<GridStreamResult> &results);

// The grid file of a stream area, "<programFolder>/HarmTS/<area, trimmed>.l27", found without
// regard to case as the area's other files are; empty when the name would not stay a plain file
// name in that folder.
QString StreamGridFilePath(const QString &programFolder, const QString &streamAreaName);

// The chart window's grid: StreamGrid() read from the file of the configured stream area, and
// GridStreamResults() for the prediction time. A file that cannot be read leaves both empty
// (logged); the result says whether it was read.
bool LoadChartStreamGrid(const QString &programFolder, const ConfigurationRecord &config, const ProgramState &state);

// GridStreamResults() computed again from StreamGrid() for the prediction time.
void ComputeChartGridStreams(const ProgramState &state);

// One 28-character line "<field1 10>,<field2 8>,<field3 6>" CR LF appended to "<folder>/<fileName>";
// an empty or new file first gets the header "<headerA 10>,<headerB 10>" and five blanks.
// The folder is made when missing. False after the message "Error saving stream to text ".
bool SaveStreamsText(const QString &folder, const QString &fileName, const QString &headerA, const QString &headerB,
                     const QString &field1, const QString &field2, const QString &field3);

} // namespace velmora
