#pragma once
// The hazard-area window "Hazard Area Edit": builds a list of positions point by point, keeps
// it in ".haz" files of the waypoint folder, exchanges it with text files, prints and copies it,
// and hands it to the chart with "Set Hazard Area". No command of the program opens it yet.

#include "overlays/HazardArea.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace velmora {

class frmHazardEdit : public QDialog {
    Q_OBJECT

public:
    // The file dialog the file commands ask; tests replace it. Text files are shown through
    // TextEditor (platform).
    // chooseFile(save, startFolder, filter): the chosen path, empty when cancelled.
    using FileChooser = std::function<QString(bool save, const QString &folder, const QString &filter)>;
    static void SetFileChooser(FileChooser chooser);

    explicit frmHazardEdit(QWidget *parent = nullptr);

    const HazardList &HazardPoints() const { return m_points; }
    bool ChangesPending() const { return m_changesPending; }

    // The rows of List1 and the point count label.
    void FillHazardList();

    // The commands, as the buttons and menus run them.
    void AddPoint();
    void ChangeSelected();
    void DeleteSelected();
    void EditSelected();
    void CopyAll();
    void CopySelected();
    void CopyRows();
    void PrintList(bool fromMenu);
    void SetHazardArea();
    void OpenHazardFile();
    void PickFile(const QString &name);
    void SaveHazardFileAs();
    void ImportText();
    void ExportText(bool decimal);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The typed position; a blank box gets its message and false.
    bool ReadEnteredPosition(float &lat, float &lon);
    QString WaypointFolder() const;
    void ShowReadResult(HazardReadStatus status);
    void ShowNotSaved(const QString &error);
    void MarkChanged();
    int SelectedRow() const;

    HazardList m_points = EmptyHazardList();
    bool m_changesPending = false;
    QLineEdit *m_lat = nullptr;
    QLineEdit *m_lon = nullptr;
    QLineEdit *m_name = nullptr;
    QListWidget *m_files = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_fileName = nullptr;
    QLabel *m_numPoints = nullptr;
    QLabel *m_changesMade = nullptr;
};

} // namespace velmora
