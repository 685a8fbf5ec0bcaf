/*
 * Draws the hazard area as one closed polygon in the own boat's line width and colour. When
 * HazardFill is -1 it is hatched with horizontal lines in the hazard colour, and otherwise it is
 * hollow; an empty list draws nothing.
 */
#include "overlays/HazardArea.h"
#include "overlays/Overlays.h"

#include "core/PolyDeclares.h"

#include <QPainter>

namespace velmora {

void DrawInHazards(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const HazardList &area = HazardArea();
    if (IsEmptyHazardList(area))
        return;
    // A failure drops the polygon, yet the brush is still reset to hollow afterwards.
    try {
        QList<QPoint> vertices;
        vertices.reserve(area.size());
        for (const HazardPoint &p : area)
            vertices.append(context.ToViewer(p.lat, p.lon));
        const ConfigurationRecord &config = Configuration();
        if (HazardFill(config) == -1)
            SelectFillBrush(dc, 0, 0, HazardColour(config));
        else
            SelectHollowBrush(dc);
        SelectSolidPen(dc, config.BoatLineWidth, config.OwnBoatColour);
        DrawPolygon(dc, vertices);
        RestorePen(dc);
    } catch (const std::exception &) {
    }
    SelectHollowBrush(dc);
}

} // namespace velmora
