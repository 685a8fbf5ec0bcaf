#pragma once
// Message and input boxes. Readers and computations in the model report failures here; the
// windows install the QMessageBox implementation at start-up and tests install a sink that
// records every message and answers from a script, so no modal box ever blocks a test.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// Which buttons a message box offers, and its symbol.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer showMessage(const MessageRequest &request) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> askInput(const InputRequest &request) = 0;
};

namespace Messages {

// The title every box carries unless a caller names another.
QString DefaultTitle();

// Installs the sink that shows boxes from now on; nullptr restores the fallback, which writes
// the message to standard error and answers with the first button (never blocks).
void SetSink(MessageSink *sink);
MessageSink *Sink();

// A message with an OK button.
void Show(const QString &text, const QString &title = DefaultTitle(), MessageIcon icon = MessageIcon::None);

// A question; the answer is the button the user chose.
MessageAnswer Ask(const QString &text, MessageButtons buttons, const QString &title = DefaultTitle(),
                  MessageIcon icon = MessageIcon::Question);

// An input box; nothing when cancelled.
std::optional<QString> Input(const QString &prompt, const QString &title = DefaultTitle(),
                             const QString &defaultText = QString());

} // namespace Messages

// Installs a sink for the lifetime of a scope and puts the previous one back afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink *sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink &) = delete;
    ScopedMessageSink &operator=(const ScopedMessageSink &) = delete;

private:
    MessageSink *m_previous;
};

// Holds the plain messages shown while it is installed and shows them, in order, through the
// sink it replaced once it is released (or destroyed): work done under a progress window says
// what happened after that window has closed, never under it. A question or an input box cannot
// wait for its answer and goes through at once.
class HeldMessages final : public MessageSink {
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    // Uninstalls the holder and shows what it held; later calls do nothing.
    void release();

    MessageAnswer showMessage(const MessageRequest &request) override;
    std::optional<QString> askInput(const InputRequest &request) override;

private:
    MessageSink *m_through;
    std::optional<ScopedMessageSink> m_scope;
    QList<MessageRequest> m_held;
};

} // namespace velmora
