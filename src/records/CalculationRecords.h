#pragma once
// The outcome of the last passage calculation, shared from the code that calculates to the
// windows, painters and exporters that show it. Every array starts with one empty element
// (index 0), so a reader may always ask for its last index; each calculation rebuilds them.
// The predicted course over ground itself, CogTrack(), lives with the route (RouteModel.h).

#include <QList>
#include <QString>

namespace velmora {

// The tidal stream met at one calculation step. Element 0 of StreamSteps() is empty and never
// read; element i pairs with CogTrack() element i.
struct StreamStep {
    float Rate = 0;      // knots
    float Direction = 0; // degrees true, towards which the stream runs
    float TimeOfDay = 0; // hours
    QString StreamId;    // the diamonds used; "NONE" when none is within reach
};

QList<StreamStep> &StreamSteps();
// The lines of the last calculation, from element 0, as the results window lists them.
QStringList &RouteResultText();
// The summary lines of the whole run: element 0 empty, lines appended from 1, never removed.
QStringList &RouteHistoryText();

// Makes each array one empty element.
void ClearStreamSteps(QList<StreamStep> &steps);
void ClearRouteResultText(QStringList &lines);

} // namespace velmora
