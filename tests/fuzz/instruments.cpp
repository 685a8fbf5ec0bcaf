// Received text and recordings as a noisy line, a damaged file or a hostile sender might give
// them, through the instruments' whole input road: the port assemblers in bites, the checksum
// test, the sentence parsers, the GPS sentence handling and the recording queue, the recording
// readers and the replay. The first byte chooses the mode: with its low bit set each line's
// checksum is put right first, so the fuzzer reaches the fields behind it; the next bits switch
// recording and GPS-on-the-AIS-port; the rest sets the bite size. After every input the
// assemblers' buffers must be within their cap, every sentence passed on must carry its right
// checksum, the lists must keep their element 0 and the comments their lengths. The bytes are
// also read as a manual track file of 64-byte records.

#include "FuzzSupport.h"

#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "core/NmeaChecksum.h"
#include "core/NmeaParsers.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsStart.h"
#include "instruments/LogReplay.h"
#include "instruments/NmeaRecording.h"
#include "instruments/PortAssembly.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "records/ConfigurationRecord.h"
#include "records/ManualPositions.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {

using namespace velmora;

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

QString WithRightChecksum(QString line)
{
    const qsizetype star = line.indexOf(u'*');
    if (star < 1)
        return line;
    return line.first(star + 1) + NmeaChecksum(QStringView(line).sliced(1, star - 1)) + line.mid(star + 3);
}

void ResetInstruments()
{
    State() = ProgramState{};
    CreateInstrumentLists();
    NmeaRecorder() = NmeaRecordingState{};
    GpsStreamAssembly() = SentenceAssembly{};
    AisStreamAssembly() = SentenceAssembly{};
    ResetAISTargets();
    ResetAISFragments();
    InstallAisInstrumentHooks();
    // Whatever reaches the fix from the AIS side must be a "$" sentence.
    AisInstrumentHooks &hooks = AisInstrumentServices();
    hooks.HandleGPSSentence = [](const QString &s) {
        Check(s.startsWith(u'$'));
        HandleGPSSentence(s);
    };
}

void CheckLists()
{
    Check(GpsStreamAssembly().Buffer.size() <= kLongestAssembledSentence);
    Check(AisStreamAssembly().Buffer.size() <= kLongestAssembledSentence);
    Check(PendingLogSentences().Sentences.size() <= kMaxPendingLogSentences + 1);
    Check(PendingLogSentences().Sentences.first().isEmpty());
    Check(TrackPoints().first() == TrackPointRecord{});
    const QList<TrackCommentRecord> &comments = TrackComments();
    Check(!comments.isEmpty() && comments.last() == TrackCommentRecord{});
    for (const TrackCommentRecord &comment : comments) {
        Check(comment.Time.size() <= kCommentStampLength && comment.Date.size() <= kCommentStampLength);
        for (const QString &line : comment.Lines)
            Check(line.size() <= kCommentLineLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Initialise();
    if (size == 0)
        return 0;
    static const bool folders = [] {
        Startup().DataFolder = fuzz::ScratchFolder();
        return QDir().mkpath(fuzz::ScratchFolder() + QStringLiteral("/VelmoraFiles/Tracks"));
    }();
    Check(folders);
    const uint8_t mode = data[0];
    ResetInstruments();
    State().NMEALoggingOn = (mode & 2) ? -1 : 0;
    State().NMEALogFilePath = QStringLiteral("fuzz-recording");
    Configuration().GPSViaAISPort = (mode & 4) ? -1 : 0;
    const qsizetype bite = 1 + (mode >> 3) * 32;

    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (mode & 1) {
        QList<QByteArray> lines = bytes.split('\n');
        for (QByteArray &line : lines)
            line = WithRightChecksum(QString::fromLatin1(line)).toLatin1();
        bytes = lines.join('\n');
    }
    const QString text = QString::fromLatin1(bytes);

    // The ports, one bite at a time.
    for (qsizetype at = 0; at < text.size(); at += bite) {
        const QStringView piece = QStringView(text).sliced(at, std::min(bite, text.size() - at));
        ProcessGPSStream(piece, 0);
        AssembleAISStream(piece, [](const QString &sentence) {
            Check(VerifySentenceChecksum(sentence));
            Check(sentence.size() <= kLongestAssembledSentence + 1);
            DispatchAISSentence(sentence);
        });
        CheckLists();
    }

    // Each line through the parsers and the handling directly.
    for (const QString &line : text.split(u'\n')) {
        RmcSentenceFields rmc;
        ParseRMCSentence(line, rmc);
        GllSentenceFields gll;
        ParseGLLSentence(line, gll);
        RmbSentenceFields rmb;
        ParseRMBSentence(line, rmb);
        SentenceType(SentenceInLine(line));
        DispatchGPSSentence(line);
        LogCommentLine comment;
        ReadLogCommentLine(line, comment);
        DecodeCommentText(line);
        Check(!EncodeCommentText(line).contains(u'*'));
        CheckLists();
    }
    AppendTrackLog();
    CheckLists();
    QFile::remove(RecordingPath(State().NMEALogFilePath));

    // The same text as a recording read back and replayed.
    const QString name = QStringLiteral("fuzz-input");
    QFile file(RecordingPath(name));
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    LoadTrackFile(name);
    LoadTrackComments(name);
    CheckLists();
    // Each replay tick opens the file again: the first lines are enough.
    StartLogReplay(ReplayMenu::Gps, name);
    for (qsizetype i = 0; i <= std::min<qsizetype>(bytes.count('\n') + 1, 16); ++i)
        ReplayTick(true);
    HaltLogReplay(ReplayMenu::Gps);
    CheckLists();

    // The same bytes as a manual track file: whole records only, each listed, and a record
    // appended after them lands on a record boundary.
    const QList<ManualPositionRecord> manual = ManualPositionsOf(bytes);
    Check(manual.size() == bytes.size() / ManualPositionRecord::Size);
    for (const ManualPositionRecord &record : manual)
        Check(ManualPositionRecord::FromBytes(record.ToBytes()).Comment == record.Comment &&
              !ManualPositionListLine(record).isEmpty());
    const QString manualPath = fuzz::ScratchFolder() + QStringLiteral("/VelmoraFiles/Tracks/fuzz.trk");
    QFile manualFile(manualPath);
    Check(manualFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && manualFile.write(bytes) == bytes.size());
    manualFile.close();
    Check(AppendManualPosition(manualPath, ManualPositionRecord{}));
    Check(QFileInfo(manualPath).size() == (manual.size() + 1) * ManualPositionRecord::Size);

    fuzz::TakeMessageCount();
    AisInstrumentServices() = AisInstrumentHooks{};
    return 0;
}
