#include "platform/SafeFile.h"

#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velmora {

bool WriteWhole(QFileDevice &file, QByteArrayView bytes)
{
    // A write cut short reports the part written and no reason; writing the rest again fails
    // with the system's reason (no space, file too large).
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.flush() || file.flush();
}

bool CommitToDisk(QSaveFile &file, QString *error)
{
    if (::fsync(file.handle()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool WriteFileSafely(const QString &path, const QByteArray &content, QString *error)
{
    // QSaveFile writes beside the target and renames over it on commit. Content that still sits
    // in its buffer is written inside commit(), which does not notice when that write falls
    // short (a full disk) and renames the cut temporary file over the old one: flush first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, content)) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return CommitToDisk(file, error);
}

bool WriteRecordSafely(const QString &path, qint64 index, const QByteArray &record, QString *error)
{
    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            if (error)
                *error = old.errorString();
            return false;
        }
        content = old.readAll();
        old.close();
    }
    const qint64 offset = index * record.size();
    if (content.size() < offset + record.size())
        content.append(QByteArray(offset + record.size() - content.size(), '\0'));
    content.replace(offset, record.size(), record);
    return WriteFileSafely(path, content, error);
}

QByteArray ReadRecord(const QString &path, qint64 index, int recordSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(index * recordSize))
        return {};
    const QByteArray data = file.read(recordSize);
    return data.size() == recordSize ? data : QByteArray();
}

} // namespace velmora
