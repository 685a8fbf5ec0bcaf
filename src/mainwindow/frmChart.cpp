#include "mainwindow/frmChart.h"

#include "core/RegApi.h"
#include "core/StartupValues.h"
#include "settings/FirstRunSetup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace velmora {

frmChart::frmChart(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Velmora"));
    SetChart(this);
}

void frmChart::Form_Load(const Folders &folders)
{
    FirstRunSetup({folders.appDataFolder, folders.programFolder, Startup().DataFolder});
    RegWriteString(RegistryRoot::LocalMachine, QStringLiteral("Software\\Velmora"), QStringLiteral("InstallPath"),
                   InstallPathFor(folders.programFolder));
}

frmChart::~frmChart()
{
    // Never leave Chart() pointing at a destroyed window.
    if (&Chart() == this)
        SetChart(nullptr);
}

QAction *frmChart::Menu(const QString &name) const
{
    if (auto *action = findChild<QAction *>(name))
        return action;
    // A menu with items of its own is reached through the action that opens it.
    if (auto *menu = findChild<QMenu *>(name))
        return menu->menuAction();
    return nullptr;
}

QTimer *frmChart::Timer(ChartTimer timer) const
{
    return findChild<QTimer *>(TimerName(timer));
}

QComboBox *frmChart::RouteList() const
{
    return findChild<QComboBox *>(QStringLiteral("cmbRoute"));
}

void frmChart::UpdateStatusBar() {}
void frmChart::UpdateCaption() {}
void frmChart::RouteReplaced() {}

void frmChart::UpdateRouteCombo() {}
void frmChart::SetStatusPanelText(int, const QString &) {}

void frmChart::SetRouteListVisible(bool visible)
{
    if (auto *list = RouteList())
        list->setVisible(visible);
}

void frmChart::SetRouteListEnabled(bool enabled)
{
    if (auto *list = RouteList())
        list->setEnabled(enabled);
}

void frmChart::ClearRouteList()
{
    if (auto *list = RouteList()) {
        list->clear();
        list->clearEditText();
    }
}

void frmChart::AddRouteListItem(const QString &text)
{
    if (auto *list = RouteList())
        list->addItem(text);
}

void frmChart::InsertRouteListItem(int index, const QString &text)
{
    if (auto *list = RouteList())
        list->insertItem(index, text);
}

void frmChart::RemoveRouteListItem(int index)
{
    if (auto *list = RouteList())
        list->removeItem(index);
}

void frmChart::SetRouteListIndex(int index)
{
    if (auto *list = RouteList())
        list->setCurrentIndex(index);
}

QString frmChart::RouteListText() const
{
    const auto *list = RouteList();
    return list ? list->currentText() : QString();
}

void frmChart::SetRouteListText(const QString &text)
{
    if (auto *list = RouteList())
        list->setCurrentText(text);
}

void frmChart::EnableRouteMenus() {}
void frmChart::DisableRouteMenus() {}
void frmChart::AnimateMenusEnable() {}
void frmChart::AnimateMenusDisable() {}

void frmChart::SetMenuVisible(const QString &name, bool visible)
{
    if (auto *item = Menu(name))
        item->setVisible(visible);
}

void frmChart::SetMenuEnabled(const QString &name, bool enabled)
{
    if (auto *item = Menu(name))
        item->setEnabled(enabled);
}

void frmChart::SetMenuChecked(const QString &name, bool checked)
{
    if (auto *item = Menu(name)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

void frmChart::SetMenuCaption(const QString &name, const QString &caption)
{
    if (auto *item = Menu(name))
        item->setText(caption);
}

bool frmChart::MenuVisible(const QString &name) const
{
    const auto *item = Menu(name);
    return item && item->isVisible();
}

bool frmChart::MenuEnabled(const QString &name) const
{
    const auto *item = Menu(name);
    return item && item->isEnabled();
}

bool frmChart::MenuChecked(const QString &name) const
{
    const auto *item = Menu(name);
    return item && item->isChecked();
}

QString frmChart::MenuCaption(const QString &name) const
{
    const auto *item = Menu(name);
    return item ? item->text() : QString();
}

void frmChart::RefreshChart() {}
void frmChart::DrawChart() {}
void frmChart::RefreshThumbnail() {}
void frmChart::LocatePoint(float, float) {}
void frmChart::LocateGPS(float, float) {}
void frmChart::CursorInfoText(const QString &, const QString &) {}

void frmChart::Timer1Routine() {}

bool frmChart::TimerEnabled(ChartTimer timer) const
{
    const auto *t = Timer(timer);
    return t && t->isActive();
}

void frmChart::SetTimerEnabled(ChartTimer timer, bool enabled)
{
    auto *t = Timer(timer);
    if (!t)
        return;
    // Enabling a running timer leaves its count-down alone.
    if (!enabled)
        t->stop();
    else if (!t->isActive())
        t->start();
}

int frmChart::TimerInterval(ChartTimer timer) const
{
    const auto *t = Timer(timer);
    return t ? t->interval() : 0;
}

void frmChart::SetTimerInterval(ChartTimer timer, int ms)
{
    if (auto *t = Timer(timer))
        t->setInterval(ms);
}

void frmChart::SetGpsDetailsVisible(bool visible)
{
    if (auto *frame = findChild<QWidget *>(QStringLiteral("Frame1")))
        frame->setVisible(visible);
}

void frmChart::SetGpsLabelText(const QString &text)
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblGPS")))
        label->setText(text);
}

void frmChart::SetSettingsButtonPicture(int, const QString &) {}

bool frmChart::WindowMinimized() const
{
    return isMinimized();
}

QRect frmChart::WindowGeometry() const
{
    return frameGeometry();
}

QRect frmChart::ToolbarStripGeometry() const
{
    const auto *strip = findChild<QWidget *>(QStringLiteral("Picture1"));
    return strip ? strip->geometry() : QRect();
}

void frmChart::SetCrossPointer()
{
    setCursor(Qt::CrossCursor);
}

} // namespace velmora
