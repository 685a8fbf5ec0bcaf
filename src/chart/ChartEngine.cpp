#include "chart/ChartEngine.h"

#include "chart/ChartMarkers.h"
#include "chart/ChartSwitching.h"
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/SymbolCache.h"
#include "core/ChartServices.h"
#include "core/PolyDeclares.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QPainter>
#include <QPointer>
#include <cmath>
#include <optional>

namespace velmora {

QPoint ChartPaintContext::ToViewer(float lat, float lon) const
{
    return view.ImageToViewer(QPoint(LonToX(lon), LatToY(lat)));
}

ChartEngine::ChartEngine(ChartView *view, ChartThumbnail *thumbnail, QObject *parent)
    : QObject(parent), m_view(view), m_thumbnail(thumbnail)
{
    // Either may go first: a view that outlives its engine simply paints the chart alone.
    m_view->SetOverlayPainter([engine = QPointer<ChartEngine>(this)](QPainter &dc) {
        if (engine)
            engine->oGdViewer_Redraw(dc);
    });
}

ChartEngine::~ChartEngine() = default;

QString ChartEngine::ChartImagePath() const
{
    return ChartFilePath(Startup().DataFolder, Configuration().ChartPath.text(), QStringLiteral(".l55"));
}

bool ChartEngine::DrawChart(bool sayRefusal)
{
    // The scale comes from the calibration alone; a chart that has none is not shown, so an image
    // on show can always place a position.
    if (!HasCalibration(CurrentChart()))
        return false;
    const double pixelsPerDegree = PixelsPerDegreeLonOf(CurrentChart());
    if (m_view->LoadImageFile(ChartImagePath()) != ChartView::StatusOk) {
        // A missing or damaged image goes unsaid; one refused for its kind or size is named.
        if (sayRefusal && !m_view->LoadRefusal().isEmpty())
            Messages::Show(m_view->LoadRefusal(), Messages::DefaultTitle(), MessageIcon::Warning);
        return false;
    }
    PixelsPerDegreeLon() = pixelsPerDegree;
    DisplayChartImage();

    // The area the last repaint stored, in the new image's pixels (missing keys: 0, 0, -1, -1).
    double stored[4] = {0, 0, -1, -1};
    if (const SettingsStore *store = SettingsStore::Current()) {
        const char *keys[4] = {"Left", "Top", "Width", "Height"};
        for (int i = 0; i < 4; ++i) {
            const QString text = store->GetSetting(QStringLiteral("Settings"), QLatin1String(keys[i]));
            if (!text.isNull())
                stored[i] = LeadingNumber(text);
        }
    }
    bool restored = false;
    if (stored[2] > 10 || stored[3] > 10) {
        try {
            m_view->ShowArea(ToInt32(stored[0]), ToInt32(stored[1]), ToInt32(stored[2]), ToInt32(stored[3]));
            restored = true;
        } catch (const OverflowError &) {
        }
    }
    if (!restored)
        m_view->SetZoomPercent(50);
    ViewAreaRestored = -1;
    return true;
}

void ChartEngine::DisplayChartImage()
{
    RefreshThumbnail();
}

void ChartEngine::RedisplayChartImage()
{
    if (m_view->Status() != ChartView::StatusOk)
        Messages::Show(QStringLiteral("error code: ") + QString::number(m_view->Status()), QStringLiteral("Velmora"));
    RefreshThumbnail();
}

void ChartEngine::LocatePoint(float lat, float lon)
{
    // A chart without calibration has no place for the point.
    if (!HasCalibration(CurrentChart()))
        return;
    const int32_t x = LonToX(lon);
    const int32_t y = LatToY(lat);
    State().ChartZoom = Single(m_view->Zoom());
    const int32_t imageWidth = m_view->ImageWidth();
    const int32_t imageHeight = m_view->ImageHeight();
    // A point left of or above the image still counts: the view then shows that edge.
    if (!(x < imageWidth && y < imageHeight))
        return;
    const QRect area = m_view->DisplayedArea();
    int32_t top = ToInt32(y - area.height() / 2.0);
    int32_t left = ToInt32(x - area.width() / 2.0);
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    if (x + area.width() > imageWidth)
        left = imageWidth - area.width();
    m_view->ShowArea(left, top, area.width(), area.height());
}

void ChartEngine::LocateGPS(float lat, float lon)
{
    if (!HasCalibration(CurrentChart()))
        return;
    const int32_t x = LonToX(lon);
    const int32_t y = LatToY(lat);
    const double zoom = m_view->Zoom();
    State().ChartZoom = Single(zoom);
    const QRect area = m_view->DisplayedArea();
    int32_t sx = ToInt32(zoom * (x - area.width() / 2.0));
    int32_t sy = ToInt32(zoom * (y - area.height() / 2.0));
    if (sy < 0)
        sy = 0;
    if (sx < 0)
        sx = 0;
    // Scroll positions are display pixels, so the bounds are too.
    const int32_t spareWidth = m_view->ImageWidth() - area.width();
    const int32_t spareHeight = m_view->ImageHeight() - area.height();
    const int32_t maxX = ToInt32(zoom * spareWidth);
    const int32_t maxY = ToInt32(zoom * spareHeight);
    if (sx > maxX)
        sx = maxX;
    if (sy > maxY)
        sy = maxY;
    // An image narrower than the view does not scroll.
    if (sy <= maxY && sx >= 0)
        m_view->SetScrollPosition(sx, sy);
}

void ChartEngine::coordsFromPixels(int32_t x, int32_t y, float &lon, float &lat) const
{
    const QPoint image = m_view->ViewerToImage(QPoint(x, y));
    lon = XToLon(image.x());
    lat = YToLat(image.y());
}

void ChartEngine::ZoomToChart()
{
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    try {
        if (config.MouseAttached == 0) {
            const QPoint image = m_view->ViewerToImage(QPoint(config.CursorX, config.CursorY));
            state.MarkedPoint = {YToLat(image.y()), XToLon(image.x())};
        }
    } catch (const std::exception &) {
        return;
    }
    const int chosen = ChooseZoomToChart(ChartCatalogue(), state.MarkedPoint.Lat, state.MarkedPoint.Lon);
    if (chosen < 0)
        return;
    // Loading the chart on show again would only lose the view.
    if (ChartCatalogue()[chosen].chartNumber == ChartNumberFromPath(config.ChartPath.text()))
        return;
    SwitchTo(chosen, SwitchKind::ZoomTo);
}

void ChartEngine::NextScaleChart()
{
    const ProgramState &state = State();
    const int chosen =
        ChooseNextScaleChart(ChartCatalogue(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, CurrentChart().rank);
    if (chosen < 0)
        return;
    // The chart last chosen by name counts as the chart on show.
    ConfigurationRecord &config = Configuration();
    const QString fileName = TrimAtNul(DecodeFixedText(config.ChartFileName.bytes()));
    config.ChartFileName.setText(fileName);
    if (ChartCatalogue()[chosen].chartNumber == fileName.trimmed())
        return;
    SwitchTo(chosen, SwitchKind::NextScale);
}

void ChartEngine::PreviousChart()
{
    const ProgramState &state = State();
    const int chosen =
        ChoosePreviousChart(ChartCatalogue(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, CurrentChart().rank);
    if (chosen >= 0)
        SwitchTo(chosen, SwitchKind::Previous);
}

void ChartEngine::SwitchTo(int catalogueIndex, SwitchKind kind)
{
    ProgramState &state = State();
    ConfigurationRecord &config = Configuration();
    const ChartRecord chosen = ChartCatalogue()[catalogueIndex];
    if (!IsPlainFileName(chosen.chartNumber))
        return;

    // The stretch of sea on show, on the chart still in use.
    ViewBounds bounds;
    try {
        const QRect area = m_view->DisplayedArea();
        bounds = BoundsOfArea(CurrentChart(), area.left(), area.top(), area.width(), area.height());
    } catch (const std::exception &) {
        bounds = {chosen.LeftLon, chosen.rightLon, chosen.UpperLat, chosen.LowerLat};
    }

    const ConfigurationRecord savedConfig = config;
    const ChartRecord savedChart = CurrentChart();
    config.ChartPath.setText(Startup().DataFolder + QStringLiteral("/Charts/") + chosen.chartNumber);
    if (kind == SwitchKind::Previous)
        config.ChartFileName.setText(chosen.chartNumber);
    ReadChartSettings();
    bounds = ClampToChart(bounds, CurrentChart());

    state.RepaintEnabled = 0;
    try {
        // A chart that the chart path cannot name again (its number stored with blanks), or
        // whose image cannot be shown, is not switched to: an image would be drawn with another
        // chart's calibration.
        if (CurrentChart().chartNumber != chosen.chartNumber || !DrawChart()) {
            config = savedConfig;
            CurrentChart() = savedChart;
            state.RepaintEnabled = -1;
            return;
        }
        // The next start opens the new chart. A configuration file that cannot be written
        // leaves the switch in force for this run; the user hears of it once, as switching by
        // zoom may come back to it at every step.
        if (!state.AppDataFolder.isEmpty()) {
            const ConfigurationRecord switched = config;
            QString error;
            const bool stored = SaveConfigurationCopy(
                state.AppDataFolder, config,
                [&](ConfigurationRecord &r) {
                    r.ChartPath = switched.ChartPath;
                    r.ChartFileName = switched.ChartFileName;
                },
                &error);
            if (!stored && !m_toldChartNotStored) {
                m_toldChartNotStored = true;
                Messages::Show(QStringLiteral("The chart in use could not be stored in the settings, so the next "
                                              "start opens the chart stored before.\n")
                               + error);
            }
        }

        int32_t x1 = LonToX(bounds.leftLon);
        const int32_t x2 = LonToX(bounds.rightLon);
        int32_t y1 = LatToY(bounds.upperLat);
        const int32_t y2 = LatToY(bounds.lowerLat);
        const int32_t width = x2 - x1;
        const int32_t height = y2 - y1;
        if (y1 < 0)
            y1 = 0;
        if (x1 < 0)
            x1 = 0;
        m_view->ShowArea(x1, y1, width, height);
        state.ChartZoom = Single(m_view->Zoom());
        if (kind == SwitchKind::Previous && m_view->Zoom() > 1.2) {
            m_view->SetZoom(1.0);
            state.ChartZoom = 1.0f;
        }
    } catch (const std::exception &) {
        // The new chart is on show; only the view could not be matched to the old one.
    }
    state.RepaintEnabled = -1;
    Chart().UpdateStatusBar();
    m_view->Refresh();
    emit ChartSwitched();
}

void ChartEngine::RefreshThumbnail()
{
    if (!m_thumbnail || !m_view->HasImage())
        return;
    m_thumbnail->SetChartImage(m_view->Image());
}

void ChartEngine::UpdateThumbnailOutline()
{
    if (m_thumbnail)
        m_thumbnail->SetOutline(QRectF(m_view->DisplayedArea()));
}

namespace {

// The two ring painters differ only in their list, ring size and labels.
struct RingMark {
    float lat;
    float lon;
    const GpxWaypoint *waypoint; // labels, for waypoint markers
};

void DrawRingMarks(ChartPaintContext &context, int k, const QList<RingMark> &marks)
{
    ChartEngine &engine = context.engine;
    const ConfigurationRecord &config = Configuration();
    const QRect area = context.view.DisplayedArea();
    engine.UpdateThumbnailOutline();
    const int32_t width = context.ViewerWidthPx;
    const int32_t height = context.ViewerHeightPx;
    bool penSelected = false;
    try {
        const int32_t radius = MarkerRadius(width, k, area.width(), context.view.ImageWidth());
        QPainter &dc = context.dc;
        SelectSolidPen(dc, config.WaypointLineWidth, config.WaypointColour);
        penSelected = true;
        dc.setBrush(Qt::NoBrush);
        const ChartRecord &chart = CurrentChart();
        std::optional<QFont> labelFont;
        for (const RingMark &mark : marks) {
            if (!WithinMarkerMargins(chart, mark.lat, mark.lon))
                continue;
            const QPoint c = context.ToViewer(mark.lat, mark.lon);
            if (!(0 < c.x() && c.x() < width && 0 < c.y() && c.y() < height))
                continue;
            // As QPainter::drawEllipse(centre, rx, ry) lays its rectangle.
            StampEllipse(dc, QRect(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius));
            StampEllipse(dc, QRect(c.x() - 1, c.y() - 1, 2, 2));
            if (!mark.waypoint)
                continue;
            if (!labelFont) {
                // Sized once a pass: fitting a font to its cell height measures it.
                const QFont previous = dc.font();
                labelFont = SelectFont(dc, QStringLiteral("Arial"), ToInt16(config.WaypointTextSize));
                dc.setFont(previous);
            }
            StampText(dc, *labelFont, TrimAtNul(mark.waypoint->name).trimmed(), ToInt16(c.x()), ToInt16(c.y()),
                      config.WaypointTextColour);
            if (!mark.waypoint->desc.trimmed().isEmpty())
                StampText(dc, *labelFont, TrimAtNul(mark.waypoint->desc).trimmed(), ToInt16(c.x()), ToInt16(c.y() + 10),
                          config.WaypointTextColour);
        }
    } catch (const std::exception &) {
        // The painter ends silently; what it drew stays.
    }
    if (penSelected)
        RestorePen(context.dc);
}

} // namespace

void ChartEngine::DrawStreamSamplePoints(ChartPaintContext &context)
{
    QList<RingMark> marks;
    for (const GeoPoint &p : StreamSamplePoints())
        marks.append({p.lat, p.lon, nullptr});
    DrawRingMarks(context, 6, marks);
}

void ChartEngine::DrawWaypointMarkers(ChartPaintContext &context)
{
    QList<RingMark> marks;
    for (const GpxWaypoint &w : ChartGpxSet().waypoints)
        marks.append({w.lat, w.lon, &w});
    DrawRingMarks(context, 3, marks);
}

} // namespace velmora
