/*
 * Edits a diamond file: open one, list its entries, and show a clicked entry in the boxes with its
 * day of stream and its spring and neap rates drawn. Add, change and delete rebuild a record from
 * the boxes and write through the DiamondEditing and DiamondFiles helpers, then list the file
 * again except after a change. Clicking a reference port fills the port number and its standard
 * ranges. The sea-area group fills bounds and an output name, and extraction imports the diamonds
 * of a chosen tab file inside them. State that outlives the window sits in DiamondEditor(): the
 * file path, the clicked record number, the record shown and the tab file path. Adding refuses
 * when no file path is set.
 */
#include "streams/frmEditDiamond.h"

#include "platform/FileDialogs.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "streams/DiamondEditing.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/StreamGraph.h"
#include "streams/StreamTexts.h"
#include "streams/StreamWidgets.h"
#include "streams/TabImport.h"
#include "tides/HarmonicConstants.h"

#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

frmEditDiamond::frmEditDiamond(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditDiamond"));
    setWindowTitle(QStringLiteral("Edit Tidal Diamonds"));

    auto *existing = new QGroupBox(QStringLiteral("Existing Diamonds"), this);
    List1 = new QListWidget(existing);
    List1->setObjectName(QStringLiteral("List1"));
    cmdDelete = NamedButton(existing, QStringLiteral("cmdDelete"), QStringLiteral("Delete Entry"));
    auto *existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(List1);
    existingLayout->addWidget(cmdDelete);

    auto *ports = new QGroupBox(QStringLiteral("Click name to add range & port no to diamond text "), this);
    lstPorts = new QListWidget(ports);
    lstPorts->setObjectName(QStringLiteral("lstPorts"));
    (new QVBoxLayout(ports))->addWidget(lstPorts);

    auto *details = new QWidget(this);
    txtChart = NamedBox(details, QStringLiteral("txtChart"), QStringLiteral("txtChart"));
    txtId = NamedBox(details, QStringLiteral("txtId"), QStringLiteral("txtid"));
    txtLat = NamedBox(details, QStringLiteral("txtLat"), QStringLiteral("txtLat"));
    txtLon = NamedBox(details, QStringLiteral("txtLon"), QStringLiteral("txtLon"));
    txtRefPort = NamedBox(details, QStringLiteral("txtRefPort"), QStringLiteral("txtRefPort"));
    txtSprange = NamedBox(details, QStringLiteral("txtSprange"), QStringLiteral("Spring Range"));
    txtNpRange = NamedBox(details, QStringLiteral("txtNpRange"), QStringLiteral("Neap Range"));
    auto *detailLayout = new QGridLayout(details);
    detailLayout->addWidget(new QLabel(QStringLiteral("Chart-id"), details), 0, 0);
    detailLayout->addWidget(txtChart, 0, 1);
    detailLayout->addWidget(txtId, 0, 2);
    detailLayout->addWidget(new QLabel(QStringLiteral("Lat, Long"), details), 1, 0);
    detailLayout->addWidget(txtLat, 1, 1);
    detailLayout->addWidget(txtLon, 1, 2);
    detailLayout->addWidget(new QLabel(QStringLiteral("Ref Port No"), details), 2, 0);
    detailLayout->addWidget(txtRefPort, 2, 1);
    detailLayout->addWidget(txtSprange, 3, 1);
    detailLayout->addWidget(txtNpRange, 3, 2);

    auto *table = new QWidget(this);
    auto *tableLayout = new QGridLayout(table);
    tableLayout->setVerticalSpacing(1);
    tableLayout->addWidget(new QLabel(QStringLiteral("Dir"), table), 0, 1);
    tableLayout->addWidget(new QLabel(QStringLiteral("Sp Rate"), table), 0, 2);
    tableLayout->addWidget(new QLabel(QStringLiteral("Np Rate"), table), 0, 3);
    // The 13 hour rows are indexed 0 to 12 here, and ShowSelectedDiamond and ReadBoxes use the
    // same indexing for all three columns.
    for (int r = 0; r < 13; ++r) {
        tableLayout->addWidget(new QLabel(HourRowName(r), table), r + 1, 0);
        Dir[size_t(r)] = NamedBox(table, QStringLiteral("Dir%1").arg(r));
        spRate[size_t(r)] = NamedBox(table, QStringLiteral("spRate%1").arg(r));
        txtNprate[size_t(r)] = NamedBox(table, QStringLiteral("txtNprate%1").arg(r));
        tableLayout->addWidget(Dir[size_t(r)], r + 1, 1);
        tableLayout->addWidget(spRate[size_t(r)], r + 1, 2);
        tableLayout->addWidget(txtNprate[size_t(r)], r + 1, 3);
    }
    cmdAdd = NamedButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Add an Entry"));
    cmdAmend = NamedButton(this, QStringLiteral("cmdAmend"), QStringLiteral("Change Selected"));
    cmdDiamondsToCSV = NamedButton(this, QStringLiteral("cmdDiamondsToCSV"), QStringLiteral("Export Diamonds to CSV"));

    auto *import = new QGroupBox(QStringLiteral("Sea Area"), this);
    auto *importLayout = new QGridLayout(import);
    const QList<SeaAreaBox> &areas = SeaAreaBoxes();
    // Areas fill rows 0 to n − 1, followed by the output name on row n, the bounds on row n + 1
    // and the two buttons on row n + 2. Each option's handler gets only its index and looks the
    // area up again when clicked.
    for (int a = 0; a < areas.size(); ++a) {
        auto *option = new QRadioButton(areas[a].Caption, import);
        option->setObjectName(areas[a].Option);
        importLayout->addWidget(option, a, 0, 1, 2);
        connect(option, &QRadioButton::clicked, this, [this, a] { SeaArea_Click(a); });
    }
    // North and south are txtULat and txtLLat; west and east are txtLLon and txtRLon.
    txtAreaName = NamedBox(import, QStringLiteral("txtAreaName"), QStringLiteral("EnglishChannelUKHO"));
    txtULat = NamedBox(import, QStringLiteral("txtULat"), QStringLiteral("51.248"));
    txtLLat = NamedBox(import, QStringLiteral("txtLLat"), QStringLiteral("48"));
    txtLLon = NamedBox(import, QStringLiteral("txtLLon"), QStringLiteral("-10.5"));
    txtRLon = NamedBox(import, QStringLiteral("txtRLon"), QStringLiteral("2.0"));
    cmdTabFileOpen = NamedButton(import, QStringLiteral("cmdTabFileOpen"), QStringLiteral("Open Tab File"));
    cmdExtract = NamedButton(import, QStringLiteral("cmdExtract"), QStringLiteral("Extract Diamonds from Tab File"));
    const int row = int(areas.size());
    importLayout->addWidget(new QLabel(QStringLiteral("Output File Name"), import), row, 0);
    importLayout->addWidget(txtAreaName, row, 1);
    auto *bounds = new QFormLayout;
    bounds->addRow(QStringLiteral("North"), txtULat);
    bounds->addRow(QStringLiteral("South"), txtLLat);
    bounds->addRow(QStringLiteral("West"), txtLLon);
    bounds->addRow(QStringLiteral("East"), txtRLon);
    importLayout->addLayout(bounds, row + 1, 0, 1, 2);
    importLayout->addWidget(cmdTabFileOpen, row + 2, 0);
    importLayout->addWidget(cmdExtract, row + 2, 1);

    lblInstructions = new QLabel(QStringLiteral("Use File menu to open a "), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblstrTime = new QLabel(QStringLiteral("Time"), this);
    lblstrTime->setObjectName(QStringLiteral("lblstrTime"));
    pctStreamRate = new DayStreamGraph(this);
    pctStreamRate->setObjectName(QStringLiteral("pctStreamRate"));
    lblTimeScale = new QLabel(this);
    lblTimeScale->setObjectName(QStringLiteral("lblTimeScale"));
    lblGraphNote = new QLabel(this);
    lblGraphNote->setObjectName(QStringLiteral("lblGraphNote"));
    lblGraphNote->setWordWrap(true);
    pctSprings = new TableRatesGraph(Diamond::kSpringRate, this);
    pctSprings->setObjectName(QStringLiteral("pctSprings"));
    pctNeaps = new TableRatesGraph(Diamond::kNeapRate, this);
    pctNeaps->setObjectName(QStringLiteral("pctNeaps"));

    auto *menuBar = new QMenuBar(this);
    QMenu *mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("Open l25 File"));
    mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    mnuReadTabFile = mnuFile->addAction(QStringLiteral("Open Tab File"));
    mnuReadTabFile->setObjectName(QStringLiteral("mnuReadTabFile"));

    auto *grid = new QGridLayout(this);
    grid->setMenuBar(menuBar);
    grid->addWidget(lblInstructions, 0, 0, 1, 4);
    grid->addWidget(existing, 1, 0, 2, 1);
    grid->addWidget(details, 1, 1);
    grid->addWidget(table, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdAmend);
    buttons->addWidget(cmdDiamondsToCSV);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(ports, 2, 2);
    grid->addWidget(import, 1, 3, 2, 1);
    auto *graphs = new QGridLayout;
    graphs->addWidget(new QLabel(QStringLiteral("Predicted Stream"), this), 0, 0);
    graphs->addWidget(lblstrTime, 0, 1);
    graphs->addWidget(pctStreamRate, 1, 0, 1, 2);
    graphs->addWidget(lblTimeScale, 2, 0, 1, 2);
    graphs->addWidget(lblGraphNote, 3, 0, 1, 2);
    graphs->addWidget(new QLabel(QStringLiteral("Spring Entry"), this), 0, 2);
    graphs->addWidget(pctSprings, 1, 2);
    graphs->addWidget(new QLabel(QStringLiteral("Neaps Entry"), this), 2, 2);
    graphs->addWidget(pctNeaps, 3, 2);
    grid->addLayout(graphs, 3, 0, 1, 4);

    connect(mnuFileOpen, &QAction::triggered, this, &frmEditDiamond::mnuFileOpen_Click);
    // The menu item only stores the tab path; Extract is enabled only by the group's Open Tab File
    // button.
    connect(mnuReadTabFile, &QAction::triggered, this, &frmEditDiamond::ChooseTabFile);
    connect(List1, &QListWidget::itemClicked, this, &frmEditDiamond::List1_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmEditDiamond::cmdAdd_Click);
    connect(cmdAmend, &QPushButton::clicked, this, &frmEditDiamond::cmdAmend_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditDiamond::cmdDelete_Click);
    connect(cmdDiamondsToCSV, &QPushButton::clicked, this, &frmEditDiamond::cmdDiamondsToCSV_Click);
    connect(cmdTabFileOpen, &QPushButton::clicked, this, &frmEditDiamond::cmdTabFileOpen_Click);
    connect(cmdExtract, &QPushButton::clicked, this, &frmEditDiamond::cmdExtract_Click);
    connect(lstPorts, &QListWidget::itemClicked, this, &frmEditDiamond::lstPorts_Click);
    connect(pctStreamRate, &DayStreamGraph::PointerMoved, this, &frmEditDiamond::ShowStreamReadout);

    // The port list is read from the reference ports file at every opening.
    FillPortList();
    // Extract waits for the Open Tab File button.
    cmdExtract->setEnabled(false);
    // The list starts empty at every opening; the file and the record shown last are kept, so
    // adding and exporting go on working on them. A record number only stands for an entry
    // clicked in the list on show, so none is kept.
    DiamondEditor().SelectedRecordNo = 0;
    CentreOnScreen(this);
}

void frmEditDiamond::FillPortList()
{
    lstPorts->clear();
    const QString path = RefPortsFilePath(Startup().DataFolder);
    QString error;
    const auto records = ReadHarmonicRecordBytes(path, &error);
    if (!records) {
        Messages::Show(QStringLiteral("The reference ports cannot be listed: ") + path + u'\n' + error);
        return;
    }
    for (qsizetype i = 0; i < records->size(); ++i)
        lstPorts->addItem(QString::number(i + 1) + u':' + DecodeFixedText(records->at(i).mid(5, 31)));
}

bool frmEditDiamond::OpenDiamonds(const QString &fileName)
{
    // The list is cleared before the file is read, so a file that fails to open leaves it empty.
    List1->clear();
    QString error;
    const auto records = OpenDiamondFile(fileName.trimmed(), &error);
    if (!records) {
        Messages::Show(QStringLiteral("LoadDiamondsError ") + error);
        return false;
    }
    // Record 0 is never listed, so list row r shows record r + 1; row 0 is record 1.
    for (qsizetype k = 1; k < records->size(); ++k)
        List1->addItem(DiamondListEntry(records->at(k)));
    return true;
}

void frmEditDiamond::mnuFileOpen_Click()
{
    const FileRequest request{QStringLiteral("Open l25 File"), Startup().DataFolder + QStringLiteral("/TS"), QString(),
                              QStringLiteral("Tidal Stream File (*.l25)")};
    const auto chosen = FileDialogs::GetOpenFileName(this, request);
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return;
    DiamondEditorState &editor = DiamondEditor();
    // The path gets a .l25 suffix where WithFileSuffix supplies one, and is cut at any NUL and
    // trimmed.
    editor.DiamondFilePath = TrimAtNul(WithFileSuffix(*chosen, QStringLiteral(".l25"))).trimmed();
    // A record number belongs to the list it was clicked in.
    editor.SelectedRecordNo = 0;
    if (OpenDiamonds(editor.DiamondFilePath)) {
        // After a good open the file is read again only to count bytes beyond the last whole
        // record. Any such bytes are reported to the user.
        if (const auto contents = ReadDiamondFile(editor.DiamondFilePath); contents && contents->TrailingBytes > 0)
            Messages::Show(PartRecordText(editor.DiamondFilePath, contents->TrailingBytes));
    }
}

void frmEditDiamond::List1_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    // The row is turned back into the record number it stands for.
    DiamondEditor().SelectedRecordNo = int16_t(List1->row(item) + 1);
    if (ShowSelectedDiamond())
        DrawGraphs();
}

bool frmEditDiamond::ShowSelectedDiamond()
{
    DiamondEditorState &editor = DiamondEditor();
    QString error;
    // The record is read afresh from the file on each click. Its number must lie from 1 to one
    // below the record count.
    const auto contents = ReadDiamondFile(editor.DiamondFilePath, &error);
    if (!contents || editor.SelectedRecordNo < 1 || editor.SelectedRecordNo >= contents->Records.size()) {
        Messages::Show(QStringLiteral("LoadDiamondsError ") + (contents ? QStringLiteral("no such record") : error));
        return false;
    }
    // The record shown stays in EditedDiamond, which DrawGraphs draws from.
    editor.EditedDiamond = contents->Records[editor.SelectedRecordNo];
    const DiamondBoxes boxes = BoxesOf(editor.EditedDiamond);
    for (size_t r = 0; r < 13; ++r) {
        Dir[r]->setText(boxes.Direction[r]);
        spRate[r]->setText(boxes.SpringRate[r]);
        txtNprate[r]->setText(boxes.NeapRate[r]);
    }
    txtLat->setText(boxes.Lat);
    txtLon->setText(boxes.Lon);
    txtId->setText(boxes.Id);
    txtChart->setText(boxes.Chart);
    txtRefPort->setText(boxes.RefPort);
    txtSprange->setText(boxes.SpringRange);
    txtNpRange->setText(boxes.NeapRange);
    return true;
}

void frmEditDiamond::DrawGraphs()
{
    ProgramState &state = State();
    const Diamond &diamond = DiamondEditor().EditedDiamond;
    // The day drawn is the program's selected date as a day of the year. Filling overwrites the
    // shared DiamondDaySeries that the graph window also reads.
    const int16_t day = DayOfYearOf(state.SelectedDay, state.SelectedMonth, state.SelectedYear);
    StreamRecords records = ProgramStreamRecords();
    const bool streams = FillStreamSeries(records, diamond, day, state.SelectedYear, state.DiamondDaySeries);
    // As in the graph window, the first entry takes the second's rate before drawing.
    state.DiamondDaySeries[0].Rate = state.DiamondDaySeries[1].Rate;
    pctStreamRate->SetSeries(state.DiamondDaySeries, GraphScaleTop(state.DiamondDaySeries));
    // A false result from filling leaves the curve drawn from whatever the series holds, and the
    // label says why.
    lblstrTime->setText(streams ? QStringLiteral("Time")
                                : QStringLiteral("No stream: the diamond's reference port or ranges give none"));
    lblTimeScale->setText(QString::fromLatin1(kGraphTimeScale));
    lblGraphNote->setText(StreamGraphExplanation());
    // The spring and neap graphs draw straight from the record, with no day or port involved.
    pctSprings->SetDiamond(diamond);
    pctNeaps->SetDiamond(diamond);
}

void frmEditDiamond::ShowStreamReadout(double x)
{
    // Before a diamond has been shown there is nothing to read out.
    if (!pctStreamRate->HasSeries())
        return;
    pctStreamRate->SetCursor(x);
    lblstrTime->setText(ReadoutText(x, State().DiamondDaySeries));
}

namespace {

// Collects every box's text in the field order DiamondBoxes is built with, the three hourly
// columns indexed 0 to 12.
DiamondBoxes ReadBoxes(QLineEdit *chart, QLineEdit *id, QLineEdit *lat, QLineEdit *lon, QLineEdit *port,
                       QLineEdit *spring, QLineEdit *neap, const std::array<QLineEdit *, 13> &dir,
                       const std::array<QLineEdit *, 13> &sp, const std::array<QLineEdit *, 13> &np)
{
    DiamondBoxes b{chart->text(), id->text(), lat->text(), lon->text(), port->text(), spring->text(), neap->text(),
                   {}, {}, {}};
    for (size_t r = 0; r < 13; ++r) {
        b.Direction[r] = dir[r]->text();
        b.SpringRate[r] = sp[r]->text();
        b.NeapRate[r] = np[r]->text();
    }
    return b;
}

} // namespace

void frmEditDiamond::cmdAdd_Click()
{
    // BuildDiamond decides whether the boxes make a record; when they don't, its message is shown
    // and the file is left alone.
    const BuiltDiamond built = BuildDiamond(ReadBoxes(txtChart, txtId, txtLat, txtLon, txtRefPort, txtSprange,
                                                      txtNpRange, Dir, spRate, txtNprate));
    if (!built.Record) {
        Messages::Show(built.Message);
        return;
    }
    const QString path = DiamondEditor().DiamondFilePath;
    // This text stands when no file path is set; otherwise AddDiamond supplies the error.
    QString error = QStringLiteral("No diamond file is open.");
    if (path.isEmpty() || !AddDiamond(path, *built.Record, &error)) {
        Messages::Show(QStringLiteral("An error occurred when trying to add an entry \n") + error);
        return;
    }
    // The list is read again so the new entry shows.
    OpenDiamonds(path);
}

void frmEditDiamond::cmdAmend_Click()
{
    // Changing uses the list's current row, not the clicked record number. currentRow() of −1 with
    // nothing selected gives 0, which is refused.
    const int recordNo = List1->currentRow() + 1;
    if (recordNo < 1) {
        Messages::Show(QStringLiteral("Change Entry Error\nNo entry of the list is selected."));
        return;
    }
    const BuiltDiamond built = BuildDiamond(ReadBoxes(txtChart, txtId, txtLat, txtLon, txtRefPort, txtSprange,
                                                      txtNpRange, Dir, spRate, txtNprate));
    if (!built.Record) {
        Messages::Show(built.Message);
        return;
    }
    QString error;
    // The list is not read again here, so an entry's listed text stays as it was until the file is
    // reopened.
    if (!AmendDiamond(DiamondEditor().DiamondFilePath, recordNo, *built.Record, &error))
        Messages::Show(QStringLiteral("Change Entry Error\n") + error);
}

void frmEditDiamond::cmdDelete_Click()
{
    DiamondEditorState &editor = DiamondEditor();
    // Only an entry clicked in the list on show is ever deleted.
    if (editor.SelectedRecordNo < 1 || editor.DiamondFilePath.isEmpty())
        return;
    QString error;
    if (!DeleteDiamond(editor.DiamondFilePath, editor.SelectedRecordNo, &error)) {
        Messages::Show(QStringLiteral("Delete DiamondsError ") + error);
        return;
    }
    // Clearing the number means Delete does nothing more until an entry is clicked again.
    editor.SelectedRecordNo = 0;
    OpenDiamonds(editor.DiamondFilePath);
}

void frmEditDiamond::cmdDiamondsToCSV_Click()
{
    // The export takes the data folder, the open diamond file and the output name from the box.
    ExportDiamondsToCsv(Startup().DataFolder, DiamondEditor().DiamondFilePath, txtAreaName->text());
}

bool frmEditDiamond::ChooseTabFile()
{
    const FileRequest request{QStringLiteral("Open Tab File"), Startup().DataFolder + QStringLiteral("/UKHO_Diamonds"),
                              QString(), QStringLiteral("Tidal Stream tab File (*.tab)")};
    const auto chosen = FileDialogs::GetOpenFileName(this, request);
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return false;
    // The tab path gets a .tab suffix where WithFileSuffix supplies one, and is cut at any NUL and
    // trimmed.
    DiamondEditor().TabFilePath = TrimAtNul(WithFileSuffix(*chosen, QStringLiteral(".tab"))).trimmed();
    return true;
}

void frmEditDiamond::cmdTabFileOpen_Click()
{
    ChooseTabFile();
    // Extract is enabled whether or not a file was chosen.
    cmdExtract->setEnabled(true);
}

void frmEditDiamond::cmdExtract_Click()
{
    const QString &tab = DiamondEditor().TabFilePath;
    // The tab path must be longer than the data folder plus "/Charts/". With folder "D" that is 9
    // characters, so only a path of 10 or more goes on, and an empty path never does.
    if (tab.size() <= (Startup().DataFolder + QStringLiteral("/Charts/")).size())
        return;
    // Bounds go in the order south, north, west, east, each the leading number of its box.
    ImportDiamonds(tab, Startup().DataFolder, txtAreaName->text(), LeadingNumber(txtLLat->text()),
                   LeadingNumber(txtULat->text()), LeadingNumber(txtLLon->text()), LeadingNumber(txtRLon->text()));
}

void frmEditDiamond::lstPorts_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    txtRefPort->setText(QString::number(lstPorts->row(item) + 1));
    const QString text = item->text();
    // The name is the text after the first colon, trimmed and upper-cased; with no colon, indexOf
    // gives −1 and the whole text is used.
    const QString name = text.mid(text.indexOf(u':') + 1).trimmed().toUpper();
    const auto ranges = StandardPortRanges(name);
    // A port without standard ranges gets 0 for both.
    txtSprange->setText(ranges ? GeneralNumberText(ranges->Spring) : QStringLiteral("0"));
    txtNpRange->setText(ranges ? GeneralNumberText(ranges->Neap) : QStringLiteral("0"));
}

void frmEditDiamond::SeaArea_Click(int area)
{
    const SeaAreaBox &box = SeaAreaBoxes()[area];
    // An area with no name leaves every box as it was.
    if (box.AreaName.isEmpty())
        return;
    txtAreaName->setText(box.AreaName);
    txtULat->setText(box.North);
    txtLLat->setText(box.South);
    txtLLon->setText(box.West);
    txtRLon->setText(box.East);
}

} // namespace velmora
