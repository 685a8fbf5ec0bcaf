/*
 * Cuts the characters read from the GPS and AIS ports into NMEA sentences, passes those with a
 * right checksum on, and fills the GPS details read-outs. Each port keeps its own SentenceAssembly
 * for the whole run, so a sentence split across bites is finished by a later call.
 * AssembleSentences is the shared walker; ProcessGPSStream and AssembleAISStream differ in where
 * the sentences go. ProcessGPSStream also reads the GPS port's modem lines, formats them with
 * ModemLineTexts, and writes them with the received text and the current fix before notifying the
 * details window.
 */
#include "instruments/PortAssembly.h"

#include "ais/AisDispatch.h"
#include "core/NmeaChecksum.h"
#include "core/PositionText.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/GpsSentences.h"
#include "instruments/Serial.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

namespace velmora {

namespace {

// The details window's received text starts again once it has grown past this.
constexpr qsizetype kLongestReceivedText = 2047;

const QString kLineEnd = QStringLiteral("\r\n");

enum class LineKind { Input, Output };

// One modem line: "-3 / -1 / 0 / set" rows; no line for a result that fits none.
QString LineText(const char *line, const char *pin, int result, LineKind kind, bool anyOtherIsSet)
{
    const QString name = QLatin1String(line);
    // The DTR line's error texts never named their line.
    const QString prefix = anyOtherIsSet ? QString() : name + u' ';
    if (result == kSioNotOpen)
        return prefix + QStringLiteral("Port Not Open");
    if (result == kSioNoSuchPort)
        return prefix + QStringLiteral("Port Doesnt exist");
    const QString direction = kind == LineKind::Input ? QStringLiteral("-IN)") : QStringLiteral("-OUT)");
    // A result of 0 gives a line such as "DCD Status = CLEAR(Pin 1-IN)"; the direction text closes
    // the parenthesis.
    if (result == 0)
        return name + QStringLiteral(" Status = CLEAR(Pin ") + QLatin1String(pin) + direction;
    // For DTR (anyOtherIsSet true), every result except 0 and the two error codes reads as SET.
    // For the other lines only results above 1 do, so 1 or an unlisted negative code gives an
    // empty text and ModemLineTexts leaves that row out.
    if (anyOtherIsSet || result > 1)
        return name + QStringLiteral(" Status = SET (Pin ") + QLatin1String(pin) + direction;
    return {};
}

// Catches NUL, a line feed and the other codes below space, and DEL. A carriage return never
// reaches this test because it is handled first.
bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

} // namespace

SentenceAssembly &GpsStreamAssembly()
{
    static SentenceAssembly assembly;
    return assembly;
}

SentenceAssembly &AisStreamAssembly()
{
    static SentenceAssembly assembly;
    return assembly;
}

void AssembleSentences(QStringView text, SentenceAssembly &assembly,
                       const std::function<void(const QString &sentence)> &ended)
{
    for (const QChar c : text) {
        // A start character throws away any unfinished sentence, so a sentence that lost its CR is
        // dropped when the next one begins.
        if (c == u'$' || c == u'!') {
            assembly.Buffer.clear();
            assembly.InSentence = true;
        }
        // Characters between sentences, before any '$' or '!', are skipped.
        if (!assembly.InSentence)
            continue;
        // The state is reset before `ended` runs, so the assembly is ready for the next character
        // whatever the callback does.
        if (c == u'\r') {
            assembly.Buffer.append(c);
            const QString sentence = assembly.Buffer;
            assembly.Buffer.clear();
            assembly.InSentence = false;
            ended(sentence);
            continue;
        }
        // A buffer that already holds 256 characters still takes its closing CR (257 with it), but
        // any other character drops the sentence. Characters are then ignored until the next '$'
        // or '!'.
        if (IsControl(c) || assembly.Buffer.size() >= kLongestAssembledSentence) {
            assembly.Buffer.clear();
            assembly.InSentence = false;
            continue;
        }
        assembly.Buffer.append(c);
    }
}

void ProcessGPSStream(QStringView text, int16_t gpsPort)
{
    if (text.isEmpty())
        return;
    QString received;
    AssembleSentences(text, GpsStreamAssembly(), [&received](const QString &sentence) {
        // The CR is replaced by CR LF so the details text shows one sentence a line. Sentences
        // with a wrong checksum are shown too, just not dispatched.
        received += QStringView(sentence).chopped(1);
        received += kLineEnd;
        if (VerifySentenceChecksum(sentence))
            DispatchGPSSentence(sentence);
    });

    GpsDetailReadouts &details = GpsDetails();
    // The modem lines are read on every non-empty bite. DTR and RTS are read with kSioReadLine,
    // not set.
    details.txtCommsDetails =
        ModemLineTexts(SioDCD(gpsPort), SioDTR(gpsPort, kSioReadLine), SioDSR(gpsPort), SioRTS(gpsPort, kSioReadLine),
                       SioCTS(gpsPort), SioRI(gpsPort));
    // The check runs before appending, so the text can pass 2047 characters by one bite. The bite
    // after that starts a fresh text holding only its own sentences.
    if (details.txtNMEA.size() > kLongestReceivedText)
        details.txtNMEA.clear();
    details.txtNMEA += received;
    const ProgramState &state = State();
    details.lbllat = LatitudeToText(state.GPSLat);
    details.lbllong = LongitudeToText(state.GPSLon);
    details.lblcourse = FormatFixed(state.GPSCourse, 3, 0);
    details.lblspeed = FormatFixed(state.GPSSpeed, 1, 1);
    NotifyGpsDetailsChanged();
}

void AssembleAISStream(QStringView text, const std::function<void(const QString &sentence)> &dispatch)
{
    if (text.isEmpty())
        return;
    // A bite's sentences all arrived by now: the clock is read once for them.
    const AisClock now = ClockAt(PresentTime());
    // `now` and `dispatch` are captured by reference, which holds because AssembleSentences runs
    // the lambda before it returns.
    AssembleSentences(text, AisStreamAssembly(), [&dispatch, &now](const QString &sentence) {
        if (!VerifySentenceChecksum(sentence))
            return;
        // A supplied dispatch gets only the sentence. The default path also gets the clock read
        // once for the bite.
        if (dispatch)
            dispatch(sentence);
        else
            DispatchAISSentence(QStringView(sentence), now);
    });
}

QString ModemLineTexts(int dcd, int dtr, int dsr, int rts, int cts, int ri)
{
    // Rows follow pin order 1 to 9. The pin 2, 3 and 5 rows are fixed texts and always appear, and
    // only DTR passes true, so its error texts carry no line name.
    const QString lines[] = {
        LineText("DCD", "1", dcd, LineKind::Input, false),
        QStringLiteral("Data In to PC PIN 2"),
        QStringLiteral("Data Out of PC PIN 3"),
        LineText("DTR", "4", dtr, LineKind::Output, true),
        QStringLiteral("Signal ground PIN 5"),
        LineText("DSR", "6", dsr, LineKind::Input, false),
        LineText("RTS", "7", rts, LineKind::Output, false),
        LineText("CTS", "8", cts, LineKind::Input, false),
        LineText("RI", "9", ri, LineKind::Input, false),
    };
    QString text;
    for (const QString &line : lines) {
        // Rows whose result fitted no state come back empty and are left out, so the text can hold
        // fewer than nine lines.
        if (!line.isEmpty())
            text += line + kLineEnd;
    }
    return text;
}

} // namespace velmora
