#include "platform/WindowSupport.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QWidget>

namespace velmora {

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

void FillFileList(QListWidget *list, const QString &folder, const QString &pattern)
{
    list->clear();
    list->addItems(QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void SetClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void FollowSelectedRow(QListWidget *list, const std::function<void(int row)> &follow)
{
    // A key moves the selection before the current row changes; a mouse press moves the current
    // row first and selects on the way, so the click that ends it is followed instead.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list, follow](int row) {
        const QListWidgetItem *item = list->item(row);
        if (item && item->isSelected())
            follow(row);
    });
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [list, follow](QListWidgetItem *item) { follow(list->row(item)); });
}

} // namespace velmora
