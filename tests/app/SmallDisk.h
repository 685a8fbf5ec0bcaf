#pragma once
// A small tmpfs a test mounts over a folder of its own and fills, to start the built program on a
// full disk. Mounting needs root: a test that cannot have it skips, saying why().

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velmora::test {

// Mounted over `folder` (made when missing) with the tmpfs `options` while it lives.
class SmallDisk {
public:
    SmallDisk(const QString &folder, const char *options)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0)
            m_mounted = true;
        else
            m_why = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }
    std::string why() const { return "needs root, to mount a small disk (" + m_why + ")"; }

    // Leaves not one byte of room: a new file can be made, but nothing written to it.
    void FillBlocks() const
    {
        const int fd = ::open(QFile::encodeName(m_folder + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray block(65536, 'x');
        for (const qsizetype size : {qsizetype(65536), qsizetype(4096), qsizetype(1)}) {
            while (::write(fd, block.constData(), size_t(size)) > 0) {
            }
        }
        ::close(fd);
    }
    // Leaves `blocks` blocks free, filling the rest with one file: room for a small file or two.
    void FillLeaving(int blocks) const
    {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(QFile::encodeName(m_folder).constData(), &disk), 0);
        const qint64 fill = qint64(disk.f_bavail - fsblkcnt_t(blocks)) * qint64(disk.f_frsize);
        ASSERT_GE(fill, 0);
        QFile file(m_folder + QStringLiteral("/filler"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(fill, 'x')), fill);
        ASSERT_TRUE(file.flush());
    }
    // Leaves not one file to be made.
    void FillFiles() const
    {
        for (int i = 0;; ++i) {
            const int fd = ::open(QFile::encodeName(m_folder + QStringLiteral("/filler%1").arg(i)).constData(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) {
                ASSERT_EQ(errno, ENOSPC);
                return;
            }
            ::close(fd);
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace velmora::test
