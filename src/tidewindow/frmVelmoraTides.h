#pragma once
// The tide window: one port's tide for one day (curve with its grid, sun lines, time line and
// springs-neaps gauge, the list of high and low waters, the live height in the caption), the
// month of high and low waters, prints, text saves, clipboard copies, and the dialogs that set
// its date, port, sea area, display options and a port's user depth.
//
// Its state is the process-wide TideWindow() record: the dialogs and the chart window read and
// write it, and the window's procedures below redraw from it. The window is shown modally from
// the chart (InstallTideWindowCommands); this file builds it and draws its day, the menu
// handlers are in frmVelmoraTidesMenus.cpp.

#include "tidewindow/TideCurveView.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velmora {

class Printer;

class frmVelmoraTides : public QDialog {
    Q_OBJECT
public:
    explicit frmVelmoraTides(const QString &programFolder, QWidget *parent = nullptr);
    ~frmVelmoraTides() override;

    const QString &ProgramFolder() const { return m_programFolder; }

    // The load step: port, date, captions and the day; run again by the display options and
    // the user depth.
    void Form_Load();
    // Predicts and draws the window's day `dayOfYear` of TideYear() for the configured port.
    void PredictHeights(int16_t dayOfYear);
    // Redraws the curve box, its labels and the gauge without predicting again.
    void plotting();
    // Kept only for the order of the steps that call it: the drawing is cleared where drawn.
    void ClrGraphics() {}
    void drawtimecursor();
    void PlotLayers();
    void HideLevelControls();
    void showlevelcontrols();
    // The live height in the caption for the present clock time.
    void Timer2_Timer();
    // The month's sun times and lunar phases on paper; the sun results window calls it too.
    void mnusunprint_Click();

    // Controls the dialogs write.
    QLabel *portbox;
    QLabel *tidedatebox;
    QLabel *daystide1;
    QLabel *disclaimer;
    QListWidget *monthspredictions;
    TideCurveView *Picture1;
    QPushButton *Nextday;
    QPushButton *Previousday;
    QAction *mnumaintenance;
    QAction *mnuAdvanced;

    // The day list's text, its line ends as the list shows them.
    void SetDayList(const QString &caption);
    // Empties and hides the month list, as a change of date or port does.
    void ClearMonthList();
    // The month list's lines.
    QStringList MonthLines() const;

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void arrange();
    void DrawSunRiseSetLines(bool kept);
    void drawGrid(double bottom, const QString &topSuffix);
    void showGauge();

    // Handlers (frmVelmoraTidesMenus.cpp).
    void Nextday_Click();
    void Previousday_Click();
    void Picture1_MouseDown();
    void Picture1_MouseMove(double hours);
    void mnutidedate_Click();
    void mnuPortList_Click();
    void mnuArea_Click();
    void mnumonth_Click();
    void mnusunrise_Click();
    void mnuCopyDaysTides_Click();
    void mnuCopyMonth_Click();
    void mnuCopySunTimes_Click();
    void mnuoutputoptions_Click();
    void mnuchartdepth_Click();
    void mnucopyconstants_Click();
    void mnumaintainfile_Click();
    void mnuLayersShow_Click();
    void mnudayprint_Click();
    void mnuhrprint_Click();
    void mnumonthprint_Click();
    void mnusaveday_Click();
    void mnusavmonth_Click();
    void mnusavesun_Click();
    void StepDay(int direction);
    // The refused month and sun commands' message.
    static void NotComputed(const QString &what);
    // Prints one document with the busy pointer shown, says when the printer failed, and redraws.
    void PrintPage(const std::function<bool(Printer &)> &print);
    // Saves a text file chosen in the save dialog; nothing when the dialog or the overwrite
    // question is cancelled.
    void SaveText(const QString &title, const QString &suggested, const QByteArray &content);

    QString m_programFolder;
    QMenuBar *m_menuBar = nullptr;
    QWidget *m_client = nullptr;
    QHash<QString, QWidget *> m_placed; // controls placed by the arrangement, by name
    std::array<QLabel *, 7> m_hourLabels{};

    QLabel *timelabel;
    QLabel *timeval;
    QLabel *lblmousestatus;
    QLabel *hitelabel;
    QLabel *hiteval;
    QLabel *lblrate;
    QLabel *lblNeap;
    QLabel *lblSprings;
    QProgressBar *ProgressBar;
    std::array<QCheckBox *, 7> m_checks{};       // chkZ0, chkM2, chkS2, chkK1, chkO1, chkf4, chkf6
    std::array<QLabel *, 7> m_heights{};         // lblHtZ0 ... lblHtf6
    std::array<QLabel *, 7> m_constants{};       // lblZ0harm ... lblf6Harm
    QLabel *lblSumHt;
    QTimer *Timer2;
    QAction *mnuLayersShow;
};

// Places a dialog with its centre over the tide window's centre.
void CentreOverTideWindow(QWidget *dialog, const QWidget *tideWindow);

} // namespace velmora
