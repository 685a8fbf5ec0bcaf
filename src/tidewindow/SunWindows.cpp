/*
 * Builds the two sun dialogs and passes data between them through the tide window's shared state.
 * Frmsunrise fills its boxes from the configured home port and filters the keys typed into them.
 * On Calculate it clears and refills the state's sun table, then runs Frmriseresults modally
 * before closing itself. Frmriseresults copies the entry's port and position texts, maps its
 * scroll bar to a day of that table, and shows the day's row with the stored lunar phases text.
 * While open it hides the tide window's day buttons, and it shows them again when it ends.
 */
#include "tidewindow/SunWindows.h"

#include "core/PositionText.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/frmVelmoraTides.h"
#include "tidewindow/SunMoon.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDialogSupport.h"
#include "tidewindow/TideWindowState.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace velmora {

// ---- Frmsunrise

Frmsunrise::Frmsunrise(frmVelmoraTides &tideWindow) : QDialog(&tideWindow), m_tideWindow(tideWindow)
{
    setObjectName(QStringLiteral("Frmsunrise"));
    setWindowTitle(QStringLiteral("Sunrise & set"));
    auto *grid = new QGridLayout(this);
    port = Named(new QLabel(this), "port");
    grid->addWidget(port, 0, 0, 1, 2);
    grid->addWidget(Named(new QLabel(QStringLiteral("Latitude"), this), "latlabel"), 1, 0);
    latitude = Named(new QLineEdit(this), "latitude");
    grid->addWidget(latitude, 1, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("Longitude"), this), "longlabel"), 2, 0);
    longitude = Named(new QLineEdit(this), "longitude");
    grid->addWidget(longitude, 2, 1);
    ok = Named(new QPushButton(QStringLiteral("Calculate"), this), "ok");
    cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cancel");
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel, 3, 1);
    latitude->installEventFilter(this);
    longitude->installEventFilter(this);

    // The caption starts as the tide window's port name. The position comes from the home port's
    // record in the configured area file, and the boxes stay empty when that record cannot be
    // read.
    port->setText(TideWindow().TidePortName);
    const ConfigurationRecord &config = Configuration();
    if (const auto record = ReadHarmonicRecord(ConfiguredAreaFilePath(tideWindow.ProgramFolder(), config.TidePortsFileName.text()),
                                               config.HomePortRecord)) {
        latitude->setText(LatitudeToText(record->Latitude));
        longitude->setText(LongitudeToText(record->Longitude));
    }
    connect(ok, &QPushButton::clicked, this, &Frmsunrise::ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    CentreOverTideWindow(this, &tideWindow);
}

QString Frmsunrise::LatitudeText() const { return latitude->text(); }
QString Frmsunrise::LongitudeText() const { return longitude->text(); }
QString Frmsunrise::PortCaption() const { return port->text(); }

bool Frmsunrise::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == latitude || watched == longitude) && event->type() == QEvent::KeyPress) {
        auto *edit = static_cast<QLineEdit *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any key makes the position the user's own.
        port->setText(QStringLiteral("User entry"));
        // Keys without printable text still reach the caption change above before they pass
        // through.
        const QString text = key->text();
        if (text.isEmpty() || !text.front().isPrint())
            return QDialog::eventFilter(watched, event); // moves, Backspace, Delete
        const QString letters = watched == latitude ? QStringLiteral("NnSs") : QStringLiteral("EeWw");
        const QChar c = text.front();
        // A single printable character is let through only if it is a digit, a point or the box's
        // hemisphere letter. A minus sign, and every other character, is swallowed by returning
        // true.
        if (text.size() == 1 && (c.isDigit() || c == u'.' || letters.contains(c))) {
            // A lower-case letter is inserted in upper case and the original key is swallowed, so
            // typing "50.5n" gives "50.5N", as the position check expects.
            if (c.isLower()) {
                edit->insert(c.toUpper());
                return true;
            }
            return QDialog::eventFilter(watched, event);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Frmsunrise::ok_Click()
{
    TideWindowState &window = TideWindow();
    // The table is cleared before the checks, so a refused position leaves it empty. After the
    // beep the dialog stays open for another try.
    window.Sun.Clear();
    const auto lon = CheckSunLongitude(longitude->text());
    const auto lat = CheckSunLatitude(latitude->text());
    if (!lon || !lat) {
        QApplication::beep();
        return;
    }
    // Summer time is added only when the configuration's PC clock flag is -1.
    FillSunTable(window.Sun, *lat, *lon, window.TideMonth, TideYear(), window.PortZoneOffset,
                 Configuration().PCClockSummerTime == -1, port->text(), latitude->text(), longitude->text());
    // The results dialog runs modally and reads this dialog's texts. Only after it closes does
    // this entry dialog accept and close too.
    Frmriseresults results(m_tideWindow, *this);
    results.exec();
    accept();
}

// ---- Frmriseresults

Frmriseresults::Frmriseresults(frmVelmoraTides &tideWindow, const Frmsunrise &entry)
    : QDialog(&tideWindow), m_tideWindow(tideWindow)
{
    setObjectName(QStringLiteral("Frmriseresults"));
    setWindowTitle(QStringLiteral("Sunrise & set"));
    auto *grid = new QGridLayout(this);
    auto label = [this](const char *name, const QString &text = QString()) {
        return Named(new QLabel(text, this), name);
    };
    grid->addWidget(label("Label5", QStringLiteral("Port")), 0, 0);
    grid->addWidget(label("port", entry.PortCaption().trimmed()), 0, 1, 1, 3);
    grid->addWidget(label("latlabel", QStringLiteral("Latitude")), 1, 0);
    // The entry's position texts are shown read-only, untrimmed, as typed.
    auto *lat = Named(new QLineEdit(entry.LatitudeText(), this), "latitude");
    lat->setReadOnly(true);
    grid->addWidget(lat, 1, 1);
    grid->addWidget(label("longlabel", QStringLiteral("Longitude")), 1, 2);
    auto *lon = Named(new QLineEdit(entry.LongitudeText(), this), "longitude");
    lon->setReadOnly(true);
    grid->addWidget(lon, 1, 3);

    grid->addWidget(label("Label3", QStringLiteral("Date")), 2, 0);
    risedate = label("risedate");
    grid->addWidget(risedate, 2, 1, 1, 3);
    grid->addWidget(label("Label8", QStringLiteral("SUN RISE/SET")), 3, 0);
    risetime = label("risetime");
    settime = label("settime");
    grid->addWidget(risetime, 3, 1);
    grid->addWidget(settime, 3, 2);
    grid->addWidget(label("Label9", QStringLiteral("Civil Twilights")), 4, 0);
    civildawn = label("civildawn");
    civildusk = label("civildusk");
    grid->addWidget(civildawn, 4, 1);
    grid->addWidget(civildusk, 4, 2);
    grid->addWidget(label("Label10", QStringLiteral("Nautical Twilights")), 5, 0);
    nautdawn = label("nautdawn");
    nautdusk = label("nautdusk");
    grid->addWidget(nautdawn, 5, 1);
    grid->addWidget(nautdusk, 5, 2);
    Label1 = label("Label1");
    daylighthours = label("daylighthours");
    grid->addWidget(Label1, 6, 0);
    grid->addWidget(daylighthours, 6, 1);
    twilighthours = label("twilighthours");
    Label4 = label("Label4");
    grid->addWidget(twilighthours, 6, 2);
    grid->addWidget(Label4, 6, 3);
    grid->addWidget(label("Label11", QStringLiteral("LUNAR PHASES")), 7, 0);
    Label2 = label("Label2");
    grid->addWidget(Label2, 8, 0, 1, 4);

    VScroll1 = Named(new QScrollBar(Qt::Vertical, this), "VScroll1");
    grid->addWidget(VScroll1, 2, 4, 7, 1);
    auto *print = Named(new QPushButton(QStringLiteral("Print"), this), "cmdsunprint");
    auto *close = Named(new QPushButton(QStringLiteral("O.K."), this), "cancel");
    grid->addWidget(print, 9, 1);
    grid->addWidget(close, 9, 2);
    // Printing uses the tide window's own sun print command.
    connect(print, &QPushButton::clicked, this, [this] { m_tideWindow.mnusunprint_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    TideWindowState &window = TideWindow();
    // A month that DaysInTideMonth cannot give counts as 31 days. The shared TideDay is clamped to
    // the month, which changes it for the tide window as well.
    const int days = DaysInTideMonth(window.TideMonth, TideYear()).value_or(31);
    if (window.TideDay > days)
        window.TideDay = days;
    // One step of the bar is one day.
    VScroll1->setRange(0, days);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(5);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Frmriseresults::VScroll1_Change);
    // setValue emits valueChanged only when the value moves, so VScroll1_Change is also called
    // directly, for the case where the day equals the bar's starting 0.
    VScroll1->setValue(window.TideDay);
    VScroll1_Change();
    m_tideWindow.Nextday->hide();
    m_tideWindow.Previousday->hide();
    CentreOverTideWindow(this, &tideWindow);
}

void Frmriseresults::done(int result)
{
    // accept and reject, and Escape through reject, all end in done, so the day buttons come back
    // however the window closes.
    m_tideWindow.Nextday->show();
    m_tideWindow.Previousday->show();
    QDialog::done(result);
}

void Frmriseresults::VScroll1_Change()
{
    const TideWindowState &window = TideWindow();
    const int days = DaysInTideMonth(window.TideMonth, TideYear()).value_or(31);
    // With the range 0 to days, the bar's value is the day itself; a value of 0 also shows day 1.
    const SunResultsRow row = SunResultsRowOf(window.Sun, SunResultsDayAt(VScroll1->value(), VScroll1->maximum(), days));
    risedate->setText(row.Date);
    nautdawn->setText(row.NauticalDawn);
    civildawn->setText(row.CivilDawn);
    risetime->setText(row.Sunrise);
    settime->setText(row.Sunset);
    civildusk->setText(row.CivilDusk);
    nautdusk->setText(row.NauticalDusk);
    Label1->setText(row.DaylightCaption);
    daylighthours->setText(row.Daylight);
    Label4->setText(row.TwilightCaption);
    twilighthours->setText(row.Twilight);
    // The phases text is copied before its carriage returns become line breaks, which leaves the
    // shared text unchanged. It is the same for every day; only the day's row changes.
    Label2->setText(QString(window.Moon.Text).replace(u'\r', u'\n'));
}

} // namespace velmora
