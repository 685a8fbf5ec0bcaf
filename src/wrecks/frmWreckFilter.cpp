/*
 * Builds the wreck search dialog and turns its boxes into a WreckSearchCriteria, which
 * BuildWreckSearch makes into a statement with bindings. Display on Chart reloads the chart's
 * wrecks with that search and redraws; Find Record fills the wreck list instead and opens the
 * wreck details window when it holds a match. Each of these buttons, and Close, ends the dialog.
 * The category drop-down only copies a chosen keyword into the category box, where the search
 * reads it.
 */
#include "wrecks/frmWreckFilter.h"

#include "chart/ReadDataBases.h"
#include "core/ChartServices.h"
#include "platform/WindowSupport.h"
#include "wrecks/frmWreckInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLineEdit *Box(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Buttons never become the default, so Enter in a box presses none of them.
QPushButton *Button(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel *Hint(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmWreckFilter::frmWreckFilter(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWreckFilter"));
    setWindowTitle(QStringLiteral("Filter"));

    auto *Frame2 = new QGroupBox(QStringLiteral("Wreck Data"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtName = Box("txtName", Frame2);
    txtWreckType = Box("txtWreckType", Frame2);
    cmbTypes = new QComboBox(Frame2);
    cmbTypes->setObjectName(QStringLiteral("cmbTypes"));
    // Editable so the tip text can show in its edit field; NoInsert keeps typed text from being
    // added as an item.
    cmbTypes->setEditable(true);
    cmbTypes->setInsertPolicy(QComboBox::NoInsert);
    txtCargo = Box("txtCargo", Frame2);
    txtCircumstances = Box("txtCircumstances", Frame2);
    auto *data = new QGridLayout(Frame2);
    data->addWidget(new QLabel(QStringLiteral("Wreck Name"), Frame2), 0, 0);
    data->addWidget(txtName, 0, 1);
    data->addWidget(new QLabel(QStringLiteral("Wreck Category"), Frame2), 1, 0);
    data->addWidget(txtWreckType, 1, 1);
    data->addWidget(cmbTypes, 1, 2);
    data->addWidget(new QLabel(QStringLiteral("Cargo"), Frame2), 2, 0);
    data->addWidget(txtCargo, 2, 1);
    data->addWidget(new QLabel(QStringLiteral("Circumstances"), Frame2), 3, 0);
    data->addWidget(txtCircumstances, 3, 1);

    auto *Frame1 = new QGroupBox(QStringLiteral("Dates"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtDate1 = Box("txtDate1", Frame1);
    txtDate2 = Box("txtDate2", Frame1);
    // Digits only, typed or pasted: a year box holds a year or nothing.
    for (QLineEdit *year : {txtDate1, txtDate2}) {
        year->setMaxLength(4);
        year->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), year));
    }
    auto *lblDate1 = new QLabel(QStringLiteral("Lower Year"), Frame1);
    lblDate1->setObjectName(QStringLiteral("lblDate1"));
    auto *lblDate2 = new QLabel(QStringLiteral("Upper Year"), Frame1);
    lblDate2->setObjectName(QStringLiteral("lblDate2"));
    auto *dates = new QGridLayout(Frame1);
    dates->addWidget(lblDate1, 0, 0);
    dates->addWidget(txtDate1, 0, 1);
    dates->addWidget(Hint("Entry here for wrecks on a selected year", Frame1), 0, 2);
    dates->addWidget(lblDate2, 1, 0);
    dates->addWidget(txtDate2, 1, 1);
    dates->addWidget(Hint("Entry here for wrecks between Date 1 and Date 2", Frame1), 1, 2);

    cmdShow = Button("cmdShow", "Find Record", this);
    cmdClear = Button("cmdClear", "Clear Fields", this);
    cmdApply = Button("cmdApply", "Display on Chart", this);
    cmdCancel = Button("cmdCancel", "Close", this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Hint("If fields are empty no criteria will be applied and all the available data will be "
                           "displayed.",
                           this));
    layout->addWidget(Hint("The drop down box suggests some possible wreck categories.", this));
    layout->addWidget(Frame2);
    layout->addWidget(Hint("If no entry is made in a field then there will be no filter applied.", this));
    layout->addWidget(Hint("Searches are partial so entering part of a word will return results that contain that "
                           "string in the field.",
                           this));
    layout->addWidget(Hint("e.g. Entering just 'A' in the Name field will return all  those vessels with the letter "
                           "A in their name.",
                           this));
    layout->addWidget(Frame1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdShow, cmdClear, cmdApply, cmdCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmbTypes, qOverload<int>(&QComboBox::activated), this, &frmWreckFilter::cmbTypes_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmWreckFilter::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmWreckFilter::cmdApply_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmWreckFilter::cmdShow_Click);

    Form_Load();
}

void frmWreckFilter::Form_Load()
{
    adjustSize();
    CentreOnScreen(this);
    // Empties the boxes, then loads the category keywords and shows the tip in the combo's edit
    // field with nothing selected, so the tip is never one of the items.
    for (QLineEdit *box : {txtName, txtCargo, txtDate1, txtDate2, txtWreckType, txtCircumstances})
        box->clear();
    cmbTypes->addItems(WreckTypeKeywords());
    cmbTypes->setCurrentIndex(-1);
    cmbTypes->setEditText(QStringLiteral("Vessel Type Search Tips"));
}

WreckSearchCriteria frmWreckFilter::Criteria() const
{
    return {txtName->text(), txtCargo->text(), txtWreckType->text(), txtCircumstances->text(), txtDate1->text(),
            txtDate2->text()};
}

void frmWreckFilter::cmbTypes_Click(int index)
{
    // activated carries the chosen item's index; a negative one copies nothing.
    if (index >= 0)
        txtWreckType->setText(cmbTypes->itemText(index));
}

void frmWreckFilter::cmdClear_Click()
{
    // Clears these five boxes; the combo keeps its items and its text.
    for (QLineEdit *box : {txtName, txtCargo, txtDate1, txtDate2, txtWreckType})
        box->clear();
}

void frmWreckFilter::cmdApply_Click()
{
    // Display settings that select nothing find nothing, without a message.
    const WreckSearchStatement search = BuildWreckSearch(Criteria());
    // Reloads the chart's wrecks with the built statement and its bindings before the redraw.
    ReadWrecksTable(search.statement, search.bindings);
    Chart().RefreshChart();
    accept();
}

void frmWreckFilter::cmdShow_Click()
{
    const WreckSearchStatement search = BuildWreckSearch(Criteria());
    // An empty statement means no criteria. The list is then set to one blank record with id 0,
    // the shape the test below reads as nothing found, so no details window opens.
    if (search.statement.isEmpty()) {
        WreckFilterList() = {WreckRecord::Blank()};
        WreckIdList() = {0};
    } else {
        ReadWreckList(search.statement, search.bindings);
    }
    const QList<int32_t> &ids = WreckIdList();
    // Nothing is found only when the list is exactly one entry with id 0 whose record equals the
    // blank one; any other list opens the details window.
    const bool found = !(ids.size() == 1 && ids.first() == 0 && WreckFilterList().first() == WreckRecord::Blank());
    if (found) {
        frmWreckInfo details(this);
        details.exec();
    }
    // The dialog closes whether or not anything was found.
    accept();
}

} // namespace velmora
