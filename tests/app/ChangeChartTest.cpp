// The whole program's Change Chart: a chart chosen in the catalogue is shown with its own
// calibration; one that cannot be shown (its image cut short or missing, or a chart the area's
// catalogue cannot find) is not taken: the chart in use stays on show with its calibration and
// its settings, and the user is told why. A GPS fix and the cursor read-out are then placed by
// the calibration of the image on show, and the settings file names that chart.

#include "GpsOnTheChart.h"

#include "AreaFixture.h"
#include "DamagedPictures.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/PositionText.h"
#include "platform/PictureFiles.h"

#include <QFile>
#include <QTest>
#include <algorithm>

namespace velmora::test {
namespace {

enum class Choice { Whole, ImageCutShort, ImageMissing, NotInCatalogue };

struct ChosenChart {
    const char *name;
    Choice choice;
};

void PrintTo(const ChosenChart &chart, std::ostream *out)
{
    *out << chart.name;
}

class ChangeChart : public GpsOnTheChart, public ::testing::WithParamInterface<ChosenChart> {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        m_charts = m_folders.programFolder + QStringLiteral("/Charts/");
        switch (GetParam().choice) {
        case Choice::Whole:
            break;
        case Choice::ImageCutShort:
            // Qt would hand back the top of the picture and call it read.
            WriteBytes(m_charts + QStringLiteral("9999-2.l55"), DetailedJpeg(2476, 1478).left(30000));
            break;
        case Choice::ImageMissing:
            ASSERT_TRUE(QFile::remove(m_charts + QStringLiteral("9999-2.l55")));
            break;
        case Choice::NotInCatalogue:
            // Another area whose one chart number is stored with a trailing blank: the catalogue
            // window lists the chart, the chart path holds its number trimmed, so the area's
            // catalogue never finds it. Its image is there and reads well.
            ASSERT_TRUE(QFile::copy(m_charts + QStringLiteral("9999-2.l55"), m_charts + QStringLiteral("8888-1.l55")));
            WriteArea(m_charts + QStringLiteral("Other Area.l35"),
                      {ChartsTable({{1, "Other Harbour", "8888-1 ", 20000, 40, "TS", 2020.0101, 50.8, 100, 50.6,
                                     1400, -1.5, 100, -1.1, 2300}})},
                      AreaFormat::Sqlite);
            ASSERT_FALSE(HasFailure());
            break;
        }
        StartWithGps(DefaultConfiguration(m_folders.programFolder, m_folders.programFolder));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(CurrentChart().chartNumber, QStringLiteral("9999-1"));
        m_inUse = CurrentChart();
        for (const ChartRecord &chart : ChartCatalogue())
            if (chart.chartNumber == QLatin1String("9999-2"))
                m_whole = chart;
        ASSERT_TRUE(HasCalibration(m_whole));
        m_messages.clear();
    }

    // Change Chart; in the catalogue the user clicks the area (when one is named), then the
    // chart by its listed name, then OK.
    void ChooseInCatalogue(const QString &area, const QString &chart)
    {
        m_shown.reset(); // the catalogue is answered here, not closed unseen
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *catalogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!catalogue || catalogue->objectName() != QLatin1String("frmLoadChart"))
                return;
            poll.stop();
            const auto click = [catalogue](const char *listName, const QString &text) {
                auto *list = catalogue->findChild<QListWidget *>(QLatin1String(listName));
                const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << listName << ' ' << text.toStdString();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
            };
            if (!area.isEmpty())
                click("lstAreas", area);
            click("ListResults", chart);
            QTest::mouseClick(catalogue->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            answered = !catalogue->isVisible();
        });
        poll.start(5);
        Choose(Item(QStringLiteral("mnuSelectChartVisually")));
        EXPECT_TRUE(answered);
        m_shown = std::make_unique<ShownWindows>(m_opened, m_chart.get());
    }

    QString m_charts;
    ChartRecord m_inUse;
    ChartRecord m_whole;
};

TEST_P(ChangeChart, ShownWithItsOwnCalibrationOrNotTaken)
{
    const Choice choice = GetParam().choice;
    const bool otherArea = choice == Choice::NotInCatalogue;
    const QString chosenPath = m_charts + (otherArea ? QStringLiteral("8888-1") : QStringLiteral("9999-2"));
    const QString chosenFolder = Configuration().ChartFolder.text();
    ChooseInCatalogue(otherArea ? QStringLiteral("Other Area") : QString(),
                      otherArea ? QStringLiteral("Other Harbour") : m_whole.chartName.trimmed());

    const bool taken = choice == Choice::Whole;
    const ChartRecord &expected = taken ? m_whole : m_inUse;
    if (taken) {
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    } else {
        QString why;
        switch (choice) {
        case Choice::ImageCutShort:
            why = QStringLiteral("The picture \"%1.l55\" cannot be shown: the picture in it is damaged or cut short.")
                      .arg(chosenPath);
            break;
        case Choice::ImageMissing:
            why = QStringLiteral("The picture \"%1.l55\" cannot be shown: there is no such file.").arg(chosenPath);
            break;
        default:
            why = QStringLiteral("The chart has no calibration in the sea area's database, so no position can be "
                                 "placed on it or read from it.");
            break;
        }
        EXPECT_EQ(m_messages.texts(),
                  QStringList{QStringLiteral("Error in Chart File\r\n") + chosenFolder + QStringLiteral("\r\n") +
                              chosenPath + QStringLiteral("\r\n\r\n") + why +
                              QStringLiteral("\r\n\r\nThe chart in use stays as it was.")});
    }

    // The chart in use, its image on show, and the settings in memory and in the file name it.
    EXPECT_EQ(CurrentChart(), expected);
    const PictureRead image = ReadPictureFile(m_charts + expected.chartNumber + QStringLiteral(".l55"), ChartPictureKinds());
    ASSERT_EQ(image.outcome, PictureOutcome::Read);
    EXPECT_TRUE(View().Image() == image.image.convertToFormat(View().Image().format()));
    const ConfigurationRecord stored = ReadConfigurationFile(m_folders.appDataFolder).record;
    const ConfigurationRecord &inMemory = Configuration();
    for (const ConfigurationRecord *record : {&inMemory, &stored}) {
        EXPECT_EQ(record->ChartPath.text(), m_charts + expected.chartNumber);
        EXPECT_EQ(record->SeaAreaName.text(), QStringLiteral("Sample Chart"));
    }
    EXPECT_TRUE(std::any_of(ChartCatalogue().cbegin(), ChartCatalogue().cend(),
                            [&](const ChartRecord &chart) { return chart == expected; }));

    // A fix at the middle of the view, by the calibration of the image on show: the boat is
    // drawn there.
    const QPoint middle = View().viewport()->rect().center();
    const QPoint pixel = View().ViewerToImage(middle);
    SendFix(YToLat(expected, pixel.y()), XToLon(expected, pixel.x()));
    EXPECT_GT(BoatPixelsAround(middle), 0);

    // The read-out under the pointer, by the same calibration.
    const QPoint pointer = middle + QPoint(37, -23);
    // The pointer comes in from a corner: it may still rest where an earlier test left it.
    QTest::mouseMove(View().viewport(), QPoint(1, 1));
    QTest::mouseMove(View().viewport(), pointer);
    const QPoint under = View().ViewerToImage(pointer);
    EXPECT_EQ(m_chart->CursorPanelLines().value(1), LatitudeToText(YToLat(expected, under.y())) + QStringLiteral("  ") +
                                                        LongitudeToText(XToLon(expected, under.x())));
    // Nothing further is said: the chart on show can be used.
    EXPECT_EQ(m_messages.texts().size(), taken ? 0 : 1) << m_messages.texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Charts, ChangeChart,
                         ::testing::Values(ChosenChart{"Whole", Choice::Whole},
                                           ChosenChart{"ImageCutShort", Choice::ImageCutShort},
                                           ChosenChart{"ImageMissing", Choice::ImageMissing},
                                           ChosenChart{"NotInCatalogue", Choice::NotInCatalogue}),
                         [](const ::testing::TestParamInfo<ChosenChart> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
