/*
 * Filters the keys typed into a text box. Every key press first runs the optional callback. Keys
 * that type no character, several characters, or a character held with Ctrl or Meta then pass
 * unjudged. A single typed character goes to the rule, which lets it through, drops it with a
 * beep, drops it silently, or gives text that the filter inserts itself.
 */
#include "platform/KeyFilter.h"

#include "platform/Beep.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora {

bool TypesNoCharacter(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return true;
    // A single character below 32, or 127, is a control character.
    const char16_t c = text[0].unicode();
    return text.size() == 1 && (c < 32 || c == 127);
}

KeyFilter::KeyFilter(QWidget *box, Rule rule, std::function<void()> onKey)
    : QObject(box)
    , m_rule(std::move(rule))
    , m_onKey(std::move(onKey))
{
    box->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    if (m_onKey)
        m_onKey();
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (TypesNoCharacter(*key) || text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const std::optional<QString> replacement = m_rule(text[0]);
    if (!replacement) {
        Beeps::Beep();
        return true;
    }
    // Giving back the same character lets the box type it as usual.
    if (*replacement == text)
        return false;
    if (replacement->isEmpty())
        return true; // dropped without a sound; a selection stays as it was
    // Returning true stops the original key, so only the replacement goes in; a watched widget of
    // another kind gets nothing.
    if (auto *line = qobject_cast<QLineEdit *>(watched))
        line->insert(*replacement);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
        plain->insertPlainText(*replacement);
    return true;
}

KeyFilter::Rule RefuseKeys(std::function<bool(QChar)> refused)
{
    return [refused = std::move(refused)](QChar typed) -> std::optional<QString> {
        if (refused(typed))
            return std::nullopt;
        return QString(typed);
    };
}

KeyFilter::Rule DigitsAnd(const QString &others, const QString &capitals, bool beep)
{
    return [others, capitals, beep](QChar typed) -> std::optional<QString> {
        if ((typed >= u'0' && typed <= u'9') || others.contains(typed) || capitals.contains(typed))
            return QString(typed);
        // With capitals "AB", a typed 'b' is not in it, but 'B' is, so 'B' goes in.
        if (capitals.contains(typed.toUpper()))
            return QString(typed.toUpper());
        if (beep)
            return std::nullopt;
        return QString(); // dropped without a sound
    };
}

} // namespace velmora
