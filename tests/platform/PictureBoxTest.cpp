// The picture box: user coordinates, the persistent and transient layers, the mouse in user units,
// and the drawing replayed onto another device.

#include "platform/PictureBox.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(PictureBox, UserCoordinatesBothWays)
{
    PictureBox box;
    box.setFixedSize(200, 100);
    // Pixel x is (x - 0) * 200 / 200 and pixel y is (y + 100) * 100 / 200, so user (0, 0) lands at
    // pixel (0, 50).
    box.setScale(0, -100, 200, 200); // y grows downward from -100 at the top
    EXPECT_EQ(box.toPixel({0, 0}), QPointF(0, 50));
    EXPECT_EQ(box.toPixel({100, 100}), QPointF(100, 100));
    EXPECT_EQ(box.toUser({50, 25}), QPointF(50, -50));
    // A negative height turns the y axis round. For (90, 0): x is 90 * 200 / 180 = 100 and y is (0
    // - 30) * 100 / -30 = 100.
    box.setScale(0, 30, 180, -30); // y grows upward from 0 at the bottom
    EXPECT_EQ(box.toPixel({90, 0}), QPointF(100, 100));
    EXPECT_EQ(box.toUser({0, 0}), QPointF(0, 30));
}

TEST(PictureBox, PersistentAndTransientLayers)
{
    PictureBox box;
    box.setFixedSize(100, 100);
    box.setScale(0, 0, 10, 10);
    // While autoRedraw is on, drawing goes to the persistent layer; once it is off, drawing goes
    // to the transient layer.
    box.setAutoRedraw(true);
    box.drawLine({0, 5}, {10, 5}, Qt::red);
    box.drawCircle({7, 7}, 1, Qt::blue);
    box.setAutoRedraw(false);
    box.drawLine({5, 0}, {5, 10}, Qt::green);
    box.drawText({1, 1}, QStringLiteral("30°"));
    EXPECT_EQ(box.persistentShapes().size(), 2);
    EXPECT_EQ(box.transientShapes().size(), 2);
    EXPECT_EQ(box.transientShapes()[1].text, QStringLiteral("30°"));
    // Text drawn without a colour takes foreColor.
    EXPECT_EQ(box.transientShapes()[1].colour, box.foreColor());

    // Replayed onto an image of another size, in the same user units.
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    // render scales the drawing to the target size: 10 units over 200 pixels is 20 pixels a unit,
    // so the red line at y = 5 falls on row 100 and the green line at x = 5 on column 100.
    box.render(painter, image.size());
    painter.end();
    EXPECT_EQ(QColor(image.pixel(20, 100)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(100, 20)), QColor(Qt::green));
    // The centre (7, 7) is pixel (140, 140), and y = 6 is row 120.
    EXPECT_EQ(QColor(image.pixel(140, 120)), QColor(Qt::blue)) << "the circle's top, 1 unit above the centre";
    // The circle is not filled, so its centre shows the Button background.
    EXPECT_EQ(QColor(image.pixel(140, 140)), box.palette().color(QPalette::Button));

    // clearTransient keeps the persistent layer, while clearAll empties both layers.
    box.clearTransient();
    EXPECT_EQ(box.persistentShapes().size(), 2);
    EXPECT_TRUE(box.transientShapes().isEmpty());
    box.clearAll();
    EXPECT_TRUE(box.persistentShapes().isEmpty());
}

TEST(PictureBox, MouseInUserUnits)
{
    PictureBox box;
    box.setFixedSize(200, 100);
    box.setScale(0, -100, 200, 200);
    // The box is shown so that the QTest mouse events reach it.
    box.show();
    QSignalSpy moved(&box, &PictureBox::mouseMoved);
    QSignalSpy pressed(&box, &PictureBox::mousePressed);
    QTest::mouseMove(&box, QPoint(50, 75));
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(100, 25));
    ASSERT_FALSE(moved.isEmpty());
    // Pixel (50, 75) maps to user (50, 75 * 2 - 100) = (50, 50).
    EXPECT_DOUBLE_EQ(moved.last().at(0).toDouble(), 50);
    EXPECT_DOUBLE_EQ(moved.last().at(1).toDouble(), 50);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_DOUBLE_EQ(pressed[0].at(0).toDouble(), 100);
    // Pixel (100, 25) maps to (100, -50), and the signal also carries the button.
    EXPECT_DOUBLE_EQ(pressed[0].at(1).toDouble(), -50);
    EXPECT_EQ(pressed[0].at(2).value<Qt::MouseButton>(), Qt::RightButton);
}

} // namespace
} // namespace velmora
