#pragma once
// Printing in the units the windows lay out their printouts in: twips (1/1440 inch), measured
// from the top-left corner of the printable area, with a current print position that text
// output moves down the page.
//
// The program prints on one printer of its own, `Printer::Current()`: the system's default
// until the user picks another with `ChoosePrinter`. That choice lasts for this run and this
// program only; the system's default printer is never changed. Output can also be sent to a
// PDF file, which is how tests read back what was printed.
//
// A failure (no printer, the output cannot be opened, the printer refusing a page) makes the
// job fail: every later call of it does nothing and returns false, and `EndDoc` reports it, so
// a window can stop at the first false or check once at the end. A failed job leaves the
// program's printer ready for the next job and for another choice of printer; `FailureText`
// says why it failed and how to choose a printer.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace velmora {

class Printer {
public:
    // The program's printer.
    static QPrinter &Current();

    // Shows the printer dialog on the program's printer, its page range preset to `firstPage`
    // to `lastPage` when they are given; false when the user cancelled, which changes nothing.
    static bool ChoosePrinter(QWidget *parent, int firstPage = 0, int lastPage = 0);

    // Answers the printer dialog from now on, as the user would (tests); an empty handler
    // restores the dialog. Returns the handler it replaces.
    using ChooseHandler = std::function<bool(QWidget *parent)>;
    static ChooseHandler SetChooseHandler(ChooseHandler handler);

    // Sends the program's printouts to a PDF file from now on.
    static void PrintToPdf(const QString &fileName);

    // Forgets every choice: back to the system's default printer. No job may be running.
    static void ResetToSystemDefault();

    // `heading` (a window's own first line, "Printer error"), then on a new line why the last
    // job that failed failed and how to choose a printer.
    static QString FailureText(const QString &heading);

    // A print job on `target`. Nothing reaches the printer until the first output.
    explicit Printer(QPrinter &target = Current());
    ~Printer(); // ends a document still open, so nothing printed is lost
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Paper size, in twips.
    double Width() const;
    double Height() const;
    // Printable area, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The coordinate of the printable area's top-left corner (0, 0 until moved): setting them
    // to -d moves the origin d twips right or down.
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    void SetScaleLeft(double twips) { m_scaleLeft = twips; }
    void SetScaleTop(double twips) { m_scaleTop = twips; }

    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void SetCurrentX(double twips) { m_x = twips; }
    void SetCurrentY(double twips) { m_y = twips; }

    QString FontName() const { return m_font.family(); }
    double FontSize() const { return m_font.pointSizeF(); }
    bool FontBold() const { return m_font.bold(); }
    void SetFontName(const QString &name) { m_font.setFamily(name); }
    void SetFontSize(double points) { m_font.setPointSizeF(points); }
    void SetFontBold(bool bold) { m_font.setBold(bold); }

    // Width of the line pens, in printer dots (1 is the thinnest line).
    int DrawWidth() const { return m_drawWidth; }
    void SetDrawWidth(int dots) { m_drawWidth = dots < 1 ? 1 : dots; }

    // Distance between tab stops of printed text, in twips.
    double TabWidth() const { return m_tabWidth; }
    void SetTabWidth(double twips) { m_tabWidth = twips; }

    // Size of a text in the current font, in twips; the height is one printed line.
    double TextWidth(const QString &text) const;
    double TextHeight() const;

    // Prints text with its top at the current position, then moves to the start of the next
    // line (x to ScaleLeft, y down by one line). A line break inside the text (CR LF, CR or
    // LF) starts a new line; tabs move to the next tab stop. A line that would run past the
    // bottom of the page goes to the top of a new page. No text prints an empty line.
    bool Print(const QString &text = QString());

    // A line from (x1, y1) to (x2, y2) and a single dot, in a colour 0x00BBGGRR; both leave
    // the current position at the point drawn last.
    bool Line(double x1, double y1, double x2, double y2, int32_t colour = 0);
    bool PSet(double x, double y, int32_t colour = 0);

    // An image scaled into the rectangle at (x, y), `width` by `height` twips.
    bool PaintPicture(const QImage &image, double x, double y, double width, double height);

    // Ends the page; the position goes back to the top-left corner.
    bool NewPage();

    // Ends the document and sends it to the printer. True when every page got there; a job
    // that printed nothing succeeds without sending anything. The job can then start again.
    bool EndDoc();

    bool Failed() const { return m_failed; }

    // The printer's resolution in dots per inch (for rendering pictures at a useful size).
    int Resolution() const;

private:
    bool begin();
    bool fail(const QString &reason);
    QPointF toDevice(double x, double y) const;
    double toTwips(double deviceUnits) const;
    bool printLine(const QString &line);

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_tabWidth = 1440;
    int m_drawWidth = 1;
    bool m_failed = false;
};

} // namespace velmora
