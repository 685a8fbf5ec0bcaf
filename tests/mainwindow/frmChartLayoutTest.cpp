// What the main window's frame shows a user: separators in the menus, a route list that is read
// only and leaves the keyboard to the chart, and a layout that fits at any size the window may
// take.

#include "frmChartFixture.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

namespace {

using frmChartLayout = frmChartFixture;

TEST_F(frmChartLayout, SeparatorsKeepTheirNamesAndShowNoText)
{
    int separators = 0;
    for (const QAction *action : m_window->findChildren<QAction *>()) {
        if (!action->isSeparator())
            continue;
        ++separators;
        EXPECT_TRUE(action->text().isEmpty()) << action->objectName().toStdString();
    }
    EXPECT_GE(separators, 40);
    for (const char *name : {"mnuFileSep", "mnuRouteSep3", "AniSep1", "mnuHelpGap", "mnuPUSep12"}) {
        const QAction *item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isSeparator()) << name;
    }
}

TEST_F(frmChartLayout, TheRouteListIsReadOnlyAndLeavesTheKeysToTheChart)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}});
    QComboBox *list = RouteList();
    const QStringList lines = RouteComboLines(RouteLegs());
    const QString start = RouteComboText(RouteLegs());
    const auto shown = [list] {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    };

    // Typing and Return, sent to the list itself, change nothing.
    for (QWidget *target : {static_cast<QWidget *>(list), static_cast<QWidget *>(list->lineEdit())}) {
        QTest::keyClicks(target, QStringLiteral(" hello5"));
        QTest::keyClick(target, Qt::Key_Return);
    }
    EXPECT_EQ(shown(), lines);
    EXPECT_EQ(list->currentText(), start);

    // After a click on the list, the chart still has the keyboard: Delete over a point asks.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->View()->setFocus();
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), m_window->View());
    MoveTo(50.7f, -1.5f);
    m_messages.answer(MessageAnswer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Delete a route point?")});

    // Its columns line up.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(list->view()->font()).fixedPitch());
}

TEST_F(frmChartLayout, EverySizeKeepsTheStatusBarTheStripAndEnoughChart)
{
    const double shares[5] = {0.3, 0.25, 0.15, 0.1, 0.1};
    auto *bar = m_window->findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    auto *strip = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
    const QSize asked[] = {{1000, 700}, {640, 480}, {300, 200}};
    for (const QSize &size : asked) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        m_window->resize(size);
        QApplication::processEvents();
        const QSize window = m_window->size();

        // Each panel takes its share of the width, and all of them fit in the bar.
        for (int i = 0; i < 5; ++i) {
            const auto *panel = m_window->findChild<QLabel *>(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(panel->width(), shares[i] * window.width(), 0.03 * window.width());
            EXPECT_LE(panel->geometry().right(), bar->width());
            EXPECT_FALSE(panel->isHidden());
        }

        // The chart beside the whole strip, at least 320 x 240 pixels, clear of the status bar.
        const ChartView *view = m_window->View();
        EXPECT_GE(view->width(), 320);
        EXPECT_GE(view->height(), 240);
        EXPECT_FALSE(strip->isHidden());
        EXPECT_GE(strip->x(), view->geometry().right());
        EXPECT_LE(strip->geometry().right(), m_window->centralWidget()->width());
        EXPECT_LE(m_window->centralWidget()->geometry().bottom(), bar->y());
    }
}

} // namespace
