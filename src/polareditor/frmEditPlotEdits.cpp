// The polar editor's column boxes, its speed-versus-angle graph and its two single-value changes.

#include "polareditor/frmEditPlot.h"

#include "platform/Messages.h"
#include "platform/PictureBox.h"
#include "polareditor/PolarEdits.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarDrawing.h"
#include "wind/WindBoxes.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora {

void frmEditPlot::optWindPlot_Click(int index)
{
    if (index == 0) {
        ShowSpeedVsAngle(false);
        SetBoxTexts(QStringList(kPolarColumnBoxes, QStringLiteral("0")));
        return;
    }
    RedrawSpeedVsAngle();
    lblBoatSpeedvsWindAngle->setText(QStringLiteral("Boat Speed Vs Wind Angle for %1kn Wind").arg(2 * index));
    // What the boxes held is replaced without a question: they are only a view of the column.
    SetBoxTexts(PolarColumnTexts(m_store.recordset, 2 * index));
}

void frmEditPlot::RedrawSpeedVsAngle()
{
    ShowSpeedVsAngle(true);
    const int knots = SelectedWindSpeed();
    if (knots == 0)
        return;
    DrawSpeedVsAngleGraph(*pctSpeedVsAngle, *pctWindAngleScale, m_store.recordset, float(knots));
}

void frmEditPlot::cmdAdjust_Click()
{
    const PolarBoxAdjustment adjusted = AdjustPolarBoxes(BoxTexts(), txtAddSubtract->text());
    SetBoxTexts(adjusted.boxes);
    if (adjusted.message)
        Messages::Show(*adjusted.message);
}

void frmEditPlot::Command1_Click()
{
    const int knots = SelectedWindSpeed();
    if (const std::optional<QString> failure = AcceptPolarColumn(m_store, knots, BoxTexts())) {
        Messages::Show(*failure);
        return;
    }
    // The graph of the column shows what was stored. The diagram keeps the column as it was
    // until it is next drawn.
    if (knots != 0)
        RedrawSpeedVsAngle();
}

void frmEditPlot::cmdChange1_Click()
{
    const PolarChange change =
        ChangeSpeedByAngle(m_store, txtBoatSpeed1->text(), txtWindSpeed1->text(), PolarEditor().PolarRowKey);
    if (change.message)
        Messages::Show(*change.message);
    // The box shows the written value only when it is the box of that cell.
    if (change.written && change.windKnots == SelectedWindSpeed() && change.row < txtEditSpeed.size())
        SetBoxText(change.row, change.speedText);
    if (!change.redraw)
        return;
    RedrawDiagram();
    PlotSpeedVsWindSpeedAtAngle(PolarEditor().SelectedWindAngle);
}

void frmEditPlot::cmdChangeData2_Click()
{
    const PolarChange change =
        ChangeSpeedByWindSpeed(m_store, SelectedWindSpeed(), txtAngle->text(), txtBoatSpeed2->text());
    if (change.message)
        Messages::Show(*change.message);
    if (!change.written)
        return;
    if (change.row < txtEditSpeed.size())
        SetBoxText(change.row, change.speedText);
    RedrawDiagram();
    RedrawSpeedVsAngle();
}

} // namespace velmora
