/*
 * Provides two result-list windows, "Route Calculations" and "Optimum Route Time". Each shows its
 * lines in a multi-selection list, with radio buttons that choose whether Copy and Print take all
 * lines or only the selected ones. OK or Exit hands the whole list to MoveRouteInfoLines or
 * MoveOptimiseResultLines before the window closes. The route-calculations window also redraws the
 * chart however it closes.
 */
#include "passage/frmRouteLists.h"

#include "core/ChartServices.h"
#include "passage/PassageWindowSupport.h"
#include "passage/ResultsModel.h"
#include "platform/WindowSupport.h"
#include "streams/StreamWidgets.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

namespace {

QRadioButton *Option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

QListWidget *LineList(QWidget *parent, const QStringList &lines)
{
    // Both windows name their list "List1". Multi-selection gives the "Selected" option something
    // to pick.
    QListWidget *list = NamedList(parent, QStringLiteral("List1"));
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setMinimumSize(520, 300);
    list->addItems(lines);
    return list;
}

} // namespace

frmrouteinfo::frmrouteinfo(const QStringList &lines, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrouteinfo"));
    setWindowTitle(QStringLiteral("Route Calculations"));
    List1 = LineList(this, lines);
    Option1 = Option(this, QStringLiteral("Option1"), QStringLiteral("Print/Copy All"));
    Option2 = Option(this, QStringLiteral("Option2"), QStringLiteral("Selected"));
    cmdCopy = NamedButton(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy"));
    frmrteresultsprint = NamedButton(this, QStringLiteral("frmrteresultsprint"), QStringLiteral("Print"));
    frmrteresultsok = NamedButton(this, QStringLiteral("frmrteresultsok"), QStringLiteral("OK"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(List1, 0, 0, 1, 5);
    layout->addWidget(Option1, 1, 0);
    layout->addWidget(Option2, 1, 1);
    layout->addWidget(cmdCopy, 1, 2);
    layout->addWidget(frmrteresultsprint, 1, 3);
    layout->addWidget(frmrteresultsok, 1, 4);

    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        // The chart's route list is cleared before each copy, and is titled "Results" only when
        // all lines were copied.
        Chart().ClearRouteList();
        CopyLinesToClipboard(ListLines(List1, Option2->isChecked()));
        if (Option1->isChecked())
            Chart().SetRouteListText(QStringLiteral("Results"));
    });
    connect(frmrteresultsprint, &QPushButton::clicked, this, [this] { PrintLines(ListLines(List1, Option2->isChecked())); });
    connect(frmrteresultsok, &QPushButton::clicked, this, [this] {
        // OK always moves the whole list, whichever option is chosen.
        MoveRouteInfoLines(ListLines(List1));
        accept();
    });
    CentreOnScreen(this);
    // The window opens set to print or copy all lines.
    Option1->setChecked(true);
    Option2->setChecked(false);
}

void frmrouteinfo::done(int result)
{
    QDialog::done(result);
    // However it closes, the chart is drawn again.
    Chart().RefreshChart();
}

frmRouteOptimiseResults::frmRouteOptimiseResults(const QStringList &lines, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteOptimiseResults"));
    setWindowTitle(QStringLiteral("Optimum Route Time"));
    List1 = LineList(this, lines);
    optPrintAll = Option(this, QStringLiteral("optPrintAll"), QStringLiteral("Print/Copy All"));
    optPrintSelected = Option(this, QStringLiteral("optPrintSelected"), QStringLiteral("Selected"));
    cmdCopy = NamedButton(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy"));
    cmdPrint = NamedButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(List1, 0, 0, 1, 5);
    layout->addWidget(optPrintAll, 1, 0);
    layout->addWidget(optPrintSelected, 1, 1);
    layout->addWidget(cmdCopy, 1, 2);
    layout->addWidget(cmdPrint, 1, 3);
    layout->addWidget(cmdExit, 1, 4);

    connect(cmdCopy, &QPushButton::clicked, this,
            [this] { CopyLinesToClipboard(ListLines(List1, optPrintSelected->isChecked())); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // After printing, the option goes back to all lines, so the next copy or print takes every
        // line unless Selected is chosen again.
        PrintLines(ListLines(List1, optPrintSelected->isChecked()), 4, QStringLiteral("Optimise route departure Time"), 2);
        optPrintAll->setChecked(true);
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // The lines are moved only when Exit is pressed. Closing the window any other way does not
        // call MoveOptimiseResultLines.
        MoveOptimiseResultLines(ListLines(List1));
        accept();
    });
    CentreOnScreen(this);
    optPrintAll->setChecked(true);
}

} // namespace velmora
