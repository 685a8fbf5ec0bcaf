#pragma once
// A filter of the characters typed into a text box, which key filters of the windows share.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace velmora {

// Whether a key types no character of its own: it has no text (arrows, Home, Shift+Insert) or
// a control character (Backspace, Tab, Enter, Escape, Delete, and the Ctrl+letter shortcuts:
// Ctrl+A gives character 1, Ctrl+V 22). Every key filter lets such keys pass, so select-all,
// copy, cut, paste and undo work in every filtered box; a printable character is for the filter
// to judge, whatever modifiers were held with it.
bool TypesNoCharacter(const QKeyEvent &key);

// Filters the characters typed into a text box. `rule` gets each typed character and gives
// the text to put in its place (the character itself, a capital, or nothing to drop it);
// no value drops it with a beep. Editing and control keys (Backspace, arrows, the clipboard's
// keys) always pass, so a box can still be corrected and pasted into.
class KeyFilter : public QObject {
public:
    using Rule = std::function<std::optional<QString>(QChar typed)>;
    // `onKey`, when given, runs for every key pressed in the box, let through or not.
    KeyFilter(QWidget *box, Rule rule, std::function<void()> onKey = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Rule m_rule;
    std::function<void()> m_onKey;
};

// A rule that drops, with a beep, the characters `refused` names and lets every other pass.
KeyFilter::Rule RefuseKeys(std::function<bool(QChar)> refused);
// A rule for number and position boxes: digits and the characters of `others` pass, a letter of
// `capitals` typed small goes in as a capital; any other character is dropped, with a beep when
// `beep`.
KeyFilter::Rule DigitsAnd(const QString &others, const QString &capitals = QString(), bool beep = true);

} // namespace velmora
