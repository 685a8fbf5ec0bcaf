#pragma once
// "AIS Target Summary": every target of the table on one line with its range and bearing from
// the own boat, the detail lines of the selected one, the AIS mark on the chart and copies of
// either list. The target list is what the table held when the window opened; each line keeps
// its target's MMSI, so a selection shows that target as it is now, or nothing once it has left
// the table.

#include <QDialog>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class frmAISSummary : public QDialog {
    Q_OBJECT
public:
    explicit frmAISSummary(QWidget *parent = nullptr);

    void lstAISTargets_Click();
    void cmdMarkAISPt_Click();
    void cmdClear_Click();
    void Command1_Click(); // "Copy List to Clipboard"
    void Command2_Click(); // "Copy Details to Clipboard"
    void cmdOK_Click();

private:
    void Form_Load();

    QLabel *Label1 = nullptr;
    QListWidget *lstAISTargets = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *cmdMarkAISPt = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *Command1 = nullptr;

    bool m_hasSelection = false;
    float m_selectedLat = 0;
    float m_selectedLon = 0;
};

} // namespace velmora
