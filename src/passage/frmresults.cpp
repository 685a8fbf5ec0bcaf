/*
 * Builds the results dialog: a read-only header above a multi-select list, with copy, print and
 * view options beside them. The list starts with the route summary. The tidal view fills it from
 * StreamSteps() and CogTrack() and rebuilds it whenever an option box is clicked. Any way of
 * closing goes through done, which finishes the calculation's effect on the chart on the first
 * call and redraws the chart afterwards.
 */
#include "passage/frmresults.h"

#include "core/ChartServices.h"
#include "passage/PassageRecords.h"
#include "passage/PassageWindowSupport.h"
#include "passage/ResultsModel.h"
#include "platform/WindowSupport.h"
#include "streams/StreamWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// These helpers create a named radio button or group box under the given parent.
QRadioButton *NamedOption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

QGroupBox *NamedFrame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

} // namespace

frmresults::frmresults(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmresults"));
    setWindowTitle(QStringLiteral("Results"));
    lstResults = NamedList(this, QStringLiteral("lstResults"));
    // MultiSelection lets clicks toggle rows one at a time, which Copy Selected depends on.
    lstResults->setSelectionMode(QAbstractItemView::MultiSelection);
    lstResults->setMinimumSize(640, 360);
    Text1 = NamedBox(this, QStringLiteral("Text1"), QStringLiteral("Text1"));
    // The column header cannot be typed over.
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));

    Frame2 = NamedFrame(this, QStringLiteral("Frame2"), QStringLiteral("Copy Options"));
    Option1 = NamedOption(Frame2, QStringLiteral("Option1"), QStringLiteral("Copy all to Clipboard"));
    Option2 = NamedOption(Frame2, QStringLiteral("Option2"), QStringLiteral("Copy Selected"));
    cmdClipboardCopy = NamedButton(Frame2, QStringLiteral("cmdClipboardCopy"), QStringLiteral("Copy"));
    auto *copy = new QVBoxLayout(Frame2);
    copy->addWidget(Option1);
    copy->addWidget(Option2);
    copy->addWidget(cmdClipboardCopy);

    frmPrint = NamedFrame(this, QStringLiteral("frmPrint"), QStringLiteral("Print Results"));
    cmdresultsprint = NamedButton(frmPrint, QStringLiteral("cmdresultsprint"), QStringLiteral("Print"));
    (new QVBoxLayout(frmPrint))->addWidget(cmdresultsprint);

    Frame1 = NamedFrame(this, QStringLiteral("Frame1"), QStringLiteral("Data to Display"));
    optSummary = NamedOption(Frame1, QStringLiteral("optSummary"), QStringLiteral("Display Calculation Summary"));
    optTidalDetails = NamedOption(Frame1, QStringLiteral("optTidalDetails"), QStringLiteral("Display Calculated Tidal Data"));
    auto *view = new QVBoxLayout(Frame1);
    view->addWidget(optSummary);
    view->addWidget(optTidalDetails);

    frameOptions = NamedFrame(this, QStringLiteral("frameOptions"), QStringLiteral("Options"));
    chkDisplayAll = new QCheckBox(QStringLiteral("Display Every Result"), frameOptions);
    chkDisplayAll->setObjectName(QStringLiteral("chkDisplayAll"));
    chKTidalStreams = new QCheckBox(QStringLiteral("Display Tidal Stream ID"), frameOptions);
    chKTidalStreams->setObjectName(QStringLiteral("chKTidalStreams"));
    auto *options = new QVBoxLayout(frameOptions);
    options->addWidget(chkDisplayAll);
    options->addWidget(chKTidalStreams);

    cmdresultsok = NamedButton(this, QStringLiteral("cmdresultsok"), QStringLiteral("OK"));

    auto *side = new QVBoxLayout;
    side->addWidget(Frame2);
    side->addWidget(frmPrint);
    side->addWidget(Frame1);
    side->addWidget(frameOptions);
    side->addStretch();
    side->addWidget(cmdresultsok);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0);
    layout->addWidget(lstResults, 1, 0);
    layout->addLayout(side, 0, 1, 2, 1);

    CopyAllOnKey(lstResults);
    connect(optSummary, &QRadioButton::clicked, this, &frmresults::optSummary_Click);
    connect(optTidalDetails, &QRadioButton::clicked, this, &frmresults::optTidalDetails_Click);
    // The option boxes affect only the tidal view, so a click rebuilds the list only while that
    // view is selected.
    for (QCheckBox *box : {chkDisplayAll, chKTidalStreams}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            if (optTidalDetails->isChecked())
                optTidalDetails_Click();
        });
    }
    connect(cmdClipboardCopy, &QPushButton::clicked, this, &frmresults::cmdClipboardCopy_Click);
    connect(cmdresultsprint, &QPushButton::clicked, this, &frmresults::cmdresultsprint_Click);
    connect(cmdresultsok, &QPushButton::clicked, this, &QDialog::accept);

    // The summary view and copy-all are the starting choices. Frame1 is hidden, so its view
    // options cannot be reached at the start.
    optSummary->setChecked(true);
    optSummary_Click();
    Option1->setChecked(true);
    Text1->clear();
    Frame1->hide();
    CentreOnScreen(this);
}

void frmresults::optSummary_Click()
{
    lstResults->clear();
    frameOptions->hide();
    Text1->clear();
    lstResults->addItems(RouteResultText());
}

void frmresults::optTidalDetails_Click()
{
    frameOptions->show();
    // The header is set again after the list is filled, so its final text follows the stream-ID
    // box.
    Text1->setText(TidalDataHeader(false));
    lstResults->clear();
    lstResults->addItems(TidalDataLines(StreamSteps(), CogTrack(), chkDisplayAll->isChecked(), chKTidalStreams->isChecked()));
    Text1->setText(TidalDataHeader(chKTidalStreams->isChecked()));
}

// With Option2 checked only the selected rows are copied; otherwise every row is copied.
void frmresults::cmdClipboardCopy_Click() { CopyLinesToClipboard(ListLines(lstResults, Option2->isChecked())); }

void frmresults::cmdresultsprint_Click() { PrintLines(ListLines(lstResults)); }

void frmresults::done(int result)
{
    // However the window is closed, the calculation's effect on the chart is finished once.
    if (!m_closedByOk) {
        // The flag is set before anything else, so any later call, including one made while
        // finishing, only closes the dialog.
        m_closedByOk = true;
        lstResults->clear();
        // Clearing and hiding first keeps the window out of sight while the chart is updated.
        hide();
        PassageRecords records = ProgramPassageRecords();
        FinishCalculationOnChart(records, ProgramPassageStreams());
        QDialog::done(result);
        // The redraw comes after the dialog has closed.
        Chart().RefreshChart();
        return;
    }
    QDialog::done(result);
}

} // namespace velmora
