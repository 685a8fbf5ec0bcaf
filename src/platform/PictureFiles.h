#pragma once
// Reading a picture file that comes from outside the program (a chart image, a chart's
// thumbnail, a dive-site picture). The file's content names its kind, and each loader takes
// only the kinds it lists: an image plugin chosen by content could otherwise be one that follows
// links inside the file (an SVG naming other files, itself or a pipe among them). The picture's
// size is compared with the loader's own memory limit before anything is decoded.

#include <QByteArray>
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
// once decoded (32 bits a pixel). No limit given: Qt's allocation limit as it stands. A limit
// above Qt's is allowed for this one read only.
PictureRead ReadPictureFile(const QString &path, const PictureKinds &kinds, std::optional<int> limitMb = std::nullopt);

} // namespace velmora
