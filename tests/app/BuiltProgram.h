#pragma once
// The built program, started as a user starts it: no display, the user's own folders out of reach,
// and what it logs read back. A start that ends with a message shows a box nobody here can answer,
// so the tests read the message from the log, where the start writes it too, and end the program;
// or they start it with AnsweringUserEnvironment, and a user of the test's own (AnsweringUser.cpp)
// accepts the disclaimer and answers each box, logging its text (boxes()).

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {

// The built program where UnprivilegedUserId can start it: the build folder may lie below one
// only root may enter (root's own home), so under root the program is copied once, with what it
// finds beside it, to a folder everyone may enter.
inline QString ReachableProgram()
{
    const QString built = QStringLiteral(VELMORA_PROGRAM_DIR);
    if (::geteuid() != 0)
        return built + QStringLiteral("/velmora");
    static QTemporaryDir stage;
    static const bool staged = [&] {
        const QDir from(built + QStringLiteral("/.."));
        bool ok = QFile::setPermissions(stage.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadOther | QFile::ExeOther);
        QStringList files = {from.filePath(QStringLiteral("bin/velmora")),
                             from.filePath(QStringLiteral("bin/velmora-jet-reader"))};
        QDirIterator it(from.filePath(QStringLiteral("share/velmora")), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        for (const QString &file : std::as_const(files)) {
            const QString copy = stage.filePath(from.relativeFilePath(file));
            ok = QDir().mkpath(QFileInfo(copy).absolutePath()) && QFile::copy(file, copy) && ok;
        }
        return ok;
    }();
    EXPECT_TRUE(staged) << "cannot copy the built program to " << stage.path().toStdString();
    return stage.filePath(QStringLiteral("bin/velmora"));
}

#ifdef VELMORA_USER_PLUGIN_DIR
// Loads the answering user into the program.
inline QProcessEnvironment AnsweringUserEnvironment()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VELMORA_USER_PLUGIN_DIR));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("velmorauser"));
    return environment;
}
#endif

// An ordinary user a program runs as, and the permissions it takes away from the files it makes.
struct RunAs {
    unsigned userId = UnprivilegedUserId();
    mode_t umask = 022;
};

class BuiltProgram {
public:
    // `home` is the user's HOME; with `unprivileged` the program runs as UnprivilegedUserId;
    // `extra` is added to its environment.
    BuiltProgram(const QString &home, const QStringList &arguments, bool unprivileged = false,
                 const QProcessEnvironment &extra = {})
        : BuiltProgram(home, arguments, unprivileged ? std::optional<RunAs>(RunAs()) : std::nullopt, extra)
    {
    }
    BuiltProgram(const QString &home, const QStringList &arguments, std::optional<RunAs> as,
                 const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.*.warning=true"));
        // Each entry ends with a mark: a message has lines of its own.
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}") + kEnd);
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR", "VELMORA_HOME"})
            environment.remove(QLatin1String(name));
        environment.insert(extra);
        m_process.setProcessEnvironment(environment);
        if (as) {
            m_process.setChildProcessModifier([as] {
                ::umask(as->umask);
                if (!GiveUpRoot(as->userId))
                    _exit(6);
            });
        }
        m_process.start(as ? ReachableProgram() : QStringLiteral(VELMORA_PROGRAM_DIR "/velmora"), arguments);
        EXPECT_TRUE(m_process.waitForStarted(20000));
    }
    ~BuiltProgram() { stop(); }
    BuiltProgram(const BuiltProgram &) = delete;
    BuiltProgram &operator=(const BuiltProgram &) = delete;

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Once it has ended: its exit code, or -1 when it crashed or was killed.
    int exitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // Waits until `done` holds, the program ends, or a minute has passed; reads the log meanwhile.
    bool waitFor(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
            if (done())
                return true;
            if (!running())
                break;
            m_process.waitForReadyRead(20);
        }
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        return done();
    }
    // Reads what the program has logged, waiting up to `msecs` for more: to watch two at once.
    void readLog(int msecs)
    {
        m_process.waitForReadyRead(msecs);
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
    }
    // Waits until the log has `text`.
    bool waitForLog(const QString &text)
    {
        return waitFor([&] { return m_log.contains(text); });
    }
    // What the program logged in the start's own category, an entry each.
    QStringList startLog() const { return entriesOf(QStringLiteral("velmora.start: ")); }
    // The text of each message box the answering user answered, in order.
    QStringList boxes() const
    {
        QStringList texts = entriesOf(QStringLiteral("velmora.user: "));
        for (QString &text : texts)
            text.remove(0, int(qstrlen("velmora.user: ")));
        return texts;
    }
    QString log() const { return m_log; }

    void stop()
    {
        if (running()) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QStringList entriesOf(const QString &category) const
    {
        QStringList entries;
        for (QString entry : m_log.split(kEnd + u'\n')) {
            entry = entry.mid(entry.indexOf(category));
            if (entry.startsWith(category))
                entries << entry;
        }
        return entries;
    }

    static inline const QString kEnd = QStringLiteral("<end>");
    QProcess m_process;
    QString m_log;
};

} // namespace velmora::test
