#pragma once
// "Velmora Image viewer": the pictures of one dive site's folder, <Pictures>/Dive Sites/<site>,
// for the site the editor named (ImageFileName). Previous and Next walk the folder's ".jpg"
// pictures by name without wrapping; Open shows any picture file. The picture can be zoomed,
// panned, turned and mirrored in memory and copied to the clipboard; nothing is written to disk.
// The pictures show in the chart's own view and thumbnail. The name box names the picture on
// show and is empty when none is; a picture that cannot be shown is named with the reason, and
// the one before it is not left on show in its place.

#include <QDialog>
#include <QImage>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace velmora {

class ChartThumbnail;
class ChartView;

class frmImageMain : public QDialog {
    Q_OBJECT
public:
    // How the picture is fitted when it is shown: 1 full scale, 3 to the width, 5 to the height;
    // 0 once the user has chosen a zoom of his own.
    enum ZoomModes { ZoomCustom = 0, ZoomFullScale = 1, ZoomFitWidth = 3, ZoomFitHeight = 5 };

    explicit frmImageMain(QWidget *parent = nullptr);

    ChartView *MainViewer() const { return GdViewer1; }
    ChartThumbnail *Thumbnail() const { return GdViewer2; }
    int ZoomMode() const { return m_zoomMode; }
    int Position() const { return m_position; }

protected:
    void resizeEvent(QResizeEvent *event) override;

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
    void GdViewer1_Redrawn();
    void GdViewer1_KeyDown(int key);
    void GdViewer1_MouseUp();
    void SetZoomMode(int mode);
    void SetZoom(double zoom);
    void ToolImages(bool zoomArmed);
    bool LoadIntoImaging(const QString &path);

    ChartView *GdViewer1;
    ChartThumbnail *GdViewer2;
    QListWidget *File1;
    QLineEdit *txtImageName;
    QLineEdit *txtZoomLevel;
    QToolBar *Toolbar1;
    QAction *mnuShowThumbnail;

    QImage m_imaging; // the picture the imaging work acts on
    QString m_folder;
    int m_position = -1;
    int m_zoomMode = ZoomFitHeight;
    double m_shownZoom = 0; // the zoom the read-out last showed
    bool m_thumbnailShown = true;
};

} // namespace velmora
