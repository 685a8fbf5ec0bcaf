#pragma once
// A pair of linked pseudo-terminals made by socat, standing in for a serial cable: the program
// opens one end (`Device()`), the test plays the receiver on the other (`Peer()`).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();

    // Whether socat could be started (the test skips otherwise).
    bool Started() const { return m_started; }
    QString Device() const;
    QString Peer() const;

    // Sends bytes from the receiver's end, waiting while the line is full.
    bool Send(const QByteArray &bytes);
    // Reads what the program wrote, waiting up to `ms` for `count` bytes.
    QByteArray Receive(int count, int ms = 2000);

    // Ends socat as an unplugged receiver ends the line; Start() makes the pair again under the
    // same paths.
    void Kill();
    bool Start();

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_peer = -1;
    bool m_started = false;
};

} // namespace velmora::test
