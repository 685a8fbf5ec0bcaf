/*
 * Helpers shared by the passage windows, built on Qt list and line-edit widgets. A box's typed
 * keys are filtered, and a list's lines are read out so they can be copied to the clipboard as CR
 * LF text or printed at a fixed margin. The hour and minute lists are filled so that an entry's
 * row equals its value. The openers run a modal calculation window and, only when it reports a
 * calculation, open the results window and then run the follow-up step.
 */
#include "passage/PassageWindowSupport.h"

#include "core/ChartServices.h"
#include "passage/frmcalcroute.h"
#include "passage/PassageTexts.h"
#include "passage/ResultsModel.h"
#include "platform/KeyFilter.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velmora {

namespace {

class CopyAllKeyFilter : public QObject {
public:
    // Parenting the filter to the list ties its lifetime to the list's, so CopyAllOnKey needs no
    // cleanup.
    explicit CopyAllKeyFilter(QListWidget *list) : QObject(list), m_list(list) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Keys with empty text, such as arrows, Shift or Page Down, do not copy. Returning false
        // lets every key still reach the list, so selection and scrolling keep working.
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            CopyLinesToClipboard(ListLines(m_list));
        return false;
    }

private:
    QListWidget *m_list;
};

} // namespace

void FilterTypedKeys(QLineEdit *box, const QString &others, const QString &capitals, RefusedKeys refused)
{
    // The filter is created against the box, with the beep flag set only for RefusedKeys::Beep.
    new KeyFilter(box, DigitsAnd(others, capitals, refused == RefusedKeys::Beep));
}

QStringList ListLines(const QListWidget *list, bool selectedOnly)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        if (!selectedOnly || item->isSelected())
            lines << item->text();
    }
    return lines;
}

void CopyLinesToClipboard(const QStringList &lines) { SetClipboardText(ClipboardText(lines)); }

void CopyAllOnKey(QListWidget *list) { list->installEventFilter(new CopyAllKeyFilter(list)); }

void PrintLines(const QStringList &lines, int blankLines, const QString &heading, int blankAfterHeading)
{
    Printer printer;
    // A page 9000 units wide gives a margin of 600.
    const double leftMargin = printer.Width() / 15;
    bool ok = true;
    // Each print step runs only while every earlier one succeeded, so printing stops at the first
    // failure. EndDoc is still called, and either failure shows one message.
    for (int i = 0; ok && i < blankLines; ++i)
        ok = printer.Print();
    if (ok && !heading.isEmpty()) {
        printer.SetCurrentX(leftMargin);
        ok = printer.Print(heading);
        for (int i = 0; ok && i < blankAfterHeading; ++i)
            ok = printer.Print();
    }
    for (qsizetype i = 0; ok && i < lines.size(); ++i) {
        printer.SetCurrentX(leftMargin);
        ok = printer.Print(lines[i]);
    }
    if (!printer.EndDoc() || !ok)
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

void FillTimeLists(QListWidget *hours, QListWidget *minutes)
{
    // Clearing first keeps a refill from doubling the entries.
    hours->clear();
    minutes->clear();
    for (int h = 0; h < 24; ++h)
        hours->addItem(TimeListEntry(h));
    for (int m = 0; m < 60; ++m)
        minutes->addItem(TimeListEntry(m));
}

void ShowResultsAfter(const std::function<bool()> &calculationWindow, const std::function<void()> &afterResults)
{
    if (!calculationWindow())
        return;
    OpenWindow(QStringLiteral("frmresults"));
    // `afterResults` may be empty; the results window still opens.
    if (afterResults)
        afterResults();
}

void RunRouteCalculationWindow(QWidget *parent, std::optional<int> departureHour)
{
    ShowResultsAfter(
        [parent, departureHour] {
            frmcalcroute window(parent);
            // Without an hour, the window picks its own starting time.
            if (departureHour)
                window.SetDepartureHour(*departureHour);
            window.exec();
            return window.Calculated();
        },
        [] {
            ChartServices &chart = Chart();
            // The calculation turns Timer1 off while it runs; the clock starts again here, after
            // the results have been seen.
            chart.SetTimerEnabled(ChartTimer::Timer1, true);
            chart.SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
            State().DividersOn = 0;
            chart.RefreshChart();
        });
}

} // namespace velmora
