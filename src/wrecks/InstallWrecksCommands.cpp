/*
 * Registers the three wreck windows by name as modal openers over the chart window. It also sets
 * the chart hook that loads the user's dive sites. Finally it gives the dive-site painter a source
 * that copies each stored site's name and position into a new mark list on every call.
 */
#include "wrecks/InstallWrecksCommands.h"

#include "overlays/Overlays.h"
#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckFilter.h"
#include "wrecks/frmWreckInfo.h"
#include "wrecks/UserDiveSites.h"

#include <QMainWindow>

namespace velmora {

void InstallWrecksCommands(QMainWindow &chart)
{
    ChartWindowHooks &hooks = ChartWindowServices();
    RegisterWindow(QStringLiteral("frmWreckInfo"), ModalOpener<frmWreckInfo>(chart));
    RegisterWindow(QStringLiteral("frmWreckFilter"), ModalOpener<frmWreckFilter>(chart));
    RegisterWindow(QStringLiteral("frmUserSites"), ModalOpener<frmUserSites>(chart));
    hooks.LoadUserSites = [] { LoadUserSites(); };
    SetUserSitesSource([] {
        // The list is rebuilt from UserSites each time the source is called, so it reflects the
        // sites as they stand at that call.
        QList<UserSiteMark> marks;
        const QList<UserSiteRecord> &sites = UserSites();
        marks.reserve(sites.size());
        for (const UserSiteRecord &site : sites)
            marks.append({site.name, site.latitude, site.longitude});
        return marks;
    });
}

} // namespace velmora
