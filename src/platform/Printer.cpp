/*
 * Runs print jobs on one QPrinter shared by the whole program, built on first use and destroyed at
 * application shutdown, and turns the caller's twips, counted from a movable origin, into printer
 * dots. A job opens its QPainter only at its first output: every output method calls begin first
 * and returns false once the job has failed. fail marks the job and stores the reason, with advice
 * on choosing a printer, in a file-wide string that FailureText reads later, so the message
 * outlives the Printer object. EndDoc closes the painter and clears the failure, so the same
 * object can run another job.
 */
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace velmora {

namespace {

// A page 612 points wide is 612 * 20 = 12240 twips.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

// Null until Current builds it; ResetToSystemDefault empties it so the next Current starts again
// from the system's default printer.
std::unique_ptr<QPrinter> g_current;
Printer::ChooseHandler g_chooseHandler;
// Only fail writes it, so it keeps the reason of the latest failed job even after later jobs
// succeed.
QString g_lastFailure; // why the last job that failed failed

QString ChooseAgain()
{
    return QStringLiteral(" Choose a printer, or a PDF file to print to, with File > Select Printer on the chart, "
                          "then print again.");
}

// What could not take the document, as the user chose it.
QString TargetText(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("The PDF file \"%1\"").arg(QDir::toNativeSeparators(printer.outputFileName()));
    return QStringLiteral("The printer \"%1\"").arg(printer.printerName());
}

// The low byte is red: 0x0000FF gives (255, 0, 0), and 0xFF0000 gives blue.
QColor colourFromBgr(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

} // namespace

QPrinter &Printer::Current()
{
    if (!g_current) {
        g_current = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer's engine may lean on the application's print support: let it go first.
        static const bool cleanupRegistered = [] {
            qAddPostRoutine([] { g_current.reset(); });
            return true;
        }();
        Q_UNUSED(cleanupRegistered);
    }
    return *g_current;
}

bool Printer::ChoosePrinter(QWidget *parent, int firstPage, int lastPage)
{
    // An installed handler replaces the dialog entirely, and the page range is not passed to it.
    if (g_chooseHandler)
        return g_chooseHandler(parent);
    QPrintDialog dialog(&Current(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The defaults of 0 leave the dialog's own page range untouched.
    if (firstPage > 0 && lastPage >= firstPage) {
        dialog.setMinMax(firstPage, lastPage);
        dialog.setFromTo(firstPage, lastPage);
    }
    return dialog.exec() == QDialog::Accepted;
}

Printer::ChooseHandler Printer::SetChooseHandler(ChooseHandler handler)
{
    // Hands back the previous handler so a test can put it back.
    return std::exchange(g_chooseHandler, std::move(handler));
}

void Printer::PrintToPdf(const QString &fileName)
{
    QPrinter &printer = Current();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
}

void Printer::ResetToSystemDefault() { g_current.reset(); }

QString Printer::FailureText(const QString &heading)
{
    const QString reason =
        g_lastFailure.isEmpty() ? QStringLiteral("The document was not printed.") + ChooseAgain() : g_lastFailure;
    return heading + QStringLiteral("\r\n") + reason;
}

Printer::Printer(QPrinter &target)
    : m_printer(target)
    , m_font(QGuiApplication::font().family())
{
    m_font.setPointSizeF(10);
}

Printer::~Printer()
{
    if (m_painter)
        m_painter->end();
}

double Printer::Width() const { return m_printer.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint; }

double Printer::Height() const
{
    return m_printer.pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

double Printer::ScaleWidth() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double Printer::ScaleHeight() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

int Printer::Resolution() const { return m_printer.resolution(); }

QPointF Printer::toDevice(double x, double y) const
{
    // At 1200 dpi the scale is 1200 / 1440 = 0.833, so x = 1440 with m_scaleLeft = -720 lands at
    // (1440 + 720) * 0.833 = 1800 dots.
    const double scale = m_printer.resolution() / kTwipsPerInch;
    return {(x - m_scaleLeft) * scale, (y - m_scaleTop) * scale};
}

double Printer::toTwips(double deviceUnits) const { return deviceUnits * kTwipsPerInch / m_printer.resolution(); }

double Printer::TextWidth(const QString &text) const
{
    // Measured against the printer so widths match printed output, then converted back to twips.
    return toTwips(QFontMetricsF(m_font, &m_printer).horizontalAdvance(text));
}

double Printer::TextHeight() const { return toTwips(QFontMetricsF(m_font, &m_printer).height()); }

bool Printer::fail(const QString &reason)
{
    m_failed = true;
    g_lastFailure = reason + ChooseAgain();
    return false;
}

bool Printer::begin()
{
    // A failed job stays refused until EndDoc clears it. An open painter means the job has already
    // started.
    if (m_failed)
        return false;
    if (m_painter)
        return true;
    // PDF output without a file is what a machine without printers offers. The print engine
    // would be started on it, fail, and stay active, refusing every later choice of printer or
    // file for the rest of the run: it is refused here, before the engine starts.
    if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty())
        return fail(QStringLiteral("No printer has been chosen."));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        // m_failed is now set, so later calls will not try to start the engine again.
        m_painter.reset();
        return fail(m_printer.outputFormat() == QPrinter::PdfFormat
                        ? TargetText(m_printer) + QStringLiteral(" could not be written.")
                        : TargetText(m_printer) + QStringLiteral(" could not be started."));
    }
    m_painter->setRenderHint(QPainter::Antialiasing);
    return true;
}

bool Printer::printLine(const QString &line)
{
    if (!begin())
        return false;
    const double height = TextHeight();
    // A line is never pushed off the top of a page, so a line taller than the printable area
    // prints once instead of starting blank pages forever.
    if (m_y > m_scaleTop && m_y + height > m_scaleTop + ScaleHeight() && !NewPage())
        return false;
    if (!line.isEmpty()) {
        m_painter->setFont(m_font);
        m_painter->setPen(Qt::black);
        const QFontMetricsF metrics(m_font, &m_printer);
        // m_y is the line's top, and the ascent moves it down to the baseline.
        const double baseline = toDevice(m_x, m_y).y() + metrics.ascent();
        // Tab stops count from where the line starts, so a column layout moves with its margin.
        double x = m_x;
        const QStringList pieces = line.split(u'\t');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0 && m_tabWidth > 0)
                x = m_x + (std::floor((x - m_x) / m_tabWidth + 1e-9) + 1) * m_tabWidth;
            if (pieces[i].isEmpty())
                continue;
            m_painter->drawText(QPointF(toDevice(x, m_y).x(), baseline), pieces[i]);
            x += toTwips(metrics.horizontalAdvance(pieces[i]));
        }
    }
    m_x = m_scaleLeft;
    m_y += height;
    return true;
}

bool Printer::Print(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Empty pieces are kept, so empty text prints one empty line and "a\n" prints two lines.
    const QStringList lines = text.split(lineBreak);
    for (const QString &line : lines)
        if (!printLine(line))
            return false;
    return true;
}

bool Printer::Line(double x1, double y1, double x2, double y2, int32_t colour)
{
    if (!begin())
        return false;
    // The pen width is in printer dots, not twips.
    m_painter->setPen(QPen(colourFromBgr(colour), m_drawWidth, Qt::SolidLine, Qt::RoundCap));
    m_painter->drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_x = x2;
    m_y = y2;
    return true;
}

bool Printer::PSet(double x, double y, int32_t colour)
{
    if (!begin())
        return false;
    m_painter->setPen(QPen(colourFromBgr(colour), m_drawWidth, Qt::SolidLine, Qt::RoundCap));
    m_painter->drawPoint(toDevice(x, y));
    m_x = x;
    m_y = y;
    return true;
}

bool Printer::PaintPicture(const QImage &image, double x, double y, double width, double height)
{
    if (!begin())
        return false;
    const double scale = m_printer.resolution() / kTwipsPerInch;
    // Width and height are sizes, so they are scaled without the origin offset that toDevice
    // applies.
    m_painter->drawImage(QRectF(toDevice(x, y), QSizeF(width * scale, height * scale)), image);
    return true;
}

bool Printer::NewPage()
{
    if (!begin())
        return false;
    if (!m_printer.newPage())
        return fail(TargetText(m_printer) + QStringLiteral(" did not take a new page."));
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
    return true;
}

bool Printer::EndDoc()
{
    // A failed job reports false even when it has no painter to close.
    bool ok = !m_failed;
    if (m_painter) {
        // The painter is ended even for a failed job so the engine is released; an end failure is
        // recorded only when nothing failed before, which keeps the first reason in g_lastFailure.
        if (!m_painter->end() && ok)
            ok = fail(TargetText(m_printer) + QStringLiteral(" did not take the end of the document."));
        m_painter.reset();
    }
    // Resetting the flag and the position lets this object print another document.
    m_failed = false;
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
    return ok;
}

} // namespace velmora
