/*
 * Loads a PDF into a QPdfDocument owned by the window and shows it one page at a time in a
 * QPdfView, with page moves and zoom driven by toolbar actions and by keys caught in an event
 * filter. Each toolbar action passes its string key to ToolbarButtonClick, which uses goToPage and
 * zoomBy and then rewrites the page label. A guarded pointer keeps a single help window, which
 * ShowHelpDocument reuses until it is closed and deletes itself. Printing renders each page to an
 * image sized in twips and passes it to Printer.
 */
#include "mainwindow/frmPDFReader.h"

#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Each Zoom In multiplies the shown zoom by this and each Zoom Out divides by it: from 1.0, two
// Zoom Ins give 1.5625. zoomBy clamps the result to the two limits below.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 10.0;
constexpr int kScrollStep = 20; // pixels per Up or Down key

// Pages are rendered for printing at no more than this, which keeps a page's picture small
// while staying sharp on paper.
constexpr int kPrintDotsPerInch = 300;

// Becomes null once the window, which is deleted on close, is destroyed, so the next
// ShowHelpDocument builds a new one.
QPointer<frmPDFReader> g_helpViewer;

// One toolbar entry: the text under the icon, the key that is both the action's object name and
// the string handed to ToolbarButtonClick, the tooltip and a standard style icon.
struct ToolbarButton {
    const char *caption;
    const char *key;
    const char *tip;
    QStyle::StandardPixmap picture;
};

// The toolbar shows these from left to right in this order.
const ToolbarButton kButtons[] = {
    {"First Page", "FIRST", "First Page", QStyle::SP_MediaSkipBackward},
    {"Prev Page", "BACK", "Previous Page", QStyle::SP_ArrowBack},
    {"Next Page", "NEXT", "Next Page", QStyle::SP_ArrowForward},
    {"Last Page", "LAST", "Last Page", QStyle::SP_MediaSkipForward},
    {"Zoom In", "ZOOMIN", "Zoom in", QStyle::SP_ArrowUp},
    {"Zoom Out", "ZOOMOUT", "Zoom out", QStyle::SP_ArrowDown},
};

// Adds a menu entry and names it so that it can be found by object name.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Builds the menu, toolbar, viewer and label before loading, so openDocument and the label code
// find GdViewer1 and lblPage already created.
frmPDFReader::frmPDFReader(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_document(new QPdfDocument(this))
{
    setObjectName(QStringLiteral("frmPDFReader"));
    setWindowTitle(QStringLiteral("Read Manual"));

    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(menuItem(file, "mnuOpenPDF", QStringLiteral("Open PDF")), &QAction::triggered, this,
            &frmPDFReader::mnuOpenPDF_Click);
    connect(menuItem(file, "mnuSelectPrinter", QStringLiteral("Select Printer")), &QAction::triggered, this,
            &frmPDFReader::mnuSelectPrinter_Click);
    connect(menuItem(file, "mnuPrint", QStringLiteral("Print")), &QAction::triggered, this,
            &frmPDFReader::mnuPrint_Click);
    connect(menuItem(file, "mnuExit", QStringLiteral("Exit")), &QAction::triggered, this, &QWidget::close);

    Toolbar1 = addToolBar(QStringLiteral("Pages"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton &button : kButtons) {
        QAction *action = Toolbar1->addAction(style()->standardIcon(button.picture), QLatin1String(button.caption));
        const QString key = QLatin1String(button.key);
        action->setObjectName(key);
        action->setToolTip(QLatin1String(button.tip));
        // The key is captured by value because the local string ends with each loop pass.
        connect(action, &QAction::triggered, this, [this, key] { ToolbarButtonClick(key); });
    }

    auto *central = new QWidget(this);
    GdViewer1 = new QPdfView(central);
    GdViewer1->setObjectName(QStringLiteral("GdViewer1"));
    // With one page shown, the navigator's current page alone decides what is on screen, which
    // goToPage and CurrentPage rely on.
    GdViewer1->setPageMode(QPdfView::PageMode::SinglePage);
    GdViewer1->setDocument(m_document);
    GdViewer1->setFocusPolicy(Qt::StrongFocus);
    // Lets eventFilter see the viewer's key presses before the viewer handles them.
    GdViewer1->installEventFilter(this);
    lblPage = new QLabel(central);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(GdViewer1, 1);
    layout->addWidget(lblPage, 0, Qt::AlignHCenter);
    setCentralWidget(central);

    // The whole screen but the task bar, less two pixels.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // For example, a 1920x1080 screen with 1040 pixels available gives a 1920x1038 window at the
    // screen's top-left corner.
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry();
    move(whole.topLeft());
    resize(whole.width(), available.height() - 2);

    const QString name = State().HelpDocumentName;
    // The status is QPdfDocument's error code as an int, where 0 means loaded. Any other value is
    // shown in the title beside the name.
    const int status = openDocument(programFolder + QStringLiteral("/PDF/") + name);
    if (status != 0)
        setWindowTitle(QStringLiteral("PDF NOT FOUND STATUS = ") + QString::number(status) + u' ' + name);
    // Fit-in-view is the starting zoom; shownZoom works out the factor this mode really shows.
    GdViewer1->setZoomMode(QPdfView::ZoomMode::FitInView);
    GdViewer1->verticalScrollBar()->setValue(0);
    // When the load fails there are no pages, so the label reads "Page 0 of 0".
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
}

// showNormal restores a minimised window, and raise and activateWindow bring it in front of the
// program's other windows.
frmPDFReader *frmPDFReader::ShowHelpDocument(const QString &programFolder)
{
    if (!g_helpViewer) {
        g_helpViewer = new frmPDFReader(programFolder);
        g_helpViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_helpViewer->showNormal();
    g_helpViewer->raise();
    g_helpViewer->activateWindow();
    return g_helpViewer;
}

// Always returns to the first page, whether the load worked or not.
int frmPDFReader::openDocument(const QString &path)
{
    const QPdfDocument::Error error = m_document->load(path);
    GdViewer1->pageNavigator()->jump(0, QPointF(), 0);
    return static_cast<int>(error);
}

void frmPDFReader::CloseDocument() { m_document->close(); }

int frmPDFReader::PageCount() const { return m_document->pageCount(); }

int frmPDFReader::CurrentPage() const
{
    // The navigator counts pages from 0. For example, the navigator's page 4 is reported as page
    // 5.
    return PageCount() > 0 ? GdViewer1->pageNavigator()->currentPage() + 1 : 0;
}

// The page is counted from 1 and clamped to the document. In a 12-page document, NEXT on page 12
// asks for 13 and stays on 12, and BACK on page 1 stays on 1. The current zoom is kept.
void frmPDFReader::goToPage(int page)
{
    if (PageCount() == 0)
        return;
    page = std::clamp(page, 1, PageCount());
    QPdfPageNavigator *navigator = GdViewer1->pageNavigator();
    navigator->jump(page - 1, QPointF(), navigator->currentZoom());
}

// The zoom the viewer shows now, also while it fits the page to the window.
double frmPDFReader::shownZoom() const
{
    // In Custom mode the factor is what is shown. With no pages there is no page size to measure.
    if (GdViewer1->zoomMode() == QPdfView::ZoomMode::Custom || PageCount() == 0)
        return GdViewer1->zoomFactor();
    // Page sizes come in points, 72 to the inch. At 96 dpi an A4 page of 595x842 points is about
    // 793x1123 pixels.
    const double pointsToPixels = GdViewer1->logicalDpiY() / 72.0;
    const QSizeF page = m_document->pagePointSize(CurrentPage() - 1) * pointsToPixels;
    if (page.isEmpty())
        return GdViewer1->zoomFactor();
    // The room a page may fill is the viewport less the side margins across, and less the page
    // spacing down.
    const QMargins margins = GdViewer1->documentMargins();
    const QSizeF room(GdViewer1->viewport()->width() - margins.left() - margins.right(),
                      GdViewer1->viewport()->height() - GdViewer1->pageSpacing());
    if (GdViewer1->zoomMode() == QPdfView::ZoomMode::FitToWidth)
        return room.width() / page.width();
    // Fit-in-view keeps the page's shape. For example, with 1000x800 of room the 793x1123 page is
    // limited by height, giving about 565 pixels across and a zoom of about 0.71.
    return page.scaled(room, Qt::KeepAspectRatio).width() / page.width();
}

// Starts from the zoom shown, not from the stored custom factor, so the first step out of a fitted
// view grows from the fitted size. For example, 9.0 times 1.25 is clamped to 10.
void frmPDFReader::zoomBy(double factor)
{
    const double zoom = std::clamp(shownZoom() * factor, kMinZoom, kMaxZoom);
    GdViewer1->setZoomMode(QPdfView::ZoomMode::Custom);
    GdViewer1->setZoomFactor(zoom);
}

// An unknown key moves nothing but still rewrites the label.
void frmPDFReader::ToolbarButtonClick(const QString &key)
{
    if (key == u"FIRST")
        goToPage(1);
    else if (key == u"BACK")
        goToPage(CurrentPage() - 1);
    else if (key == u"NEXT")
        goToPage(CurrentPage() + 1);
    else if (key == u"LAST")
        goToPage(PageCount());
    else if (key == u"ZOOMIN")
        zoomBy(kZoomStep);
    else if (key == u"ZOOMOUT")
        zoomBy(1 / kZoomStep);
    lblPage->setText(QStringLiteral("%1 of %2").arg(CurrentPage()).arg(PageCount()));
}

bool frmPDFReader::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the viewer are handled here; every other event goes on unchanged.
    if (watched != GdViewer1 || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    QScrollBar *scroll = GdViewer1->verticalScrollBar();
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // Page keys move a whole page and return true, so the viewer never scrolls on them.
    case Qt::Key_PageUp:
        goToPage(CurrentPage() - 1);
        return true;
    case Qt::Key_PageDown:
        goToPage(CurrentPage() + 1);
        return true;
    // Up and Down move the scroll bar by kScrollStep pixels. Setting a value beyond the bar's
    // range is bounded by the scroll bar itself.
    case Qt::Key_Up:
        scroll->setValue(scroll->value() - kScrollStep);
        return true;
    case Qt::Key_Down:
        scroll->setValue(scroll->value() + kScrollStep);
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

void frmPDFReader::mnuOpenPDF_Click()
{
    // The current document is closed before the dialog opens, so cancelling it leaves the viewer
    // empty. The load status is not checked here.
    CloseDocument();
    OpenFileRequest request;
    request.filter = QStringLiteral("PDF (*.pdf)");
    if (const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request))
        openDocument(*chosen);
}

void frmPDFReader::mnuSelectPrinter_Click() { Printer::ChoosePrinter(this); }

void frmPDFReader::mnuPrint_Click()
{
    Printer printer;
    // Rendering stops at 300 dots per inch even on a finer printer.
    const int dotsPerInch = std::min(printer.Resolution(), kPrintDotsPerInch);
    const QSizeF area(printer.ScaleWidth(), printer.ScaleHeight());
    for (int page = 0; page < PageCount(); ++page) {
        // A new sheet is started only between pages. If it cannot be started, the pages already
        // sent are kept and the loop stops.
        if (page > 0 && !printer.NewPage())
            break;
        // Each page as large as the printable area allows, centred on it, in twips.
        const QSizeF size = (m_document->pagePointSize(page) * 20.0).scaled(area, Qt::KeepAspectRatio);
        const QImage picture = m_document->render(page, (size * dotsPerInch / 1440.0).toSize());
        if (!printer.PaintPicture(picture, (area.width() - size.width()) / 2, (area.height() - size.height()) / 2,
                                  size.width(), size.height()))
            break;
    }
    // EndDoc runs even after a failed page, and its failure is reported to the user.
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

} // namespace velmora
