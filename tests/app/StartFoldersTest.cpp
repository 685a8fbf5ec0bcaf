// The folders a start takes: a folder that cannot be made is said once, naming it and why, and the
// program ends without writing anything; a lock of another machine is asked about.

#include "BuiltProgram.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The first message the built program shows, read from its log (the start logs what it shows),
// after "velmora.start: ".
QString FirstMessage(test::BuiltProgram &program)
{
    // Waiting for the closing sentence means the whole message has been logged before it is read;
    // on a timeout `value(0)` of an empty start log gives an empty string, so the comparison in
    // the caller fails instead of crashing.
    EXPECT_TRUE(program.waitForLog(QStringLiteral("It ends without changing anything.")))
        << program.log().toStdString();
    return program.startLog().value(0);
}

TEST(StartFolders, AHomeThatIsASymbolicLinkToNothingIsSaidOnce)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user"));
    const QString home = dir.filePath(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(user));
    // The link's target is never made, so the home is a symbolic link that points at nothing.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("unmounted")), home));
    const QStringList before = test::FolderSnapshot(dir.path());

    test::BuiltProgram program(user, {QStringLiteral("--home"), home, QStringLiteral("--config"),
                                      dir.filePath(QStringLiteral("config"))});
    EXPECT_EQ(FirstMessage(program),
              QStringLiteral("velmora.start: Velmora cannot make the folder %1/VelmoraFiles (%1: File exists; it is a "
                             "symbolic link to %2, which does not exist).\nIt ends without changing anything.")
                  .arg(home, dir.filePath(QStringLiteral("unmounted"))));
    // An unchanged snapshot shows the link was not followed: neither the target nor the
    // configuration folder was created.
    EXPECT_EQ(test::FolderSnapshot(dir.path()), before);
}

TEST(StartFolders, AHomeFolderTheUserCannotWriteIsSaidOnce)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(user));
    // Searchable, not writable, for the user the program runs as.
    test::HandOver(dir.path());
    const test::ReadOnlyFolder readOnly(user);
    const QStringList before = test::FolderSnapshot(dir.path());

    // With no `--home` or `--config`, the expected message shows that the folders are placed under
    // the user folder's `.local/share/velmora`.
    test::BuiltProgram program(user, {}, true);
    EXPECT_EQ(FirstMessage(program),
              QStringLiteral("velmora.start: Velmora cannot make the folder %1/.local/share/velmora/VelmoraFiles "
                             "(%1/.local: Permission denied).\nIt ends without changing anything.")
                  .arg(user));
    EXPECT_EQ(test::FolderSnapshot(dir.path()), before);
}

// Runs `TakeFolders` inside the test process instead of in a built program, and the pictures
// folder is shared with the home. The test scripts the answer to any question through `messages`
// and reads back what was shown there. `dir` is declared first, so it exists before the
// constructor body builds paths from it.
struct Start {
    QTemporaryDir dir;
    Folders folders;
    FolderLocks locks;
    test::ScriptedMessages messages;
    Start()
    {
        folders.programFolder = dir.filePath(QStringLiteral("home"));
        folders.appDataFolder = dir.filePath(QStringLiteral("config"));
        folders.picturesFolder = folders.programFolder;
    }
    // This returns false when the start is refused or cannot go on, and true when the folders are
    // held.
    bool take() { return TakeFolders(folders, QStringLiteral(VELMORA_PROGRAM_DIR), locks); }
};

TEST(StartFolders, ALockOfAnotherMachineIsAskedAboutAndTakenOverOnlyOnYes)
{
    // Each answer gets a fresh `Start`, so both runs meet the same untaken foreign lock.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "start anyway" : "end");
        Start t;
        const QString lock = FolderLocks::LockPath(t.folders.appDataFolder);
        // The lines are the process id, the program name, the host, the machine id and the boot
        // id. The host "chart-table" is not this machine, so the lock is asked about. Because the
        // file was just written, the message says "less than a minute ago".
        test::WriteBytes(lock, "4242\nvelmora\nchart-table\n0123456789abcdef\nboot\n");
        const QStringList before = test::FolderSnapshot(t.dir.path());
        t.messages.answer(answer);

        EXPECT_EQ(t.take(), answer == MessageAnswer::Yes);
        ASSERT_EQ(t.messages.messages().size(), 1) << t.messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(t.messages.messages()[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(t.messages.texts()[0].startsWith(
            QStringLiteral("The folder %1 was locked less than a minute ago by a Velmora on the machine "
                           "\"chart-table\" (lock file %2).")
                .arg(t.folders.appDataFolder, lock)));
        // Answering No must leave every file exactly as it was.
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
            continue;
        }
        const QString pid = QString::number(QCoreApplication::applicationPid());
        // Answering Yes takes the lock over: its first line becomes this process's id. The start
        // then goes on to seed the home, which creates `Charts`.
        EXPECT_TRUE(test::ReadBytes(lock).startsWith(pid.toUtf8() + '\n'));
        EXPECT_TRUE(QFileInfo::exists(t.folders.programFolder + QStringLiteral("/Charts")));
    }
}

TEST(StartFolders, ASampleAreaThatCannotBeCopiedIsSaidOnceAndLeavesTheHomeAsItWas)
{
    Start t;
    // A file where the sample area puts a folder.
    test::WriteBytes(t.folders.programFolder + QStringLiteral("/Grib Data"), "in the way");
    const QStringList before = test::FolderSnapshot(t.dir.path());

    EXPECT_FALSE(t.take());
    EXPECT_EQ(t.messages.texts(),
              QStringList(QStringLiteral("Velmora cannot copy the sample sea area into the folder %1 (%1/Grib Data: "
                                         "File exists; it is a file, not a folder).\nIt ends without changing "
                                         "anything.")
                              .arg(t.folders.programFolder)));
    // An unchanged snapshot shows that the failed copy left nothing partly written in the home.
    EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
}

} // namespace
} // namespace velmora
