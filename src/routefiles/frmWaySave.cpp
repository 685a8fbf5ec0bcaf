/*
 * Asks for a name and saves the chart's waypoints as a GPX file in the configured waypoint folder.
 * Form_Load places the window over the chart window, or centres it, stores the folder in m_folder
 * and lists that folder's .gpx files. Clicking a listed file copies its name, without .gpx, into
 * the name box. The event filter drops refused characters as they are typed. cmdOk_Click checks
 * the cleaned name, asks before overwriting and writes the file through WriteWaypointGpxFile, and
 * it closes the window only once the write succeeds.
 */
#include "routefiles/frmWaySave.h"

#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

frmWaySave::frmWaySave(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWaySave"));
    setWindowTitle(QStringLiteral("Save the current waypoint file as...."));

    auto *label1 = new QLabel(QStringLiteral("Enter a name for the waypoint file"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtNewRouteName = new QLineEdit(this);
    txtNewRouteName->setObjectName(QStringLiteral("txtNewRouteName"));
    auto *label2 = new QLabel(QStringLiteral("Existing Waypoint files"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    routeFileBox = new QListWidget(this);
    routeFileBox->setObjectName(QStringLiteral("routeFileBox"));
    auto *label3 = new QLabel(QStringLiteral("NOTE: Waypoints stored in folder"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setWordWrap(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(txtNewRouteName, 1, 0);
    layout->addWidget(label2, 0, 1);
    layout->addWidget(routeFileBox, 1, 1, 3, 1);
    layout->addWidget(label3, 2, 0);
    layout->addWidget(lblPath, 3, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(cmdOk);
    layout->addLayout(buttons, 4, 0, 1, 2);

    txtNewRouteName->installEventFilter(this);
    connect(routeFileBox, &QListWidget::itemClicked, this, &frmWaySave::routeFileBox_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmWaySave::cmdOk_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    resize(520, 300);
    Form_Load();
}

void frmWaySave::Form_Load()
{
    const QRect chart = Chart().WindowGeometry();
    // The window is centred on the chart window: a chart at left 100 and 800 wide, with this
    // window 520 wide, gives x = 100 + (800 - 520) / 2 = 240.
    if (chart.isValid())
        move(chart.left() + (chart.width() - width()) / 2, chart.top() + (chart.height() - height()) / 2);
    else
        CentreOnScreen(this);
    // The folder is read once at load, so the save goes to the same folder the list shows.
    m_folder = Configuration().WaypointFolder.text();
    FillFileList(routeFileBox, m_folder, QStringLiteral("*.gpx"));
    lblPath->setText(m_folder);
}

bool frmWaySave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNewRouteName && event->type() == QEvent::KeyPress) {
        // Only key text of one character is checked against this set; a paste is not filtered
        // here, which is why cmdOk_Click checks the name again.
        static const QString refused = QString::fromUtf8("*`!£$%^&=#~;:?/.><,@");
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && refused.contains(text[0]))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWaySave::routeFileBox_Click()
{
    const QListWidgetItem *item = routeFileBox->currentItem();
    // The name appears without its .gpx ending, so OK saves over that same file once the overwrite
    // question is answered Yes.
    if (item)
        txtNewRouteName->setText(NameWithoutExtension(item->text(), kGpxExtension));
}

bool frmWaySave::WriteWaypointGpxFile(const QString &path, QString *error)
{
    return WriteGpxFile(path, WaypointGpxDocument(ChartWaypointsForCopy()), error);
}

void frmWaySave::cmdOk_Click()
{
    const QString typed = txtNewRouteName->text();
    // Only a fully empty box is caught here; a name of spaces is trimmed below and then checked as
    // a file name.
    if (typed.isEmpty()) {
        Messages::Show(QStringLiteral("Enter a new route file name an then click the OK button"));
        return;
    }
    // Only the file's own ".gpx" goes: "my.solent" is not "my". A pasted name can hold what the
    // keys refuse: it must still name a file, not hidden, in this folder.
    const QString name = NameWithoutExtension(typed.trimmed(), kGpxExtension);
    if (name.startsWith(u'.') || !IsBareFileName(name)) {
        Messages::Show(QStringLiteral("Check Waypoint file name"));
        return;
    }
    // A "Trip.GPX" already in the folder is the file the name "Trip" saves to.
    const QString path = FileInFolder(QDir::cleanPath(m_folder), name + u'.' + kGpxExtension.toString());
    // An existing file is overwritten only on a Yes.
    if (FileExists(path)
        && Messages::Ask(QStringLiteral("File already exists - continue and overwrite the contents?"),
                         MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    QString error;
    // A failed write keeps the window open with the typed name.
    if (!WriteWaypointGpxFile(path, &error)) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + error);
        return;
    }
    // The window is accepted only after the file has been written.
    accept();
}

} // namespace velmora
