#pragma once
// The main window. It installs itself as the process's ChartServices while it exists, so the
// windows below it reach it through Chart() without including this header.

#include "core/ChartServices.h"
#include "platform/Folders.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QTimer;

namespace velmora {

class frmChart : public QMainWindow, public ChartServices {
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    // The load step: the start-up file check, then the rest of the start.
    void Form_Load(const Folders &folders);

    void UpdateStatusBar() override;
    void UpdateCaption() override;
    void UpdateRouteCombo() override;
    void RouteReplaced() override;
    void SetStatusPanelText(int panel, const QString &text) override;

    void SetRouteListVisible(bool visible) override;
    void SetRouteListEnabled(bool enabled) override;
    void ClearRouteList() override;
    void AddRouteListItem(const QString &text) override;
    void InsertRouteListItem(int index, const QString &text) override;
    void RemoveRouteListItem(int index) override;
    void SetRouteListIndex(int index) override;
    QString RouteListText() const override;
    void SetRouteListText(const QString &text) override;

    void EnableRouteMenus() override;
    void DisableRouteMenus() override;
    void AnimateMenusEnable() override;
    void AnimateMenusDisable() override;
    void SetMenuVisible(const QString &name, bool visible) override;
    void SetMenuEnabled(const QString &name, bool enabled) override;
    void SetMenuChecked(const QString &name, bool checked) override;
    void SetMenuCaption(const QString &name, const QString &caption) override;
    bool MenuVisible(const QString &name) const override;
    bool MenuEnabled(const QString &name) const override;
    bool MenuChecked(const QString &name) const override;
    QString MenuCaption(const QString &name) const override;

    void RefreshChart() override;
    void DrawChart() override;
    void RefreshThumbnail() override;
    void LocatePoint(float lat, float lon) override;
    void LocateGPS(float lat, float lon) override;
    void CursorInfoText(const QString &latText, const QString &lonText) override;

    void Timer1Routine() override;
    bool TimerEnabled(ChartTimer timer) const override;
    void SetTimerEnabled(ChartTimer timer, bool enabled) override;
    int TimerInterval(ChartTimer timer) const override;
    void SetTimerInterval(ChartTimer timer, int ms) override;

    void SetGpsDetailsVisible(bool visible) override;
    void SetGpsLabelText(const QString &text) override;
    void SetSettingsButtonPicture(int index, const QString &file) override;

    bool WindowMinimized() const override;
    QRect WindowGeometry() const override;
    QRect ToolbarStripGeometry() const override;
    void SetCrossPointer() override;

private:
    // Controls are found by their control names, so a missing one is simply passed over.
    QAction *Menu(const QString &name) const;
    QTimer *Timer(ChartTimer timer) const;
    QComboBox *RouteList() const;
};

} // namespace velmora
