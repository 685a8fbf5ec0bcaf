/*
 * Finds the configuration folder, writes one text value into the settings store, and names the
 * folder above a program folder.
 */
#include "core/RegApi.h"

#include "platform/Folders.h"
#include "platform/SettingsStore.h"

namespace velmora {

QString GetAppDataFolder() { return SystemConfigFolder(); }

void RegWriteString(RegistryRoot, const QString &keyPath, const QString &valueName, const QString &value,
                    SettingsStore *store)
{
    if (!store)
        store = SettingsStore::Current();
    if (!store)
        return;
    QString section = keyPath;
    // Both key spellings reach one section. The root argument is not used.
    section.replace(u'\\', u'/');
    store->SaveSetting(section, valueName, value);
}

QString InstallPathFor(const QString &programFolder)
{
    QString folder = programFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return folder;
    // "/opt/velmora/" gives "/opt", and "/velmora" gives "/".
    return slash == 0 ? QStringLiteral("/") : folder.left(slash);
}

} // namespace velmora
