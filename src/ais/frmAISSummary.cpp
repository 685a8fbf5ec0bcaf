/*
 * A modal dialog that lists every target in the table with range and bearing (or position), shows
 * the details of the chosen line, and can set or clear the AIS mark in the program state. Each
 * list line carries its target's MMSI. A click looks the record up again by that MMSI, because
 * table indexes can change between reports. The details and the mark coordinates are taken at
 * click time and do not follow later reports. Form_Load runs last in the constructor, after the
 * signals are connected.
 */
#include "ais/frmAISSummary.h"

#include "ais/AisTargetTable.h"
#include "ais/AisTexts.h"
#include "ais/AisWindowSupport.h"
#include "chart/Twips.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

template <typename T>
T *Control(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// The list lines keep the MMSI of their target.
constexpr int kMmsiRole = Qt::UserRole;

} // namespace

frmAISSummary::frmAISSummary(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAISSummary"));
    setWindowTitle(QStringLiteral("AIS Target Summary"));
    setFixedSize(TwipsToPixels(12630, 0), TwipsToPixels(7515, 1));

    Label1 = Control<QLabel>(this, "Label1", TwipRect(240, 240, 7095, 255));
    // Runs of spaces line the headings up over the tab-separated list columns.
    Label1->setText(QStringLiteral("Index") + QString(7, u' ') + QStringLiteral("Message Type") + QString(5, u' ') +
                    QStringLiteral("MMSI") + QString(16, u' ') + QStringLiteral("Vessel Name") + QString(15, u' ') +
                    QStringLiteral("Range & Bearing"));
    lstAISTargets = Control<QListWidget>(this, "lstAISTargets", TwipRect(240, 480, 7095, 5910));
    Label2 = Control<QLabel>(this, "Label2", TwipRect(7800, 240, 4095, 255));
    Label2->setText(QStringLiteral("Vessel Details"));
    List1 = Control<QListWidget>(this, "List1", TwipRect(7680, 480, 4575, 2010));
    cmdMarkAISPt = AisButton(this, "cmdMarkAISPt", QStringLiteral("Mark This Point"), TwipRect(7680, 2640, 2055, 375));
    Command2 =
        AisButton(this, "Command2", QStringLiteral("Copy Details to Clipboard"), TwipRect(10200, 2640, 2055, 375));
    cmdClear = AisButton(this, "cmdClear", QStringLiteral("Clear Marked Point"), TwipRect(7680, 3360, 2055, 375));
    cmdOK = AisButton(this, "cmdOK", QStringLiteral("OK"), TwipRect(10680, 6360, 1695, 375));
    Command1 = AisButton(this, "Command1", QStringLiteral("Copy List to Clipboard"), TwipRect(5280, 6600, 2055, 375));

    setTabOrder(lstAISTargets, cmdOK);
    setTabOrder(cmdOK, Command1);
    setTabOrder(Command1, List1);
    setTabOrder(List1, Command2);
    setTabOrder(Command2, cmdMarkAISPt);
    setTabOrder(cmdMarkAISPt, cmdClear);

    // currentRowChanged gives -1 when the list empties, and that is not a selection.
    connect(lstAISTargets, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstAISTargets_Click();
    });
    // A click on the line already selected shows it too (and brings back "Mark This Point").
    connect(lstAISTargets, &QListWidget::itemClicked, this, &frmAISSummary::lstAISTargets_Click);
    connect(cmdMarkAISPt, &QPushButton::clicked, this, &frmAISSummary::cmdMarkAISPt_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAISSummary::cmdClear_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAISSummary::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAISSummary::Command2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAISSummary::cmdOK_Click);

    // Runs after the connections, so the preselection in Form_Load already fills the details.
    Form_Load();
}

void frmAISSummary::Form_Load()
{
    CentreOnScreen(this);
    const ProgramState &state = State();
    const AISTargetTable &table = AISTargets();
    lstAISTargets->clear();
    for (qsizetype i = 1; i < table.size(); ++i) {
        auto *item = new QListWidgetItem(AISTargetListLine(int(i), table[i], state.GPSLat, state.GPSLon));
        item->setData(kMmsiRole, table[i].MMSI);
        lstAISTargets->addItem(item);
    }
    const int chosen = EarliestClosingTarget(table, state.GPSLat, state.GPSLon);
    // List row 0 holds table index 1, hence chosen - 1. Selecting the row fires
    // lstAISTargets_Click, which shows both buttons, so the visibility lines have to come after it
    // to hide the mark button again.
    if (chosen > 0)
        lstAISTargets->setCurrentRow(chosen - 1);
    // Until a line is chosen there is nothing to mark; a mark already on the chart can go.
    const bool marked = state.AISMarkOn == -1;
    cmdClear->setVisible(marked);
    cmdMarkAISPt->setVisible(false);
}

void frmAISSummary::lstAISTargets_Click()
{
    List1->clear();
    cmdMarkAISPt->setVisible(true);
    cmdClear->setVisible(true);
    CentreOnScreen(this);
    // Cleared first, so a line whose target has gone cannot be marked with the coordinates of an
    // earlier selection.
    m_hasSelection = false;
    const QListWidgetItem *item = lstAISTargets->currentItem();
    if (!item)
        return;
    const AISTargetTable &table = AISTargets();
    const int index = FindAISTarget(table, item->data(kMmsiRole).toInt());
    if (index == 0)
        return; // the target has left the table since the list was made
    const AISTargetRecord &target = table[index];
    m_hasSelection = true;
    m_selectedLat = target.Lat;
    m_selectedLon = target.Lon;
    // GPS input counts as on only at -1.
    List1->addItems(AISDetailLines(target, State().GPSInputOn == -1, ClockHours(PresentTime())));
}

void frmAISSummary::cmdMarkAISPt_Click()
{
    if (!m_hasSelection)
        return;
    ProgramState &state = State();
    state.AISMarkOn = -1;
    state.AISMarkLat = m_selectedLat;
    state.AISMarkLon = m_selectedLon;
}

void frmAISSummary::cmdClear_Click()
{
    cmdClear->setVisible(false);
    cmdMarkAISPt->setVisible(false);
    // 0 turns the chart's AIS mark off; the stored coordinates stay as they were.
    State().AISMarkOn = 0;
}

void frmAISSummary::Command1_Click()
{
    CopyAisList(lstAISTargets);
    // The last line is the selected one now, with its details, whether or not it was before.
    if (lstAISTargets->count() > 0)
        lstAISTargets_Click();
}

// The details list has no handlers, so selecting its rows only highlights them.
void frmAISSummary::Command2_Click() { CopyAisList(List1); }

void frmAISSummary::cmdOK_Click() { accept(); }

} // namespace velmora
