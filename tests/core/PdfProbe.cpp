/*
 * Reads a PDF back through poppler's command-line tools, each run by RunOracle as its own process
 * whose output is picked apart with regular expressions. PdfWords turns pdftotext's -bbox HTML
 * into words with page numbers and boxes. InReadingOrder sorts those words, and PdfLines joins
 * words whose tops lie within 2 points into lines. Page count and size come from pdfinfo, fonts
 * from pdffonts, and a page image from pdftoppm. When a tool gives no output, the functions built
 * on it return an empty list, -1 pages, an invalid size, an empty string or a null image.
 */
#include "PdfProbe.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <QSizeF>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

namespace velmora::test {

QList<PdfWord> PdfWords(const QString &pdf)
{
    QList<PdfWord> words;
    const std::optional<QByteArray> html = RunOracle(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!html)
        return words;
    // One pattern matches either a page start or a whole word element. Its captures are the four
    // box numbers followed by the word's text.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Counts page starts as they appear, so the first page's words get page 1.
    int page = 0;
    for (auto it = tag.globalMatch(QString::fromUtf8(*html)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A page start has no captures and only advances the counter.
        if (m.captured(0) == u"<page ") {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        // NFKC folds the ligatures ("ff", "fi") that a font may have set back into letters.
        w.text = QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText().normalized(QString::NormalizationForm_KC);
        words.append(w);
    }
    return words;
}

QList<PdfWord> InReadingOrder(QList<PdfWord> words)
{
    // stable_sort keeps pdftotext's order for words that compare equal. Tops closer than 2 points
    // count as one line and are then ordered by xMin: tops of 100.0 and 101.5 on the same page
    // sort left to right.
    std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.yMin - b.yMin) > 2)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    return words;
}

QList<PdfLine> PdfLines(const QString &pdf)
{
    const QList<PdfWord> words = InReadingOrder(PdfWords(pdf));
    QList<PdfLine> lines;
    for (const PdfWord &w : words) {
        // A new line starts on a new page, or when the word's top is more than 2 points from the
        // top of the current line's first word. The comparison is always against that first word,
        // not the previous one.
        if (lines.isEmpty() || lines.last().page != w.page || std::abs(lines.last().top - w.yMin) > 2) {
            lines.append({w.page, w.xMin, w.yMin, w.text});
            continue;
        }
        // The line keeps the first word's page, x and top; later words only extend its text.
        lines.last().text += u' ' + w.text;
    }
    return lines;
}

namespace {
// pdfinfo's whole listing, shared by the page count and page size, or an empty string when the
// tool gives nothing.
QString pdfInfo(const QString &pdf)
{
    const std::optional<QByteArray> out = RunOracle(QStringLiteral("pdfinfo"), {pdf});
    return out ? QString::fromUtf8(*out) : QString();
}
} // namespace

int PdfPageCount(const QString &pdf)
{
    // MultilineOption lets '^' match at the start of each line of the listing, and the first
    // "Pages:" line is taken.
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+))"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const QString &pdf)
{
    // Matches the width and height before "pts"; anything after them on that line is ignored.
    static const QRegularExpression size(QStringLiteral(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = size.match(pdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QStringList PdfPageTexts(const QString &pdf)
{
    const std::optional<QByteArray> out = RunOracle(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!out)
        return {};
    // Splitting on form feeds leaves one empty entry after the final form feed, which is then
    // removed.
    QStringList pages = QString::fromUtf8(*out).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // pdftotext ends every page with a form feed
    return pages;
}

QString PdfFonts(const QString &pdf)
{
    const std::optional<QByteArray> out = RunOracle(QStringLiteral("pdffonts"), {pdf});
    return out ? QString::fromUtf8(*out) : QString();
}

QImage PdfPageImage(const QString &pdf, int page, int dotsPerInch)
{
    // Giving the same page to -f and -l renders just that page. -r sets the pixels per inch, so 72
    // gives one pixel per point. The PNG bytes from the tool's output are decoded by
    // QImage::fromData.
    const std::optional<QByteArray> png =
        RunOracle(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                               QString::number(dotsPerInch), QStringLiteral("-f"), QString::number(page),
                                               QStringLiteral("-l"), QString::number(page), pdf});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

PdfWord FindWord(const QList<PdfWord> &words, const QString &text)
{
    // A linear scan in the list's own order, which is pdftotext's order unless the caller sorted
    // the words.
    for (const PdfWord &w : words)
        if (w.text == text)
            return w;
    return {};
}

} // namespace velmora::test
