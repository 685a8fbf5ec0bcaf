/*
 * Builds the wreck-details dialog from fixed twip positions, then loads the wreck at position 0 of
 * WreckIdList. Next and Previous step through that list; each step clears the controls, reads the
 * wreck with ReadWreckDetails, rebuilds the shared SurveyDetailLines report from the controls and
 * ticks the UKHO box for an "UNKNOWN" name. Each read keeps the wreck's position in m_hasPosition,
 * m_latitude and m_longitude. The waypoint, dive-site and GPS actions pass through
 * RefuseWithoutPosition before using that position. Clipboard and Print both output the report
 * from its second line on, followed by the sea area's data notice, and any way of closing runs
 * done, which refreshes the chart once.
 */
#include "wrecks/frmWreckInfo.h"

#include "chart/ReadDataBases.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/WreckDetails.h"
#include "wrecks/WrecksWindowSupport.h"
#include "wrecks/WreckWaypoint.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace velmora {

namespace {

constexpr int kReportLinesPerPage = 60; // the count, with the three empty lines, that ends a page

// The footer of a printed page: a blank line at the footer margin, then the data's notice in
// 8 points.
void PrintFooter(Printer &printer, double footerMargin, const QStringList &notice)
{
    // X is set before every footer line, so each notice line starts at half the report margin.
    printer.SetCurrentX(footerMargin);
    printer.Print(QStringLiteral(" "));
    printer.SetFontSize(8);
    for (const QString &line : notice) {
        printer.SetCurrentX(footerMargin);
        printer.Print(line);
    }
    // Back to the body size, so report lines after a page break are not printed in 8 points.
    printer.SetFontSize(10);
}

// The report in Arial 10 at a margin of a fifteenth of the page width: three empty lines, at
// most 58 report lines and the footer on each page.
bool PrintReport(const QStringList &report, const QStringList &notice)
{
    Printer printer;
    printer.SetFontName(QStringLiteral("Arial"));
    printer.SetFontSize(10);
    // For example, a page 9000 units wide gives a margin of 600 and a footer margin of 300.
    const double margin = std::round(printer.Width() / 15);
    const double footerMargin = margin / 2;
    const auto threeEmptyLines = [&] {
        for (int i = 0; i < 3; ++i)
            printer.Print();
    };
    threeEmptyLines();
    int counter = 3;
    // Starts at 1: element 0 of the report is never printed, the same as in the clipboard copy.
    for (qsizetype i = 1; i < report.size(); ++i) {
        printer.SetCurrentX(margin);
        printer.Print(report[i]);
        // The counter is 3 after the empty lines, so the 58th report line takes it to 61 and ends
        // the page. The footer goes before NewPage, and again after the loop, so the last page
        // carries the notice too.
        if (++counter > kReportLinesPerPage) {
            PrintFooter(printer, footerMargin, notice);
            printer.NewPage();
            threeEmptyLines();
            counter = 3;
        }
    }
    PrintFooter(printer, footerMargin, notice);
    // Both the end of the document and the absence of a recorded failure are needed; false makes
    // cmdPrint_Click show the printer failure text.
    return printer.EndDoc() && !printer.Failed();
}

// With auto-default off, focusing a button does not make it the dialog's default for the Enter
// key.
QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmWreckInfo::frmWreckInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWreckInfo"));
    setWindowTitle(QStringLiteral("UK Wreck Information"));

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    QFont large(QStringLiteral("MS Sans Serif"));
    large.setPointSize(18);
    txtName->setFont(large);
    lstRecords = new QListWidget(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    txtCircumstances = new QPlainTextEdit(QStringLiteral("Circumstances of Loss"), this);
    txtCircumstances->setObjectName(QStringLiteral("txtCircumstances"));
    auto *lblSurveyDetails = new QLabel(QStringLiteral("Survey Details"), this);
    lblSurveyDetails->setObjectName(QStringLiteral("lblSurveyDetails"));
    txtSurveyDetails = new QPlainTextEdit(QStringLiteral("Survey Details"), this);
    txtSurveyDetails->setObjectName(QStringLiteral("txtSurveyDetails"));
    chkUseUKHORef = new QCheckBox(this);
    chkUseUKHORef->setObjectName(QStringLiteral("chkUseUKHORef"));
    cmdPrint = Button(QStringLiteral("cmdPrint"), QStringLiteral("Print"), this);
    cmdWayPoints = Button(QStringLiteral("cmdWayPoints"), QStringLiteral("Create Waypoint"), this);
    cmdOK = Button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    frmUtility = new QGroupBox(this);
    frmUtility->setObjectName(QStringLiteral("frmUtility"));
    cmdGPS = Button(QStringLiteral("cmdGPS"), QStringLiteral("Send Coords to GPS"), frmUtility);
    cmdUserSites = Button(QStringLiteral("cmdUserSites"), QStringLiteral("Copy to User Sites"), frmUtility);
    cmdClipboard = Button(QStringLiteral("cmdClipboard"), QStringLiteral("Details to Clipboard"), frmUtility);
    frmNextPrev = new QGroupBox(QStringLiteral("Nearby sites (within search the radius)"), this);
    frmNextPrev->setObjectName(QStringLiteral("frmNextPrev"));
    cmdPrev = Button(QStringLiteral("cmdPrev"), QStringLiteral("<< Previous"), frmNextPrev);
    cmdNext = Button(QStringLiteral("cmdNext"), QStringLiteral("Next >>"), frmNextPrev);
    for (QPushButton *button : {cmdGPS, cmdUserSites, cmdClipboard, cmdPrev, cmdNext})
        button->setStyleSheet(QStringLiteral("text-align: center"));

    // The buttons inside frmUtility and frmNextPrev are its children, so their coordinates are
    // relative to the group box, not the dialog.
    PlaceTwips(txtName, 120, 120, 6975, 615);
    PlaceTwips(lstRecords, 120, 840, 6975, 4545);
    PlaceTwips(txtCircumstances, 7200, 120, 6255, 2895);
    PlaceTwips(lblSurveyDetails, 7200, 3120, 5535, 255);
    PlaceTwips(txtSurveyDetails, 7200, 3360, 6255, 2055);
    PlaceTwips(chkUseUKHORef, 10560, 4200, 2895, 495);
    PlaceTwips(cmdPrint, 11640, 4680, 1695, 375);
    PlaceTwips(cmdWayPoints, 11760, 5040, 1695, 375);
    PlaceTwips(cmdOK, 11640, 5760, 1695, 975);
    PlaceTwips(frmUtility, 120, 5520, 7095, 1335);
    PlaceTwips(cmdGPS, 240, 240, 1695, 975);
    PlaceTwips(cmdUserSites, 2700, 240, 1695, 975);
    PlaceTwips(cmdClipboard, 5160, 240, 1695, 975);
    PlaceTwips(frmNextPrev, 7440, 5520, 3855, 1335);
    PlaceTwips(cmdPrev, 120, 240, 1695, 975);
    PlaceTwips(cmdNext, 2040, 240, 1695, 975);
    // The empty client widget, 13590 by 7020 twips, fixes the dialog size; lowering it keeps it
    // behind the controls it would otherwise cover.
    auto *client = new QWidget(this);
    PlaceTwips(client, 0, 0, 13590, 7020);
    client->lower();
    setFixedSize(client->size());

    connect(cmdNext, &QPushButton::clicked, this, &frmWreckInfo::cmdNext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmWreckInfo::cmdPrev_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdClipboard, &QPushButton::clicked, this, &frmWreckInfo::cmdClipboard_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmWreckInfo::cmdPrint_Click);
    connect(cmdUserSites, &QPushButton::clicked, this, &frmWreckInfo::cmdUserSites_Click);
    connect(cmdWayPoints, &QPushButton::clicked, this, &frmWreckInfo::cmdWayPoints_Click);
    connect(cmdGPS, &QPushButton::clicked, this, &frmWreckInfo::cmdGPS_Click);

    // Runs in the constructor, so the first wreck is already shown and reported before the caller
    // execs the dialog.
    Form_Load();
}

QString frmWreckInfo::NoPositionText()
{
    return QStringLiteral("This wreck has no recorded position: it cannot be used as a waypoint or a dive site, or "
                          "sent to the GPS.");
}

QString frmWreckInfo::NoWreckText()
{
    return QStringLiteral("No wreck is shown: none lies within the wreck search range of the point, or the wreck "
                          "layer is hidden.");
}

void frmWreckInfo::Form_Load()
{
    CentreOnScreen(this);
    cmdUserSites->setVisible(true);
    cmdGPS->setVisible(true);
    // The GPS button is enabled only while State().GPSInputOn is -1; it stays visible either way.
    cmdGPS->setEnabled(State().GPSInputOn == -1);
    chkUseUKHORef->setText(QStringLiteral("Waypt/GPS Name to use UKHO ref\r\nNo. (Unchecked uses wreck name)"));
    chkUseUKHORef->setChecked(false);
    txtName->clear();

    // The chart's list ends with a spare 0 that is no wreck; navigation needs two wrecks.
    m_wreckCount = WreckListCount(WreckIdList());
    const bool navigate = m_wreckCount >= 2;
    frmNextPrev->setVisible(navigate);
    cmdPrev->setVisible(navigate);
    cmdNext->setVisible(navigate);

    // The order matters: clear, then read and report, then tick. TickForUnknownName tests the name
    // that the read has just stored.
    m_listPosition = 0;
    ClearDetails();
    ShowWreckAtListPosition();
    TickForUnknownName();
    lstRecords->setCurrentRow(0);
}

void frmWreckInfo::Form_Unload()
{
    // accept, reject and further done calls may all arrive here, but the chart is refreshed only
    // once per dialog.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Chart().RefreshChart();
}

// accept, reject and closing the window all end in done, so overriding it catches every way the
// dialog closes.
void frmWreckInfo::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmWreckInfo::ClearDetails()
{
    lstRecords->clear();
    txtName->clear();
    txtCircumstances->clear();
    txtSurveyDetails->clear();
}

void frmWreckInfo::getWreckDetails(int32_t id, const QString &seaAreaName)
{
    const WreckDetails details = ReadWreckDetails(seaAreaName, id);
    if (details.found) {
        txtName->setText(details.name);
        lstRecords->addItems(details.lines);
        txtCircumstances->setPlainText(details.circumstances);
        txtSurveyDetails->setPlainText(details.survey);
        m_waypointName = details.name;
        m_ukhoReference = details.ukhoReference;
        ApplyWreckDetails(details, State());
    } else {
        lstRecords->addItems(details.lines);
        m_waypointName.clear();
        m_ukhoReference.clear();
    }
    // Nothing of another wreck may stay behind to be handed on.
    m_hasPosition = details.found && details.hasPosition;
    m_latitude = m_hasPosition ? details.latitude : 0;
    m_longitude = m_hasPosition ? details.longitude : 0;
    if (details.error.isError())
        Messages::Show(details.error.message(), WreckDetailsReadTitle());
}

void frmWreckInfo::FormatSurveyDetails()
{
    // The report is built from the list and the two text boxes as they stand now. Text edited
    // later is not in the copied or printed report until the next step rebuilds it.
    QStringList lines;
    for (int i = 0; i < lstRecords->count(); ++i)
        lines << lstRecords->item(i)->text();
    SurveyDetailLines() = velmora::FormatSurveyDetails(lines, txtCircumstances->toPlainText(),
                                                       txtSurveyDetails->toPlainText());
}

void frmWreckInfo::ShowWreckAtListPosition()
{
    const QList<int32_t> &ids = WreckIdList();
    // A position past the end of the list gives id 0. With a count of 0, nothing is read, the
    // position is cleared, and the report is built from the emptied controls.
    const int32_t id = m_listPosition < ids.size() ? ids[m_listPosition] : 0;
    if (m_wreckCount > 0)
        getWreckDetails(id, Configuration().SeaAreaName.text());
    else
        m_hasPosition = false;
    FormatSurveyDetails();
}

void frmWreckInfo::TickForUnknownName()
{
    // Exact, case-sensitive match. The tick only ever gets set here; each step leaves it as it was
    // unless this name matches.
    if (m_waypointName == QStringLiteral("UNKNOWN"))
        chkUseUKHORef->setChecked(true);
}

void frmWreckInfo::cmdNext_Click()
{
    // Next stops on the last wreck of the list.
    m_listPosition = std::min(m_listPosition + 1, std::max(m_wreckCount - 1, 0));
    cmdPrev->setVisible(true);
    cmdNext->setVisible(m_listPosition < m_wreckCount - 1);
    ClearDetails();
    ShowWreckAtListPosition();
    TickForUnknownName();
    lstRecords->setCurrentRow(0);
}

void frmWreckInfo::cmdPrev_Click()
{
    // Stops at 0. Both buttons are shown again, even at position 0, so Prev stays visible on the
    // first wreck after stepping back to it.
    m_listPosition = std::max(m_listPosition - 1, 0);
    cmdPrev->setVisible(true);
    cmdNext->setVisible(true);
    ClearDetails();
    ShowWreckAtListPosition();
    TickForUnknownName();
    lstRecords->setCurrentRow(0);
}

void frmWreckInfo::cmdClipboard_Click()
{
    QString text;
    // Lines end in CR LF. The notice is asked for with false here and true for printing.
    const QStringList &report = SurveyDetailLines();
    for (qsizetype i = 1; i < report.size(); ++i)
        text += report[i] + QStringLiteral("\r\n");
    for (const QString &line : WreckDataNotice(Configuration().SeaAreaName.text(), false))
        text += line + QStringLiteral("\r\n");
    SetClipboardText(text);
}

void frmWreckInfo::cmdPrint_Click()
{
    // A cancelled printer dialog prints nothing.
    if (!Printer::ChoosePrinter(this, 1, 100))
        return;
    if (!PrintReport(SurveyDetailLines(), WreckDataNotice(Configuration().SeaAreaName.text(), true)))
        Messages::Show(Printer::FailureText(QStringLiteral("Printer error")));
}

bool frmWreckInfo::RefuseWithoutPosition()
{
    if (m_hasPosition)
        return false;
    // The chart's list with no wreck in range opens the window on its spare element alone.
    Messages::Show(m_wreckCount == 0 ? NoWreckText() : NoPositionText());
    return true;
}

void frmWreckInfo::cmdUserSites_Click()
{
    if (RefuseWithoutPosition())
        return;
    // Field 0 of WreckDetailFields gets the trimmed UKHO reference or the read name (not the
    // edited name box). The dialog is accepted, so done runs first. The dive-site editor then
    // opens modally in mode 4 under this dialog's parent.
    WreckDetailFields()[0] = chkUseUKHORef->isChecked() ? m_ukhoReference.trimmed() : m_waypointName;
    QWidget *owner = parentWidget();
    accept();
    frmUserSites::OpenMode = 4;
    frmUserSites editor(owner);
    editor.exec();
}

void frmWreckInfo::cmdWayPoints_Click()
{
    // A name typed into a window that shows no wreck has no position to go with it.
    if (m_wreckCount == 0 && RefuseWithoutPosition())
        return;
    // The waypoint takes the name box as typed (or the reference), so a name the user edits is
    // used here, and an empty or blank box stops the action.
    if (txtName->text().trimmed().isEmpty()) {
        Messages::Show(QStringLiteral("Enter a name in the Vessel Name field"));
        return;
    }
    m_waypointName = chkUseUKHORef->isChecked() ? m_ukhoReference.trimmed() : txtName->text().trimmed();
    if (RefuseWithoutPosition())
        return;
    // Each zero coordinate asks separately; answering No to either writes nothing.
    if (m_longitude == 0 && Messages::Ask(QStringLiteral("Longitude = Zero - CONTINUE ANYWAY?"), MessageButtons::YesNo,
                                          QStringLiteral("Velmora")) == MessageAnswer::No)
        return;
    if (m_latitude == 0 && Messages::Ask(QStringLiteral("Latitude = Zero - CONTINUE ANYWAY?"), MessageButtons::YesNo,
                                         QStringLiteral("Velmora")) == MessageAnswer::No)
        return;

    const ConfigurationRecord &config = Configuration();
    const QString path = CurrentWaypointFilePath(config);
    QString error;
    QFileDevice::FileError failure = QFileDevice::NoError;
    // The waypoint is appended to the file of the current configuration. On failure, the message
    // carries the file error code as a number, the error text and the configured file name, and
    // the dialog stays open.
    if (!AppendWaypointToFile(path, GpxWaypoint{m_latitude, m_longitude, m_waypointName, {}, {}}, &error, &failure)) {
        Messages::Show(QStringLiteral("Wreck copy of waypoint - error file access %1\r\n").arg(int(failure)) + error +
                       QStringLiteral("\r\nFile Name ") + config.WaypointFileName.text());
        return;
    }
    // On success the waypoint file is loaded again and the dialog closes.
    Messages::Show(QStringLiteral("Waypoint Copied to ") + config.WaypointFileName.text());
    LoadWaypointFile();
    accept();
}

void frmWreckInfo::cmdGPS_Click()
{
    if (RefuseWithoutPosition())
        return;
    // The name is the read name, or whatever Create Waypoint last stored. The coordinates go as
    // the program's latitude and longitude text, trimmed.
    SendCoordsToGps(m_waypointName.trimmed(), LatitudeToText(m_latitude).trimmed(),
                    LongitudeToText(m_longitude).trimmed());
}

} // namespace velmora
