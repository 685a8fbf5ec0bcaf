/*
 * Builds the calculation history dialog: a multi-select list filled once from RouteHistoryText,
 * with two radio buttons and Copy, Print and OK buttons. Copy and Print both pass ListLines
 * whether Option2 is checked, so the all-or-selected choice is read at each click rather than
 * fixed when the dialog is built.
 */
#include "passage/frmroutehistory.h"

#include "passage/PassageWindowSupport.h"
#include "platform/WindowSupport.h"
#include "records/CalculationRecords.h"
#include "streams/StreamWidgets.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

frmroutehistory::frmroutehistory(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmroutehistory"));
    setWindowTitle(QStringLiteral("Calculation History"));
    lsthistresults = NamedList(this, QStringLiteral("lsthistresults"));
    // MultiSelection toggles a line on each click, so several history lines can be picked for
    // "Selected".
    lsthistresults->setSelectionMode(QAbstractItemView::MultiSelection);
    lsthistresults->setMinimumSize(560, 320);
    Option1 = new QRadioButton(QStringLiteral("Copy/Print all"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Selected"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmdClipboardCopy = NamedButton(this, QStringLiteral("cmdClipboardCopy"), QStringLiteral("Copy"));
    cmdPrint = NamedButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(lsthistresults, 0, 0, 1, 5);
    layout->addWidget(Option1, 1, 0);
    layout->addWidget(Option2, 1, 1);
    layout->addWidget(cmdClipboardCopy, 1, 2);
    layout->addWidget(cmdPrint, 1, 3);
    layout->addWidget(cmdOK, 1, 4);

    connect(cmdClipboardCopy, &QPushButton::clicked, this,
            [this] { CopyLinesToClipboard(ListLines(lsthistresults, Option2->isChecked())); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintLines(ListLines(lsthistresults, Option2->isChecked())); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    CentreOnScreen(this);
    // With Option1 checked, Copy and Print take every line until the user chooses "Selected".
    Option1->setChecked(true);
    // mid(1) skips the first entry of RouteHistoryText; an empty or one-entry list leaves the list
    // widget empty.
    lsthistresults->addItems(RouteHistoryText().mid(1));
}

} // namespace velmora
