/*
 * Routes every Sio* call to one installed SerialLayer, falling back to NoPorts, which fails every
 * port with kSioNoSuchPort. The installed pointer lives in a function-local static and is not
 * owned here, so the caller must keep the layer alive until it sets nullptr again. Port paths live
 * in the current settings store under the Ports section, keyed by the port number. Reads pass
 * through SioGets, which also feeds the read tap.
 */
#include "instruments/Serial.h"

#include "platform/SettingsStore.h"

#include <array>

namespace velmora {

namespace {

// Before a layer is installed there are no ports at all.
class NoPorts final : public SerialLayer {
public:
    // Every call fails the same way, so code that runs before a layer is installed sees no ports
    // instead of a null layer.
    int Reset(int, int, int) override { return kSioNoSuchPort; }
    int Baud(int, int) override { return kSioNoSuchPort; }
    int Parms(int, int, int, int) override { return kSioNoSuchPort; }
    int DTR(int, char) override { return kSioNoSuchPort; }
    int RTS(int, char) override { return kSioNoSuchPort; }
    int CTS(int) override { return kSioNoSuchPort; }
    int DCD(int) override { return kSioNoSuchPort; }
    int DSR(int) override { return kSioNoSuchPort; }
    int RI(int) override { return kSioNoSuchPort; }
    int RxClear(int) override { return kSioNoSuchPort; }
    int TxClear(int) override { return kSioNoSuchPort; }
    int Gets(int, QByteArray &buffer, int) override
    {
        // The buffer is emptied even on failure, keeping the rule that Gets replaces it.
        buffer.clear();
        return kSioNoSuchPort;
    }
    int Putc(int, char) override { return kSioNoSuchPort; }
    int Done(int) override { return kSioNoSuchPort; }
    QString FailureText(int) const override { return QStringLiteral("the program has no serial ports"); }
    std::optional<PortLoss> TakeLoss(int) override { return std::nullopt; }
    bool IsOpen(int) const override { return false; }
    void CloseAll() override {}
};

SerialLayer *&Installed()
{
    static SerialLayer *layer = nullptr;
    return layer;
}

const QString kPortsSection = QStringLiteral("Ports");

} // namespace

SerialLayer::~SerialLayer() = default;

int BaudRateOfCode(int code)
{
    static constexpr std::array<int, 10> kRates{110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // Code 4 gives 4800 and 9 gives 115200; 10 or -1 gives 0, which QtSerialLayer::Baud turns into
    // kSioRange.
    return code >= 0 && code < int(kRates.size()) ? kRates[size_t(code)] : 0;
}

SerialLayer &SerialPorts()
{
    static NoPorts none;
    return Installed() ? *Installed() : none;
}

void SetSerialLayer(SerialLayer *layer) { Installed() = layer; }
bool SerialLayerInstalled() { return Installed() != nullptr; }

QString SerialPortPath(int port)
{
    const SettingsStore *store = SettingsStore::Current();
    // No store, or a number outside 0 to 256, reads as no device.
    if (!store || port < 0 || port > kHighestSerialPort)
        return {};
    return store->GetSetting(kPortsSection, QString::number(port)).trimmed();
}

void SetSerialPortPath(int port, const QString &path)
{
    // Without a current store the path is not kept.
    if (SettingsStore *store = SettingsStore::Current())
        store->SaveSetting(kPortsSection, QString::number(port), path);
}

int SioReset(int port, int rxQueue, int txQueue) { return SerialPorts().Reset(port, rxQueue, txQueue); }
int SioBaud(int port, int code) { return SerialPorts().Baud(port, code); }
int SioParms(int port, int parity, int stopBits, int dataBits)
{
    return SerialPorts().Parms(port, parity, stopBits, dataBits);
}
int SioDTR(int port, char command) { return SerialPorts().DTR(port, command); }
int SioRTS(int port, char command) { return SerialPorts().RTS(port, command); }
int SioCTS(int port) { return SerialPorts().CTS(port); }
int SioDCD(int port) { return SerialPorts().DCD(port); }
int SioDSR(int port) { return SerialPorts().DSR(port); }
int SioRI(int port) { return SerialPorts().RI(port); }
int SioRxClear(int port) { return SerialPorts().RxClear(port); }
int SioTxClear(int port) { return SerialPorts().TxClear(port); }
std::function<void(int port, const QByteArray &bytes)> &SerialReadTap()
{
    static std::function<void(int, const QByteArray &)> tap;
    return tap;
}

int SioGets(int port, QByteArray &buffer, int size)
{
    const int count = SerialPorts().Gets(port, buffer, size);
    // The tap sees only reads that brought bytes, and only the first count bytes.
    if (count > 0 && SerialReadTap())
        SerialReadTap()(port, buffer.left(count));
    return count;
}
int SioPutc(int port, char byte) { return SerialPorts().Putc(port, byte); }
int SioDone(int port) { return SerialPorts().Done(port); }

QString SioFailureText(int port, int code)
{
    QString text = SerialPorts().FailureText(port);
    // Strips every trailing full stop, so a text ending in several loses them all.
    while (text.endsWith(u'.'))
        text.chop(1);
    // With no words from the layer, code -3 reads as error code -3.
    return text.isEmpty() ? QStringLiteral("error code %1").arg(code) : text;
}

} // namespace velmora
