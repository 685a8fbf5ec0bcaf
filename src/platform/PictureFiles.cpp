#include "platform/PictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace velmora {

namespace {

// What a picture on show takes a pixel, whatever it took in its file.
constexpr qint64 kLeastBytesPerPixel = 4;

qint64 BytesPerPixel(const QImageReader &reader)
{
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    return std::max<qint64>(kLeastBytesPerPixel, (bits + 7) / 8);
}

// Notes, during one JPEG read, the decoder's warnings that its data ended early, and passes every
// message on as it came. The decoder says only its first warning of a read, so a picture that
// warned of something else first is judged by its markers alone (JpegEndsEarly).
class JpegEndWarnings {
public:
    JpegEndWarnings()
    {
        EndedEarly() = false;
        Previous() = qInstallMessageHandler(&Note);
    }
    ~JpegEndWarnings() { qInstallMessageHandler(Previous()); }
    JpegEndWarnings(const JpegEndWarnings &) = delete;
    JpegEndWarnings &operator=(const JpegEndWarnings &) = delete;

    bool Seen() const { return EndedEarly(); }

private:
    static bool &EndedEarly()
    {
        static bool seen = false;
        return seen;
    }
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Note(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0
            && (text.contains(QLatin1String("premature end of data segment"), Qt::CaseInsensitive)
                || text.contains(QLatin1String("premature end of JPEG file"), Qt::CaseInsensitive)))
            EndedEarly() = true;
        if (Previous())
            Previous()(type, context, text);
    }
};

using EndsEarlyCheck = bool (*)(QByteArrayView);

// The check of a kind whose decoder hands back what it read of a file cut short; none for a kind
// whose decoder refuses such a file itself.
EndsEarlyCheck EndsEarlyCheckFor(const QByteArray &format)
{
    if (format == "jpg" || format == "jpeg")
        return &JpegEndsEarly;
    if (format == "bmp")
        return &BmpEndsEarly;
    if (format == "gif")
        return &GifEndsEarly;
    return nullptr;
}

// Whether the file's data ends early by `check`; a file that cannot be read again counts as cut.
bool FileEndsEarly(const QString &path, EndsEarlyCheck check)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    if (const uchar *mapped = file.map(0, file.size()))
        return check(QByteArrayView(mapped, file.size()));
    return check(file.readAll());
}

template <typename T>
T LittleEndian(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<T>(data.data() + at);
}

// Qt's allocation limit for one read, put back as it was however the read ends.
class AllocationLimitFor {
public:
    explicit AllocationLimitFor(int limitMb) : m_previous(QImageReader::allocationLimit())
    {
        if (m_previous != 0 && limitMb > m_previous)
            QImageReader::setAllocationLimit(limitMb);
    }
    ~AllocationLimitFor() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimitFor(const AllocationLimitFor &) = delete;
    AllocationLimitFor &operator=(const AllocationLimitFor &) = delete;

private:
    int m_previous;
};

} // namespace

const PictureKinds &ChartPictureKinds()
{
    static const PictureKinds kinds{{"png", "tif", "tiff", "jpg", "jpeg", "bmp"}, QStringLiteral("PNG, TIFF, JPEG or BMP")};
    return kinds;
}

const PictureKinds &SitePictureKinds()
{
    static const PictureKinds kinds{{"jpg", "jpeg", "bmp", "gif", "png", "tif", "tiff"},
                                    QStringLiteral("JPEG, BMP, GIF, PNG or TIFF")};
    return kinds;
}

PictureRead ReadPictureFile(const QString &path, const PictureKinds &kinds, std::optional<int> limitMb)
{
    PictureRead result;
    // A pipe would hold the read until something writes to it.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return result;

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The kind is found from the first bytes alone; nothing is decoded before it is known.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty()) {
        result.outcome = reader.error() == QImageReader::FileNotFoundError ? PictureOutcome::NotFound
                                                                           : PictureOutcome::NotAPicture;
        result.error = reader.error();
        return result;
    }
    if (!kinds.formats.contains(format)) {
        result.outcome = PictureOutcome::Refused;
        result.refusal = QStringLiteral("The file \"%1\" is not opened: it holds a picture of the kind %2, and only %3 "
                                        "pictures are read here.")
                             .arg(path, QString::fromLatin1(format.toUpper()), kinds.names);
        return result;
    }

    const int limit = limitMb.value_or(QImageReader::allocationLimit());
    const QSize size = reader.size();
    if (limit > 0 && size.isValid()) {
        // Counted as Qt counts them, so a picture Qt would refuse for its size is said to be too
        // large, not damaged.
        const qint64 bytes = qint64(size.width()) * size.height() * BytesPerPixel(reader);
        if (bytes > (qint64(limit) << 20)) {
            result.outcome = PictureOutcome::TooLarge;
            result.refusal = QStringLiteral("The picture \"%1\" is not opened: at %2 x %3 pixels it would take %4 MB "
                                            "of memory, more than the %5 MB allowed.")
                                 .arg(path)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg((bytes + (1 << 20) - 1) >> 20)
                                 .arg(limit);
            return result;
        }
    }

    const bool jpeg = format == "jpg" || format == "jpeg";
    bool endedEarly = false;
    {
        const AllocationLimitFor allowed(limit);
        std::optional<JpegEndWarnings> warnings;
        if (jpeg)
            warnings.emplace();
        result.image = reader.read();
        endedEarly = warnings && warnings->Seen();
    }
    if (result.image.isNull()) {
        result.outcome = PictureOutcome::Unreadable;
        result.error = reader.error();
        return result;
    }
    // Qt fills in what a JPEG, a BMP or a GIF lacks and hands back the fragment as a picture.
    const EndsEarlyCheck check = EndsEarlyCheckFor(format);
    if (endedEarly || (check && FileEndsEarly(path, check))) {
        result.image = QImage();
        result.outcome = PictureOutcome::Unreadable;
        result.error = QImageReader::InvalidDataError;
        return result;
    }
    result.outcome = PictureOutcome::Read;
    return result;
}

QString PictureReadFailure(const QString &path, const PictureRead &read, const PictureKinds &kinds)
{
    if (!read.refusal.isEmpty())
        return read.refusal;
    QString why;
    switch (read.outcome) {
    case PictureOutcome::Read:
        return QString();
    case PictureOutcome::NotFound:
        why = QStringLiteral("there is no such file");
        break;
    case PictureOutcome::NotAPicture:
        why = QStringLiteral("the file is empty or holds no picture of a kind read here (%1)").arg(kinds.names);
        break;
    case PictureOutcome::Unreadable:
        why = read.error == QImageReader::DeviceError ? QStringLiteral("the file cannot be read")
                                                      : QStringLiteral("the picture in it is damaged or cut short");
        break;
    case PictureOutcome::Refused:
    case PictureOutcome::TooLarge:
        why = QStringLiteral("it is not a picture read here");
        break;
    }
    return QStringLiteral("The picture \"%1\" cannot be shown: %2.").arg(path, why);
}

bool JpegEndsEarly(QByteArrayView data)
{
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    const qsizetype n = data.size();
    if (n < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return true;
    qsizetype at = 2;
    for (;;) {
        // The next marker: anything before its 0xFF is a scan's data or extraneous bytes, and
        // further 0xFF bytes are fill.
        while (at < n && byte(at) != 0xFF)
            ++at;
        while (at < n && byte(at) == 0xFF)
            ++at;
        if (at >= n)
            return true;
        const quint8 code = byte(at++);
        if (code == 0xD9) // end of image
            return false;
        // A 0xFF byte of a scan's data, a restart, or a marker standing alone.
        if (code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7))
            continue;
        if (at + 2 > n)
            return true;
        const qsizetype length = (qsizetype(byte(at)) << 8) | byte(at + 1);
        if (length < 2) // no segment can be read on from here: that is the decoder's to judge
            return false;
        at += length;
        if (at > n)
            return true;
    }
}

bool BmpEndsEarly(QByteArrayView data)
{
    const qsizetype n = data.size();
    if (n < 18 || data[0] != 'B' || data[1] != 'M')
        return true;
    const qint64 header = LittleEndian<quint32>(data, 14);
    if (n < 14 + qMin<qint64>(header, 40))
        return true;
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0; // uncompressed
    qint64 imageSize = 0;
    if (header == 12) { // the oldest header holds its sizes in 16 bits
        width = LittleEndian<qint16>(data, 18);
        height = LittleEndian<qint16>(data, 20);
        bits = LittleEndian<quint16>(data, 24);
    } else if (header >= 40) {
        width = LittleEndian<qint32>(data, 18);
        height = LittleEndian<qint32>(data, 22);
        bits = LittleEndian<quint16>(data, 28);
        compression = LittleEndian<quint32>(data, 30);
        imageSize = LittleEndian<quint32>(data, 34);
    } else {
        return false; // a header no decoder here reads: that is the decoder's to judge
    }
    // The pixels start where the file header says, and never inside the header before them.
    const qint64 start = qMax<qint64>(LittleEndian<quint32>(data, 10), 14 + header);
    const qint64 rows = qAbs(height);
    if (width <= 0 || rows == 0 || bits <= 0 || bits > 32)
        return false;
    if (compression == 1 || compression == 2) // run-length coded: only a stated size can be held to
        return imageSize > 0 && start + imageSize > n;
    if (compression != 0 && compression != 3) // uncompressed, or uncompressed with colour masks
        return false;
    // Each row is padded to four bytes; the last row's padding may be missing.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 lastRowBytes = (width * bits + 7) / 8;
    // The rows before the last one whole, then the last row's pixels.
    const qint64 rest = n - start - lastRowBytes;
    if (rest < 0)
        return true;
    return rows > 1 && rowBytes > rest / (rows - 1);
}

bool GifEndsEarly(QByteArrayView data)
{
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    const qsizetype n = data.size();
    if (n < 13)
        return true;
    // Data sub-blocks from `at` to their zero-length terminator; false when the file ends first.
    const auto passBlocks = [&](qsizetype &at) {
        for (;;) {
            if (at >= n)
                return false;
            const int length = byte(at++);
            if (length == 0)
                return true;
            at += length;
        }
    };
    const auto colourTable = [](quint8 flags) { return flags & 0x80 ? qsizetype(3) << ((flags & 0x07) + 1) : 0; };
    qsizetype at = 13 + colourTable(byte(10));
    if (at > n)
        return true;
    for (;;) {
        if (at >= n) // at most its trailer missing
            return false;
        switch (byte(at)) {
        case 0x3B: // trailer
            return false;
        case 0x21: // extension: its label, then its sub-blocks
            at += 2;
            if (!passBlocks(at))
                return true;
            break;
        case 0x2C: // image: its descriptor, colour table and code size, then its sub-blocks
            if (at + 10 > n)
                return true;
            at += 10 + colourTable(byte(at + 9)) + 1;
            if (!passBlocks(at))
                return true;
            break;
        default: // no block can be read on from here: that is the decoder's to judge
            return false;
        }
    }
}

} // namespace velmora
