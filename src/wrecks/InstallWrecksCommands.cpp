#include "wrecks/InstallWrecksCommands.h"

#include "overlays/Overlays.h"
#include "records/ChartWindowHooks.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckFilter.h"
#include "wrecks/frmWreckInfo.h"
#include "wrecks/UserDiveSites.h"

#include <QMainWindow>
#include <QPointer>

namespace velmora {

namespace {

template <typename Window>
void OpenModal(QMainWindow *chart)
{
    Window window(chart);
    window.exec();
}

} // namespace

void InstallWrecksCommands(QMainWindow &chart)
{
    ChartWindowHooks &hooks = ChartWindowServices();
    QPointer<QMainWindow> owner(&chart);
    hooks.OpenWindow.insert(QStringLiteral("frmWreckInfo"), [owner] { OpenModal<frmWreckInfo>(owner); });
    hooks.OpenWindow.insert(QStringLiteral("frmWreckFilter"), [owner] { OpenModal<frmWreckFilter>(owner); });
    hooks.OpenWindow.insert(QStringLiteral("frmUserSites"), [owner] { OpenModal<frmUserSites>(owner); });
    hooks.LoadUserSites = [] { LoadUserSites(); };
    SetUserSitesSource([] {
        QList<UserSiteMark> marks;
        const QList<UserSiteRecord> &sites = UserSites();
        marks.reserve(sites.size());
        for (const UserSiteRecord &site : sites)
            marks.append({site.name, site.latitude, site.longitude});
        return marks;
    });
}

} // namespace velmora
