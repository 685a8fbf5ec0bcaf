#include "TestSupport.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velmora;

TEST(SafeFile, RewriteReplacesAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("area.hc"));
    test::WriteBytes(path, "old content");
    QString error;
    ASSERT_TRUE(WriteFileSafely(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("area.hc")});
}

TEST(SafeFile, FailureKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.cfg"));
    test::WriteBytes(path, "precious");
    // A folder that refuses new files: the temporary file cannot be made, so nothing changes. It
    // stays readable and searchable by everyone, so the write below fails only for want of room
    // to make the temporary file.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly));
    const auto write = [&] {
        QString error;
        return WriteFileSafely(path, "lost?", &error) ? QByteArray("written") : error.toUtf8();
    };
    // Root writes in any folder, so as root the write is made by a child that first gives up
    // root for an unprivileged user id, who owns the file but not the folder.
    const std::optional<QByteArray> outcome = geteuid() != 0 ? std::optional(write()) : test::RunInChildProcess([&] {
        const QByteArray file = QFile::encodeName(path);
        const uid_t id = test::UnprivilegedUserId();
        if (chown(file.constData(), id, id) != 0 || !test::GiveUpRoot())
            return QByteArray("cannot give up root: ") + strerror(errno);
        if (access(file.constData(), R_OK | W_OK) != 0 || access(QFile::encodeName(dir.path()).constData(), W_OK) == 0)
            return QByteArray("the folder is not as the test needs it for an unprivileged user");
        return write();
    });
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(QString::fromUtf8(*outcome).toStdString(), "Permission denied"); // the system's reason
    EXPECT_EQ(test::ReadBytes(path), QByteArray("precious"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.cfg")});

    EXPECT_FALSE(WriteFileSafely(dir.filePath(QStringLiteral("no/such/folder/x")), "x"));
}

TEST(SafeFile, AFolderInTheWayIsAFailureNotALoss)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Routes"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_FALSE(WriteFileSafely(path, "x"));
    EXPECT_TRUE(QDir(path).exists(QStringLiteral("inside")));
}

TEST(SafeFile, RecordsAreReplacedInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ports.hc"));
    test::WriteBytes(path, "AAAABBBBCCCC");
    ASSERT_TRUE(WriteRecordSafely(path, 1, "bbbb"));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("AAAAbbbbCCCC"));
    ASSERT_TRUE(WriteRecordSafely(path, 4, "eeee"));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("AAAAbbbbCCCC\0\0\0\0eeee", 20));
    EXPECT_EQ(ReadRecord(path, 2, 4), QByteArray("CCCC"));
    EXPECT_EQ(ReadRecord(path, 5, 4), QByteArray());
    EXPECT_EQ(ReadRecord(dir.filePath(QStringLiteral("missing")), 0, 4), QByteArray());

    const QString fresh = dir.filePath(QStringLiteral("fresh.cfg"));
    ASSERT_TRUE(WriteRecordSafely(fresh, 0, "rec1"));
    EXPECT_EQ(test::ReadBytes(fresh), QByteArray("rec1"));
}

// On a full disk a write is cut short: the old file stays whole and the failure says why, for
// content small enough to sit in the file's buffer until the end and for content beyond it.
TEST(SafeFile, AFullDiskKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QByteArray old(700, 'o');
    const struct {
        const char *name;
        qsizetype size;
        bool record;
    } cases[] = {
        {"small.cfg", 3582, false},   // under the 16 KB buffer: written only when committed
        {"large.gpx", 200000, false}, // beyond it: written as it goes
        {"ports.hc", 197, true},      // one record appended past the limit
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        test::WriteBytes(path, old);
        const auto result = test::RunWithFileSizeLimit(1000, [&] {
            QString error;
            const bool written = c.record ? WriteRecordSafely(path, 5, QByteArray(c.size, 'r'), &error)
                                          : WriteFileSafely(path, QByteArray(c.size, 'n'), &error);
            return written ? QByteArray("written") : error.toUtf8();
        });
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(*result, QByteArray("File too large")) << c.name; // the system's reason
        EXPECT_EQ(test::ReadBytes(path), old) << c.name;
    }
    // Nothing but the old files is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    // The same content fits once the limit is gone.
    EXPECT_TRUE(WriteFileSafely(dir.filePath(QStringLiteral("small.cfg")), QByteArray(3582, 'n')));
}

// Only a regular file is opened for reading; a pipe (which would wait for a writer), a folder or
// a socket is named for what it is, at once, and leaves nothing open.
TEST(RegularFile, OnlyARegularFileIsOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trip.nmea"));
    test::WriteBytes(file, "$GPRMC\r\n");
    const QString pipe = dir.filePath(QStringLiteral("pipe.nmea"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket.nmea"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);

    struct Case {
        QString path;
        QString error; // empty: opened
    };
    const Case cases[] = {
        {file, QString()},
        {pipe, NotAFileText()},
        {socketPath, NotAFileText()},
        {dir.path(), NotAFileText()},
        {dir.filePath(QStringLiteral("missing.nmea")), QString::fromLocal8Bit(std::strerror(ENOENT))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile opened(c.path);
        QString error;
        EXPECT_EQ(OpenRegularFile(opened, &error), c.error.isEmpty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(opened.isOpen(), c.error.isEmpty());
        if (opened.isOpen()) {
            EXPECT_EQ(opened.readAll(), QByteArray("$GPRMC\r\n"));
        }
    }
    ::close(listener);
}
