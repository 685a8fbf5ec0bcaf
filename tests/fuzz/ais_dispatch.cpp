// Sentences as a receiver, a damaged log or a hostile sender might deliver them, through the AIS
// dispatch. The first byte chooses the mode: with its low bit set each line's checksum is put
// right first, so the fuzzer reaches the fields and payloads behind it; its other bits switch
// GPS-on-the-AIS-port, the replay and recording. Each line moves the clock on by its length in
// seconds, so history, predictions and silence all run. After every input the table must hold
// its blank element 0, one record per MMSI, positions on the earth, and no more than the cap.

#include "FuzzSupport.h"

#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "core/NmeaChecksum.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <cstdlib>

namespace {

using namespace velmora;

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckTable(const AISTargetTable &table)
{
    Check(!table.isEmpty());
    Check(table[0] == AISTargetRecord{});
    Check(table.size() <= kMaxAISTargets + 1);
    QSet<int32_t> seen;
    for (qsizetype i = 1; i < table.size(); ++i) {
        const AISTargetRecord &t = table[i];
        Check(!seen.contains(t.MMSI));
        seen.insert(t.MMSI);
        Check(std::fabs(t.Lat) <= 90 && std::fabs(t.Lon) <= 180);
        Check(t.Active == -1);
    }
}

QString WithRightChecksum(QString line)
{
    const qsizetype star = line.indexOf(u'*');
    if (star < 1)
        return line;
    return line.first(star + 1) + NmeaChecksum(QStringView(line).sliced(1, star - 1)) + line.mid(star + 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Initialise();
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ResetAISTargets();
    ResetAISFragments();
    State().GPSInputOn = 0;
    State().LogReplayOn = (mode & 2) ? -1 : 0;
    State().NMEALoggingOn = (mode & 4) ? -1 : 0;
    Configuration().GPSViaAISPort = (mode & 8) ? -1 : 0;
    Configuration().ShowAISDetails = -1;
    int queued = 0;
    AisInstrumentServices().QueueLogSentence = [&queued](const QString &) { ++queued; };
    AisInstrumentServices().ClaimLogOnceFlag = [](const QString &) { return true; };
    AisInstrumentServices().HandleGPSSentence = [](const QString &s) { Check(s.startsWith(u'$')); };

    // Twenty minutes before midnight, so that silence and midnight both come within reach.
    QDateTime now(QDate(2025, 6, 14), QTime(23, 40), Qt::UTC);
    const QByteArray text(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    for (const QByteArray &raw : text.split('\n')) {
        QString line = QString::fromLatin1(raw);
        if (mode & 1)
            line = WithRightChecksum(line);
        DispatchAISSentence(line, now);
        now = now.addSecs(raw.size());
        CheckTable(AISTargets());
    }
    UpdateTargetsCPA(AISTargets(), 50.7f, -1.3f, 6, 45);
    AisInstrumentServices() = AisInstrumentHooks{};
    return 0;
}
