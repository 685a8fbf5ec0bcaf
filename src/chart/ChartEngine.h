#pragma once
// The chart engine's work on the main window's chart view: loading and showing the current
// chart's image, centring the view on a position, switching charts at the marked point, the
// overview thumbnail, the two ring painters and the repaint pass that draws every overlay.
//
// The main window owns the chart view and the thumbnail and keeps one engine for them. It
// forwards its public procedures (DrawChart, LocatePoint, LocateGPS, RefreshThumbnail,
// coordsFromPixels, the three switches) to the engine, fills Painters() with the painters that
// exist, and keeps the three form-level values below current. The engine installs the repaint
// pass as the view's overlay painter, so every repaint of the view runs it.

#include "chart/ChartPainters.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QPainter;

namespace velmora {

class ChartThumbnail;
class ChartView;

class ChartEngine : public QObject {
    Q_OBJECT

public:
    // `thumbnail` may be null. The view must outlive the engine's use of it: make the engine a
    // child of the view or of the window that holds the view.
    ChartEngine(ChartView *view, ChartThumbnail *thumbnail, QObject *parent = nullptr);
    ~ChartEngine() override;

    ChartView *View() const { return m_view; }
    ChartThumbnail *Thumbnail() const { return m_thumbnail; }
    ChartPainters &Painters() { return m_painters; }

    // Form-level values of the chart window (16-bit flags, true = -1). ViewAreaRestored: the
    // view has been restored once, so every repaint stores it. MouseButtonDown: a button is
    // held on the chart, so the pass leaves out its heavy layers. BoatDrawCount: own-boat
    // drawings, counted by the boat painter while diagnostics are on. BoatOutOfBoundsShown: the
    // boat painter wrote "Boat out of Chart Bounds" into the status bar and has not yet put the
    // panel's own text back.
    int16_t ViewAreaRestored = 0;
    int16_t MouseButtonDown = 0;
    int32_t BoatDrawCount = 0;
    bool BoatOutOfBoundsShown = false;

    // <program folder>/Charts/<chart number of ChartPath>.l55; empty when ChartPath names no
    // plain chart number.
    QString ChartImagePath() const;

    // Loads and shows the image of the chart ChartPath names, sets PixelsPerDegreeLon from
    // CurrentChart, restores the view stored by the last repaint (or shows 50 %) and sets
    // ViewAreaRestored. A failed load, or a CurrentChart without calibration, changes nothing
    // and shows nothing; the result is false. An image refused for its kind or size is named in
    // a message unless `sayRefusal` is false: a caller that reports the failure itself says it
    // (the view's LoadFailure() carries the refusal).
    bool DrawChart(bool sayRefusal = true);
    // The thumbnail of the image on show.
    void DisplayChartImage();
    // "error code: <status>" when the last load failed; the thumbnail is rebuilt either way.
    void RedisplayChartImage();
    // Centres the view on the position at the present zoom (for a position inside the image).
    // Both do nothing while CurrentChart has no calibration.
    void LocatePoint(float lat, float lon);
    // Scrolls the view so that the position is in its middle, at the present zoom.
    void LocateGPS(float lat, float lon);
    // The position under a client pixel of the view.
    void coordsFromPixels(int32_t x, int32_t y, float &lon, float &lat) const;

    // Switch to the most detailed chart at MarkedPoint (in touch mode the touch cursor's
    // position first becomes MarkedPoint), to the next more detailed, or to the next less
    // detailed one, keeping the stretch of sea on show as far as the new chart reaches.
    // Nothing changes when there is no such chart or its image cannot be loaded.
    void ZoomToChart();
    void NextScaleChart();
    void PreviousChart();

    // The thumbnail shows the image on show; its outline follows the displayed area.
    void RefreshThumbnail();
    void UpdateThumbnailOutline();

    // The two ring painters the pass runs itself.
    void DrawStreamSamplePoints(ChartPaintContext &context);
    void DrawWaypointMarkers(ChartPaintContext &context);

    // The repaint pass, run at the end of every paint of the view. What it draws is clipped to
    // the image on the viewer, all but the touch cursor.
    void oGdViewer_Redraw(QPainter &dc);
    // The automatic chart switching by zoom. The pass never switches charts or changes the
    // zoom while it paints: when the zoom is past a threshold it queues this, which switches,
    // forces the zoom and so brings a new paint.
    void AutoSwitchCharts();
    bool AutoSwitchQueued() const { return m_autoSwitchQueued; }

signals:
    // A switch has shown a new chart.
    void ChartSwitched();

private:
    enum class SwitchKind { ZoomTo, NextScale, Previous };
    void SwitchTo(int catalogueIndex, SwitchKind kind);
    void RedRing(ChartPaintContext &context, QPoint at);
    void DrawTracks(ChartPaintContext &context);
    void DrawTrackFile(ChartPaintContext &context);
    void DrawDividerMarks(ChartPaintContext &context, float cursorLat, float cursorLon);

    ChartView *m_view;
    ChartThumbnail *m_thumbnail;
    ChartPainters m_painters;
    bool m_autoSwitchQueued = false;
    bool m_toldChartNotStored = false;
};

} // namespace velmora
