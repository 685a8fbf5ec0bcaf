#pragma once
// Pictures as they reach the program from cameras and copies: whole ones with detail in every
// part (so their data runs to many kilobytes and a cut at a few thousand bytes falls inside the
// picture's data), a JPEG with extraneous bytes before a marker (which decoders warn of and read
// whole), and any of them cut short. Qt writes no GIF and no run-length coded BMP: those are
// made here.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace velmora::test {

inline QImage DetailedPicture(int width = 640, int height = 480)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * x + y) % 256, (x ^ y) % 256));
    return picture;
}

// The picture as Qt writes it in `kind`.
inline QByteArray PictureBytes(const QImage &picture, const char *kind, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, kind, quality);
    return bytes;
}

inline QByteArray DetailedJpeg(int width = 640, int height = 480)
{
    return PictureBytes(DetailedPicture(width, height), "JPEG", 90);
}

// One colour index of 128 at each pixel of a detailed picture, and the colour of each index.
inline int DetailedIndex(int x, int y)
{
    return (x * 7 + y * 3 + ((x ^ y) & 0x10)) % 128;
}
inline QRgb IndexColour(int index)
{
    return qRgb(index * 2, 255 - index * 2, (index * 37) % 256);
}

// A GIF89a of one image with a graphic control extension before it, its codes kept to 8 bits:
// 128 colours give 7-bit pixels, and a clear code before every 100 of them stops the code table
// from growing to 9-bit codes, so each code is one byte.
inline QByteArray DetailedGif(int width = 320, int height = 240)
{
    const auto word = [](int value) { return QByteArray(1, char(value & 0xFF)) + char(value >> 8); };
    QByteArray gif("GIF89a");
    gif += word(width) + word(height) + char(0x80 | 0x70 | 0x06) + char(0) + char(0); // 128-colour table
    for (int k = 0; k < 128; ++k)
        gif += QByteArray(1, char(qRed(IndexColour(k)))) + char(qGreen(IndexColour(k))) + char(qBlue(IndexColour(k)));
    gif += QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    gif += char(0x2C) + word(0) + word(0) + word(width) + word(height) + char(0);
    gif += char(7); // code size
    constexpr char kClear = char(128);
    constexpr char kEnd = char(129);
    QByteArray codes;
    for (int k = 0; k < width * height; ++k) {
        if (k % 100 == 0)
            codes += kClear;
        codes += char(DetailedIndex(k % width, k / width));
    }
    codes += kEnd;
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    gif += char(0);    // the image's block terminator
    gif += char(0x3B); // trailer
    return gif;
}

// An 8-bit run-length coded BMP whose header states its image size: runs of eight pixels of one
// index, each row ended by its end-of-line code and the picture by its end-of-bitmap code.
inline QByteArray RunLengthBmp(int width = 320, int height = 240)
{
    const auto le32 = [](quint32 value) {
        QByteArray out(4, '\0');
        qToLittleEndian(value, out.data());
        return out;
    };
    const auto le16 = [](quint16 value) {
        QByteArray out(2, '\0');
        qToLittleEndian(value, out.data());
        return out;
    };
    QByteArray data;
    for (int row = height - 1; row >= 0; --row) { // bottom-up
        for (int x = 0; x < width; x += 8)
            data += char(qMin(8, width - x)) + char(DetailedIndex(x, row));
        data += QByteArray("\0\0", 2);
    }
    data += QByteArray("\0\1", 2);
    QByteArray palette;
    for (int k = 0; k < 128; ++k)
        palette += QByteArray(1, char(qBlue(IndexColour(k)))) + char(qGreen(IndexColour(k))) + char(qRed(IndexColour(k))) +
                   char(0);
    const quint32 start = 14 + 40 + quint32(palette.size());
    return QByteArray("BM") + le32(start + quint32(data.size())) + le32(0) + le32(start) + le32(40) + le32(width) +
           le32(height) + le16(1) + le16(8) + le32(1) + le32(quint32(data.size())) + le32(2835) + le32(2835) +
           le32(128) + le32(0) + palette + data;
}

// Eight bytes that are no marker put before the picture's start-of-scan marker.
inline QByteArray WithExtraneousBytes(QByteArray jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    return scan < 0 ? QByteArray() : jpeg.insert(scan, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x01", 8));
}

} // namespace velmora::test
