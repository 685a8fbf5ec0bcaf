#include "streams/StreamPainters.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/SymbolCache.h"
#include "core/PolyDeclares.h"
#include "overlays/OverlayFrame.h"
#include "platform/Numeric.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "streams/HarmonicStreamGrid.h"
#include "streams/StreamTexts.h"
#include "streams/TidalStreams.h"

#include <QHash>
#include <QPainter>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr double kRadiansPerDegree = 0.017453293;
constexpr double kArrowHead = 768.0 / 150; // 5.12 pixels
constexpr int32_t kBlack = 0;

bool LayerShown(const ConfigurationRecord &config)
{
    return config.UseTidalStreams == -1 && config.ShowTidalStreams == 1.0f;
}

// The line-style arrow from a window point for a stream (radians: its direction).
void DrawLineArrow(QPainter &dc, QPoint at, float rate, double radians, int32_t viewerWidth, int32_t colour)
{
    const LineArrowSize size = LineArrowSizeFor(rate, viewerWidth);
    const double x2 = RoundPixel(at.x() + size.Length * std::cos(radians - kPi / 2));
    const double y2 = RoundPixel(at.y() + size.Length * std::sin(radians - kPi / 2));
    DrawArrow(dc, float(at.x()), float(at.y()), float(x2), float(y2), float(kArrowHead), -1, 0, 0, colour, size.Width);
}

// Labels repeat from one repaint to the next (the same rates and directions at the same
// diamonds), and laying out and rasterising a text costs far more than copying its pixels. On
// the chart view each label is drawn once into a transparent image of its own and copied from
// then on; printers and other devices get the text itself. The images go when the font or the
// colour changes, or when a few thousand have gathered.
void DrawStreamLabel(QPainter &dc, const QString &text, QPoint topLeft, const QFont &font, int32_t colour)
{
    const QColor textColour = ColourFromBgr(colour);
    const QPaintEngine *engine = dc.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) {
        const QPen pen = dc.pen();
        if (dc.font() != font)
            dc.setFont(font);
        dc.setPen(textColour);
        dc.setBackgroundMode(Qt::TransparentMode);
        dc.drawText(QPoint(topLeft.x(), topLeft.y() + QFontMetrics(font).ascent()), text);
        dc.setPen(pen);
        return;
    }
    static QHash<QString, QImage> drawn;
    static QFont drawnFont;
    static QColor drawnColour;
    if (font != drawnFont || textColour != drawnColour || drawn.size() > 4000) {
        drawn.clear();
        drawnFont = font;
        drawnColour = textColour;
    }
    auto found = drawn.find(text);
    if (found == drawn.end()) {
        const QFontMetrics metrics(font);
        QImage image(std::max(1, metrics.horizontalAdvance(text) + 2), std::max(1, metrics.height()),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(textColour);
        p.drawText(QPoint(0, metrics.ascent()), text);
        p.end();
        found = drawn.insert(text, image);
    }
    dc.drawImage(topLeft, *found);
}

bool InsideView(const ChartPaintContext &context, QPoint at, int margin)
{
    return -margin < at.x() && at.x() < context.ViewerWidthPx && -margin < at.y() && at.y() < context.ViewerHeightPx;
}

} // namespace

LineArrowSize LineArrowSizeFor(float rate, int32_t viewerWidth)
{
    const double w = viewerWidth;
    if (rate < 1)
        return {w / 50, 1};
    if (rate <= 2)
        return {w / 30, 2};
    if (rate <= 4)
        return {w / 20, 3};
    if (rate <= 8)
        return {w / 15, 3};
    return {w / 15, 4};
}

QString StreamLabel(float rate, float direction, bool hideDetails)
{
    if (hideDetails)
        return QString();
    if (rate == 0)
        return QStringLiteral(" SLACK");
    return FormatFixed(rate, 1, 1) + u'@' + FormatFixed(direction, 3, 0) + u'°';
}

int32_t StreamArrowUnit(int16_t lengthSetting, float rate)
{
    const int32_t unit = RoundPixel(double(lengthSetting) * rate);
    return unit < 4 ? 4 : unit;
}

std::array<QPoint, 8> StreamArrowVertices(int32_t cx, int32_t cy, float direction, int32_t unit)
{
    const double theta = double(direction) * kRadiansPerDegree;
    const double fx = std::cos(theta - kPi / 2);
    const double fy = std::sin(theta - kPi / 2);
    const double lx = std::cos(theta + kPi);
    const double ly = std::sin(theta + kPi);
    // The tip's direction is taken from the compass angle less 90 degrees.
    double tipAngle = double(direction) - 90;
    if (tipAngle > 360)
        tipAngle -= 360;
    tipAngle *= kRadiansPerDegree;

    const double L = unit;
    const auto at = [](double x, double y) { return QPoint(RoundPixel(x), RoundPixel(y)); };
    const QPoint a = at(cx + L / 2 * lx, cy + L / 2 * ly);
    const QPoint b = at(cx - L / 2 * lx, cy - L / 2 * ly);
    std::array<QPoint, 8> p;
    p[0] = QPoint(cx, cy);
    p[1] = at(cx + (L + 1) / 2 * lx, cy + (L + 1) / 2 * ly);
    p[2] = at(a.x() + 2 * L * fx, a.y() + 2 * L * fy);
    p[3] = at(p[2].x() + L / 2 * lx, p[2].y() + L / 2 * ly);
    p[4] = at(cx + 4 * L * std::cos(tipAngle), cy + 4 * L * std::sin(tipAngle));
    p[6] = at(b.x() + 2 * L * fx, b.y() + 2 * L * fy);
    p[5] = at(p[6].x() - L / 2 * lx, p[6].y() - L / 2 * ly);
    p[7] = at(cx - (L + 1) / 2 * lx, cy - (L + 1) / 2 * ly);
    return p;
}

StreamArrowStyle StreamArrowStyle::FromConfiguration(const ConfigurationRecord &config)
{
    StreamArrowStyle style;
    style.Filled = config.StreamArrowFilled == 1;
    style.LengthSetting = config.StreamArrowLength;
    style.Fill = QBrush(ColourFromBgr(config.StreamColour), Qt::SolidPattern);
    style.Line = QPen(ColourFromBgr(config.StreamColour), config.StreamLineWidth);
    style.Outline = QPen(ColourFromBgr(kBlack), 1);
    return style;
}

void DrawStreamPoly(ChartPaintContext &context, const StreamArrowStyle &style, float lat, float lon, float direction,
                    float rate)
{
    QPainter &dc = context.dc;
    const QPoint c = context.ToViewer(lat, lon);
    const std::array<QPoint, 8> v = StreamArrowVertices(c.x(), c.y(), direction, StreamArrowUnit(style.LengthSetting, rate));
    // Shapes repeat from one repaint to the next: each is drawn once per look and copied.
    const QPolygon shape(QList<QPoint>(v.begin(), v.end()));
    if (style.Filled) {
        // The fill's own edge in the stream colour would be covered by the black outline pixel
        // for pixel, so the fill goes without a pen.
        dc.setPen(Qt::NoPen);
        dc.setBrush(style.Fill);
        StampPolygon(dc, shape);
        dc.setPen(style.Outline);
        dc.setBrush(Qt::NoBrush);
        StampPolygon(dc, shape);
    } else {
        dc.setBrush(Qt::NoBrush);
        dc.setPen(style.Line);
        StampPolygon(dc, shape);
        dc.setPen(style.Outline);
    }
    StampEllipse(dc, QRect(c.x() - 2, c.y() - 2, 4, 4)); // the ring round the diamond's point
}

void DrawStreams(ChartPaintContext &context)
{
    const ConfigurationRecord &config = Configuration();
    if (!LayerShown(config))
        return;
    const ProgramState &state = State();
    QPainter &dc = context.dc;
    const bool hide = config.HideStreamDetails == -1;
    const StreamArrowStyle style = StreamArrowStyle::FromConfiguration(config);
    // One label font for the whole layer: sizing a font to its cell height measures it.
    const QFont labelFont = SelectFont(dc, QStringLiteral("Arial"), int16_t(std::clamp(config.StreamFontSize, 0, 32767)));
    const QList<Diamond> &diamonds = Diamonds();
    for (qsizetype i = 1; i < diamonds.size(); ++i) {
        // Only the diamonds in view need their stream.
        const float lat = diamonds[i].lat;
        const float lon = diamonds[i].Lon;
        if (!(state.VisibleLowerLat < lat && lat < state.VisibleUpperLat && state.VisibleLeftLon < lon &&
              lon < state.VisibleRightLon))
            continue;
        const DiamondStreamRecord s = DisplayStream(diamonds[i], RefPortList(), RefPortStates());
        if (!s.HasStream)
            continue;
        // A diamond that cannot be drawn costs its own mark only.
        try {
            if (config.StreamAsShape == -1)
                DrawStreamPoly(context, style, lat, lon, s.Direction, s.Rate);
            const QPoint at = context.ToViewer(lat, lon);
            if (config.StreamAsShape != -1 && s.Rate > 0 && InsideView(context, at, 20))
                DrawLineArrow(dc, at, s.Rate, s.DirectionRadians, context.ViewerWidthPx, config.StreamColour);
            const QString label = StreamLabel(s.Rate, s.Direction, hide).trimmed();
            if (!label.isEmpty() && InsideView(context, at, 0))
                DrawStreamLabel(dc, label, at, labelFont, config.StreamFontColour);
        } catch (const std::exception &e) {
            qCWarning(lcStreams) << "stream mark of diamond" << i << "not drawn:" << e.what();
        }
    }
}

void DrawHarmonicStreams(ChartPaintContext &context)
{
    const ConfigurationRecord &config = Configuration();
    if (!LayerShown(config))
        return;
    const ChartRecord &chart = CurrentChart();
    QPainter &dc = context.dc;
    const bool hide = config.HideStreamDetails == -1;
    const StreamArrowStyle style = StreamArrowStyle::FromConfiguration(config);
    const QList<GridStreamResult> &results = GridStreamResults();
    for (qsizetype i = 0; i < results.size(); ++i) {
        const GridStreamResult &g = results[i];
        // A point whose constants are no numbers has no stream to show.
        if (!std::isfinite(g.Rate) || !std::isfinite(g.Direction) || !InsideChart(chart, g.Lat, g.Lon))
            continue;
        try {
            // The grid's points take the diamonds' style for each setting.
            if (config.StreamAsShape == -1)
                DrawStreamPoly(context, style, g.Lat, g.Lon, g.Direction, g.Rate);
            const QPoint at = context.ToViewer(g.Lat, g.Lon);
            if (config.StreamAsShape != -1 && g.Rate > 0 && InsideView(context, at, 20))
                DrawLineArrow(dc, at, g.Rate, g.DirectionRadians, context.ViewerWidthPx, config.StreamColour);
            const QString label = StreamLabel(g.Rate, g.Direction, hide).trimmed();
            if (!label.isEmpty() && InsideView(context, at, 0))
                TextOutDC(label, ToInt16(at.x()), ToInt16(at.y() - 20), dc, config.LabelTextColour, 0, 0);
        } catch (const std::exception &e) {
            qCWarning(lcStreams) << "stream mark of grid point" << i << "not drawn:" << e.what();
        }
    }
}

void InstallStreamPainters(ChartPainters &painters)
{
    painters.DrawStreams = &DrawStreams;
    painters.DrawHarmonicStreams = [](ChartPaintContext &context) {
        if (ChartWindow().HarmonicGridOn == -1)
            DrawHarmonicStreams(context);
    };
}

} // namespace velmora
