/*
 * Runs the wind calculation dialog: the true wind is chosen by option or typed into the direction
 * and speed boxes, and the shared wind state is kept equal to what the boxes show. `Form_Load`
 * restores the boxes, options and polar set-up from the wind settings, and fills the route leg
 * list. Clicking a leg sets its wind from the entered or looked-up wind, and double-clicking
 * computes its speed from the polar table. The option indexes are kept in members rather than read
 * from the buttons. `done` saves them, with the box texts, once, whichever way the window closes.
 */
#include "wind/frmWind.h"

#include "core/Navigation.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "records/WindSettingsRecord.h"
#include "wind/frmPolarPlot.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarLookup.h"
#include "wind/WindBoxes.h"
#include "wind/WindCommands.h"
#include "wind/WindConditions.h"
#include "wind/WindLog.h"
#include "wind/WindNumbers.h"
#include "wind/WindState.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace velmora {

namespace {

// There are seventeen captions, so option i has caption i; entry 0 belongs to the hidden "no
// direction" option, and 1 to 16 are the compass points clockwise from North.
const QStringList kDirectionCaptions{QStringLiteral("Index 0 unused"), QStringLiteral("North"),
                                     QStringLiteral("NNE"),            QStringLiteral("North East"),
                                     QStringLiteral("ENE"),            QStringLiteral("EAST"),
                                     QStringLiteral("ESE"),            QStringLiteral("South East"),
                                     QStringLiteral("SSE"),            QStringLiteral("South"),
                                     QStringLiteral("SSW"),            QStringLiteral("South West"),
                                     QStringLiteral("WSW"),            QStringLiteral("WEST"),
                                     QStringLiteral("WNW"),            QStringLiteral("North West"),
                                     QStringLiteral("NNW")};

// Eight captions, "Force 0" to "Force 7", where option i gets "Force i".
QStringList ForceCaptions()
{
    QStringList captions;
    for (int i = 0; i <= 7; ++i)
        captions << QStringLiteral("Force %1").arg(i);
    return captions;
}

QLabel *Label(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A QDialog makes its push buttons auto-default, so Enter in a number box could press one;
    // turning that off keeps Enter inside the box.
    button->setAutoDefault(false);
    return button;
}

// A fixed text as stored, cut at its first NUL but with its blanks.
template <int N>
QString StoredText(const FixedText<N> &field)
{
    return TrimAtNul(DecodeFixedText(field.bytes()));
}

} // namespace

frmWind::frmWind(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWind"));
    setWindowTitle(QStringLiteral("Wind Calculation"));
    // `BuildControls` must come first, because `Form_Load` fills and reads the widgets it creates.
    BuildControls();
    Form_Load();
}

void frmWind::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    // Each menu action gets its object name and calls its slot when triggered; the connection has
    // no context object, so it lasts as long as the action.
    const auto action = [](QMenu *menu, const QString &name, const QString &caption, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, slot);
    };
    QMenu *file = menus->addMenu(QStringLiteral("File"));
    action(file, QStringLiteral("mnuFileDisplay"), QStringLiteral("Display Polar Plot"), [this] { Command1_Click(); });
    action(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"), [this] { cmdExit_Click(); });
    QMenu *edit = menus->addMenu(QStringLiteral("Edit"));
    action(edit, QStringLiteral("mnuEditPolar"), QStringLiteral("Edit Polar Plot"), [this] { mnuEditPolar_Click(); });

    auto *columns = new QGridLayout;
    layout->addLayout(columns);

    // True wind direction: sixteen options in two columns, the hidden option 0 above them.
    auto *direction = new QGroupBox(QStringLiteral("True Wind Direction"), this);
    auto *directionGrid = new QGridLayout(direction);
    m_directionGroup = new QButtonGroup(this);
    optDirTrue = OptionArray(direction, QStringLiteral("optDirTrue"), kDirectionCaptions, m_directionGroup);
    // Hidden but still in the exclusive group, option 0 can be checked to untick every visible
    // direction.
    optDirTrue[0]->hide();
    for (int i = 1; i <= 16; ++i)
        directionGrid->addWidget(optDirTrue[i], (i - 1) % 8, (i - 1) / 8);
    txtWindDir = new NumberBox(QStringLiteral("txtWindDir"), NumberBox::Accepts::Digits, 3, direction);
    directionGrid->addWidget(Label(QStringLiteral("Label1"), QStringLiteral("Direction"), direction), 8, 0);
    directionGrid->addWidget(txtWindDir, 8, 1);
    // Spanning two rows lets the heading and estimate boxes stack in column 2 beside it.
    columns->addWidget(direction, 0, 0, 2, 1);

    auto *strength = new QGroupBox(QStringLiteral("True Wind Strength"), this);
    auto *strengthGrid = new QGridLayout(strength);
    m_strengthGroup = new QButtonGroup(this);
    optTrueForce = OptionArray(strength, QStringLiteral("optTrueForce"), ForceCaptions(), m_strengthGroup);
    for (int i = 0; i <= 7; ++i)
        strengthGrid->addWidget(optTrueForce[i], i, 0, 1, 2);
    txtWindSpeed = new NumberBox(QStringLiteral("txtWindSpeed"), NumberBox::Accepts::DigitsAndPoints, 4, strength);
    strengthGrid->addWidget(Label(QStringLiteral("Label2"), QStringLiteral("Wind Speed"), strength), 8, 0);
    strengthGrid->addWidget(txtWindSpeed, 8, 1);
    columns->addWidget(strength, 0, 1, 2, 1);

    auto *heading = new QGroupBox(QStringLiteral("Boat Heading"), this);
    auto *headingGrid = new QGridLayout(heading);
    txtHeading = new NumberBox(QStringLiteral("txtHeading"), NumberBox::Accepts::Digits, 3, heading);
    headingGrid->addWidget(Label(QStringLiteral("Label3"), QStringLiteral("Enter Boat Heading (0-359) "), heading), 0, 0);
    headingGrid->addWidget(txtHeading, 0, 1);
    columns->addWidget(heading, 0, 2);

    auto *estimate = new QGroupBox(QStringLiteral("Estimated Boat Speed"), this);
    auto *estimateGrid = new QGridLayout(estimate);
    cmdCalc = Button(QStringLiteral("cmdCalc"), QStringLiteral("Estimate Boat Speed"), estimate);
    txtResult = new NumberBox(QStringLiteral("txtResult"), NumberBox::Accepts::DigitsAndPoints, 4, estimate);
    estimateGrid->addWidget(cmdCalc, 0, 0, 1, 2);
    estimateGrid->addWidget(txtResult, 1, 0);
    estimateGrid->addWidget(Label(QStringLiteral("Label4"), QStringLiteral("(Knots)"), estimate), 1, 1);
    columns->addWidget(estimate, 1, 2);

    auto *sails = new QGroupBox(QStringLiteral("Select Sail Plan"), this);
    auto *sailsGrid = new QGridLayout(sails);
    lstSetUps = new QListWidget(sails);
    lstSetUps->setObjectName(QStringLiteral("lstSetUps"));
    lblBoat = Label(QStringLiteral("lblBoat"), QString(), sails);
    Command1 = Button(QStringLiteral("Command1"), QStringLiteral("Display Polar Plot"), sails);
    sailsGrid->addWidget(Label(QStringLiteral("Label5"), QStringLiteral("Available Set-Ups"), sails), 0, 0);
    sailsGrid->addWidget(lstSetUps, 1, 0, 1, 2);
    sailsGrid->addWidget(Label(QStringLiteral("Label6"), QStringLiteral("Selected Set-Up"), sails), 2, 0);
    sailsGrid->addWidget(lblBoat, 2, 1);
    sailsGrid->addWidget(Command1, 3, 0, 1, 2);
    columns->addWidget(sails, 0, 3, 2, 1);

    auto *route = new QGroupBox(QStringLiteral("Route Details "), this);
    auto *routeGrid = new QGridLayout(route);
    List1 = new QListWidget(route);
    List1->setObjectName(QStringLiteral("List1"));
    cmdCalcPolar = Button(QStringLiteral("cmdCalcPolar"), QStringLiteral("Calculate Boat Speed From Polar Plot"), route);
    cmdReset = Button(QStringLiteral("cmdReset"), QStringLiteral("Reset Leg Speed to Default"), route);
    lblWindDir = Label(QStringLiteral("lblWindDir"), QString(), route);
    Label11 = Label(QStringLiteral("Label11"), QString(), route);
    Label11->setWordWrap(true);
    routeGrid->addWidget(List1, 0, 0, 1, 2);
    routeGrid->addWidget(cmdCalcPolar, 1, 0);
    routeGrid->addWidget(cmdReset, 1, 1);
    routeGrid->addWidget(lblWindDir, 2, 0, 1, 2);
    routeGrid->addWidget(Label11, 3, 0, 1, 2);
    layout->addWidget(route);

    cmdExit = Button(QStringLiteral("cmdExit"), QStringLiteral("OK"), this);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    // `idClicked` hands each handler the button's group id, which the handlers use as the index
    // into their option lists and option text tables.
    connect(m_directionGroup, &QButtonGroup::idClicked, this, &frmWind::optDirTrue_Click);
    connect(m_strengthGroup, &QButtonGroup::idClicked, this, &frmWind::optTrueForce_Click);
    // A wind typed into a box is no longer that of its group's option.
    connect(txtWindDir, &QLineEdit::textEdited, this, &frmWind::ClearDirectionOption);
    // `textEdited` fires only on typing, not on `setText`, so handlers that fill the boxes
    // themselves do not clear the option they just set.
    connect(txtWindSpeed, &QLineEdit::textEdited, this, &frmWind::ClearStrengthOption);
    // `editingFinished` fires on Enter or when the box loses focus.
    connect(txtWindDir, &QLineEdit::editingFinished, this, &frmWind::txtWindDir_LostFocus);
    connect(txtWindSpeed, &QLineEdit::editingFinished, this, &frmWind::txtWindSpeed_LostFocus);
    connect(cmdCalc, &QPushButton::clicked, this, &frmWind::cmdCalc_Click);
    connect(lstSetUps, &QListWidget::itemClicked, this, &frmWind::lstSetUps_Click);
    connect(List1, &QListWidget::itemClicked, this, &frmWind::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmWind::List1_DblClick);
    connect(cmdCalcPolar, &QPushButton::clicked, this, &frmWind::cmdCalcPolar_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmWind::cmdReset_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmWind::cmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWind::Command1_Click);
}

void frmWind::Form_Load()
{
    // The dialog is sized before centring, so it is centred by its final size.
    adjustSize();
    CentreOnScreen(this);
    const ConfigurationRecord &config = Configuration();
    WindSettingsRecord &settings = WindSettings();

    QString help = QStringLiteral("Set True Wind Direction and Wind Strength, then click on each leg to manually set the "
                                  "wind direction.\nDouble click to calculate the leg speed from the polar plot.");
    // Any value other than -1, which `WindSource` reads as entered wind, adds the GRIB reminder.
    if (config.UserEnteredWind != -1)
        help += QStringLiteral("\nConfigured to use GRIB - Ensure you have current data");
    Label11->setText(help);

    // Without a polar database the window still serves to enter the wind. None is no fault; one
    // that is there but cannot be used is said, with the reason.
    QString error;
    const QString polars = PolarDatabasePath(Startup().DataFolder);
    if (!OpenPolarDatabase(Polars(), polars, &error)) {
        qCWarning(lcWind) << "no polar set-ups:" << error;
        if (QFileInfo::exists(polars))
            Messages::Show(QStringLiteral("The polar database \"%1\" cannot be used, so no sail set-up can be chosen: %2")
                               .arg(polars, error),
                           Messages::DefaultTitle(), MessageIcon::Warning);
    }
    // The set-ups are listed even when opening the database failed.
    lstSetUps->addItems(Polars().setUps);
    const int setUp = settings.PolarSetUpIndex;
    // A stored index outside the list, such as -1, or 5 with only three set-ups, leaves nothing
    // selected and `lblBoat` empty.
    if (setUp >= 0 && setUp < lstSetUps->count()) {
        lstSetUps->setCurrentRow(setUp);
        // `setCurrentRow` does not emit `itemClicked`, so the handler is called directly to open
        // the set-up and show its name.
        lstSetUps_Click();
    }

    txtWindDir->setText(settings.TrueWindDirectionText.text());
    txtWindSpeed->setText(StoredText(settings.TrueWindSpeedText));
    // The boxes hold the wind last kept, so the stored options are ticked without their
    // handlers, and only where the box holds the option's own wind: a stored option beside
    // another wind (the restored defaults keep Force 4 beside 5.0 kn) is none, so OK does not
    // write it back either.
    const int direction = DirectionOptionOfBox(settings.TrueWindDirectionIndex, txtWindDir->text());
    const int strength = StrengthOptionOfBox(settings.TrueWindForceIndex, txtWindSpeed->text());
    // Option 0 is the hidden "none"; clearing keeps `m_directionIndex` at 0 as well.
    if (direction == 0)
        ClearDirectionOption();
    else
        optDirTrue[direction]->setChecked(true);
    if (strength == kNoStrengthOption)
        ClearStrengthOption();
    else
        optTrueForce[strength]->setChecked(true);
    m_directionIndex = direction;
    m_strengthIndex = strength;
    // The wind in use is the wind the boxes show.
    WindState &wind = Wind();
    // A direction box without a readable value keeps the previous direction in use.
    wind.TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(wind.TrueWindDirection);
    wind.TrueWindSpeed = NumberInBox(txtWindSpeed->text());
    // This window never changes the apparent wind indexes; they are carried here only so `done`
    // writes them back as they were.
    m_carried1 = settings.ApparentWindForceIndex;
    m_carried2 = settings.ApparentWindDirectionIndex;

    const RouteLeg &leg = SingleLeg();
    // A start longitude of 0 is taken as no leg, and the heading box is then left as it is;
    // `floor(bearing + 0.5)` rounds halves up, so 123.5 becomes 124.
    if (leg.StartLon != 0) {
        const float bearing = RangeBearing(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon).bearing;
        txtHeading->setText(FormatWhole((long long)std::floor(double(bearing) + 0.5), 3));
    }
    FillLegList(false);
    // When called from the route calculation, the single estimate button is hidden.
    if (Wind().WindCaller == WindCallerRouteCalculation)
        cmdCalc->hide();
}

void frmWind::FillLegList(bool namesFromLegs)
{
    List1->clear();
    List1->addItems(LegListLines(RouteLegs(), ChartWindow().RoutePointName, namesFromLegs));
}

LegWindSource frmWind::WindSource() const
{
    const WindSettingsRecord &settings = WindSettings();
    const ProgramState &state = State();
    LegWindSource source;
    // The wind counts as entered only when the configuration holds -1.
    source.enteredWind = Configuration().UserEnteredWind == -1;
    source.enteredSpeed = Wind().TrueWindSpeed;
    source.enteredDirection = Wind().TrueWindDirection;
    // An unreadable stored text gives a default of 0.
    source.defaultSpeed = ValueOfBox(settings.TrueWindSpeedText.text()).value_or(0);
    source.defaultDirection = ValueOfBox(settings.TrueWindDirectionText.text()).value_or(0);
    source.dayOfYear = state.SelectedDayOfYear;
    source.year = state.SelectedYear;
    source.timeOfDay = state.SelectedTimeOfDay;
    const QString appData = state.AppDataFolder;
    // The lambda holds its own copy of the folder, so a GRIB lookup made later reads from the
    // folder that was current when the source was built.
    source.gribWind = [appData](float lat, float lon, int16_t dayOfYear, int16_t year, float hours) {
        return GetWindAt(appData, lat, lon, dayOfYear, year, hours);
    };
    return source;
}

bool frmWind::SetUpChosen() const
{
    // A set-up counts as chosen only while `lblBoat` shows a name; a failed open in
    // `lstSetUps_Click` clears it.
    if (!lblBoat->text().trimmed().isEmpty())
        return true;
    Messages::Show(QStringLiteral("Select a set up"));
    return false;
}

void frmWind::optDirTrue_Click(int index)
{
    // The hidden option 0 leaves the box text as it is, but it still becomes the current index.
    if (index >= 1 && index <= 16)
        txtWindDir->setText(QLatin1String(kDirectionOptionTexts[size_t(index)]));
    m_directionIndex = index;
    WindState &wind = Wind();
    wind.TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(wind.TrueWindDirection);
    // The speed is refreshed as well, so both wind values follow the boxes after any click.
    wind.TrueWindSpeed = NumberInBox(txtWindSpeed->text());
}

void frmWind::optTrueForce_Click(int index)
{
    // The index comes from the strength group's ids for options 0 to 7, and it is used without a
    // range check.
    txtWindSpeed->setText(QLatin1String(kForceOptionTexts[size_t(index)]));
    m_strengthIndex = index;
    // The force index goes into the settings at once, while the direction index waits for `done`.
    WindSettings().TrueWindForceIndex = int16_t(index);
    WindState &wind = Wind();
    wind.TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(wind.TrueWindDirection);
    wind.TrueWindSpeed = NumberInBox(txtWindSpeed->text());
}

void frmWind::ClearDirectionOption()
{
    // The hidden option 0 stands for "no direction option".
    optDirTrue[0]->setChecked(true);
    m_directionIndex = 0;
}

void frmWind::ClearStrengthOption()
{
    // An exclusive group keeps one button checked, so exclusivity is lifted while all options are
    // unticked and then restored.
    m_strengthGroup->setExclusive(false);
    for (QRadioButton *option : optTrueForce)
        option->setChecked(false);
    m_strengthGroup->setExclusive(true);
    m_strengthIndex = kNoStrengthOption;
    WindSettings().TrueWindForceIndex = kNoStrengthOption;
}

void frmWind::txtWindDir_LostFocus()
{
    Wind().TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(Wind().TrueWindDirection);
}

void frmWind::txtWindSpeed_LostFocus()
{
    const float speed = NumberInBox(txtWindSpeed->text());
    // A speed of 0 falls back to the stored default text, and to 0 if that is unreadable; for
    // example, a box holding "0" with "12.5" stored gives 12.5.
    Wind().TrueWindSpeed = speed != 0 ? speed : ValueOfBox(WindSettings().TrueWindSpeedText.text()).value_or(0);
}

void frmWind::cmdCalc_Click()
{
    const std::optional<BoatSpeedEstimate> estimate =
        EstimateBoatSpeed(txtWindSpeed->text(), txtWindDir->text(), txtHeading->text(), lblBoat->text().trimmed(),
                          Polars().recordset, Configuration().MinSailingAngle);
    // With no estimate nothing changes; an estimate without a speed text still sets the tack side.
    if (!estimate)
        return;
    WindState &wind = Wind();
    wind.TackSide = estimate->tack;
    if (!estimate->speedText)
        return;
    txtResult->setText(*estimate->speedText);
    // The wind in use is updated only when a speed was produced; an unreadable box keeps the old
    // value.
    wind.TrueWindSpeed = ValueOfBox(txtWindSpeed->text()).value_or(wind.TrueWindSpeed);
    wind.TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(wind.TrueWindDirection);
}

void frmWind::lstSetUps_Click()
{
    const int index = lstSetUps->currentRow();
    // -1 means no row is selected.
    if (index < 0)
        return;
    const QString name = lstSetUps->item(index)->text().trimmed();
    QString error;
    if (!OpenPolarSetUp(Polars(), name, &error)) {
        // Nothing stays selected, so the lookups ask for a set-up rather than read another one.
        lblBoat->clear();
        lstSetUps->setCurrentRow(-1);
        Messages::Show(QStringLiteral("The polar table of the set-up \"%1\" cannot be read: %2").arg(name, error),
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    // Refused cells only bring a warning; the set-up is still selected and used.
    if (!Polars().recordset.refusedCells.isEmpty())
        Messages::Show(RefusedPolarCellsText(Polars().database.path(), Polars().recordset), Messages::DefaultTitle(),
                       MessageIcon::Warning);
    lblBoat->setText(name);
    // The row is stored, so the next opening selects the same set-up.
    WindSettings().PolarSetUpIndex = int16_t(index);
}

void frmWind::List1_Click()
{
    const int row = List1->currentRow();
    // With fewer than three legs a click does nothing.
    if (row < 0 || RouteLegs().size() < 3)
        return;
    // The list row is mapped to a leg by `LegOfListLine` rather than used as the leg number.
    const int leg = LegOfListLine(row);
    const LegWindSource source = WindSource();
    const WindAt wind = SetLegWind(RouteLegs(), Wind().LegWinds, leg, source);
    // With entered wind only the label changes; otherwise the leg's wind goes into the boxes, and
    // both options are cleared by hand, since `setText` does not raise `textEdited`.
    if (source.enteredWind) {
        lblWindDir->setText(LegWindLabel(leg, Wind().TrueWindDirection));
    } else {
        txtWindSpeed->setText(GeneralNumber(wind.speed));
        txtWindDir->setText(GeneralNumber(wind.direction));
        ClearStrengthOption();
        ClearDirectionOption();
    }
}

void frmWind::List1_DblClick()
{
    const int row = List1->currentRow();
    QList<RouteLeg> &legs = RouteLegs();
    if (row < 0 || legs.size() < 3)
        return;
    const int leg = LegOfListLine(row);
    // The bearing runs from this leg's start to the next leg's start, so `leg + 1` is read as
    // well.
    const float bearing = RangeBearing(legs[leg].StartLat, legs[leg].StartLon, legs[leg + 1].StartLat,
                                       legs[leg + 1].StartLon)
                              .bearing;
    // The shown heading rounds halves to even (122.5 to 122, 123.5 to 124), unlike `Form_Load`'s
    // half-up rounding; the speed calculation still gets the unrounded bearing.
    txtHeading->setText(FormatWhole((long long)RoundHalfEven(bearing), 3));
    const std::optional<QString> speed =
        CalcRouteElement(Polars().recordset, Configuration().MinSailingAngle, NumberInBox(txtWindSpeed->text()),
                         NumberInBox(txtWindDir->text()), bearing);
    // With no speed, the leg speed becomes 0 and the result box is emptied.
    legs[leg].LegSpeed = speed ? ValueOfBox(*speed).value_or(0) : 0;
    txtResult->setText(speed.value_or(QString()));
    FillLegList(false);
}

void frmWind::cmdCalcPolar_Click()
{
    // The list is refilled only when `SpeedsFromPolar` reports true.
    if (SpeedsFromPolar(RouteLegs(), Wind().LegWinds, WindSource(), Polars().recordset, Configuration().MinSailingAngle))
        FillLegList(false);
}

void frmWind::cmdReset_Click()
{
    ResetLegSpeeds(RouteLegs(), Configuration().VesselSpeed);
    // After a reset the list is refilled with `namesFromLegs` true, where the other refills pass
    // false.
    FillLegList(true);
}

void frmWind::Command1_Click()
{
    if (!SetUpChosen())
        return;
    // The plot is modal and lives only during `exec`; a speed picked in it is written straight
    // into `txtResult`.
    frmPolarPlot plot(Polars().recordset, Wind().TrueWindSpeed, [this](const QString &speed) { txtResult->setText(speed); },
                      this);
    plot.exec();
}

void frmWind::mnuEditPolar_Click()
{
    if (!SetUpChosen())
        return;
    // The editor opens only when `OpenPolarEditor` gives a callable that is set.
    if (const auto &open = OpenPolarEditor())
        open(this);
}

// `accept` leads to `done`, where the settings are saved.
void frmWind::cmdExit_Click() { accept(); }

void frmWind::done(int result)
{
    // However the window goes, the wind settings are saved and the estimate handed back.
    if (!m_closing) {
        // The flag is set before saving, so a further call to `done` skips the save and only
        // closes.
        m_closing = true;
        WindState &wind = Wind();
        // Only the single-leg and course-over-ground callers get the speed text; for any other
        // caller it is cleared.
        if (wind.WindCaller == WindCallerSingleLeg || wind.WindCaller == WindCallerCourseOverGround) {
            wind.HandedBackSpeedText = txtResult->text();
            wind.TrueWindDirection = ValueOfBox(txtWindDir->text()).value_or(wind.TrueWindDirection);
        } else {
            wind.HandedBackSpeedText.clear();
        }
        WindSettingsRecord &settings = WindSettings();
        // The indexes come from the members kept by the handlers, not from the buttons' checked
        // state.
        settings.TrueWindDirectionIndex = int16_t(m_directionIndex);
        settings.TrueWindForceIndex = int16_t(m_strengthIndex);
        settings.ApparentWindDirectionIndex = m_carried2;
        settings.ApparentWindForceIndex = m_carried1;
        settings.TrueWindDirectionText.setText(StoredWindText(txtWindDir->text()));
        settings.TrueWindSpeedText.setText(StoredWindText(txtWindSpeed->text()));
        QString error;
        // A failed save is reported, but the window still closes.
        if (!SaveWindSettings(State().AppDataFolder, settings, &error))
            Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error, Messages::DefaultTitle(),
                           MessageIcon::Warning);
    }
    QDialog::done(result);
}

} // namespace velmora
