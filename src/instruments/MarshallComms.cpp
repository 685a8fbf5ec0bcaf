#include "instruments/MarshallComms.h"

#include "instruments/Serial.h"
#include "platform/FixedRecord.h"

namespace velmora {

namespace {
constexpr int kOpenQueueSize = 4096;
constexpr int kBiteSize = 4096;
} // namespace

int16_t OpenCommPort(int16_t port, int16_t baudCode)
{
    if (SioReset(port, kOpenQueueSize, kOpenQueueSize) < 0)
        return 0;
    // The results of the set-up calls are not looked at: a port that opened is used as it is.
    SioBaud(port, baudCode);
    SioDTR(port, kSioSetLine);
    SioRTS(port, kSioSetLine);
    SioParms(port, 0, 0, 8);
    SioRxClear(port);
    SioTxClear(port);
    return 1;
}

void ReadCommLine(int16_t port, QString &text, int16_t &count)
{
    QByteArray received;
    const int result = SioGets(port, received, kBiteSize);
    SioRxClear(port);
    count = int16_t(result);
    text = result > 0 ? DecodeWindows1252(received.first(result)) : QString();
    text.resize(kBiteSize, QChar(0));
}

} // namespace velmora
