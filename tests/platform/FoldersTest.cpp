/*
 * Checks how Folders::Resolve picks the program and app-data folders from the argument list, an
 * environment map and system defaults, how SeedProgramFolder copies a bundled tree into a program
 * folder, and how MakeFolder reports why a folder could not be made. Resolve takes the arguments
 * and a QProcessEnvironment as parameters, so each test can choose every source per call. Seeding
 * and folder-making work inside QTemporaryDir folders. The MakeFolder refusals run in a child
 * process that gives up root, so that folder permissions apply.
 */
#include "TestSupport.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

TEST(Folders, CommandLineBeatsEnvironmentBeatsSystem)
{
    QProcessEnvironment env;
    // The trailing slash is stripped on the way out, as the third Resolve shows: "/tmp/env-home/"
    // comes back as "/tmp/env-home".
    env.insert(QStringLiteral("VELMORA_HOME"), QStringLiteral("/tmp/env-home/"));

    // With both --home and VELMORA_HOME set, the argument wins.
    Folders f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--home"), QStringLiteral("/tmp/cli-home")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/cli-home"));

    // The --home=value form is taken too, and repeated trailing slashes are stripped:
    // "/tmp/eq-home//" gives "/tmp/eq-home".
    f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--home=/tmp/eq-home//")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/eq-home"));

    f = Folders::Resolve({QStringLiteral("velmora")}, env);
    EXPECT_EQ(f.programFolder, QStringLiteral("/tmp/env-home"));

    // With an empty environment and no argument, the system folder is used, and its last component
    // is "velmora".
    f = Folders::Resolve({QStringLiteral("velmora")}, QProcessEnvironment());
    EXPECT_EQ(f.programFolder, SystemProgramFolder());
    EXPECT_TRUE(f.programFolder.endsWith(QStringLiteral("/velmora")));

    // --config sets the app-data folder on its own, apart from the program folder.
    f = Folders::Resolve({QStringLiteral("velmora"), QStringLiteral("--config"), QStringLiteral("/tmp/cfg")}, env);
    EXPECT_EQ(f.appDataFolder, QStringLiteral("/tmp/cfg"));
}

TEST(Folders, NoFolderIsEmptyOrEndsWithASlash)
{
    const Folders f = Folders::Resolve({QStringLiteral("velmora")}, QProcessEnvironment());
    // Each folder is non-empty, absolute and has no trailing slash, so callers can append "/name"
    // without doubling the slash.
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

    // The first seed into an empty home copies every bundled file and keeps the subfolders.
    ASSERT_TRUE(SeedProgramFolder(home.path(), bundle.path()));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("Charts/Sample Chart.l35"))), QByteArray("db"));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("TS/UK.hc"))), QByteArray("hc"));

    // A folder that has its charts keeps what the user changed.
    test::WriteBytes(home.filePath(QStringLiteral("TS/UK.hc")), "edited");
    // Removing the file leaves the Charts folder in place, so the second seed finds a folder that
    // has charts and copies nothing: the edit stays and the sample is not put back.
    QFile::remove(home.filePath(QStringLiteral("Charts/Sample Chart.l35")));
    ASSERT_TRUE(SeedProgramFolder(home.path(), bundle.path()));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("TS/UK.hc"))), QByteArray("edited"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Charts/Sample Chart.l35"))));

    // Nothing bundled is not a failure.
    QTemporaryDir empty, other;
    // An empty bundle gives success and creates nothing, not even Charts.
    EXPECT_TRUE(SeedProgramFolder(other.path(), empty.path()));
    EXPECT_FALSE(QDir(other.path()).exists(QStringLiteral("Charts")));
}

// What stands in the way of a folder, in the system's words, and which folder could not be made.
TEST(Folders, AFolderThatCannotBeMadeIsNamedWithTheReason)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    test::WriteBytes(d + QStringLiteral("/file"), "x");
    // QFile::link(target, link): "dangling" points at "unmounted", which is never made.
    ASSERT_TRUE(QFile::link(d + QStringLiteral("/unmounted"), d + QStringLiteral("/dangling")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("/file"), d + QStringLiteral("/to-file")));
    ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("/locked")));
    struct Case {
        const char *what;
        QString path;
        QString why;
    };
    const Case cases[] = {
        {"a symbolic link to nothing", d + QStringLiteral("/dangling/VelmoraFiles"),
         QStringLiteral("%1/dangling: File exists; it is a symbolic link to %1/unmounted, which does not exist")
             .arg(d)},
        {"a symbolic link to a file", d + QStringLiteral("/to-file"),
         d + QStringLiteral("/to-file: File exists; it is a symbolic link to %1/file, which is not a folder").arg(d)},
        {"a file in the way", d + QStringLiteral("/file/a/b"),
         d + QStringLiteral("/file: File exists; it is a file, not a folder")},
        {"a folder the user may not write", d + QStringLiteral("/locked/a/b"),
         d + QStringLiteral("/locked/a: Permission denied")},
    };
    test::HandOver(d);
    // The optional lets the read-only state end at locked.reset(), before the check that nothing
    // was made inside.
    std::optional<test::ReadOnlyFolder> locked(std::in_place, d + QStringLiteral("/locked"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // As an ordinary user: root may write any folder.
        const auto why = test::RunInChildProcess([&] {
            // A child that cannot give up root exits with 6 instead of returning MakeFolder's
            // text.
            if (!test::GiveUpRoot())
                _exit(6);
            // MakeFolder gives an empty string on success. Otherwise it names the first path that
            // stands in the way and why: for /file/a/b it names /file, not the full path.
            return MakeFolder(c.path).toUtf8();
        });
        ASSERT_TRUE(why);
        EXPECT_EQ(QString::fromUtf8(*why), c.why);
    }
    locked.reset();
    // The refused make under locked left no partial "a" behind.
    EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("/locked/a")));

    QStringList made;
    // A trailing slash is accepted, and made receives each folder created, outermost first.
    EXPECT_EQ(MakeFolder(d + QStringLiteral("/new/a/"), &made), QString());
    EXPECT_EQ(made, QStringList({d + QStringLiteral("/new"), d + QStringLiteral("/new/a")}));
    // The folder exists now, so the call succeeds and appends nothing: made still holds 2.
    EXPECT_EQ(MakeFolder(d + QStringLiteral("/new/a"), &made), QString());
    EXPECT_EQ(made.size(), 2);
}

// A seed that fails part way leaves no half area behind, so the next start seeds it whole.
TEST(Folders, AFailedSeedTakesBackWhatItCopied)
{
    QTemporaryDir bundle, home;
    test::WriteBytes(bundle.filePath(QStringLiteral("Charts/Sample Chart.l35")), "db");
    test::WriteBytes(bundle.filePath(QStringLiteral("Charts/Sub/Detail.l35")), "db");
    test::WriteBytes(bundle.filePath(QStringLiteral("Polars.mdb")), "mdb");
    test::WriteBytes(bundle.filePath(QStringLiteral("TS/UK.hc")), "hc");
    // A file named TS sits where the bundle needs a folder, so the seed fails when it reaches TS.
    test::WriteBytes(home.filePath(QStringLiteral("TS")), "a file where a folder goes");

    QString why;
    EXPECT_FALSE(SeedProgramFolder(home.path(), bundle.path(), &why));
    // why uses the same wording as MakeFolder for the path in the way.
    EXPECT_EQ(why, home.filePath(QStringLiteral("TS: File exists; it is a file, not a folder")));
    // Nothing from the bundle is left behind. The only entry is the user's own TS file, which the
    // rollback does not touch.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("TS")});

    // With the obstacle gone, the next seed copies the whole tree, nested Charts/Sub included.
    QFile::remove(home.filePath(QStringLiteral("TS")));
    EXPECT_TRUE(SeedProgramFolder(home.path(), bundle.path(), &why));
    EXPECT_EQ(test::ReadBytes(home.filePath(QStringLiteral("Charts/Sub/Detail.l35"))), QByteArray("db"));
}
