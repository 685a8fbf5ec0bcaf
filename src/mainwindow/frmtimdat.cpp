/*
 * A dialog that sets the prediction date and time. Picks in the day, month and year lists copy
 * their text into the boxes above them, and the hour and minute lists rebuild the time box. The
 * weekday label is recomputed from the three boxes through ReadEnteredDate after every pick or
 * typed change. Form_Load runs once from the constructor and fills the lists from the present
 * moment. OK checks the time first and then the date; only when both are valid does it write the
 * state and refresh the tides, and otherwise the dialog stays open.
 */
#include "mainwindow/frmtimdat.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "mainwindow/ChartTime.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Beep.h"
#include "platform/KeyFilter.h"
#include "platform/Messages.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "tides/RefPortCurves.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace velmora {

namespace {

// Creates a list with an object name, so it can be found by that name.
QListWidget *List(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Creates a line edit named the same way.
QLineEdit *Box(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A day or year as the lists show it: one blank, the number, two blanks.
QString ListNumber(int n)
{
    // For example, 7 gives " 7  ". A pick copies this padded text into the box as it stands.
    return QLatin1Char(' ') + QString::number(n) + QStringLiteral("  ");
}

} // namespace

frmtimdat::frmtimdat(const QString &programFolder, QWidget *parent) : QDialog(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmtimdat"));
    setWindowTitle(QStringLiteral("Date Entry"));

    txtSelTime = Box(this, "txtSelTime");
    // Every key typed into the time box is screened first by eventFilter.
    txtSelTime->installEventFilter(this);
    lstHours = List(this, "lstHours");
    lstmins = List(this, "lstmins");
    daylist = List(this, "daylist");
    monthlist = List(this, "monthlist");
    yearlist = List(this, "yearlist");
    selectedday = Box(this, "selectedday");
    selectedmonth = Box(this, "selectedmonth");
    selectedyear = Box(this, "selectedyear");
    Predictedday = Box(this, "Predictedday");
    // Read-only, so only ShowWeekday and date1ok_Click write it.
    Predictedday->setReadOnly(true);
    auto *heading = Box(this, "Text1");
    heading->setText(QStringLiteral("Day         Month               Year"));
    heading->setReadOnly(true);
    auto *timeLabel = new QLabel(QStringLiteral("Selected Time"), this);
    timeLabel->setObjectName(QStringLiteral("Label1"));
    auto *dateLabel = new QLabel(QStringLiteral("Selected Date"), this);
    dateLabel->setObjectName(QStringLiteral("Label2"));
    date1ok = new QPushButton(QStringLiteral("OK"), this);
    date1ok->setObjectName(QStringLiteral("date1ok"));
    datecancel = new QPushButton(QStringLiteral("Cancel"), this);
    datecancel->setObjectName(QStringLiteral("datecancel"));
    // With neither button acting as the default, Enter typed in a box clicks neither OK nor
    // Cancel.
    date1ok->setAutoDefault(false);
    datecancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(timeLabel, 0, 0, 1, 2);
    grid->addWidget(txtSelTime, 1, 0, 1, 2);
    grid->addWidget(lstHours, 2, 0);
    grid->addWidget(lstmins, 2, 1);
    grid->addWidget(dateLabel, 0, 2, 1, 3);
    grid->addWidget(heading, 1, 2, 1, 3);
    grid->addWidget(selectedday, 2, 2);
    grid->addWidget(selectedmonth, 2, 3);
    grid->addWidget(selectedyear, 2, 4);
    grid->addWidget(daylist, 3, 2);
    grid->addWidget(monthlist, 3, 3);
    grid->addWidget(yearlist, 3, 4);
    grid->addWidget(Predictedday, 4, 2, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(date1ok);
    buttons->addWidget(datecancel);
    grid->addLayout(buttons, 5, 0, 1, 5);
    grid->setRowStretch(3, 1);

    // currentRowChanged also fires on setCurrentRow, so the rows Form_Load sets run these slots
    // too.
    connect(daylist, &QListWidget::currentRowChanged, this, &frmtimdat::daylist_Click);
    connect(monthlist, &QListWidget::currentRowChanged, this, &frmtimdat::monthlist_Click);
    connect(yearlist, &QListWidget::currentRowChanged, this, &frmtimdat::yearlist_Click);
    connect(lstHours, &QListWidget::currentRowChanged, this, &frmtimdat::lstHours_Click);
    connect(lstmins, &QListWidget::currentRowChanged, this, &frmtimdat::lstmins_Click);
    // A date typed into the boxes shows its weekday as a picked one does; a text on its way to a
    // date (the "D" of "Dec") only empties the weekday, without the beep of a list click.
    for (QLineEdit *box : {selectedday, selectedmonth, selectedyear})
        connect(box, &QLineEdit::textEdited, this, [this] { ShowWeekday(false); });
    connect(date1ok, &QPushButton::clicked, this, &frmtimdat::date1ok_Click);
    connect(datecancel, &QPushButton::clicked, this, &frmtimdat::datecancel_Click);

    // Runs only after every widget and connection exists, because setting rows there fires the
    // slots.
    Form_Load();
}

void frmtimdat::Form_Load()
{
    // Centred on the primary screen. A 1920x1080 screen puts the 520x360 dialog at 700, 360.
    resize(520, 360);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    // Always the present, never the prediction time in force.
    const QDateTime now = PresentTime();
    // This "hh:mm" text is soon replaced when the rows are set below. For example, 09:05 ends up
    // as "9:05".
    txtSelTime->setText(now.time().toString(QStringLiteral("hh:mm")));
    const QDate today = now.date();
    selectedday->setText(QString::number(today.day()));
    // Months run from 1 and dayOfWeek from 1 (Monday) to 7 (Sunday), so both tables are read from
    // index 0.
    selectedmonth->setText(QLatin1String(MonthNames[size_t(today.month() - 1)]));
    selectedyear->setText(QString::number(today.year()));
    Predictedday->setText(QLatin1Char('(') + QLatin1String(WeekdayNames[size_t(today.dayOfWeek() - 1)])
                          + QLatin1Char(')'));

    // 51 entries, this year first.
    for (int year = today.year(); year <= today.year() + 50; ++year)
        yearlist->addItem(ListNumber(year));
    for (const char *month : MonthNames)
        monthlist->addItem(QLatin1String(month));
    // Every month is offered 31 days. A day the month lacks is left for ReadEnteredDate to reject.
    for (int day = 1; day <= 31; ++day)
        daylist->addItem(ListNumber(day));
    for (int hour = 0; hour < 24; ++hour)
        lstHours->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    for (int minute = 0; minute < 60; ++minute)
        lstmins->addItem(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
    // Minutes are set first, while the hour list has no row. lstHours_Click counts that missing
    // row (-1) as hour 0, and setting the hour row next writes the right text.
    lstmins->setCurrentRow(now.time().minute());
    lstHours->setCurrentRow(now.time().hour());
}

// currentItem is null when the list has no row; the box then keeps its text, but the weekday is
// still recomputed.
void frmtimdat::TakeListItem(QListWidget *list, QLineEdit *box)
{
    if (const QListWidgetItem *item = list->currentItem())
        box->setText(item->text());
    ShowWeekday(true);
}

// Only list picks beep on an incomplete date. Typing clears the weekday silently, because a
// half-typed date is expected.
void frmtimdat::ShowWeekday(bool beepWhenNoDate)
{
    const auto date = ReadEnteredDate(selectedday->text(), selectedmonth->text(), selectedyear->text());
    if (date) {
        Predictedday->setText(QLatin1Char('(') + WeekdayName(*date) + QLatin1Char(')'));
    } else {
        Predictedday->clear();
        if (beepWhenNoDate)
            Beeps::Beep();
    }
}

void frmtimdat::daylist_Click()
{
    TakeListItem(daylist, selectedday);
}

void frmtimdat::monthlist_Click()
{
    TakeListItem(monthlist, selectedmonth);
}

void frmtimdat::yearlist_Click()
{
    TakeListItem(yearlist, selectedyear);
}

// The text is built from both lists' rows, not from the box. Rows 14 and 5 give "14:05", and rows
// 7 and 5 give "7:05", with the hour unpadded.
void frmtimdat::lstHours_Click()
{
    const int hour = std::max(0, lstHours->currentRow());
    const int minute = std::max(0, lstmins->currentRow());
    txtSelTime->setText(QString::number(hour) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
}

// A minute pick rebuilds the whole time the same way.
void frmtimdat::lstmins_Click()
{
    lstHours_Click();
}

void frmtimdat::date1ok_Click()
{
    const TimeEntry time = ReadEnteredTime(txtSelTime->text());
    // A text that is not a time gets a message with an example. A time out of range gets a beep as
    // well as a message.
    if (time.check == TimeEntryCheck::NotATime) {
        Messages::Show(QStringLiteral("Please enter a valid time i.e. 12:35"));
        return;
    }
    if (time.check == TimeEntryCheck::OutOfRange) {
        Beeps::Beep();
        Messages::Show(QStringLiteral("Please enter a valid time"));
        return;
    }
    const auto date = ReadEnteredDate(selectedday->text(), selectedmonth->text(), selectedyear->text());
    // A bad date empties the weekday and beeps, with no message, and the dialog stays open.
    if (!date) {
        Predictedday->clear();
        Beeps::Beep();
        return;
    }
    ProgramState &state = State();
    // The state is written before the animation menus are disabled and the tides are recomputed.
    ApplyEnteredTime(state, ChartWindow(), *date, time.hour, time.minute, txtSelTime->text());
    Chart().AnimateMenusDisable();
    InitialiseTides(m_programFolder, RefPortList());
    // UpdateRefPortStates may be unset; it is then skipped and the dialog still closes.
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(true, state.SelectedTimeOfDay);
    accept();
}

void frmtimdat::datecancel_Click()
{
    reject();
}

bool frmtimdat::eventFilter(QObject *watched, QEvent *event)
{
    // The time box takes digits and ":"; keys that type nothing (Backspace, arrows, Delete, Tab)
    // and the shortcuts (Ctrl+A, Ctrl+V) edit it as usual; any other character, Alt held or not,
    // is dropped with a beep.
    if (watched == txtSelTime && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys that type no character are never screened, so editing keys keep working.
        if (!TypesNoCharacter(*key)) {
            const QString text = key->text();
            const QChar c = text.front();
            // Only a single digit or ":" gets through. Anything else, such as "a", beeps, and
            // returning true keeps it out of the box.
            if (text.size() != 1 || !((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(':'))) {
                Beeps::Beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
