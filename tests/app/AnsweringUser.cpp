// A generic plugin of Qt that tests load into the built program (QT_PLUGIN_PATH and
// QT_QPA_GENERIC_PLUGINS=velmorauser, see AnsweringUserEnvironment in BuiltProgram.h) to play the
// user a test cannot be on a program with no display: it accepts the disclaimer once and answers
// every message box with its default button, logging the box's text first in "velmora.user", so
// the test reads each box from the log and the program goes on, or ends, as it would for a user.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcUser, "velmora.user")

class AnsweringUser : public QObject {
public:
    AnsweringUser()
    {
        connect(&m_look, &QTimer::timeout, this, &AnsweringUser::look);
        m_look.start(20);
    }

private:
    void look()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || box == m_answered)
                continue;
            m_answered = box;
            qCWarning(lcUser).noquote() << box->text();
            QAbstractButton *button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            // Queued, as every answer: a box the answer opens runs its own event loop, in which
            // this timer would not fire again while its slot is still on the stack.
            if (button)
                QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        if (m_accepted)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("Frmdisclaimer") || !window->isVisible())
                continue;
            if (auto *accept = window->findChild<QPushButton *>(QStringLiteral("cmdCCok")); accept && accept->isVisible()) {
                m_accepted = true;
                QMetaObject::invokeMethod(accept, &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
        }
    }

    QTimer m_look;
    QPointer<QMessageBox> m_answered; // its answer is on its way
    bool m_accepted = false;
};

} // namespace

class AnsweringUserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "AnsweringUser.json")
public:
    QObject *create(const QString &, const QString &) override { return new AnsweringUser; }
};

#include "AnsweringUser.moc"
