/*
 * Builds the tide window's two modal dialogs and carries their choices into that window and the
 * shared tide state. In the date dialog, the day, month and year lists fill three text boxes. O.K.
 * parses those boxes with ReadEnteredDate and, when they form a date, writes the date caption,
 * applies the date to TideWindow() and predicts heights again. The options dialog starts from
 * Configuration() and saves its edits through SaveConfigurationReread. It then clears the month
 * table and list, reloads the window's day from the present time and redraws. Both dialogs reach
 * the frmVelmoraTides they were given directly, through its widgets and procedures.
 */
#include "tidewindow/TideSettingsDialogs.h"

#include "core/Calendar.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tidewindow/frmVelmoraTides.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideDialogSupport.h"
#include "tidewindow/TideTables.h"
#include "tidewindow/TideWindowState.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A caption built from a line edit: read-only and without a frame, so it shows fixed text and
// takes no typing.
QLineEdit *Heading(const QString &text, const char *name, QWidget *parent)
{
    auto *box = Named(new QLineEdit(text, parent), name);
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}

} // namespace

// ---- frmTidesTimeDate

frmTidesTimeDate::frmTidesTimeDate(frmVelmoraTides &tideWindow) : QDialog(&tideWindow), m_tideWindow(tideWindow)
{
    setObjectName(QStringLiteral("frmTidesTimeDate"));
    setWindowTitle(QStringLiteral("Date Entry"));
    auto *grid = new QGridLayout(this);
    // The caption's words are spaced with blanks to sit over the three list columns; it spans all
    // three grid columns.
    grid->addWidget(Heading(QStringLiteral("Day         Month               Year"), "Text1", this), 0, 0, 1, 3);
    daylist = Named(new QListWidget(this), "daylist");
    monthlist = Named(new QListWidget(this), "monthlist");
    yearlist = Named(new QListWidget(this), "yearlist");
    grid->addWidget(daylist, 1, 0);
    grid->addWidget(monthlist, 1, 1);
    grid->addWidget(yearlist, 1, 2);
    selectedday = Named(new QLineEdit(this), "selectedday");
    selectedmonth = Named(new QLineEdit(this), "selectedmonth");
    selectedyear = Named(new QLineEdit(this), "selectedyear");
    grid->addWidget(selectedday, 2, 0);
    grid->addWidget(selectedmonth, 2, 1);
    grid->addWidget(selectedyear, 2, 2);
    grid->addWidget(Heading(QStringLiteral("     Selected Date"), "Text2", this), 3, 0, 1, 2);
    Predictedday = Named(new QLineEdit(this), "Predictedday");
    Predictedday->setReadOnly(true);
    grid->addWidget(Predictedday, 3, 2);
    date1ok = Named(new QPushButton(QStringLiteral(" O.K."), this), "date1ok");
    datecancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "datecancel");
    grid->addWidget(date1ok, 4, 1);
    grid->addWidget(datecancel, 4, 2);

    // Every opening starts from today, whatever date the tide window shows.
    const QDate today = PresentTime().date();
    // Month and weekday names are always English, whatever the system locale, so the month box
    // gets the same names the month list offers.
    const QLocale english(QLocale::English);
    selectedday->setText(QString::number(today.day()));
    selectedmonth->setText(english.monthName(today.month(), QLocale::LongFormat));
    selectedyear->setText(QString::number(today.year()));
    Predictedday->setText(u'(' + english.dayName(today.dayOfWeek(), QLocale::LongFormat) + u')');
    // The current year and the 50 after it, 51 rows. Items carry a leading blank and two trailing
    // ones, and list_Click copies that padded text into the box as it is.
    for (int year = today.year(); year <= today.year() + 50; ++year)
        yearlist->addItem(u' ' + QString::number(year) + QStringLiteral("  "));
    // Every month offers days 1 to 31; a day the month lacks, such as 31 with a 30-day month, is
    // caught only when the boxes are read.
    for (int day = 1; day <= 31; ++day)
        daylist->addItem(u' ' + QString::number(day) + QStringLiteral("  "));
    for (int month = 1; month <= 12; ++month)
        monthlist->addItem(english.monthName(month, QLocale::LongFormat));

    // The date boxes, which O.K. reads, follow the lists' selected rows however they moved.
    FollowSelectedRow(daylist, [this](int) { list_Click(daylist, selectedday); });
    FollowSelectedRow(monthlist, [this](int) { list_Click(monthlist, selectedmonth); });
    FollowSelectedRow(yearlist, [this](int) { list_Click(yearlist, selectedyear); });
    // Cancel only rejects, so the tide window and its state are left as they were.
    connect(date1ok, &QPushButton::clicked, this, &frmTidesTimeDate::date1ok_Click);
    connect(datecancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    CentreOnScreen(this);
}

// Leaves the box unchanged when the list has no current item, then recomputes the weekday from all
// three boxes, so a change in any one list updates it.
void frmTidesTimeDate::list_Click(QListWidget *list, QLineEdit *box)
{
    if (list->currentItem())
        box->setText(list->currentItem()->text());
    showWeekday();
}

// The weekday box goes blank whenever the three boxes do not read as a date, for example 31 with a
// 30-day month.
void frmTidesTimeDate::showWeekday()
{
    const auto date = ReadEnteredDate(selectedday->text(), selectedmonth->text(), selectedyear->text());
    Predictedday->setText(date ? u'(' + WeekdayName(date->day, date->month, date->year) + u')' : QString());
}

// The order matters: the sun table is cleared first. On a date that does not read, the method
// returns without accept(), so the dialog stays open for correction.
void frmTidesTimeDate::date1ok_Click()
{
    TideWindowState &window = TideWindow();
    // The sun table belonged to the date shown before; it goes whether or not the new one reads.
    window.Sun.Clear();
    const auto date = ReadEnteredDate(selectedday->text(), selectedmonth->text(), selectedyear->text());
    if (!date) {
        Predictedday->clear();
        // A year beyond the predictions is said; other dates that do not exist only lose their
        // weekday, as a list click shows.
        if (IsUnpredictedYear(selectedyear->text()))
            Messages::Show(PredictedYearsText());
        return;
    }
    const QString weekday = WeekdayName(date->day, date->month, date->year);
    Predictedday->setText(u'(' + weekday + u')');
    // The caption's day, month and year order comes from the date format detected at startup,
    // followed by the weekday in brackets.
    m_tideWindow.tidedatebox->setText(QStringLiteral("Date   : ")
                                      + ChosenDateText(selectedday->text(), selectedmonth->text(),
                                                       selectedyear->text(), Startup().DetectedDateFormat)
                                      + QStringLiteral(" (") + weekday + u')');
    // ApplyChosenDate must run before PredictHeights, which is handed window.TideWindowDay after
    // the date has been applied.
    ApplyChosenDate(*date, window, TideYear(), State());
    // The day list and the month list are emptied because they hold results for the date shown
    // before.
    m_tideWindow.daystide1->clear();
    m_tideWindow.PredictHeights(window.TideWindowDay);
    m_tideWindow.ClearMonthList();
    // Reached only on the success path; only a date that reads closes the dialog as accepted.
    accept();
}

// ---- frmTideOptions

frmTideOptions::frmTideOptions(frmVelmoraTides &tideWindow, const QString &appDataFolder)
    : QDialog(&tideWindow), m_tideWindow(tideWindow), m_appDataFolder(appDataFolder)
{
    // The widgets are laid out in three group boxes: draught and clearance, summer time, and
    // display option. The O.K. and Cancel buttons go in a row below them.
    setObjectName(QStringLiteral("frmTideOptions"));
    setWindowTitle(QStringLiteral("Tide Configurations Settings"));
    auto *layout = new QVBoxLayout(this);

    auto *frame3 = Named(new QGroupBox(QStringLiteral("Draft and Under Keel Clearance"), this), "Frame3");
    auto *grid3 = new QGridLayout(frame3);
    grid3->addWidget(Named(new QLabel(QStringLiteral("Vessel Draft"), frame3), "Label3"), 0, 0);
    draughttext = Named(new QLineEdit(frame3), "draughttext");
    grid3->addWidget(draughttext, 0, 1);
    grid3->addWidget(Named(new QLabel(QStringLiteral("M"), frame3), "Label4"), 0, 2);
    grid3->addWidget(Named(new QLabel(QStringLiteral("Under Keel Clearance"), frame3), "draftlabel"), 1, 0);
    ukctext = Named(new QLineEdit(frame3), "ukctext");
    grid3->addWidget(ukctext, 1, 1);
    grid3->addWidget(Named(new QLabel(QStringLiteral("M"), frame3), "Label1"), 1, 2);
    layout->addWidget(frame3);

    auto *frame2 = Named(new QGroupBox(QStringLiteral("Daylight Savings (This affects the entire program)"), this),
                         "Frame2");
    auto *box2 = new QVBoxLayout(frame2);
    optNonDaylightsavings = Named(new QRadioButton(QStringLiteral("Results Displayed for Standard Time"), frame2),
                                  "optNonDaylightsavings");
    optDaylightSavings =
        Named(new QRadioButton(QStringLiteral("Results Adjusted for Summer Time "), frame2), "optDaylightSavings");
    box2->addWidget(optNonDaylightsavings);
    box2->addWidget(optDaylightSavings);
    layout->addWidget(frame2);

    auto *frame1 = Named(new QGroupBox(QStringLiteral("Display Options"), this), "Frame1");
    auto *grid1 = new QGridLayout(frame1);
    Option1 = Named(new QRadioButton(QStringLiteral("Heights to chart datum only"), frame1), "Option1");
    Option2 = Named(new QRadioButton(QStringLiteral("Heights to include users charted depth"), frame1), "Option2");
    Option3 = Named(new QRadioButton(QStringLiteral("As above with allowance for Draught and Under Keel clearance  "),
                                     frame1),
                    "Option3");
    grid1->addWidget(Option1, 0, 0);
    grid1->addWidget(Option2, 1, 0);
    grid1->addWidget(Option3, 2, 0);
    grid1->addWidget(Named(new QLabel(QStringLiteral("(Second dotted curve)"), frame1), "Label2"), 2, 1);
    layout->addWidget(frame1);

    auto *buttons = new QHBoxLayout;
    optionsok = Named(new QPushButton(QStringLiteral("O.K."), this), "optionsok");
    Command1 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    buttons->addWidget(optionsok);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // Only PCClockSummerTime == -1 checks summer time; any other stored value checks standard
    // time. TideCurveOption 2 or 3 pick those buttons, and any other value, 0 included, picks
    // Option1.
    const ConfigurationRecord &config = Configuration();
    (config.PCClockSummerTime == -1 ? optDaylightSavings : optNonDaylightsavings)->setChecked(true);
    draughttext->setText(ShortestText(config.Draught));
    ukctext->setText(ShortestText(config.UnderKeelClearance));
    (config.TideCurveOption == 2 ? Option2 : config.TideCurveOption == 3 ? Option3 : Option1)->setChecked(true);

    connect(optionsok, &QPushButton::clicked, this, &frmTideOptions::optionsok_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    CentreOverTideWindow(this, &tideWindow);
}

// The base handler runs first, so the dialog keeps its normal double-click behaviour before the
// menus are shown.
void frmTideOptions::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
    m_tideWindow.mnumaintenance->setVisible(true);
    m_tideWindow.mnuAdvanced->setVisible(true);
}

void frmTideOptions::optionsok_Click()
{
    const bool summerTime = optDaylightSavings->isChecked();
    // Gives 0 only when no display button is checked; in that case the lambda below leaves the
    // stored TideCurveOption as it was.
    const int option = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 0;
    const float draught = ReadTypedMetres(draughttext->text());
    const float clearance = ReadTypedMetres(ukctext->text());
    QString error;
    // The lambda edits the record that is saved: summer time is stored as -1 or 0, and the draught
    // and clearance are read from the boxes as metres.
    if (!SaveConfigurationReread(m_appDataFolder, Configuration(),
                                 [&](ConfigurationRecord &r) {
                                     r.PCClockSummerTime = summerTime ? -1 : 0;
                                     if (option != 0)
                                         r.TideCurveOption = int16_t(option);
                                     r.Draught = draught;
                                     r.UnderKeelClearance = clearance;
                                 },
                                 &error)) {
        // The settings still apply for this run; only keeping them failed.
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + error);
    }
    // Read again after the save, so the caption and disclaimer below use the new values.
    const ConfigurationRecord &config = Configuration();
    // Draught, clearance, curve option and summer time all change the predictions, so the cached
    // month table and its list are dropped.
    ClearMonthTable(TideMonthTable());
    m_tideWindow.ClearMonthList();
    // HomePortName is a fixed byte field: it is decoded, cut at the first NUL and padded to 128
    // characters.
    m_tideWindow.portbox->setText(QStringLiteral("Port    : ")
                                  + TrimAtNul(DecodeFixedText(config.HomePortName.bytes())).leftJustified(128));
    m_tideWindow.daystide1->clear();
    // The prediction time's day, which the chart window's clock and date entry set.
    TideWindowState &window = TideWindow();
    LoadTideWindowDate(window, TideYear(), State(), PresentTime().date());
    m_tideWindow.PredictHeights(window.TideWindowDay);
    // DisclaimerText ends its lines with CR LF; the label gets plain LF line breaks.
    m_tideWindow.disclaimer->setText(
        DisclaimerText(config.PCClockSummerTime == -1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    accept();
}

} // namespace velmora
