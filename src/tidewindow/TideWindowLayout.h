#pragma once
// Where the tide window's controls stand, in twips (1/1440 inch) of its client area: their
// designed places, and the arrangement its load makes once for the window's outer size, which
// puts the curve box beside the day list, the layer column and the month list right of it and
// the springs-neaps gauge along its top.

#include <QHash>
#include <QString>

namespace velmora {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// Every placed control by its name, as designed.
QHash<QString, TwipsRect> DesignedTidePlaces();

// The designed places with the arrangement for an outer size of W by H twips applied.
QHash<QString, TwipsRect> ArrangeTideWindow(double W, double H);

// The hour labels under the curve box: "03:00" ... "21:00 Hours", label k (1 to 7) with its
// left edge at the box's left + width * k / 8 - 200 and its top 5 twips below the box.
QString HourLabelText(int k);
TwipsRect HourLabelPlace(const TwipsRect &curveBox, int k);

// The names of the layer column: check boxes, contribution and constants labels, headings, sum.
const QStringList &LayerColumnNames();

} // namespace velmora
