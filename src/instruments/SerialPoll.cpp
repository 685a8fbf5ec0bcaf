/*
 * Runs one tick of the comms timer. The tick reads either the GPS port or the AIS port, as
 * PollPhase alternates, and hands the text to ProcessGPSStream or AssembleAISStream. It then
 * updates the time, adds track points, updates the AIS closest approaches, redraws now and then
 * and appends to the track log on its schedule. SerialPollState, a single static, holds the port
 * choices and loss flags between ticks. Running, together with the timer being off during the
 * tick, stops a second tick from starting; the timer comes back on at the end only while an input
 * is on.
 */
#include "instruments/SerialPoll.h"

#include "ais/AisTargetTable.h"
#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/NmeaParsers.h"
#include "core/PositionText.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/MarshallComms.h"
#include "instruments/NmeaRecording.h"
#include "instruments/PortAssembly.h"
#include "instruments/PortSetup.h"
#include "instruments/Serial.h"
#include "instruments/TrackArrays.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

namespace velmora {

namespace {

// The refresh comes once CommsTickCount exceeds this. Refresh resets the count to 0 and the tick
// then raises it to 1, so the count runs 1 to 21 and a refresh falls every 21 ticks.
constexpr int16_t kRefreshAfterTicks = 20;
// UpdateTime adds 3 each call, so the counter first exceeds 60 at 63, after 21 calls.
// Timer1Routine then runs and the counter restarts at 0.
constexpr int16_t kClockStepAfter = 60;

// Flags use -1 for on; 0, 1 and any other value count as off.
bool On(int16_t flag) { return flag == -1; }

// Everything the port received since its last turn; a port lost earlier is opened again first.
// `loss` receives the message for a port that failed during this read.
QString ReadPollPort(int16_t port, int16_t baudCode, bool &lost, const QString &receiver, QString &loss)
{
    // A lost port is reopened before reading. If OpenCommPort returns anything but 1, lost stays
    // set and the turn yields nothing, so the next turn tries again.
    if (lost) {
        if (OpenCommPort(port, baudCode) != 1)
            return {};
        lost = false;
        qCInfo(lcInstruments) << receiver << "port" << port + 1 << "is back";
    }
    QByteArray bytes;
    const int count = SioGets(port, bytes, kPollBiteLimit);
    // The loss is checked after the read, so bytes that came in before the failure are still
    // decoded and returned below. Setting lost makes the next turn reopen the port.
    if (const auto reason = SerialPorts().TakeLoss(port)) {
        lost = true;
        qCWarning(lcInstruments) << receiver << "port" << port + 1 << "lost:" << reason->SystemText;
        const QString why =
            reason->DeviceGone ? QStringLiteral("the device was unplugged or switched off") : reason->SystemText;
        loss = QStringLiteral("The %1 on Comm Port %2 stopped sending (%3).\r\n%1 input stays on and carries on when "
                              "the port is back.")
                   .arg(receiver)
                   .arg(port + 1)
                   .arg(why);
    }
    // Only the first `count` bytes are decoded. A count of zero or less gives an empty string.
    return count > 0 ? DecodeWindows1252(QByteArrayView(bytes).first(count)) : QString();
}

// With TimeSetByUser nonzero, only NowJulianDay follows the clock and the prediction time is left
// alone. Either way the clock-step counter advances.
void UpdateTime(ProgramState &state, const QDateTime &now)
{
    // A prediction time the user fixed stays; the present moment still moves, so the recording
    // keeps its schedule.
    if (state.TimeSetByUser != 0) {
        const QTime time = now.time();
        state.NowJulianDay = JulianDay(int16_t(now.date().day()), int16_t(now.date().month()),
                                       int16_t(now.date().year()), int16_t(time.hour()), int16_t(time.minute()),
                                       int16_t(time.second()));
    } else {
        ClockTimeCapture(state, now);
    }
    state.ClockStepCounter = int16_t(state.ClockStepCounter + 3);
    if (state.ClockStepCounter > kClockStepAfter) {
        Chart().Timer1Routine();
        state.ClockStepCounter = 0;
    }
}

void AppendPolledPoint(ProgramState &state, SerialPollState &poll)
{
    // Both texts must be longer than 5 characters, as "090005" for hhmmss is. Shorter texts, or a
    // fix that is not new, add nothing and leave FirstPointFlag at 0.
    if (!On(state.GPSNewFix) || state.GPSDateText.size() <= 5 || state.GPSTimeText.size() <= 5)
        return;
    // TrackPointFromTexts throws OverflowError when a time or date field does not fit 16 bits. The
    // point is then dropped, and FirstPointFlag stays 0, so the next tick tries again.
    try {
        TrackPoints().append(TrackPointFromTexts(state.GPSLat, state.GPSLon, state.GPSTimeText, state.GPSDateText,
                                                 state.GPSSpeed, state.GPSCourse));
    } catch (const OverflowError &) {
        qCWarning(lcInstruments) << "Fix time or date out of range, no track point:" << state.GPSTimeText
                                 << state.GPSDateText;
        return;
    }
    // Once this is -1, the time update and point stop running on every tick and come only on the
    // tick after a refresh.
    poll.FirstPointFlag = -1;
    // The cursor text shows the marked point, not the GPS fix.
    Chart().CursorInfoText(LatitudeToText(state.MarkedPoint.Lat), LongitudeToText(state.MarkedPoint.Lon));
}

void Refresh(ProgramState &state)
{
    ChartServices &chart = Chart();
    const ConfigurationRecord &config = Configuration();
    // A latitude of exactly 0 counts as no position, so the chart is not centred on it.
    if (On(state.GPSNewFix) && On(config.CentreOnGPS) && state.GPSLat != 0) {
        chart.LocateGPS(state.GPSLat, state.GPSLon);
        state.RepaintEnabled = -1;
    }
    // Resetting the count here starts the next 21-tick cycle.
    state.CommsTickCount = 0;
    if (!chart.WindowMinimized()) {
        if (On(state.DebugStatusOn))
            chart.SetStatusPanelText(1, QStringLiteral("Refreshing Display"));
        state.RepaintEnabled = -1;
        chart.RefreshChart();
        if (On(state.DebugStatusOn))
            chart.SetStatusPanelText(1, QStringLiteral("Display refreshed"));
    } else if (On(state.AISInputOn) && state.GPSNewFix == 0) {
        chart.RefreshChart();
    }
}

} // namespace

// A function-local static, created on the first call and kept for the rest of the run.
SerialPollState &SerialPoll()
{
    static SerialPollState poll;
    return poll;
}

int16_t GpsInputPort()
{
    const SerialPollState &poll = SerialPoll();
    // GpsPort stays -1 until SetGpsInputPort, so the settings apply until the first enable.
    return poll.GpsPort >= 0 ? poll.GpsPort : Configuration().GPSPort;
}

int16_t GpsInputBaudCode()
{
    const SerialPollState &poll = SerialPoll();
    return poll.GpsPort >= 0 ? poll.GpsBaudCode : Configuration().GPSBaudCode;
}

int16_t GpsInputType()
{
    const SerialPollState &poll = SerialPoll();
    // A type outside 1 to 7, such as the default 0, falls back to the settings' type even after an
    // enable.
    return poll.GpsPort >= 0 && poll.GpsType >= 1 && poll.GpsType <= 7
               ? poll.GpsType
               : int16_t(GpsTypeOfText(Configuration().GPSType.text()));
}

void SetGpsInputPort(int16_t port, int16_t baudCode, int16_t typeCode)
{
    SerialPollState &poll = SerialPoll();
    poll.GpsPort = port;
    poll.GpsBaudCode = baudCode;
    poll.GpsType = typeCode;
    // Clearing the loss flag stops the next GPS turn from calling OpenCommPort on the port just
    // set.
    poll.GpsPortLost = false;
}

bool GpsInputReadsItsPort()
{
    // This is the same test the GPS phase of the tick uses to decide whether to read a port.
    return On(State().GPSInputOn) && !On(Configuration().GPSViaAISPort);
}

void SerialPollTick(const QDateTime &now)
{
    SerialPollState &poll = SerialPoll();
    // A message box shown by the tick lets other events run; none of them starts a second tick.
    if (poll.Running)
        return;
    poll.Running = true;
    ChartServices &chart = Chart();
    // The timer is off while the tick runs. It comes back on only at the end, and only while an
    // input is on.
    chart.SetTimerEnabled(ChartTimer::CommsTimer, false);
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();

    QString loss;
    // Phase 0 reads GPS and phase 1 reads AIS. Any other value reads nothing, is set to 1 and then
    // turns into 0 below, so polling starts again at GPS. At most one port is read each tick, so
    // at most one loss message is shown.
    if (state.PollPhase == 0) {
        // When GPS comes in through the AIS port, the GPS turn reads nothing and the AIS turn
        // carries both.
        if (On(state.GPSInputOn) && !On(config.GPSViaAISPort)) {
            const int16_t port = GpsInputPort();
            const QString text =
                ReadPollPort(port, GpsInputBaudCode(), poll.GpsPortLost, QStringLiteral("GPS"), loss);
            ProcessGPSStream(text, port);
        }
    } else if (state.PollPhase == 1) {
        if (On(state.AISInputOn)) {
            const QString text =
                ReadPollPort(config.AISPort, config.AISBaudCode, poll.AisPortLost, QStringLiteral("AIS"), loss);
            AssembleAISStream(text);
        }
    } else {
        state.PollPhase = 1;
    }
    // Alternates 0, 1, 0, 1.
    state.PollPhase = state.PollPhase >= 1 ? 0 : int16_t(state.PollPhase + 1);

    // A count of 1 falls on the tick after a refresh. FirstPointFlag 0 makes this run on every
    // tick until a point is appended.
    if (state.CommsTickCount == 1 || poll.FirstPointFlag == 0) {
        UpdateTime(state, now);
        AppendPolledPoint(state, poll);
    }

    if (On(state.AISInputOn) && On(state.GPSNewFix))
        UpdateTargetsCPA(AISTargets(), state.GPSLat, state.GPSLon, state.GPSSpeed, state.GPSCourse);

    if (state.CommsTickCount > kRefreshAfterTicks)
        Refresh(state);
    if (On(state.DebugStatusOn))
        chart.SetStatusPanelText(1, QStringLiteral("Comms interrupts = ") + NumberText(state.CommsTickCount));
    state.CommsTickCount = int16_t(state.CommsTickCount + 1);

    // GPSLogInterval is in seconds and is turned into days to match NowJulianDay; 60 s is 60 /
    // 86400, about 0.000694 day. The log also runs on every tick until the first point.
    if (state.NowJulianDay > state.NextTrackLogTime || poll.FirstPointFlag == 0) {
        AppendTrackLog();
        ClearLogOnceFlags();
        state.NextTrackLogTime = state.NowJulianDay + config.GPSLogInterval / 86400.0;
    }

    // What was received is handled and recorded before the user is told.
    if (!loss.isEmpty())
        Messages::Show(loss);
    // Input switched off meanwhile leaves the poll off, so the clock timer takes over again.
    if (On(state.GPSInputOn) || On(state.AISInputOn))
        chart.SetTimerEnabled(ChartTimer::CommsTimer, true);
    // Cleared last, so nothing started by the message box above can begin a second tick.
    poll.Running = false;
}

} // namespace velmora
