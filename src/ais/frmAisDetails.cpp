#include "ais/frmAisDetails.h"

#include "ais/AisTexts.h"
#include "ais/AisWindowSupport.h"
#include "chart/Twips.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace velmora {

namespace {

// The summaries end their lines with CR LF; the text box breaks lines at LF.
QString ForTextBox(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

constexpr int kClientWidth = 8130;
constexpr int kClientHeight = 5640;
constexpr int kTextTop = 240;
constexpr int kTextHeight = 1815;
constexpr int kButtonHeight = 375;

} // namespace

frmAisDetails::frmAisDetails(const AISTargetRecord &target, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAisDetails"));
    setWindowTitle(QStringLiteral("AIS Target Details"));
    setFixedSize(TwipsToPixels(kClientWidth, 0), TwipsToPixels(kClientHeight, 1));

    txtMMSI = new QPlainTextEdit(this);
    txtMMSI->setObjectName(QStringLiteral("txtMMSI"));
    txtMMSI->setGeometry(TwipRect(180, kTextTop, 7695, kTextHeight));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(18);
    txtMMSI->setFont(font);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(TwipRect(180, 2280, 7695, 2595));

    cmdCopy = AisButton(this, "cmdCopy", QStringLiteral("Copy to Clipboard"), TwipRect(180, 5040, 1455, kButtonHeight));
    // The caption is longer than the button the layout gives it; the button grows to the right,
    // where there is room before "Print".
    cmdCopy->resize(std::max(cmdCopy->width(), cmdCopy->sizeHint().width()), cmdCopy->height());
    cmdPrint = AisButton(this, "cmdPrint", QStringLiteral("Print"), TwipRect(3240, 5040, 1455, kButtonHeight));
    cmdOK = AisButton(this, "cmdOK", QStringLiteral("OK"), TwipRect(6360, 5040, 1455, kButtonHeight));
    setTabOrder(cmdOK, List1);
    setTabOrder(List1, txtMMSI);
    setTabOrder(txtMMSI, cmdPrint);
    setTabOrder(cmdPrint, cmdCopy);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAisDetails::cmdPrint_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmAisDetails::cmdCopy_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAisDetails::cmdOK_Click);

    Form_Load(target);
}

void frmAisDetails::Form_Load(const AISTargetRecord &target)
{
    const bool gpsOn = State().GPSInputOn == -1;
    const float now = ClockHours(PresentTime());
    if (target.MsgType == 21) {
        txtMMSI->setPlainText(ForTextBox(AtoNSummaryText(target, gpsOn, now)));
        // Only the text shows: the list and buttons lie below the window's edge, and the close
        // box ends it.
        setFixedHeight(TwipsToPixels(kTextTop + kTextHeight + 2 * kButtonHeight, 1));
    } else {
        List1->addItems(AISDetailLines(target, gpsOn, now));
        txtMMSI->setPlainText(ForTextBox(AISSummaryText(target, gpsOn, now)));
    }
    CentreOnScreen(this);
}

void frmAisDetails::cmdPrint_Click() { PrintAisList(List1); }

void frmAisDetails::cmdCopy_Click() { CopyAisList(List1); }

void frmAisDetails::cmdOK_Click() { accept(); }

} // namespace velmora
