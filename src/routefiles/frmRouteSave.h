#pragma once
// "Save Route": the current route's points as an editable list, saved as a GPX route file,
// copied or printed; OK also completes the names of the route's points. Save closes the window
// only once a file is written, so a cancelled or refused save keeps the edited list.

#include "records/GpxModel.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmRouteSave : public QDialog {
    Q_OBJECT
public:
    explicit frmRouteSave(QWidget *parent = nullptr);

    // The window's own point list (route order, names completed for display).
    const QList<GpxWaypoint> &Points() const { return m_points; }

    // How a save ended.
    enum class SaveOutcome { Saved, NotSaved, Failed };
    SaveOutcome SaveRouteFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void RefreshPointList();
    bool ValidatePointEntry() const;
    void lstRoutePoints_Click();
    void Command1_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdCopy_Click();
    void mnuPrint_Click();

    QLineEdit *txtWayName;
    QLineEdit *txtLat;
    QLineEdit *txtLong;
    QPushButton *cmdClearName;
    QPushButton *cmdClearLat;
    QPushButton *cmdClearLon;
    QPushButton *Command1;
    QListWidget *lstRoutePoints;
    QPushButton *cmdRemoveRoutePoint;
    QPushButton *cmdClearList;
    QPushButton *cmdSave;
    QPushButton *cmdPrint;
    QPushButton *cmdCopy;
    QPushButton *cmdExit;
    QPushButton *cmdOK;
    QAction *mnuSaveAs;
    QAction *mnuPrint;
    QAction *mnuExit;
    QAction *mnuCopyAll;

    QList<GpxWaypoint> m_points;
    bool m_saved = false;
};

} // namespace velmora
