// The diamond information window's month reports and outputs: the month of reference-port
// tides, the month of stream times, printing, copying, "Send to CSV" and "Add Entry".

#include "streams/frmDiaInfo.h"

#include "chart/ChartMarkers.h"
#include "core/ChartServices.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/StreamTexts.h"
#include "streams/StreamWidgets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

void frmDiaInfo::cmdMonthsTides_Click()
{
    DiamondInfoState &info = DiamondInfo();
    const ProgramState &state = State();
    const RefPortTables &tides = RefPortTides();
    // The diamond's RefPortNumber must lie from 1 up to one below the size of RefPortRecord; with
    // 40 records (0 to 39), port 40 and port 0 are both refused here and nothing in the window
    // changes.
    if (info.RefPortNumber < 1 || info.RefPortNumber >= tides.RefPortRecord.size()) {
        Messages::Show(QStringLiteral("The diamond's reference port has no harmonic constants in Refports.hc."));
        return;
    }
    info.ReportTitle = QStringLiteral("Monthly Tidal Heights");
    info.ReportKind = MonthHeightKind;
    lstTides->clear();
    // The list stays hidden while the month's lines are added and is shown again only after the
    // time of day has been stored.
    lstTides->hide();
    // Summer time is passed as true for any nonzero PCClockSummerTime, and the month table filled
    // for the tide window goes in with the report.
    lstTides->addItems(MonthHeightReport(tides.RefPortRecord[info.RefPortNumber], state.SelectedYear,
                                         state.SelectedMonth, Configuration().PCClockSummerTime != 0,
                                         TideWindowMonthTable()));
    const QTime now = PresentTime().time();
    // The time of day is kept in decimal hours; 14:30 gives 14 + 30/60 = 14.5.
    TideWindowTimeOfDay() = Single(now.hour() + now.minute() / 60.0);
    lstTides->show();
}

void frmDiaInfo::Command1_Click()
{
    DiamondInfoState &info = DiamondInfo();
    ProgramState &state = State();
    info.ReportTitle = QStringLiteral("Monthly Tidal Stream Times");
    info.ReportKind = MonthStreamKind;
    lstTides->clear();
    lstTides->addItems({QStringLiteral("Tidal Stream Times"), QStringLiteral(" ")});
    // Slack and maximum need no threshold; the remaining option is the above/below report, which
    // stops here if the user declines. By then the title and kind are already set and the list
    // holds only the two heading lines.
    StreamReportOption option = StreamReportOption::Threshold;
    if (OptSlack->isChecked())
        option = StreamReportOption::Slack;
    else if (optFlood->isChecked())
        option = StreamReportOption::Maximum;
    else if (!ConfirmThreshold())
        return;
    // The threshold is the number at the front of the rate box; the box's full text also goes to
    // each day's lines.
    const float threshold = Single(LeadingNumber(txtRate->text()));

    int16_t dayCount = 0;
    int16_t firstDay = 0;
    QString monthName;
    // firstDay is the day number of the month's first day, so day n of the month is firstDay + n −
    // 1; a 31-day month starting on day 32 runs through days 32 to 62.
    DaysInMonth(state.SelectedYear, state.SelectedMonth, dayCount, firstDay, monthName);
    // The report takes a few seconds: its own buttons wait, and the bar is painted at once
    // without letting other events in.
    for (QPushButton *button : {Command1, cmdMonthsTides, cmdRecalculate, cmdOK})
        button->setEnabled(false);
    ProgressBar1->show();
    lstTides->hide();
    StreamRecords records = ProgramStreamRecords();
    for (int n = 1; n <= dayCount; ++n) {
        const auto day = int16_t(firstDay + n - 1);
        // Each pass overwrites the shared DiamondDaySeries, which the next call then reads. After
        // the loop it holds the month's last day.
        FillStreamSeries(records, state.ShownDiamond, day, state.SelectedYear, state.DiamondDaySeries);
        // The bar counts against 35. Day 31 gives 3100 / 35 = 88 in integer division, so the bar
        // stops short of 100.
        ProgressBar1->setValue(n * 100 / 35);
        ProgressBar1->repaint();
        lstTides->addItems(MonthStreamDayLines(state.DiamondDaySeries, day, state.SelectedYear, option, threshold,
                                               txtRate->text()));
    }
    for (QPushButton *button : {Command1, cmdMonthsTides, cmdRecalculate, cmdOK})
        button->setEnabled(true);
    ProgressBar1->hide();
    lstTides->show();
}

void frmDiaInfo::cmdPrint_Click()
{
    DiamondInfoState &info = DiamondInfo();
    const ProgramState &state = State();
    Printer printer;
    const double W = printer.ScaleWidth();
    const double H = printer.ScaleHeight();
    // The left margin is a fourteenth of the width, and five columns share the width less a tenth.
    // With W = 14000, x0 = 1000 and step = (14000 − 1400) / 5 = 2520.
    const double x0 = W / 14;
    const double step = (W - W / 10) / 5;
    printer.SetScaleLeft(0);
    printer.SetCurrentX(x0);
    printer.SetCurrentY(H / 32);
    const auto print = [&](const QString &text) {
        printer.SetCurrentX(x0);
        printer.Print(text);
    };
    print(QString());
    print(QString());
    printer.SetFontBold(true);
    print(info.ReportTitle);
    printer.SetFontBold(false);
    print(QString());
    // A month of heights belongs to the port alone, so only its name and range are printed; the
    // other kinds also give the position and the chart:diamond reference.
    if (info.ReportKind != MonthHeightKind) {
        print(QStringLiteral("Position ") + info.LatitudeText + QStringLiteral(", ") + info.LongitudeText +
              QStringLiteral(", Diamond Reference: ") + GeneralNumberText(state.ShownDiamond.chartNumber) + u':' +
              GeneralNumberText(state.ShownDiamond.DiaRef));
        print(info.RefPortName.trimmed() + u' ' + info.RangeSentence);
    } else {
        print(QStringLiteral("Reference Port: ") + info.RefPortName.trimmed() + u' ' + info.RangeSentence);
    }

    // The font size is set before "M" is measured, so the layout's character width matches the
    // size the lines are printed at.
    printer.SetFontSize(7);
    // ListWalk is raised only while ReportLines() is read, here and in copying.
    info.ListWalk = true;
    const QList<PrintedReportLine> layout = LayOutReportForPrint(ReportLines(), printer.TextWidth(QStringLiteral("M")), H);
    for (const PrintedReportLine &line : layout) {
        if (line.NewPageBefore)
            printer.NewPage();
        // Only date lines move the pen to their own height on the page and print bold. The other
        // lines follow on below, in their column.
        if (line.DateLine)
            printer.SetCurrentY(line.PageFraction * H);
        printer.SetCurrentX(x0 + line.Column * step);
        printer.SetFontBold(line.DateLine);
        printer.Print(line.Text);
    }
    info.ListWalk = false;
    lstTides->setCurrentRow(lstTides->count() - 1);

    printer.SetFontBold(false);
    // The footer starts at seven eighths of the page height, after the report.
    printer.SetCurrentY(H * 7 / 8);
    print(QString());
    print(QString());
    print(PrintedOnLine());
    print(ApproximateDataLine());
    print(TimeKindLine(Configuration().PCClockSummerTime != 0));
    for (const QString &line : DataNoticeLines())
        print(line);
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("printer error")), QStringLiteral("Velmora"));
}

void frmDiaInfo::cmdCopy_Click()
{
    DiamondInfoState &info = DiamondInfo();
    info.ListWalk = true;
    QString text;
    for (const QString &line : ReportLines())
        text += line + QStringLiteral("\r\n");
    info.ListWalk = false;
    SetClipboardText(text);
}

void frmDiaInfo::mnuCSV_Click()
{
    const ProgramState &state = State();
    QString error;
    // A failed write is only logged. The marked point is added to the sample points either way.
    if (!AppendSampleDiamond(Startup().DataFolder, DiamondInfo().CsvLine, &error))
        qCWarning(lcStreams) << "SampleDiamonds.csv not written:" << error;
    StreamSamplePoints().append({state.MarkedPoint.Lat, state.MarkedPoint.Lon});
}

void frmDiaInfo::mnuFileAdd_Click()
{
    const QString path = AreaDiamondFilePath(Startup().DataFolder, Configuration().StreamAreaName.text());
    // When the area gives no path, this preset text is the error shown; otherwise
    // AppendTemplateDiamond replaces it.
    QString error = BadFileNameText();
    const auto record = path.isEmpty() ? std::nullopt : AppendTemplateDiamond(path, &error);
    if (!record) {
        Messages::Show(QStringLiteral("An error occurred when trying to add an entry \n") + error);
        return;
    }
    // The new record's number becomes the diamond index, which ShowDiamondEntry uses to look up
    // the entry's id.
    DiamondInfo().DiamondIndex = int16_t(*record);
    ShowDiamondEntry(TemplateDiamond());
}

void frmDiaInfo::ShowDiamondEntry(const Diamond &entry)
{
    const DiamondInfoState &info = DiamondInfo();
    const QList<DiamondStreamRecord> &streams = DiamondStreams();
    // An id is taken only for an index from 1 to one below the size of the stream list; any other
    // index gives an empty id.
    const QString id = info.DiamondIndex >= 1 && info.DiamondIndex < streams.size() ? streams[info.DiamondIndex].Id()
                                                                                     : QString();
    const DiamondEntryLines lines = ShowDiamondEntryLines(entry, RefPortList(), RefPortStates(), id, info.RefPortName);
    lstDiaData->clear();
    lstTides->clear();
    lstTides->addItems(lines.Tides);
    lstDiaData->addItems(lines.Table);
}

} // namespace velmora
