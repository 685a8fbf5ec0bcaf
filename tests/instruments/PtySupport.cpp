/*
 * Runs socat to make two linked raw pseudo-terminals whose links sit in a temporary directory,
 * then opens the peer end without blocking so the test can talk through it. Send and Receive use
 * that peer descriptor, so they only work after Start has succeeded. Kill stops socat and closes
 * the descriptor. Start can then make the links again under the same paths, because the directory
 * lasts as long as the object.
 */
#include "PtySupport.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::test {

PtyPair::PtyPair() { Start(); }

PtyPair::~PtyPair() { Kill(); }

QString PtyPair::Device() const { return m_dir.filePath(QStringLiteral("device")); }
QString PtyPair::Peer() const { return m_dir.filePath(QStringLiteral("peer")); }

bool PtyPair::Start()
{
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty,raw,echo=0,link=") + Device(), QStringLiteral("pty,raw,echo=0,link=") + Peer()});
    // socat creates the links a little after its process starts, so the loop below polls every 5
    // ms, for up to 5 s, until both paths exist.
    m_started = m_socat.waitForStarted(5000);
    const QDeadlineTimer deadline(5000);
    while (m_started && !(QFileInfo::exists(Device()) && QFileInfo::exists(Peer())) && !deadline.hasExpired())
        QThread::msleep(5);
    m_started = m_started && QFileInfo::exists(Device()) && QFileInfo::exists(Peer());
    if (m_started)
        m_peer = ::open(Peer().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    m_started = m_started && m_peer >= 0;
    return m_started;
}

void PtyPair::Kill()
{
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        m_socat.waitForFinished(5000);
    }
    if (m_peer >= 0)
        ::close(m_peer);
    m_peer = -1;
    m_started = false;
}

bool PtyPair::Send(const QByteArray &bytes)
{
    qsizetype sent = 0;
    const QDeadlineTimer deadline(10000);
    // A partial write moves `sent` forward and the rest is retried. Any error other than EAGAIN
    // fails at once. If 10 s pass first, the result is false because not every byte went out.
    while (sent < bytes.size() && !deadline.hasExpired()) {
        const ssize_t n = ::write(m_peer, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN)
            return false;
        else
            QThread::msleep(1);
    }
    return sent == bytes.size();
}

QByteArray PtyPair::Receive(int count, int ms)
{
    QByteArray received;
    const QDeadlineTimer deadline(ms);
    char buffer[4096];
    // Each read takes up to 4096 bytes, so the result can hold more than `count`. When the
    // deadline passes, whatever has arrived is returned. A failed read is treated like having no
    // data.
    while (received.size() < count && !deadline.hasExpired()) {
        const ssize_t n = ::read(m_peer, buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, n);
        else
            QThread::msleep(1);
    }
    return received;
}

} // namespace velmora::test
