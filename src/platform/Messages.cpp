/*
 * Routes every message and input box through one process-wide sink pointer. Show, Ask and Input
 * all call Sink(), which returns the installed sink or, when none is installed, a fallback that
 * writes to standard error and answers without waiting. ScopedMessageSink saves the raw pointer
 * and puts it back on destruction, so nested scopes must end in reverse order. HeldMessages
 * installs itself through such a scope, queues plain OK messages, and replays them through the
 * sink it replaced when it is released.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace velmora {

namespace {

// The fallback's answer to a question, e.g. YesNoCancel gives Yes and AbortRetryIgnore gives
// Abort.
MessageAnswer firstButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    }
    return MessageAnswer::Ok;
}

// Used before the windows install their sink (and by command-line tools): nothing may block.
class StderrSink final : public MessageSink {
public:
    MessageAnswer showMessage(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        return firstButton(request.buttons);
    }
    std::optional<QString> askInput(const InputRequest &) override { return std::nullopt; }
};

StderrSink g_fallback;
// Not owned: an installed sink must outlive its installation. nullptr means the fallback is used.
MessageSink *g_sink = nullptr;

} // namespace

namespace Messages {

QString DefaultTitle() { return QStringLiteral("Velmora"); }

void SetSink(MessageSink *sink) { g_sink = sink; }

MessageSink *Sink() { return g_sink ? g_sink : &g_fallback; }

void Show(const QString &text, const QString &title, MessageIcon icon)
{
    Sink()->showMessage({text, title, MessageButtons::Ok, icon});
}

MessageAnswer Ask(const QString &text, MessageButtons buttons, const QString &title, MessageIcon icon)
{
    return Sink()->showMessage({text, title, buttons, icon});
}

std::optional<QString> Input(const QString &prompt, const QString &title, const QString &defaultText)
{
    return Sink()->askInput({prompt, title, defaultText});
}

} // namespace Messages

// Saves g_sink itself rather than Sink(), so a scope opened with no sink installed restores
// nullptr and the fallback again.
ScopedMessageSink::ScopedMessageSink(MessageSink *sink)
    : m_previous(g_sink)
{
    Messages::SetSink(sink);
}

ScopedMessageSink::~ScopedMessageSink() { Messages::SetSink(m_previous); }

// m_through is taken through Sink() before the scope installs this holder, so it is never null and
// never the holder itself.
HeldMessages::HeldMessages()
    : m_through(Messages::Sink())
{
    m_scope.emplace(this);
}

HeldMessages::~HeldMessages() { release(); }

void HeldMessages::release()
{
    // m_scope is emptied on the first release, which makes later calls and the destructor's call
    // do nothing.
    if (!m_scope)
        return;
    // Uninstalls first, so the previous sink is current again by the time the held boxes appear.
    m_scope.reset();
    for (const MessageRequest &request : std::as_const(m_held))
        m_through->showMessage(request);
    m_held.clear();
}

MessageAnswer HeldMessages::showMessage(const MessageRequest &request)
{
    // Questions need the user's real answer at once, so only plain OK messages are held.
    if (request.buttons != MessageButtons::Ok)
        return m_through->showMessage(request);
    m_held.append(request);
    return MessageAnswer::Ok;
}

std::optional<QString> HeldMessages::askInput(const InputRequest &request) { return m_through->askInput(request); }

} // namespace velmora
