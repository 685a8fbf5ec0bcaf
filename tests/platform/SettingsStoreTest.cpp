#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

TEST(SettingsStore, ValuesSurviveAReopenInTheIniFile)
{
    QTemporaryDir dir;
    const QString path = SettingsStore::DefaultPath(dir.path());
    EXPECT_TRUE(path.startsWith(dir.path() + QStringLiteral("/VelmoraFiles/")));
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("none")),
                  QStringLiteral("none"));
        store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("120"));
        store.setValue(QStringLiteral("Ports"), QStringLiteral("3"), QStringLiteral("/dev/ttyUSB0"));
        store.SaveSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath"), QStringLiteral("/opt"));
        store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Gone"), QStringLiteral("x"));
        store.DeleteSetting(QStringLiteral("Settings"), QStringLiteral("Gone"));
        EXPECT_TRUE(store.sync());
    }
    ASSERT_TRUE(QFile::exists(path));
    SettingsStore again(path);
    EXPECT_EQ(again.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left")), QStringLiteral("120"));
    EXPECT_EQ(again.value(QStringLiteral("Ports"), QStringLiteral("3")).toString(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(again.GetSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath")), QStringLiteral("/opt"));
    EXPECT_EQ(again.GetSetting(QStringLiteral("Settings"), QStringLiteral("Gone"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(SettingsStore, CurrentStoreIsForgottenWhenItGoes)
{
    QTemporaryDir dir;
    {
        SettingsStore store(SettingsStore::DefaultPath(dir.path()));
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}
