#pragma once
// The editing keys pressed in a filtered text box as a user presses them. On the desktop a
// Ctrl+letter key reaches the box with its control character as text (1 for Ctrl+A, 22 for
// Ctrl+V), which is what a key filter sees; QTest's own clicks give the letter, so the helpers
// here send what the desktop sends.

#include "platform/Beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::test {

// Ctrl+<letter>, Qt::Key_A to Qt::Key_Z, with its control character as text.
inline void PressControl(QWidget *box, Qt::Key letter)
{
    const QChar control(char16_t(letter - Qt::Key_A + 1));
    QTest::sendKeyEvent(QTest::Click, box, letter, QString(control), Qt::ControlModifier);
}

// Checks the editing keys in a filtered box holding `before`, with `typed` a text the box takes:
// Ctrl+A then typing leaves only the typed text; Ctrl+A and Ctrl+X cut it to the clipboard;
// Ctrl+Z brings it back; Ctrl+A, Ctrl+C, Delete and Ctrl+V put it back from the clipboard; none
// of them beeps. Then Alt+J, a printable character with a modifier held, is refused with a beep.
inline void ExpectEditingKeysWork(QLineEdit *box, const QString &before, const QString &typed)
{
    SCOPED_TRACE(box->objectName().toStdString());
    int beeps = 0;
    const Beeps::Handler previous = Beeps::SetHandler([&beeps] { ++beeps; });
    box->setText(before);
    PressControl(box, Qt::Key_A);
    QTest::keyClicks(box, typed);
    EXPECT_EQ(box->text().toStdString(), typed.toStdString()) << "Ctrl+A, then typing";

    PressControl(box, Qt::Key_A);
    PressControl(box, Qt::Key_X);
    EXPECT_EQ(box->text().toStdString(), "") << "Ctrl+X";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), typed.toStdString());
    PressControl(box, Qt::Key_Z);
    EXPECT_EQ(box->text().toStdString(), typed.toStdString()) << "Ctrl+Z";

    QGuiApplication::clipboard()->clear();
    PressControl(box, Qt::Key_A);
    PressControl(box, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), typed.toStdString()) << "Ctrl+C";
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text().toStdString(), "");
    PressControl(box, Qt::Key_V);
    EXPECT_EQ(box->text().toStdString(), typed.toStdString()) << "Ctrl+V";
    EXPECT_EQ(beeps, 0);

    QTest::keyClick(box, Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(box->text().toStdString(), typed.toStdString()) << "Alt+J";
    EXPECT_EQ(beeps, 1);
    Beeps::SetHandler(previous);
}

} // namespace velmora::test
