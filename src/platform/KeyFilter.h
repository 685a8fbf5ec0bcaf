#pragma once
// A filter of the characters typed into a text box, which key filters of the windows share.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// Filters the characters typed into a text box. `rule` gets each typed character and gives
// the text to put in its place (the character itself, a capital, or nothing to drop it);
// no value drops it with a beep. Editing and control keys (Backspace, arrows, the clipboard's
// keys) always pass, so a box can still be corrected and pasted into.
class KeyFilter : public QObject {
public:
    using Rule = std::function<std::optional<QString>(QChar typed)>;
    KeyFilter(QWidget *box, Rule rule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Rule m_rule;
};

// A rule that drops, with a beep, the characters `refused` names and lets every other pass.
KeyFilter::Rule RefuseKeys(std::function<bool(QChar)> refused);

} // namespace velmora
