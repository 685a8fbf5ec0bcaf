#pragma once
// How far two pictures of one size differ: the largest difference of one colour channel and how
// many pixels differ at all. The repaint's short cuts are held to both.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace velmora::test {

struct ImageDifference {
    int largest = 0; // 0-255
    int pixels = 0;
};

inline ImageDifference CompareImages(const QImage &a, const QImage &b)
{
    ImageDifference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col]))});
            d.largest = std::max(d.largest, diff);
            d.pixels += diff > 0 ? 1 : 0;
        }
    }
    return d;
}

} // namespace velmora::test
