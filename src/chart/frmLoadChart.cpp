/*
 * A dialog for choosing a chart: it lists the sea area databases (files ending in .l35, any case)
 * in the Charts folder, lists the charts of the chosen area, and shows the clicked chart's number,
 * scale and thumbnail. The constructor builds the widgets and connects them, then calls Open,
 * which takes a copy of the configuration. OK writes the chosen area, chart path and chart number
 * into the configuration, while Cancel and every other close go through done and put the copy
 * back. m_listedCharts is filled in step with the result list, so a list row indexes its chart. A
 * button also appends the area's chart catalogue to a CSV file.
 */
#include "chart/frmLoadChart.h"

#include "chart/ChartThumbnail.h"
#include "chart/ReadDataBases.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/PictureFiles.h"
#include "platform/SafeFile.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The area list moves by the navigation keys only: typed letters do nothing.
class AreaList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Otherwise a typed letter could move the current row, and each row change rewrites
    // SeaAreaName and reads that area's database again.
    void keyboardSearch(const QString &) override {}
};

// m_areaCharts starts as one default record, so a record equal to the default counts as blank; the
// list and the CSV export skip it.
bool IsBlank(const ChartRecord &chart)
{
    return chart == ChartRecord{};
}

// Seven significant digits: 51.5 gives "51.5", and 1234567.8 (stored as 1234567.75) gives
// "1234568".
QString SingleText(float value)
{
    return QString::number(double(value), 'g', 7);
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
QString CsvField(const QString &text)
{
    // For example, Bay, West becomes "Bay, West", and 5" line becomes "5"" line", with the inner
    // quote doubled.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The result list and the CSV name column both use this, so they show the same name.
QString ChartNameOf(const ChartRecord &chart)
{
    return TrimAtNul(chart.chartName).trimmed();
}

} // namespace

// Three group boxes side by side (areas, search, overview) stretched 1:2:1, with the button row
// beneath.
frmLoadChart::frmLoadChart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoadChart"));
    setWindowTitle(QStringLiteral("Select Chart"));

    Frame2 = new QGroupBox(QStringLiteral(" Sea Area"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lstAreas = new AreaList(Frame2);
    lstAreas->setObjectName(QStringLiteral("lstAreas"));
    lblInstructions = new QLabel(Frame2);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto *areaLayout = new QVBoxLayout(Frame2);
    areaLayout->addWidget(lblInstructions);
    areaLayout->addWidget(lstAreas, 1);

    Frame1 = new QGroupBox(QStringLiteral("Chart Selection"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    searchTxt = new QLineEdit(Frame1);
    searchTxt->setObjectName(QStringLiteral("searchTxt"));
    btnSearch = new QPushButton(QStringLiteral("Search"), Frame1);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // Without auto-default, pressing Enter in the search box does not click this button or any
    // other button set up this way.
    btnSearch->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("Clear Search"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Type in search letters eg wes for Western"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListResults = new QListWidget(Frame1);
    ListResults->setObjectName(QStringLiteral("ListResults"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchTxt, 1);
    searchRow->addWidget(btnSearch);
    searchRow->addWidget(Command1);
    auto *chartLayout = new QVBoxLayout(Frame1);
    chartLayout->addWidget(Label1);
    chartLayout->addLayout(searchRow);
    chartLayout->addWidget(ListResults, 1);

    Frame3 = new QGroupBox(QStringLiteral("Chart Overview"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    GdViewer1 = new ChartThumbnail(Frame3);
    GdViewer1->setObjectName(QStringLiteral("GdViewer1"));
    GdViewer1->setMinimumSize(150, 150);
    Preview = new QLabel(QStringLiteral("Chart Number"), Frame3);
    Preview->setObjectName(QStringLiteral("Preview"));
    lblChartNumber = new QLabel(Frame3);
    lblChartNumber->setObjectName(QStringLiteral("lblChartNumber"));
    Label3 = new QLabel(QStringLiteral("Scale"), Frame3);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtScale = new QLineEdit(Frame3);
    txtScale->setObjectName(QStringLiteral("txtScale"));
    txtScale->setReadOnly(true);
    auto *overview = new QGridLayout(Frame3);
    overview->addWidget(GdViewer1, 0, 0, 1, 2);
    overview->addWidget(Preview, 1, 0);
    overview->addWidget(lblChartNumber, 1, 1);
    overview->addWidget(Label3, 2, 0);
    overview->addWidget(txtScale, 2, 1);

    cmdGenerateCSV = new QPushButton(QStringLiteral("Generate Chart CSV file"), this);
    cmdGenerateCSV->setObjectName(QStringLiteral("cmdGenerateCSV"));
    cmdGenerateCSV->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame2, 1);
    frames->addWidget(Frame1, 2);
    frames->addWidget(Frame3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerateCSV);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);

    // Clearing a list emits a row of -1, which would otherwise run the click handlers with no
    // item.
    connect(lstAreas, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstAreas_Click();
    });
    connect(ListResults, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ListResults_Click(row);
    });
    // A double-click accepts only after ListResults_Click has set a chart number.
    connect(ListResults, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_chosenChartNumber.isEmpty())
            cmdOK_Click();
    });
    connect(searchTxt, &QLineEdit::textChanged, this, [this] { searchTxt_Change(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdGenerateCSV, &QPushButton::clicked, this, [this] { cmdGenerateCSV_Click(); });

    // The size is set before Open, because Open centres the window from width() and height().
    resize(820, 420);
    Open();
}

frmLoadChart::~frmLoadChart() = default;

// Gives an empty path for a name that IsPlainFileName refuses, and cmdGenerateCSV_Click then
// writes nothing. For example, " North Sea" gives "North Sea.csv" in the data folder.
QString frmLoadChart::CatalogueCsvPath(const QString &seaAreaName)
{
    const QString name = TrimAtNul(seaAreaName).trimmed();
    if (!IsPlainFileName(name))
        return {};
    return FileInFolder(Startup().DataFolder, name + QStringLiteral(".csv"));
}

// The window is centred on the screen's available area. m_savedConfiguration is what Cancel and
// done restore.
void frmLoadChart::Open()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    m_savedConfiguration = Configuration();
    m_areaCharts = {ChartRecord{}};
    lstAreas->clear();
    lblInstructions->setText(QStringLiteral("The sea areas installed on your PC are shown below. Click an area and the "
                                            "charts contained are shown in the list on the right") +
                             u'\n' +
                             QStringLiteral("Click on a chart to see a thumbnail. The OK button closes the window and "
                                            "displays the selected chart."));

    // Every installed area database, whatever the case of its extension.
    const QDir charts(Startup().DataFolder + QStringLiteral("/Charts"));
    // completeBaseName keeps inner dots, so "Irish.Sea.L35" is listed as "Irish.Sea".
    QStringList areas;
    for (const QFileInfo &file : charts.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (file.suffix().compare(QStringLiteral("l35"), Qt::CaseInsensitive) == 0)
            areas << file.completeBaseName();
    }
    // This blocks signals until Open returns, so selecting the saved area does not run
    // lstAreas_Click.
    QSignalBlocker block(lstAreas);
    lstAreas->addItems(areas);
    const QString seaArea = Configuration().SeaAreaName.text();
    for (int i = 0; i < lstAreas->count(); ++i) {
        if (lstAreas->item(i)->text() == seaArea) {
            lstAreas->setCurrentRow(i);
            break;
        }
    }
    m_areaCharts = {ChartRecord{}};
    readChartData();

    // The charts of the area in use, in catalogue order; a click finds the chart it shows.
    ShowCharts(ChartCatalogue());
    // Cleared here so that any close is taken as a cancel until OK is pressed.
    m_okPressed = false;
}

void frmLoadChart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // OK is disabled each time the window is shown, and only ListResults_Click enables it again.
    cmdOK->setEnabled(false);
}

// Blank records are skipped in both m_listedCharts and the list together. The blocker keeps the
// clearing from running ListResults_Click.
void frmLoadChart::ShowCharts(const QList<ChartRecord> &charts)
{
    m_listedCharts.clear();
    QSignalBlocker block(ListResults);
    ListResults->clear();
    for (const ChartRecord &chart : charts) {
        if (IsBlank(chart))
            continue;
        m_listedCharts.append(chart);
        ListResults->addItem(ChartNameOf(chart));
    }
}

void frmLoadChart::readChartData()
{
    // This reads the area named in the configuration, so callers set SeaAreaName first.
    m_areaCharts = ReadChartRecords(Configuration().SeaAreaName.text(), QStringLiteral("SELECT * FROM charts ORDER By chartName"));
    m_listedCharts = m_areaCharts;
}

void frmLoadChart::lstAreas_Click()
{
    const QListWidgetItem *item = lstAreas->currentItem();
    if (!item)
        return;
    // This is set before readChartData, because readChartData reads this field.
    Configuration().SeaAreaName.setText(item->text().trimmed());
    // The user's choice reads the file anew: a file that cannot be used is said again.
    const AreaDatabaseVisit visit;
    readChartData();
    ShowCharts(m_areaCharts);
}

void frmLoadChart::ListResults_Click(int row)
{
    const QListWidgetItem *item = ListResults->item(row);
    if (!item)
        return;
    QString name = TrimAtNul(item->text());
    if (ListResults->count() > 0)
        cmdOK->setEnabled(true);

    // The list and ListedCharts are filled together, so the row names the chart.
    QString number;
    float scale = 0;
    // If the row has no matching chart, the number stays empty and the scale stays 0.
    if (row < m_listedCharts.size()) {
        const ChartRecord &chart = m_listedCharts[row];
        number = TrimAtNul(chart.chartNumber).trimmed();
        scale = Single(LeadingNumber(chart.chartScale));
    }
    // Only the first comma is removed, because m_selectionLine uses commas as separators. For
    // example, "Dover, Strait" becomes "Dover Strait".
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0)
        name.remove(comma, 1);

    lblChartNumber->setText(number);
    m_chosenChartNumber = number;
    // The path is set even for a number that is not a plain file name; only the thumbnail read is
    // guarded.
    m_chosenChartPath = Startup().DataFolder + QStringLiteral("/Charts/") + number;
    if (IsPlainFileName(number)) {
        const PictureRead thumbnail = ReadPictureFile(
            FileInFolder(Startup().DataFolder + QStringLiteral("/Charts"), number + QStringLiteral(".tif")),
            ChartPictureKinds());
        if (thumbnail.outcome == PictureOutcome::Read)
            GdViewer1->SetPreviewImage(thumbnail.image);
        else if (!thumbnail.refusal.isEmpty())
            Messages::Show(thumbnail.refusal, Messages::DefaultTitle(), MessageIcon::Warning);
    }
    txtScale->setText(QString::number(RoundHalfEven(scale), 'f', 0));
    // For example, row 0 with "Dover, Strait" and chart number 1234 gives "1,Dover Strait,1234".
    m_selectionLine = QString::number(row + 1) + u',' + name.trimmed() + u',' + number;
}

// Selecting the row emits currentRowChanged, so ListResults_Click updates the thumbnail. An empty
// box matches the first row.
void frmLoadChart::searchTxt_Change()
{
    // The first listed chart whose name holds the typed letters, in capitals or not.
    const QString typed = searchTxt->text();
    for (int i = 0; i < ListResults->count(); ++i) {
        if (TrimAtNul(ListResults->item(i)->text()).trimmed().contains(typed, Qt::CaseInsensitive)) {
            ListResults->setCurrentRow(i);
            return;
        }
    }
}

void frmLoadChart::btnSearch_Click()
{
    // The typed text is bound, so any character (an apostrophe too) is searched for as itself.
    QString pattern = searchTxt->text().trimmed();
    // '!' is the escape character, so it is doubled first; otherwise the escapes added next would
    // be doubled too. For example, "50%_a!" becomes "50!%!_a!!", and the % on each side then
    // matches the text anywhere in the name.
    pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    const AreaDatabaseVisit visit;
    const QList<ChartRecord> found =
        ReadChartRecords(Configuration().SeaAreaName.text(),
                         QStringLiteral("SELECT * FROM charts Where chartName LIKE ? ESCAPE '!' ORDER BY chartName"),
                         {u'%' + pattern + u'%'});
    ShowCharts(found);
}

// The blocker keeps the clearing from running searchTxt_Change, which would select the first row.
void frmLoadChart::Command1_Click()
{
    // Back to every chart of the chosen area; the configuration to return to stays the one of
    // the window's opening.
    QSignalBlocker block(searchTxt);
    searchTxt->clear();
    ShowCharts(m_areaCharts);
}

void frmLoadChart::cmdOK_Click()
{
    // This is set before accept, because accept passes through done, which would otherwise restore
    // the copy.
    m_okPressed = true;
    ConfigurationRecord &config = Configuration();
    const QListWidgetItem *area = lstAreas->currentItem();
    config.StreamAreaName.setText(area ? area->text() : QString());
    config.ChartPath.setText(m_chosenChartPath);
    config.ChartFileName.setText(m_chosenChartNumber);
    ReadChartsTable();
    ReadChartSettings();
    accept();
}

void frmLoadChart::cmdCancel_Click()
{
    Configuration() = m_savedConfiguration;
    ReadChartsTable();
    reject();
}

// Every close (Escape, the window's close box, accept, reject) comes here. Without OK, the
// configuration from the opening is put back.
void frmLoadChart::done(int result)
{
    if (!m_okPressed)
        Configuration() = m_savedConfiguration;
    QDialog::done(result);
}

void frmLoadChart::cmdGenerateCSV_Click()
{
    // The catalogue of the area on show, each chart with its own calibration; the chart in use
    // and the chosen chart stay as they are.
    const QString seaArea = Configuration().SeaAreaName.text();
    const QString path = CatalogueCsvPath(seaArea);
    if (path.isEmpty())
        return;
    QFile file(path);
    // This is checked before opening, because opening in append mode creates the file.
    const bool isNew = !file.exists();
    const auto notSaved = [&file] {
        Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + file.errorString());
    };
    // Unbuffered, so nothing of a failed append is left to be written when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        notSaved();
        return;
    }
    // This is the size on opening, so a failed write can cut the file back to it.
    const qint64 before = file.size();
    QByteArray out;
    // The header is written only into a new file, so appended exports share one header.
    if (isNew)
        out += "iD,name,number,chartScale,tSArea,issueDate,upperLat,upperPixels,lowerLat,lowerPixels,leftLon,"
               "leftPixels,rightLon,rightPixels\r\n";
    // Numbers from 1 count only the non-blank charts, so the numbers have no gaps.
    int position = 0;
    for (const ChartRecord &chart : m_areaCharts) {
        if (IsBlank(chart))
            continue;
        QStringList fields{QString::number(++position), ChartNameOf(chart), TrimAtNul(chart.chartNumber).trimmed(),
                           chart.chartScale, seaArea, SingleText(chart.issueDate)};
        for (float v : {chart.UpperLat, chart.UpperPixels, chart.LowerLat, chart.LowerPixels, chart.LeftLon,
                        chart.LeftPixels, chart.rightLon, chart.RightPixels})
            fields << SingleText(v);
        for (QString &field : fields)
            field = CsvField(field);
        out += fields.join(u',').toUtf8() + "\r\n";
    }
    // A full disk cuts the lines short: what was appended is taken back, so the file keeps the
    // exports that were whole.
    if (!WriteWhole(file, out)) {
        notSaved();
        // A file created by this export is deleted rather than left half written.
        if (isNew)
            file.remove();
        else
            file.resize(before);
        return;
    }
    file.close();
}

} // namespace velmora
