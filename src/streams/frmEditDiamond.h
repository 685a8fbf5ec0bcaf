#pragma once
// The diamond editor "Edit Tidal Diamonds": one ".l25" file at a time, its diamonds in a list,
// the clicked one in an editing grid with its day of stream and its spring and neap rates drawn
// below, and the buttons that add the grid as a new record, write it over the selected one or
// delete the selected one. It also exports the file as CSV and imports the data provider's
// ".tab" tables into a sea area's file. What it keeps between openings lives in DiamondEditor().

#include <QDialog>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velmora {

class DayStreamGraph;
class TableRatesGraph;

class frmEditDiamond : public QDialog {
    Q_OBJECT
public:
    explicit frmEditDiamond(QWidget *parent = nullptr);

    // Lists the records of a diamond file; false after "LoadDiamondsError ".
    bool OpenDiamonds(const QString &fileName);
    void ShowStreamReadout(double x);

private:
    void mnuFileOpen_Click();
    void List1_Click(QListWidgetItem *item);
    bool ShowSelectedDiamond();
    void DrawGraphs();
    void cmdAdd_Click();
    void cmdAmend_Click();
    void cmdDelete_Click();
    void cmdDiamondsToCSV_Click();
    bool ChooseTabFile();
    void cmdTabFileOpen_Click();
    void cmdExtract_Click();
    void lstPorts_Click(QListWidgetItem *item);
    void SeaArea_Click(int area);
    void FillPortList();

    QListWidget *List1;
    QPushButton *cmdDelete;
    QListWidget *lstPorts;
    QLineEdit *txtChart;
    QLineEdit *txtId;
    QLineEdit *txtLat;
    QLineEdit *txtLon;
    QLineEdit *txtRefPort;
    QLineEdit *txtSprange;
    QLineEdit *txtNpRange;
    std::array<QLineEdit *, 13> Dir{};
    std::array<QLineEdit *, 13> spRate{};
    std::array<QLineEdit *, 13> txtNprate{};
    QPushButton *cmdAdd;
    QPushButton *cmdAmend;
    QPushButton *cmdDiamondsToCSV;
    QLineEdit *txtAreaName;
    QPushButton *cmdTabFileOpen;
    QPushButton *cmdExtract;
    QLineEdit *txtULat;
    QLineEdit *txtLLat;
    QLineEdit *txtLLon;
    QLineEdit *txtRLon;
    QLabel *lblInstructions;
    QLabel *lblstrTime;
    QLabel *lblTimeScale;
    QLabel *lblGraphNote;
    DayStreamGraph *pctStreamRate;
    TableRatesGraph *pctSprings;
    TableRatesGraph *pctNeaps;
    QAction *mnuFileOpen;
    QAction *mnuReadTabFile;
};

} // namespace velmora
