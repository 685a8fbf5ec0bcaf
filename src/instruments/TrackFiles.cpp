/*
 * Finds recordings in the Tracks folder and reads them back one line at a time with
 * RecordingLineReader. RMC fixes go into TrackPoints and the ProgramState fix, and comment lines
 * into TrackComments. A name that RecordingPath rejects comes back empty, so the file is never
 * opened.
 */
#include "instruments/TrackFiles.h"

#include "chart/GeoTiffChartDeclares.h"
#include "core/NmeaParsers.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/TrackArrays.h"
#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QFile>

namespace velmora {

namespace {

QString Cut(const QString &text, qsizetype length) { return text.left(length); }

} // namespace

QString TracksFolder() { return Startup().DataFolder + QStringLiteral("/VelmoraFiles/Tracks"); }

QString RecordingNameOfFile(const QString &fileName) { return NameWithoutExtension(fileName, kRecordingExtension); }

QString RecordingPath(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Rejecting these names gives an empty path, which the loaders catch through the empty QFile
    // name.
    if (!IsPlainFileName(trimmed) || HasControlCharacter(trimmed))
        return {};
    return FileInFolder(TracksFolder(), trimmed + u'.' + kRecordingExtension.toString());
}

void LoadTrackFile(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    QFile file(RecordingPath(name));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    ProgramState &state = State();
    QList<TrackPointRecord> &track = TrackPoints();
    RecordingLineReader reader(file);
    QString line;
    while (reader.Next(line)) {
        const QStringView sentence = SentenceInLine(line);
        // Only RMC sentences count; every other line is passed over.
        if (SentenceType(sentence) != u"RMC")
            continue;
        // The flag is cleared before each RMC is parsed, so a bad last RMC leaves GPSNewFix at 0.
        state.GPSNewFix = 0;
        RmcSentenceFields f;
        ParseRMCSentence(sentence, f);
        if (f.Status != kNmeaGood)
            continue;
        const float course = Single(LeadingNumber(f.CourseText));
        std::optional<TrackPointRecord> point;
        // A trimmed time of 5 characters or fewer still updates the fix in ProgramState but adds
        // no track point.
        if (f.TimeText.trimmed().size() > 5) {
            try {
                point = TrackPointFromTexts(f.Lat, f.Lon, f.TimeText, f.DateText, Single(LeadingNumber(f.SpeedText)),
                                            course);
            } catch (const OverflowError &) {
                qCWarning(lcInstruments) << "Recorded fix with a time out of range passed over:" << sentence;
                // A time out of range skips the whole sentence. The ProgramState fix is not
                // updated and GPSNewFix stays 0.
                continue;
            }
        }
        state.GPSNewFix = -1;
        state.GPSLat = f.Lat;
        state.GPSLon = f.Lon;
        state.GPSTimeText = f.TimeText;
        state.GPSDateText = f.DateText;
        state.GPSFixExtraText = f.VariationText + f.VariationDirection;
        state.GPSCourse = course;
        if (point)
            track.append(*point);
    }
}

void LoadTrackComments(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    QList<TrackCommentRecord> &comments = TrackComments();
    // The reset comes before the file is opened, so a missing file leaves only the single empty
    // slot. The reference taken above still refers to the same static list.
    ResetTrackComments();
    QFile file(RecordingPath(name));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    RecordingLineReader reader(file);
    QString line;
    LogCommentLine read;
    while (reader.Next(line)) {
        const CommentLineKind kind = ReadLogCommentLine(line, read);
        if (kind == CommentLineKind::Other)
            continue;
        // A damaged line, or a text line before any position line, ends the loading; what was
        // read stays.
        if (kind == CommentLineKind::EndsLoading || (read.Number > 1 && comments.size() < 2))
            return;
        // A position line adds a new empty slot and fills the one before it. For example, [slot]
        // becomes [c0, slot] with c0 filled from the line.
        if (read.Number == 1) {
            comments.append(TrackCommentRecord{});
            TrackCommentRecord &comment = comments[comments.size() - 2];
            comment.Lat = read.Lat;
            comment.Lon = read.Lon;
            comment.Time = Cut(read.Time, kCommentStampLength);
            comment.Date = Cut(read.Date, kCommentStampLength);
        } else {
            comments[comments.size() - 2].Lines[size_t(read.Number - 2)] = Cut(read.Text, kCommentLineLength);
        }
    }
}

} // namespace velmora
