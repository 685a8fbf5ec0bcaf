#pragma once
// The serial-port layer every instrument reaches its ports through. Ports are numbered from 0
// (windows show n + 1); port N is the device whose path the settings store keeps under
// "Ports"/N, so a USB receiver, a built-in port and a pseudo-terminal look alike. The results
// are those the instrument code was written against: 0 or more for success, a negative code
// for each failure below.
//
// The program installs the QSerialPort layer at start (InstallInstrumentsCommands); tests
// install a scripted one. Before either, a stand-in answers every port with kSioNoSuchPort.
// Reads never block: a read takes what has arrived and returns at once.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// Failure results.
inline constexpr int kSioNoSuchPort = -1;  // no path stored for the port, or no device there
inline constexpr int kSioAlreadyOpen = -2; // this program holds the port already
inline constexpr int kSioNotOpen = -3;     // not open here, or held by another program
inline constexpr int kSioWriteFailed = -4; // a byte that did not reach the device
inline constexpr int kSioNoData = -100;
inline constexpr int kSioRange = -101; // a parameter out of range

// Line commands of SioDTR and SioRTS.
inline constexpr char kSioSetLine = 'S';
inline constexpr char kSioReadLine = 'R';

// The highest port number the set-up windows and the shut-down ever walk.
inline constexpr int kHighestSerialPort = 256;

// Baud-rate codes 0 to 9: 110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200. 0 for
// a code outside them.
int BaudRateOfCode(int code);

// Why a port was lost during a read.
struct PortLoss {
    // The device went away (unplugged, switched off): the system's own text for that varies
    // ("Permission denied", "Inappropriate ioctl for device") and would mislead the user.
    bool DeviceGone = false;
    QString SystemText;
};

// The layer behind the Sio* operations.
class SerialLayer {
public:
    virtual ~SerialLayer();

    // Opens the port (queue sizes are advisory); kSioAlreadyOpen leaves an open port as it is.
    virtual int Reset(int port, int rxQueue, int txQueue) = 0;
    virtual int Baud(int port, int code) = 0;
    // Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2
    // two; data bits 5 to 8.
    virtual int Parms(int port, int parity, int stopBits, int dataBits) = 0;
    // kSioSetLine raises the line (0); kSioReadLine answers 0 clear or above 1 set. A port
    // without modem lines (a pseudo-terminal) keeps the last state set.
    virtual int DTR(int port, char command) = 0;
    virtual int RTS(int port, char command) = 0;
    // Input lines: 0 clear, above 1 set; 0 on a port without modem lines.
    virtual int CTS(int port) = 0;
    virtual int DCD(int port) = 0;
    virtual int DSR(int port) = 0;
    virtual int RI(int port) = 0;
    virtual int RxClear(int port) = 0;
    virtual int TxClear(int port) = 0;
    // Up to `size` received bytes into `buffer` (replaced); their count, 0 when none. A port
    // that fails while it is read (unplugged, its peer gone) gives what arrived before and is
    // closed; TakeLoss then tells why, once.
    virtual int Gets(int port, QByteArray &buffer, int size) = 0;
    // One byte to the device: 1 once the device has taken it, kSioWriteFailed when it could not
    // be written (the device gone, its far end closed, or taking nothing for a while); a byte
    // that failed is not sent later.
    virtual int Putc(int port, char byte) = 0;
    virtual int Done(int port) = 0;
    // Why the last failed Reset, Baud, Parms or Putc of the port failed, in words that can end
    // a sentence ("no device is set up for it", the system's "Input/output error"); empty when
    // that call succeeded.
    virtual QString FailureText(int port) const = 0;

    // Why the port was lost since the last call, once; nothing when it was not.
    virtual std::optional<PortLoss> TakeLoss(int port) = 0;
    // Whether this program holds the port open.
    virtual bool IsOpen(int port) const = 0;
    // Closes every port this program holds, opening none.
    virtual void CloseAll() = 0;
};

// The installed layer, or the stand-in without ports.
SerialLayer &SerialPorts();
// Installs a layer; nullptr restores the stand-in. The caller keeps ownership.
void SetSerialLayer(SerialLayer *layer);
bool SerialLayerInstalled();

// The device path stored for a port ("Ports"/N in the settings store); empty when none.
QString SerialPortPath(int port);
void SetSerialPortPath(int port, const QString &path);

// Sees every byte SioGets hands over, by port, after the read; a set-up window watching a port
// that live input reads shows a copy this way instead of taking the bytes from the poll.
std::function<void(int port, const QByteArray &bytes)> &SerialReadTap();

// The operations as the instrument code calls them.
int SioReset(int port, int rxQueue, int txQueue);
int SioBaud(int port, int code);
int SioParms(int port, int parity, int stopBits, int dataBits);
int SioDTR(int port, char command);
int SioRTS(int port, char command);
int SioCTS(int port);
int SioDCD(int port);
int SioDSR(int port);
int SioRI(int port);
int SioRxClear(int port);
int SioTxClear(int port);
int SioGets(int port, QByteArray &buffer, int size);
int SioPutc(int port, char byte);
int SioDone(int port);
// The layer's FailureText without a closing full stop, so that it ends a sentence of the
// caller's, or the failure code when the layer has no words for it.
QString SioFailureText(int port, int code);

} // namespace velmora
