/*
 * Tests ChartView on its own: file loading and status codes, zoom, scroll and displayed area,
 * brightness, mouse drags and twip conversion. SetUp shows a 400 x 300 view holding an image whose
 * pixel colours encode their own coordinates. Paint output can therefore be read back and checked
 * against ViewerToImage and ImageToViewer. All expected figures in the fixture tests assume that
 * viewport size and that 1200 x 1000 image.
 */
#include "chart/ChartView.h"
#include "chart/Twips.h"

#include "AreaFixture.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// A 1200 x 1000 image whose every pixel tells its own column and row: red = x / 5,
// green = y / 5, so a painted view can be checked against the view's conversions.
QImage CoordinateImage()
{
    // x / 5 peaks at 239 and y / 5 at 199, both within a colour channel. The constant blue 77
    // tells image pixels from the grey background.
    QImage image(1200, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / 5, y / 5, 77));
    return image;
}

class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.resize(400, 300);
        m_view.show();
        // Checked before any figure depends on it; a differently sized viewport would shift every
        // expected value.
        ASSERT_EQ(m_view.viewport()->size(), QSize(400, 300));
        m_view.SetImage(CoordinateImage());
    }
    QImage paint()
    {
        QImage out(m_view.viewport()->size(), QImage::Format_RGB32);
        // Unlike the UI fixture's paint, nothing is prefilled, so every pixel comes from the view.
        m_view.viewport()->render(&out);
        return out;
    }
    QTemporaryDir m_dir;
    ChartView m_view;
};

TEST_F(ChartViewTest, LoadReportsStatusAndKeepsTheImageOnFailure)
{
    const QString png = m_dir.filePath("5000.l55");
    const QString tiff = m_dir.filePath("5001.l55");
    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(png, "PNG"));
    ASSERT_TRUE(green.save(tiff, "TIFF"));
    const QByteArray pngBytes = test::ReadBytes(png);
    test::WriteBytes(m_dir.filePath("text.l55"), "not an image at all\n");
    // Half a valid PNG: the format is recognised, but decoding must fail.
    test::WriteBytes(m_dir.filePath("cut.l55"), pngBytes.left(pngBytes.size() / 2));

    struct Case {
        QString file;
        int status;
    };
    // A missing file and an empty path both report not found. Text reports an unknown format, and
    // the cut PNG a generic error. None of them replaces the 1200-wide image.
    for (const Case &c : {Case{"missing.l55", ChartView::StatusFileNotFound}, Case{"", ChartView::StatusFileNotFound},
                          Case{"text.l55", ChartView::StatusUnknownImageFormat},
                          Case{"cut.l55", ChartView::StatusGenericError}}) {
        EXPECT_EQ(m_view.LoadImageFile(c.file.isEmpty() ? QString() : m_dir.filePath(c.file)), c.status)
            << c.file.toStdString();
        EXPECT_EQ(m_view.Status(), c.status);
        EXPECT_EQ(m_view.ImageWidth(), 1200) << "the image on show stays";
    }
    // Read by content whatever the name: PNG and TIFF alike.
    for (const QString &file : {png, tiff}) {
        // Both files share the .l55 name, so the decoder must be chosen from the bytes.
        EXPECT_EQ(m_view.LoadImageFile(file), ChartView::StatusOk);
        EXPECT_EQ(m_view.Image().size(), QSize(60, 40));
        EXPECT_EQ(m_view.Image().pixelColor(3, 3), QColor(Qt::green));
    }
    // An image set directly after a failed load is on show, and the status says so.
    EXPECT_EQ(m_view.LoadImageFile(m_dir.filePath("missing.l55")), ChartView::StatusFileNotFound);
    m_view.SetImage(green);
    // SetImage resets the status left by the failed load.
    EXPECT_EQ(m_view.Status(), ChartView::StatusOk);
}

TEST_F(ChartViewTest, DisplayedAreaShowAreaAndConversionsAgree)
{
    // At the starting zoom with no scroll, the area is just the viewport.
    EXPECT_EQ(m_view.DisplayedArea(), QRect(0, 0, 400, 300));
    m_view.SetScrollPosition(100, 50);
    EXPECT_EQ(m_view.DisplayedArea(), QRect(100, 50, 400, 300));

    m_view.ShowArea(200, 100, 800, 600);
    // An 800 x 600 area in a 400 x 300 view gives 0.5. Scroll is then in display pixels: 200 * 0.5
    // = 100. The maximum is 1200 * 0.5 - 400 = 200 across and 1000 * 0.5 - 300 = 200 down.
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 0.5);
    EXPECT_EQ(m_view.DisplayedArea(), QRect(200, 100, 800, 600));
    EXPECT_EQ(m_view.ScrollX(), 100);
    EXPECT_EQ(m_view.MaxScrollX(), 600 - 400);
    EXPECT_EQ(m_view.MaxScrollY(), 500 - 300);

    // An area of another shape is fitted whole and centred.
    m_view.ShowArea(0, 0, 400, 600);
    // For 400 x 600 the height binds (300 / 600). The displayed area is then 800 wide, centred on
    // the area's centre row 299, and reaches left of column 0.
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 0.5);
    const QRect shown = m_view.DisplayedArea();
    EXPECT_EQ(shown.center().y(), 299);
    EXPECT_LE(shown.left(), 0);

    for (double zoom : {0.37, 1.0, 2.0, 3.3}) {
        m_view.SetZoom(zoom);
        m_view.SetScrollPosition(57, 41);
        // Exact from 100 % up; below it several image pixels share a viewer pixel.
        for (QPoint image : {QPoint(500, 400), QPoint(517, 433), QPoint(600, 500)}) {
            const QPoint back = m_view.ViewerToImage(m_view.ImageToViewer(image));
            if (zoom >= 1) {
                EXPECT_EQ(back, image) << zoom;
            } else {
                // Below 100 % one viewer pixel covers about 1 / zoom image pixels, so the round
                // trip may drift that far on each axis. At 0.37 that is up to about 5.4.
                EXPECT_LE((back - image).manhattanLength(), 2 / zoom) << zoom;
            }
        }
        // The painted view shows at each viewer pixel the image pixel the conversion names.
        const QImage painted = paint();
        for (QPoint viewer : {QPoint(10, 10), QPoint(200, 150), QPoint(391, 287)}) {
            const QPoint image = m_view.ViewerToImage(viewer);
            const QColor c = painted.pixelColor(viewer);
            // Tolerance 1 because a neighbouring image pixel may land on the viewer pixel.
            EXPECT_NEAR(c.red(), image.x() / 5, 1) << zoom << " at " << viewer.x() << ',' << viewer.y();
            EXPECT_NEAR(c.green(), image.y() / 5, 1) << zoom;
        }
    }
}

TEST_F(ChartViewTest, ZoomKeepsTheCentreAndASmallImageIsCentred)
{
    m_view.SetScrollPosition(300, 200);
    const QPoint centre = m_view.ViewerToImage(QPoint(200, 150));
    m_view.SetZoom(2.0);
    EXPECT_EQ(m_view.ViewerToImage(QPoint(200, 150)), centre);
    m_view.SetZoomPercent(50);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 0.5);
    // At 50 % the centre may drift up to two image pixels from rounding.
    EXPECT_NEAR(m_view.ViewerToImage(QPoint(200, 150)).x(), centre.x(), 2);

    // At 20 % the 240 x 200 image sits in the middle of the 400 x 300 view; the displayed area
    // reaches beyond its edges and the view cannot scroll.
    m_view.SetZoom(0.2);
    // The image is 240 x 200 at 20 %, centred with margins of (400 - 240) / 2 = 80 and (300 - 200)
    // / 2 = 50. The area is 400 / 0.2 = 2000 by 300 / 0.2 = 1500, with its origin at (1200 - 2000)
    // / 2 = -400 and (1000 - 1500) / 2 = -250.
    EXPECT_EQ(m_view.ImageToViewer(QPoint(0, 0)), QPoint(80, 50));
    EXPECT_EQ(m_view.DisplayedArea(), QRect(-400, -250, 2000, 1500));
    EXPECT_EQ(m_view.MaxScrollX(), 0);
    const QImage painted = paint();
    // (40, 40) lies left of the image's 80-pixel margin, so it shows the grey background.
    EXPECT_EQ(painted.pixelColor(40, 40), QColor(128, 128, 128)); // outside the image
    EXPECT_EQ(painted.pixelColor(81, 51).blue(), 77);               // on it

    m_view.SetZoomMode(ChartView::ZoomMode::FitWidth);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 400.0 / 1200);
    m_view.SetZoomMode(ChartView::ZoomMode::FitHeight);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 300.0 / 1000);
}

TEST_F(ChartViewTest, BrightnessWorksOnTheImageAsLoaded)
{
    QImage grey(10, 10, QImage::Format_RGB32);
    grey.fill(QColor(200, 100, 50));
    m_view.SetImage(grey);
    m_view.AdjustBrightness(-30);
    // -30 scales each channel to 70 %: 200 becomes 140, 100 becomes 70 and 50 becomes 35.
    EXPECT_EQ(m_view.Image().pixelColor(5, 5), QColor(140, 70, 35));
    // Steps add up on the original, so going back restores every pixel exactly.
    for (int i = 0; i < 3; ++i)
        m_view.AdjustBrightness(+10);
    // Three +10 steps bring the total back to 0. Exact restoration shows each step is applied to
    // the image as loaded, not to the already adjusted one.
    EXPECT_EQ(m_view.Image().pixelColor(5, 5), QColor(200, 100, 50));
    EXPECT_EQ(m_view.Brightness(), 0);
    m_view.AdjustBrightness(-10);
    m_view.SetImage(grey);
    EXPECT_EQ(m_view.Brightness(), 0) << "a new image starts as loaded";

    // An indexed image is adjusted through its colours.
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(100, 200, 250)});
    indexed.fill(0);
    m_view.SetImage(indexed);
    m_view.AdjustBrightness(-50);
    // For an indexed image the colour table entry is scaled, and -50 halves it: 100, 200, 250
    // become 50, 100, 125.
    EXPECT_EQ(m_view.Image().pixelColor(1, 1), QColor(50, 100, 125));
}

TEST_F(ChartViewTest, LeftDragPansOrDrawsTheZoomRectangle)
{
    QList<QList<int>> events;
    // Each event is recorded as its kind (0 for down, 2 for up) followed by the signal's button,
    // shift, x and y.
    QObject::connect(&m_view, &ChartView::MouseDown, [&](int b, int s, int x, int y) { events.append({0, b, s, x, y}); });
    QObject::connect(&m_view, &ChartView::MouseUp, [&](int b, int s, int x, int y) { events.append({2, b, s, x, y}); });

    m_view.SetScrollPosition(300, 300);
    QWidget *vp = m_view.viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 150));
    QTest::mouseMove(vp, QPoint(150, 120));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 120));
    // Dragging 50 left and 30 up moves the scroll by the same amounts: 300 becomes 350 and 330.
    // The content follows the cursor.
    EXPECT_EQ(m_view.ScrollX(), 350);
    EXPECT_EQ(m_view.ScrollY(), 330);
    ASSERT_EQ(events.size(), 2);
    // The left button arrives as 1 and Shift as 1.
    EXPECT_EQ(events[0], (QList<int>{0, 1, 1, 200, 150}));
    EXPECT_EQ(m_view.MouseImagePosition(), m_view.ViewerToImage(QPoint(150, 120)));

    m_view.SetMouseMode(ChartView::MouseMode::AreaSelection);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(vp, QPoint(250, 200));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    EXPECT_EQ(m_view.ScrollX(), 350) << "no panning while drawing a rectangle";
    const QRect selection = m_view.Selection();
    // The selection is kept in image pixels, not viewer pixels.
    EXPECT_EQ(selection.topLeft(), m_view.ViewerToImage(QPoint(50, 50)));
    m_view.ZoomToSelection();
    m_view.EndSelection();
    EXPECT_TRUE(m_view.Selection().isEmpty());
    // The 200 x 150 viewer rectangle is half the view each way, so fitting it doubles the zoom to
    // 2.0, centred on the selection.
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 2.0);
    EXPECT_NEAR(m_view.DisplayedArea().center().x(), selection.center().x(), 1);
}

TEST(Twips, PixelsAtTheScreensResolution)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    if (screen->logicalDotsPerInchX() != 96 || screen->logicalDotsPerInchY() != 96)
        GTEST_SKIP() << "the figures below are for a 96-dpi screen";
    // 1440 twips make one inch, which is 96 pixels at 96 dpi; 15 twips make one pixel.
    EXPECT_EQ(TwipsToPixels(1440, 0), 96);
    EXPECT_EQ(TwipsToPixels(15, 1), 1);
    EXPECT_EQ(TwipsToPixels(1935, 0), 129); // the thumbnail's designed width
    EXPECT_EQ(TwipsToPixels(1575, 1), 105);
    // The taskbar height is what the screen loses from its full to its available height.
    EXPECT_EQ(GetTaskbarHeight(), screen->geometry().height() - screen->availableGeometry().height());
}

} // namespace
} // namespace velmora
