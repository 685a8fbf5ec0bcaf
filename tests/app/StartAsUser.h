#pragma once
// The program started in the test's own process as a user starts it, on folders of its own: the
// sample area seeded, the disclaimer shown and accepted, the main window loaded.

#include "ProgramStart.h"

#include "app/Frmdisclaimer.h"
#include "platform/Folders.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::test {

// Starts on "<base>/home", "<base>/config" and "<base>/pictures", made when missing; `start` holds
// the started program. A program in `start` before is ended first by its owner, which also puts
// back what a new process would begin with.
inline void StartAsUser(const QString &base, Folders &folders, std::unique_ptr<ProgramStart> &start)
{
    folders = {base + QStringLiteral("/home"), base + QStringLiteral("/config"), base + QStringLiteral("/pictures")};
    for (const QString &f : {folders.programFolder, folders.appDataFolder, folders.picturesFolder})
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_TRUE(SeedProgramFolder(folders.programFolder, BundledSampleFolder(QStringLiteral(VELMORA_PROGRAM_DIR))));
    start = std::make_unique<ProgramStart>(folders);
    ASSERT_TRUE(start->Start(QStringLiteral("DD/MM/YYYY")));
    start->disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
    ASSERT_NE(start->chart(), nullptr);
}

} // namespace velmora::test
