#pragma once
// "UK Wreck Information": the details of one wreck or obstruction of the sea area, stepping
// through the wrecks of WreckIdList (the chart's wrecks near a point, or a search's finds). It
// copies and prints the details, adds the wreck to the chart's waypoint file, hands it to the
// dive-site editor, and sends it to the GPS. What it shows it reads with ReadWreckDetails; it
// leaves the chart mark on the last wreck with a position.
//
// A wreck without a position is never handed on: the waypoint, the dive site and the GPS
// sentence would otherwise carry another wreck's position, so those three refuse it.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class frmWreckInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmWreckInfo(QWidget *parent = nullptr);

    // Shows the wreck `id` of the sea area in the controls (which the caller has cleared).
    void getWreckDetails(int32_t id, const QString &seaAreaName);

    // The name "Send Coords to GPS" sends: the wreck's name, or what "Create Waypoint" stored.
    QString WaypointName() const { return m_waypointName; }
    // Index in WreckIdList of the wreck on show.
    int ListPosition() const { return m_listPosition; }

    // The messages of the window's own refusals.
    static QString NoPositionText(); // a wreck without a position
    static QString NoWreckText();    // no wreck in range, or the wreck layer hidden

    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdClipboard_Click();
    void cmdPrint_Click();
    void cmdUserSites_Click();
    void cmdWayPoints_Click();
    void cmdGPS_Click();

    void ClearDetails();
    void ShowWreckAtListPosition();
    void FormatSurveyDetails();
    void TickForUnknownName();
    bool RefuseWithoutPosition();

    QLineEdit *txtName;
    QListWidget *lstRecords;
    QPlainTextEdit *txtCircumstances;
    QPlainTextEdit *txtSurveyDetails;
    QCheckBox *chkUseUKHORef;
    QPushButton *cmdPrint;
    QPushButton *cmdWayPoints;
    QPushButton *cmdOK;
    QGroupBox *frmUtility;
    QPushButton *cmdGPS;
    QPushButton *cmdUserSites;
    QPushButton *cmdClipboard;
    QGroupBox *frmNextPrev;
    QPushButton *cmdPrev;
    QPushButton *cmdNext;

    int m_listPosition = 0;
    int m_wreckCount = 0;
    QString m_waypointName;
    QString m_ukhoReference;
    bool m_hasPosition = false;
    float m_latitude = 0;
    float m_longitude = 0;
    bool m_unloaded = false;
};

} // namespace velmora
