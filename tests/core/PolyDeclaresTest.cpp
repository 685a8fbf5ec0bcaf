/*
 * Checks the drawing helpers on a QPainter over a white 120 by 60 image, by counting pixels of one
 * exact colour. Colours are passed as 0x00BBGGRR integers and converted with ColourFromBgr and
 * BgrFromColour. Pens chosen with SelectSolidPen or SelectDashPen are undone by RestorePen, and
 * text is drawn through SelectFont and TextOutDC. Each test ends the painter before it reads
 * pixels.
 */
#include "core/PolyDeclares.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velmora;

namespace {
// Integers in 0x00BBGGRR order, so red is the lowest byte.
constexpr int32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;

QImage blank()
{
    // Format_RGB32 keeps every pixel opaque, so pixel() can be compared directly with qRgb values.
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int countColour(const QImage &image, QRgb colour, QRect area)
{
    int n = 0;
    // QRect's bottom() and right() are inclusive, so QRect(0, 40, 120, 1) covers row 40 and
    // nothing else.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}
} // namespace

TEST(PolyDeclares, StoredColoursAreBlueGreenRed)
{
    EXPECT_EQ(ColourFromBgr(kRed), QColor(255, 0, 0));
    EXPECT_EQ(ColourFromBgr(0x00804020), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(BgrFromColour(QColor(0x20, 0x40, 0x80)), 0x00804020);
}

TEST(PolyDeclares, PensDrawAndRestoreThePreviousPen)
{
    QImage image = blank();
    QPainter dc(&image);
    dc.setPen(QPen(Qt::green));
    // The green pen set just before is what RestorePen must bring back.
    SelectSolidPen(dc, 3, kRed);
    DrawLineDC(10, 10, 110, 10, dc);
    RestorePen(dc);
    EXPECT_EQ(dc.pen().color(), QColor(Qt::green));

    SelectDashPen(dc, 1, kBlue);
    DrawLineDC(0, 40, 119, 40, dc);
    RestorePen(dc);
    SelectSolidPen(dc, 0, kRed); // width 0: the thinnest line still shows
    DrawLineDC(0, 55, 119, 55, dc);
    RestorePen(dc);
    dc.end();

    // The 3-wide line centred on row 10 colours rows 10 and 11. The dashed line must colour more
    // than 30 but fewer than 110 of row 40's 120 pixels.
    EXPECT_EQ(image.pixel(60, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, 11), qRgb(255, 0, 0)); // three pixels wide
    const int dashed = countColour(image, qRgb(0, 0, 255), QRect(0, 40, 120, 1));
    EXPECT_GT(dashed, 30);
    EXPECT_LT(dashed, 110); // gaps between the dashes
    EXPECT_GT(countColour(image, qRgb(255, 0, 0), QRect(0, 55, 120, 1)), 100);
}

TEST(PolyDeclares, OpaqueTextStandsOnItsBackgroundBoxAtTheTopLeft)
{
    QImage image = blank();
    QPainter dc(&image);
    // A size of 20 is the character cell height, so the font's metrics height must come out within
    // 2 of 20. SelectFont also sets Medium weight.
    const QFont font = SelectFont(dc, QStringLiteral("Arial"), 20);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_NEAR(QFontMetrics(font).height(), 20, 2); // the height is the character cell
    // The last argument -1 paints a background box in the background colour, and 0 leaves the
    // background transparent. The y argument is the top of the box, so nothing blue appears above
    // row 9.
    TextOutDC(QStringLiteral("W"), 10, 10, dc, kWhite, kBlue, -1);
    TextOutDC(QStringLiteral("W"), 60, 10, dc, kRed, kBlue, 0);
    dc.end();

    const int boxBlue = countColour(image, qRgb(0, 0, 255), QRect(10, 10, 12, 18));
    EXPECT_GT(boxBlue, 50);
    EXPECT_EQ(countColour(image, qRgb(0, 0, 255), QRect(0, 0, 120, 9)), 0); // nothing above the top
    EXPECT_EQ(countColour(image, qRgb(0, 0, 255), QRect(55, 0, 60, 60)), 0); // transparent: no box
    EXPECT_GT(countColour(image, qRgb(255, 0, 0), QRect(60, 10, 20, 20)), 5);
}

TEST(PolyDeclares, EmptyTextDrawsNothing)
{
    QImage image = blank();
    QPainter dc(&image);
    // A font of size 0 and empty text together must leave every pixel white.
    SelectFont(dc, QStringLiteral("Arial"), 0);
    TextOutDC(QString(), 0, 0, dc, kRed, kBlue, -1);
    // The opaque background mode is set even though there was no text to draw.
    EXPECT_EQ(dc.backgroundMode(), Qt::OpaqueMode);
    dc.end();
    EXPECT_EQ(countColour(image, qRgb(255, 255, 255), image.rect()), image.width() * image.height());
}
