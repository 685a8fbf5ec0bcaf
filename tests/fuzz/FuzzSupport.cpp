#include "FuzzSupport.h"

#include "platform/Messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace velmora::fuzz {
namespace {

int g_messages = 0;

class SilentSink final : public MessageSink {
public:
    MessageAnswer showMessage(const MessageRequest &) override
    {
        ++g_messages;
        return MessageAnswer{};
    }
    std::optional<QString> askInput(const InputRequest &) override { return std::nullopt; }
};

QTemporaryDir &Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void Initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A target that draws or prints makes its own (GUI) application first.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    static SilentSink sink;
    Messages::SetSink(&sink);
    if (!Scratch().isValid())
        std::abort();
}

int TakeMessageCount()
{
    const int count = g_messages;
    g_messages = 0;
    return count;
}

QString ScratchFolder() { return Scratch().path(); }

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QString WriteInput(const uint8_t *data, size_t size, const QString &fileName)
{
    const QString path = ScratchFolder() + QLatin1Char('/') + fileName;
    // A new file each time: ext4 writes a file truncated to nothing out to disk when it is closed
    // (so that a rewrite is never lost whole), which cost most of a run.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace velmora::fuzz
