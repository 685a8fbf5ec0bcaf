#pragma once
// "Delete Waypoint file" (frmdeleteWay) and "Delete Route" (frmDeleteRoute): the GPX files of
// the waypoint or route folder; a click shows the clicked file's contents, "Delete" deletes
// that very file after a question.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class GpxFileDeleteWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Waypoints, Routes };

    const QString &SelectedFilePath() const { return m_selectedFilePath; }

protected:
    GpxFileDeleteWindow(Kind kind, QWidget *parent);

private:
    void File1_Click();
    void cmdOK_Click();

    Kind m_kind;
    QString m_folder;
    QString m_selectedFilePath;
    QListWidget *File1;
    QListWidget *List1;
    QLabel *lblFileToUse;
    QPushButton *cmdOK;
    QPushButton *Command2;
};

class frmdeleteWay : public GpxFileDeleteWindow {
    Q_OBJECT
public:
    explicit frmdeleteWay(QWidget *parent = nullptr);
};

class frmDeleteRoute : public GpxFileDeleteWindow {
    Q_OBJECT
public:
    explicit frmDeleteRoute(QWidget *parent = nullptr);
};

} // namespace velmora
