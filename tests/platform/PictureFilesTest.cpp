// Pictures read whole or not at all: a JPEG whose data ends early is unreadable however its
// decoder warned, one it reads whole is read whatever else it warns of, and a picture too large
// for Qt is said to be too large before Qt refuses it as damaged.

#include "platform/PictureFiles.h"

#include "DamagedPictures.h"
#include "TestSupport.h"

#include <QImageReader>
#include <QtEndian>

namespace velmora {
namespace {

struct AllocationLimit {
    explicit AllocationLimit(int mb) : previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(previous); }
    int previous;
};

TEST(PictureFiles, AJpegWhoseDataEndsEarlyIsUnreadable)
{
    QTemporaryDir dir;
    const QByteArray whole = test::DetailedJpeg();
    const QByteArray extraneous = test::WithExtraneousBytes(whole);
    ASSERT_GT(whole.size(), 20000);
    ASSERT_FALSE(extraneous.isEmpty());
    struct Case {
        const char *what;
        QByteArray bytes;
        bool read;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"whole, with bytes after its end marker as some cameras leave", whole + QByteArray(300, '\0'), true},
        {"cut at 3,000 bytes", whole.left(3000), false},
        {"cut just before its end marker", whole.left(whole.size() - 2), false},
        // Its markers are whole; only the decoder finds its data ending early.
        {"cut at 3,000 bytes and closed with an end marker", whole.left(3000) + QByteArray("\xFF\xD9", 2), false},
        // Decoders warn of the extraneous bytes and of nothing after that first warning.
        {"whole, with extraneous bytes before a marker", extraneous, true},
        {"with extraneous bytes before a marker, cut at 3,000 bytes", extraneous.left(3000), false},
        {"cut inside its header", whole.left(200), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        test::WriteBytes(path, c.bytes);
        const PictureRead read = ReadPictureFile(path, SitePictureKinds());
        EXPECT_EQ(read.outcome, c.read ? PictureOutcome::Read : PictureOutcome::Unreadable);
        EXPECT_EQ(read.image.size(), c.read ? QSize(640, 480) : QImage().size());
        const QString told =
            QStringLiteral("The picture \"%1\" cannot be shown: the picture in it is damaged or cut short.").arg(path);
        EXPECT_EQ(PictureReadFailure(path, read, SitePictureKinds()), c.read ? QString() : told);
    }
}

// Every kind the chart and the site readers take, whole and cut short, through both readers where
// they take it: Qt hands back the top of a BMP or a GIF cut short as if it were the picture.
TEST(PictureFiles, EveryKindCutShortIsUnreadable)
{
    QTemporaryDir dir;
    const QImage picture = test::DetailedPicture(317, 240); // rows of 951 bytes padded to 952 in a BMP
    const QByteArray png = test::PictureBytes(picture, "PNG");
    const QByteArray tiff = test::PictureBytes(picture, "TIFF");
    const QByteArray jpeg = test::PictureBytes(picture, "JPEG", 90);
    const QByteArray bmp = test::PictureBytes(picture, "BMP");
    ASSERT_EQ(bmp.size(), 54 + 952 * 240) << "24 bits a pixel, no colour table";
    QByteArray topDown = bmp; // rows from the top: a cut loses the bottom of the picture
    qToLittleEndian<qint32>(-240, topDown.data() + 22);
    const QByteArray runLength = test::RunLengthBmp(317, 240);
    const QByteArray gif = test::DetailedGif(317, 240);
    const auto cut = [](const QByteArray &whole) { return whole.left(whole.size() * 2 / 5); };
    struct Case {
        const char *what;
        const char *suffix; // as the file is named; the readers go by the content
        QByteArray bytes;
        bool read;
    };
    const Case cases[] = {
        {"PNG", "png", png, true},
        {"PNG cut to 40 %", "png", cut(png), false},
        {"TIFF", "tif", tiff, true},
        {"TIFF cut to 40 %", "tif", cut(tiff), false},
        {"JPEG", "jpg", jpeg, true},
        {"JPEG cut to 40 %", "jpg", cut(jpeg), false},
        {"BMP", "bmp", bmp, true},
        {"BMP without its last row's padding", "bmp", bmp.chopped(1), true},
        {"BMP cut to 40 %", "bmp", cut(bmp), false},
        {"BMP without the last pixel of its last row", "bmp", bmp.chopped(1 + 3), false},
        {"BMP from the top, cut to 40 %", "bmp", cut(topDown), false},
        {"run-length coded BMP", "bmp", runLength, true},
        {"run-length coded BMP cut to 40 %", "bmp", cut(runLength), false},
        {"GIF", "gif", gif, true},
        {"GIF without its trailer", "gif", gif.chopped(1), true},
        {"GIF cut to 40 %", "gif", cut(gif), false},
        {"GIF cut before its image's block terminator", "gif", gif.chopped(2), false},
        {"GIF cut inside its extension", "gif", gif.left(gif.indexOf(QByteArray("\x21\xF9", 2)) + 4), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(c.suffix));
        test::WriteBytes(path, c.bytes);
        for (const PictureKinds *kinds : {&ChartPictureKinds(), &SitePictureKinds()}) {
            SCOPED_TRACE(kinds->names.toStdString());
            const PictureRead read = ReadPictureFile(path, *kinds);
            if (read.outcome == PictureOutcome::Refused) { // not a kind this reader takes
                EXPECT_EQ(qstrcmp(c.suffix, "gif"), 0);
                continue;
            }
            EXPECT_EQ(read.outcome, c.read ? PictureOutcome::Read : PictureOutcome::Unreadable);
            EXPECT_EQ(read.image.size(), c.read ? picture.size() : QImage().size());
            const QString told =
                QStringLiteral("The picture \"%1\" cannot be shown: the picture in it is damaged or cut short.").arg(path);
            EXPECT_EQ(PictureReadFailure(path, read, *kinds), c.read ? QString() : told);
        }
    }
    // The GIF made here is read as it was made, to its last pixel.
    const QString whole = dir.filePath(QStringLiteral("whole.gif"));
    test::WriteBytes(whole, gif);
    const QImage shown = ReadPictureFile(whole, SitePictureKinds()).image;
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(316, 239)})
        EXPECT_EQ(shown.pixel(at), test::IndexColour(test::DetailedIndex(at.x(), at.y())));
}

TEST(PictureFiles, A16BitPngQtWouldRefuseForItsSizeIsSaidToBeTooLarge)
{
    QTemporaryDir dir;
    // 1,200 x 1,200 pixels of 16-bit channels: 5.5 MB at 4 bytes a pixel, 11 MB as Qt decodes it.
    QImage deep(1200, 1200, QImage::Format_RGBA64);
    deep.fill(QColor(10, 200, 30));
    const QString path = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(deep.save(path, "PNG"));
    const QByteArray bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    ASSERT_EQ(int(bytes[24]), 16) << "bits per channel";

    const AllocationLimit qtLimit(8);
    const PictureRead read = ReadPictureFile(path, SitePictureKinds());
    EXPECT_EQ(read.outcome, PictureOutcome::TooLarge);
    EXPECT_EQ(PictureReadFailure(path, read, SitePictureKinds()),
              QStringLiteral("The picture \"%1\" is not opened: at 1200 x 1200 pixels it would take 11 MB of memory, "
                             "more than the 8 MB allowed.")
                  .arg(path));
    // An 8-bit picture of that size fits, as it did.
    QImage flat(1200, 1200, QImage::Format_RGB32);
    flat.fill(Qt::green);
    ASSERT_TRUE(flat.save(path, "PNG"));
    EXPECT_EQ(ReadPictureFile(path, SitePictureKinds()).outcome, PictureOutcome::Read);
}

} // namespace
} // namespace velmora
