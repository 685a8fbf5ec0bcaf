/*
 * Implements the shared test helpers. Failures are reported through ADD_FAILURE, which marks the
 * test failed and lets it go on, and the helper then returns nothing, an empty value or false. The
 * process helpers fork and talk over a pipe or run an outside program with QProcess; the user
 * helpers only act when the test runs as root. The scripted sink keeps every request and takes
 * answers from the queues the test filled before the calls.
 */
#include "TestSupport.h"

#include "core/NmeaChecksum.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::test {

ScriptedMessages::ScriptedMessages()
    : m_scope(this)
{
}

ScriptedMessages::~ScriptedMessages() = default;

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        out << m.text;
    return out;
}

void ScriptedMessages::clear()
{
    m_messages.clear();
    m_inputRequests.clear();
}

// Answers are consumed only by questions, so an OK box placed between two questions does not shift
// the script.
MessageAnswer ScriptedMessages::showMessage(const MessageRequest &request)
{
    m_messages << request;
    // A plain message has nothing to choose: only questions take answers from the script.
    if (request.buttons != MessageButtons::Ok && !m_answers.empty()) {
        const MessageAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // With the script used up each set gets its first button: YesNo and YesNoCancel Yes,
    // RetryCancel Retry, AbortRetryIgnore Abort.
    switch (request.buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    default:
        return MessageAnswer::Ok;
    }
}

// A queued nullopt cancels one input box while later entries still answer; an empty queue cancels
// every box.
std::optional<QString> ScriptedMessages::askInput(const InputRequest &request)
{
    m_inputRequests << request;
    if (m_inputs.isEmpty())
        return std::nullopt;
    return m_inputs.takeFirst();
}

// Allows 10 seconds to start and 120 to finish. Standard input is closed even when nothing is
// written, so a program reading it sees its end instead of waiting.
std::optional<QByteArray> RunOracle(const QString &program, const QStringList &arguments, const QByteArray &standardInput)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start oracle " << program.toStdString();
        return std::nullopt;
    }
    if (!standardInput.isEmpty())
        p.write(standardInput);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "oracle " << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

// The child runs the body and writes its result into the pipe; the parent reads until end of file,
// then waits for the exit status. Exit codes 3 (limit not set) and 4 (pipe write failed) fail the
// test like a crash does.
std::optional<QByteArray> RunInChildProcess(const std::function<QByteArray()> &body, qint64 fileSizeLimit)
{
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a child process";
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // Each side closes the end it does not use; without the parent's close of the write end,
        // its read would never see end of file.
        close(fds[0]);
        if (fileSizeLimit >= 0) {
            // Ignored, SIGXFSZ no longer kills the child, and a write past the limit fails with an
            // error instead. Soft and hard limits are both set, so the body cannot raise it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
                _exit(3);
        }
        const QByteArray out = body();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                _exit(4);
            done += n;
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    // A read returning 0 means the child has closed its end; interrupted reads are retried and any
    // other error stops reading.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        out.append(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    // Retried on EINTR so a signal does not leave the child unreaped and status unset.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process did not end normally (status " << status << ")";
        return std::nullopt;
    }
    return out;
}

// Under root these are 65534 and 65533; otherwise both are the caller's own id, so TwoUsers() is
// false.
unsigned UnprivilegedUserId() { return ::geteuid() == 0 ? 65534U : unsigned(::geteuid()); }

unsigned SecondUnprivilegedUserId() { return ::geteuid() == 0 ? 65533U : unsigned(::geteuid()); }

bool GiveUpRoot(unsigned userId)
{
    if (::geteuid() != 0)
        return true;
    const uid_t id = userId;
    // Groups and group id go first: once setuid has dropped root the process may no longer change
    // them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)
        return false;
    // A process that changed its user may not read its own /proc entries, where QLockFile looks
    // up the program's name.
    ::prctl(PR_SET_DUMPABLE, 1);
    // Confirms that the effective id really changed.
    return ::geteuid() == id;
}

// lchown changes links themselves, not their targets; the group is set to the same number as the
// user.
void HandOver(const QString &folder, unsigned userId)
{
    if (::geteuid() != 0)
        return;
    const uid_t id = userId;
    const auto give = [&](const QString &path) {
        if (::lchown(QFile::encodeName(path).constData(), id, id) != 0)
            ADD_FAILURE() << "cannot hand over " << path.toStdString();
    };
    give(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        give(it.next());
}

// The child exits at once and is reaped, so its id is free until the system hands it out again.
qint64 EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child;
}

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_folder(folder)
{
    // Mode 0555 here; the destructor puts back 0755 and ignores a failure.
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                           | QFile::ReadOther | QFile::ExeOther))
        ADD_FAILURE() << "cannot make " << folder.toStdString() << " read-only";
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// A file reads "path hexbytes msecs", a folder "path folder"; sorting makes the result independent
// of iteration order.
QStringList FolderSnapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        out << path + u' '
                   + (info.isFile() ? QString::fromLatin1(ReadBytes(path).toHex()) + u' '
                                          + QString::number(info.lastModified().toMSecsSinceEpoch())
                                    : QStringLiteral("folder"));
    }
    out.sort();
    return out;
}

QString FixturePath(const QString &relative) { return QStringLiteral(VELMORA_FIXTURES_DIR "/") + relative; }

QString TestToolPath(const QString &name) { return QStringLiteral(VELMORA_TESTS_TOOLS_DIR "/") + name; }

// Example: a,"b,""c""", gives a, b,"c" and an empty field. A quote anywhere starts quoting, even
// mid-field; an empty line gives one empty field.
QStringList SplitCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

QStringList NonLatinNames()
{
    return {QStringLiteral("Документы/Юг"), QStringLiteral("Łódź Świnoujście.gpx"), QStringLiteral("海図/資料.gpx")};
}

QList<CodePageName> CodePageNames()
{
    // The texts are the compiler's UTF-8, the bytes typed by hand: neither comes from our codec.
    return {{QStringLiteral("CAFÉ–BAR"), QByteArray("CAF\xC9\x96" "BAR")},
            {QStringLiteral("JOSÉ’S"), QByteArray("JOS\xC9\x92S")},
            {QStringLiteral("Weiß’s.gpx"), QByteArray("Wei\xDF\x92s.gpx")},
            {QStringLiteral("Ã© Ø±"), QByteArray("\xC3\xA9 \xD8\xB1")}};
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first; the file is closed when f goes out of scope.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

void WriteBytes(const QString &path, const QByteArray &bytes, const QDateTime &changed)
{
    WriteBytes(path, bytes);
    QFile f(path);
    // ReadWrite without Truncate keeps the bytes just written while giving setFileTime an open
    // file.
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(changed, QFileDevice::FileModificationTime))
        ADD_FAILURE() << "cannot set the time of change of " << path.toStdString();
}

// An unreadable file and an empty one both give an empty array.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString UnwritablePdfMessage(const QString &heading, const QString &pdf)
{
    return heading
           + QStringLiteral("\r\nThe PDF file \"%1\" could not be written. Choose a printer, or a PDF file to print to, "
                            "with File > Select Printer on the chart, then print again.")
                 .arg(QDir::toNativeSeparators(pdf));
}

QByteArray FlipBytes(QByteArray content, quint32 seed, int count)
{
    QRandomGenerator random(seed);
    // XOR with 1 to 255 is never zero, so each flip changes its byte; the same seed gives the same
    // result, and empty content comes back unchanged.
    for (int flip = 0; flip < count && !content.isEmpty(); ++flip)
        content[random.bounded(int(content.size()))] ^= char(1 + random.bounded(255));
    return content;
}

QString Sentence(const QString &body, QChar start) { return start + body + u'*' + NmeaChecksum(body); }

QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QList<int> JetUserDataPages(const QByteArray &file)
{
    constexpr int kPage = 4096;
    QList<int> pages;
    // Pages 0 to 2 are skipped and only whole pages are read: a file of 5×4096+100 bytes checks
    // pages 3 and 4. The test is byte 0 equal to 1 and a little-endian 32-bit value at offset 4
    // above 2.
    for (int page = 3; qsizetype(page + 1) * kPage <= file.size(); ++page) {
        const char *bytes = file.constData() + qsizetype(page) * kPage;
        if (bytes[0] == 1 && qFromLittleEndian<qint32>(bytes + 4) > 2)
            pages.append(page);
    }
    return pages;
}

ScopedSystemLocale::ScopedSystemLocale(const char *name)
{
    // The pointer setlocale returns may be overwritten by the next call, so it is copied into a
    // string; m_previousQt already holds Qt's default from before the body.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    m_previousC = previous ? previous : "C";
    m_installed = std::setlocale(LC_ALL, name) != nullptr;
    if (m_installed)
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

// Only an installed locale is undone, Qt's default before the C library's.
ScopedSystemLocale::~ScopedSystemLocale()
{
    if (!m_installed)
        return;
    QLocale::setDefault(m_previousQt);
    std::setlocale(LC_ALL, m_previousC.c_str());
}

} // namespace velmora::test
