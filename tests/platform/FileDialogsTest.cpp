// The file dialog itself, with no answer installed: it opens wide enough to show every column
// of its detail view, and then at the size the user last left it at.

#include "platform/FileDialogs.h"

#include "RealFileDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Runs `act` on the file dialog once it is shown and laid out, then cancels it.
void WhenDialogShows(std::function<void(QFileDialog *)> act)
{
    // The dialog calls block in their own event loop; this timer, started beforehand, fires inside
    // that loop every 10 ms.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Waits until the active modal widget is a visible QFileDialog, so act sees it shown and
        // laid out.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped and deleted before act runs, so it acts on one dialog only.
        timer->stop();
        timer->deleteLater();
        act(dialog);
        // Cancelling makes the dialog call return no value.
        dialog->reject();
    });
    timer->start();
}

TEST(FileDialogs, OpenWideEnoughForTheColumnsThenAtTheUsersSize)
{
    QTemporaryDir dir;
    // An empty file, so the list has a row to lay out columns for.
    QFile file(dir.filePath(QStringLiteral("Passage to Cowes.gpx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const FileRequest request{QStringLiteral("Load Route"), dir.path(), QString(), QStringLiteral("GPX file (*.gpx)")};

    int columnsWidth = 0;
    int viewWidth = 0;
    WhenDialogShows([&](QFileDialog *dialog) {
        const auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QHeaderView *header = view->header();
        // Sums the widths of the visible header sections, to compare with the viewport's width.
        for (int section = 0; section < header->count(); ++section)
            columnsWidth += header->isSectionHidden(section) ? 0 : header->sectionSize(section);
        viewWidth = view->viewport()->width();
        // The next dialog must open at this size.
        dialog->resize(700, 450); // as the user leaves it
    });
    EXPECT_FALSE(FileDialogs::GetOpenFileName(nullptr, request).has_value());
    EXPECT_GT(columnsWidth, 0);
    EXPECT_LE(columnsWidth, viewWidth) << "Name, Size, Type and Date Modified do not all fit";

    QSize second;
    WhenDialogShows([&](QFileDialog *dialog) { second = dialog->size(); });
    // A save dialog opens at the 700 × 450 the open dialog was left at.
    EXPECT_FALSE(FileDialogs::GetSaveFileName(nullptr, request).has_value());
    EXPECT_EQ(second, QSize(700, 450));
}

TEST(FileDialogs, OnlyAnOpenRequestForANewFileTakesANameThatDoesNotExist)
{
    QTemporaryDir dir;
    FileRequest request{QStringLiteral("Select Waypoint File"), dir.path(), QString(),
                        QStringLiteral("GPX file (*.gpx)")};
    {
        // A name that does not exist, typed into an open dialog, is refused, and the call returns
        // nothing.
        test::TypeIntoFileDialog user(QStringLiteral("Fresh.gpx"));
        EXPECT_FALSE(FileDialogs::GetOpenFileName(nullptr, request).has_value());
        EXPECT_TRUE(user.typed());
        EXPECT_TRUE(user.refused());
    }
    // With mayBeNew set, the same name is taken and returned as a full path.
    request.mayBeNew = true;
    {
        test::TypeIntoFileDialog user(QStringLiteral("Fresh.gpx"));
        EXPECT_EQ(FileDialogs::GetOpenFileName(nullptr, request), dir.filePath(QStringLiteral("Fresh.gpx")));
        EXPECT_TRUE(user.typed());
        EXPECT_FALSE(user.refused());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Fresh.gpx")))); // choosing makes nothing
}

} // namespace
