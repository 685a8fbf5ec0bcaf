#include "wrecks/SiteImaging.h"

#include <QImageReader>
#include <QTransform>
#include <cmath>

namespace velmora {

QImage LoadPicture(const QString &path, int &status)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    status = image.isNull() ? int(reader.error()) + 1 : 0;
    return image;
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
