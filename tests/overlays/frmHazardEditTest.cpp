// The hazard-area window driven by its control names, with scripted messages and file choices.

#include "overlays/frmHazardEdit.h"

#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "platform/TextEditor.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Each test gets a temporary data folder containing VelmoraFiles/Waypoints, a default
// configuration whose waypoint folder points there, and an empty hazard list. File dialogs are
// answered from m_choices in order, and every request to save or open is recorded in m_saves.
// Opening in a text editor only records the path and reports success. TearDown removes both hooks
// and empties the hazard area, so no later test meets a lambda bound to a dead fixture.
class HazardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the folder is made and before the default configuration is built from it.
        Startup().DataFolder = m_dir.path();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles/Waypoints")));
        Configuration() = DefaultConfiguration(m_dir.path(), m_dir.path());
        Configuration().WaypointFolder.setText(folder());
        HazardArea() = EmptyHazardList();
        frmHazardEdit::SetFileChooser([this](bool save, const QString &, const QString &) {
            m_saves << save;
            // Once the queue runs out, the window is given an empty name.
            return m_choices.isEmpty() ? QString() : m_choices.takeFirst();
        });
        TextEditor::SetHandler([this](const QString &path) {
            m_opened << path;
            return true;
        });
    }
    void TearDown() override
    {
        frmHazardEdit::SetFileChooser({});
        TextEditor::SetHandler({});
        HazardArea() = EmptyHazardList();
    }
    // Ends in a slash, so tests can append file names directly.
    QString folder() const { return m_dir.filePath(QStringLiteral("VelmoraFiles/Waypoints/")); }
    template <typename T>
    T *child(frmHazardEdit &w, const char *name)
    {
        // Finds a control by its object name; when the name is missing, the failure is recorded
        // with that name and null is returned.
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void type(frmHazardEdit &w, const QString &lat, const QString &lon)
    {
        child<QLineEdit>(w, "txtLat")->setText(lat);
        child<QLineEdit>(w, "txtLong")->setText(lon);
    }
    // Sets both the current row and the selection, since the window's commands may read either;
    // the row must exist.
    void select(frmHazardEdit &w, int row)
    {
        QListWidget *list = child<QListWidget>(w, "List1");
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
    QStringList rows(frmHazardEdit &w)
    {
        QStringList r;
        QListWidget *list = child<QListWidget>(w, "List1");
        for (int i = 0; i < list->count(); ++i)
            r << list->item(i)->text();
        return r;
    }

    QTemporaryDir m_dir;
    // Collects every message box the window shows, with its text, title and icon, and gives queued
    // answers to the questions.
    test::ScriptedMessages m_messages;
    QStringList m_choices;
    QList<bool> m_saves;
    QStringList m_opened;
};

// The count label reads "N Waypoints", and the unsaved-changes label appears with the first
// addition.
TEST_F(HazardWindow, AddChangeDeleteAndTheMarker)
{
    frmHazardEdit w;
    QLabel *count = child<QLabel>(w, "lblNumPoints");
    EXPECT_TRUE(child<QLabel>(w, "lblChangesMade")->isHidden());
    type(w, QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"));
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(count->text(), QStringLiteral("1 Waypoints"));
    EXPECT_FALSE(child<QLabel>(w, "lblChangesMade")->isHidden());
    type(w, QStringLiteral("50.30.00N"), QStringLiteral("001.00.00W"));
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(count->text(), QStringLiteral("2 Waypoints"));
    EXPECT_EQ(rows(w), (QStringList{QStringLiteral("50.25.41N,001.18.11W"), QStringLiteral("50.30.00N,001.00.00W")}));

    // Empty boxes and a zero latitude.
    type(w, QString(), QStringLiteral("001.00.00W"));
    // An empty latitude is refused, and so is changing a row to 00.00.00N. The first refusal
    // carries a warning icon and the second none.
    child<QPushButton>(w, "cmdAdd")->click();
    select(w, 1);
    type(w, QStringLiteral("00.00.00N"), QStringLiteral("000.00.00E"));
    child<QPushButton>(w, "cmdChangeSelected")->click();
    ASSERT_EQ(m_messages.messages().size(), 2);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("Check Latitude entry"));
    EXPECT_EQ(m_messages.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_messages.messages()[1].text, QStringLiteral("Check Latitude entry"));
    EXPECT_EQ(m_messages.messages()[1].icon, MessageIcon::None);
    type(w, QStringLiteral("50.40.00N"), QStringLiteral("000.00.00E"));
    child<QPushButton>(w, "cmdChangeSelected")->click();
    // 50.40.00N becomes 50 + 40/60, about 50.667 degrees; 000.00.00E becomes 0.
    EXPECT_EQ(w.HazardPoints()[1], (HazardPoint{Single(50 + 40 / 60.0), 0}));

    // Delete asks first; deleting every point empties the rows and leaves the count label.
    m_messages.clear();
    // Answering No to the question keeps both points, and the question is titled "Waypoint
    // Manager".
    m_messages.answer(MessageAnswer::No);
    select(w, 0);
    child<QPushButton>(w, "cmdDelete")->click();
    EXPECT_EQ(w.HazardPoints().size(), 2);
    EXPECT_EQ(m_messages.messages()[0].title, QStringLiteral("Waypoint Manager"));
    // Two Yes answers, each deleting row 0, remove both points.
    for (int i = 0; i < 2; ++i) {
        m_messages.answer(MessageAnswer::Yes);
        select(w, 0);
        child<QPushButton>(w, "cmdDeleteSelected")->click();
    }
    EXPECT_TRUE(rows(w).isEmpty());
    // The window's list then equals EmptyHazardList(), the same value SetUp gives the hazard area.
    EXPECT_EQ(w.HazardPoints(), EmptyHazardList());
    EXPECT_EQ(count->text(), QStringLiteral("1 Waypoints"));
}

TEST_F(HazardWindow, CopyAndKeys)
{
    frmHazardEdit w;
    type(w, QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"));
    child<QPushButton>(w, "cmdAdd")->click();
    select(w, 0);
    child<QAction>(w, "mnuCopy")->trigger();
    // Copying one row joins latitude and longitude with no comma; copying all joins them with a
    // comma and ends each row with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("50.25.41N001.18.11W"));
    child<QAction>(w, "mnuCopyAll")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("50.25.41N,001.18.11W\r\n"));
    QApplication::clipboard()->clear();
    // Ctrl+C on the list gives the same text as copying all.
    QTest::keyClick(child<QListWidget>(w, "List1"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("50.25.41N,001.18.11W\r\n"));

    // Entry keys: hemisphere letters in upper case, anything else dropped.
    QLineEdit *lat = child<QLineEdit>(w, "txtLat");
    QLineEdit *lon = child<QLineEdit>(w, "txtLong");
    lat->clear();
    lon->clear();
    // "50.2x5n" loses the x and upper-cases the n, giving "50.25N"; in "1.5ws", the w becomes W
    // and the s is dropped.
    QTest::keyClicks(lat, QStringLiteral("50.2x5n"));
    QTest::keyClicks(lon, QStringLiteral("1.5ws"));
    EXPECT_EQ(lat->text(), QStringLiteral("50.25N"));
    EXPECT_EQ(lon->text(), QStringLiteral("1.5W"));

    // Double-click fills the boxes from the selected row.
    type(w, QString(), QString());
    // Row 0 is still selected from the copy above, so its values refill the boxes.
    child<QAction>(w, "mnuEditSelected")->trigger();
    EXPECT_EQ(lat->text(), QStringLiteral("50.25.41N"));
    EXPECT_EQ(lon->text(), QStringLiteral("001.18.11W"));
}

TEST_F(HazardWindow, SetAreaAndReopen)
{
    {
        frmHazardEdit w;
        for (const auto &[la, lo] : {std::pair{"50.10.00N", "001.10.00W"}, {"50.20.00N", "001.10.00W"}, {"50.20.00N", "001.20.00W"}}) {
            type(w, QString::fromLatin1(la), QString::fromLatin1(lo));
            child<QPushButton>(w, "cmdAdd")->click();
        }
        child<QPushButton>(w, "cmdSet")->click();
    }
    EXPECT_EQ(HazardArea().size(), 3);
    frmHazardEdit again;
    EXPECT_EQ(rows(again).size(), 3);

    // A one-point area comes back too.
    HazardArea() = {{50.5f, -1.5f}};
    frmHazardEdit one;
    EXPECT_EQ(rows(one), QStringList{QStringLiteral("50.30.00N,001.30.00W")});
}

TEST_F(HazardWindow, FileCommands)
{
    frmHazardEdit w;
    type(w, QStringLiteral("50.30.00N"), QStringLiteral("001.30.00W"));
    child<QPushButton>(w, "cmdAdd")->click();

    // Save As cuts the chosen name at its first "." and asks before overwriting.
    m_choices << folder() + QStringLiteral("Shoals.old.gpx");
    child<QAction>(w, "mnuSaveAs")->trigger();
    ASSERT_TRUE(QFile::exists(folder() + QStringLiteral("Shoals.haz")));
    EXPECT_TRUE(child<QLabel>(w, "lblChangesMade")->isHidden());
    m_choices << folder() + QStringLiteral("Shoals.haz");
    // A second save to the same name asks about overwriting, and No is queued as the answer.
    m_messages.answer(MessageAnswer::No);
    child<QAction>(w, "mnuSaveAs")->trigger();
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("File exist - Overwrite?")});

    // Picking Shoals.old.haz in the file list reads Shoals.haz.
    frmHazardEdit other;
    // The name is cut at its first dot in the same way, so Shoals.haz is read and named in the
    // label; a name without a dot is refused with a message.
    other.PickFile(QStringLiteral("Shoals.old.haz"));
    EXPECT_EQ(other.HazardPoints(), (HazardList{{50.5f, -1.5f}}));
    EXPECT_EQ(child<QLabel>(other, "lblFileName")->text(), QStringLiteral("Shoals.haz"));
    m_messages.clear();
    other.PickFile(QStringLiteral("NoDot"));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Problem with the filename, no changes made")});

    // Open of a name that does not exist makes the empty file and an empty list.
    m_choices << folder() + QStringLiteral("New.haz");
    // Opening a name that does not exist creates it containing EmptyHazardGpx() followed by CRLF.
    child<QAction>(other, "mnuFileOpen")->trigger();
    QFile made(folder() + QStringLiteral("New.haz"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), EmptyHazardGpx() + "\r\n");
    EXPECT_EQ(other.HazardPoints(), EmptyHazardList());
    // Open of an existing one reads it and keeps its path in the configuration.
    m_choices << folder() + QStringLiteral("Shoals.haz");
    child<QPushButton>(other, "cmdOpenWayFile")->click();
    EXPECT_EQ(other.HazardPoints(), (HazardList{{50.5f, -1.5f}}));
    // The opened path is kept in the configuration's hazard-file entry.
    EXPECT_EQ(HazardFileText(Configuration()).text(), folder() + QStringLiteral("Shoals.haz"));

    // Export as decimal, opened for the user; import of it back.
    m_choices << folder() + QStringLiteral("Shoals.txt");
    child<QAction>(other, "mnuExportAsDecimal")->trigger();
    EXPECT_EQ(m_opened, QStringList{folder() + QStringLiteral("Shoals.txt")});
    QFile exported(folder() + QStringLiteral("Shoals.txt"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The export writes a header line, then one line per point at six decimals (50.5 becomes
    // 50.500000), then an empty line.
    EXPECT_EQ(exported.readAll(), QByteArray("Name,Latitude,Longitude,Description,Symbol\r\n50.500000,-1.500000\r\n\r\n"));

    m_messages.clear();
    m_choices << folder() + QStringLiteral("Missing.txt");
    child<QAction>(other, "mnuImport")->trigger();
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("File does not exist")});
    QFile bad(folder() + QStringLiteral("Bad.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The row "A,50.25.41N," does not import. After Yes is answered, the file is handed to the
    // text editor, which is why m_opened ends with its path.
    bad.write("A,50.25.41N,\r\n");
    bad.close();
    m_messages.clear();
    m_messages.answer(MessageAnswer::Yes);
    m_choices << folder() + QStringLiteral("Bad.txt");
    child<QAction>(other, "mnuImport")->trigger();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_TRUE(m_messages.messages()[0].text.startsWith(QStringLiteral("The file did not import correctly\r\n")));
    EXPECT_EQ(m_opened.last(), folder() + QStringLiteral("Bad.txt"));
}

// A file that cannot be written is reported, and the changes stay marked as unsaved.
TEST_F(HazardWindow, SavesThatFailSaySoAndKeepTheChangesMarked)
{
    frmHazardEdit w;
    type(w, QStringLiteral("50.30.00N"), QStringLiteral("001.30.00W"));
    child<QPushButton>(w, "cmdAdd")->click();
    // This folder is never made, so every write into it fails.
    const QString missing = folder() + QStringLiteral("missing/");
    const QString notSaved = QStringLiteral("An error occurred nothing was saved \n");
    const char *commands[] = {"mnuSaveAs", "mnuExportAsDecimal", "mnuFileOpen"};
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        m_messages.clear();
        m_choices << missing + QStringLiteral("Shoals");
        child<QAction>(w, command)->trigger();
        ASSERT_EQ(m_messages.texts().size(), 1);
        // Each failing command gives exactly one message, which starts with the fixed sentence and
        // carries more text after it.
        EXPECT_TRUE(m_messages.texts()[0].startsWith(notSaved));
        EXPECT_GT(m_messages.texts()[0].size(), notSaved.size());
    }
    EXPECT_FALSE(child<QLabel>(w, "lblChangesMade")->isHidden());
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_EQ(rows(w), QStringList{QStringLiteral("50.30.00N,001.30.00W")});
}

TEST_F(HazardWindow, PrintsTheRowsBelowSixEmptyLines)
{
    const QString pdf = m_dir.filePath(QStringLiteral("print.pdf"));
    // Printing goes to this file until the reset. The reset comes straight after the print, before
    // any ASSERT can leave the test early, so later tests get the system printer back.
    Printer::PrintToPdf(pdf);
    frmHazardEdit w;
    for (const char *lat : {"50.10.00N", "50.20.00N"}) {
        type(w, QString::fromLatin1(lat), QStringLiteral("001.10.00W"));
        child<QPushButton>(w, "cmdAdd")->click();
    }
    child<QPushButton>(w, "cmdPrint")->click();
    Printer::ResetToSystemDefault();
    // pdftotext keeps the page layout, so the empty line printed between rows survives in the
    // text.
    const auto text = test::RunOracle(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.has_value());
    const QString printed = QString::fromUtf8(*text);
    EXPECT_TRUE(printed.contains(QStringLiteral("50.10.00N,001.10.00W")));
    EXPECT_TRUE(printed.contains(QStringLiteral("50.20.00N,001.10.00W")));
    // An empty line between the rows.
    const QStringList lines = printed.split(u'\n');
    // Finds the first row's line; the line after it must be empty, and the one after that must
    // hold the second row.
    const int first = int(lines.indexOf(QRegularExpression(QStringLiteral(".*50.10.00N.*"))));
    ASSERT_GE(first, 0);
    EXPECT_TRUE(lines[first + 1].trimmed().isEmpty());
    EXPECT_TRUE(lines[first + 2].contains(QStringLiteral("50.20.00N")));
}

TEST_F(HazardWindow, AFailedPrinterSaysPrinterError)
{
    // The folder is never created, so the PDF cannot be written, and the message must match
    // UnwritablePdfMessage() with the title "Printer Error".
    const QString unwritable = m_dir.filePath(QStringLiteral("no such folder/print.pdf"));
    Printer::PrintToPdf(unwritable);
    frmHazardEdit w;
    type(w, QStringLiteral("50.10.00N"), QStringLiteral("001.10.00W"));
    child<QPushButton>(w, "cmdAdd")->click();
    child<QPushButton>(w, "cmdPrint")->click();
    Printer::ResetToSystemDefault();
    EXPECT_EQ(m_messages.texts(), QStringList{test::UnwritablePdfMessage(QStringLiteral("Printer Error"), unwritable)});
}

} // namespace
} // namespace velmora
