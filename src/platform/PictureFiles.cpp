#include "platform/PictureFiles.h"

#include <QFileInfo>

namespace velmora {

namespace {

constexpr qint64 kBytesPerPixel = 4;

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
        const qint64 bytes = qint64(size.width()) * size.height() * kBytesPerPixel;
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

    {
        const AllocationLimitFor allowed(limit);
        result.image = reader.read();
    }
    if (result.image.isNull()) {
        result.outcome = PictureOutcome::Unreadable;
        result.error = reader.error();
        return result;
    }
    result.outcome = PictureOutcome::Read;
    return result;
}

} // namespace velmora
