#pragma once
// Drawing helpers every overlay draws through, over the QPainter of the chart view: one pen
// selected at a time (select, draw, restore), lines, fonts and texts. Colours arrive as the
// configuration stores them, 0x00BBGGRR (red in the low byte).

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QPainter;

namespace velmora {

// 0x00BBGGRR as stored in records -> QColor, and back.
QColor ColourFromBgr(int32_t bgr);
int32_t BgrFromColour(const QColor &colour);

// Makes a solid or dashed pen of that width (0 is the thinnest line) and colour and selects it,
// remembering the pen it replaces. The fourth argument is kept for callers and ignored.
void SelectSolidPen(QPainter &dc, int16_t width, int32_t colour, int16_t unused = 0);
void SelectDashPen(QPainter &dc, int16_t width, int32_t colour, int16_t unused = 0);

// Puts back the pen the last select replaced. Pair each select with one restore: a second
// select before the restore forgets the first pen it replaced.
void RestorePen(QPainter &dc);

// A straight line with the selected pen.
void DrawLineDC(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QPainter &dc);

// Makes a font of `height` pixels of character cell (0 = the face's default size), weight 500,
// and selects it; the font is returned for the caller to keep.
QFont SelectFont(QPainter &dc, const QString &faceName, int16_t height);

// Writes text with its top-left corner at (x, y). Opaque (true = -1) puts it on a box filled
// with the background colour; otherwise only the glyphs are drawn.
void TextOutDC(const QString &text, int16_t x, int16_t y, QPainter &dc, int32_t textColour, int32_t backColour,
               int16_t opaque);

} // namespace velmora
