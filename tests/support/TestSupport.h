#pragma once
// Helpers shared by the test suites.

#include "platform/Messages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>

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

// Path of a file below tests/fixtures.
QString FixturePath(const QString &relative);

// Path of a tool in tests/tools (the Jet 4 file writer, mkjet4.py).
QString TestToolPath(const QString &name);

// The fields of one CSV line: separated by commas, quoted with '"' when they hold one, '""'
// inside quotes for a quote.
QStringList SplitCsvLine(const QString &line);

// Folder and file names outside the Western European code page, each short enough for the
// shortest name field of a record (31 bytes): Cyrillic, Polish and CJK.
QStringList NonLatinNames();

// Writes bytes to a file, creating folders; fails the current test on error.
void WriteBytes(const QString &path, const QByteArray &bytes);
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
