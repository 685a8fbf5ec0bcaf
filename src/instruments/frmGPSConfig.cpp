/*
 * Builds the GPS options dialog, fills it from the configuration file, or from the in-memory
 * configuration when the file cannot be read, and on OK checks and saves the choices. The type and
 * interval are held in m_gpsType and m_interval, which change when an item is activated, and the
 * colour in m_colour; every other field is read as text at OK. cmdconfigok_Click gathers the
 * fields into a GpsSettingsInput, tries ApplyGpsSettings on a scratch copy, saves through
 * SaveConfigurationReread and only then replaces Configuration().
 */
#include "instruments/frmGPSConfig.h"

#include "core/PolyDeclares.h"
#include "instruments/GpsSettings.h"
#include "instruments/PortListWidgets.h"
#include "instruments/PortSetup.h"
#include "instruments/SerialPoll.h"
#include "instruments/WindowControls.h"
#include "platform/KeyFilter.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Both ends are included: NumberItems(1, 4) gives "1" to "4".
QStringList NumberItems(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

// FillControls and the interval handler both index this list and kGpsIntervalSeconds by the same
// position, so the two must stay in the same order.
const QStringList kIntervalNames = {QStringLiteral("5 Secs"), QStringLiteral("10 Secs"), QStringLiteral("15 Secs"),
                                    QStringLiteral("30 Secs"), QStringLiteral("1 Min"),   QStringLiteral("2 Mins"),
                                    QStringLiteral("5 Mins"),  QStringLiteral("10 Mins"), QStringLiteral("15 Mins")};

} // namespace

frmGPSConfig::frmGPSConfig(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGPSConfig"));
    setWindowTitle(QStringLiteral("Configure GPS"));
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        // Typed text stays in the edit field, where OK reads it through currentText, but is never
        // added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cmbGPSPort = combo("cmbGPSPort");
    cmbGPSType = combo("cmbGPSType");
    cmbGPSInterval = combo("cmbGPSInterval");
    cmbBoatLineWidth = combo("cmbBoatLineWidth");
    cmbAheadVector = combo("cmbAheadVector");
    cmbAheadIntervals = combo("cmbAheadIntervals");
    cmbHorizion = combo("cmbHorizion");
    cmbVHFRange = combo("cmbVHFRange");
    cmbRadarRange = combo("cmbRadarRange");
    pctGPSCol = new QLabel(this);
    pctGPSCol->setObjectName(QStringLiteral("pctGPSCol"));
    pctGPSCol->setAutoFillBackground(true);
    pctGPSCol->setMinimumSize(40, 20);
    cmdSetBoatCol = Button(this, "cmdSetBoatCol", QStringLiteral("Set Colour"));
    chkBoatFutureTidePlot = check("chkBoatFutureTidePlot", QStringLiteral("Plot Ahead Accounting for Tides"));
    chktracklayer = check("chktracklayer", QStringLiteral("Display Track Plot"));
    // The three states stand for the track setting's values 0, 1 and 2, mapped in FillControls and
    // again at OK.
    chktracklayer->setTristate(true);
    chkcomments = check("chkcomments", QStringLiteral("Track Comments"));
    chkGPSCentre = check("chkGPSCentre", QStringLiteral("Locate GPS Position on screen (at above interval)"));
    chkEnableRings = check("chkEnableRings", QStringLiteral("Enable Range Circles  "));
    cmdconfigok = Button(this, "cmdconfigok", QStringLiteral(" OK"));
    cmdconfigcancel = Button(this, "cmdconfigcancel", QStringLiteral("Cancel"));

    // RefuseKeys gets a test that is true for non-digits; the vector box also lets "." through.
    new KeyFilter(cmbAheadIntervals, RefuseKeys([](QChar c) { return !c.isDigit(); }));
    new KeyFilter(cmbAheadVector, RefuseKeys([](QChar c) { return !c.isDigit() && c != u'.'; }));

    auto *gps = new QGroupBox(QStringLiteral("GPS Options"), this);
    auto *gpsForm = new QFormLayout(gps);
    // The port note is worked out once, when the dialog opens, and is not refreshed while it stays
    // open.
    lblGPSPortNote = new QLabel(GpsPortNote(GpsInputReadsItsPort(), GpsInputPort()), this);
    lblGPSPortNote->setObjectName(QStringLiteral("lblGPSPortNote"));
    lblGPSPortNote->setWordWrap(true);
    auto *port = new QHBoxLayout;
    port->addWidget(cmbGPSPort);
    port->addWidget(lblGPSPortNote, 1);
    gpsForm->addRow(QStringLiteral("GPS Port No (use drop down list or type in a port number)"), port);
    gpsForm->addRow(QStringLiteral("GPS Type"), cmbGPSType);
    gpsForm->addRow(QStringLiteral("GPS Recording Interval"), cmbGPSInterval);
    gpsForm->addRow(QStringLiteral("Boat Icon Outline Line Width"), cmbBoatLineWidth);
    auto *colour = new QHBoxLayout;
    colour->addWidget(pctGPSCol);
    colour->addWidget(cmdSetBoatCol);
    gpsForm->addRow(QStringLiteral("Boat &&Track Colour").replace(QStringLiteral("&&"), QStringLiteral("&")), colour);
    gpsForm->addRow(QStringLiteral("Boat Heading Vector Length (nm)"), cmbAheadVector);
    gpsForm->addRow(QStringLiteral("Boat Ahead Plot Interval (Six intervals are plotted)"), cmbAheadIntervals);
    gpsForm->addRow(chkBoatFutureTidePlot);
    gpsForm->addRow(chktracklayer);
    gpsForm->addRow(chkcomments);
    gpsForm->addRow(chkGPSCentre);
    auto *rings = new QGroupBox(QStringLiteral("Range Circles (nm)"), this);
    auto *ringForm = new QFormLayout(rings);
    ringForm->addRow(chkEnableRings);
    ringForm->addRow(QStringLiteral("Horizon"), cmbHorizion);
    ringForm->addRow(QStringLiteral("Vhf Range"), cmbVHFRange);
    ringForm->addRow(QStringLiteral("Radar Range"), cmbRadarRange);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdconfigok);
    buttons->addWidget(cmdconfigcancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gps);
    layout->addWidget(rings);
    layout->addLayout(buttons);

    connect(cmbGPSType, &QComboBox::activated, this,
            [this](int index) { m_gpsType = index >= 0 && index < 7 ? index + 1 : 1; });
    connect(cmbGPSInterval, &QComboBox::activated, this, [this](int index) {
        // An index beyond the table leaves m_interval unchanged.
        if (index >= 0 && index < int(std::size(kGpsIntervalSeconds)))
            m_interval = kGpsIntervalSeconds[index];
    });
    connect(cmdSetBoatCol, &QPushButton::clicked, this, &frmGPSConfig::cmdSetBoatCol_Click);
    connect(cmdconfigok, &QPushButton::clicked, this, &frmGPSConfig::cmdconfigok_Click);
    connect(cmdconfigcancel, &QPushButton::clicked, this, &frmGPSConfig::cmdconfigcancel_Click);

    const ConfigurationReadResult read = ReadConfigurationFile(State().AppDataFolder);
    // The file is read afresh; any status other than these two falls back to Configuration().
    const bool fromFile = read.status == ConfigurationLoad::ReadFine || read.status == ConfigurationLoad::ReadWithFixes;
    FillControls(fromFile ? read.record : Configuration());
    CentreOnScreen(this);
}

frmGPSConfig::~frmGPSConfig() = default;

void frmGPSConfig::FillControls(const ConfigurationRecord &record)
{
    // -1 is the record's "on" value for AheadPlotWithTides and ShowRangeRings; any other value
    // leaves the box unchecked.
    chkBoatFutureTidePlot->setChecked(record.AheadPlotWithTides == -1);
    cmbAheadIntervals->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                 QStringLiteral("60")});
    // The edit text is set after the items, so a record value missing from the list still shows.
    cmbAheadIntervals->setEditText(SettingNumberText(record.AheadPlotInterval));
    for (auto [box, value] : {std::pair{cmbHorizion, record.HorizonRangeRing}, std::pair{cmbVHFRange, record.VHFRangeRing},
                              std::pair{cmbRadarRange, record.RadarRangeRing}}) {
        box->addItems(NumberItems(1, 15));
        box->setEditText(SettingNumberText(value));
    }
    chkEnableRings->setChecked(record.ShowRangeRings == -1);
    SetBoatColour(record.OwnBoatColour);
    cmbAheadVector->addItem(QStringLiteral("0.5"));
    cmbAheadVector->addItems(NumberItems(1, 10));
    cmbAheadVector->addItems({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"),
                              QStringLiteral("40"), QStringLiteral("50")});
    cmbAheadVector->setEditText(SettingNumberText(record.HeadingVectorLength));
    cmbBoatLineWidth->addItems(NumberItems(1, 4));
    cmbBoatLineWidth->setEditText(QString::number(record.BoatLineWidth));
    FillPortList(cmbGPSPort);
    // GPSPort is stored from 0 and shown from 1, so 0 appears as "1".
    cmbGPSPort->setEditText(QString::number(record.GPSPort + 1));
    cmbGPSInterval->addItems(kIntervalNames);
    m_interval = record.GPSLogInterval;
    const auto *found = std::find(std::begin(kGpsIntervalSeconds), std::end(kGpsIntervalSeconds), m_interval);
    // An interval missing from the table leaves the field empty, but m_interval keeps the record's
    // value and saves it unchanged unless another item is chosen.
    cmbGPSInterval->setEditText(found != std::end(kGpsIntervalSeconds)
                                    ? kIntervalNames.at(found - std::begin(kGpsIntervalSeconds))
                                    : QString());
    cmbGPSType->addItems(GpsTypeNames());
    m_gpsType = GpsTypeOfText(record.GPSType.text());
    // The list index is the type number minus 1.
    cmbGPSType->setCurrentIndex(m_gpsType - 1);
    chkGPSCentre->setChecked(record.CentreOnGPS != 0);
    const float track = std::round(record.ShowTrack);
    // ShowTrack is rounded first, so 1.4 counts as 1 (checked) and 1.6 as 2 (partial); any other
    // value unchecks the box.
    chktracklayer->setCheckState(track == 2.0f ? Qt::PartiallyChecked : track == 1.0f ? Qt::Checked : Qt::Unchecked);
    // The box is checked when TrackCommentsFlag is 0, so it reads the stored flag inverted.
    chkcomments->setChecked(record.TrackCommentsFlag == 0.0f);
}

void frmGPSConfig::SetBoatColour(int32_t bgr)
{
    m_colour = bgr;
    QPalette palette = pctGPSCol->palette();
    // The swatch shows through the Window role because the label fills its background; m_colour
    // keeps the stored BGR value as it is.
    palette.setColor(QPalette::Window, ColourFromBgr(bgr));
    pctGPSCol->setPalette(palette);
}

void frmGPSConfig::cmdSetBoatCol_Click()
{
    const QColor chosen = QColorDialog::getColor(ColourFromBgr(m_colour), this);
    // A cancelled colour dialog returns an invalid colour, which leaves m_colour unchanged.
    if (chosen.isValid())
        SetBoatColour(BgrFromColour(chosen));
}

void frmGPSConfig::cmdconfigok_Click()
{
    GpsSettingsInput input;
    input.PortText = cmbGPSPort->currentText();
    input.GpsType = m_gpsType;
    input.IntervalSeconds = m_interval;
    input.LineWidthText = cmbBoatLineWidth->currentText();
    input.BoatColour = m_colour;
    input.HeadingVectorText = cmbAheadVector->currentText();
    input.AheadIntervalText = cmbAheadIntervals->currentText();
    input.AheadWithTides = chkBoatFutureTidePlot->isChecked();
    // 2 for partial, 1 for checked, 0 for unchecked, mirroring FillControls.
    input.TrackPlotState = chktracklayer->checkState() == Qt::PartiallyChecked ? 2 : chktracklayer->isChecked() ? 1 : 0;
    input.TrackComments = chkcomments->isChecked();
    // Both checked and partial count as ticked.
    input.CentreTicked = chkGPSCentre->checkState() != Qt::Unchecked;
    input.RangeCirclesOn = chkEnableRings->isChecked();
    input.HorizonText = cmbHorizion->currentText();
    input.VhfText = cmbVHFRange->currentText();
    input.RadarText = cmbRadarRange->currentText();

    // Checked first, then applied to a copy: a bad field or a failed write leaves memory and
    // file as they were.
    QString error;
    ConfigurationRecord scratch = Configuration();
    if (!ApplyGpsSettings(input, scratch, &error)) {
        Messages::Show(error);
        return;
    }
    ConfigurationRecord changed = Configuration();
    // The callback applies the same input to the record it receives. It ignores the result because
    // the input already passed on scratch, and error is then left to the save.
    if (!SaveConfigurationReread(State().AppDataFolder, changed,
                                 [&](ConfigurationRecord &record) { ApplyGpsSettings(input, record, &error); }, &error)) {
        Messages::Show(QStringLiteral("Error ") + error);
        return;
    }
    // Memory changes only after the save has succeeded.
    Configuration() = changed;
    accept();
}

void frmGPSConfig::cmdconfigcancel_Click() { reject(); }

} // namespace velmora
