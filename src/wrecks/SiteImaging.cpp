#include "wrecks/SiteImaging.h"

#include "platform/PictureFiles.h"

#include <QImageReader>
#include <QTransform>
#include <cmath>

namespace velmora {

namespace {

QString WhyNotShown(const QString &path, const PictureRead &read)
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
        why = QStringLiteral("the file is empty or holds no picture of a kind read here (%1)")
                  .arg(SitePictureKinds().names);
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

} // namespace

QImage LoadPicture(const QString &path, int &status, QString *refusal)
{
    const PictureRead read = ReadPictureFile(path, SitePictureKinds());
    if (refusal)
        *refusal = WhyNotShown(path, read);
    switch (read.outcome) {
    case PictureOutcome::Read:
        status = 0;
        break;
    case PictureOutcome::NotFound:
        status = int(QImageReader::FileNotFoundError) + 1;
        break;
    case PictureOutcome::NotAPicture:
    case PictureOutcome::Refused:
        status = int(QImageReader::UnsupportedFormatError) + 1;
        break;
    case PictureOutcome::TooLarge:
        status = int(QImageReader::InvalidDataError) + 1;
        break;
    case PictureOutcome::Unreadable:
        status = int(read.error) + 1;
        break;
    }
    return read.image;
}

QImage RotateFlip(const QImage &image, int code)
{
    if (code < 1 || code > 7 || image.isNull())
        return image;
    QImage turned = image;
    const int quarters = code <= 3 ? code : code - 4; // 0 for the plain mirror
    if (quarters > 0)
        turned = image.transformed(QTransform().rotate(90.0 * quarters));
    if (code >= 4)
        turned = turned.mirrored(true, false);
    return turned;
}

QImage RotateByAngle(const QImage &image, float degrees)
{
    if (image.isNull() || !std::isfinite(degrees))
        return image;
    return image.convertToFormat(QImage::Format_ARGB32).transformed(QTransform().rotate(degrees),
                                                                    Qt::SmoothTransformation);
}

} // namespace velmora
