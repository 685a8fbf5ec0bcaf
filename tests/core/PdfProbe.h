#pragma once
// Reads printed PDF files back with poppler's tools (pdftotext, pdfinfo, pdffonts, pdftoppm),
// which share no code with the Qt that wrote them.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::test {

// A word on a page, its box in points from the page's top-left corner.
struct PdfWord {
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// A line of words as pdftotext found them: the words joined by one blank, and the box of the
// first word.
struct PdfLine {
    int page = 0;
    double x = 0, top = 0;
    QString text;
};

QList<PdfWord> PdfWords(const QString &pdf);
// Words in reading order: page, then line (tops within 2 points), then left to right.
QList<PdfWord> InReadingOrder(QList<PdfWord> words);
QList<PdfLine> PdfLines(const QString &pdf);
int PdfPageCount(const QString &pdf);
QSizeF PdfPageSize(const QString &pdf); // points, from pdfinfo
QStringList PdfPageTexts(const QString &pdf); // plain text, one entry per page
QString PdfFonts(const QString &pdf);         // pdffonts' listing
QImage PdfPageImage(const QString &pdf, int page, int dotsPerInch);

// The first word with this text, or a word with page 0 when there is none.
PdfWord FindWord(const QList<PdfWord> &words, const QString &text);

} // namespace velmora::test
