#include "platform/WindowSupport.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace velmora {

namespace {

// Centres the window in the free part of its screen (without the task bar and docks). With
// `fit`, a window larger than that part is made to fit it; a window not yet shown keeps its
// size, which its layout has still to set.
void CentreNow(QWidget *window, bool fit)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is known once the window has been on the screen; before that it counts as none.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QSize room(area.width() - margins.left() - margins.right(), area.height() - margins.top() - margins.bottom());
    if (fit && (window->width() > room.width() || window->height() > room.height()))
        window->resize(window->size().boundedTo(room));
    // A window's place is that of its frame. One that cannot be made small enough keeps its
    // title bar and its left edge on the screen.
    window->move(area.left() + std::max(0, (room.width() - window->width()) / 2),
                 area.top() + std::max(0, (room.height() - window->height()) / 2));
}

// Centres its window when the window is shown: by then its layout has given it its final size.
class CentreWhenShown : public QObject {
public:
    static constexpr const char *kName = "CentreWhenShown";
    explicit CentreWhenShown(QWidget *window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            auto *window = static_cast<QWidget *>(watched);
            CentreNow(window, true);
            // A window that fills itself as it shows grows once its layout has caught up, in the
            // next turn of the event loop: it is centred again at that size.
            const QSize shown = window->size();
            QTimer::singleShot(0, window, [window, shown] {
                if (window->size() != shown)
                    CentreNow(window, true);
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void CentreOnScreen(QWidget *window)
{
    if (window->isVisible()) {
        CentreNow(window, true);
        return;
    }
    // Placed now for whoever reads its place before it shows, and again when it shows.
    CentreNow(window, false);
    if (!window->findChild<QObject *>(QLatin1String(CentreWhenShown::kName), Qt::FindDirectChildrenOnly))
        new CentreWhenShown(window);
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
