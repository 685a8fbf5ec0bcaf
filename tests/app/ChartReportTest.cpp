// The whole program on a home whose chart cannot be used: the area database gone, the stored
// chart missing from the catalogue, or the chart's image (a JPEG or a BMP) cut short. The
// chart's failure is reported once a run, with its reason, whether the pointer moves over the
// chart first or a key that needs the chart is pressed first.

#include "WholeProgramFixture.h"

#include "DamagedPictures.h"
#include "chart/ChartView.h"

#include <QFile>
#include <QTest>

namespace velmora::test {
namespace {

enum class Fault { DatabaseMissing, ChartNotInCatalogue, ImageCutShort, BmpCutShort };

struct BrokenChart {
    const char *name;
    Fault fault;
    bool keyFirst; // else the pointer moves over the chart first
};

void PrintTo(const BrokenChart &chart, std::ostream *out)
{
    *out << chart.name;
}

class ChartReport : public WholeProgram, public ::testing::WithParamInterface<BrokenChart> {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        const QString charts = m_folders.programFolder + QStringLiteral("/Charts/");
        ConfigurationRecord record = DefaultConfiguration(m_folders.programFolder, m_folders.programFolder);
        switch (GetParam().fault) {
        case Fault::DatabaseMissing:
            ASSERT_TRUE(QFile::remove(charts + QStringLiteral("Sample Chart.l35")));
            break;
        case Fault::ChartNotInCatalogue:
            record.ChartPath.setText(charts + QStringLiteral("7777-1"));
            break;
        case Fault::ImageCutShort:
            // Qt would hand back the top of the picture and call it read.
            m_image = charts + QStringLiteral("9999-1.l55");
            WriteBytes(m_image, DetailedJpeg(2001, 1582).left(30000));
            break;
        case Fault::BmpCutShort: {
            // Qt would draw its lower 40 % and leave the rest black.
            m_image = charts + QStringLiteral("9999-1.l55");
            const QByteArray bmp = PictureBytes(DetailedPicture(2001, 1582), "BMP");
            WriteBytes(m_image, bmp.left(bmp.size() * 2 / 5));
            break;
        }
        }
        ASSERT_TRUE(SaveConfiguration(m_folders.appDataFolder, record));
        ChartCatalogue().clear();
        CurrentChart() = ChartRecord{};
        PixelsPerDegreeLon() = 0;
        StartProgram();
        // The start's own reports of a missing database are not the chart's.
        m_messages.clear();
    }

    QStringList ChartReports() const
    {
        QStringList reports;
        for (const QString &text : m_messages.texts()) {
            if (text.startsWith(QStringLiteral("Error in Chart File\r\n")))
                reports << text;
        }
        return reports;
    }

    QString m_image;
};

TEST_P(ChartReport, OnceWithItsReasonWhicheverMeetsItFirst)
{
    const BrokenChart &chart = GetParam();
    QWidget *surface = m_chart->View()->viewport();
    const QPoint middle = surface->rect().center();
    if (chart.keyFirst) {
        // I centres the view on the marked point, which needs the chart's calibration.
        QTest::keyClick(m_chart->View(), Qt::Key_I);
        Settle();
    }
    for (int step = 0; step < 3; ++step)
        QTest::mouseMove(surface, middle + QPoint(10 * step, 5 * step));
    QTest::keyClick(m_chart->View(), Qt::Key_I);
    Settle();

    const ConfigurationRecord &config = Configuration();
    const QString why =
        chart.fault == Fault::ImageCutShort || chart.fault == Fault::BmpCutShort
            ? QStringLiteral("The picture \"%1\" cannot be shown: the picture in it is damaged or cut short.")
                  .arg(m_image)
            : QStringLiteral("The chart has no calibration in the sea area's database, so no position can be placed "
                             "on it or read from it.");
    EXPECT_EQ(ChartReports(), QStringList{QStringLiteral("Error in Chart File\r\n") + config.ChartFolder.text() +
                                          QStringLiteral("\r\n") + config.ChartPath.text() +
                                          QStringLiteral("\r\n\r\n") + why});
    EXPECT_FALSE(m_chart->View()->HasImage());
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartReport,
                         ::testing::Values(BrokenChart{"DatabaseMissingPointerFirst", Fault::DatabaseMissing, false},
                                           BrokenChart{"DatabaseMissingKeyFirst", Fault::DatabaseMissing, true},
                                           BrokenChart{"NotInCataloguePointerFirst", Fault::ChartNotInCatalogue, false},
                                           BrokenChart{"NotInCatalogueKeyFirst", Fault::ChartNotInCatalogue, true},
                                           BrokenChart{"ImageCutShortPointerFirst", Fault::ImageCutShort, false},
                                           BrokenChart{"ImageCutShortKeyFirst", Fault::ImageCutShort, true},
                                           BrokenChart{"BmpCutShortPointerFirst", Fault::BmpCutShort, false}),
                         [](const ::testing::TestParamInfo<BrokenChart> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
