#pragma once
// The waypoint windows driven headless: a test home, file and folder dialogs answered from
// scripts, the text editor and the main window (the route windows' recorder) replaced by
// recorders, and printing to PDF.

#include "RouteFilesTestSupport.h"
#include "RouteWindowsTestSupport.h"
#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "core/ChartServices.h"
#include "PdfProbe.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "platform/TextEditor.h"

#include <QListWidget>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace velmora::test {

// A waypoint as other programs write it: its name and its description each on two lines.
inline QByteArray TwoLineWaypointGpx()
{
    return "<?xml version=\"1.0\"?>\n"
           "<gpx version=\"1.1\" creator=\"another program\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "  <wpt lat=\"50.5\" lon=\"-1.25\"><name>Bass\nLedge</name><desc>line one\nline two</desc>"
           "<sym>R</sym></wpt>\n"
           "</gpx>\n";
}
// The same waypoint moved to 50°31'N, as a window that changed only its latitude stores it.
inline GpxWaypoint TwoLineWaypointMoved()
{
    return GpxWaypoint{50 + 31 / 60.0f, -1.25f, QStringLiteral("Bass\nLedge"), QStringLiteral("line one\nline two"),
                       QStringLiteral("R")};
}

class WaypointWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetChart(&chart);
        m_oldOpen = FileDialogs::SetOpenHandler([this](QWidget *, const FileRequest &r) {
            openRequests.append(r);
            return next(openAnswers);
        });
        m_oldSave = FileDialogs::SetSaveHandler([this](QWidget *, const FileRequest &r) {
            saveRequests.append(r);
            return next(saveAnswers);
        });
        m_oldFolder = FileDialogs::SetFolderHandler([this](QWidget *, const FileRequest &r) {
            folderRequests.append(r);
            return next(folderAnswers);
        });
        m_oldEditor = TextEditor::SetHandler([this](const QString &path) {
            shown << path;
            return editorWorks;
        });
    }
    void TearDown() override
    {
        FileDialogs::SetOpenHandler(m_oldOpen);
        FileDialogs::SetSaveHandler(m_oldSave);
        FileDialogs::SetFolderHandler(m_oldFolder);
        TextEditor::SetHandler(m_oldEditor);
        Printer::ResetToSystemDefault();
        SetChart(nullptr);
    }

    static std::optional<QString> next(std::deque<std::optional<QString>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Clicks the row of a list that shows `text`, as the user would.
    static void clickItem(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        clickRow(list, list->row(found.first()));
    }
    static void clickRow(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        ASSERT_NE(item, nullptr) << row;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Selects a row by the keyboard, which runs no click handler.
    static void SelectRowByText(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    static QStringList rows(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Prints go to a PDF file; its text as pdftotext reads it, layout kept.
    QString printToPdf()
    {
        const QString pdf = m_pdfDir.filePath(QStringLiteral("print%1.pdf").arg(++m_prints));
        Printer::PrintToPdf(pdf);
        return pdf;
    }

    WaypointTestHome home;
    RecordingChart chart;
    ScriptedMessages messages;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QList<FileRequest> folderRequests;
    QStringList shown; // files handed to the text editor
    bool editorWorks = true;

private:
    FileDialogs::Handler m_oldOpen;
    FileDialogs::Handler m_oldSave;
    FileDialogs::Handler m_oldFolder;
    TextEditor::Handler m_oldEditor;
    QTemporaryDir m_pdfDir;
    int m_prints = 0;
};

} // namespace velmora::test
