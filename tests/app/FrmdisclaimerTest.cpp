/*
 * Tests the disclaimer window's load step against a scratch home made of three folders. Each test
 * gets a fresh fixture: SetUp creates program, config and pictures folders in a temporary
 * directory, and ScriptedMessages records the message boxes, read back through messages() and
 * texts(). Form_Load must be called first with a date pattern. A known pattern creates the
 * subfolders, fills the startup values and shows the thirty-line list; an empty one ends with one
 * message and writes no file.
 */
#include "app/Frmdisclaimer.h"

#include "TestSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class Disclaimer : public ::testing::Test {
protected:
    // The three folders exist before Form_Load runs, so the tests check only the subfolders it
    // adds under them.
    void SetUp() override
    {
        folders.programFolder = home.filePath(QStringLiteral("program"));
        folders.appDataFolder = home.filePath(QStringLiteral("config"));
        folders.picturesFolder = home.filePath(QStringLiteral("pictures"));
        for (const QString &f : {folders.programFolder, folders.appDataFolder, folders.picturesFolder})
            QDir().mkpath(f);
    }
    // Returns null when no child has that name and type, so tests assert on it before using it.
    template <typename T>
    T *child(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }

    QTemporaryDir home;
    Folders folders;
    test::ScriptedMessages messages;
    // Declared last, so the window is destroyed first, before messages and the temporary home it
    // used.
    Frmdisclaimer window;
};

TEST_F(Disclaimer, LoadMakesTheFoldersAndShowsThirtyLines)
{
    ASSERT_TRUE(window.Form_Load(folders, QStringLiteral("DD/MM/YYYY")));
    for (const char *sub : {"VelmoraFiles/Routes", "VelmoraFiles/Waypoints", "VelmoraFiles/Tracks",
                            "VelmoraFiles/Google Earth", "VelmoraFiles/My Dive Sites", "Grib Data"})
        EXPECT_TRUE(QDir(folders.programFolder).exists(QString::fromLatin1(sub))) << sub;
    EXPECT_TRUE(QDir(folders.appDataFolder).exists(QStringLiteral("VelmoraFiles")));
    EXPECT_TRUE(QDir(folders.picturesFolder).exists(QStringLiteral("Dive Sites")));
    EXPECT_EQ(Startup().DataFolder, folders.programFolder);
    EXPECT_EQ(Startup().DetectedDateFormat, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(State().AppDataFolder, folders.appDataFolder);
    EXPECT_GT(Startup().ScreenClientHeight, 0);

    auto *list = child<QListWidget>("List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 30);
    // Item 0 is blank, so counting from item 1 always opens a new paragraph before
    // paragraphLines.last() is first used.
    EXPECT_EQ(list->item(0)->text(), QString());
    // Seven paragraphs of 3, 5, 2, 2, 4, 4 and 3 lines, each line indented by 16 blanks.
    QList<int> paragraphLines;
    // A non-blank line after a blank one opens a new count at 0, which then goes up by one per
    // line; blank, A, B, blank, C gives {2, 1}.
    for (int i = 1; i < list->count(); ++i) {
        const QString line = list->item(i)->text();
        if (line.isEmpty())
            continue;
        // Checking character 16 as well makes the indent exactly 16 blanks, not 16 or more.
        EXPECT_TRUE(line.startsWith(QString(16, u' ')) && line[16] != u' ') << i;
        if (list->item(i - 1)->text().isEmpty())
            paragraphLines << 0;
        ++paragraphLines.last();
    }
    EXPECT_EQ(paragraphLines, (QList<int>{3, 5, 2, 2, 4, 4, 3}));
    // The last line is not blank, so the list ends on the seventh paragraph.
    EXPECT_FALSE(list->item(29)->text().isEmpty());
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Disclaimer, UnknownDatePatternEndsWithTheMessageAndTouchesNoFile)
{
    // An empty pattern counts as undetected.
    EXPECT_FALSE(window.Form_Load(folders, QString()));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("CANNOT DETECT THE REQUIRED TIME AND DATE SETTINGS\n\n")));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("      Short date Style dd/MM/yyyy")));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Velmora"));
    EXPECT_FALSE(QFile::exists(folders.appDataFolder + ConfigFilePath()));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Disclaimer, RestoreSettingsWritesTheDefaults)
{
    ASSERT_TRUE(window.Form_Load(folders, QStringLiteral("DD/MM/YYYY")));
    child<QAction>("mnuRestoreDefaults")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Settings restored to defaults")});
    // The written file has exactly the fixed size of one configuration record.
    EXPECT_EQ(test::ReadBytes(folders.appDataFolder + ConfigFilePath()).size(), ConfigurationRecord::RecordSize);
}

TEST_F(Disclaimer, ShiftClickAloneRevealsTidalDiamonds)
{
    ASSERT_TRUE(window.Form_Load(folders, QStringLiteral("DD/MM/YYYY")));
    auto *diamond = child<QAction>("mnuDiamond");
    EXPECT_FALSE(diamond->isVisible());
    // Shift together with Control leaves the item hidden; only Shift alone, here with the right
    // button, reveals it.
    QTest::mouseClick(window.centralWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(diamond->isVisible());
    QTest::mouseClick(window.centralWidget(), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(diamond->isVisible());
    bool opened = false;
    // The callback set here receives the action, so opened shows that the trigger reached the
    // editor.
    window.setDiamondEditor([&](QWidget *) { opened = true; });
    diamond->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(Disclaimer, AcceptAndDeclineHandOver)
{
    ASSERT_TRUE(window.Form_Load(folders, QStringLiteral("DD/MM/YYYY")));
    QSignalSpy accepted(&window, &Frmdisclaimer::accepted);
    QSignalSpy declined(&window, &Frmdisclaimer::declined);
    // Decline is clicked first; both buttons still work afterwards, and each emits its signal
    // once.
    child<QPushButton>("cmddecline")->click();
    EXPECT_EQ(declined.count(), 1);
    child<QPushButton>("cmdCCok")->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace velmora
