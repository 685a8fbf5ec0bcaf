#pragma once
// JPEG pictures as they reach the program from cameras and copies: a whole one with detail in
// every part (so its data runs to many kilobytes and a cut at a few thousand bytes falls inside
// the picture's data), one with extraneous bytes before a marker (which decoders warn of and
// read whole), and either cut short.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

namespace velmora::test {

inline QByteArray DetailedJpeg(int width = 640, int height = 480)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * x + y) % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

// Eight bytes that are no marker put before the picture's start-of-scan marker.
inline QByteArray WithExtraneousBytes(QByteArray jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    return scan < 0 ? QByteArray() : jpeg.insert(scan, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x01", 8));
}

} // namespace velmora::test
