#pragma once
// A chart view over a plain white chart of 1000 x 800 pixels covering 50N-51N, 2W-1W, with its
// engine, a recording main window and the defaults of a first run; painters draw into an image
// of the viewer's size through a context made as the repaint pass makes it.

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "core/ChartServices.h"

#include "RecordingPaintDevice.h"
#include "TestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace velmora::test {

class PanelRecorder : public ChartServices {
public:
    QStringList panels;
    void SetStatusPanelText(int panel, const QString &text) override
    {
        panels << QStringLiteral("%1:%2").arg(panel).arg(text);
    }
    void UpdateStatusBar() override { panels << QStringLiteral("UpdateStatusBar"); }
};

class OverlayTest : public ::testing::Test {
protected:
    static constexpr int kImageWidth = 1000;
    static constexpr int kImageHeight = 800;

    void SetUp() override;
    void TearDown() override;

    // Runs one painter on a fresh white canvas and keeps the canvas.
    template <typename F>
    const QImage &draw(F &&painter)
    {
        m_canvas = QImage(m_view->viewport()->size(), QImage::Format_RGB32);
        m_canvas.fill(Qt::white);
        QPainter dc(&m_canvas);
        ChartPaintContext context = makeContext(dc);
        painter(context);
        return m_canvas;
    }
    // Runs painters on a device that records the texts they write.
    QList<RecordedText> texts(const std::function<void(ChartPaintContext &)> &painter);
    ChartPaintContext makeContext(QPainter &dc);
    QPoint at(float lat, float lon) const;
    // The pass's mark radius for the view as it stands.
    int markSize() const;
    QColor pixel(QPoint p) const { return m_canvas.pixelColor(p); }
    // Pixels of that colour in the square of half-size `reach` around p.
    int countNear(QPoint p, const QColor &colour, int reach = 1) const;
    int count(const QColor &colour) const;

    QTemporaryDir m_dir;
    std::unique_ptr<ChartView> m_view;
    std::unique_ptr<ChartEngine> m_engine;
    PanelRecorder m_services;
    ScriptedMessages m_messages;
    QImage m_canvas;
};

} // namespace velmora::test
