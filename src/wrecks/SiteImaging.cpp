/*
 * Loads site pictures through the shared picture reader and turns its outcome into a numeric
 * status, with 0 for a read and a QImageReader error value plus one for each failure. It also
 * turns and mirrors pictures in memory with QTransform. Both turning functions hand back the input
 * unchanged when there is nothing to do.
 */
#include "wrecks/SiteImaging.h"

#include "platform/PictureFiles.h"

#include <QImageReader>
#include <QTransform>
#include <cmath>

namespace velmora {

QImage LoadPicture(const QString &path, int &status, QString *refusal)
{
    // The refusal text is asked of PictureReadFailure for every outcome, a successful read
    // included, so the caller's string is always overwritten when one is passed.
    const PictureRead read = ReadPictureFile(path, SitePictureKinds());
    if (refusal)
        *refusal = PictureReadFailure(path, read, SitePictureKinds());
    switch (read.outcome) {
    case PictureOutcome::Read:
        status = 0;
        break;
    case PictureOutcome::NotFound:
        // The plus one keeps 0 free for a read, since QImageReader::UnknownError is itself 0 and
        // would otherwise look like success.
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
        // The reader's own error is passed on with the same shift of one.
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
    // Code 5 gives one quarter turn and then the mirror; code 4 gives 0 quarters, so only the
    // mirror is applied.
    const int quarters = code <= 3 ? code : code - 4; // 0 for the plain mirror
    if (quarters > 0)
        turned = image.transformed(QTransform().rotate(90.0 * quarters));
    // The mirror comes after the turn, and mirrored(true, false) flips left to right.
    if (code >= 4)
        turned = turned.mirrored(true, false);
    return turned;
}

QImage RotateByAngle(const QImage &image, float degrees)
{
    if (image.isNull() || !std::isfinite(degrees))
        return image;
    // The picture is turned on a canvas sized to the turned bounds. It is first converted to a
    // format with alpha, so the corners the picture no longer covers can be transparent.
    return image.convertToFormat(QImage::Format_ARGB32).transformed(QTransform().rotate(degrees),
                                                                    Qt::SmoothTransformation);
}

} // namespace velmora
