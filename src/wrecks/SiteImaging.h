#pragma once
// The picture work of the site picture viewer: loading a picture with a status, and turning and
// mirroring it in memory. The viewer shows pictures in the chart's own view and thumbnail.

#include <QImage>
#include <QString>

namespace velmora {

// Reads a picture file by its content. `status` is 0 when it was read; a file that does not
// decode, or whose picture would pass the reader's allocation limit, is not loaded.
QImage LoadPicture(const QString &path, int &status);

// The picture turned or mirrored by a rotate-flip code: 1 to 3 turn it 90, 180 or 270 degrees
// clockwise, 4 mirrors it left to right, 5 to 7 turn it as 1 to 3 and then mirror it. Any other
// code leaves it as it is.
QImage RotateFlip(const QImage &image, int code);
// The picture turned clockwise by an angle in degrees, on a canvas that holds it whole.
QImage RotateByAngle(const QImage &image, float degrees);

} // namespace velmora
