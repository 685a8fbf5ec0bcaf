/*
 * Gives every ChartServices member a body that does nothing or answers false, 0 or an empty value,
 * and holds the one installed pointer behind Chart(). SetChart only stores the pointer; Chart()
 * reads it on each call and falls back to a single do-nothing instance while it is null, so
 * callers always get a reference to call through.
 */
#include "core/ChartServices.h"

namespace velmora {

// The switch names each of the four enumerators; the return after it is reached only for a value
// outside them, such as an integer cast to ChartTimer, and gives empty text.
QString TimerName(ChartTimer timer)
{
    switch (timer) {
    case ChartTimer::Timer1:
        return QStringLiteral("Timer1");
    case ChartTimer::CommsTimer:
        return QStringLiteral("CommsTimer");
    case ChartTimer::ReplayTimer:
        return QStringLiteral("ReplayTimer");
    case ChartTimer::TimerAnimate:
        return QStringLiteral("TimerAnimate");
    }
    return {};
}

ChartServices::~ChartServices() = default;

void ChartServices::UpdateStatusBar() {}
void ChartServices::UpdateCaption() {}
void ChartServices::UpdateRouteCombo() {}
void ChartServices::RouteReplaced() {}
void ChartServices::SetStatusPanelText(int, const QString &) {}

void ChartServices::SetRouteListVisible(bool) {}
void ChartServices::SetRouteListEnabled(bool) {}
void ChartServices::ClearRouteList() {}
void ChartServices::AddRouteListItem(const QString &) {}
void ChartServices::InsertRouteListItem(int, const QString &) {}
void ChartServices::RemoveRouteListItem(int) {}
void ChartServices::SetRouteListIndex(int) {}
QString ChartServices::RouteListText() const { return {}; }
void ChartServices::SetRouteListText(const QString &) {}

void ChartServices::EnableRouteMenus() {}
void ChartServices::DisableRouteMenus() {}
void ChartServices::AnimateMenusEnable() {}
void ChartServices::AnimateMenusDisable() {}
void ChartServices::SetMenuVisible(const QString &, bool) {}
void ChartServices::SetMenuEnabled(const QString &, bool) {}
void ChartServices::SetMenuChecked(const QString &, bool) {}
void ChartServices::SetMenuCaption(const QString &, const QString &) {}
bool ChartServices::MenuVisible(const QString &) const { return false; }
bool ChartServices::MenuEnabled(const QString &) const { return false; }
bool ChartServices::MenuChecked(const QString &) const { return false; }
QString ChartServices::MenuCaption(const QString &) const { return {}; }

void ChartServices::RefreshChart() {}
void ChartServices::DrawChart() {}
void ChartServices::RefreshThumbnail() {}
void ChartServices::LocatePoint(float, float) {}
void ChartServices::LocateGPS(float, float) {}
void ChartServices::CursorInfoText(const QString &, const QString &) {}

void ChartServices::Timer1Routine() {}
bool ChartServices::TimerEnabled(ChartTimer) const { return false; }
void ChartServices::SetTimerEnabled(ChartTimer, bool) {}
int ChartServices::TimerInterval(ChartTimer) const { return 0; }
void ChartServices::SetTimerInterval(ChartTimer, int) {}

void ChartServices::SetGpsDetailsVisible(bool) {}
void ChartServices::SetGpsLabelText(const QString &) {}
void ChartServices::SetSettingsButtonPicture(int, const QString &) {}

bool ChartServices::WindowMinimized() const { return false; }
QRect ChartServices::WindowGeometry() const { return {}; }
QRect ChartServices::ToolbarStripGeometry() const { return {}; }
void ChartServices::SetCrossPointer() {}

namespace {

// File-local and not owned: it stays null until SetChart is called, and nothing here deletes what
// it points to.
ChartServices *installed = nullptr;

ChartServices &NoWindow()
{
    // A function-local static, built on first use and kept until the program ends, so every call
    // while nothing is installed returns the same object.
    static ChartServices none;
    return none;
}

} // namespace

ChartServices &Chart()
{
    // The pointer is read anew on each call, so SetChart takes effect from the next call; a
    // reference taken earlier still refers to the object it named then.
    return installed ? *installed : NoWindow();
}

void SetChart(ChartServices *services)
{
    // Replaces any earlier pointer without notifying or deleting the object it pointed to.
    installed = services;
}

} // namespace velmora
