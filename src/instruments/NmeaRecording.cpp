/*
 * Builds the six $PVMLOG sentences of a comment, queues comment groups, and appends them with the
 * queued received sentences to the recording file once per run. BuildCommentGroup and
 * QueueCommentGroup fill NmeaRecorder's pending list. AppendTrackLog drains that list and
 * PendingLogSentences only after the whole text has been written, so a failed write keeps
 * everything for the next run. WriteFailureShown lets the failure message appear once until a
 * write succeeds again.
 */
#include "instruments/NmeaRecording.h"

#include "core/NmeaChecksum.h"
#include "core/PositionText.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "records/ProgramState.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

// "50.25.41N" as "5025.41,N": degrees padded to `degreeDigits`, the minutes, the hemisphere.
QString PositionFields(const QString &text, int degreeDigits)
{
    const qsizetype point = text.indexOf(u'.');
    const QString degrees = text.first(std::max<qsizetype>(point, 0)).rightJustified(degreeDigits, u'0');
    // The minutes run from just after the first '.' to just before the hemisphere letter. With
    // three degree digits, "1.30.00W" gives "001", "30.00" and ",W": "00130.00,W".
    const QString minutes = text.mid(point + 1, text.size() - point - 2);
    return degrees + minutes + u',' + text.right(1);
}

// The checksum covers only the body, the same span VerifySentenceChecksum checks between '$' and
// '*'.
QString Sentence(const QString &body) { return u'$' + body + u'*' + NmeaChecksum(body); }

QString CutAfterChecksum(const QString &sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    // Keeps the '*' and its two digits and drops anything after them, such as a closing CR. A
    // sentence without '*' is kept whole.
    return star < 0 ? sentence : sentence.left(star + 3);
}

bool Append(const QString &path, const QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = file.errorString();
        return false;
    }
    // The size before the write is the point the file is cut back to if the write or flush fails.
    const qint64 before = file.size();
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    error = file.errorString();
    // A half-written run would be written again whole by the next one: take it back.
    file.resize(before);
    return false;
}

} // namespace

NmeaRecordingState &NmeaRecorder()
{
    static NmeaRecordingState recorder;
    return recorder;
}

CommentGroup BuildCommentGroup(const ProgramState &state, const std::array<QString, 5> &lines)
{
    CommentGroup group;
    // Sentence 1 carries the fix, built from the state's position, date and time, and not from the
    // user's lines.
    group[0] = Sentence(QStringLiteral("PVMLOG,6,1,") + PositionFields(LatitudeToText(state.GPSLat), 2) + u','
                        + PositionFields(LongitudeToText(state.GPSLon), 3) + u',' + state.GPSDateText + u','
                        + state.GPSTimeText);
    // k runs from 2 to 6, so lines[0..4] become group[1..5], and each sentence carries its own
    // number k as its third field.
    for (int k = 2; k <= 6; ++k) {
        const QString text = lines[size_t(k - 2)].trimmed().left(kCommentLineLength);
        group[size_t(k - 1)] =
            Sentence(QStringLiteral("PVMLOG,6,%1,").arg(k) + EncodeCommentText(text));
    }
    return group;
}

bool QueueCommentGroup(const CommentGroup &group)
{
    QList<CommentGroup> &groups = NmeaRecorder().PendingCommentGroups;
    // At the cap a new group is turned away and the waiting ones are kept, so the oldest comments
    // survive.
    if (groups.size() >= kMaxPendingCommentGroups)
        return false;
    groups.append(group);
    State().LogCommentPending = -1;
    return true;
}

void AppendTrackLog()
{
    ProgramState &state = State();
    // With recording off or unnamed, nothing is written and nothing is cleared, so comments and
    // sentences keep waiting.
    if (state.NMEALogFilePath.trimmed().isEmpty() || state.NMEALoggingOn != -1)
        return;
    const QString path = RecordingPath(state.NMEALogFilePath);

    QString text;
    const QString lineEnd = QStringLiteral("\r\n");
    NmeaRecordingState &recorder = NmeaRecorder();
    for (const CommentGroup &group : recorder.PendingCommentGroups) {
        for (const QString &sentence : group)
            text += sentence + lineEnd;
    }
    const QStringList &sentences = PendingLogSentences().Sentences;
    // Writing starts at index 1, so element 0 of the queue is never written.
    for (qsizetype i = 1; i < sentences.size(); ++i)
        text += CutAfterChecksum(sentences[i]) + lineEnd;
    // With nothing to write, the run returns before any write, and WriteFailureShown keeps its
    // value.
    if (text.isEmpty())
        return;

    QString error;
    // An empty path means the name was not a plain file name. This is reported like a failed
    // write, naming the name as entered.
    if (path.isEmpty()) {
        error = QStringLiteral("The recording name \"") + state.NMEALogFilePath.trimmed()
                + QStringLiteral("\" is not a plain file name.");
    } else if (Append(path, EncodeWindows1252(text), error)) {
        // Queues and flags are cleared only here, after a complete write, so no sentence is
        // written twice or lost.
        recorder.PendingCommentGroups.clear();
        state.LogCommentPending = 0;
        EmptyPendingLogSentences();
        recorder.WriteFailureShown = false;
        return;
    }
    qCWarning(lcInstruments) << "Recording not written:" << path << error;
    if (!recorder.WriteFailureShown) {
        recorder.WriteFailureShown = true;
        // The system's text alone ("Is a directory") says neither what was written nor where.
        const QString where = path.isEmpty() ? state.NMEALogFilePath.trimmed() : QDir::toNativeSeparators(path);
        Messages::Show(QStringLiteral("The NMEA recording could not be written to \"%1\".\r\n%2").arg(where, error));
    }
}

} // namespace velmora
