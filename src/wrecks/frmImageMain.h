#pragma once
// "Velmora Image viewer": the pictures of one dive site's folder, <Pictures>/Dive Sites/<site>,
// for the site the editor named (ImageFileName). Previous and Next walk the folder's ".jpg"
// pictures by name without wrapping; Open shows any picture file. The picture can be zoomed,
// panned, turned and mirrored in memory and copied to the clipboard; nothing is written to disk.

#include "wrecks/ImageViewer.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace velmora {

class frmImageMain : public QDialog {
    Q_OBJECT
public:
    explicit frmImageMain(QWidget *parent = nullptr);

    PictureView *MainViewer() const { return GdViewer1; }
    ThumbnailView *Thumbnail() const { return GdViewer2; }
    int Position() const { return m_position; }
    QString Folder() const { return m_folder; }

private:
    void Form_Load();
    void Toolbar1_ButtonClick(const QString &tag);
    void ShowImagingImage();
    void ShowPreviousImage();
    void ShowNextImage();
    void ShowListEntry();
    void CloseShownImage();
    void mnopen_Click();
    void mnSetclipboard_Click();
    void RotateShown(int code);
    void mnrotateangle_Click();
    void ToggleThumbnail();
    void MakeThumbnail();
    void MarkVisibleArea();
    void ZoomReadout();
    void GdViewer1_KeyDown(int key);
    void ToolImages(bool zoomArmed);
    bool LoadIntoImaging(const QString &path);

    PictureView *GdViewer1;
    ThumbnailView *GdViewer2;
    QListWidget *File1;
    QLineEdit *txtImageName;
    QLineEdit *txtZoomLevel;
    QToolBar *Toolbar1;
    QAction *mnuShowThumbnail;

    QImage m_imaging; // the picture the imaging work acts on
    QString m_siteName;
    QString m_folder;
    int m_position = -1;
    bool m_thumbnailShown = true;
};

} // namespace velmora
