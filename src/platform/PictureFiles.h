#pragma once
// Reading a picture file that comes from outside the program (a chart image, a chart's
// thumbnail, a dive-site picture). The file's content names its kind, and each loader takes
// only the kinds it lists: an image plugin chosen by content could otherwise be one that follows
// links inside the file (an SVG naming other files, itself or a pipe among them). The picture's
// size is compared with the loader's own memory limit before anything is decoded.
//
// A picture counts as read only when all of it was: Qt hands back what it decoded of a JPEG, a
// BMP or a GIF cut short, so one whose data ends early is unreadable, as a damaged one is.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// The kinds a loader reads, as QImageReader names them, and the same for a message.
struct PictureKinds {
    QList<QByteArray> formats;
    QString names; // "PNG, TIFF, JPEG or BMP"
};
// Chart images and their thumbnails.
const PictureKinds &ChartPictureKinds();
// Dive-site pictures.
const PictureKinds &SitePictureKinds();

enum class PictureOutcome {
    Read,
    NotFound,    // no file, or not a plain file (a folder, a pipe)
    NotAPicture, // no installed reader knows the content
    Refused,     // a picture of a kind the loader does not take
    TooLarge,    // decoded it would pass the loader's limit
    Unreadable,  // a kind the loader takes, but it does not decode
};

struct PictureRead {
    QImage image;
    PictureOutcome outcome = PictureOutcome::NotFound;
    QImageReader::ImageReaderError error = QImageReader::UnknownError; // for Unreadable
    QString refusal; // for Refused and TooLarge: why, naming the file
};

// Reads the picture when its kind is one of `kinds` and it needs at most `limitMb` megabytes
// once decoded (the bytes of a pixel as its format holds it: 8 for 16-bit channels, at least 4).
// No limit given: Qt's allocation limit as it stands. A limit above Qt's is allowed for this one
// read only. A JPEG whose data ends before its end marker, or whose decoder warns that it does
// ("premature end of data segment", "Premature end of JPEG file"), is Unreadable with no image;
// so is a BMP or a GIF whose data ends early (BmpEndsEarly, GifEndsEarly).
PictureRead ReadPictureFile(const QString &path, const PictureKinds &kinds, std::optional<int> limitMb = std::nullopt);

// Why a read gave no picture, as a sentence naming the file: the refusal of a picture refused for
// its kind or size, otherwise "The picture "<path>" cannot be shown: <reason>." (no such file;
// empty or no picture of `kinds`; the file cannot be read; the picture in it is damaged or cut
// short). Empty for a picture read.
QString PictureReadFailure(const QString &path, const PictureRead &read, const PictureKinds &kinds);

// Whether JPEG data (from its start marker on) ends before its end marker, as a file cut short
// does. Segments are passed by their lengths and a scan's data up to the next marker, as a
// decoder walks them; bytes after the end marker do not count.
bool JpegEndsEarly(QByteArrayView data);

// Whether BMP data (the whole file) ends before the last row's pixels: rows are padded to four
// bytes, and the last row's padding may be missing. A run-length coded BMP ends early when it is
// shorter than the image size its header states; one that states none is not judged here.
bool BmpEndsEarly(QByteArrayView data);

// Whether GIF data ends inside a block: an image's descriptor, colour table or data before their
// terminator, or an extension before its terminator. A GIF missing only its trailer is whole.
bool GifEndsEarly(QByteArrayView data);

} // namespace velmora
