#pragma once
// Positions typed by hand into the current manual track file, one record per OK, with the
// file's earlier records listed. Opened by the Position menu's "&Manual Entry".

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmmanualpos : public QDialog {
    Q_OBJECT
public:
    explicit frmmanualpos(QWidget *parent = nullptr);

    void Cmdfrmmanok_Click();
    void cmdCancel_Click();

private:
    QLineEdit *Box(const char *name, const QString &caption);

    QLabel *lblInstruction = nullptr;
    QLineEdit *txtLat = nullptr;
    QLineEdit *txtLong = nullptr;
    QLineEdit *txttime = nullptr;
    QLineEdit *txtdate = nullptr;
    QLineEdit *txtcomment = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Cmdfrmmanok = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// The menu item: refused while GPS input is on; asks for a track name when there is no current
// manual track file (or a historical track is shown), then opens the entry window.
void mnuposmanual_Click(QWidget *parent);

} // namespace velmora
