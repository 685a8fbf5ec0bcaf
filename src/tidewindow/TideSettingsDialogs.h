#pragma once
// Two dialogs of the tide window that set what it shows: the date entry (frmTidesTimeDate),
// which makes a chosen date the window's day, and the display options (frmTideOptions:
// draught, under-keel clearance, summer time and the curve display), which are stored in the
// configuration. Both are modal over the tide window and redraw it through its procedures.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmVelmoraTides;

class frmTidesTimeDate : public QDialog {
    Q_OBJECT
public:
    explicit frmTidesTimeDate(frmVelmoraTides &tideWindow);

private:
    void list_Click(QListWidget *list, QLineEdit *box);
    void showWeekday();
    void date1ok_Click();

    frmVelmoraTides &m_tideWindow;
    QListWidget *daylist;
    QListWidget *monthlist;
    QListWidget *yearlist;
    QLineEdit *selectedday;
    QLineEdit *selectedmonth;
    QLineEdit *selectedyear;
    QLineEdit *Predictedday;
    QPushButton *date1ok;
    QPushButton *datecancel;
};

class frmTideOptions : public QDialog {
    Q_OBJECT
public:
    frmTideOptions(frmVelmoraTides &tideWindow, const QString &appDataFolder);

protected:
    // A double-click on the window's background shows the tide window's hidden menus.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void optionsok_Click();

    frmVelmoraTides &m_tideWindow;
    QString m_appDataFolder;
    QLineEdit *draughttext;
    QLineEdit *ukctext;
    QRadioButton *optDaylightSavings;
    QRadioButton *optNonDaylightsavings;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QPushButton *optionsok;
    QPushButton *Command1;
};

} // namespace velmora
