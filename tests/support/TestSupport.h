#pragma once
// Helpers shared by the test suites.

#include "platform/Database.h"
#include "platform/Messages.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace velmora::test {

// Records every message and input request. Questions (boxes with more than an OK button) and
// input boxes are answered from a script, first in first out; once it is used up a question
// gets its first button and an input box is cancelled.
class ScriptedMessages final : public MessageSink {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    void answer(MessageAnswer answer) { m_answers.push_back(answer); }
    void type(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }

    const QList<MessageRequest> &messages() const { return m_messages; }
    const QList<InputRequest> &inputs() const { return m_inputRequests; }
    QStringList texts() const;
    void clear();

    MessageAnswer showMessage(const MessageRequest &request) override;
    std::optional<QString> askInput(const InputRequest &request) override;

private:
    ScopedMessageSink m_scope;
    std::deque<MessageAnswer> m_answers;
    QList<std::optional<QString>> m_inputs;
    QList<MessageRequest> m_messages;
    QList<InputRequest> m_inputRequests;
};

// Runs an independent program and returns what it printed on standard output; fails the
// current test (and returns nothing) when it cannot be started or exits non-zero.
std::optional<QByteArray> RunOracle(const QString &program, const QStringList &arguments,
                                    const QByteArray &standardInput = QByteArray());

// Runs `body` in a child process and returns what it returned; fails the current test (and
// returns nothing) when the child does not end normally. With a `fileSizeLimit` the child's files
// cannot grow past that many bytes, so writes beyond it fail as on a full disk (SIGXFSZ is
// ignored there).
std::optional<QByteArray> RunInChildProcess(const std::function<QByteArray()> &body, qint64 fileSizeLimit = -1);
inline std::optional<QByteArray> RunWithFileSizeLimit(qint64 limit, const std::function<QByteArray()> &body)
{
    return RunInChildProcess(body, limit);
}

// Root ignores folder permissions, so a test of what a user meets in a folder they cannot write
// runs that part as an ordinary user: GiveUpRoot, called first in a child process (the body of
// RunInChildProcess, or QProcess's child modifier before the built program starts), becomes
// UnprivilegedUserId ("nobody") when the test runs as root and changes nothing otherwise. It
// uses only calls safe between fork and exec; false when root could not be given up.
// SecondUnprivilegedUserId is another ordinary user, for what two users meet on one folder; it
// differs from the first only when the test runs as root (TwoUsers()).
unsigned UnprivilegedUserId();
unsigned SecondUnprivilegedUserId();
inline bool TwoUsers() { return UnprivilegedUserId() != SecondUnprivilegedUserId(); }
bool GiveUpRoot(unsigned userId = UnprivilegedUserId());
// Gives a folder a test made, and everything in it, to a user (when the test runs as root), so
// the child can use it as its owner would.
void HandOver(const QString &folder, unsigned userId = UnprivilegedUserId());

// A process id no process has: that of a child that has ended and been waited for.
qint64 EndedProcessId();

// Takes a folder's write permission away while it lives (everyone may still read and search it)
// and gives it back after, so the test's temporary folder can be removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
};

// Other statement bounds for the databases opened in a scope, so a test reaches them with a small
// file; the program's own bounds again after it.
class ScopedStatementBounds {
public:
    ScopedStatementBounds(qint64 rowLimit, int timeLimitMs) { SetStatementBounds(rowLimit, timeLimitMs); }
    ~ScopedStatementBounds() { SetStatementBounds(); }
    ScopedStatementBounds(const ScopedStatementBounds &) = delete;
    ScopedStatementBounds &operator=(const ScopedStatementBounds &) = delete;
};

// For the rest of a scope the system's language is `name` ("de_DE.UTF-8", "fr_FR.UTF-8", "C"),
// as for a user who starts the program with LANG set to it: the C library's locale and Qt's
// default locale are both set, and both put back at the end of the scope. `installed()` is false
// (and nothing changed) when the system lacks the locale.
class ScopedSystemLocale {
public:
    explicit ScopedSystemLocale(const char *name);
    ~ScopedSystemLocale();
    ScopedSystemLocale(const ScopedSystemLocale &) = delete;
    ScopedSystemLocale &operator=(const ScopedSystemLocale &) = delete;
    bool installed() const { return m_installed; }

private:
    std::string m_previousC;
    QLocale m_previousQt;
    bool m_installed = false;
};

// Path of a file below tests/fixtures.
QString FixturePath(const QString &relative);

// Path of a tool in tests/tools (the Jet 4 file writer, mkjet4.py).
QString TestToolPath(const QString &name);

// The fields of one CSV line: separated by commas, quoted with '"' when they hold one, '""'
// inside quotes for a quote.
QStringList SplitCsvLine(const QString &line);

// Every file and folder below a folder, with the bytes and time of change of each file, sorted:
// two snapshots are equal when nothing below the folder was made, removed or written.
QStringList FolderSnapshot(const QString &folder);

// Folder and file names outside the Western European code page, each short enough for the
// shortest name field of a record (31 bytes, 28 after the UTF-8 mark): Cyrillic, Polish and CJK.
QStringList NonLatinNames();

// Names in the Western European code page whose bytes there also form UTF-8 (a capital accented
// letter or ß followed by one of the code page's signs), with the bytes a file written in the
// code page holds for them.
struct CodePageName {
    QString text;
    QByteArray bytes;
};
QList<CodePageName> CodePageNames();

// Writes bytes to a file, creating folders; fails the current test on error.
void WriteBytes(const QString &path, const QByteArray &bytes);
// The same, the file's time of change then set to `changed`.
void WriteBytes(const QString &path, const QByteArray &bytes, const QDateTime &changed);
QByteArray ReadBytes(const QString &path);

// A window's print failure message when its PDF file `pdf` could not be written: its own first
// line `heading`, then why and how to choose a printer.
QString UnwritablePdfMessage(const QString &heading, const QString &pdf);

// An NMEA sentence: "$" (or "!") + body + "*" + its checksum.
QString Sentence(const QString &body, QChar start = u'$');

// Damaged files made again from a seed: `content` with `count` bytes changed at places and by
// values drawn from `seed`, and `size` bytes drawn from `seed`.
QByteArray FlipBytes(QByteArray content, quint32 seed, int count);
QByteArray RandomBytes(qsizetype size, quint32 seed);

// The data pages of the user tables of a Jet 4 file (4096-byte pages), in file order: page
// type 1 and a table definition past the catalogue's (page 2); the usage maps' page of
// mkjet4.py points at page 0. Blanking one of them loses its rows without libmdb noticing.
QList<int> JetUserDataPages(const QByteArray &file);

} // namespace velmora::test
