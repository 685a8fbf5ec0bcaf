#pragma once
// The document viewer: shows a PDF manual page by page, with page moves and zoom on a toolbar,
// a page label, and a File menu to open another PDF, choose a printer, print every page ("Printer
// Error" when the printer fails) and close the window.

#include <QMainWindow>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolBar;

namespace velmora {

class frmPDFReader : public QMainWindow {
    Q_OBJECT
public:
    // Opens "<programFolder>/PDF/" followed by `HelpDocumentName` of the program state, which is
    // read here, once.
    explicit frmPDFReader(const QString &programFolder, QWidget *parent = nullptr);

    // The help menu's way in: shows a new viewer on the current help document, or, while one is
    // open, only brings that one forward (it keeps the document it loaded). The window deletes
    // itself when closed.
    static frmPDFReader *ShowHelpDocument(const QString &programFolder);

    // Closes the document; the viewer is then empty.
    void CloseDocument();

    // Runs the toolbar button with this key ("FIRST", "BACK", "NEXT", "LAST", "ZOOMIN",
    // "ZOOMOUT"; any other key moves nothing) and refreshes the page label.
    void ToolbarButtonClick(const QString &key);

    // The page shown, counted from 1 (0 when no document is open), and the number of pages.
    int CurrentPage() const;
    int PageCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int openDocument(const QString &path);
    void goToPage(int page);
    void zoomBy(double factor);
    double shownZoom() const;
    void mnuOpenPDF_Click();
    void mnuSelectPrinter_Click();
    void mnuPrint_Click();

    QPdfDocument *m_document;
    QToolBar *Toolbar1;
    QPdfView *GdViewer1;
    QLabel *lblPage;
};

} // namespace velmora
