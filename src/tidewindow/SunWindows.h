#pragma once
// The sun and moon windows of the tide window's month: Frmsunrise asks for a position (the
// window's port at first) and computes the month's sun table; Frmriseresults then shows one day
// of it at a time with the daylight, the civil twilight and the month's lunar phases, and can
// print the month. While the results are shown the tide window's day buttons are hidden, so the
// month cannot change under them.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velmora {

class frmVelmoraTides;

class Frmsunrise : public QDialog {
    Q_OBJECT
public:
    explicit Frmsunrise(frmVelmoraTides &tideWindow);

    QString LatitudeText() const;
    QString LongitudeText() const;
    QString PortCaption() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok_Click();

    frmVelmoraTides &m_tideWindow;
    QLineEdit *latitude;
    QLineEdit *longitude;
    QLabel *port;
    QPushButton *ok;
    QPushButton *cancel;
};

class Frmriseresults : public QDialog {
    Q_OBJECT
public:
    Frmriseresults(frmVelmoraTides &tideWindow, const Frmsunrise &entry);

    void done(int result) override;

private:
    void VScroll1_Change();

    frmVelmoraTides &m_tideWindow;
    QScrollBar *VScroll1;
    QLabel *risedate;
    QLabel *risetime;
    QLabel *settime;
    QLabel *civildawn;
    QLabel *civildusk;
    QLabel *nautdawn;
    QLabel *nautdusk;
    QLabel *Label1;
    QLabel *daylighthours;
    QLabel *Label4;
    QLabel *twilighthours;
    QLabel *Label2;
};

} // namespace velmora
