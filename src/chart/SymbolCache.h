#pragma once
// Stamps for the small shapes and labels the repaint draws by the thousand (wreck and buoy
// symbols, rings, names). Outlining wide pens with round caps and laying out text cost far more
// than copying a few hundred pixels, so each look is drawn once into a transparent image and
// copied to every place it appears.
//
// A stamp is keyed by everything its drawing reads: the shape relative to its corner (so size,
// orientation and zoom), the pen (width, colour, style, caps, joins), the brush (colour, style),
// the render hints, and for a label the font, the text and, for a font in points, the device's
// resolution. Nothing invalidates a stamp: a changed setting makes a new key, so the change shows
// at the next repaint.
//
// Stamps are taken only where copying gives the picture direct drawing would: a raster painter
// without a transform, drawing over at full opacity; for shapes also without antialiasing, with
// a solid or no pen and a solid or no brush (a hatch is laid from the device's origin).
// Elsewhere (printing, a recording device, PaintCachesOn() false) these draw straight through
// the painter.

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <cstdint>

class QFont;
class QPainter;

namespace velmora {

// A closed polygon with the painter's pen and brush, as QPainter::drawPolygon draws it.
void StampPolygon(QPainter &dc, const QPolygon &vertices);
// An ellipse in `rect` with the painter's pen and brush, as QPainter::drawEllipse draws it.
void StampEllipse(QPainter &dc, const QRect &rect);
// Lines in their order with the painter's pen, as QPainter::drawLine draws each (an arrow with
// its head and feathers, a wind barb).
void StampLines(QPainter &dc, const QList<QLine> &lines);
// A transparent label in the painter's font, its top-left corner at (x, y), as TextOutDC
// writes it.
void StampText(QPainter &dc, const QString &text, int16_t x, int16_t y, int32_t textColour);
// The same in `font`, leaving the painter's own font as it was.
void StampText(QPainter &dc, const QFont &font, const QString &text, int16_t x, int16_t y, int32_t textColour);

// Stamps kept, and dropping them all (for tests and figures that time drawing them afresh).
qsizetype StampCount();
void ClearStamps();

} // namespace velmora
