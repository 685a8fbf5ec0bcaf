/*
 * Reads stream-grid files of fixed 156-byte records, predicts each point's east and north stream
 * by the harmonic sum, and turns the two components into a direction and rate. The grid and its
 * results live in two function-local static lists. LoadChartStreamGrid clears and fills both, and
 * ComputeChartGridStreams only recomputes the results from the grid already held, so a load has to
 * come first for it to give anything. SaveStreamsText appends fixed-width lines to a text file,
 * rewriting the whole file through WriteFileSafely.
 */
#include "streams/HarmonicStreamGrid.h"

#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "streams/StreamTexts.h"
#include "tides/AstronomicalArguments.h"
#include "tides/TideHtPrediction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace velmora {

namespace {

// One output line is 10 + 1 + 8 + 1 + 6 characters plus CR LF, which is 28 bytes. The header line,
// 10 + 1 + 10 + 5 blanks + CR LF, is also 28 bytes.
constexpr int kLineLength = 28;

// A text left in `width` characters, padded with blanks or cut.
QByteArray Field(const QString &text, int width)
{
    // For example, "abc" at width 6 becomes "abc" and three blanks, and "abcdefgh" becomes
    // "abcdef". The text is encoded as Windows-1252, one byte per character, so the field stays
    // `width` bytes long.
    return EncodeWindows1252(text.left(width).leftJustified(width, u' '));
}

} // namespace

// The write order fixes the byte layout. The three floats (12 bytes) and the 12-byte Id end at
// byte 24. East's fifteen floats run to 84, Id2 to 96, and North to 156, the RecordSize.
QByteArray StreamGridRecord::ToBytes() const
{
    RecordWriter w;
    w.single(Lat);
    w.single(Lon);
    w.single(Spare);
    w.text(Id, 12);
    for (float v : East)
        w.single(v);
    w.text(Id2, 12);
    for (float v : North)
        w.single(v);
    return w.data();
}

// Reads the fields in the same order ToBytes writes them.
StreamGridRecord StreamGridRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader r(bytes);
    StreamGridRecord g;
    g.Lat = r.single();
    g.Lon = r.single();
    g.Spare = r.single();
    g.Id = DecodeFixedText(r.raw(12));
    for (float &v : g.East)
        v = r.single();
    g.Id2 = DecodeFixedText(r.raw(12));
    for (float &v : g.North)
        v = r.single();
    return g;
}

QList<StreamGridRecord> &StreamGrid()
{
    static QList<StreamGridRecord> grid;
    return grid;
}

QList<GridStreamResult> &GridStreamResults()
{
    static QList<GridStreamResult> results;
    return results;
}

std::optional<StreamGridFile> ReadStreamGridFile(const QString &path, QString *error)
{
    const auto bytes = ReadWholeFile(path, false, error);
    if (!bytes)
        return std::nullopt;
    StreamGridFile grid;
    // Only whole records are decoded. For example, a 320-byte file gives 2 records and 8 trailing
    // bytes.
    const qsizetype whole = bytes->size() / StreamGridRecord::RecordSize;
    for (qsizetype k = 0; k < whole; ++k)
        grid.Records.append(StreamGridRecord::FromBytes(
            QByteArrayView(*bytes).sliced(k * StreamGridRecord::RecordSize, StreamGridRecord::RecordSize)));
    grid.TrailingBytes = bytes->size() - whole * StreamGridRecord::RecordSize;
    return grid;
}

float ComputeStreamComponent(const StreamGridRecord &point, bool east, int16_t year, int16_t dayOfYear, float hours)
{
    // Midnight is predicted as 00:01 on a copy of the time; the caller's time stays as it is.
    const float t = hours == 0 ? Single(1.0 / 60) : hours;
    const std::array<float, 15> &v = east ? point.East : point.North;
    // Only the eight values at the Value positions go into the constituent sum.
    HarmonicConstantsRecord constants;
    constants.M2H = v[StreamGridRecord::M2Amplitude];
    constants.M2g = v[StreamGridRecord::M2Phase];
    constants.S2H = v[StreamGridRecord::S2Amplitude];
    constants.S2g = v[StreamGridRecord::S2Phase];
    constants.K1H = v[StreamGridRecord::K1Amplitude];
    constants.K1g = v[StreamGridRecord::K1Phase];
    constants.O1H = v[StreamGridRecord::O1Amplitude];
    constants.O1g = v[StreamGridRecord::O1Phase];
    return ConstituentSumAt(constants, year, dayOfYear, t);
}

QList<GridStreamResult> ComputeGridStreams(const QList<StreamGridRecord> &grid, int16_t year, int16_t dayOfYear,
                                           float hours)
{
    QList<GridStreamResult> results;
    results.reserve(grid.size());
    for (const StreamGridRecord &point : grid) {
        GridStreamResult r;
        r.Id = point.Id;
        r.Lat = point.Lat;
        r.Lon = point.Lon;
        r.East = ComputeStreamComponent(point, true, year, dayOfYear, hours);
        r.North = ComputeStreamComponent(point, false, year, dayOfYear, hours);
        r.Direction = ComponentsToAngle(r.East, r.North);
        // The rate is the length of the vector, computed in double. For example, east 0.3 and
        // north 0.4 give 0.5 knots.
        r.Rate = Single(std::sqrt(double(r.East) * r.East + double(r.North) * r.North));
        // The factor is pi/180, from degrees to radians, so 90 degrees gives about 1.5708.
        r.DirectionRadians = Single(double(r.Direction) * 0.017453293);
        results.append(r);
    }
    return results;
}

bool LoadStreamGrid(const QString &folder, const QString &fileName, int16_t year, int16_t dayOfYear, float hours,
                    QList<StreamGridRecord> &grid, QList<GridStreamResult> &results)
{
    // Both lists are cleared first, so a failed read leaves them empty rather than holding an
    // earlier grid.
    grid.clear();
    results.clear();
    const QString path = folder + u'/' + fileName;
    QString error;
    const auto file = ReadStreamGridFile(path, &error);
    if (!file) {
        qCWarning(lcStreams) << "stream grid" << path << "not read:" << error;
        return false;
    }
    // A file with a part-record is still loaded. Its whole records are used and the message is
    // shown.
    if (file->TrailingBytes > 0)
        Messages::Show(QStringLiteral("The stream grid file %1 ends in a part-record of %2 bytes, which is left out.")
                           .arg(path)
                           .arg(file->TrailingBytes));
    grid = file->Records;
    results = ComputeGridStreams(grid, year, dayOfYear, hours);
    return true;
}

QString StreamGridFilePath(const QString &programFolder, const QString &streamAreaName)
{
    // For example, the area " Solent " gives "Solent.l27".
    const QString name = streamAreaName.trimmed() + QStringLiteral(".l27");
    return IsPlainFileName(name) ? FileInFolder(programFolder + QStringLiteral("/HarmTS"), name) : QString();
}

bool LoadChartStreamGrid(const QString &programFolder, const ConfigurationRecord &config, const ProgramState &state)
{
    const QString path = StreamGridFilePath(programFolder, config.StreamAreaName.text());
    // A name that is not a plain file name empties the shared lists here, as a failed read would
    // in LoadStreamGrid.
    if (path.isEmpty()) {
        StreamGrid().clear();
        GridStreamResults().clear();
        qCWarning(lcStreams) << "no stream grid: the stream area name" << config.StreamAreaName.text()
                             << "is no plain file name";
        return false;
    }
    // The path is split back into folder and name, and LoadStreamGrid joins them again.
    const QFileInfo file(path);
    return LoadStreamGrid(file.path(), file.fileName(), state.SelectedYear, state.SelectedDayOfYear,
                          state.SelectedTimeOfDay, StreamGrid(), GridStreamResults());
}

void ComputeChartGridStreams(const ProgramState &state)
{
    // An empty StreamGrid() yields empty results.
    GridStreamResults() =
        ComputeGridStreams(StreamGrid(), state.SelectedYear, state.SelectedDayOfYear, state.SelectedTimeOfDay);
}

bool SaveStreamsText(const QString &folder, const QString &fileName, const QString &headerA, const QString &headerB,
                     const QString &field1, const QString &field2, const QString &field3)
{
    const QByteArray line = Field(field1, 10) + ',' + Field(field2, 8) + ',' + Field(field3, 6) + "\r\n";
    const QString path = folder + u'/' + fileName;
    QString error;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot make the folder ") + folder;
    } else {
        // The lines so far, whole lines only, then the new ones; written through a temporary
        // file so a failure keeps what was there.
        if (auto content = ReadWholeFile(path, true, &error)) {
            // Drops a trailing part-line so appended lines stay on 28-byte boundaries. For
            // example, 60 bytes become 56.
            content->truncate(content->size() / kLineLength * kLineLength);
            if (content->isEmpty())
                content = Field(headerA, 10) + ',' + Field(headerB, 10) + "     \r\n";
            *content += line;
            // The new content, with old lines, header and the new line, is written in one call.
            // Any failure is reported through `error`.
            WriteFileSafely(path, *content, &error);
        }
    }
    // Success is judged only by `error` staying empty.
    if (error.isEmpty())
        return true;
    Messages::Show(QStringLiteral("Error saving stream to text \n") + error);
    return false;
}

} // namespace velmora
