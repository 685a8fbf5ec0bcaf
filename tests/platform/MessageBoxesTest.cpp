/*
 * Drives the real Qt dialogs behind MessageBoxes. A ScopedMessageSink routes the Messages calls to
 * a MessageBoxes instance. Ask, Show and Input block until their box closes, so a polling timer
 * acts on each modal box once it appears. whenBoxShows must be armed before the blocking call is
 * made.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace velmora;

namespace {
// Runs `act` on the modal box as soon as it is shown, as a user would click it.
void whenBoxShows(std::function<void(QWidget *)> act)
{
    // The timer lives on the heap and deletes itself with deleteLater after acting once, so it
    // outlives this function and fires inside the modal box's event loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Polls every 10 ms, because the box appears only after the blocking call has started.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

void click(QWidget *box, const QString &buttonText)
{
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
        // Strips & so that a mnemonic label such as "&No" matches the plain text.
        if (b->text().remove(u'&') == buttonText) {
            b->click();
            return;
        }
    }
    // Records the failure and returns without clicking anything.
    ADD_FAILURE() << "no button " << buttonText.toStdString();
}
} // namespace

TEST(MessageBoxes, ShowsTitleTextAndReturnsTheClickedButton)
{
    MessageBoxes boxes;
    ScopedMessageSink scope(&boxes);
    QString seenTitle, seenText;
    whenBoxShows([&](QWidget *box) {
        auto *mb = qobject_cast<QMessageBox *>(box);
        ASSERT_NE(mb, nullptr);
        seenTitle = mb->windowTitle();
        seenText = mb->text();
        click(box, QStringLiteral("No"));
    });
    EXPECT_EQ(Messages::Ask(QStringLiteral("Delete the route?"), MessageButtons::YesNo), MessageAnswer::No);
    // With no title given to Ask, the title is "Velmora".
    EXPECT_EQ(seenTitle, QStringLiteral("Velmora"));
    EXPECT_EQ(seenText, QStringLiteral("Delete the route?"));

    whenBoxShows([](QWidget *box) { click(box, QStringLiteral("OK")); });
    Messages::Show(QStringLiteral("Saved"));
}

TEST(MessageBoxes, InputBoxGivesTypedTextOrNothingWhenCancelled)
{
    MessageBoxes boxes;
    ScopedMessageSink scope(&boxes);
    whenBoxShows([](QWidget *box) {
        auto *line = box->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // Input's third argument is the default text already in the line edit.
        EXPECT_EQ(line->text(), QStringLiteral("Route"));
        line->setText(QStringLiteral("Cowes run"));
        click(box, QStringLiteral("OK"));
    });
    EXPECT_EQ(Messages::Input(QStringLiteral("Name?"), QStringLiteral("Save"), QStringLiteral("Route")),
              std::optional<QString>(QStringLiteral("Cowes run")));

    whenBoxShows([](QWidget *box) { click(box, QStringLiteral("Cancel")); });
    // Cancel gives std::nullopt, not an empty string.
    EXPECT_EQ(Messages::Input(QStringLiteral("Name?")), std::nullopt);
}
