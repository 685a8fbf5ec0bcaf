#pragma once
// The date entry ("Date Entry"): the user fixes the prediction time with a date picked from three
// lists (or typed into the boxes above them) and a time typed as H:MM or picked from two lists.
// The weekday beside the date follows every pick and every key typed into the date's boxes.
// Every opening starts from the present date and time. OK writes the prediction time (user-set),
// drops the last course over ground, stops the animation and brings the reference ports' tides
// and states to the new day and time; Cancel changes nothing. The caller redraws afterwards.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmtimdat : public QDialog {
    Q_OBJECT

public:
    // `programFolder` holds the reference ports' harmonic file the tides are recomputed from.
    explicit frmtimdat(const QString &programFolder, QWidget *parent = nullptr);

    void daylist_Click();
    void monthlist_Click();
    void yearlist_Click();
    void lstHours_Click();
    void lstmins_Click();
    void date1ok_Click();
    void datecancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void TakeListItem(QListWidget *list, QLineEdit *box);
    void ShowWeekday(bool beepWhenNoDate);

    QString m_programFolder;
    QLineEdit *txtSelTime = nullptr;
    QListWidget *lstHours = nullptr;
    QListWidget *lstmins = nullptr;
    QListWidget *daylist = nullptr;
    QListWidget *monthlist = nullptr;
    QListWidget *yearlist = nullptr;
    QLineEdit *selectedday = nullptr;
    QLineEdit *selectedmonth = nullptr;
    QLineEdit *selectedyear = nullptr;
    QLineEdit *Predictedday = nullptr;
    QPushButton *date1ok = nullptr;
    QPushButton *datecancel = nullptr;
};

} // namespace velmora
