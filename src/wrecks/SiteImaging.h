#pragma once
// The picture work of the site picture viewer: loading a picture with a status, and turning and
// mirroring it in memory. The viewer shows pictures in the chart's own view and thumbnail.

#include <QImage>
#include <QString>

namespace velmora {

// Reads a picture file by its content: JPEG, BMP, GIF, PNG or TIFF. `status` is 0 when it was
// read; a file that does not decode, or whose picture would pass Qt's allocation limit, is not
// loaded. Whenever it is not, `refusal` says why, naming the file: missing, empty or no
// picture, of a kind not read here, damaged, or too large.
QImage LoadPicture(const QString &path, int &status, QString *refusal = nullptr);

// The picture turned or mirrored by a rotate-flip code: 1 to 3 turn it 90, 180 or 270 degrees
// clockwise, 4 mirrors it left to right, 5 to 7 turn it as 1 to 3 and then mirror it. Any other
// code leaves it as it is.
QImage RotateFlip(const QImage &image, int code);
// The picture turned clockwise by an angle in degrees, on a canvas that holds it whole.
QImage RotateByAngle(const QImage &image, float degrees);

} // namespace velmora
