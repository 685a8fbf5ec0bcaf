#pragma once
// The real file dialog, with no answer installed, driven as a user drives it: the name is typed
// into its file name box and Enter pressed. A dialog that refuses the name shows its own box
// (the name does not exist); that box is closed, the dialog cancelled, and the refusal noted.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace velmora::test {

class TypeIntoFileDialog {
public:
    explicit TypeIntoFileDialog(QString name)
        : m_name(std::move(name))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(10);
    }
    bool typed() const { return m_typed; }
    bool refused() const { return m_refused; }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_refused = true;
            box->done(QMessageBox::Ok);
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog || !dialog->isVisible()) {
            if (m_typed)
                m_poll.stop();
            return;
        }
        if (m_typed) {
            // Still open after Enter: the name was refused.
            m_poll.stop();
            dialog->reject();
            return;
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            if (++m_ticksWithoutBox > 300) { // a dialog without the box is never left to block the run
                m_poll.stop();
                dialog->reject();
            }
            return;
        }
        m_typed = true;
        QTest::keyClicks(edit, m_name);
        // Enter outside this tick: a refusal opens a box of its own, which a later tick closes.
        QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
    }

    QString m_name;
    QTimer m_poll;
    bool m_typed = false;
    bool m_refused = false;
    int m_ticksWithoutBox = 0;
};

} // namespace velmora::test
