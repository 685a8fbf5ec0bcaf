/*
 * Turns the program's message and input requests into modal Qt dialogs parented to whichever
 * window is active. A MessageRequest's button set and icon are mapped to QMessageBox standard
 * buttons and icon, the box is run with exec(), and the clicked button is mapped back to a
 * MessageAnswer. An input request runs a QInputDialog and yields its text only when the dialog was
 * accepted.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

namespace {

QMessageBox::StandardButtons standardButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only when `buttons` holds a value outside the listed enumerators; such a box gets a
    // single OK button.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// `button` is what QMessageBox::exec returns, which is the StandardButton that was clicked;
// `buttons` is needed only to settle a close that clicked none.
MessageAnswer answerFor(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closed with the window's close button or Escape on a box without Cancel.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

} // namespace

MessageAnswer MessageBoxes::showMessage(const MessageRequest &request)
{
    QMessageBox box(boxIcon(request.icon), request.title, request.text, standardButtons(request.buttons),
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // exec() blocks until the box closes. The request's buttons go along so that closing a box
    // without clicking one still gives an answer the box offered.
    return answerFor(box.exec(), request.buttons);
}

std::optional<QString> MessageBoxes::askInput(const InputRequest &request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.defaultText);
    // Any way of dismissing the dialog other than accepting it (Cancel, Escape, the close button)
    // gives nullopt, so an accepted empty text stays distinct from a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace velmora
