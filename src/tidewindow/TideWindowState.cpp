/*
 * Keeps the tide window's shared records as function-local statics, each built on its first call
 * and shared by every caller, and empties the sun table's day rows.
 */
#include "tidewindow/TideWindowState.h"

#include "records/ChartWindowState.h"

namespace velmora {

void SunTable::Clear()
{
    for (int day = 1; day < RowCount; ++day) {
        for (int column = 1; column < ColumnCount; ++column) {
            Text[size_t(day)][size_t(column)].clear();
            Times[size_t(day)][size_t(column)] = 0;
        }
    }
}

TideWindowState &TideWindow()
{
    static TideWindowState state;
    return state;
}

// The year lives in the chart window's record, so writing through this reference changes it there
// too.
int16_t &TideYear() { return ChartWindow().TideWindowYear; }

MonthTable &TideMonthTable()
{
    static MonthTable table;
    return table;
}

} // namespace velmora
