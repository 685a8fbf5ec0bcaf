#pragma once
// One waypoint to the GPS: the destination of the window that opened this one, sent under a
// typed identity. Modeless: the destination is read when OK is pressed, so the opener can still
// change it; the window deletes itself when it closes, and says so when the port did not take
// the whole sentence.

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The opener's destination latitude and longitude texts, as they stand now.
using DestinationTexts = std::function<std::pair<QString, QString>()>;

class frmSingwayup : public QDialog {
    Q_OBJECT
public:
    frmSingwayup(DestinationTexts destination, QWidget *parent = nullptr);

    void Command1_Click();
    void Command2_Click();

private:
    DestinationTexts m_destination;
    QLabel *Label4 = nullptr;
    QLineEdit *txtdestname = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

// Opens the window beside the opener and returns at once.
frmSingwayup *ShowSingleWaypointUpload(DestinationTexts destination, QWidget *parent);

} // namespace velmora
