#include "ais/AisLayer.h"

#include "ais/AisLog.h"
#include "ais/AisSymbolGeometry.h"
#include "ais/AisTargetTable.h"
#include "ais/AisTexts.h"
#include "chart/ChartEngine.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/SymbolCache.h"
#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "core/PolyDeclares.h"
#include "overlays/OverlayFrame.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPen>
#include <QPainter>
#include <QTimer>
#include <exception>
#include <optional>

namespace velmora {

namespace {

// 0x00BBGGRR
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kYellow = 0x00FFFF;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0xC0C0C0;
constexpr int32_t kMagenta = 0xFF00FF;

constexpr int kLabelRow = 10;   // pixels between label lines
constexpr int kSmallestLabelPx = 6;
constexpr int kTrackMark = 3;   // radius of a track point's circle
constexpr int kMarkRing = 4;    // radius of the circle on a reported position
constexpr int kPlainCircle = 5; // a vessel when shapes are off
constexpr int kSarRing = 8;

// Puts back the pen and brush a symbol found, whatever happens while it is drawn (the only
// state the symbols change; a whole save of the painter costs more than the symbol).
class SavedPainter {
public:
    explicit SavedPainter(QPainter &dc) : m_dc(dc), m_pen(dc.pen()), m_brush(dc.brush()) {}
    ~SavedPainter()
    {
        m_dc.setPen(m_pen);
        m_dc.setBrush(m_brush);
    }
    SavedPainter(const SavedPainter &) = delete;
    SavedPainter &operator=(const SavedPainter &) = delete;

private:
    QPainter &m_dc;
    QPen m_pen;
    QBrush m_brush;
};

// A drawing step that fails leaves the rest of its target and the pass to go on.
template <typename F>
void Step(const char *what, int index, F &&step)
{
    try {
        step();
    } catch (const std::exception &e) {
        qCWarning(lcAis) << "AIS layer:" << what << "of target" << index << "not drawn:" << e.what();
    }
}

bool NearChart(float lat, float lon)
{
    const ChartRecord &c = CurrentChart();
    return c.LeftLon - 0.25f < lon && lon < c.rightLon + 0.25f && c.LowerLat - 0.15f < lat && lat < c.UpperLat + 0.15f;
}

QPoint VectorEnd(ChartPaintContext &context, float lat, float lon, float course, float speed)
{
    const VectorParts half = ResolveVector(course, speed / 2);
    const GeoPoint end = OffsetPosition(lat, lon, half.east, half.north);
    return context.ToViewer(end.lat, end.lon);
}

void Ring(QPainter &dc, QPoint centre, int radius, int16_t width, int32_t colour)
{
    SelectSolidPen(dc, width, colour);
    DrawRing(dc, centre, radius);
    RestorePen(dc);
}

// One band of a mark: its brush and outline in the colour.
void Band(QPainter &dc, const QList<QPoint> &outline, int32_t colour, int16_t fill, int16_t width)
{
    if (fill != 0)
        SelectFillBrush(dc, -1, 0, colour);
    else
        SelectHollowBrush(dc);
    SelectSolidPen(dc, width, colour);
    DrawPolygon(dc, outline);
    RestorePen(dc);
    SelectHollowBrush(dc);
}

// Marks the reported position of an aid, after the band that stands on it.
void BaseRing(QPainter &dc, int32_t x, int32_t y) { Ring(dc, QPoint(x, y), kMarkRing, 1, kRed); }

// The mark that goes with each aid type, colours from the top band down.
void DrawAtoNFor(QPainter &dc, int16_t type, int32_t x, int32_t y, int16_t fill, int16_t size, int16_t width)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
        DrawAtoNMark1(dc, x, y, kGrey, fill, size, width);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        DrawAtoNMark1(dc, x, y, kBlack, fill, size, width);
        break;
    case 9:
    case 20:
        DrawAtoNMark2(dc, x, y, kBlack, kYellow, fill, size, width);
        break;
    case 10:
    case 21:
        DrawAtoNMark3(dc, x, y, kBlack, kYellow, kBlack, fill, size, width);
        break;
    case 11:
    case 22:
        DrawAtoNMark2(dc, x, y, kYellow, kBlack, fill, size, width);
        break;
    case 12:
    case 23:
        DrawAtoNMark3(dc, x, y, kYellow, kBlack, kYellow, fill, size, width);
        break;
    case 13:
    case 24:
    case 15:
    case 26:
        DrawAtoNMark1(dc, x, y, kRed, fill, size, width);
        break;
    case 14:
    case 25:
    case 16:
    case 27:
        DrawAtoNMark1(dc, x, y, kGreen, fill, size, width);
        break;
    case 17:
    case 28:
        DrawAtoNMark3(dc, x, y, kBlack, kRed, kBlack, fill, size, width);
        break;
    case 18:
    case 29:
        DrawAtoNMark3(dc, x, y, kWhite, kRed, kWhite, fill, size, width);
        break;
    case 19:
    case 30:
        DrawAtoNMark1(dc, x, y, kYellow, fill, size, width);
        break;
    case 31:
        DrawAtoNMark3B(dc, x, y, kRed, kWhite, kBlack, fill, size, width);
        break;
    default: // 4, "Un-Specified", and codes no aid sends: no mark
        break;
    }
}

// The track from the target through its six points, each point ringed. One pen serves the
// whole track: every point would take the same one.
void DrawTrack(ChartPaintContext &context, QPoint start, const std::array<AISTrackPoint, 7> &points, int32_t colour)
{
    QPainter &dc = context.dc;
    const SavedPainter saved(dc);
    SelectSolidPen(dc, 1, colour);
    SelectHollowBrush(dc);
    QPoint previous = start;
    for (int k = 1; k <= 6; ++k) {
        const QPoint at = context.ToViewer(points[size_t(k)].Lat, points[size_t(k)].Lon);
        DrawRing(dc, at, kTrackMark);
        DrawLineDC(previous.x(), previous.y(), at.x(), at.y(), dc);
        previous = at;
    }
    RestorePen(dc);
}

// The view's font at a size whose lines fit the fixed rows, so that one line never touches the
// next.
QFont LabelFont(const QFont &viewFont)
{
    QFont font = viewFont;
    for (int pixels = kLabelRow; pixels > kSmallestLabelPx; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).lineSpacing() <= kLabelRow)
            return font;
    }
    font.setPixelSize(kSmallestLabelPx);
    return font;
}

// A label, transparent, its top-left corner at the row.
void Label(QPainter &dc, const QFont &font, const QString &text, QPoint at, int row, int32_t colour)
{
    const int16_t x = ToInt16(at.x());
    const int16_t y = ToInt16(at.y() + kLabelRow * row);
    if (!text.isEmpty())
        StampText(dc, font, text, x, y, colour);
}

bool ClassA(int16_t type) { return type == 1 || type == 2 || type == 3; }

// A slow class A vessel is left off the chart; one that sent no speed may be under way.
bool SlowClassA(const AISTargetRecord &t, float minSpeed)
{
    return ClassA(t.MsgType) && t.SpeedAvailable && t.Speed < minSpeed;
}

std::optional<float> CourseOf(const AISTargetRecord &t)
{
    return t.CourseAvailable ? std::optional<float>(t.Course) : std::nullopt;
}

// A vector or predicted track needs the motion; without it there is none to draw.
int16_t VectorFlag(const AISTargetRecord &t) { return MotionKnown(t) ? t.ShowHeadingVector : int16_t(0); }

// Targets the pass found in CPA alarm keep their label lines on after the alarm: the switch is
// set once the paint is over.
void KeepDetailsShown(QList<int32_t> mmsis)
{
    QTimer::singleShot(0, [mmsis = std::move(mmsis)] {
        AISTargetTable &table = AISTargets();
        for (const int32_t mmsi : mmsis) {
            if (const int index = FindAISTarget(table, mmsi))
                table[index].ShowDetails = -1;
        }
    });
}

} // namespace

int32_t &AISTargetsDrawn()
{
    static int32_t drawn = 0;
    return drawn;
}

void InstallAisPainter(ChartEngine &engine) { engine.Painters().DrawAISTargets = DrawAISTargets; }

void DrawInAISBoat(ChartPaintContext &context, int16_t fill, int32_t colour, float lat, float lon,
                   std::optional<float> course, float speed, int16_t vectorFlag)
{
    if (!NearChart(lat, lon))
        return;
    QPainter &dc = context.dc;
    const SavedPainter saved(dc);
    try {
        if (State().DebugStatusOn == -1) {
            ++AISTargetsDrawn();
            Chart().SetStatusPanelText(4,
                                       QStringLiteral("Num AIS Targets Drawn = ") + QString::number(AISTargetsDrawn()));
        }
        const ConfigurationRecord &config = Configuration();
        const QPoint c = context.ToViewer(lat, lon);
        if (config.AISAsBoatIcon != -1) {
            Ring(dc, c, kPlainCircle, config.AISLineWidth, kBlack);
        } else if (!course) {
            // No bow to point without a course: the plain circle, in the vessel's colour and
            // filled in alarm like the shape it stands for.
            if (fill != 0)
                SelectFillBrush(dc, -1, 0, colour);
            else
                SelectHollowBrush(dc);
            SelectSolidPen(dc, config.AISLineWidth, colour);
            StampEllipse(dc, QRect(c.x() - kPlainCircle, c.y() - kPlainCircle, 2 * kPlainCircle, 2 * kPlainCircle));
            RestorePen(dc);
        } else {
            if (vectorFlag == -1) {
                const QPoint e = VectorEnd(context, lat, lon, *course, speed);
                SelectSolidPen(dc, config.AISLineWidth, colour);
                DrawLineDC(c.x(), c.y(), e.x(), e.y(), dc);
                RestorePen(dc);
            }
            if (fill != 0)
                SelectFillBrush(dc, -1, 0, colour);
            else
                SelectHollowBrush(dc);
            SelectSolidPen(dc, config.AISLineWidth, colour);
            DrawPolygon(dc, AISBoatVertices(c, *course, AisSymbolUnit(Startup().ScreenClientHeight)));
            RestorePen(dc);
            Ring(dc, c, kMarkRing, 1, kBlack);
        }
    } catch (const std::exception &e) {
        qCWarning(lcAis) << "AIS vessel not drawn:" << e.what();
        Chart().SetStatusPanelText(5, QStringLiteral("AIS Boat Draw Error"));
    }
}

void DrawInAIS_SAR(ChartPaintContext &context, int16_t /*fill*/, float lat, float lon, std::optional<float> course,
                   float speed, int16_t vectorFlag)
{
    if (!NearChart(lat, lon))
        return;
    QPainter &dc = context.dc;
    const SavedPainter saved(dc);
    try {
        const ConfigurationRecord &config = Configuration();
        const QPoint c = context.ToViewer(lat, lon);
        if (config.AISAsBoatIcon != -1) {
            Ring(dc, c, kPlainCircle, config.AISLineWidth, kBlack);
        } else {
            // The aircraft is all outline; its vector takes the same red pen, under the symbol.
            // Without a course the ring stands alone: the tail and rotor would point nowhere.
            SelectSolidPen(dc, config.AISLineWidth, kRed);
            if (course && vectorFlag == -1) {
                const QPoint e = VectorEnd(context, lat, lon, *course, speed);
                DrawLineDC(c.x(), c.y(), e.x(), e.y(), dc);
            }
            DrawRing(dc, c, kSarRing);
            if (course) {
                for (const QLine &line : AISSarLines(c, *course, AisSymbolUnit(Startup().ScreenClientHeight)))
                    DrawLineDC(line.x1(), line.y1(), line.x2(), line.y2(), dc);
            }
            RestorePen(dc);
        }
    } catch (const std::exception &e) {
        qCWarning(lcAis) << "AIS aircraft not drawn:" << e.what();
    }
}

void DrawAtoNMark1(QPainter &dc, int32_t x, int32_t y, int32_t colour, int16_t fill, int16_t size, int16_t width)
{
    Band(dc, AtoNMark1Outline(x, y, size), colour, fill, width);
    BaseRing(dc, x, y);
}

void DrawAtoNMark2(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int16_t fill, int16_t size,
                   int16_t width)
{
    const auto bands = AtoNMark2Bands(x, y, size);
    Band(dc, bands[0], colour2, fill, width);
    BaseRing(dc, x, y);
    Band(dc, bands[1], colour1, fill, width);
}

void DrawAtoNMark3(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int32_t colour3, int16_t fill,
                   int16_t size, int16_t width)
{
    const auto bands = AtoNMark3Bands(x, y, size);
    Band(dc, bands[0], colour2, fill, width);
    Band(dc, bands[1], colour3, fill, width);
    BaseRing(dc, x, y);
    Band(dc, bands[2], colour1, fill, width);
}

void DrawAtoNMark3B(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int32_t colour3, int16_t fill,
                    int16_t size, int16_t width)
{
    DrawAtoNMark3(dc, x, y, colour1, colour2, colour3, fill, size, width);
}

void DrawAISTargets(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    const bool gpsOn = State().GPSInputOn == -1;
    const float now = ClockHours(PresentTime());
    AISTargetsDrawn() = 0;
    const QFont labelFont = LabelFont(dc.font());
    const AISTargetTable &table = AISTargets();
    QList<int32_t> alarmed;

    for (qsizetype i = 1; i < table.size(); ++i) {
        const AISTargetRecord &t = table[i];
        const int index = int(i);
        bool showDetails = t.ShowDetails != 0;
        bool hasClientPoint = false;
        QPoint at;

        Step("symbol", index, [&] {
            if (ClassA(t.MsgType) || t.MsgType == 18) {
                const int32_t colour = t.MsgType == 18 ? config.AISClassBColour : config.AISClassAColour;
                if (InCpaAlarm(t, gpsOn, config.AISCPAAlarmRange)) {
                    DrawInAISBoat(context, 1, colour, t.Lat, t.Lon, CourseOf(t), t.Speed, VectorFlag(t));
                    if (t.ShowDetails != -1)
                        alarmed.append(t.MMSI);
                    showDetails = true;
                } else if (!SlowClassA(t, config.AISMinSpeed)) {
                    DrawInAISBoat(context, 0, colour, t.Lat, t.Lon, CourseOf(t), t.Speed, VectorFlag(t));
                }
            } else if (t.MsgType == 9) {
                DrawInAIS_SAR(context, 1, t.Lat, t.Lon, CourseOf(t), t.Speed, VectorFlag(t));
            } else if (t.MsgType == 21) {
                // No bounds test: the view clips what lies outside it.
                const QPoint p = context.ToViewer(t.Lat, t.Lon);
                const SavedPainter saved(dc);
                DrawAtoNFor(dc, t.AtoNType, p.x(), p.y(), config.WaypointFilled, config.WaypointSize,
                            config.WaypointLineWidth);
            }
        });

        if (!InsideChart(t.Lat, t.Lon))
            continue;
        Step("position", index, [&] {
            at = context.ToViewer(t.Lat, t.Lon);
            hasClientPoint = true;
        });
        if (!hasClientPoint)
            continue;

        if (t.ShowHistory != 0)
            Step("historical track", index, [&] { DrawTrack(context, at, t.History, kBlack); });
        if (t.ShowPredicted != 0 && t.PredictedAvailable)
            Step("predicted track", index, [&] { DrawTrack(context, at, t.Predicted, kMagenta); });

        if (t.MsgType == 21) {
            Step("aid label", index, [&] {
                Label(dc, labelFont, TrimAtNul(t.VesselName).trimmed(), at, 0, config.LabelTextColour);
                Label(dc, labelFont, QStringLiteral("(AIS Nav Aid)"), at, 1, config.LabelTextColour);
            });
        } else if (showDetails) {
            Step("label lines", index, [&] {
                const std::array<QString, 9> texts = AISLabelTexts(t, gpsOn, now);
                // A slow class A vessel keeps its rows but shows none of them.
                const bool silent = SlowClassA(t, config.AISMinSpeed);
                int row = 0;
                for (int slot = 0; slot <= 7; ++slot) {
                    const int16_t code = config.AISLabelLines[size_t(slot)];
                    if (code <= 0)
                        continue;
                    ++row;
                    if (!silent && code <= 8)
                        Label(dc, labelFont, texts[size_t(code)], at, row, config.LabelTextColour);
                }
            });
        }
    }

    if (!alarmed.isEmpty())
        KeepDetailsShown(std::move(alarmed));
}

} // namespace velmora
