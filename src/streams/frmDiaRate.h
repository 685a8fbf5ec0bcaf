#pragma once
// The stream graph window: a diamond's day of stream in ten-minute steps with a read-out at the
// pointer, a printed report with the graph and the diamond's table, and the day as CSV (also on
// the clipboard). The diamond information window fills the day (DiamondDaySeries, ShownDiamond,
// ShownDiamondTitle, HighlightLat/Lon) and opens it modally for a clicked date line.

#include <QDialog>

class QLabel;
class QPushButton;
class QAction;

namespace velmora {

class DayStreamGraph;

class frmDiaRate : public QDialog {
    Q_OBJECT
public:
    // `aboveSelected` and `rateText`: the information window's report option and threshold box.
    frmDiaRate(bool aboveSelected, const QString &rateText, QWidget *parent = nullptr);

    void ShowStreamAtPointer(double x);
    void PrintStreamGraph();
    void mnuExport_Click();

private:
    bool m_aboveSelected;
    QString m_rateText;
    int m_top = 1;

    QLabel *Label10;
    QLabel *lblstrTime;
    DayStreamGraph *pctStreamRate;
    QLabel *lblTimeScale;
    QPushButton *cmdPrint;
    QPushButton *CmdOK;
    QLabel *Label1;
    QAction *mnuExport;
};

} // namespace velmora
