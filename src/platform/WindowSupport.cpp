#include "platform/WindowSupport.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPersistentModelIndex>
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

// Keeps a window's detail boxes on the selected row of a list. Space selects the current row
// without moving it, and a key moves the current row and its selection in either order, so
// both changes are watched; a row followed once is not followed again for the other signal.
class SelectedRowFollower : public QObject {
public:
    SelectedRowFollower(QListWidget *list, std::function<void(int)> follow, std::function<void()> cleared)
        : QObject(list)
        , m_list(list)
        , m_follow(std::move(follow))
        , m_cleared(std::move(cleared))
    {
        connect(list, &QListWidget::itemSelectionChanged, this, [this] {
            if (m_list->selectedItems().isEmpty()) {
                m_followed = QPersistentModelIndex();
                if (m_cleared)
                    m_cleared();
                return;
            }
            followCurrent();
        });
        connect(list, &QListWidget::currentRowChanged, this, [this] { followCurrent(); });
        // A click on the row already shown shows it afresh, over what was typed into the boxes;
        // a click that selected its row has been followed on the way.
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            if (!item->isSelected() || (m_followed == m_list->currentIndex() && m_followedAtPress != m_followed))
                return;
            m_followed = m_list->currentIndex();
            m_follow(m_list->row(item));
        });
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The focus cursor stands on a row without selecting it, and a key that leads to that
        // same row would move nothing and select nothing: it is selected first, so the key
        // then goes on from a selected row as every later key does.
        if (watched == m_list && event->type() == QEvent::KeyPress
            && MovesTheCursor(*static_cast<QKeyEvent *>(event))) {
            QListWidgetItem *current = m_list->currentItem();
            if (current && m_list->selectedItems().isEmpty())
                current->setSelected(true);
        }
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
            m_followedAtPress = m_followed;
        return false;
    }

private:
    static bool MovesTheCursor(const QKeyEvent &key)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            // A typed letter looks for a row that begins with it.
            return !key.text().isEmpty() && key.text().front().isPrint() && key.text().front() != u' ';
        }
    }

    void followCurrent()
    {
        const QListWidgetItem *current = m_list->currentItem();
        if (!current || !current->isSelected() || m_followed == m_list->currentIndex())
            return;
        m_followed = m_list->currentIndex();
        m_follow(m_list->currentRow());
    }

    QListWidget *m_list;
    std::function<void(int)> m_follow;
    std::function<void()> m_cleared;
    // The row followed last, and when the mouse button last went down; a refill or a removal
    // leaves them invalid.
    QPersistentModelIndex m_followed;
    QPersistentModelIndex m_followedAtPress;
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

void FollowSelectedRow(QListWidget *list, const std::function<void(int row)> &follow,
                       const std::function<void()> &cleared)
{
    new SelectedRowFollower(list, follow, cleared);
}

} // namespace velmora
