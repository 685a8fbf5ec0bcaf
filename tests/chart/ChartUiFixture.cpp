/*
 * Builds a fresh sea area for each test in a temporary folder: a SQLite catalogue of four nested
 * charts and solid PNG images for three of them. It then resets the global startup, state and
 * configuration records, installs a settings store and recording services, and creates the view,
 * thumbnail and engine. SetUp ends by loading the catalogue and drawing chart 100, so every test
 * starts on the red chart with an empty call log. TearDown releases the engine before the view and
 * unhooks the global store and services before the store is destroyed.
 */
#include "ChartUiFixture.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace velmora::test {

const QString ChartUiTest::kArea = QStringLiteral("Test Area");

QList<QVariantList> NestedChartRows()
{
    // Each row pairs the upper and lower latitude with pixel rows 0 and 1000, and the left and
    // right longitude with columns 0 and 1200, matching the image edges.
    return {
        {1, "Small scale", "100", 200000, 10, "TS", 2001.0101, 51.0, 0, 50.0, 1000, -2.0, 0, -1.0, 1200},
        {2, "Middle scale", "200", 50000, 20, "TS", 2002.0202, 50.75, 0, 50.25, 1000, -1.75, 0, -1.25, 1200},
        {3, "Harbour", "300", 10000, 50, "TS", 2003.0303, 50.6, 0, 50.4, 1000, -1.6, 0, -1.4, 1200},
        {4, "No image", "400", 25000, 30, "TS", 2004.0404, 50.7, 0, 50.3, 1000, -1.7, 0, -1.3, 1200},
    };
}

void WriteChartImage(const QString &path, const QColor &colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A failed save is recorded and ends only this helper, not the calling SetUp.
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

void ChartUiTest::SetUp()
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Charts")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles")));
    Startup().DataFolder = m_dir.path();
    // The whole state is replaced first, so the fields set next are the only non-default ones.
    State() = ProgramState{};
    State().AppDataFolder = m_dir.path();
    State().RepaintEnabled = -1;
    Configuration() = ConfigurationRecord{};
    Configuration().SeaAreaName.setText(kArea);
    // -1 is mouse mode; the touch-mode test sets 0.
    Configuration().MouseAttached = -1;
    Configuration().SwitchUpZoom = 1.5f;
    Configuration().SwitchDownZoom = 0.18f;

    // No image is written for chart 400, so any switch to it must fail.
    WriteArea(chartsFolder() + u'/' + kArea + QStringLiteral(".l35"), {ChartsTable(NestedChartRows())}, AreaFormat::Sqlite);
    WriteChartImage(chartsFolder() + QStringLiteral("/100.l55"), Qt::red);
    WriteChartImage(chartsFolder() + QStringLiteral("/200.l55"), Qt::green);
    WriteChartImage(chartsFolder() + QStringLiteral("/300.l55"), Qt::blue);

    m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini")));
    SettingsStore::SetCurrent(m_store.get());
    SetChart(&m_services);

    m_view = std::make_unique<ChartView>();
    m_view->resize(400, 300);
    // The thumbnail is held only as a raw pointer and is not deleted here.
    m_thumbnail = new ChartThumbnail(m_view.get());
    m_engine = std::make_unique<ChartEngine>(m_view.get(), m_thumbnail);
    m_view->show();

    ReadChartsTable();
    ASSERT_EQ(ChartCatalogue().size(), 4);
    useChart(QStringLiteral("100"));
    // Cleared so each test's service log holds only its own calls.
    m_services.calls.clear();
}

void ChartUiTest::TearDown()
{
    // The engine goes first, since it was built on the view and thumbnail.
    m_engine.reset();
    m_view.reset();
    SetChart(nullptr);
    SettingsStore::SetCurrent(nullptr);
    m_store.reset();
}

void ChartUiTest::useChart(const QString &number)
{
    Configuration().ChartPath.setText(m_dir.path() + QStringLiteral("/Charts/") + number);
    ReadChartSettings();
    ASSERT_EQ(CurrentChart().chartNumber, number);
    ASSERT_TRUE(m_engine->DrawChart());
}

QImage ChartUiTest::paint()
{
    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    // Prefilled white so any pixel the view leaves unpainted stays recognisable.
    image.fill(Qt::white);
    m_view->viewport()->render(&image);
    return image;
}

} // namespace velmora::test
