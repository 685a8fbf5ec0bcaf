// The repaint pass: everything drawn over the chart image, from scratch on every paint of the
// chart view, in one fixed order.

#include "chart/ChartEngine.h"

#include "chart/ChartMarkers.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/ChartServices.h"
#include "core/PolyDeclares.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/ManualPositions.h"
#include "records/ProgramState.h"

#include <QFile>
#include <QPainter>
#include <QTimer>
#include <limits>

namespace velmora {

namespace {

constexpr int32_t kRed = 255; // 0x00BBGGRR
constexpr int32_t kBlack = 0;

// The painter's own state must not leak from one painter into the next.
template <typename F>
void Guarded(QPainter &dc, F &&call)
{
    dc.save();
    call();
    dc.restore();
}

bool FitsText(QPoint p)
{
    constexpr int lo = std::numeric_limits<int16_t>::min();
    constexpr int hi = std::numeric_limits<int16_t>::max();
    return p.x() >= lo && p.x() <= hi && p.y() >= lo && p.y() <= hi - 40;
}

} // namespace

void ChartEngine::AutoSwitchCharts()
{
    m_autoSwitchQueued = false;
    const ConfigurationRecord &config = Configuration();
    if (config.AutoChartSwitch != -1 || State().RepaintEnabled == 0)
        return;
    // The zoom is forced whether or not a chart was switched, so it never stays past the
    // threshold on a chart that allows a switch.
    if (Single(m_view->Zoom()) > config.SwitchUpZoom && CurrentChart().rank < 100) {
        NextScaleChart();
        m_view->SetZoom(1.0);
    }
    if (Single(m_view->Zoom()) < config.SwitchDownZoom && CurrentChart().rank > 10) {
        PreviousChart();
        m_view->SetZoom(0.6);
    }
}

void ChartEngine::RedRing(ChartPaintContext &context, QPoint at)
{
    QPainter &dc = context.dc;
    SelectSolidPen(dc, 3, kRed);
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(at, 2 * context.MarkSize, 2 * context.MarkSize);
    RestorePen(dc);
}

void ChartEngine::oGdViewer_Redraw(QPainter &dc)
{
    ProgramState &state = State();
    if (state.RepaintEnabled == 0)
        return;
    const ConfigurationRecord &config = Configuration();
    const ChartPainters &p = m_painters;

    try {
        // Chart switching by zoom, queued out of the paint.
        if (config.AutoChartSwitch == -1 && !m_autoSwitchQueued) {
            const float zoom = Single(m_view->Zoom());
            const int16_t rank = CurrentChart().rank;
            if ((zoom > config.SwitchUpZoom && rank < 100) || (zoom < config.SwitchDownZoom && rank > 10)) {
                m_autoSwitchQueued = true;
                QTimer::singleShot(0, this, &ChartEngine::AutoSwitchCharts);
            }
        }

        // Geometry of the view and the visible area.
        const QRect area = m_view->DisplayedArea();
        ChartPaintContext context{dc, *m_view, *this, m_view->viewport()->width(), m_view->viewport()->height(), area, 0};
        state.VisibleLowerLat = YToLat(area.top() + area.height());
        state.VisibleLeftLon = XToLon(area.left());
        state.VisibleUpperLat = YToLat(area.top());
        state.VisibleRightLon = XToLon(area.left() + area.width());

        // Marks keep one size on the chart; without an image there is nothing to draw on.
        context.MarkSize = MarkerRadius(context.ViewerWidthPx, 3, area.width(), m_view->ImageWidth());

        const auto call = [&](const ChartPainters::Painter &painter) {
            if (painter)
                Guarded(dc, [&] { painter(context); });
        };

        // Everything from here on is clipped to the chart image: a label near the chart's edge is
        // cut there instead of hanging over the background round the image. The touch cursor and
        // the own boat may stand outside it: the boat is drawn on the margin beside the image
        // too, and vanishing there would leave the skipper without it and without word.
        dc.setClipRect(m_view->ImageOnViewer(), Qt::IntersectClip);
        const auto unclipped = [&](auto &&draw) {
            Guarded(dc, [&] {
                dc.setClipping(false);
                draw();
            });
        };

        DrawStreamSamplePoints(context);
        call(p.DrawRoute);
        call(p.DrawRouteConnections);

        if (config.MouseAttached == 0 && p.DrawCursor)
            unclipped([&] { p.DrawCursor(context); });

        // The cursor read-out in touch mode; with a mouse the pointer's moves keep it.
        float cursorLat = 0;
        float cursorLon = 0;
        if (config.MouseAttached != -1) {
            const QPoint image = m_view->ViewerToImage(QPoint(config.CursorX, config.CursorY));
            cursorLat = YToLat(image.y());
            cursorLon = XToLon(image.x());
            Chart().CursorInfoText(LatitudeToText(cursorLat), LongitudeToText(cursorLon));
        }

        if (config.ShowWaypoints == 1.0f) {
            if (config.WaypointAsIcon == -1)
                call(p.DrawWaypointShapes);
            else
                DrawWaypointMarkers(context);
        }

        if (config.ShowTidePorts == -1)
            call(p.DrawPorts);
        if (state.ShowCogTrack == -1)
            call(p.DrawCOG);

        if (state.GPSInputOn == -1) {
            if (state.DebugStatusOn == -1)
                Chart().SetStatusPanelText(2, QStringLiteral("Calling Drawing boat ") + QString::number(BoatDrawCount));
            if (p.DrawInBoat)
                unclipped([&] { p.DrawInBoat(context, state.GPSLat, state.GPSLon, state.GPSCourse); });
            if (p.DrawRangeRings)
                unclipped([&] { p.DrawRangeRings(context, state.GPSLat, state.GPSLon); });
            call(p.DrawinFuturePos);
        }

        // The highlighted item, drawn even when it lies outside the view.
        if (state.HighlightOn == -1)
            RedRing(context, context.ToViewer(state.HighlightLat, state.HighlightLon));
        if (state.AISMarkOn == -1) {
            const QPoint at = context.ToViewer(state.AISMarkLat, state.AISMarkLon);
            if (0 < at.x() && at.x() < context.ViewerWidthPx && 0 < at.y() && at.y() < context.ViewerHeightPx)
                RedRing(context, at);
        }

        // While a button is held on the chart the heavy layers wait for its release.
        if (MouseButtonDown == 0) {
            if (config.ShowDiveSites == -1)
                call(p.DrawUserSites);
            if (config.ShowWrecks == -1)
                call(p.DrawWrecks);
            if (config.ShowObstructions == -1)
                call(p.DrawObstructions);
            if (config.ShowChartBoundaries == -1)
                call(p.DrawChartBoundaries);
            if (config.ShowTidalStreams == 1.0f) {
                call(p.DrawStreams);
                call(p.DrawHarmonicStreams);
            }
            if (config.ShowWindGrid == -1)
                call(config.UserEnteredWind == -1 ? p.DrawManualWindGrid : p.DrawGribWindGrid);
            if (state.AISInputOn == -1 || state.LogReplayOn == -1)
                call(p.DrawAISTargets);
            if (state.LogReplayOn == -1 && p.DrawInBoat)
                unclipped([&] { p.DrawInBoat(context, state.GPSLat, state.GPSLon, state.GPSCourse); });
            if (state.HistoricalPlotMode == 1 || state.TrackPlotOn == -1)
                Guarded(dc, [&] { DrawTracks(context); });
            if (state.LogReplayOn == -1 || state.TrackPlotOn == -1)
                Guarded(dc, [&] { DrawTrackFile(context); });
        }

        if (state.LastCalculationKind == 1)
            call(p.DrawConstructionVectors);

        // The view the next chart load restores.
        if (ViewAreaRestored == -1) {
            if (SettingsStore *store = SettingsStore::Current()) {
                const QString section = QStringLiteral("Settings");
                store->SaveSetting(section, QStringLiteral("Left"), QString::number(area.left()));
                store->SaveSetting(section, QStringLiteral("Top"), QString::number(area.top()));
                store->SaveSetting(section, QStringLiteral("Width"), QString::number(area.width()));
                store->SaveSetting(section, QStringLiteral("Height"), QString::number(area.height()));
            }
        }

        DrawDividerMarks(context, cursorLat, cursorLon);
    } catch (const std::exception &) {
        // Any failure ends the pass silently; what was drawn stays, the next paint starts anew.
    }
}

void ChartEngine::DrawTracks(ChartPaintContext &context)
{
    const ChartPainters &p = m_painters;
    QPainter &dc = context.dc;
    const int32_t colour = Configuration().TrackColour;

    // No recorded point yet (AIS input switches the track on before any fix): nothing to join.
    // From the second point on, the line runs through every point to the newest, so it ends
    // at the boat.
    const int upper = p.GpsTrackUpperBound ? p.GpsTrackUpperBound() : 0;
    if (upper >= 1 && p.GpsTrackPoint) {
        SelectSolidPen(dc, 1, colour);
        GeoPoint first = p.GpsTrackPoint(1);
        QPoint previous = context.ToViewer(first.lat, first.lon);
        for (int i = 2; i <= upper; ++i) {
            const GeoPoint point = p.GpsTrackPoint(i);
            const QPoint at = context.ToViewer(point.lat, point.lon);
            DrawLineDC(previous.x(), previous.y(), at.x(), at.y(), dc);
            previous = at;
        }
        RestorePen(dc);
    }

    // A comment the user entered shows on the next repaint, the first one included.
    const int comments = p.TrackCommentsUpperBound ? p.TrackCommentsUpperBound() : 0;
    if (comments >= 1 && p.TrackComment) {
        SelectSolidPen(dc, 1, colour);
        dc.setBrush(Qt::NoBrush);
        for (int i = 0; i <= comments - 1; ++i) {
            const TrackCommentMark comment = p.TrackComment(i);
            const QPoint at = context.ToViewer(comment.lat, comment.lon);
            // A comment far off the view has nothing to show.
            if (!FitsText(at))
                continue;
            for (int line = 0; line < 5; ++line)
                TextOutDC(comment.lines[size_t(line)], int16_t(at.x()), int16_t(at.y() + 10 * line), dc, kBlack, 0, 0);
            dc.drawEllipse(at, 4, 4);
        }
        RestorePen(dc);
    }
}

void ChartEngine::DrawTrackFile(ChartPaintContext &context)
{
    // A repaint only reads: a track file that is missing or unreadable is passed over.
    QFile file(State().TrackFilePath);
    if (State().TrackFilePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Records whose position cannot be drawn are left out of the line.
    QList<ManualPositionRecord> records;
    for (const ManualPositionRecord &record : ManualPositionsOf(file.readAll())) {
        if (record.Usable())
            records.append(record);
    }
    file.close();
    const qsizetype count = records.size();
    if (count < 1)
        return;

    QPainter &dc = context.dc;
    SelectSolidPen(dc, 1, Configuration().TrackColour);
    const auto mark = [&](const ManualPositionRecord &record) {
        const QPoint at = context.ToViewer(record.Lat, record.Lon);
        const QString label = ManualPositionFieldText(record.Comment.bytes());
        if (-20 < at.x() && at.x() < context.ViewerWidthPx && -20 < at.y() && at.y() < context.ViewerHeightPx &&
            !label.trimmed().isEmpty())
            TextOutDC(label, int16_t(at.x()), int16_t(at.y()), dc, kBlack, 0, 0);
        return at;
    };
    // Every record is labelled and joined, the last one too: it is the position just entered.
    QPoint previous = mark(records[0]);
    for (qsizetype r = 1; r < count; ++r) {
        const QPoint at = mark(records[r]);
        DrawLineDC(previous.x(), previous.y(), at.x(), at.y(), dc);
        previous = at;
    }
    RestorePen(dc);
}

void ChartEngine::DrawDividerMarks(ChartPaintContext &context, float cursorLat, float cursorLon)
{
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    if (state.DividersOn != -1 || state.DividerRefLat == 0)
        return;
    QPainter &dc = context.dc;
    const ChartPainters &p = m_painters;
    const int16_t fontSize = ToInt16(config.AnimationFontSize);

    if (p.DrawCircle)
        Guarded(dc, [&] { p.DrawCircle(context, state.DividerRefLat, state.DividerRefLon, context.MarkSize, kRed); });
    const QPoint ref = context.ToViewer(state.DividerRefLat, state.DividerRefLon);
    const QPoint label(ref.x(), ToInt32(ref.y() - context.MarkSize / 2.0));
    // A reference point far off the view has no label to show, and no reason to stop the pass.
    if (FitsText(label)) {
        Guarded(dc, [&] {
            SelectFont(dc, QStringLiteral("Arial"), fontSize);
            TextOutDC(QStringLiteral("Divider Ref."), int16_t(label.x()), int16_t(label.y()), dc, config.LabelTextColour,
                      0, 0);
        });
    }

    if (state.DividerEndLat == 0)
        return;
    if (config.MouseAttached == -1) {
        const RangeAndBearing rb =
            RangeBearing(state.DividerRefLat, state.DividerRefLon, state.DividerEndLat, state.DividerEndLon);
        state.DividerRange = rb.distance;
        state.DividerBearing = rb.bearing;
        if (p.DrawDividers)
            Guarded(dc, [&] { p.DrawDividers(context, context.MarkSize); });
        return;
    }

    // Touch mode: the dividers follow the drawn cursor. The end moves before measuring, so this
    // pass shows the range to where the cursor is and needs no second pass.
    state.DividerEndLat = cursorLat;
    state.DividerEndLon = cursorLon;
    const RangeAndBearing rb = RangeBearing(state.DividerRefLat, state.DividerRefLon, state.DividerEndLat, state.DividerEndLon);
    state.DividerRange = rb.distance;
    state.DividerBearing = rb.bearing;
    const QPoint end = context.ToViewer(state.DividerEndLat, state.DividerEndLon);
    SelectSolidPen(dc, 1, kBlack);
    DrawLineDC(ref.x(), ref.y(), end.x(), end.y(), dc);
    RestorePen(dc);
    if (p.DrawCircle)
        Guarded(dc, [&] { p.DrawCircle(context, state.DividerRefLat, state.DividerRefLon, context.MarkSize, kRed); });
    Guarded(dc, [&] {
        SelectFont(dc, QStringLiteral("Arial"), fontSize);
        const QString text = FormatFixed(state.DividerRange, 1, 1) + QStringLiteral("nm@") +
                             FormatFixed(state.DividerBearing, 3, 0) + QStringLiteral("°T");
        if (FitsText(end + QPoint(5, 5)))
            TextOutDC(text, int16_t(end.x() + 5), int16_t(end.y() + 5), dc, kBlack, 0, 0);
    });
}

} // namespace velmora
