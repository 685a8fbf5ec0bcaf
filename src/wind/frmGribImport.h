#pragma once
// The GRIB import window "Read Grib Data": the user chooses a ".grb" file, which is read and,
// when read whole, becomes the wind work file and is listed; a file that is not imported leaves
// the list and the wind file as they were. The progress window has closed before the import says
// anything. The file dialog starts in the folder of the last file chosen, kept in the settings
// or, when they cannot keep it, for the run, which that Open says. The user also chooses whether
// the chart and the passage calculation use the imported wind ("Use Imported GRIB Wind") and
// whether the chart shows its grid ("Show Wind"). When the window closes, however it closes, the
// two choices take effect and are saved in the configuration (a failed save is said; they still
// hold for the run). The opener, the main window, then ticks them in its Wind menu, takes the
// route's winds from a new source and redraws the chart.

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
