/*
 * Tests drive the port copy dialog through its named widgets. Clicking a source file in fillist
 * lists its ports in List1, and each click on a port appends it to List2. Clicking a file in
 * fileDestName fills the name box, and cmdCopy appends the chosen records to the named file in the
 * tide folder. The fixture writes three area files and a leftover work file into a temporary
 * program folder before opening the dialog. ScriptedMessages catches message boxes so tests can
 * check them, and records are compared as raw 197-byte slices of the files.
 */
#include "tides/PortRecordOperations.h"
#include "tides/frmHCcopy.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class PortCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        QList<HarmonicConstantsRecord> a;
        for (int i = 1; i <= 3; ++i)
            a.append(test::NamedPort(QStringLiteral("P%1").arg(i), QString::number(i)));
        a[1].UserDepth = 3.5f; // copied whole, depth included
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("A.hc")), a));
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("B.hc")),
                                            {test::NamedPort(QStringLiteral("Q1")), test::NamedPort(QStringLiteral("Q2"))}));
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("my.area.hc")), {}));
        // A gathering left from an earlier session.
        ASSERT_TRUE(test::WriteHarmonicFile(WorkFilePath(program.path()), {test::NamedPort(QStringLiteral("Stale"))}));
        // The dialog is opened only after every file exists, so its lists show them.
        open();
    }

    void open()
    {
        // Assigning a new dialog destroys the previous one, so a later call to open() starts fresh
        // with empty lists.
        copier = std::make_unique<frmHCcopy>(program.path());
        copier->show();
    }

    QString file(const QString &name) const { return AreaFilePath(program.path(), name); }
    QListWidget *list(const char *name) const { return copier->findChild<QListWidget *>(QString::fromLatin1(name)); }
    QStringList texts(const char *name) const
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->item(i)->text();
        return out;
    }
    void click(const char *listName, const QString &text)
    {
        QListWidget *l = list(listName);
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        // Clicks the centre of the item's rectangle on the viewport, so the dialog must be shown
        // for the rectangle to be valid.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.front()).center());
    }
    void save() { copier->findChild<QPushButton *>(QStringLiteral("cmdCopy"))->click(); }
    QLineEdit *name() const { return copier->findChild<QLineEdit *>(QStringLiteral("txtName")); }
    // k is 1-based: record 4 is the 197 bytes starting at offset 591.
    QByteArray record(const QString &fileName, int k) const
    {
        return test::ReadBytes(file(fileName)).mid((k - 1) * 197, 197);
    }

    QTemporaryDir program;
    test::ScriptedMessages messages;
    std::unique_ptr<frmHCcopy> copier;
};

TEST_F(PortCopy, AppendsTheChosenPortsInTheOrderChosen)
{
    EXPECT_EQ(copier->windowTitle(), QStringLiteral(" Ports Copy Utility"));
    // Opening the dialog removes the work file written in SetUp.
    EXPECT_FALSE(QFile::exists(WorkFilePath(program.path())));
    EXPECT_EQ(texts("fillist"), (QStringList{"A.hc", "B.hc", "my.area.hc"}));
    EXPECT_EQ(texts("fileDestName"), texts("fillist"));

    const QByteArray a = test::ReadBytes(file(QStringLiteral("A.hc")));
    click("fillist", QStringLiteral("A.hc"));
    EXPECT_EQ(texts("List1"), (QStringList{"P1", "P2", "P3"}));
    click("List1", QStringLiteral("P2"));
    // A second click on the same port adds it again, so duplicates are allowed.
    click("List1", QStringLiteral("P2"));
    click("fillist", QStringLiteral("B.hc"));
    EXPECT_EQ(texts("List1"), (QStringList{"Q1", "Q2"}));
    click("List1", QStringLiteral("Q1"));
    EXPECT_EQ(texts("List2"), (QStringList{"P2", "P2", "Q1"}));

    // Choosing the destination empties the chosen list on screen only.
    click("fileDestName", QStringLiteral("A.hc"));
    EXPECT_TRUE(texts("List2").isEmpty());
    EXPECT_EQ(name()->text(), QStringLiteral("A"));
    save();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(copier->result(), QDialog::Accepted);
    const QByteArray after = test::ReadBytes(file(QStringLiteral("A.hc")));
    // Three original records plus three appended gives 6 × 197 bytes.
    ASSERT_EQ(after.size(), 6 * 197);
    EXPECT_EQ(after.left(3 * 197), a);
    // P2 is A's second record, at offset 197, and it appears twice because it was clicked twice.
    EXPECT_EQ(record(QStringLiteral("A.hc"), 4), a.mid(197, 197));
    EXPECT_EQ(record(QStringLiteral("A.hc"), 5), a.mid(197, 197));
    EXPECT_EQ(record(QStringLiteral("A.hc"), 6), record(QStringLiteral("B.hc"), 1));
}

TEST_F(PortCopy, DestinationNamesAreBareNamesInTheTideFolder)
{
    click("fillist", QStringLiteral("B.hc"));
    click("List1", QStringLiteral("Q2"));
    click("fileDestName", QStringLiteral("my.area.hc"));
    // The name box takes the text before the first dot, so "my.area.hc" gives "my".
    EXPECT_EQ(name()->text(), QStringLiteral("my"));

    const struct {
        const char *typed;
        const char *message; // nullptr: saved
        const char *created;
    } cases[] = {{"   ", "No file name", nullptr},
                 {"../escape", "", nullptr},
                 {"sub/dir", "", nullptr},
                 {"back\\slash", "", nullptr},
                 {"..", "", nullptr},
                 {" new.hc ", nullptr, "new.hc.hc"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        name()->setText(QString::fromLatin1(c.typed));
        save();
        if (c.message) {
            ASSERT_EQ(messages.messages().size(), 1);
            if (*c.message) {
                EXPECT_EQ(messages.texts()[0], QString::fromLatin1(c.message));
            }
            EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Velmora"));
            EXPECT_NE(copier->result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(messages.messages().isEmpty());
            // Only Q2 was chosen, so the created file holds exactly B's second record.
            EXPECT_EQ(test::ReadBytes(file(QString::fromLatin1(c.created))), record(QStringLiteral("B.hc"), 2));
        }
    }
    // Nothing landed outside the tide folder.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"TS"});
    // scratch.hc is listed again here although it was gone when the dialog opened, so copying
    // leaves a work file behind.
    EXPECT_EQ(QDir(TideFolder(program.path())).entryList({QStringLiteral("*.hc")}, QDir::Files),
              (QStringList{"A.hc", "B.hc", "my.area.hc", "new.hc.hc", "scratch.hc"}));
}

TEST_F(PortCopy, SavingNothingCreatesAnEmptyFileAndKeepsAnExistingOne)
{
    // Saving onto an existing file with nothing chosen must leave its bytes unchanged.
    const QByteArray b = test::ReadBytes(file(QStringLiteral("B.hc")));
    name()->setText(QStringLiteral("B"));
    save();
    EXPECT_EQ(copier->result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadBytes(file(QStringLiteral("B.hc"))), b);

    // A fresh dialog, so nothing carries over from the first save.
    open();
    name()->setText(QStringLiteral("Fresh"));
    save();
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Fresh.hc"))));
    EXPECT_EQ(QFileInfo(file(QStringLiteral("Fresh.hc"))).size(), 0);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Cancel rejects the dialog even with a port chosen and a name typed.
TEST_F(PortCopy, CancelWritesNothing)
{
    click("fillist", QStringLiteral("A.hc"));
    click("List1", QStringLiteral("P1"));
    name()->setText(QStringLiteral("Other"));
    copier->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    EXPECT_EQ(copier->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Other.hc"))));
}

} // namespace
} // namespace velmora
