#pragma once
// The chart catalogue window "Select Chart": the sea areas whose area database is installed,
// the charts of the chosen area, a search by chart name, the chosen chart's number, scale and
// thumbnail, and the catalogue of an area as a CSV file. OK makes the chosen chart the chart in
// use (configuration, ChartCatalogue, CurrentChart); leaving any other way puts the
// configuration back as it was when the window opened.

#include "chart/GeoTiffChartDeclares.h"
#include "records/ConfigurationRecord.h"

#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class ChartThumbnail;

class frmLoadChart : public QDialog {
    Q_OBJECT

public:
    explicit frmLoadChart(QWidget *parent = nullptr);
    ~frmLoadChart() override;

    // Reads the charts of the sea area named by SeaAreaName, by name, into AreaCharts and
    // ListedCharts.
    void readChartData();

    // Window state, readable for the main window and tests.
    const QList<ChartRecord> &AreaCharts() const { return m_areaCharts; }
    const QList<ChartRecord> &ListedCharts() const { return m_listedCharts; }
    QString ChosenChartNumber() const { return m_chosenChartNumber; }
    QString ChosenChartPath() const { return m_chosenChartPath; }
    QString SelectionLine() const { return m_selectionLine; }
    bool OkPressed() const { return m_okPressed; }
    // The catalogue file of a sea area: <program folder>/<sea area>.csv.
    static QString CatalogueCsvPath(const QString &seaAreaName);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Open();
    void lstAreas_Click();
    void ListResults_Click(int row);
    void searchTxt_Change();
    void btnSearch_Click();
    void Command1_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdGenerateCSV_Click();
    void ShowCharts(const QList<ChartRecord> &charts);

    ConfigurationRecord m_savedConfiguration;
    QList<ChartRecord> m_areaCharts;
    QList<ChartRecord> m_listedCharts;
    QString m_chosenChartNumber;
    QString m_chosenChartPath;
    QString m_selectionLine;
    bool m_okPressed = false;

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QListWidget *lstAreas;
    QLabel *lblInstructions;
    QLineEdit *searchTxt;
    QPushButton *btnSearch;
    QPushButton *Command1;
    QLabel *Label1;
    QListWidget *ListResults;
    ChartThumbnail *GdViewer1;
    QLabel *Preview;
    QLabel *lblChartNumber;
    QLabel *Label3;
    QLineEdit *txtScale;
    QPushButton *cmdGenerateCSV;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace velmora
