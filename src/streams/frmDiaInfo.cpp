/*
 * The tidal diamond window. Each build (Form_Load, run at construction, on Recalculate and on each
 * report option) brings the reference ports to the selected time, finds the nearest diamond to the
 * marked point among those giving a stream now, and shows its table and rate. It then fills the
 * day's ten-minute series and lists the report for the chosen option, followed by the lines of the
 * diamond's reference port. Clicking a date line refills the series for that day of the month and
 * opens the rate graph. m_before is taken from the state at opening, and done puts back only the
 * fields the window writes, then rebuilds the tides and redraws the chart.
 */
#include "streams/frmDiaInfo.h"

#include "chart/ReadDataBases.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"
#include "streams/DiamondEditing.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/frmDiaRate.h"
#include "streams/StreamTexts.h"
#include "streams/StreamWidgets.h"
#include "streams/TidalStreams.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

frmDiaInfo::frmDiaInfo(QWidget *chart) : QDialog(chart), m_before(State())
{
    setObjectName(QStringLiteral("frmDiaInfo"));
    setWindowTitle(QStringLiteral("Tidal Diamond Data"));

    lblRate = new QLabel(this);
    lblRate->setObjectName(QStringLiteral("lblRate"));
    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lstDiaData = NamedList(this, QStringLiteral("lstDiaData"));
    lstTides = NamedList(this, QStringLiteral("lstTides"));
    cmdCopy = NamedButton(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy"));
    cmdPrint = NamedButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));

    Report = new QGroupBox(QStringLiteral("Tidal Stream Report"), this);
    Report->setObjectName(QStringLiteral("Report"));
    OptAbove = new QRadioButton(QStringLiteral("Times above and below"), Report);
    OptAbove->setObjectName(QStringLiteral("OptAbove"));
    OptAbove->setChecked(true);
    txtRate = new QLineEdit(QStringLiteral("0.6"), Report);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    OptSlack = new QRadioButton(QStringLiteral("Report Slack Time"), Report);
    OptSlack->setObjectName(QStringLiteral("OptSlack"));
    optFlood = new QRadioButton(QStringLiteral("Report Max Flood Time"), Report);
    optFlood->setObjectName(QStringLiteral("optFlood"));
    cmdRecalculate = NamedButton(Report, QStringLiteral("cmdRecalculate"), QStringLiteral("Recalculate"));
    Command1 = NamedButton(Report, QStringLiteral("Command1"), QStringLiteral("Monthly Report"));
    auto *reportLayout = new QGridLayout(Report);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(OptAbove);
    rateRow->addWidget(txtRate);
    rateRow->addWidget(new QLabel(QStringLiteral("kn"), Report));
    reportLayout->addLayout(rateRow, 0, 0, 1, 2);
    reportLayout->addWidget(OptSlack, 1, 0);
    reportLayout->addWidget(optFlood, 2, 0);
    reportLayout->addWidget(cmdRecalculate, 1, 1);
    reportLayout->addWidget(Command1, 2, 1);

    Frame1 = new QGroupBox(QStringLiteral("Reference Port Tides"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label5 = new QLabel(Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    cmdMonthsTides = NamedButton(Frame1, QStringLiteral("cmdMonthsTides"), QStringLiteral("Calculate"));
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(Label5, 1);
    frameLayout->addWidget(cmdMonthsTides);

    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);

    auto *menuBar = new QMenuBar(this);
    QMenu *mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCSV = mnuFile->addAction(QStringLiteral("Send to CSV"));
    mnuCSV->setObjectName(QStringLiteral("mnuCSV"));
    mnuFile->addSeparator();
    mnuFileAdd = mnuFile->addAction(QStringLiteral("Add Entry"));
    mnuFileAdd->setObjectName(QStringLiteral("mnuFileAdd"));

    auto *grid = new QGridLayout(this);
    grid->setMenuBar(menuBar);
    grid->addWidget(lblRate, 0, 0);
    grid->addWidget(lblInstructions, 0, 1);
    grid->addWidget(lstDiaData, 1, 0, 3, 1);
    grid->addWidget(lstTides, 1, 1);
    auto *copyRow = new QHBoxLayout;
    copyRow->addWidget(cmdCopy);
    copyRow->addWidget(cmdPrint);
    grid->addLayout(copyRow, 2, 1);
    grid->addWidget(Report, 3, 1);
    grid->addWidget(ProgressBar1, 4, 0, 1, 2);
    grid->addWidget(cmdOK, 5, 1);
    grid->addWidget(Frame1, 6, 0, 1, 2);
    lstDiaData->setMinimumWidth(300);
    lstTides->setMinimumSize(300, 260);

    // Editing the threshold only shows Recalculate, and every build hides it again, so a changed
    // rate takes effect only when Recalculate or an option is pressed.
    FilterKeys(txtRate, QStringLiteral("."), QString(), [this] { cmdRecalculate->setVisible(true); });
    connect(cmdRecalculate, &QPushButton::clicked, this, &frmDiaInfo::Form_Load);
    // Choosing any report option rebuilds the whole window, table and rate line included, not the
    // report alone.
    for (QRadioButton *option : {OptAbove, OptSlack, optFlood})
        connect(option, &QRadioButton::clicked, this, &frmDiaInfo::Form_Load);
    connect(lstTides, &QListWidget::itemClicked, this, &frmDiaInfo::lstTides_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDiaInfo::cmdOK_Click);
    connect(cmdMonthsTides, &QPushButton::clicked, this, &frmDiaInfo::cmdMonthsTides_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDiaInfo::Command1_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDiaInfo::cmdPrint_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmDiaInfo::cmdCopy_Click);
    connect(mnuCSV, &QAction::triggered, this, &frmDiaInfo::mnuCSV_Click);
    connect(mnuFileAdd, &QAction::triggered, this, &frmDiaInfo::mnuFileAdd_Click);

    Form_Load();
    CentreOnScreen(this);
}

bool frmDiaInfo::AboveSelected() const { return OptAbove->isChecked(); }
QString frmDiaInfo::RateText() const { return txtRate->text(); }

// Every line of the report list, in order, including the titles, the blank lines and the
// reference-port lines.
QStringList frmDiaInfo::ReportLines() const
{
    QStringList lines;
    for (int i = 0; i < lstTides->count(); ++i)
        lines << lstTides->item(i)->text();
    return lines;
}

void frmDiaInfo::AddTides(const QStringList &lines) { lstTides->addItems(lines); }

// Only an empty or all-blank rate asks. Answering No clears the report list, hides the progress
// bar and gives false, which ends the build. Answering Yes writes "0" into the box, so
// LeadingNumber reads zero from then on.
bool frmDiaInfo::ConfirmThreshold()
{
    if (!txtRate->text().trimmed().isEmpty())
        return true;
    if (Messages::Ask(QStringLiteral("No Rate set for required option\nContinue with Zero as the threshold?"),
                      MessageButtons::YesNo) != MessageAnswer::Yes) {
        lstTides->clear();
        ProgressBar1->hide();
        return false;
    }
    txtRate->setText(QStringLiteral("0"));
    return true;
}

void frmDiaInfo::Form_Load()
{
    DiamondInfoState &info = DiamondInfo();
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    // FirstBuildDone lives in the shared DiamondInfo, so the configured slack threshold replaces
    // the box's text on the first build only. Later builds keep whatever the box holds.
    if (!info.FirstBuildDone) {
        txtRate->setText(GeneralNumberText(config.SlackThreshold));
        info.FirstBuildDone = true;
    }
    info.ReportTitle = QStringLiteral("Daily Tides");
    cmdRecalculate->hide();
    lblInstructions->setText(
        QStringLiteral("Click on a line containing a date to display the tidal diamonds rate graph."));
    Label5->setText(QStringLiteral(
        "Press the calculate button to predict the reference ports tides for the current month"));
    ProgressBar1->hide();
    // The month of the reference port's tides is a tool for those who keep the diamond files.
    Frame1->setVisible(Chart().MenuVisible(QStringLiteral("mnuTools")));

    // Opening the window has always made the sea area's (empty) diamond file when it had none.
    const QString areaFile = AreaDiamondFilePath(Startup().DataFolder, config.StreamAreaName.text());
    // AreaDiamondFilePath gives an empty path when the area name is not a plain file name. An
    // existing file is never opened here; only a missing one is made.
    QString error;
    if (areaFile.isEmpty())
        qCWarning(lcStreams) << "no diamond file made: the stream area name" << config.StreamAreaName.text()
                             << "is not a plain file name";
    else if (!QFile::exists(areaFile) && !OpenDiamondFile(areaFile, &error))
        qCWarning(lcStreams) << "the sea area's diamond file" << areaFile << "could not be made:" << error;

    lstDiaData->clear();
    lstTides->clear();

    // A month report or a day's graph leaves the reference ports at the last time it stepped
    // through; the window shows the streams of its own time.
    const int16_t day = DayOfYearOf(state.SelectedDay, state.SelectedMonth, state.SelectedYear);
    StreamRecords records = ProgramStreamRecords();
    BringRefPortsTo(records, state.SelectedTimeOfDay, day, state.SelectedYear);

    // The diamond nearest the marked point among those with a stream now.
    CalculateDiamondStreams();
    const int index = NearestDiamondStream(DiamondStreams(), state.MarkedPoint);
    // In this case the lists stay cleared and the highlight keeps its earlier values.
    if (index == 0) {
        lblRate->setText(QStringLiteral("No tidal diamond gives a stream here."));
        return;
    }
    info.DiamondIndex = int16_t(index);
    const Diamond diamond = Diamonds()[index];
    const DiamondStreamRecord stream = DiamondStreams()[index];
    state.HighlightLat = diamond.lat;
    state.HighlightLon = diamond.Lon;
    // -1 turns the highlight on at the diamond's position; done restores the earlier value.
    state.HighlightOn = -1;

    lstTides->addItems({QStringLiteral("Tidal Streams"), QStringLiteral(" "),
                        DateText(state.SelectedDayOfYear, state.SelectedYear) + QStringLiteral(" (") +
                            WeekdayName(state.SelectedDayOfYear, state.SelectedYear) + u')'});

    state.ShownDiamond = diamond;
    // The series steps the reference ports through every ten minutes of the day, which leaves them
    // at the day's last step.
    FillStreamSeries(records, diamond, day, state.SelectedYear, state.DiamondDaySeries);
    // The port lines describe the prediction time again.
    BringRefPortsTo(records, state.SelectedTimeOfDay, day, state.SelectedYear);

    info.LatitudeText = LatitudeToText(diamond.lat);
    info.LongitudeText = LongitudeToText(diamond.Lon);
    info.RangeSentence = RangeSentence(diamond);
    lstDiaData->addItems(DiamondTableLines(diamond, info.RefPortName, stream.Id(), info.LatitudeText, info.LongitudeText));
    info.CsvLine = DiamondCsvLine(diamond, state.MarkedPoint);

    // Slack and flood reports add two blank lines and then replace the first title line, "Tidal
    // Streams", with the option's own title. The blank and date lines stay in place below it.
    if (OptSlack->isChecked()) {
        lstTides->addItems(SlackLines(state.DiamondDaySeries));
        lstTides->addItems({QStringLiteral(" "), QStringLiteral(" ")});
        delete lstTides->takeItem(0);
        lstTides->insertItem(0, QStringLiteral("Tidal Streams Slack Water Times"));
    } else if (optFlood->isChecked()) {
        lstTides->addItems(MaximumLines(state.DiamondDaySeries));
        lstTides->addItems({QStringLiteral(" "), QStringLiteral(" ")});
        delete lstTides->takeItem(0);
        lstTides->insertItem(0, QStringLiteral("Tidal Streams Max Flood Times"));
    } else {
        // When the prompt is declined, the build stops before the port lines. lblRate then keeps
        // its text from the previous build.
        if (!ConfirmThreshold())
            return;
        // ThresholdLines receives both the number read from the front of the rate text and the
        // text as typed.
        const QStringList crossings =
            ThresholdLines(state.DiamondDaySeries, LeadingNumber(txtRate->text()), txtRate->text());
        lstTides->addItems(crossings);
        // No lines means the day's series never crosses the threshold.
        if (crossings.isEmpty())
            lstTides->addItem(QStringLiteral("Rate is always outside threshold"));
        lstTides->addItem(QStringLiteral(" "));
    }

    const QList<int16_t> &ports = RefPortList();
    // Both lists count from 1, and j stays within both of them. Every port matching the diamond's
    // RefPort (compared as a float) replaces the table's first line and appends its lines, so with
    // two matches the last one names the table.
    for (qsizetype j = 1; j < ports.size() && j < RefPortStates().size(); ++j) {
        if (float(ports[j]) != diamond.RefPort)
            continue;
        info.RefPortNumber = ports[j];
        const RefPortStateRecord &port = RefPortStates()[j];
        delete lstDiaData->takeItem(0);
        lstDiaData->insertItem(0, QStringLiteral("Reference Port ") + port.PortName.trimmed());
        // A names list shorter than j gives an empty name.
        info.RefPortName = j < RefPortTides().RefPortNames.size() ? RefPortTides().RefPortNames[j] : QString();
        lstTides->addItems(RefPortLines(port));
    }
    lblRate->setText(StreamRateLine(stream));
    info.ReportKind = DayReportKind;
}

void frmDiaInfo::lstTides_Click(QListWidgetItem *item)
{
    // Clicks are ignored while ListWalk is set, or on any line that IsDateLine rejects.
    if (!item || DiamondInfo().ListWalk || !IsDateLine(item->text()))
        return;
    ProgramState &state = State();
    // The line gives only the day of the month; the month and year come from the selection.
    const int16_t day = DayOfYearOf(DayOfMonthOfLine(item->text()), state.SelectedMonth, state.SelectedYear);
    StreamRecords records = ProgramStreamRecords();
    // This overwrites the shown day's series and leaves the port states at that day's last step.
    // Neither is put back here; done restores them when the window closes.
    FillStreamSeries(records, state.ShownDiamond, day, state.SelectedYear, state.DiamondDaySeries);
    state.HighlightLat = state.ShownDiamond.lat;
    state.HighlightLon = state.ShownDiamond.Lon;
    state.ShownDiamondTitle = item->text();
    // The graph is modal and gets the option and the threshold text as they stand, even if
    // Recalculate has not been pressed.
    frmDiaRate graph(AboveSelected(), RateText(), this);
    graph.exec();
}

void frmDiaInfo::cmdOK_Click()
{
    try {
        // A failure to list the reference ports is only logged, and the window still closes.
        ListDiamondRefPorts();
    } catch (const std::exception &e) {
        qCWarning(lcStreams) << "the reference-port list was not rebuilt:" << e.what();
    }
    accept();
}

// accept, reject and closing the window all end here. m_closed makes the restoring run once even
// if done is called again.
void frmDiaInfo::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // Only what this window wrote goes back; anything the clock or the serial poll changed
        // meanwhile stays.
        ProgramState &state = State();
        state.HighlightLat = m_before.HighlightLat;
        state.HighlightLon = m_before.HighlightLon;
        state.HighlightOn = m_before.HighlightOn;
        state.ShownDiamond = m_before.ShownDiamond;
        state.DiamondDaySeries = m_before.DiamondDaySeries;
        state.ShownDiamondTitle = m_before.ShownDiamondTitle;
        // A month report, a graph or the build itself may have left the curves built for another
        // day and the port states at some other time. Both are rebuilt here for the program's
        // selected time before the chart is redrawn.
        InitialiseTides(Startup().DataFolder, RefPortList());
        UpdateRefPortStates(state.TimeSetByUser != 0, state.SelectedTimeOfDay);
        Chart().RefreshChart();
    }
    QDialog::done(result);
}

} // namespace velmora
