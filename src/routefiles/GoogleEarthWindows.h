#pragma once
// The three windows that export a file to Google Earth: a route file, a recorded track and a
// waypoint file. Each lists the files of its folder, shows what the chosen one holds, and
// writes a KML file named as the user types it into the "Google Earth" folder.

#include "records/GpxModel.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class GoogleEarthExportWindow : public QDialog {
    Q_OBJECT
protected:
    GoogleEarthExportWindow(const QString &name, const QString &title, const QString &fileListName,
                            const QString &header, const QString &fileNameLabel, const QString &descriptionLabel,
                            QWidget *parent);

    // "<DataFolder>/VelmoraFiles/" and its "Google Earth/".
    static QString ExportFolder();
    static QString GoogleEarthFolder();
    // "Exported files will be found in ..." as the instructions put it.
    static QString ExportedFilesText();

    virtual void FileChosen() = 0;
    virtual void Export() = 0;

    QListWidget *fileList;
    QListWidget *List1;
    QLabel *lblHeader;
    QLineEdit *txtFileName;
    QLineEdit *txtDescription;
    QLabel *lblInstructions;
    QPushButton *Save;
    QPushButton *cmdExit;
};

// "Export Route to Google Earth File".
class frmGoogleRouteExport : public GoogleEarthExportWindow {
    Q_OBJECT
public:
    explicit frmGoogleRouteExport(QWidget *parent = nullptr);

    // The points listed from the chosen file; none before a list exists.
    const std::optional<QList<GpxWaypoint>> &Points() const { return m_points; }

private:
    void Form_Activate();
    void FileChosen() override;
    void Export() override;

    std::optional<QList<GpxWaypoint>> m_points;
};

// "Export Historical Track to Google Earth File".
class frmGoogleTrackSelect : public GoogleEarthExportWindow {
    Q_OBJECT
public:
    explicit frmGoogleTrackSelect(QWidget *parent = nullptr);

private:
    void FileChosen() override;
    void Export() override;
    static QString TracksFolder();

    QString m_trackFile;
};

// "Export Waypoints to Google Earth File".
class frmGoogleWayPtExport : public GoogleEarthExportWindow {
    Q_OBJECT
public:
    explicit frmGoogleWayPtExport(QWidget *parent = nullptr);

    const std::optional<QList<GpxWaypoint>> &Waypoints() const { return m_waypoints; }

private:
    void FileChosen() override;
    void Export() override;

    std::optional<QList<GpxWaypoint>> m_waypoints;
};

} // namespace velmora
