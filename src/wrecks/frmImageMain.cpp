#include "wrecks/frmImageMain.h"

#include "core/ChartServices.h"
#include "core/ProgramState.h"
#include "core/StartupValues.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "wrecks/WrecksModule.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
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

constexpr int kThumbnailSize = 150;
constexpr int kScrollStep = 20;

void SetButtonImage(QToolBar *toolbar, const char *tag, int image)
{
    if (QAction *a = toolbar->findChild<QAction *>(QString::fromLatin1(tag)))
        a->setProperty("image", image);
}

} // namespace

frmImageMain::frmImageMain(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageMain"));
    setWindowTitle(QStringLiteral("Velmora Image viewer"));

    auto *menuBar = new QMenuBar(this);
    const auto item = [&](QMenu *menu, const char *name, const char *caption, auto handler) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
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
    const struct {
        const char *name;
        const char *caption;
        int code;
    } turns[] = {{"mnRotation90", "90°", 1},           {"mnRotation180", "180°", 2},
                 {"mnRotation270", "270°", 3},         {"mnrotflipx", "Flip X", 4},
                 {"mnrot97flipx", "90° Flip X", 5},    {"mnrot180flipx", "180° Flip X", 6},
                 {"mnrot270flipx", "270° Flip X", 7}};
    for (const auto &t : turns) {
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
    for (const int percent : {10, 50, 100, 200}) {
        const QByteArray name = "mnZoom" + QByteArray::number(percent);
        const QByteArray caption = "Zoom " + QByteArray::number(percent) + "%";
        item(mnview, name.constData(), caption.constData(), [this, percent] { GdViewer1->SetZoomPercent(float(percent)); });
    }

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (const ToolButton &b : kToolButtons) {
        QAction *a = Toolbar1->addAction(QString::fromLatin1(b.tag));
        a->setObjectName(QString::fromLatin1(b.tag));
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setProperty("image", b.image);
        const QString tag = QString::fromLatin1(b.tag);
        connect(a, &QAction::triggered, this, [this, tag] { Toolbar1_ButtonClick(tag); });
    }
    txtImageName = new QLineEdit(this);
    txtImageName->setObjectName(QStringLiteral("txtImageName"));
    txtImageName->setReadOnly(true);
    txtZoomLevel = new QLineEdit(this);
    txtZoomLevel->setObjectName(QStringLiteral("txtZoomLevel"));
    txtZoomLevel->setReadOnly(true);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSortingEnabled(false);
    File1->hide();

    GdViewer1 = new PictureView(this);
    GdViewer1->setObjectName(QStringLiteral("GdViewer1"));
    GdViewer2 = new ThumbnailView(GdViewer1);
    GdViewer2->setObjectName(QStringLiteral("GdViewer2"));
    GdViewer2->setGeometry(0, 0, kThumbnailSize + 4, kThumbnailSize + 4);

    auto *row = new QHBoxLayout;
    row->addWidget(Toolbar1);
    row->addWidget(txtImageName, 1);
    row->addWidget(txtZoomLevel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addLayout(row);
    layout->addWidget(GdViewer1, 1);

    connect(GdViewer1, &PictureView::ZoomChanged, this, &frmImageMain::ZoomReadout);
    connect(GdViewer1, &PictureView::ImageDisplayed, this, &frmImageMain::MakeThumbnail);
    connect(GdViewer1, &PictureView::Redrawn, this, &frmImageMain::MarkVisibleArea);
    connect(GdViewer1, &PictureView::KeyPressed, this, &frmImageMain::GdViewer1_KeyDown);
    connect(GdViewer1, &PictureView::MouseReleased, this, [this] {
        GdViewer1->SetMouseTool(PictureView::ToolPan);
        ToolImages(false);
    });

    Form_Load();
}

void frmImageMain::Form_Load()
{
    // 99 % of the chart window, at the top left corner of the screen.
    const QRect chart = Chart().WindowGeometry();
    const QSize size = chart.isValid() ? chart.size() : QSize(800, 600);
    resize(size.width() - size.width() / 100, size.height() - size.height() / 100);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());

    GdViewer1->SetZoomMode(PictureView::ZoomFitHeight);
    GdViewer2->SetMarkColour(QColor(255, 0, 0));
    m_thumbnailShown = true;
    mnuShowThumbnail->setChecked(true);

    m_siteName = State().ImageFileName;
    m_folder = SitePictureFolder(Startup().PicturesFolder, m_siteName);
    m_position = -1;
    File1->clear();
    // The folder's ".jpg" pictures by name; an extension in capitals counts too.
    const QDir folder(m_folder);
    File1->addItems(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    if (File1->count() > 0) {
        File1->setCurrentRow(0);
        if (LoadIntoImaging(folder.filePath(File1->item(0)->text()))) {
            ShowImagingImage();
            m_position = 0;
            txtImageName->setText(File1->item(0)->text());
        }
    }
}

bool frmImageMain::LoadIntoImaging(const QString &path)
{
    int status = 0;
    const QImage picture = LoadPicture(path, status);
    if (status != 0)
        return false;
    m_imaging = picture;
    return true;
}

void frmImageMain::ShowImagingImage() { GdViewer1->DisplayImage(m_imaging); }

void frmImageMain::ShowListEntry()
{
    File1->setCurrentRow(m_position);
    const QString name = File1->item(m_position)->text();
    if (!LoadIntoImaging(QDir(m_folder).filePath(name)))
        return;
    ShowImagingImage();
    GdViewer1->SetZoomMode(PictureView::ZoomFullScale);
    txtImageName->setText(name);
}

void frmImageMain::ShowPreviousImage()
{
    if (File1->count() == 0)
        return;
    m_position = std::max(m_position - 1, 0);
    ShowListEntry();
}

void frmImageMain::ShowNextImage()
{
    if (File1->count() == 0)
        return;
    m_position = std::min(m_position + 1, File1->count() - 1);
    ShowListEntry();
}

void frmImageMain::CloseShownImage()
{
    m_imaging = QImage();
    GdViewer1->CloseImage();
    GdViewer2->DisplayThumbnail(QImage(), {});
}

void frmImageMain::mnopen_Click()
{
    CloseShownImage();
    FileRequest request;
    request.title = QStringLiteral("Open");
    request.folder = SitePictureFolder(Startup().PicturesFolder, State().ImageFileName);
    request.filter = QStringLiteral("Graphic Files (*.bmp *.gif *.jpg);;All Files (*)");
    const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request);
    if (chosen && !chosen->isEmpty() && LoadIntoImaging(*chosen))
        ShowImagingImage();
}

void frmImageMain::mnSetclipboard_Click()
{
    if (!m_imaging.isNull())
        QGuiApplication::clipboard()->setImage(m_imaging);
}

void frmImageMain::RotateShown(int code)
{
    if (m_imaging.isNull())
        return;
    m_imaging = RotateFlip(m_imaging, code);
    ShowImagingImage();
}

void frmImageMain::mnrotateangle_Click()
{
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

void frmImageMain::ToggleThumbnail()
{
    m_thumbnailShown = !m_thumbnailShown;
    GdViewer2->setVisible(m_thumbnailShown);
    mnuShowThumbnail->setChecked(m_thumbnailShown);
    SetButtonImage(Toolbar1, "Thumbnail", m_thumbnailShown ? 2 : 12);
}

void frmImageMain::MakeThumbnail()
{
    if (!GdViewer1->HasImage())
        return;
    const QImage &picture = GdViewer1->Image();
    GdViewer2->DisplayThumbnail(
        picture.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation), picture.size());
    MarkVisibleArea();
}

void frmImageMain::MarkVisibleArea() { GdViewer2->SetMarkedRect(GdViewer1->VisibleArea()); }

void frmImageMain::ZoomReadout()
{
    txtZoomLevel->setText(QStringLiteral("Scale ") + FormatFixed(GdViewer1->Zoom() * 100.0, 1, 1) + u'%');
}

void frmImageMain::GdViewer1_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Left:
        GdViewer1->SetScrollX(GdViewer1->ScrollX() - kScrollStep);
        break;
    case Qt::Key_Up:
        GdViewer1->SetScrollY(GdViewer1->ScrollY() - kScrollStep);
        break;
    case Qt::Key_Right:
        GdViewer1->SetScrollX(GdViewer1->ScrollX() + kScrollStep);
        break;
    case Qt::Key_Down:
        GdViewer1->SetScrollY(GdViewer1->ScrollY() + kScrollStep);
        break;
    default:
        break;
    }
}

void frmImageMain::ToolImages(bool zoomArmed)
{
    SetButtonImage(Toolbar1, "ZoomToWindow", zoomArmed ? 10 : 5);
    SetButtonImage(Toolbar1, "Pan", zoomArmed ? 11 : 3);
}

void frmImageMain::Toolbar1_ButtonClick(const QString &tag)
{
    if (tag == u"Open") {
        mnopen_Click();
    } else if (tag == u"Thumbnail") {
        ToggleThumbnail();
    } else if (tag == u"Pan") {
        GdViewer1->SetMouseTool(PictureView::ToolPan);
        ToolImages(false);
    } else if (tag == u"ZoomToWindow") {
        GdViewer1->SetMouseTool(PictureView::ToolZoomArea);
        ToolImages(true);
    } else if (tag == u"ZoomFullScale" || tag == u"ZoomHeight" || tag == u"ZoomWidth") {
        GdViewer1->SetZoomMode(tag == u"ZoomFullScale" ? PictureView::ZoomFullScale
                               : tag == u"ZoomHeight"  ? PictureView::ZoomFitHeight
                                                       : PictureView::ZoomFitWidth);
        ToolImages(false);
    } else if (tag == u"ZoomIn") {
        GdViewer1->ZoomIn();
        ToolImages(false);
    } else if (tag == u"ZoomOut") {
        GdViewer1->ZoomOut();
        ToolImages(false);
    } else if (tag == u"Previous") {
        ShowPreviousImage();
    } else if (tag == u"Next") {
        ShowNextImage();
    }
}

} // namespace velmora
