/*
 * Takes positions typed by hand, with time, date and comment, and appends each accepted one as a
 * record to the manual track file named by State().TrackFilePath. The constructor filters
 * keystrokes box by box and fills in defaults: the start of route leg 1, and the present time and
 * date. It then ensures the track file exists and lists the records already in it. OK checks and
 * parses both coordinates, appends the record, closes the window and redraws the chart.
 * mnuposmanual_Click decides whether the window may open at all and obtains a track file name
 * first when none is set.
 */
#include "instruments/frmmanualpos.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "instruments/frmTrackFiles.h"
#include "instruments/WindowControls.h"
#include "platform/Beep.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ManualPositions.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QFormLayout>
#include <QFont>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// What each box lets through: digits and `others`; small hemisphere letters become capitals.
CharacterFilter Accepting(QStringView others, QStringView capitals)
{
    // For latitude, '5' and '.' pass, 'n' becomes 'N' and ',' is dropped. The time and date boxes
    // have no capitals, so every letter is refused there. The captured views must outlive the
    // filter; the string literals passed to it have static storage.
    return [others, capitals](QChar c) -> std::optional<QChar> {
        if ((c >= u'0' && c <= u'9') || others.contains(c))
            return c;
        if (capitals.contains(c.toUpper()))
            return c.toUpper();
        return std::nullopt;
    };
}

// Beep first, then a warning box with the default title.
bool Refuse(const QString &text)
{
    Beeps::Beep();
    Messages::Show(text, Messages::DefaultTitle(), MessageIcon::Warning);
    return false;
}

} // namespace

// The caption goes only into the accessible name; the visible caption is the form row's own label.
QLineEdit *frmmanualpos::Box(const char *name, const QString &caption)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    return box;
}

frmmanualpos::frmmanualpos(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmmanualpos"));
    setWindowTitle(QStringLiteral("Manual Entry"));
    lblInstruction = new QLabel(
        QStringLiteral("Enter data  as follows eg 50.42.05N  001.03.34W,  default data can be overtyped."), this);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    txtLat = Box("txtLat", QStringLiteral("Latitude"));
    txtLong = Box("txtLong", QStringLiteral("Longitude"));
    txttime = Box("txttime", QStringLiteral("Time"));
    txtdate = Box("txtdate", QStringLiteral("Date"));
    txtcomment = Box("txtcomment", QStringLiteral("Comment"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // A fixed-width font so the characters of each list line stand in columns.
    List1->setFont(QFont(QStringLiteral("Monospace")));
    Cmdfrmmanok = Button(this, "Cmdfrmmanok", QStringLiteral("OK"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInstruction);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Latitude"), txtLat);
    form->addRow(QStringLiteral("Longitude"), txtLong);
    form->addRow(QStringLiteral("Time"), txttime);
    form->addRow(QStringLiteral("Date"), txtdate);
    form->addRow(QStringLiteral("Comment"), txtcomment);
    layout->addLayout(form);
    layout->addWidget(List1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmdfrmmanok);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Hemisphere letters are accepted only in the box they belong to: N/S for latitude, E/W for
    // longitude.
    KeepTypedCharacters(txtLat, Accepting(u".", u"NS"));
    KeepTypedCharacters(txtLong, Accepting(u".", u"EW"));
    KeepTypedCharacters(txttime, Accepting(u".:", u""));
    KeepTypedCharacters(txtdate, Accepting(u"/", u""));
    connect(Cmdfrmmanok, &QPushButton::clicked, this, &frmmanualpos::Cmdfrmmanok_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmmanualpos::cmdCancel_Click);

    CentreOnScreen(this);
    // The flag is set as soon as the window opens, whether or not a position is then stored.
    State().TrackPlotOn = -1;
    const QList<RouteLeg> &legs = RouteLegs();
    // Legs are used from entry 1, so more than one entry means the route has a first leg;
    // otherwise the coordinate boxes start empty.
    if (legs.size() > 1) {
        txtLat->setText(LatitudeToText(legs[1].StartLat));
        txtLong->setText(LongitudeToText(legs[1].StartLon));
    }
    const QDateTime now = PresentTime();
    txttime->setText(now.toString(QStringLiteral("HH:mm")));
    // The C locale keeps the month abbreviation in English whatever the system language. The form
    // is two-digit day, three-letter month, four-digit year.
    txtdate->setText(QLocale::c().toString(now.date(), QStringLiteral("dd MMM yyyy")));

    const QString path = State().TrackFilePath;
    QString error;
    std::optional<QList<ManualPositionRecord>> records;
    // The file is created if missing before it is read; a failure at either step is reported, and
    // the window still opens with an empty list.
    if (EnsureManualTrackFile(path, &error))
        records = ReadManualPositions(path, &error);
    if (!records)
        Messages::Show(QStringLiteral("The track file ") + path + QStringLiteral(" cannot be opened: ") + error);
    for (const ManualPositionRecord &record : records.value_or(QList<ManualPositionRecord>{}))
        List1->addItem(ManualPositionListLine(record));
    Chart().SetMenuEnabled(QStringLiteral("mnutrackoff"), true);
}

void frmmanualpos::Cmdfrmmanok_Click()
{
    // Longitude is checked before latitude, so with both boxes empty only the longitude message
    // appears.
    if (txtLong->text().isEmpty()) {
        Refuse(QStringLiteral("No longitude entry!"));
        return;
    }
    if (txtLat->text().isEmpty()) {
        Refuse(QStringLiteral("No latitude entry!"));
        return;
    }
    bool lonFormed = false;
    bool latFormed = false;
    ManualPositionRecord record;
    // Parsing uses the trimmed text while the emptiness checks did not trim, so a box holding only
    // spaces gets past them and is left to the parser.
    record.Lon = ParseLongitudeText(txtLong->text().trimmed(), &lonFormed);
    record.Lat = ParseLatitudeText(txtLat->text().trimmed(), &latFormed);
    // A position the chart could not draw is not stored.
    if (!lonFormed) {
        Refuse(QStringLiteral("Longitude not understood - enter it as 001.03.34W"));
        return;
    }
    if (!latFormed) {
        Refuse(QStringLiteral("Latitude not understood - enter it as 50.42.05N"));
        return;
    }
    // Time, date and comment are stored as typed; the keystroke filters are the only check they
    // get.
    record.Time.setText(txttime->text());
    record.Date.setText(txtdate->text());
    record.Comment.setText(txtcomment->text());

    const QString path = State().TrackFilePath;
    QString error;
    if (!AppendManualPosition(path, record, &error)) {
        // The window stays open, so what was typed is not lost with it.
        Messages::Show(QStringLiteral("The position could not be written to ") + path + QStringLiteral(": ") + error);
        return;
    }
    State().TrackPlotOn = -1;
    // The dialog is hidden before the redraw, and exec() returns once this handler is done.
    accept();
    Chart().RefreshChart();
}

void frmmanualpos::cmdCancel_Click() { reject(); }

// A setting of -1 means GPS is writing to file, and manual entry is refused.
void mnuposmanual_Click(QWidget *parent)
{
    ProgramState &state = State();
    if (state.GPSInputOn == -1) {
        Messages::Show(QStringLiteral(
            "GPS is configured to write data to file  - Disable GPS (from GPS menu) then use this option"));
        return;
    }
    // Typed positions never go into the file of a historical track.
    if (state.HistoricalPlotMode == 1) {
        // Leaving historical mode and clearing the path makes the naming window come up below.
        state.HistoricalPlotMode = 0;
        state.TrackFilePath.clear();
    }
    if (state.TrackFilePath.isEmpty()) {
        frmNewTrackName naming(parent);
        naming.exec();
    }
    // Still empty means the naming window was closed without a name, and nothing more opens.
    if (state.TrackFilePath.isEmpty())
        return;
    frmmanualpos entry(parent);
    entry.exec();
}

} // namespace velmora
