#pragma once
// The about box: the program's icon, title and version.

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // "Velmora" and the version of this build, e.g. "0.1.0".
    static QString ProgramTitle();
    static QString ProgramVersion();

private:
    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QPushButton *cmdOK;
};

} // namespace velmora
