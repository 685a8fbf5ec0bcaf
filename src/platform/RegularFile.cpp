#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

QString NotAFileText() { return QStringLiteral("it is not a file"); }

bool OpenRegularFile(QFile &file, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray path = QFile::encodeName(file.fileName());
    int fd = -1;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A socket cannot be opened at all; it is named for what it is, as a pipe is.
        const int why = errno;
        struct stat st {};
        const bool other = ::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode);
        return fail(other ? NotAFileText() : qt_error_string(why));
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    const int why = errno;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(stated ? NotAFileText() : qt_error_string(why));
    }
    // Reads of a regular file do not wait either way; the file then reads as any other QFile.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

} // namespace velmora
