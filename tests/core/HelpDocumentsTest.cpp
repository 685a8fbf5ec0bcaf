/*
 * Tests the seeding of help documents and, when built with VELMORA_HELP_PDF_DIR, the built help
 * PDFs themselves. The seeding tests build help and home folders in temporary directories with
 * WriteBytes and read the copies back with ReadBytes. The PDF tests use PdfPageCount and
 * PdfPageTexts to check each document's length, its title on the first line, a number on the last
 * line of every page, and that the full manual takes in every other document.
 */
#include "core/HelpDocuments.h"

#include "PdfProbe.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

// Only the .pdf files reach the home PDF folder; the text file is left behind.
TEST(SeedHelpDocuments, CopiesOnlyTheDocumentsTheProgramFolderLacks)
{
    QTemporaryDir help, home;
    ASSERT_TRUE(help.isValid() && home.isValid());
    WriteBytes(help.filePath(QStringLiteral("Overview.pdf")), "%PDF new overview");
    WriteBytes(help.filePath(QStringLiteral("Toolbar.pdf")), "%PDF new toolbar");
    WriteBytes(help.filePath(QStringLiteral("notes.txt")), "not a document");

    EXPECT_TRUE(SeedHelpDocuments(home.path(), help.path()));
    EXPECT_EQ(ReadBytes(home.filePath(QStringLiteral("PDF/Overview.pdf"))), "%PDF new overview");
    EXPECT_EQ(ReadBytes(home.filePath(QStringLiteral("PDF/Toolbar.pdf"))), "%PDF new toolbar");
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("PDF/notes.txt"))));

    // A document already there is the user's: it stays; a removed one comes back.
    WriteBytes(home.filePath(QStringLiteral("PDF/Overview.pdf")), "%PDF user's own");
    QFile::remove(home.filePath(QStringLiteral("PDF/Toolbar.pdf")));
    EXPECT_TRUE(SeedHelpDocuments(home.path(), help.path()));
    EXPECT_EQ(ReadBytes(home.filePath(QStringLiteral("PDF/Overview.pdf"))), "%PDF user's own");
    EXPECT_EQ(ReadBytes(home.filePath(QStringLiteral("PDF/Toolbar.pdf"))), "%PDF new toolbar");
    // Exactly two files remain, so the text file was not copied and nothing else was left in the
    // folder.
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("PDF"))).entryList(QDir::Files).size(), 2); // no leftovers
}

TEST(SeedHelpDocuments, NothingToCopyIsNoFailureButAnUnwritableFolderIs)
{
    QTemporaryDir help, home;
    ASSERT_TRUE(help.isValid() && home.isValid());
    // A missing or empty help folder counts as success, and no PDF folder is made for it.
    EXPECT_TRUE(SeedHelpDocuments(home.path(), home.filePath(QStringLiteral("no-such-folder"))));
    EXPECT_TRUE(SeedHelpDocuments(home.path(), QString()));
    EXPECT_FALSE(QDir(home.path()).exists(QStringLiteral("PDF")));

    WriteBytes(help.filePath(QStringLiteral("Overview.pdf")), "%PDF");
    // A plain file named PDF stands where the folder must go, so the copy cannot be made and
    // seeding reports failure.
    WriteBytes(home.filePath(QStringLiteral("PDF")), "a file where the folder should be");
    EXPECT_FALSE(SeedHelpDocuments(home.path(), help.path()));
}

#ifdef VELMORA_HELP_PDF_DIR
TEST(HelpDocuments, TheBuiltDocumentsAreNumberedPagesUnderTheirTitles)
{
    struct Document {
        QString file;
        QString title;
        // The upper bound on the document's page count.
        int maxPages;
    };
    const Document documents[] = {
        {HelpDocuments::kOverview, QStringLiteral("Overview"), 3},
        {HelpDocuments::kMouseAndKeyboard, QStringLiteral("Mouse, Touch Screen and Keyboard"), 3},
        {HelpDocuments::kToolbar, QStringLiteral("The Toolbar"), 3},
        {HelpDocuments::kWaypoints, QStringLiteral("Waypoints"), 3},
        {HelpDocuments::kOperationWithGps, QStringLiteral("Operation with GPS"), 3},
        {HelpDocuments::kFullManual, QStringLiteral("Velmora User Manual"), 20},
    };
    // The table must match HelpDocuments::All in size, so every listed document is checked.
    ASSERT_EQ(HelpDocuments::All().size(), qsizetype(std::size(documents)));
    // Sums the pages of the smaller documents. This relies on the full manual coming last in the
    // table.
    int parts = 0;
    for (const Document &d : documents) {
        SCOPED_TRACE(d.file.toStdString());
        const QString pdf = QStringLiteral(VELMORA_HELP_PDF_DIR "/") + d.file;
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(HelpDocuments::All().contains(d.file));
        const int pages = PdfPageCount(pdf);
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, d.maxPages);
        const QStringList texts = PdfPageTexts(pdf);
        ASSERT_EQ(texts.size(), pages);
        // After trimming, the first line of the first page must be the document's title.
        EXPECT_EQ(texts[0].trimmed().section(u'\n', 0, 0), d.title);
        // Every page carries its own number last: none is missing or out of order.
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(texts[page - 1].trimmed().section(u'\n', -1).trimmed(), QString::number(page)) << page;
        // The manual must have at least one page more than all the smaller documents together,
        // because each of them starts on a new page after its introduction.
        if (d.file != HelpDocuments::kFullManual)
            parts += pages;
        else // the manual is its introduction followed by every other document, each on new pages
            EXPECT_GE(pages, parts + 1);
    }
    // The manual starts each document on a page of its own, under its title.
    const QStringList manual = PdfPageTexts(QStringLiteral(VELMORA_HELP_PDF_DIR "/") + HelpDocuments::kFullManual);
    // Collects the first line of each manual page, so that every title, the manual's own included,
    // must head some page.
    QStringList tops;
    for (const QString &page : manual)
        tops << page.trimmed().section(u'\n', 0, 0);
    for (const Document &d : documents)
        EXPECT_TRUE(tops.contains(d.title)) << d.title.toStdString();
}
#endif
