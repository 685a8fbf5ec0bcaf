/*
 * Checks three registry-style helpers: InstallPathFor gives the parent of a program folder,
 * RegWriteString puts a value into a SettingsStore under a key whose backslashes read back as
 * slashes, and GetAppDataFolder gives a folder path with no trailing slash.
 */
#include "core/RegApi.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

TEST(RegApi, InstallPathIsTheFolderThatHoldsTheProgramFolder)
{
    EXPECT_EQ(InstallPathFor(QStringLiteral("/opt/apps/velmora")), QStringLiteral("/opt/apps"));
    // A trailing slash changes nothing: "/opt/apps/velmora/" still gives "/opt/apps".
    EXPECT_EQ(InstallPathFor(QStringLiteral("/opt/apps/velmora/")), QStringLiteral("/opt/apps"));
    // A folder at the root gives "/" itself rather than an empty string.
    EXPECT_EQ(InstallPathFor(QStringLiteral("/velmora")), QStringLiteral("/"));
}

TEST(RegApi, RegistryValuesGoToTheUsersSettingsStore)
{
    QTemporaryDir dir;
    SettingsStore store(SettingsStore::DefaultPath(dir.path()));
    RegWriteString(RegistryRoot::LocalMachine, QStringLiteral("Software\\Velmora"), QStringLiteral("InstallPath"),
                   QStringLiteral("/opt/apps"), &store);
    // The key "Software\\Velmora" is read back as "Software/Velmora", so the backslashes are
    // stored as slashes.
    EXPECT_EQ(store.GetSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath")), QStringLiteral("/opt/apps"));

    // Without a store the write is quietly dropped, as a refused registry write was.
    SettingsStore::SetCurrent(nullptr);
    // No expectation follows; the test passes if this call returns normally with no current store.
    RegWriteString(RegistryRoot::LocalMachine, QStringLiteral("Software\\Velmora"), QStringLiteral("InstallPath"),
                   QStringLiteral("/x"));
}

TEST(RegApi, AppDataFolderHasNoTrailingSlash)
{
    const QString folder = GetAppDataFolder();
    EXPECT_FALSE(folder.endsWith(u'/'));
}
