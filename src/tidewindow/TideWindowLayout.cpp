/*
 * Gives the tide window's widget positions in twips, keyed by widget object name.
 * DesignedTidePlaces is the fixed design, with the seven constituent rows generated.
 * ArrangeTideWindow starts from it for a window of W by H: it sets margins, sizes the curve
 * picture from W and H, and chains the month list, captions and constituent column to the
 * picture's right edge. Hour labels sit below the curve box at eighths of its width.
 */
#include "tidewindow/TideWindowLayout.h"

#include <QStringList>
#include <cmath>

namespace velmora {

namespace {

// Index order sets the rows' order from the top: Z0 first, f6 last.
constexpr const char *kConstituents[7] = {"Z0", "M2", "S2", "K1", "O1", "f4", "f6"};

QString CheckName(int c) { return QStringLiteral("chk") + QLatin1String(kConstituents[c]); }
QString HeightName(int c) { return QStringLiteral("lblHt") + QLatin1String(kConstituents[c]); }
// The constants label names do not share one spelling pattern, so they come from a table.
QString ConstantsName(int c)
{
    static const char *const names[7] = {"lblZ0harm", "lblm2Harm", "lblS2Harm", "lblK1Harm",
                                         "lblO1Harm", "lblf4Harm", "lblf6Harm"};
    return QLatin1String(names[c]);
}

} // namespace

QHash<QString, TwipsRect> DesignedTidePlaces()
{
    QHash<QString, TwipsRect> p{
        {QStringLiteral("portbox"), {120, 120, 4335, 255}},
        {QStringLiteral("tidedatebox"), {120, 480, 3975, 255}},
        {QStringLiteral("timelabel"), {120, 840, 735, 255}},
        {QStringLiteral("timeval"), {840, 840, 495, 255}},
        {QStringLiteral("lblmousestatus"), {1680, 840, 2295, 255}},
        {QStringLiteral("hitelabel"), {120, 1200, 735, 255}},
        {QStringLiteral("hiteval"), {840, 1200, 495, 255}},
        {QStringLiteral("lblrate"), {1680, 1200, 6855, 255}},
        {QStringLiteral("lblNeap"), {1680, 1440, 615, 255}},
        {QStringLiteral("lblSprings"), {6720, 1440, 735, 255}},
        {QStringLiteral("ProgressBar"), {1680, 1680, 5775, 135}},
        {QStringLiteral("daystide1"), {0, 1800, 1695, 3495}},
        {QStringLiteral("Picture1"), {1680, 1800, 5775, 3495}},
        {QStringLiteral("Nextday"), {120, 5400, 1215, 255}},
        {QStringLiteral("Previousday"), {120, 5760, 1215, 255}},
        {QStringLiteral("disclaimer"), {1560, 5685, 6495, 615}},
        {QStringLiteral("monthspredictions"), {7560, 240, 1575, 615}},
        {QStringLiteral("Label1"), {7680, 960, 855, 855}},
        {QStringLiteral("Label3"), {8640, 1080, 975, 615}},
        {QStringLiteral("lblSum"), {7800, 5160, 975, 375}},
        {QStringLiteral("lblSumHt"), {8640, 5160, 495, 375}},
        {QStringLiteral("Line1"), {7920, 5160, 1080, 15}},
    };
    // Rows are 480 twips apart, each with its constants label 240 lower; e.g. row 2 (S2) has its
    // top at 2760 and its constants at 3000.
    for (int c = 0; c < 7; ++c) {
        const double top = 1800 + 480 * c;
        p.insert(CheckName(c), {7800, top, 855, 255});
        p.insert(HeightName(c), {8640, top, 495, 255});
        p.insert(ConstantsName(c), {7800, top + 240, 1335, 255});
    }
    return p;
}

QHash<QString, TwipsRect> ArrangeTideWindow(double W, double H)
{
    QHash<QString, TwipsRect> p = DesignedTidePlaces();
    // m is the margin (1% of W) and g the gap (2% of W). The assignments run in order because each
    // reads edges already moved, e.g. timeval follows timelabel.
    const double m = W / 100;
    const double g = W / 50;
    auto at = [&p](const char *name) -> TwipsRect & { return p[QLatin1String(name)]; };

    at("portbox").left = m;
    at("tidedatebox").left = m;
    at("timelabel").left = m;
    at("timeval").left = m + at("timelabel").width;
    at("lblmousestatus").left = 2 * m + at("timeval").right();
    at("hitelabel").left = m;
    at("lblrate").left = at("lblmousestatus").left;
    at("hiteval").left = at("hitelabel").right();
    at("daystide1").left = m;
    at("Nextday").left = m;
    at("Previousday").left = m;

    TwipsRect &picture = at("Picture1");
    picture.left = at("daystide1").right();
    // The picture keeps its designed top of 1800 and its left is set to daystide1's right edge.
    // Its height is 65/125 of H and its width the floor of 115/190 of W: W 9500 gives 5750.
    picture.height = H * 65 / 125;
    picture.width = std::floor(W * 115 / 190);

    TwipsRect &month = at("monthspredictions");
    month.top = at("tidedatebox").top;
    // The month list runs from the date box's top down to the picture's bottom edge.
    month.height = picture.top + picture.height - month.top;
    month.left = picture.right() + g;

    at("Label1").top = picture.top - at("Label1").height;
    at("Label3").top = at("Label1").top;
    at("Label1").left = picture.right();
    at("Label3").left = at("Label1").right();

    const double X = picture.right() + g;
    for (int c = 0; c < 7; ++c) {
        TwipsRect &check = p[CheckName(c)];
        check.left = X;
        // Rows 0 and 1 put the height label at their check box's right edge. Later rows copy row
        // 1's left, which the loop has already set.
        p[HeightName(c)].left = c < 2 ? check.right() : p[HeightName(1)].left;
        TwipsRect &constants = p[ConstantsName(c)];
        constants.left = X;
        // Z0's constants label spans its height label and check box. The other rows copy
        // lblZ0harm's width, which the loop set at c = 0.
        constants.width = c == 0 ? at("lblHtZ0").width + at("chkZ0").width : at("lblZ0harm").width;
    }
    at("lblSum").width = at("chkf6").width;
    at("lblSum").left = X;
    at("lblSumHt").width = at("lblHtf6").width;
    at("lblSumHt").left = at("lblHtM2").left;

    at("ProgressBar").left = picture.left;
    at("ProgressBar").width = picture.width;
    at("lblSprings").left = picture.left;
    at("lblNeap").left = picture.right() - at("lblNeap").width;
    return p;
}

QString HourLabelText(int k)
{
    static const char *const labels[7] = {"03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00 Hours"};
    // k outside 1 to 7 gives an empty text.
    return k >= 1 && k <= 7 ? QLatin1String(labels[k - 1]) : QString();
}

TwipsRect HourLabelPlace(const TwipsRect &curveBox, int k)
{
    // The k-th eighth of the curve width, 200 twips to its left and 5 below the box; k = 4 starts
    // at the box's centre minus 200.
    return {curveBox.left + curveBox.width * k / 8 - 200, curveBox.bottom() + 5, 1300, 255};
}

const QStringList &LayerColumnNames()
{
    // Holds Line1, Label1, Label3, lblSum, lblSumHt and all 21 constituent widgets; the O1 and K1
    // checks and heights are listed in the order O1, K1.
    static const QStringList names{
        "Line1",     "Label1",    "Label3",    "lblSum",    "lblHtZ0",   "lblHtM2",   "lblHtS2",
        "lblHtO1",   "lblHtK1",   "lblHtf4",   "lblHtf6",   "chkZ0",     "chkM2",     "chkS2",
        "chkO1",     "chkK1",     "chkf4",     "chkf6",     "lblSumHt",  "lblZ0harm", "lblm2Harm",
        "lblS2Harm", "lblK1Harm", "lblO1Harm", "lblf4Harm", "lblf6Harm"};
    return names;
}

} // namespace velmora
