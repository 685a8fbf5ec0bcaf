#pragma once
// "Configure GPS": the GPS port and receiver type, the recording interval, the own boat's
// symbol, the projected positions, the track display, centring and the range circles. Reads
// the settings from the file when it opens and stores them on OK; Cancel changes nothing. A
// port stored here is opened at the next GPS Enable, as the window says beside it.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velmora {

struct ConfigurationRecord;

class frmGPSConfig : public QDialog {
    Q_OBJECT

public:
    explicit frmGPSConfig(QWidget *parent = nullptr);
    ~frmGPSConfig() override;

    QComboBox *cmbGPSPort = nullptr;
    QLabel *lblGPSPortNote = nullptr; // beside the port: when a new port is taken up
    QComboBox *cmbGPSType = nullptr;
    QComboBox *cmbGPSInterval = nullptr;
    QComboBox *cmbBoatLineWidth = nullptr;
    QLabel *pctGPSCol = nullptr;
    QPushButton *cmdSetBoatCol = nullptr;
    QComboBox *cmbAheadVector = nullptr;
    QComboBox *cmbAheadIntervals = nullptr;
    QCheckBox *chkBoatFutureTidePlot = nullptr;
    QCheckBox *chktracklayer = nullptr;
    QCheckBox *chkcomments = nullptr;
    QCheckBox *chkGPSCentre = nullptr;
    QCheckBox *chkEnableRings = nullptr;
    QComboBox *cmbHorizion = nullptr;
    QComboBox *cmbVHFRange = nullptr;
    QComboBox *cmbRadarRange = nullptr;
    QPushButton *cmdconfigok = nullptr;
    QPushButton *cmdconfigcancel = nullptr;

    int GpsType() const { return m_gpsType; }
    int IntervalSeconds() const { return m_interval; }
    int32_t BoatColour() const { return m_colour; }
    // Sets the boat colour as "Set Colour" does with the colour chosen.
    void SetBoatColour(int32_t bgr);

    void cmdSetBoatCol_Click();
    void cmdconfigok_Click();
    void cmdconfigcancel_Click();

private:
    void FillControls(const ConfigurationRecord &record);

    int m_gpsType = 1;
    int m_interval = 10;
    int32_t m_colour = 0;
};

} // namespace velmora
