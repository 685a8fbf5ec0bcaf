#pragma once
// "My Sites": the editor of the user's dive sites in "My Sites.mdb", one site at a time. It moves
// through the sites, adds, saves and deletes them, copies one to the clipboard, makes and opens
// its picture folder, writes its Google Earth file and sends it to the GPS. The site on show is
// marked on the chart and named for the picture viewer; closing reloads the chart's sites.
//
// OpenMode outlives the window: 0 shows the stored sites, 1 is the new-record view (empty boxes,
// the next save adds a row), 4 adds the wreck the wreck details window handed over and then
// shows the stored sites. Nothing is stored without Save, except the handed-over wreck.
// Save, Send Coords to GPS and Export to Google Earth File refuse position boxes that hold no
// place on the globe, naming the box: nothing is stored, sent or written then. Send and the
// export refuse a blank box as well; a save leaves a blank box's column as it is.

#include "wrecks/SiteEditor.h"

#include <QDialog>
#include <cstdint>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace velmora {

class frmUserSites : public QDialog {
    Q_OBJECT
public:
    static inline int16_t OpenMode = 0;

    explicit frmUserSites(QWidget *parent = nullptr);

    // The boxes as they stand.
    SiteBoxes Boxes() const;
    const SiteCursor &Cursor() const { return m_cursor; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void mnuNewRecord_Click();
    void mnuSaveChanges_Click();
    void mnuRecordDelete_Click();
    void mnuImageViewerOpen_Click();
    void mnuFolderCreate_Click();
    void mnuCopy_Click();
    void cmdGPS_Click();
    void cmdGoogleEarth_Click();
    void Toolbar1_ButtonClick(const QString &tag);

    void ShowSiteRecord();
    void AddSiteRecord();
    void MoveToNextSite();
    void MoveToPreviousSite();
    void MoveToFirstSite();
    void MoveToLastSite();
    void WriteRecordText();
    void SetBoxes(const SiteBoxes &boxes);
    // False, after saying which box and that `consequence` followed, when a position box holds
    // no position (a blank one passes when `blankAccepted`).
    bool PositionBoxesAccepted(bool blankAccepted, const QString &consequence);

    QLineEdit *txtRecords;
    QLineEdit *txtName;
    QLineEdit *txtLatitude;
    QLineEdit *txtLongitude;
    QLineEdit *txtDepth;
    QLineEdit *txtSeabed;
    QPlainTextEdit *txtNotes;
    QPlainTextEdit *txtAdditionalNotes;
    QPlainTextEdit *txtObservations;
    QPlainTextEdit *txtLocation;
    QLabel *lblNotes;
    QLabel *lblAdditionalNotes;
    QLabel *lblObservations;
    QLabel *lblLocation;
    QPushButton *cmdGoogleEarth;
    QPushButton *cmdGPS;
    QToolBar *Toolbar1;
    QWidget *m_client;

    SiteCursor m_cursor;
    bool m_unloaded = false;
};

} // namespace velmora
