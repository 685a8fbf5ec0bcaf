#pragma once
// The GRIB import window "Read Grib Data": the user chooses a ".grb" file, which is read and
// listed and, when read whole, becomes the wind work file; and chooses whether the chart and the
// passage calculation use the imported wind ("Use Imported GRIB Wind") and whether the chart
// shows its grid ("Show Wind"). When the window closes, however it closes, the two choices take
// effect and are saved in the configuration (a failed save is said; they still hold for the
// run). The opener, the main window, then ticks them in its Wind menu, takes the route's winds
// from a new source and redraws the chart.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmGribImport : public QDialog {
    Q_OBJECT
public:
    explicit frmGribImport(QWidget *parent = nullptr);

    void done(int result) override;

private:
    void cmdOpenGrib_Click();

    QString GribFileName;
    bool m_importing = false; // refuses a second import while one runs
    bool m_closing = false;

    QLabel *lblInstructions;
    QPushButton *cmdOpenGrib;
    QCheckBox *chkGribWind;
    QCheckBox *chkShowWind;
    QLineEdit *Text1;
    QListWidget *List1;
    QPushButton *cmdClose;
};

} // namespace velmora
