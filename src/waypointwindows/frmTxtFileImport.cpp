/*
 * Builds the Text File Import window and carries out the import. The .txt files of the configured
 * text folder are listed on the left. Clicking one checks its lines, fills the right-hand list
 * with its entries and proposes a destination name. Import turns only the right-hand list into a
 * .rte or .way file in the program data folder, so nothing can be imported until a file has been
 * clicked and accepted. The Route and Waypoint choice decides which existing files are listed,
 * which kind of file is written and whether the "make current" box is offered. Select Source saves
 * a new text folder to the configuration and rebuilds the window through SetUp.
 */
#include "waypointwindows/frmTxtFileImport.h"

#include "platform/FileDialogs.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/TextFileImport.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Field width for the text folder in the settings record; FixedTextRefusal checks a chosen folder
// against it before anything is saved.
constexpr int kTextFolderSize = 512;

const QString kInstructions = QStringLiteral(
    "Text Files (txt) can be imported and converted to a Velmora Route or Waypoint(.rte or .way) files.\n\n"
    "Text files are shown on the left, the pane on the right shows the contents.\n\n"
    "Click on a file name and this name will be used for the imported file, if thetext files are stored in an "
    "alternative location\n\n"
    "'Select Source' and navigate to the required file and location.\n\n"
    "Finally press 'Import' to complete the operation.\n\n"
    "The imported File will be made in the Velmora folder");

// Imported files are written to this folder, and the existing .rte or .way files are listed from
// it.
QString ProgramFolder() { return Startup().DataFolder; }

} // namespace

frmTxtFileImport::frmTxtFileImport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTxtFileImport"));
    setWindowTitle(QStringLiteral("Text File Import"));
    auto *instructions = new QGroupBox(QStringLiteral("Instructions"), this);
    lblInstructions = NamedLabel(instructions, QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    (new QVBoxLayout(instructions))->addWidget(lblInstructions);
    auto *kind = new QGroupBox(QStringLiteral("Select Waypoint or Route File"), this);
    optRoute = NamedOption(kind, QStringLiteral("optRoute"), QStringLiteral("Route"));
    optWaypoint = NamedOption(kind, QStringLiteral("optWaypoint"), QStringLiteral("Waypoint"));
    // The box sits in the same group as the two options, and SetMode hides it when Waypoint is
    // chosen, because only a route can be made current.
    Check1 = new QCheckBox(QStringLiteral("Make This Route Current"), kind);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(optRoute);
    kindLayout->addWidget(optWaypoint);
    kindLayout->addWidget(Check1);

    fillist = NamedList(this, QStringLiteral("fillist"));
    List1 = NamedList(this, QStringLiteral("List1"));
    lblPath = NamedLabel(this, QStringLiteral("lblPath"), QStringLiteral("Source Folder"));
    lblDestName = NamedLabel(this, QStringLiteral("lblDestName"));
    txtDestFileName = NamedLineEdit(this, QStringLiteral("txtDestFileName"));
    File1 = NamedList(this, QStringLiteral("File1"));
    Select = NamedButton(this, QStringLiteral("Select"), QStringLiteral("Select Source"));
    Save = NamedButton(this, QStringLiteral("Save"), QStringLiteral("Import"));
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(instructions, 0, 0, 1, 2);
    layout->addWidget(kind, 1, 0);
    layout->addWidget(lblPath, 1, 1);
    layout->addWidget(NamedLabel(this, QStringLiteral("lblHeader"), QStringLiteral("Click on filename to display details ")),
                      2, 0);
    layout->addWidget(fillist, 3, 0);
    layout->addWidget(List1, 3, 1);
    layout->addWidget(lblDestName, 4, 0);
    layout->addWidget(txtDestFileName, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Existing Velmora Files"), this), 5, 0);
    layout->addWidget(File1, 6, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Select);
    buttons->addWidget(Save);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    layout->addLayout(buttons, 6, 1);

    connect(optRoute, &QRadioButton::clicked, this, &frmTxtFileImport::optRoute_Click);
    connect(optWaypoint, &QRadioButton::clicked, this, &frmTxtFileImport::optWaypoint_Click);
    connect(fillist, &QListWidget::itemClicked, this, &frmTxtFileImport::fillist_Click);
    connect(Select, &QPushButton::clicked, this, &frmTxtFileImport::Select_Click);
    connect(Save, &QPushButton::clicked, this, &frmTxtFileImport::Save_Click);
    // Exit only rejects the dialog; a file already imported stays written.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 620);
    CentreOnScreen(this);
    // SetUp runs last, once every widget exists, so the window opens in Route mode with the text
    // folder already listed.
    SetUp();
}

// The folder is read from the configuration and cleaned each time it is asked for, not kept in the
// window.
QString frmTxtFileImport::TextFolder() const { return CleanText(Configuration().TextFileFolder.text()); }

// Each call, including the one after Select Source, sets the window back to Route mode, so a
// Waypoint choice made earlier has to be made again.
void frmTxtFileImport::SetUp()
{
    optRoute->setChecked(true);
    SetMode(true);
    lblInstructions->setText(kInstructions);
    FillFileList(fillist, TextFolder(), QStringLiteral("*.txt"));
    lblPath->setText(QStringLiteral("Source Folder = ") + TextFolder());
}

// The right-hand list is cleared so that entries read under one mode are never imported under the
// other.
void frmTxtFileImport::SetMode(bool route)
{
    FillFileList(File1, ProgramFolder(), route ? QStringLiteral("*.rte") : QStringLiteral("*.way"));
    List1->clear();
    lblDestName->setText(route ? QStringLiteral("Imported Route Name") : QStringLiteral("Imported Waypoint File Name"));
    Check1->setVisible(route);
    lblPath->setText(QStringLiteral("Source Folder = ") + TextFolder());
}

void frmTxtFileImport::optRoute_Click() { SetMode(true); }

void frmTxtFileImport::optWaypoint_Click() { SetMode(false); }

void frmTxtFileImport::fillist_Click()
{
    // The list is emptied before anything is checked, so a file that fails to open or validate
    // leaves Import with nothing to import.
    List1->clear();
    const int row = SelectedRow(fillist);
    if (row < 0)
        return;
    const QString name = fillist->item(row)->text().trimmed();
    txtDestFileName->setText(CutAtFirstDot(name));
    // The folder text keeps no closing separator: the name is joined with one.
    QFile file(TextFolder() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // The number shown is the QFileDevice error code, followed by Qt's text for it.
        Messages::Show(QStringLiteral("This file produces the following error - please check the file. Error Number ")
                       + QString::number(int(file.error())) + QStringLiteral("  ") + file.errorString());
        return;
    }
    const QStringList lines = SplitTextLines(DecodeTextFile(file.readAll()));
    // All lines are checked before any is shown, so a single bad line rejects the whole file.
    if (!ImportLinesValid(lines)) {
        Messages::Show(QStringLiteral("File contains invalid lines"));
        return;
    }
    List1->addItems(ImportListEntries(lines));
}

// The folder of the chosen file becomes the new text folder, once the settings accept it.
void frmTxtFileImport::Select_Click()
{
    const OpenFileRequest request{QStringLiteral("Select Source"), TextFolder(), QString(),
                                  QStringLiteral("Text Files (*.txt);;All Files (*)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    if (!chosen)
        return;
    const QFileInfo info(*chosen);
    // This text is only brief: SetUp and then the folder line below replace it.
    lblPath->setText(QStringLiteral("Selected Export File Name = ") + info.fileName());
    const QString folder = info.absolutePath();
    // The settings file holds the folder in a fixed field: a folder it cannot give back whole
    // (too long, or ending in a blank the reading drops) is not stored, as it would name another.
    QString error;
    if (const QString why = FixedTextRefusal(folder, kTextFolderSize); !why.isEmpty()) {
        ShowNothingSaved(QStringLiteral("the settings cannot hold the folder name %1: %2").arg(folder, why));
        return;
    }
    // The change is applied to a copy of the configuration through the lambda and saved in the app
    // data folder; on failure the reason is shown and the window stays as it was.
    if (!SaveConfigurationCopy(State().AppDataFolder, Configuration(),
                               [&](ConfigurationRecord &r) { r.TextFileFolder.setText(folder); }, &error)) {
        ShowNothingSaved(error);
        return;
    }
    SetUp();
    lblPath->setText(QStringLiteral("Source Folder = ") + folder);
    // SetUp has emptied the right-hand list, so a file still has to be clicked in the list before
    // Import has entries; the proposed name here is the full file name, with its extension.
    txtDestFileName->setText(info.fileName().trimmed());
}

void frmTxtFileImport::Save_Click()
{
    // The mode is read once at the start, and decides both the parsing of each entry and the
    // extension and format of the file.
    const bool route = optRoute->isChecked();
    if (List1->count() == 0) {
        Messages::Show(QStringLiteral("Nothing to Import"));
        return;
    }
    const QString name = ImportFileName(txtDestFileName->text());
    // An empty result from ImportFileName means the typed name cannot be used, and nothing is
    // written.
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("Select valid name for destination file."));
        return;
    }
    QList<ImportedPoint> points;
    for (int i = 0; i < List1->count(); ++i)
        points.append(ImportEntryPoint(List1->item(i)->text(), route, Configuration().VesselSpeed));
    // The file is replaced whole, so records of an older file beyond the new ones do not linger.
    const QString path = ProgramFolder() + u'/' + name + (route ? QStringLiteral(".rte") : QStringLiteral(".way"));
    QString error;
    if (!WriteFileSafely(path, route ? RteFileBytes(points) : WayFileBytes(points), &error)) {
        ShowNothingSaved(error);
        return;
    }
    // A waypoint import is finished once the file is written, and the box below is not consulted.
    if (!route) {
        Messages::Show(QStringLiteral("Waypoints saved - Press 'Exit' when finished"));
        return;
    }
    if (Check1->isChecked()) {
        QList<GpxWaypoint> routePoints;
        QList<float> speeds;
        // Positions and speeds are split into two lists of the same length and order, so the speed
        // at index i belongs to route point i.
        for (const ImportedPoint &p : points) {
            routePoints.append(p.point);
            speeds.append(p.speed);
        }
        MakeRouteCurrent(routePoints, speeds);
    }
    // The message shows whether or not the route was made current.
    Messages::Show(QStringLiteral("Route saved - Press 'Exit' when finished"));
}

} // namespace velmora
