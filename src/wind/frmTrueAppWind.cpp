/*
 * Builds and runs the true and apparent wind dialog. Four frames of option buttons, each frame
 * with its own QButtonGroup, fill the text boxes with preset direction or speed texts. The two
 * calculate buttons read the boxes, refuse a zero boat speed or a direction above 359, and convert
 * with ApparentWindOf or TrueWindOf. The true direction option and the true wind calculation also
 * write into the shared Wind() state. Exit stores the four wind texts in the wind settings, clears
 * option indexes that no longer match, saves them and closes.
 */
#include "wind/frmTrueAppWind.h"

#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "records/WindSettingsRecord.h"
#include "wind/TrueApparentWind.h"
#include "wind/WindBoxes.h"
#include "wind/WindNumbers.h"
#include "wind/WindState.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

namespace {

QStringList DirectionCaptions(const QString &unused, const QString &north, const QString &south, const QString &east,
                              const QString &west)
{
    // There are 17 captions: a placeholder at 0, then the 16 compass points clockwise from north.
    // Position i in 1 to 16 is the index the click handlers use in kDirectionOptionTexts.
    return {unused,        north, QStringLiteral("NNE"), QStringLiteral("North East"), QStringLiteral("ENE"),
            east,          QStringLiteral("ESE"), QStringLiteral("South East"), QStringLiteral("SSE"), south,
            QStringLiteral("SSW"), QStringLiteral("South West"), QStringLiteral("WSW"), west, QStringLiteral("WNW"),
            QStringLiteral("North West"), QStringLiteral("NNW")};
}

QStringList ForceCaptions()
{
    // There are eight captions, Force 0 to Force 7. Position i is the index optTrueForce_Click and
    // optForceApp_Click use in kForceOptionTexts.
    QStringList captions;
    for (int i = 0; i <= 7; ++i)
        captions << QStringLiteral("Force %1").arg(i);
    return captions;
}

// Sixteen direction options in two columns of eight, the hidden option 0 apart; then a label and
// its box under them.
QGroupBox *DirectionFrame(QWidget *parent, const QString &caption, const QString &name, const QStringList &captions,
                          QList<QRadioButton *> &options, QButtonGroup *group)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(frame);
    options = OptionArray(frame, name, captions, group);
    // Hiding option 0 leaves it unclickable, and both direction handlers also ignore index 0.
    options[0]->hide();
    // Options 1 to 8 (North to SSE) fill column 0, rows 0 to 7, and options 9 to 16 (South to NNW)
    // fill column 1. For example, i = 9 goes to row 0, column 1.
    for (int i = 1; i <= 16; ++i)
        grid->addWidget(options[i], (i - 1) % 8, (i - 1) / 8);
    return frame;
}

QGroupBox *ForceFrame(QWidget *parent, const QString &caption, const QString &name, QList<QRadioButton *> &options,
                      QButtonGroup *group)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(frame);
    options = OptionArray(frame, name, ForceCaptions(), group);
    for (int i = 0; i <= 7; ++i)
        grid->addWidget(options[i], i, 0, 1, 3);
    return frame;
}

void AddRow(QGroupBox *frame, const QString &label, QWidget *box, const QString &after = QString())
{
    // The frame's layout must be a QGridLayout, since the cast is not checked. Each call adds a
    // new row at rowCount, so in these frames the first row added is row 8, under the options.
    auto *grid = static_cast<QGridLayout *>(frame->layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, frame), row, 0);
    grid->addWidget(box, row, 1);
    if (!after.isEmpty())
        grid->addWidget(new QLabel(after, frame), row, 2);
}

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmTrueAppWind::frmTrueAppWind(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrueAppWind"));
    setWindowTitle(QStringLiteral("True and Apparent Wind"));
    auto *grid = new QGridLayout(this);

    auto *trueDirections = new QButtonGroup(this);
    auto *appDirections = new QButtonGroup(this);
    auto *trueForces = new QButtonGroup(this);
    auto *appForces = new QButtonGroup(this);

    QGroupBox *trueDirection =
        DirectionFrame(this, QStringLiteral("True Wind Direction"), QStringLiteral("optDirTrue"),
                       DirectionCaptions(QStringLiteral("Index 0 unused"), QStringLiteral("North"),
                                         QStringLiteral("South"), QStringLiteral("EAST"), QStringLiteral("WEST")),
                       optDirTrue, trueDirections);
    txtWindDir = new NumberBox(QStringLiteral("txtWindDir"), NumberBox::Accepts::Digits, 3, trueDirection);
    AddRow(trueDirection, QStringLiteral("Direction"), txtWindDir);

    QGroupBox *appDirection =
        DirectionFrame(this, QStringLiteral("Apparent Wind Direction"), QStringLiteral("optDirApp"),
                       DirectionCaptions(QStringLiteral("Index 0 Unused"), QStringLiteral("NORTH"),
                                         QStringLiteral("SOUTH"), QStringLiteral("EAST"), QStringLiteral("WEST")),
                       optDirApp, appDirections);
    txtAppWindDir = new NumberBox(QStringLiteral("txtAppWindDir"), NumberBox::Accepts::Digits, 3, appDirection);
    txtAppWindSpeed = new NumberBox(QStringLiteral("txtAppWindSpeed"), NumberBox::Accepts::DigitsAndPoints, 4, appDirection);
    AddRow(appDirection, QStringLiteral("Apparent Wind Direction"), txtAppWindDir);
    AddRow(appDirection, QStringLiteral("Apparent Wind Speed"), txtAppWindSpeed);

    QGroupBox *trueStrength =
        ForceFrame(this, QStringLiteral("True Wind Strength"), QStringLiteral("optTrueForce"), optTrueForce, trueForces);
    txtWindSpeed = new NumberBox(QStringLiteral("txtWindSpeed"), NumberBox::Accepts::DigitsAndPoints, 4, trueStrength);
    AddRow(trueStrength, QStringLiteral("Wind Speed"), txtWindSpeed, QStringLiteral("kn."));
    cmdCalcApparent = Button(QStringLiteral("cmdCalcApparent"), QStringLiteral("Calculate Apparent Wind"), trueStrength);
    // Row 10 places the button below the Wind Speed row, which AddRow put at row 8.
    static_cast<QGridLayout *>(trueStrength->layout())->addWidget(cmdCalcApparent, 10, 0, 1, 3);

    QGroupBox *appStrength = ForceFrame(this, QStringLiteral("Apparent Wind Strength"), QStringLiteral("optForceApp"),
                                        optForceApp, appForces);
    Txtboatspeed = new NumberBox(QStringLiteral("Txtboatspeed"), NumberBox::Accepts::DigitsAndPoints, 4, appStrength);
    AddRow(appStrength, QStringLiteral("Speed Over Ground"), Txtboatspeed);
    cmdCalcTrueWind = Button(QStringLiteral("cmdCalcTrueWind"), QStringLiteral("Calculate True Wind"), appStrength);
    // The same row 10 as in the true strength frame, below the Speed Over Ground row.
    static_cast<QGridLayout *>(appStrength->layout())->addWidget(cmdCalcTrueWind, 10, 0, 1, 3);

    cmdExit = Button(QStringLiteral("cmdExit"), QStringLiteral("Exit"), this);
    grid->addWidget(trueDirection, 0, 0);
    grid->addWidget(appDirection, 0, 1);
    grid->addWidget(trueStrength, 1, 0);
    grid->addWidget(appStrength, 1, 1);
    grid->addWidget(cmdExit, 2, 1, Qt::AlignRight);

    // The winds start as last kept, so an Exit without a calculation stores back what was there,
    // never a wind nobody gave.
    const WindSettingsRecord &settings = WindSettings();
    // The boxes take the stored texts, not the numbers in Wind().
    txtWindDir->setText(settings.TrueWindDirectionText.text());
    txtWindSpeed->setText(settings.TrueWindSpeedText.text());
    txtAppWindDir->setText(settings.ApparentWindDirectionText.text());
    txtAppWindSpeed->setText(settings.ApparentWindSpeedText.text());
    // The boat speed is not stored; each opening starts at 5.
    Txtboatspeed->setText(QStringLiteral("5"));

    connect(trueDirections, &QButtonGroup::idClicked, this, &frmTrueAppWind::optDirTrue_Click);
    connect(appDirections, &QButtonGroup::idClicked, this, &frmTrueAppWind::optDirApp_Click);
    connect(trueForces, &QButtonGroup::idClicked, this, &frmTrueAppWind::optTrueForce_Click);
    connect(appForces, &QButtonGroup::idClicked, this, &frmTrueAppWind::optForceApp_Click);
    connect(cmdCalcApparent, &QPushButton::clicked, this, &frmTrueAppWind::cmdCalcApparent_Click);
    connect(cmdCalcTrueWind, &QPushButton::clicked, this, &frmTrueAppWind::cmdCalcTrueWind_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTrueAppWind::cmdExit_Click);

    adjustSize();
    CentreOnScreen(this);
}

void frmTrueAppWind::optDirTrue_Click(int index)
{
    // Only this direction handler also sets Wind(). NumberInBox reads the box back, so Wind() gets
    // the number as it is shown.
    if (index < 1)
        return;
    txtWindDir->setText(QLatin1String(kDirectionOptionTexts[size_t(index)]));
    Wind().TrueWindDirection = NumberInBox(txtWindDir->text());
}

void frmTrueAppWind::optDirApp_Click(int index)
{
    // The apparent direction sets only its box. Index 0, the hidden placeholder, is skipped.
    if (index >= 1)
        txtAppWindDir->setText(QLatin1String(kDirectionOptionTexts[size_t(index)]));
}

void frmTrueAppWind::optTrueForce_Click(int index)
{
    // Force options have no placeholder; every index, including Force 0, sets the text.
    txtWindSpeed->setText(QLatin1String(kForceOptionTexts[size_t(index)]));
}

void frmTrueAppWind::optForceApp_Click(int index)
{
    txtAppWindSpeed->setText(QLatin1String(kForceOptionTexts[size_t(index)]));
}

void frmTrueAppWind::cmdCalcApparent_Click()
{
    const float direction = NumberInBox(txtWindDir->text());
    const float speed = NumberInBox(txtWindSpeed->text());
    const float boat = NumberInBox(Txtboatspeed->text());
    // A zero boat speed is refused before any conversion. A direction of 360 or more is refused
    // next, while 359 is accepted.
    if (boat == 0) {
        Messages::Show(QStringLiteral("Set boat speed"));
        return;
    }
    if (direction > 359) {
        Messages::Show(QStringLiteral("Check True Wind Direction"));
        return;
    }
    // Only the apparent boxes change here; Wind() is not touched.
    const WindVector apparent = ApparentWindOf(direction, speed, boat);
    txtAppWindSpeed->setText(WindSpeedText(apparent.speed));
    txtAppWindDir->setText(WindDirectionText(apparent.direction));
}

void frmTrueAppWind::cmdCalcTrueWind_Click()
{
    const float direction = NumberInBox(txtAppWindDir->text());
    const float speed = NumberInBox(txtAppWindSpeed->text());
    const float overGround = NumberInBox(Txtboatspeed->text());
    if (overGround == 0) {
        Messages::Show(QStringLiteral("Set Speed Over Ground"));
        return;
    }
    if (direction > 359) {
        Messages::Show(QStringLiteral("Check Apparent Wind Direction"));
        return;
    }
    const WindVector trueWind = TrueWindOf(direction, speed, overGround);
    txtWindSpeed->setText(WindSpeedText(trueWind.speed));
    txtWindDir->setText(WindDirectionText(trueWind.direction));
    // Wind() is read back from the formatted texts, so it holds the figures the user sees.
    Wind().TrueWindSpeed = NumberInBox(txtWindSpeed->text());
    Wind().TrueWindDirection = NumberInBox(txtWindDir->text());
}

void frmTrueAppWind::cmdExit_Click()
{
    // The option indexes of the record are the wind conditions window's. They stay while the
    // true wind they describe stays; a true wind changed here is no option's, so its option goes.
    WindSettingsRecord &settings = WindSettings();
    // The fixed-width texts are compared with the stored ones before they are overwritten. For
    // example, if "225" becomes "230" after a calculation, the direction index drops to 0, while
    // an unchanged "225" keeps its index.
    const FixedText<3> direction(StoredWindText(txtWindDir->text()));
    const FixedText<4> speed(StoredWindText(txtWindSpeed->text()));
    if (!(direction == settings.TrueWindDirectionText))
        settings.TrueWindDirectionIndex = 0;
    if (!(speed == settings.TrueWindSpeedText))
        settings.TrueWindForceIndex = kNoStrengthOption;
    settings.TrueWindDirectionText = direction;
    settings.TrueWindSpeedText = speed;
    settings.ApparentWindDirectionText.setText(StoredWindText(txtAppWindDir->text()));
    settings.ApparentWindSpeedText.setText(StoredWindText(txtAppWindSpeed->text()));
    QString error;
    // A failed save only warns. The in-memory settings already hold the new texts, and the window
    // closes anyway.
    if (!SaveWindSettings(State().AppDataFolder, settings, &error))
        Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error, Messages::DefaultTitle(),
                       MessageIcon::Warning);
    accept();
}

} // namespace velmora
