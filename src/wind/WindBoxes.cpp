#include "wind/WindBoxes.h"

#include "platform/Beep.h"
#include "platform/KeyFilter.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace velmora {

NumberBox::NumberBox(const QString &objectName, Accepts accepts, int typingLimit, QWidget *parent)
    : NumberBox(objectName, accepts == Accepts::DigitsAndPoints ? QStringLiteral(".,") : QString(), typingLimit, parent)
{
}

NumberBox::NumberBox(const QString &objectName, const QString &others, int typingLimit, QWidget *parent)
    : QLineEdit(parent), m_others(others), m_limit(typingLimit)
{
    setObjectName(objectName);
    // Text reaches the box only through the keys.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

// Only the ASCII digits: the readers of the boxes read no other, and the fixed fields the wind
// boxes are stored in hold code-page text only.
bool NumberBox::Takes(QChar c) const { return (c >= u'0' && c <= u'9') || m_others.contains(c); }

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    // A paste is one more way to type: its text must pass as typed keys would.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        Paste();
        return;
    }
    // Editing keys and the other shortcuts (Ctrl+A, Ctrl+C, Ctrl+Z) work as in any box; every
    // printable character is judged, Alt held or not.
    if (TypesNoCharacter(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !Takes(typed.front())) {
        Beeps::Beep();
        event->accept();
        return;
    }
    // A full box takes a key only in place of selected text.
    if (text().size() - selectedText().size() >= m_limit) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::Paste()
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (isReadOnly() || pasted.isEmpty())
        return;
    const bool fits = text().size() - selectedText().size() + pasted.size() <= m_limit;
    if (!fits || !std::all_of(pasted.begin(), pasted.end(), [this](QChar c) { return Takes(c); })) {
        Beeps::Beep();
        return;
    }
    insert(pasted);
}

QList<QRadioButton *> OptionArray(QWidget *parent, const QString &name, const QStringList &captions,
                                  QButtonGroup *group)
{
    QList<QRadioButton *> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], parent);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        group->addButton(button, i);
        buttons.append(button);
    }
    return buttons;
}

} // namespace velmora
