#pragma once
// The tide window's printed pages, each one document on a printer: the day's curve, the day's
// heights every ten minutes, the month of high and low waters as a calendar of weeks (or as its
// raw lines when a day has too many for the calendar), and the month's sun times and lunar
// phases. Each returns false when the printer failed, and then leaves nothing half sent.

#include "tidewindow/TideWindowState.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Printer;
struct ConfigurationRecord;

// The day's curve in a box of 00:00 to 24:00 by whole metres, the dotted draught and clearance
// curve for display option 3, then the port and date lines, the note on heights, the day's list
// and the notes. A day that goes below chart datum is drawn one metre higher, its labels true.
bool PrintTideCurve(Printer &printer, const TidePredictionTables &tables, const ConfigurationRecord &config,
                    const QString &portCaption, const QString &dateCaption, const QString &dayList);

// The day's heights at 10-minute intervals in four columns of six-hour blocks.
bool PrintHourlyDetails(Printer &printer, const std::array<TidePoint, 501> &dayCurve, const QString &portCaption,
                        const QString &dateCaption, int curveOption, bool summerTime);

// The month list as weeks of day slots, Monday at the top (a second page for the days that do
// not fit five weeks), or its raw lines in five columns a page.
bool PrintMonthTable(Printer &printer, const QStringList &monthLines, const QString &portName, int16_t year,
                     int curveOption, bool summerTime);

// The month's sun table of the sunrise window and the lunar phases.
bool PrintSunTimes(Printer &printer, const SunTable &table, int days, const LunarPhases &moon, bool summerTime);

} // namespace velmora
