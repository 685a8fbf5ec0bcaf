#pragma once
// The general settings window: six pages of settings shown from the stored configuration, OK
// to check, store and apply them, Cancel to leave them. Opened modally by the main window's
// "General Settings" item (InstallSettingsCommands), which redraws the chart when it closes.
//
// Controls carry their design names ("Txtboatspeed", "cmbThreshold", "pctWayCol"), so tests
// find and drive them as a user would. The checks and the saving are GeneralSettings' work.

#include "settings/GeneralSettings.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velmora {

class frmConfigureWrecks : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigureWrecks(QWidget *parent = nullptr);

    // What the controls hold now, with the colours the swatches hold.
    GeneralSettingsForm ReadForm() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Page building (frmConfigureWrecksPages.cpp).
    void BuildPages();
    QWidget *BuildGeneralPage();
    QWidget *BuildWindPage();
    QWidget *BuildTimePage();
    QWidget *BuildStreamsPage();
    QWidget *BuildWaypointsPage();
    QWidget *BuildWrecksPage();
    QCheckBox *NewCheck(const char *name, const QString &caption);
    QRadioButton *NewOption(const char *name, const QString &caption);
    QLineEdit *NewText(const char *name);
    QComboBox *NewList(const char *name);
    QLabel *NewSwatch(const char *name);
    QPushButton *NewButton(const char *name, const QString &caption);

    void Form_Load();
    void ShowForm(const GeneralSettingsForm &form);
    void PaintSwatch(QLabel *swatch, int32_t colour);
    void cmdChangeSettings_Click();
    void cmdconfigok_Click();
    void cmdconfigcancel_Click();
    void SetColourFromDialog(QLabel *swatch);
    bool FilterKey(QObject *watched, QKeyEvent *key);
    void Form_DblClick();

    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmdconfigok;
    QPushButton *cmdconfigcancel;

    // General
    QGroupBox *Appearance;
    QCheckBox *chkShowChartName;
    QCheckBox *chkShowChartNum;
    QLineEdit *txtErrorCircle;
    QLabel *pctCOGCol;
    QPushButton *cmdSetCOGCol;
    QComboBox *cmbLineSize;
    QComboBox *cmbTextSize;
    QLineEdit *Txtboatspeed;
    QLineEdit *Txtvariation;
    QLineEdit *txtLeeway;
    QCheckBox *chkLeeway;
    QCheckBox *chkUseTides;
    QLineEdit *txtCalcInterval;
    QRadioButton *optAuto;
    QRadioButton *optManual;
    QPushButton *cmdChangeSettings;
    QLabel *lblScaleMin;
    QComboBox *cmbLower;
    QLabel *lblScaleMax;
    QComboBox *cmbUpper;
    // Wind
    QComboBox *cmbWindFontSize;
    QLabel *pctWindFontColour;
    QPushButton *cmdSetWindFontCol;
    QLabel *pctWindCol;
    QPushButton *cmdSetWindCol;
    QCheckBox *chkBarbDisplayText;
    QComboBox *cmbBarbWeight;
    QComboBox *cmbBarbSpacing;
    QComboBox *cmbBarbLength;
    QLineEdit *txtCPAWind;
    QCheckBox *chkUseSmartMet;
    QCheckBox *chkShowwind;
    // Time
    QRadioButton *optSummerTime;
    QRadioButton *optStandardTime;
    // Tidal streams
    QLineEdit *txtSearchCircle;
    QComboBox *cmbThreshold;
    QCheckBox *chkHideStreamId;
    QComboBox *cmbStreamFontSize;
    QLabel *pctStreamFontColour;
    QPushButton *cmdSetStreamFontColour;
    QComboBox *cmbStreamLineWidth;
    QComboBox *cmbStreamLength;
    QLabel *pctTidalStreamCol;
    QPushButton *cmdSetTidalStreamCol;
    QCheckBox *chkStreamFilled;
    QCheckBox *chkStreamAsShape;
    // Waypoints
    QRadioButton *optDocsFolder;
    QRadioButton *optAppFolder;
    QComboBox *cmbWaySize;
    QComboBox *cmbWayLineSize;
    QComboBox *cmbTextWaySize;
    QLabel *pctWayTextCol;
    QPushButton *cmdWayTextCol;
    QLabel *pctWayCol;
    QPushButton *cmdWayCol;
    QCheckBox *chkWayFill;
    QRadioButton *optWayPtCircle;
    QRadioButton *optWayPointIcon;
    QPlainTextEdit *Text1;
    // Wrecks
    QCheckBox *chkDisplayWreckAsBoat;
    QCheckBox *chkFill;
    QLabel *pctWreckCol;
    QPushButton *cmdSetWreckCol;
    QComboBox *cmbWreckCol;
    QComboBox *cmbWreckLineWidth;
    QComboBox *cmbObstLineWidth;
    QLabel *pctObstructionCol;
    QPushButton *cmdSetObstCol;
    QComboBox *cmbUserWreckLineCol;
    QLabel *pctDiveSiteCol;
    QPushButton *cmdSetDiveSiteCol;
    QCheckBox *chkShowWrecks;
    QCheckBox *chkshowObstructions;
    QCheckBox *chkDisplayDead;
    QCheckBox *chkDisplayLive;
    QCheckBox *chkWreckNames;
    QCheckBox *chkObsDetails;
    QComboBox *cmbWreckRange;

    // The colour each swatch holds (0x00BBGGRR), and the record the window was loaded from.
    QHash<QLabel *, int32_t> m_heldColours;
    ConfigurationRecord m_loaded;
};

} // namespace velmora
