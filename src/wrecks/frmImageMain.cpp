/*
 * A dialog that shows a dive site's pictures one at a time. It lists the site folder's ".jpg"
 * files in a hidden list and loads one picture at a time into a held copy, m_imaging. That copy is
 * shown in a chart view, with a thumbnail laid over the view that outlines the part on show. Menu
 * items and toolbar buttons lead to the same handlers, and the toolbar dispatches on each button's
 * tag. Every change to the held copy goes through ShowImagingImage, which hands it to the view and
 * applies m_zoomMode again. GdViewer1_Redrawn keeps the thumbnail outline and the zoom read-out in
 * step after each redraw.
 */
#include "wrecks/frmImageMain.h"

#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "core/ChartServices.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "wrecks/SiteImaging.h"
#include "wrecks/WrecksModule.h"
#include "wrecks/WrecksWindowSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The tag is the action's text, its object name and the key Toolbar1_ButtonClick dispatches on;
// the image number is stored as the action's "image" property.
struct ToolButton {
    const char *tag;
    int image;
    const char *tip;
};

// Image numbers of the button pictures: 2/12 thumbnail shown or hidden, 3/11 pan active or
// not, 5/10 zoom to selection idle or armed.
constexpr ToolButton kToolButtons[] = {
    {"Open", 1, "Open the image selection dialog"},   {"Thumbnail", 2, "Toggle thumbnail on and off"},
    {"Pan", 3, "Pan"},                                {"ZoomFullScale", 4, "Displays image at full scale"},
    {"ZoomToWindow", 5, "Drag and zoom to selection"}, {"ZoomHeight", 6, "Zoom to height"},
    {"ZoomWidth", 7, "Zoom to width"},                {"ZoomIn", 8, "Zoom in"},
    {"ZoomOut", 9, "Zoom out"},                       {"Previous", 13, "Previous image"},
    {"Next", 14, "Next image"},
};

// Each arrow key press moves the view's scroll position by this much, in the view's own scroll
// units.
constexpr int kScrollStep = 20;
// ZoomIn multiplies and ZoomOut divides: 1.0 becomes 1.25, then 1.5625; ZoomOut from 1.25 goes
// back to 1.0.
constexpr double kZoomStep = 1.25;

// The action is found by the object name AddToolButton gave it, its tag; an unknown tag changes
// nothing.
void SetButtonImage(QToolBar *toolbar, const char *tag, int image)
{
    if (QAction *a = toolbar->findChild<QAction *>(QString::fromLatin1(tag)))
        a->setProperty("image", image);
}

} // namespace

// The widgets are all made before Form_Load runs, since it uses mnuShowThumbnail, File1, GdViewer2
// and the read-out fields.
frmImageMain::frmImageMain(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageMain"));
    setWindowTitle(QStringLiteral("Velmora Image viewer"));

    auto *menuBar = new QMenuBar(this);
    // Captions are read as UTF-8 because some of them hold a degree sign.
    const auto item = [](QMenu *menu, const char *name, const char *caption, std::function<void()> chosen) {
        return AddMenuItem(menu, name, QString::fromUtf8(caption), std::move(chosen));
    };
    QMenu *mnFiles = menuBar->addMenu(QStringLiteral("File"));
    mnFiles->setObjectName(QStringLiteral("mnFiles"));
    item(mnFiles, "mnopen", "Open...", [this] { mnopen_Click(); });
    item(mnFiles, "mnExit", "Exit", [this] { reject(); });
    QMenu *mnEdit = menuBar->addMenu(QStringLiteral("Edit"));
    mnEdit->setObjectName(QStringLiteral("mnEdit"));
    item(mnEdit, "mnSetclipboard", "Copy image to clipboard", [this] { mnSetclipboard_Click(); });
    QMenu *mnRotation = mnEdit->addMenu(QStringLiteral("Rotate"));
    mnRotation->setObjectName(QStringLiteral("mnRotation"));
    // Each entry's code goes to RotateFlip unchanged; the caption says which turn or flip it
    // gives.
    const struct {
        const char *name;
        const char *caption;
        int code;
    } turns[] = {{"mnRotation90", "90°", 1},           {"mnRotation180", "180°", 2},
                 {"mnRotation270", "270°", 3},         {"mnrotflipx", "Flip X", 4},
                 {"mnrot97flipx", "90° Flip X", 5},    {"mnrot180flipx", "180° Flip X", 6},
                 {"mnrot270flipx", "270° Flip X", 7}};
    for (const auto &t : turns) {
        // The code is copied so that each lambda holds its own value rather than a reference into
        // the loop.
        const int code = t.code;
        item(mnRotation, t.name, t.caption, [this, code] { RotateShown(code); });
    }
    item(mnRotation, "mnrotateangle", "Define Angle...", [this] { mnrotateangle_Click(); });
    QMenu *mnuView = menuBar->addMenu(QStringLiteral("View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuShowThumbnail = item(mnuView, "mnuShowThumbnail", "Show Thumbnail", [this] { ToggleThumbnail(); });
    mnuShowThumbnail->setCheckable(true);
    QMenu *mnview = menuBar->addMenu(QStringLiteral("Zoom"));
    mnview->setObjectName(QStringLiteral("mnview"));
    // A percentage becomes a zoom factor, so 50 gives 0.5; SetZoom marks the zoom as custom, so a
    // resize does not undo it.
    for (const int percent : {10, 50, 100, 200}) {
        // These byte arrays need only last through the call, because the name and caption are
        // turned into QStrings inside it.
        const QByteArray name = "mnZoom" + QByteArray::number(percent);
        const QByteArray caption = "Zoom " + QByteArray::number(percent) + "%";
        item(mnview, name.constData(), caption.constData(), [this, percent] { SetZoom(percent / 100.0); });
    }

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (const ToolButton &b : kToolButtons)
        AddToolButton(Toolbar1, b.tag, b.tip, [this](const QString &tag) { Toolbar1_ButtonClick(tag); })
            ->setProperty("image", b.image);
    txtImageName = new QLineEdit(this);
    txtImageName->setObjectName(QStringLiteral("txtImageName"));
    txtImageName->setReadOnly(true);
    txtZoomLevel = new QLineEdit(this);
    txtZoomLevel->setObjectName(QStringLiteral("txtZoomLevel"));
    txtZoomLevel->setReadOnly(true);
    // The list is never shown; it holds the folder listing that Previous and Next walk by
    // m_position, unsorted so it keeps the order entryList gave.
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSortingEnabled(false);
    File1->hide();

    GdViewer1 = new ChartView(this);
    GdViewer1->setObjectName(QStringLiteral("GdViewer1"));
    GdViewer1->setContextMenuPolicy(Qt::NoContextMenu);
    // The thumbnail is a child of the view, laid over the view's top left corner at its fixed
    // size.
    GdViewer2 = new ChartThumbnail(GdViewer1);
    GdViewer2->setObjectName(QStringLiteral("GdViewer2"));
    GdViewer2->setGeometry(0, 0, ChartThumbnail::kThumbnailSize, ChartThumbnail::kThumbnailSize);

    auto *row = new QHBoxLayout;
    row->addWidget(Toolbar1);
    row->addWidget(txtImageName, 1);
    row->addWidget(txtZoomLevel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addLayout(row);
    layout->addWidget(GdViewer1, 1);

    // A new image in the view rebuilds the thumbnail picture as well as its outline.
    connect(GdViewer1, &ChartView::ImageChanged, this, &frmImageMain::MakeThumbnail);
    connect(GdViewer1, &ChartView::KeyDown, this, [this](int key, int) { GdViewer1_KeyDown(key); });
    connect(GdViewer1, &ChartView::MouseUp, this, [this](int, int, int, int) { GdViewer1_MouseUp(); });
    // After every redraw: the part on show is marked on the thumbnail, and a zoom the view
    // chose (a fit after a resize) reaches the read-out.
    GdViewer1->SetOverlayPainter([this](QPainter &) { GdViewer1_Redrawn(); });

    Form_Load();
}

// The pictures come from the folder SitePictureFolder gives for the name in State().ImageFileName;
// when that name leaves no file component, this is the Dive Sites folder itself.
void frmImageMain::Form_Load()
{
    // 99 % of the chart window, at the top left corner of the screen.
    const QRect chart = Chart().WindowGeometry();
    const QSize size = chart.isValid() ? chart.size() : QSize(800, 600);
    // One percent is taken off each side: an 800 by 600 chart window gives 792 by 594.
    resize(size.width() - size.width() / 100, size.height() - size.height() / 100);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());

    m_zoomMode = ZoomFitHeight;
    GdViewer2->SetOutlineColour(QColor(255, 0, 0));
    m_thumbnailShown = true;
    mnuShowThumbnail->setChecked(true);

    m_folder = SitePictureFolder(Startup().PicturesFolder, State().ImageFileName);
    // -1 means no entry is shown. Next then clamps to min(0, count-1) = 0, and Previous to max(-2,
    // 0) = 0, so either one starts at the first picture.
    m_position = -1;
    File1->clear();
    // The folder's ".jpg" pictures by name; an extension in capitals counts too.
    const QDir folder(m_folder);
    File1->addItems(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    if (File1->count() > 0) {
        File1->setCurrentRow(0);
        // If the first picture is refused, m_position stays -1 and nothing is shown.
        if (LoadIntoImaging(folder.filePath(File1->item(0)->text()))) {
            ShowImagingImage();
            m_position = 0;
            txtImageName->setText(File1->item(0)->text());
        }
    }
}

// m_imaging is replaced only when the load succeeds; a nonzero status shows the refusal text and
// keeps the earlier picture.
bool frmImageMain::LoadIntoImaging(const QString &path)
{
    int status = 0;
    QString refusal;
    const QImage picture = LoadPicture(path, status, &refusal);
    if (status != 0) {
        Messages::Show(refusal, Messages::DefaultTitle(), MessageIcon::Warning);
        return false;
    }
    m_imaging = picture;
    return true;
}

// The zoom mode is applied after the image is set, so a fit mode fits the new picture's size.
void frmImageMain::ShowImagingImage()
{
    GdViewer1->SetImage(m_imaging);
    SetZoomMode(m_zoomMode);
}

// ZoomCustom matches no branch: the mode is only recorded and the read-out refreshed.
void frmImageMain::SetZoomMode(int mode)
{
    m_zoomMode = mode;
    if (mode == ZoomFullScale)
        GdViewer1->SetZoom(1.0);
    else if (mode == ZoomFitWidth)
        GdViewer1->SetZoomMode(ChartView::ZoomMode::FitWidth);
    else if (mode == ZoomFitHeight)
        GdViewer1->SetZoomMode(ChartView::ZoomMode::FitHeight);
    GdViewer1_Redrawn();
}

void frmImageMain::SetZoom(double zoom)
{
    m_zoomMode = ZoomCustom;
    GdViewer1->SetZoom(zoom);
    GdViewer1_Redrawn();
}

// Only the modes that follow the window are refitted on a resize; a custom zoom stays as it is.
void frmImageMain::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_zoomMode != ZoomCustom && GdViewer1->HasImage())
        SetZoomMode(m_zoomMode);
}

// m_position must be a valid row here, which the callers ensure by clamping it. Each list entry
// starts at full scale.
void frmImageMain::ShowListEntry()
{
    File1->setCurrentRow(m_position);
    const QString name = File1->item(m_position)->text();
    if (!LoadIntoImaging(QDir(m_folder).filePath(name))) {
        // The walk stands on this entry: the picture before it is not shown under its place.
        CloseShownImage();
        return;
    }
    m_zoomMode = ZoomFullScale;
    ShowImagingImage();
    txtImageName->setText(name);
}

void frmImageMain::ShowPreviousImage()
{
    if (File1->count() == 0)
        return;
    // At the first entry this stays at 0 and loads the same picture again.
    m_position = std::max(m_position - 1, 0);
    ShowListEntry();
}

void frmImageMain::ShowNextImage()
{
    if (File1->count() == 0)
        return;
    // With 3 pictures, position 2 stays at 2.
    m_position = std::min(m_position + 1, File1->count() - 1);
    ShowListEntry();
}

// m_position is left as it is, so Previous and Next carry on from the last list entry.
void frmImageMain::CloseShownImage()
{
    m_imaging = QImage();
    GdViewer1->SetImage(QImage());
    GdViewer2->Clear();
    txtImageName->clear();
}

void frmImageMain::mnopen_Click()
{
    // The shown picture is closed before the dialog opens, so a cancelled dialog leaves nothing
    // shown.
    CloseShownImage();
    FileRequest request;
    request.title = QStringLiteral("Open");
    request.folder = SitePictureFolder(Startup().PicturesFolder, State().ImageFileName);
    request.filter = QStringLiteral("Graphic Files (*.bmp *.gif *.jpg);;All Files (*)");
    const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request);
    // A picture chosen here need not be in File1; Previous and Next still walk the folder listing.
    if (chosen && !chosen->isEmpty() && LoadIntoImaging(*chosen)) {
        ShowImagingImage();
        txtImageName->setText(QFileInfo(*chosen).fileName());
    }
}

void frmImageMain::mnSetclipboard_Click()
{
    if (!m_imaging.isNull())
        QGuiApplication::clipboard()->setImage(m_imaging);
}

// Turns work on the held copy, so each one builds on the one before; nothing here writes to the
// file.
void frmImageMain::RotateShown(int code)
{
    if (m_imaging.isNull())
        return;
    m_imaging = RotateFlip(m_imaging, code);
    ShowImagingImage();
}

void frmImageMain::mnrotateangle_Click()
{
    // A cancelled prompt gives no value and turns nothing.
    const std::optional<QString> text = Messages::Input(QStringLiteral("Angle : "));
    if (!text || m_imaging.isNull())
        return;
    bool ok = false;
    const float angle = text->trimmed().toFloat(&ok);
    // Text that is no angle turns nothing.
    if (!ok || !std::isfinite(angle))
        return;
    m_imaging = RotateByAngle(m_imaging, angle);
    ShowImagingImage();
}

// Image 2 marks the thumbnail as shown and 12 as hidden; the menu check mark follows the same
// flag.
void frmImageMain::ToggleThumbnail()
{
    m_thumbnailShown = !m_thumbnailShown;
    GdViewer2->setVisible(m_thumbnailShown);
    mnuShowThumbnail->setChecked(m_thumbnailShown);
    SetButtonImage(Toolbar1, "Thumbnail", m_thumbnailShown ? 2 : 12);
}

// The outline is in the view's displayed-area coordinates, as DisplayedArea gives them.
void frmImageMain::MakeThumbnail()
{
    if (!GdViewer1->HasImage())
        return;
    GdViewer2->SetChartImage(GdViewer1->Image());
    GdViewer2->SetOutline(QRectF(GdViewer1->DisplayedArea()));
}

void frmImageMain::GdViewer1_Redrawn()
{
    if (!GdViewer1->HasImage())
        return;
    GdViewer2->SetOutline(QRectF(GdViewer1->DisplayedArea()));
    // The read-out is rewritten only when the zoom changes: a zoom of 1.25 reads as a scale of 125
    // per cent.
    if (GdViewer1->Zoom() != m_shownZoom) {
        m_shownZoom = GdViewer1->Zoom();
        txtZoomLevel->setText(QStringLiteral("Scale ") + FormatFixed(m_shownZoom * 100.0, 1, 1) + u'%');
    }
}

void frmImageMain::GdViewer1_KeyDown(int key)
{
    const int x = GdViewer1->ScrollX();
    const int y = GdViewer1->ScrollY();
    // Keys other than the four arrows are ignored; any limit on the scroll position is left to the
    // view.
    switch (key) {
    case Qt::Key_Left:
        GdViewer1->SetScrollPosition(x - kScrollStep, y);
        break;
    case Qt::Key_Up:
        GdViewer1->SetScrollPosition(x, y - kScrollStep);
        break;
    case Qt::Key_Right:
        GdViewer1->SetScrollPosition(x + kScrollStep, y);
        break;
    case Qt::Key_Down:
        GdViewer1->SetScrollPosition(x, y + kScrollStep);
        break;
    default:
        break;
    }
}

void frmImageMain::GdViewer1_MouseUp()
{
    // The zoom-to-selection tool serves for one drag; then the pan tool is back.
    if (GdViewer1->mouseMode() == ChartView::MouseMode::AreaSelection) {
        // A click without a drag leaves an empty selection, which zooms nothing but still ends the
        // selection.
        if (!GdViewer1->Selection().isEmpty()) {
            m_zoomMode = ZoomCustom;
            GdViewer1->ZoomToSelection();
        }
        GdViewer1->EndSelection();
        GdViewer1_Redrawn();
    }
    GdViewer1->SetMouseMode(ChartView::MouseMode::Pan);
    ToolImages(false);
}

// An armed zoom shows images 10 and 11; otherwise the buttons show 5 and 3, matching the mouse
// mode just set.
void frmImageMain::ToolImages(bool zoomArmed)
{
    SetButtonImage(Toolbar1, "ZoomToWindow", zoomArmed ? 10 : 5);
    SetButtonImage(Toolbar1, "Pan", zoomArmed ? 11 : 3);
}

// A tag that matches no branch does nothing.
void frmImageMain::Toolbar1_ButtonClick(const QString &tag)
{
    if (tag == u"Open") {
        mnopen_Click();
    } else if (tag == u"Thumbnail") {
        ToggleThumbnail();
    } else if (tag == u"Pan") {
        GdViewer1->SetMouseMode(ChartView::MouseMode::Pan);
        ToolImages(false);
    } else if (tag == u"ZoomToWindow") {
        GdViewer1->SetMouseMode(ChartView::MouseMode::AreaSelection);
        ToolImages(true);
    } else if (tag == u"ZoomFullScale" || tag == u"ZoomHeight" || tag == u"ZoomWidth") {
        // The fixed zoom buttons switch to a mode that follows the window; ZoomIn and ZoomOut
        // below make the zoom custom.
        SetZoomMode(tag == u"ZoomFullScale" ? ZoomFullScale : tag == u"ZoomHeight" ? ZoomFitHeight : ZoomFitWidth);
        ToolImages(false);
    } else if (tag == u"ZoomIn") {
        SetZoom(GdViewer1->Zoom() * kZoomStep);
        ToolImages(false);
    } else if (tag == u"ZoomOut") {
        SetZoom(GdViewer1->Zoom() / kZoomStep);
        ToolImages(false);
    } else if (tag == u"Previous") {
        ShowPreviousImage();
    } else if (tag == u"Next") {
        ShowNextImage();
    }
}

} // namespace velmora
