// A list's detail boxes follow its selected row however the row was selected.

#include "platform/WindowSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// A window with a box before a followed list, as the waypoint windows have, and what the list
// reported.
class FollowedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        list = new QListWidget(&window);
        layout->addWidget(box);
        layout->addWidget(list);
        FollowSelectedRow(list, [this](int row) { followed << row; }, [this] { ++cleared; });
        refill();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void refill()
    {
        list->clear();
        list->addItems({QStringLiteral("Anvil Point"), QStringLiteral("Brighton"), QStringLiteral("Cowes")});
    }
    // The focus reaches the list as the Tab key brings it: the first row gets the focus frame,
    // and nothing is selected.
    void tabIn()
    {
        box->setFocus(Qt::TabFocusReason);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        ASSERT_EQ(list->currentRow(), 0);
        ASSERT_TRUE(list->selectedItems().isEmpty());
    }
    int selectedRow() const
    {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        return selected.size() == 1 ? list->row(selected.first()) : -1;
    }

    QWidget window;
    QLineEdit *box = nullptr;
    QListWidget *list = nullptr;
    QList<int> followed;
    int cleared = 0;
};

TEST_F(FollowedList, TheFirstKeyInARefilledListSelectsAndIsFollowed)
{
    struct Case {
        const char *name;
        Qt::Key key;
        int row;
    };
    // The letter first: Space, typed within a moment of it, would make the text looked for " c".
    const Case cases[] = {
        {"a typed letter", Qt::Key_C, 2},
        {"Space selects the row of the focus frame", Qt::Key_Space, 0},
        {"Home on the first row", Qt::Key_Home, 0},
        {"Up on the first row", Qt::Key_Up, 0},
        {"Page Up on the first row", Qt::Key_PageUp, 0},
        {"Down", Qt::Key_Down, 1},
        {"End", Qt::Key_End, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list->setCurrentRow(1); // the earlier row the boxes showed
        refill();
        EXPECT_EQ(cleared, 1);
        tabIn();
        followed.clear();
        cleared = 0;
        QTest::keyClick(list, c.key);
        EXPECT_EQ(selectedRow(), c.row);
        EXPECT_EQ(followed.isEmpty() ? -1 : followed.last(), c.row);
        cleared = 0;
    }
}

TEST_F(FollowedList, ClicksAndDeselectionsAreFollowed)
{
    const auto click = [this](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
    };
    click(1);
    EXPECT_EQ(followed, QList<int>{1});
    // Clicked again, the row is shown afresh over what was typed into the boxes.
    click(1);
    EXPECT_EQ(followed, (QList<int>{1, 1}));
    // A key moves the selection and the boxes once.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(followed, (QList<int>{1, 1, 2}));
    EXPECT_EQ(cleared, 0);
    // Control and a click take the selection away: nothing is selected, and nothing shown.
    click(2, Qt::ControlModifier);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(followed, (QList<int>{1, 1, 2}));
}

} // namespace
} // namespace velmora
