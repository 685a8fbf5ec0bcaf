/*
 * Each shared array is a function-local static, made on first call; every one starts as one empty
 * element, and the clear functions reset them to that.
 */
#include "records/CalculationRecords.h"

namespace velmora {

QList<StreamStep> &StreamSteps()
{
    static QList<StreamStep> steps(1);
    return steps;
}

QStringList &RouteResultText()
{
    static QStringList lines(1);
    return lines;
}

QStringList &RouteHistoryText()
{
    static QStringList lines(1);
    return lines;
}

void ClearStreamSteps(QList<StreamStep> &steps) { steps = QList<StreamStep>(1); }

void ClearRouteResultText(QStringList &lines) { lines = QStringList(1); }

} // namespace velmora
