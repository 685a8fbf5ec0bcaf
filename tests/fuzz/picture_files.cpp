// Picture files as a damaged disk or another program might leave them, through the loaders of
// outside pictures: the chart image's and thumbnail's kinds and the dive-site picture's, each
// with the size check before decoding. Qt's own allocation limit stays in force, so an input
// cannot make a decoder take more memory than the run allows.

#include "FuzzSupport.h"
#include "platform/PictureFiles.h"
#include "wrecks/SiteImaging.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    (void)platform;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("picture.l55"));

    const PictureRead chart = ReadPictureFile(path, ChartPictureKinds());
    fuzz::Require(chart.outcome != PictureOutcome::Read || !chart.image.isNull());
    fuzz::Require((chart.outcome == PictureOutcome::Refused || chart.outcome == PictureOutcome::TooLarge) ==
                  !chart.refusal.isEmpty());

    int status = 0;
    QString refusal;
    const QImage site = LoadPicture(path, status, &refusal);
    fuzz::Require((status == 0) == !site.isNull());
    if (!site.isNull())
        RotateFlip(site, 5);
    fuzz::TakeMessageCount();
    return 0;
}
