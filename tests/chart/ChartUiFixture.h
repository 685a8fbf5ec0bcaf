#pragma once
// A small sea area on disk and a chart view with its engine, for the tests of the chart view,
// the engine and the repaint pass. Four charts nest around 50.5N 1.5W:
//   "100" rank 10  51.0N-50.0N  2.0W-1.0W  red image
//   "200" rank 20  50.75N-50.25N 1.75W-1.25W green image
//   "300" rank 50  50.6N-50.4N  1.6W-1.4W  blue image
//   "400" rank 30  50.7N-50.3N  1.7W-1.3W  no image file
// Every image is 1200 x 1000 pixels with its calibration on its edges.

#include "chart/ChartEngine.h"
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "core/ChartServices.h"
#include "platform/SettingsStore.h"

#include "AreaFixture.h"
#include "TestSupport.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::test {

// Records what the chart engine asks of the main window.
class RecordingServices : public ChartServices {
public:
    QStringList calls;
    QString cursorLat, cursorLon;
    void UpdateStatusBar() override { calls << QStringLiteral("UpdateStatusBar"); }
    void SetStatusPanelText(int panel, const QString &text) override
    {
        calls << QStringLiteral("Panel%1:%2").arg(panel).arg(text);
    }
    void CursorInfoText(const QString &latText, const QString &lonText) override
    {
        calls << QStringLiteral("CursorInfoText");
        cursorLat = latText;
        cursorLon = lonText;
    }
};

class ChartUiTest : public ::testing::Test {
protected:
    static constexpr int kImageWidth = 1200;
    static constexpr int kImageHeight = 1000;
    static const QString kArea;

    void SetUp() override;
    void TearDown() override;

    QString chartsFolder() const { return m_dir.filePath(QStringLiteral("Charts")); }
    // Makes the chart with that number the chart in use and shows its image.
    void useChart(const QString &number);
    // One paint of the view into an image, running the repaint pass.
    QImage paint();
    QColor pixel(const QImage &image, QPoint at) const { return image.pixelColor(at); }

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<ChartView> m_view;
    ChartThumbnail *m_thumbnail = nullptr;
    std::unique_ptr<ChartEngine> m_engine;
    RecordingServices m_services;
    ScriptedMessages m_messages;
};

// The catalogue rows of the four charts, for tests that write their own area databases.
QList<QVariantList> NestedChartRows();
// A solid image of the chart size, saved as PNG under the given name.
void WriteChartImage(const QString &path, const QColor &colour, QSize size = {1200, 1000});

} // namespace velmora::test
