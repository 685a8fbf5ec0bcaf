#include "wind/WindBoxes.h"

#include "platform/Beep.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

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

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.front();
    const bool allowed = typed.size() == 1 && (c.isDigit() || m_others.contains(c));
    if (!allowed) {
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
