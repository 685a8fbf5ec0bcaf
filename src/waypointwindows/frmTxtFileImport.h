#pragma once
// "Text File Import": comma-separated waypoint text files of the text folder turned into the
// older waypoint (".way") or route (".rte") files in the program folder; an imported route can
// also become the current route. Nothing in the program opens this window.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmTxtFileImport : public QDialog {
    Q_OBJECT
public:
    explicit frmTxtFileImport(QWidget *parent = nullptr);

private:
    // The window as it opens, and again after a source was chosen.
    void SetUp();
    void optRoute_Click();
    void optWaypoint_Click();
    void SetMode(bool route);
    void fillist_Click();
    void Select_Click();
    void Save_Click();
    // The text folder, where the text files are listed and read from.
    QString TextFolder() const;

    QLabel *lblInstructions;
    QRadioButton *optRoute;
    QRadioButton *optWaypoint;
    QCheckBox *Check1;
    QListWidget *fillist;
    QListWidget *List1;
    QLabel *lblPath;
    QLabel *lblDestName;
    QLineEdit *txtDestFileName;
    QListWidget *File1;
    QPushButton *Select;
    QPushButton *Save;
    QPushButton *cmdExit;
};

} // namespace velmora
