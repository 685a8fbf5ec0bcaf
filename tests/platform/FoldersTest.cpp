#include "TestSupport.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

TEST(Folders, CommandLineBeatsEnvironmentBeatsSystem)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("VELMORA_HOME"), QStringLiteral("/tmp/env-home/"));

    Folders f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--home"), QStringLiteral("/tmp/cli-home")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/cli-home"));

    f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--home=/tmp/eq-home//")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/eq-home"));

    f = Folders::Resolve({QStringLiteral("velmora")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/env-home"));

    f = Folders::Resolve({QStringLiteral("velmora")}, QProcessEnvironment());
    EXPECT_EQ(f.programFolder, SystemProgramFolder());
    EXPECT_TRUE(f.programFolder.endsWith(QStringLiteral("/velmora")));

    f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--config"), QStringLiteral("/tmp/cfg")}, env);
    EXPECT_EQ(f.appDataFolder, QStringLiteral("/tmp/cfg"));
}

TEST(Folders, NoFolderIsEmptyOrEndsWithASlash)
{
    const Folders f = Folders::Resolve({QStringLiteral("velmora")}, QProcessEnvironment());
    for (const QString &folder : {f.programFolder, f.appDataFolder, f.picturesFolder}) {
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_FALSE(folder.endsWith(u'/')) << folder.toStdString();
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    }
}

TEST(Folders, SeedCopiesTheSampleOnlyIntoAFolderWithoutCharts)
{
    QTemporaryDir bundle, home;
    test::WriteBytes(bundle.filePath(QStringLiteral("Charts/Sample Chart.l35")), "db");
    test::WriteBytes(bundle.filePath(QStringLiteral("TS/UK.hc")), "hc");

    ASSERT_TRUE(SeedProgramFolder(home.path(), bundle.path()));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("Charts/Sample Chart.l35"))), QByteArray("db"));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("TS/UK.hc"))), QByteArray("hc"));

    // A folder that has its charts keeps what the user changed.
    test::WriteBytes(home.filePath(QStringLiteral("TS/UK.hc")), "edited");
    QFile::remove(home.filePath(QStringLiteral("Charts/Sample Chart.l35")));
    ASSERT_TRUE(SeedProgramFolder(home.path(), bundle.path()));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("TS/UK.hc"))), QByteArray("edited"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Charts/Sample Chart.l35"))));

    // Nothing bundled is not a failure.
    QTemporaryDir empty, other;
    EXPECT_TRUE(SeedProgramFolder(other.path(), empty.path()));
    EXPECT_FALSE(QDir(other.path()).exists(QStringLiteral("Charts")));
}
