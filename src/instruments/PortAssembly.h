#pragma once
// The text read from the GPS and AIS ports cut into sentences. Each bite of received text goes
// to its port's assembler, which keeps a sentence that a bite cut short until its end arrives
// with a later bite: "$" or "!" starts a sentence (whatever was collected goes), a carriage
// return ends it, and only a sentence with its right checksum is passed on. A sentence longer
// than 256 characters, or holding a control character other than its closing carriage return
// (NUL, a stray line feed), is dropped.
//
// The GPS side passes its sentences to DispatchGPSSentence and refreshes the GPS details
// read-outs after every bite; the AIS side passes its sentences to DispatchAISSentence.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace velmora {

inline constexpr int kLongestAssembledSentence = 256;

struct SentenceAssembly {
    QString Buffer;
    bool InSentence = false;
};

// The assemblers of the run; both live for the whole run.
SentenceAssembly &GpsStreamAssembly();
SentenceAssembly &AisStreamAssembly();

// Walks the text; `ended` gets every sentence a carriage return ended (the carriage return
// included), whether or not its checksum is right.
void AssembleSentences(QStringView text, SentenceAssembly &assembly,
                       const std::function<void(const QString &sentence)> &ended);

// One bite from the GPS port `gpsPort`: sentences with a right checksum to DispatchGPSSentence,
// every ended sentence to the read-outs' received text, the port's modem lines and the fix to
// the read-outs. An empty bite does nothing.
void ProcessGPSStream(QStringView text, int16_t gpsPort);

// One bite from the AIS port: each sentence with a right checksum to `dispatch`
// (DispatchAISSentence when none is given).
void AssembleAISStream(QStringView text, const std::function<void(const QString &sentence)> &dispatch = {});

// The nine pin lines of the details window from the modem-line results of the serial layer
// (DCD, DTR and RTS read, DSR, RTS, CTS, RI), each ended by CR LF. A result that fits no state
// gives no line.
QString ModemLineTexts(int dcd, int dtr, int dsr, int rts, int cts, int ri);

} // namespace velmora
