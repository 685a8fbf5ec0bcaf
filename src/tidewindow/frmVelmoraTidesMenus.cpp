// The tide window's menu commands, day buttons and curve read-out.

#include "tidewindow/frmVelmoraTides.h"

#include "core/DateFormat.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/SafeFile.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tides/frmharmedit.h"
#include "tides/frmHCcopy.h"
#include "tidewindow/SunMoon.h"
#include "tidewindow/SunWindows.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TidePortDialogs.h"
#include "tidewindow/TidePrints.h"
#include "tidewindow/TideSettingsDialogs.h"
#include "tidewindow/TideTables.h"
#include "tidewindow/TideWindowState.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

// True only when the configuration's PCClockSummerTime is -1. Every other value, 0 and 1 included,
// counts as no summer time for the sun, copy, print and save helpers below.
bool SummerTime() { return Configuration().PCClockSummerTime == -1; }

// The heading given to Printer::FailureText when a print callback in PrintPage returns false.
const QString kPrinterError = QStringLiteral("Printer error");

} // namespace

// The prompt is the given text, a carriage return, then "before choosing this option", so
// "Calculate suntimes" shows on two lines. Copy, print and save commands use it when their data
// has not been computed yet.
void frmVelmoraTides::NotComputed(const QString &what)
{
    Messages::Show(what + QStringLiteral("\rbefore choosing this option"));
}

// ---- Day buttons and the curve read-out

void frmVelmoraTides::StepDay(int direction)
{
    // StepTideDay moves the window's day by direction (+1 next, -1 previous) within TideYear. When
    // it refuses, only the predicted-years text is shown, and the caption, day list and heights
    // keep the old day.
    TideWindowState &window = TideWindow();
    if (!StepTideDay(direction, window, TideYear(), State())) {
        Messages::Show(PredictedYearsText());
        return;
    }
    // The caption is rebuilt from the new day and month in the startup's detected date format
    // before the heights are predicted, so the caption and the curve show the same day.
    tidedatebox->setText(TideDateCaption(
        TideDateText(window.TideDay, window.TideMonth, TideYear(), Startup().DetectedDateFormat), window.TideDay,
        window.TideMonth, TideYear()));
    // The day list is emptied before the new day's heights are predicted, so the old day's entries
    // do not stay beside them.
    daystide1->clear();
    PredictHeights(window.TideWindowDay);
}

void frmVelmoraTides::Nextday_Click() { StepDay(+1); }
void frmVelmoraTides::Previousday_Click() { StepDay(-1); }

void frmVelmoraTides::Picture1_MouseDown()
{
    TideWindowState &window = TideWindow();
    // Toggles the freeze flag: 0 becomes 1, and any other value becomes 0. While the flag is 1,
    // Picture1_MouseMove returns at once, so the read-out keeps the values it had at the click.
    window.ReadoutFrozen = window.ReadoutFrozen == 0 ? 1 : 0;
    // The label names what the next click will do, not the present state.
    lblmousestatus->setText(window.ReadoutFrozen == 1 ? QStringLiteral("(Click mouse to unfreeze)")
                                                      : QStringLiteral("(Click mouse to freeze)"));
}

// hours is the pointer's position along the curve, in hours of the day. The readout supplies the
// time and height text. The rate, cursor line and layer values follow only when readout.Rate is
// set.
void frmVelmoraTides::Picture1_MouseMove(double hours)
{
    const TideWindowState &window = TideWindow();
    if (window.ReadoutFrozen == 1)
        return;
    const TidePredictionTables &tables = TidePrediction();
    const CurveReadout readout = ReadoutAt(tables, hours);
    timeval->setText(readout.TimeText);
    // In layers mode (LayersMode not 0), the height box is not taken from the readout. It gets the
    // layers' sum further down, and only when a rate is present.
    if (window.LayersMode == 0)
        hiteval->setText(readout.HeightText);
    // Without a rate, the method stops here. The time, and in plain mode the height, are already
    // updated, but no cursor line is drawn and the rate or layer labels keep their old text.
    if (!readout.Rate)
        return;
    // One red vertical line, 1 wide, at x = hours, from AxisTop to AxisBottom of the curve's axes.
    Picture1->SetPassingLines({{hours, window.AxisTop, hours, window.AxisBottom, QColor(255, 0, 0), 1}});
    if (window.LayersMode == 0) {
        lblrate->setText(RateLabelText(readout));
        return;
    }
    // The seven layer texts go into m_heights[0] to m_heights[6] in this fixed order, so m_heights
    // must hold at least seven labels. The sum goes to both the sum label and the height box.
    const LayerReadout layers = LayerReadoutAt(tables, readout.Point);
    const QString texts[7] = {layers.Z0, layers.M2, layers.S2, layers.K1, layers.O1, layers.f4, layers.f6};
    for (int c = 0; c < 7; ++c)
        m_heights[size_t(c)]->setText(texts[c]);
    lblSumHt->setText(layers.Sum);
    hiteval->setText(layers.Sum);
}

// ---- Date, port and area

void frmVelmoraTides::mnutidedate_Click()
{
    // Whatever the dialog returns, sunrise and sunset are recomputed from the window's port
    // position, day, month, port zone offset and summer-time flag, and stored in the window state.
    frmTidesTimeDate dialog(*this);
    dialog.exec();
    TideWindowState &window = TideWindow();
    const SunEvents sun = SunRiseSetTwilights(window.TidePortLatitude, window.TidePortLongitude, window.TideDay,
                                              window.TideMonth, TideYear(), window.PortZoneOffset, SummerTime());
    window.SunriseTime = sun.Sunrise;
    window.SunsetTime = sun.Sunset;
}

void frmVelmoraTides::mnuPortList_Click()
{
    // The curve is redrawn after the port dialog closes, whether or not a port was chosen.
    frmPortName dialog(*this, State().AppDataFolder);
    dialog.exec();
    plotting();
}

void frmVelmoraTides::mnuArea_Click()
{
    // The sea area dialog comes first, then the port dialog to pick a port in that area. The ports
    // file is reloaded only after the redraw.
    frmTidesSeaArea area(m_programFolder, State().AppDataFolder, this);
    area.exec();
    frmPortName port(*this, State().AppDataFolder);
    port.exec();
    plotting();
    LoadPortsFile(m_programFolder);
}

// ---- The month

void frmVelmoraTides::mnumonth_Click()
{
    TideWindowState &window = TideWindow();
    // The list is hidden while it is resized and refilled, and shown again at the end.
    monthspredictions->hide();
    const QRect picture = Picture1->geometry();
    // Height is chosen so the list's bottom sits half a Next day button below the picture.
    // QRect::bottom is top+height-1, hence the +1. Example: picture bottom 400, list y 100, button
    // height 24 gives 400+1-100+12 = 313.
    monthspredictions->resize(monthspredictions->width(),
                              picture.bottom() + 1 - monthspredictions->y() + Nextday->height() / 2);
    // Showing the month turns layers mode off. This sets the menu check, LayersMode and the level
    // controls the same way as the off branch of mnuLayersShow_Click.
    mnuLayersShow->setChecked(false);
    window.LayersMode = 0;
    HideLevelControls();
    QString error;
    // The table lines are shown even when an error is reported. The error message follows after
    // the list is filled.
    const QStringList lines = MonthTableLines(m_programFolder, Configuration(), window.TidePortName, window.TideMonth,
                                              TideYear(), &error);
    monthspredictions->clear();
    monthspredictions->addItems(lines);
    if (!error.isEmpty())
        Messages::Show(error);
    // ClockHours is set from the present time before the heights are predicted.
    window.ClockHours = ClockHoursOf(PresentTime().time());
    PredictHeights(window.TideWindowDay);
    monthspredictions->show();
}

void frmVelmoraTides::mnusunrise_Click()
{
    TideWindowState &window = TideWindow();
    // The month's lunar phases are stored in the window state before the sunrise dialog opens, so
    // the dialog can use them.
    window.Moon = LunarPhasesOfMonth(window.TideMonth, TideYear());
    Frmsunrise sunrise(*this);
    sunrise.exec();
    plotting();
}

// ---- Clipboard

void frmVelmoraTides::mnuCopyDaysTides_Click() { SetClipboardText(DayTidesCopyText(TideWindow(), SummerTime())); }

void frmVelmoraTides::mnuCopyMonth_Click()
{
    // An empty result means the month has not been computed, and the user is prompted instead of
    // the clipboard changing.
    if (const auto text = MonthTidesCopyText(MonthLines(), TideWindow(), TideYear(), SummerTime()))
        SetClipboardText(*text);
    else
        NotComputed(QStringLiteral("Calculate a months tides"));
}

void frmVelmoraTides::mnuCopySunTimes_Click() { SetClipboardText(SunTimesCopyText(TideWindow(), TideYear())); }

// ---- Configure and maintenance

void frmVelmoraTides::mnuoutputoptions_Click()
{
    frmTideOptions options(*this, State().AppDataFolder);
    options.exec();
    // After the options dialog, the stored month table is cleared and the form reloaded, whatever
    // the dialog returned.
    ClearMonthTable(TideMonthTable());
    Form_Load();
}

void frmVelmoraTides::mnuchartdepth_Click()
{
    frmChartdepth depth(*this);
    // The chart depth dialog is followed by a redraw and then a full Form_Load.
    depth.exec();
    plotting();
    Form_Load();
}

namespace {

// The editors of harmonic constants can leave the window's port state naming the port last
// edited; the window's port is the configured one.
void RereadWindowPort(const QString &programFolder, QLabel *portbox)
{
    QString error;
    // On a failed read, the message is shown, and the label still shows whatever TidePortName
    // holds after the attempt.
    if (!LoadTideWindowPort(programFolder, Configuration(), TideWindow(), &error))
        Messages::Show(QStringLiteral("The tide window's port could not be read: ") + error);
    portbox->setText(QStringLiteral("Port    : ") + TideWindow().TidePortName);
}

} // namespace

void frmVelmoraTides::mnucopyconstants_Click()
{
    frmHCcopy copy(m_programFolder, this);
    copy.exec();
    // The port is re-read before the redraw, so the curve is drawn for the configured port and not
    // the last one copied.
    RereadWindowPort(m_programFolder, portbox);
    plotting();
}

void frmVelmoraTides::mnumaintainfile_Click()
{
    frmharmedit editor(m_programFolder, State().AppDataFolder, Configuration(), this);
    editor.exec();
    // As after copying, the configured port is read back before plotting, since the editor may
    // leave another port in the window state.
    RereadWindowPort(m_programFolder, portbox);
    plotting();
}

void frmVelmoraTides::mnuLayersShow_Click()
{
    TideWindowState &window = TideWindow();
    // Toggles layers mode. The menu check, LayersMode and the level controls change together, so
    // they always agree.
    if (window.LayersMode == 0) {
        mnuLayersShow->setChecked(true);
        window.LayersMode = 1;
        showlevelcontrols();
    } else {
        mnuLayersShow->setChecked(false);
        window.LayersMode = 0;
        HideLevelControls();
    }
    monthspredictions->hide();
    // The day-of-year is settled from the window's day and month before the caption and prediction
    // use it.
    RollTideDayOfYear(window, TideYear());
    // Unlike StepDay, this passes true as the date text's extra argument.
    tidedatebox->setText(TideDateCaption(
        TideDateText(window.TideDay, window.TideMonth, TideYear(), Startup().DetectedDateFormat, true),
        window.TideDay, window.TideMonth, TideYear()));
    daystide1->clear();
    QString error;
    // Only UnusableHeights shows the error. For every other result, the day list caption, plot and
    // time cursor are still refreshed, in that order.
    if (PredictTideWindowDay(m_programFolder, Configuration(), window.TideDayOfYear, TideYear(), window,
                             TidePrediction(), &error)
        == DayPredictionResult::UnusableHeights)
        Messages::Show(error);
    SetDayList(window.DayListCaption);
    plotting();
    drawtimecursor();
}

// ---- Prints

void frmVelmoraTides::PrintPage(const std::function<bool(Printer &)> &print)
{
    // Wait cursors stay on while the callback runs. The Printer lives only in the inner block, so
    // it is destroyed before the cursors are restored and any failure is shown.
    setCursor(Qt::WaitCursor);
    Picture1->setCursor(Qt::WaitCursor);
    bool printed = false;
    {
        Printer printer;
        printed = print(printer);
    }
    unsetCursor();
    // The picture always gets the cross cursor back, not whatever cursor it had before.
    Picture1->setCursor(Qt::CrossCursor);
    if (!printed)
        Messages::Show(Printer::FailureText(kPrinterError));
    // The window is redrawn after every print attempt, failed or not.
    plotting();
}

void frmVelmoraTides::mnudayprint_Click()
{
    // Any answer but Yes returns without printing.
    if (Messages::Ask(QStringLiteral("Print curve?"), MessageButtons::YesNo, QStringLiteral("Print"))
        != MessageAnswer::Yes)
        return;
    PrintPage([this](Printer &printer) {
        return PrintTideCurve(printer, TidePrediction(), Configuration(), portbox->text(), tidedatebox->text(),
                              TideWindow().DayListCaption);
    });
}

void frmVelmoraTides::mnuhrprint_Click()
{
    if (Messages::Ask(QStringLiteral("Print rise at 10 minute intervals?"), MessageButtons::YesNo,
                      QStringLiteral("Print"))
        != MessageAnswer::Yes)
        return;
    PrintPage([this](Printer &printer) {
        // The hourly print uses the stored copy of the day's curve, the port and date captions,
        // and the configured curve option.
        return PrintHourlyDetails(printer, TideWindow().DayCurveCopy, portbox->text(), tidedatebox->text(),
                                  Configuration().TideCurveOption, SummerTime());
    });
}

void frmVelmoraTides::mnumonthprint_Click()
{
    // The question is asked before the check that a month has been computed.
    if (Messages::Ask(QStringLiteral("Print Months Tide Table?"), MessageButtons::YesNo,
                      QStringLiteral("Print Monthly Calculation"))
        != MessageAnswer::Yes)
        return;
    const QStringList lines = MonthLines();
    if (!MonthComputed(lines)) {
        NotComputed(QStringLiteral("Calculate a months tides"));
        return;
    }
    // The list's last row is selected before printing.
    monthspredictions->setCurrentRow(monthspredictions->count() - 1);
    // lines is captured by reference. PrintPage calls the callback before returning, while lines
    // still exists.
    PrintPage([&lines](Printer &printer) {
        return PrintMonthTable(printer, lines, TideWindow().TidePortName, TideYear(), Configuration().TideCurveOption,
                               SummerTime());
    });
}

void frmVelmoraTides::mnusunprint_Click()
{
    const TideWindowState &window = TideWindow();
    // Unlike the month print, the computed check comes before the question.
    if (!window.Sun.Computed()) {
        NotComputed(QStringLiteral("Calculate suntimes"));
        return;
    }
    if (Messages::Ask(QStringLiteral("Print Sun and Lunar times?"), MessageButtons::YesNo,
                      QStringLiteral("Monthly Calculation"))
        != MessageAnswer::Yes)
        return;
    PrintPage([&window](Printer &printer) {
        // When the month has no day count, value_or(0) passes 0 days to the print.
        return PrintSunTimes(printer, window.Sun, DaysInTideMonth(window.TideMonth, TideYear()).value_or(0),
                             window.Moon, SummerTime());
    });
}

// ---- Text saves

void frmVelmoraTides::SaveText(const QString &title, const QString &suggested, const QByteArray &content)
{
    // The dialog opens in the program folder with a .txt filter. A cancelled dialog (no value) or
    // an empty path returns without a message.
    const auto path = FileDialogs::GetSaveFileName(
        this, {title, m_programFolder, suggested, QStringLiteral("Tables (*.txt)")});
    if (!path || path->isEmpty())
        return;
    // An existing file is overwritten only after a Yes. Any other answer returns without writing.
    if (QFileInfo::exists(*path)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    QString error;
    // On failure, the message carries the error text from WriteFileSafely.
    if (!WriteFileSafely(*path, content, &error))
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + error);
}

void frmVelmoraTides::mnusaveday_Click()
{
    // The wait cursor covers only building the text, and is restored before the save dialog opens.
    setCursor(Qt::WaitCursor);
    const QByteArray content = HourlyDetailsText(portbox->text(), tidedatebox->text(), TideWindow().DayCurveCopy);
    unsetCursor();
    SaveText(QStringLiteral("Save hourly details"), QString(), content);
}

void frmVelmoraTides::mnusavesun_Click()
{
    const TideWindowState &window = TideWindow();
    if (!window.Sun.Computed()) {
        NotComputed(QStringLiteral("Calculate a months suntimes"));
        return;
    }
    // The text holds as many days as DaysInTideMonth gives, or 0 when it gives none.
    SaveText(QStringLiteral("Save Sun's Data To Text File"), QString(),
             SunTimesText(window.Sun, DaysInTideMonth(window.TideMonth, TideYear()).value_or(0)));
}

void frmVelmoraTides::mnusavmonth_Click()
{
    const TideWindowState &window = TideWindow();
    const QStringList lines = MonthLines();
    if (!MonthComputed(lines)) {
        // This command shows its own information-icon message rather than NotComputed.
        Messages::Show(QStringLiteral("Calculate a months tides\rbefore choosing this option"), Messages::DefaultTitle(),
                       MessageIcon::Information);
        return;
    }
    // The suggested file name is built from the port name, month and year.
    SaveText(QStringLiteral("Save Months Tides To Text File"),
             MonthTableFileName(window.TidePortName, window.TideMonth, TideYear()), MonthTableText(lines));
}

} // namespace velmora
