/*
 * Checks the PDF help reader window: it opens the document named in program state from the PDF
 * folder under the given home, moves through pages and zoom steps from its toolbar and keys, opens
 * other files through the file dialog hook, prints, and names a failed load in its caption. The
 * fixture writes small PDFs whose pages each have their own colour, so a test can tell the page
 * shown by sampling the viewer's centre pixel or measure zoom from the page's width on screen.
 * File dialogs, the help document name and the printer are shared settings that TearDown resets.
 */
#include "mainwindow/frmPDFReader.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "records/ProgramState.h"

#include "PdfProbe.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Page n uses colour n % 3, so each page of the three-page file is different.
const QColor kPageColours[] = {QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200)};

// A PDF of `pages` pages, each filled with its own colour.
void writePdf(const QString &path, int pages)
{
    // A5 with no margins at 72 dpi, so the painter's rectangle covers the whole page.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // QPdfWriter starts with one page, so a new page is added only between pages; adding one
        // before the first would leave a blank first page.
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(QPoint(0, 0), QSize(writer.width(), writer.height())), kPageColours[page % 3]);
        painter.drawText(20, 40, QStringLiteral("Page %1").arg(page + 1));
    }
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by less than 25 to allow for smoothing when the page is rendered.
    return std::abs(a.red() - b.red()) < 25 && std::abs(a.green() - b.green()) < 25 && std::abs(a.blue() - b.blue()) < 25;
}

class PdfReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("PDF")));
        writePdf(pdfPath(QStringLiteral("Three.pdf")), 3);
        writePdf(pdfPath(QStringLiteral("One.pdf")), 1);
        writePdf(pdfPath(QStringLiteral("Two.pdf")), 2);
        // Plain text under a .pdf name, for the load failure test.
        WriteBytes(pdfPath(QStringLiteral("Broken.pdf")), "this is no PDF file");
        // Every test opens this three-page file unless it names another document first.
        State().HelpDocumentName = QStringLiteral("Three.pdf");
    }
    void TearDown() override
    {
        FileDialogs::SetOpenHandler({});
        State().HelpDocumentName.clear();
        Printer::ResetToSystemDefault();
    }

    QString pdfPath(const QString &name) const { return home.filePath(QStringLiteral("PDF/") + name); }

    std::unique_ptr<frmPDFReader> open()
    {
        // Built with the home path, from whose PDF folder it reads; the caller owns the window.
        auto window = std::make_unique<frmPDFReader>(home.path());
        window->show();
        return window;
    }

    static QPdfView *viewer(QWidget &w) { return w.findChild<QPdfView *>(QStringLiteral("GdViewer1")); }
    static QString pageLabel(QWidget &w) { return w.findChild<QLabel *>(QStringLiteral("lblPage"))->text(); }
    static void click(QWidget &w, const char *name)
    {
        QAction *action = w.findChild<QAction *>(QLatin1String(name));
        ASSERT_TRUE(action) << name;
        action->trigger();
    }

    // The colour in the middle of the viewer once the page has been drawn.
    static QColor shownColour(QWidget &w)
    {
        QColor colour;
        for (int attempt = 0; attempt < 50; ++attempt) {
            QCoreApplication::processEvents();
            const QImage image = viewer(w)->viewport()->grab().toImage();
            colour = image.pixelColor(image.width() / 2, image.height() / 2);
            if (colour != QColor(Qt::white))
                break;
            QTest::qWait(10);
        }
        return colour;
    }

    // Width in pixels of the page's colour across the middle of the viewer.
    static int shownPageWidth(QWidget &w)
    {
        const QColor page = shownColour(w);
        const QImage image = viewer(w)->viewport()->grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, image.height() / 2), page);
        return n;
    }

    QTemporaryDir home;
    ScriptedMessages messages;
};

} // namespace

TEST_F(PdfReader, OpensTheHelpDocumentOnItsFirstPageAcrossTheScreen)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Read Manual"));
    EXPECT_EQ(pageLabel(*window), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(window->PageCount(), 3);
    EXPECT_TRUE(near(shownColour(*window), kPageColours[0]));

    const QScreen *screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(window->pos(), screen->geometry().topLeft());
    EXPECT_EQ(window->width(), screen->geometry().width());
    // Two pixels short of the available height of the primary screen, and the full width of its
    // geometry.
    EXPECT_EQ(window->height(), screen->availableGeometry().height() - 2);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// The toolbar holds exactly the six named actions in order, and paging stops at either end; after
// the first click the label reads "N of 3" without the word "Page".
TEST_F(PdfReader, ToolbarMovesThePageAndTheLabelLosesItsPage)
{
    auto window = open();
    const QToolBar *toolbar = window->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    struct Button {
        const char *key, *caption, *tip;
    };
    const Button buttons[] = {{"FIRST", "First Page", "First Page"}, {"BACK", "Prev Page", "Previous Page"},
                              {"NEXT", "Next Page", "Next Page"},    {"LAST", "Last Page", "Last Page"},
                              {"ZOOMIN", "Zoom In", "Zoom in"},      {"ZOOMOUT", "Zoom Out", "Zoom out"}};
    ASSERT_EQ(toolbar->actions().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QAction *action = toolbar->actions()[i];
        EXPECT_EQ(action->objectName(), QLatin1String(buttons[i].key));
        EXPECT_EQ(action->text(), QLatin1String(buttons[i].caption));
        EXPECT_EQ(action->toolTip(), QLatin1String(buttons[i].tip));
    }

    struct Step {
        const char *key;
        int page;
    };
    // NEXT on page 3 and BACK on page 1 leave the page unchanged, and ZOOMIN keeps the current
    // page.
    const Step steps[] = {{"NEXT", 2}, {"NEXT", 3}, {"NEXT", 3}, {"BACK", 2}, {"FIRST", 1},
                          {"BACK", 1}, {"LAST", 3}, {"ZOOMIN", 3}, {"FIRST", 1}};
    for (const Step &step : steps) {
        click(*window, step.key);
        EXPECT_EQ(window->CurrentPage(), step.page) << step.key;
        EXPECT_EQ(pageLabel(*window), QStringLiteral("%1 of 3").arg(step.page)) << step.key;
        EXPECT_TRUE(near(shownColour(*window), kPageColours[step.page - 1])) << step.key;
    }
    // An unknown key moves nothing but still rewrites the label.
    window->ToolbarButtonClick(QStringLiteral("HELP")); // no such button: the label is still refreshed
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(pageLabel(*window), QStringLiteral("1 of 3"));
}

TEST_F(PdfReader, AOnePageDocumentStaysOnItsPage)
{
    State().HelpDocumentName = QStringLiteral("One.pdf");
    auto window = open();
    EXPECT_EQ(pageLabel(*window), QStringLiteral("Page 1 of 1"));
    // With one page every button leaves page 1, and the label still drops the word "Page".
    for (const char *key : {"NEXT", "LAST", "BACK", "FIRST", "ZOOMIN", "ZOOMOUT"}) {
        click(*window, key);
        EXPECT_EQ(pageLabel(*window), QStringLiteral("1 of 1")) << key;
    }
}

// Page keys in the viewer change the page but leave the label as it was; arrow keys scroll without
// changing the page.
TEST_F(PdfReader, PageKeysMoveWithoutTheLabelAndArrowsScroll)
{
    auto window = open();
    QPdfView *view = viewer(*window);
    click(*window, "NEXT");
    ASSERT_EQ(pageLabel(*window), QStringLiteral("2 of 3"));
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_TRUE(near(shownColour(*window), kPageColours[2]));
    EXPECT_EQ(pageLabel(*window), QStringLiteral("2 of 3"));
    QTest::keyClick(view, Qt::Key_PageDown); // already on the last page
    EXPECT_EQ(window->CurrentPage(), 3);
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentPage(), 1);

    // Zoomed in, the page is taller than the view and the arrows scroll it by 20.
    click(*window, "ZOOMIN");
    click(*window, "ZOOMIN");
    QCoreApplication::processEvents();
    QScrollBar *scroll = view->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 60);
    scroll->setValue(0);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(scroll->value(), 20);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(scroll->value(), 40);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(scroll->value(), 20);
    EXPECT_EQ(window->CurrentPage(), 1);
}

// Each step scales by 1.25 within 4 pixels: a page 400 pixels wide becomes 500, returns to 400 and
// then shrinks to 320.
TEST_F(PdfReader, ZoomStepsScaleThePageOnScreen)
{
    auto window = open();
    const int fitted = shownPageWidth(*window);
    ASSERT_GT(fitted, 50);
    click(*window, "ZOOMIN");
    const int larger = shownPageWidth(*window);
    EXPECT_NEAR(larger, fitted * 1.25, 4);
    click(*window, "ZOOMOUT");
    EXPECT_NEAR(shownPageWidth(*window), fitted, 4);
    click(*window, "ZOOMOUT");
    EXPECT_NEAR(shownPageWidth(*window), fitted / 1.25, 4);
    EXPECT_EQ(pageLabel(*window), QStringLiteral("1 of 3"));
}

TEST_F(PdfReader, AMissingOrBrokenDocumentIsNamedInTheCaption)
{
    for (const char *name : {"Missing.pdf", "Broken.pdf"}) {
        State().HelpDocumentName = QLatin1String(name);
        auto window = open();
        // The status number must be a positive integer, followed by the document name as it was
        // asked for.
        static const QRegularExpression caption(QStringLiteral(R"(^PDF NOT FOUND STATUS = ([1-9]\d*) (.*)$)"));
        const QRegularExpressionMatch m = caption.match(window->windowTitle());
        ASSERT_TRUE(m.hasMatch()) << window->windowTitle().toStdString();
        EXPECT_EQ(m.captured(2), QLatin1String(name));
        EXPECT_EQ(window->PageCount(), 0);
        EXPECT_EQ(pageLabel(*window), QStringLiteral("Page 0 of 0"));
        // Paging an empty viewer changes nothing, but the label is still rewritten without the
        // word "Page".
        click(*window, "NEXT"); // nothing to move in an empty viewer
        EXPECT_EQ(pageLabel(*window), QStringLiteral("0 of 0"));
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PdfReader, OpenPdfClosesTheShownDocumentFirst)
{
    auto window = open();
    click(*window, "NEXT");
    QList<OpenFileRequest> requests;
    // Answers are served in order: a two-page file, a cancel, then the broken file.
    std::deque<std::optional<QString>> answers = {pdfPath(QStringLiteral("Two.pdf")), std::nullopt,
                                                  pdfPath(QStringLiteral("Broken.pdf"))};
    FileDialogs::SetOpenHandler([&](QWidget *, const OpenFileRequest &request) {
        requests << request;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    });

    click(*window, "mnuOpenPDF");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].filter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_TRUE(requests[0].fileName.isEmpty());
    EXPECT_EQ(window->PageCount(), 2);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(near(shownColour(*window), kPageColours[0]));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Read Manual"));
    // The new document starts on page 1, but the label is not refreshed by opening it.
    EXPECT_EQ(pageLabel(*window), QStringLiteral("2 of 3")); // left as it was

    // Cancelling still closes the document shown, leaving the viewer empty; a failed file also
    // leaves it empty and, unlike the first load, does not change the caption.
    click(*window, "mnuOpenPDF"); // cancelled
    EXPECT_EQ(window->PageCount(), 0);
    click(*window, "mnuOpenPDF"); // not a PDF
    EXPECT_EQ(window->PageCount(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Read Manual"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PdfReader, PrintSendsEveryPageInOrder)
{
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    // Sends printer output to a PDF file, so the printed pages can be read back and their colours
    // checked.
    Printer::PrintToPdf(printed);
    auto window = open();
    click(*window, "NEXT"); // printing does not depend on the page shown
    click(*window, "mnuPrint");

    ASSERT_EQ(PdfPageCount(printed), 3);
    for (int page = 1; page <= 3; ++page) {
        const QImage image = PdfPageImage(printed, page, 20);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(near(image.pixelColor(image.width() / 2, image.height() / 2), kPageColours[page - 1])) << page;
    }
}

TEST_F(PdfReader, AFailedPrinterSaysPrinterError)
{
    QTemporaryDir out;
    // The parent folder does not exist, so writing the printout fails.
    const QString unwritable = out.filePath(QStringLiteral("no such folder/printed.pdf"));
    Printer::PrintToPdf(unwritable);
    auto window = open();
    click(*window, "mnuPrint");
    // The failure is reported with the title "Printer Error", and the window stays open.
    EXPECT_EQ(messages.texts(), QStringList{test::UnwritablePdfMessage(QStringLiteral("Printer Error"), unwritable)});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PdfReader, CancellingThePrinterDialogChangesNothing)
{
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    Printer::PrintToPdf(printed);
    auto window = open();
    bool dialogShown = false;
    // Every 10 ms, rejects any modal dialog, so the printer dialog is cancelled as soon as it
    // appears.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    closer.start();
    click(*window, "mnuSelectPrinter");
    closer.stop();
    EXPECT_TRUE(dialogShown);
    // The cancelled dialog leaves the printer output where it was, and printing still writes all
    // three pages there.
    EXPECT_EQ(Printer::Current().outputFileName(), printed);
    click(*window, "mnuPrint");
    EXPECT_EQ(PdfPageCount(printed), 3);
}

TEST_F(PdfReader, ExitClosesTheWindow)
{
    auto window = open();
    click(*window, "mnuExit");
    EXPECT_FALSE(window->isVisible());
}

// ShowHelpDocument keeps one viewer: while it is open a second call returns it unchanged even if
// the document name has changed; once it is closed and deleted, the next call opens a new viewer
// on the current name.
TEST_F(PdfReader, ASecondHelpCommandOnlyBringsTheOpenViewerForward)
{
    QPointer<frmPDFReader> first = frmPDFReader::ShowHelpDocument(home.path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    State().HelpDocumentName = QStringLiteral("One.pdf");
    EXPECT_EQ(frmPDFReader::ShowHelpDocument(home.path()), first.data());
    EXPECT_EQ(first->PageCount(), 3);

    first->close(); // the window deletes itself
    // Runs the deferred deletion now, so the QPointer can be checked as cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QPointer<frmPDFReader> second = frmPDFReader::ShowHelpDocument(home.path());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->PageCount(), 1);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
