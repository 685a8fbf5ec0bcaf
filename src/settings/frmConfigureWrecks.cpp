/*
 * A modal dialog that shows the stored general settings and hands them to GeneralSettings for
 * checking and saving. Form_Load reads the stored record into m_loaded and pushes it into the
 * controls with ShowForm. OK reads the controls back with ReadForm, corrects the chart-change
 * percentages and calls SaveGeneralSettings, which decides whether the window closes. Swatch
 * colours are held in m_heldColours, which PaintSwatch fills and ReadForm reads, rather than in
 * the labels. eventFilter applies the per-control key rules in kKeyRules to the key presses it
 * receives, and a double-click on bare surface reveals the Tools menu.
 */
#include "settings/frmConfigureWrecks.h"

#include "core/ChartServices.h"
#include "core/PolyDeclares.h"
#include "platform/Beep.h"
#include "platform/ColourDialogs.h"
#include "platform/Messages.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <tuple>

namespace velmora {

namespace {

// What a box's key filter lets through: ASCII digits when `digits`, the characters of `extra`,
// a lower-case letter of `extra` entered as its capital when `upper`; every other typed
// character is discarded, after a beep when `beep`. Backspace passes unless nothing does.
struct KeyRule {
    // The object name the rule applies to; a list's edit box is matched under its list's name (see
    // KeyRuleOf).
    const char *control;
    bool digits;
    // Null-terminated characters accepted besides digits; an empty string adds none.
    const char16_t *extra;
    // Folds only those letters whose capital is in extra: 'w' typed in Txtvariation becomes 'W',
    // while 'x' is still discarded.
    bool upper;
    bool beep;
};

// Controls not listed here are not filtered, because FilterKey returns false for them. cmbLineSize
// and cmbTextSize accept neither digits nor extras, so they discard every printable key and
// Backspace without a beep.
const KeyRule kKeyRules[] = {
    {"Txtboatspeed", true, u".", false, true},
    {"txtErrorCircle", true, u".", false, false},
    {"txtCalcInterval", true, u"", false, true},
    {"txtCPAWind", true, u"", false, true},
    {"txtLeeway", true, u"", false, true},
    {"Txtvariation", true, u"EW", true, true},
    {"cmbLower", true, u"", false, false},
    {"cmbUpper", true, u"", false, false},
    // Only a choice from the list changes these two.
    {"cmbLineSize", false, u"", false, false},
    {"cmbTextSize", false, u"", false, false},
};

// Returns the rule for the watched object, or null when none applies.
const KeyRule *KeyRuleOf(const QObject *control)
{
    // A list's edit box belongs to the list.
    if (qobject_cast<const QLineEdit *>(control) && qobject_cast<const QComboBox *>(control->parent()))
        control = control->parent();
    // A linear scan by object name; the first matching entry wins.
    for (const KeyRule &rule : kKeyRules)
        if (control->objectName() == QLatin1String(rule.control))
            return &rule;
    return nullptr;
}

} // namespace

// The control pointers the connects below use stay uninitialised until BuildPages sets them, so
// BuildPages must run first.
frmConfigureWrecks::frmConfigureWrecks(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfigureWrecks"));
    setWindowTitle(QStringLiteral("  Configuration - General Settings    "));
    BuildPages();

    connect(cmdChangeSettings, &QPushButton::clicked, this, &frmConfigureWrecks::cmdChangeSettings_Click);
    connect(cmdconfigok, &QPushButton::clicked, this, &frmConfigureWrecks::cmdconfigok_Click);
    connect(cmdconfigcancel, &QPushButton::clicked, this, &frmConfigureWrecks::cmdconfigcancel_Click);
    // Each colour button edits only its own swatch. The init-capture copies the structured
    // binding, which a C++17 lambda cannot capture directly.
    const std::pair<QPushButton *, QLabel *> colourButtons[] = {
        {cmdSetCOGCol, pctCOGCol},
        {cmdSetWindCol, pctWindCol},
        {cmdSetWindFontCol, pctWindFontColour},
        {cmdSetTidalStreamCol, pctTidalStreamCol},
        {cmdSetStreamFontColour, pctStreamFontColour},
        {cmdWayCol, pctWayCol},
        {cmdWayTextCol, pctWayTextCol},
        {cmdSetWreckCol, pctWreckCol},
        {cmdSetDiveSiteCol, pctDiveSiteCol},
        {cmdSetObstCol, pctObstructionCol},
    };
    for (const auto &[button, swatch] : colourButtons)
        connect(button, &QPushButton::clicked, this, [this, swatch = swatch] { SetColourFromDialog(swatch); });

    // Form_Load runs after every connect, so the controls are filled before the dialog is shown.
    Form_Load();
}

void frmConfigureWrecks::Form_Load()
{
    // Sizing comes first so that width() and height() give the laid-out size for centring: on a
    // 1920-wide screen, a 600-wide window gets x = (1920 - 600) / 2 = 660.
    adjustSize();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // The chart-change percentage lists and their labels stay hidden until cmdChangeSettings_Click
    // shows them. OK still reads and checks their values while they are hidden.
    for (QWidget *advanced : std::initializer_list<QWidget *>{lblScaleMax, lblScaleMin, cmbLower, cmbUpper})
        advanced->hide();

    // The window shows what is stored. An unreadable file leaves it the settings in use, which
    // are what OK would then store.
    const ConfigurationReadResult read = ReadConfigurationFile(State().AppDataFolder);
    // Any other status, such as a missing file, falls back to the in-memory record.
    const bool fromFile = read.status == ConfigurationLoad::ReadFine || read.status == ConfigurationLoad::ReadWithFixes;
    // ReadForm passes m_loaded to OK as form.Loaded, where it decides whether leg speeds are reset
    // and whether the tides are rebuilt.
    m_loaded = fromFile ? read.record : Configuration();
    ShowForm(LoadGeneralSettingsForm(m_loaded, Configuration()));
    // The dialog always opens on the first page.
    SSTab1->setCurrentIndex(0);
}

// The inverse of ReadForm, control for control; Loaded is not shown.
void frmConfigureWrecks::ShowForm(const GeneralSettingsForm &f)
{
    const std::pair<QCheckBox *, bool> checks[] = {
        {chkShowChartName, f.chkShowChartName},
        {chkShowChartNum, f.chkShowChartNum},
        {chkLeeway, f.chkLeeway},
        {chkUseTides, f.chkUseTides},
        {chkBarbDisplayText, f.chkBarbDisplayText},
        {chkUseSmartMet, f.chkUseSmartMet},
        {chkShowwind, f.chkShowwind},
        {chkHideStreamId, f.chkHideStreamId},
        {chkStreamFilled, f.chkStreamFilled},
        {chkStreamAsShape, f.chkStreamAsShape},
        {chkWayFill, f.chkWayFill},
        {chkDisplayWreckAsBoat, f.chkDisplayWreckAsBoat},
        {chkFill, f.chkFill},
        {chkShowWrecks, f.chkShowWrecks},
        {chkshowObstructions, f.chkshowObstructions},
        {chkDisplayDead, f.chkDisplayDead},
        {chkDisplayLive, f.chkDisplayLive},
        {chkWreckNames, f.chkWreckNames},
        {chkObsDetails, f.chkObsDetails},
    };
    for (const auto &[box, ticked] : checks)
        box->setChecked(ticked);

    // The form holds one bool per pair: true selects the first button, false the second. For
    // example, optSummerTime false selects optStandardTime.
    const std::tuple<QRadioButton *, QRadioButton *, bool> options[] = {
        {optAuto, optManual, f.optAuto},
        {optSummerTime, optStandardTime, f.optSummerTime},
        {optAppFolder, optDocsFolder, f.optAppFolder},
        {optWayPointIcon, optWayPtCircle, f.optWayPointIcon},
    };
    for (const auto &[first, second, firstSelected] : options)
        (firstSelected ? first : second)->setChecked(true);

    const std::pair<QLineEdit *, QString> texts[] = {
        {txtErrorCircle, f.txtErrorCircle}, {Txtboatspeed, f.Txtboatspeed},       {Txtvariation, f.Txtvariation},
        {txtLeeway, f.txtLeeway},           {txtCalcInterval, f.txtCalcInterval}, {txtCPAWind, f.txtCPAWind},
        {txtSearchCircle, f.txtSearchCircle},
    };
    for (const auto &[box, text] : texts)
        box->setText(text);

    // A stored value that is none of the items is shown as it is.
    const std::pair<QComboBox *, QString> lists[] = {
        {cmbLineSize, f.cmbLineSize},
        {cmbTextSize, f.cmbTextSize},
        {cmbLower, f.cmbLower},
        {cmbUpper, f.cmbUpper},
        {cmbWindFontSize, f.cmbWindFontSize},
        {cmbBarbWeight, f.cmbBarbWeight},
        {cmbBarbSpacing, f.cmbBarbSpacing},
        {cmbBarbLength, f.cmbBarbLength},
        {cmbThreshold, f.cmbThreshold},
        {cmbStreamFontSize, f.cmbStreamFontSize},
        {cmbStreamLineWidth, f.cmbStreamLineWidth},
        {cmbStreamLength, f.cmbStreamLength},
        {cmbWaySize, f.cmbWaySize},
        {cmbWayLineSize, f.cmbWayLineSize},
        {cmbTextWaySize, f.cmbTextWaySize},
        {cmbWreckCol, f.cmbWreckCol},
        {cmbWreckLineWidth, f.cmbWreckLineWidth},
        {cmbObstLineWidth, f.cmbObstLineWidth},
        {cmbUserWreckLineCol, f.cmbUserWreckLineCol},
        {cmbWreckRange, f.cmbWreckRange},
    };
    for (const auto &[list, text] : lists)
        list->setCurrentText(text);

    const std::pair<QLabel *, int32_t> swatches[] = {
        {pctCOGCol, f.pctCOGCol},
        {pctWindCol, f.pctWindCol},
        {pctWindFontColour, f.pctWindFontColour},
        {pctTidalStreamCol, f.pctTidalStreamCol},
        {pctStreamFontColour, f.pctStreamFontColour},
        {pctWayCol, f.pctWayCol},
        {pctWayTextCol, f.pctWayTextCol},
        {pctWreckCol, f.pctWreckCol},
        {pctDiveSiteCol, f.pctDiveSiteCol},
        {pctObstructionCol, f.pctObstructionCol},
    };
    // PaintSwatch records each colour in m_heldColours, which ReadForm reads back; the label's
    // palette is never read.
    for (const auto &[swatch, colour] : swatches)
        PaintSwatch(swatch, colour);
}

// A swatch that was never painted reads as 0, the default of QHash::value.
GeneralSettingsForm frmConfigureWrecks::ReadForm() const
{
    GeneralSettingsForm f;
    f.chkShowChartName = chkShowChartName->isChecked();
    f.chkShowChartNum = chkShowChartNum->isChecked();
    f.txtErrorCircle = txtErrorCircle->text();
    f.pctCOGCol = m_heldColours.value(pctCOGCol);
    f.cmbLineSize = cmbLineSize->currentText();
    f.cmbTextSize = cmbTextSize->currentText();
    f.Txtboatspeed = Txtboatspeed->text();
    f.Txtvariation = Txtvariation->text();
    f.txtLeeway = txtLeeway->text();
    f.chkLeeway = chkLeeway->isChecked();
    f.chkUseTides = chkUseTides->isChecked();
    f.txtCalcInterval = txtCalcInterval->text();
    f.optAuto = optAuto->isChecked();
    f.cmbLower = cmbLower->currentText();
    f.cmbUpper = cmbUpper->currentText();
    f.cmbWindFontSize = cmbWindFontSize->currentText();
    f.pctWindFontColour = m_heldColours.value(pctWindFontColour);
    f.pctWindCol = m_heldColours.value(pctWindCol);
    f.chkBarbDisplayText = chkBarbDisplayText->isChecked();
    f.cmbBarbWeight = cmbBarbWeight->currentText();
    f.cmbBarbSpacing = cmbBarbSpacing->currentText();
    f.cmbBarbLength = cmbBarbLength->currentText();
    f.txtCPAWind = txtCPAWind->text();
    f.chkUseSmartMet = chkUseSmartMet->isChecked();
    f.chkShowwind = chkShowwind->isChecked();
    f.optSummerTime = optSummerTime->isChecked();
    f.txtSearchCircle = txtSearchCircle->text();
    f.cmbThreshold = cmbThreshold->currentText();
    f.chkHideStreamId = chkHideStreamId->isChecked();
    f.cmbStreamFontSize = cmbStreamFontSize->currentText();
    f.pctStreamFontColour = m_heldColours.value(pctStreamFontColour);
    f.cmbStreamLineWidth = cmbStreamLineWidth->currentText();
    f.cmbStreamLength = cmbStreamLength->currentText();
    f.pctTidalStreamCol = m_heldColours.value(pctTidalStreamCol);
    f.chkStreamFilled = chkStreamFilled->isChecked();
    f.chkStreamAsShape = chkStreamAsShape->isChecked();
    f.optAppFolder = optAppFolder->isChecked();
    f.cmbWaySize = cmbWaySize->currentText();
    f.cmbWayLineSize = cmbWayLineSize->currentText();
    f.cmbTextWaySize = cmbTextWaySize->currentText();
    f.pctWayTextCol = m_heldColours.value(pctWayTextCol);
    f.pctWayCol = m_heldColours.value(pctWayCol);
    f.chkWayFill = chkWayFill->isChecked();
    f.optWayPointIcon = optWayPointIcon->isChecked();
    f.chkDisplayWreckAsBoat = chkDisplayWreckAsBoat->isChecked();
    f.chkFill = chkFill->isChecked();
    f.pctWreckCol = m_heldColours.value(pctWreckCol);
    f.cmbWreckCol = cmbWreckCol->currentText();
    f.cmbWreckLineWidth = cmbWreckLineWidth->currentText();
    f.cmbObstLineWidth = cmbObstLineWidth->currentText();
    f.pctObstructionCol = m_heldColours.value(pctObstructionCol);
    f.cmbUserWreckLineCol = cmbUserWreckLineCol->currentText();
    f.pctDiveSiteCol = m_heldColours.value(pctDiveSiteCol);
    f.chkShowWrecks = chkShowWrecks->isChecked();
    f.chkshowObstructions = chkshowObstructions->isChecked();
    f.chkDisplayDead = chkDisplayDead->isChecked();
    f.chkDisplayLive = chkDisplayLive->isChecked();
    f.chkWreckNames = chkWreckNames->isChecked();
    f.chkObsDetails = chkObsDetails->isChecked();
    f.cmbWreckRange = cmbWreckRange->currentText();
    // Lets OK compare the new settings with what the window opened with, not with whatever is in
    // use at the moment.
    f.Loaded = m_loaded;
    return f;
}

// m_heldColours is the only place ReadForm sees a swatch's colour, so every colour change must go
// through here. The stored value stays 0x00BBGGRR; ColourFromBgr converts it only for display.
void frmConfigureWrecks::PaintSwatch(QLabel *swatch, int32_t colour)
{
    m_heldColours[swatch] = colour;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColourFromBgr(colour));
    swatch->setPalette(palette);
}

// Shows the four controls Form_Load hid, in any order; nothing hides them again while the window
// is open.
void frmConfigureWrecks::cmdChangeSettings_Click()
{
    for (QWidget *advanced : std::initializer_list<QWidget *>{lblScaleMin, lblScaleMax, cmbLower, cmbUpper})
        advanced->show();
}

void frmConfigureWrecks::cmdconfigok_Click()
{
    GeneralSettingsForm form = ReadForm();
    // The corrected percentages stay in the window whatever the checks after them find.
    CorrectChartChangePercentages(form);
    cmbUpper->setCurrentText(form.cmbUpper);
    cmbLower->setCurrentText(form.cmbLower);

    // Startup().DataFolder serves as the program folder from which the tides are rebuilt after a
    // switch of summer time.
    const GeneralSettingsSaveResult result = SaveGeneralSettings(form, State().AppDataFolder, Startup().DataFolder);
    switch (result.outcome) {
    // The window stays open so the refused entry can be corrected.
    case GeneralSettingsSaveResult::Outcome::Refused:
        if (result.refusal.beep)
            Beeps::Beep();
        Messages::Show(result.refusal.message);
        return;
    case GeneralSettingsSaveResult::Outcome::NotWritten:
        // The window stays open with the user's entries, so nothing typed is lost.
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + result.error);
        return;
    case GeneralSettingsSaveResult::Outcome::Saved:
        // accept() ends the modal run, and the opener then redraws the chart.
        accept();
        return;
    }
}

// Cancel drops every edit, picked colours included, because those live only in m_heldColours.
void frmConfigureWrecks::cmdconfigcancel_Click() { reject(); }

void frmConfigureWrecks::SetColourFromDialog(QLabel *swatch)
{
    // The dialog starts from the swatch's colour, and a cancelled dialog changes nothing.
    const std::optional<QColor> chosen =
        ColourDialogs::GetColour(this, {QString(), ColourFromBgr(m_heldColours.value(swatch))});
    // BgrFromColour turns the chosen colour back into 0x00BBGGRR.
    if (chosen)
        PaintSwatch(swatch, BgrFromColour(*chosen));
}

// Returns true to swallow the key press, false to let the control handle it.
bool frmConfigureWrecks::FilterKey(QObject *watched, QKeyEvent *key)
{
    const KeyRule *rule = KeyRuleOf(watched);
    if (!rule)
        return false;
    // For a rule with neither digits nor extras, such as cmbLineSize, Backspace is swallowed too,
    // so the keyboard cannot edit the text at all.
    const bool acceptsAnything = rule->digits || rule->extra[0] != 0;
    if (key->key() == Qt::Key_Backspace)
        return !acceptsAnything;
    // Keys that type nothing (arrows, Delete, the clipboard's keys) are not the filter's business.
    const QString text = key->text();
    // Composed multi-character input and control characters pass through unfiltered (127 is DEL).
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() == 127)
        return false;
    const QChar c = text[0];
    const QStringView extra(rule->extra);
    // Only ASCII digits count, since QChar::isDigit also accepts other scripts' digits. Characters
    // already in extra pass as typed.
    if ((rule->digits && c.isDigit() && c.unicode() < 128) || extra.contains(c))
        return false;
    // Typing 'e' in Txtvariation: 'e' is not in "EW" but 'E' is, so 'E' is inserted and the
    // original key swallowed. A watched object that is not a QLineEdit just loses the key.
    if (rule->upper && extra.contains(c.toUpper())) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            box->insert(QString(c.toUpper()));
        return true;
    }
    // Everything else is discarded: Txtboatspeed beeps, while txtErrorCircle and the percentage
    // lists stay silent.
    if (rule->beep)
        Beeps::Beep();
    return true;
}

bool frmConfigureWrecks::eventFilter(QObject *watched, QEvent *event)
{
    // A swallowed key stops here; any other key goes to the base filter.
    if (event->type() == QEvent::KeyPress)
        return FilterKey(watched, static_cast<QKeyEvent *>(event)) || QDialog::eventFilter(watched, event);
    // Only the tab widget's own pages qualify; indexOf gives -1 for any other widget and for the
    // null a failed cast yields.
    if (event->type() == QEvent::MouseButtonDblClick && SSTab1 && SSTab1->indexOf(qobject_cast<QWidget *>(watched)) >= 0) {
        // The pages cover the window, so their own surface counts as the window's.
        auto *page = static_cast<QWidget *>(watched);
        // childAt takes the page-local position, so a double-click on a control does nothing here,
        // and only bare page surface counts.
        if (!page->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            Form_DblClick();
        // Returns false so the page still receives its double-click.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog's own surface outside the pages follows the same rule: bare surface only, then the
// normal handling.
void frmConfigureWrecks::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        Form_DblClick();
    QDialog::mouseDoubleClickEvent(event);
}

// Reveals the main window's Tools menu; nothing in this window hides it again.
void frmConfigureWrecks::Form_DblClick() { Chart().SetMenuVisible(QStringLiteral("mnuTools"), true); }

} // namespace velmora
