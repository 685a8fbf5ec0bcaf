#pragma once
// What the passage windows share: key filters of their boxes, the lines of a list, the copy and
// print of a list as the results window does them, the hour and minute lists of a departure
// time, and the openers that run a calculation window and then show its results.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QWidget;

namespace velmora {

enum class RefusedKeys { Beep, Silent };

// Lets through digits, the characters of `others` and every editing key; a letter of
// `capitals` typed small goes in as a capital; any other character key is dropped, with a beep
// when `refused` says so.
void FilterTypedKeys(QLineEdit *box, const QString &others, const QString &capitals, RefusedKeys refused);

// The lines of a list in order: all of them, or the selected ones.
QStringList ListLines(const QListWidget *list, bool selectedOnly = false);

// Every line followed by CR LF on the clipboard as plain text, in place of what it held.
void CopyLinesToClipboard(const QStringList &lines);

// Any key that types a character in the list copies all its lines, whatever is selected.
void CopyAllOnKey(QListWidget *list);

// Prints the lines on the program's printer, each at a left margin of a fifteenth of the page's
// width, after `blankLines` empty lines (and a heading followed by `blankAfterHeading` empty
// lines when one is given). "Printer Error" and why when the printer fails.
void PrintLines(const QStringList &lines, int blankLines = 6, const QString &heading = QString(),
                int blankAfterHeading = 0);

// The hour (0 to 23) and minute (0 to 59) lists of a departure time.
void FillTimeLists(QListWidget *hours, QListWidget *minutes);

// Runs a calculation window; when it calculated, shows the results window and then runs
// `afterResults`.
void ShowResultsAfter(const std::function<bool()> &calculationWindow, const std::function<void()> &afterResults);

// The route-calculation window and what follows its results: the clock started again, the
// dividers off, the chart redrawn. `departureHour`: the departure the window starts at, else
// the prediction time or the clock.
void RunRouteCalculationWindow(QWidget *parent, std::optional<int> departureHour = std::nullopt);

} // namespace velmora
