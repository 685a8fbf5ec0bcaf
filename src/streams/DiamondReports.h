#pragma once
// The texts of the diamond information window: the diamond's hourly table, the day's stream
// times (slack water, maximum rate, crossings of a chosen rate), the reference port's tides, the
// month reports of stream times and of heights, the CSV line of the diamond, the template entry
// and the week-column layout of the printed report. The window shows them; nothing here needs
// a widget.

#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "streams/RefPortState.h"
#include "streams/TidalStreams.h"
#include "tides/TideHtPrediction.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// Report kinds of the window's right-hand list.
enum DiamondReportKind : int16_t { DayReportKind = 1, MonthStreamKind = 2, MonthHeightKind = 3 };

// The state the diamond information window keeps for the whole run, closing included.
struct DiamondInfoState {
    int16_t DiamondIndex = 0;   // in Diamonds() and DiamondStreams()
    int16_t RefPortNumber = 0;  // the diamond's port, once found in the reference-port list
    QString RefPortName;
    QString LatitudeText;
    QString LongitudeText;
    QString RangeSentence;
    QString ReportTitle;
    int16_t ReportKind = DayReportKind;
    QString CsvLine;
    bool FirstBuildDone = false;
    bool ListWalk = false; // Copy or Print is walking the report
};
DiamondInfoState &DiamondInfo();

// The index of the diamond nearest a point among those with a stream (of equal distances the
// lowest), by the display pass's records; 0 when there is none.
int NearestDiamondStream(const QList<DiamondStreamRecord> &streams, ProgramState::Position point);

// "Spring Range 3.9M, Neap Range 1.9M."
QString RangeSentence(const Diamond &diamond);

// "-6" .. "-1", "+0" .. "+6" for table slot 1 .. 13.
QString SlotLabel(int slot);

// The hourly table's rows, one per slot 1 to 13: label, direction "000", spring and neap rates
// "  0.0", separated by tabs (no leading tab).
QStringList DiamondTableRows(const Diamond &diamond);

// The diamond table of the window's left list: port line, range sentence, id, position, an
// empty line, the header and the thirteen rows, each line but the empty one after a tab.
QStringList DiamondTableLines(const Diamond &diamond, const QString &refPortName, const QString &streamId,
                              const QString &latText, const QString &lonText);

// The stream-time finders over entries 1 to 144 of a day's series (entry k at (k - 1) / 6 h).
// A slack or maximum line names the time and rate of the turning entry itself; a crossing line
// the time of the first entry at or past the threshold.
QStringList SlackLines(const StreamSeries &series);
QStringList MaximumLines(const StreamSeries &series);
// "Above  0.6kn at 10:20" / "Below   0.6kn at 13:50"; `rateText` is the threshold as typed.
QStringList ThresholdLines(const StreamSeries &series, double threshold, const QString &rateText);
// For a day without crossings: whether the rate stayed above the threshold all day.
QString NoCrossingLine(const StreamSeries &series, double threshold);

// The reference port's lines of the day report for its state.
QStringList RefPortLines(const RefPortStateRecord &port);
// "Dep Slot HW -3 hours", "Dep Slot HW +0 hours".
QString SlotLine(int slot);

// "Tidal Stream = 1.2kn @45°T".
QString StreamRateLine(const DiamondStreamRecord &stream);

// The day of the year of a date; 999 for a date that does not exist.
int16_t DayOfYearOf(int day, int month, int year);

// "12 Mar 2026" (the month as the chart's texts abbreviate it, in English) and the weekday of a
// day of the year in the user's language, its full name unless `length` asks for the short one.
QString DateText(int16_t dayOfYear, int16_t year);
QString WeekdayName(int16_t dayOfYear, int16_t year, QLocale::FormatType length = QLocale::LongFormat);

// Whether a clicked report line names a day, and the day of the month it names.
bool IsDateLine(const QString &line);
int DayOfMonthOfLine(const QString &line);

// The month of heights at the reference port: a title line, then for each day of the month its
// date line ("1 Mar 2026 (Sun)", "1 juin 2026 (lun.)": the short names of the user's language),
// its high and low waters and its range, and fills `table` (rows 1 to the days).
QStringList MonthHeightReport(const HarmonicConstantsRecord &port, int16_t year, int16_t month, bool summerTime,
                              MonthTable &table);

// One day of the month stream report by the selected option: 1 slack, 2 maximum, 3 crossings.
enum class StreamReportOption { Slack, Maximum, Threshold };
QStringList MonthStreamDayLines(const StreamSeries &series, int16_t dayOfYear, int16_t year,
                                StreamReportOption option, float threshold, const QString &rateText);

// The diamond as one line of "SampleDiamonds.csv": "1", chart, reference, the marked point,
// port, neap and spring range, the 39 slot values, and a closing ",".
QString DiamondCsvLine(const Diamond &diamond, ProgramState::Position marked);

// Appends "<SampleDiamonds.csv line>" CR LF to the program folder's "SampleDiamonds.csv".
bool AppendSampleDiamond(const QString &programFolder, const QString &line, QString *error = nullptr);

// The template entry "Add Entry" appends to the sea area's diamond file: chart 999, reference
// 190, port 9, ranges 3.9 and 1.9, at 50.5 N 0 E, every slot 0.
Diamond TemplateDiamond();
// Appends the template to the file (made when missing); its record number, or nothing with
// `error` set.
std::optional<int> AppendTemplateDiamond(const QString &path, QString *error = nullptr);

// The lines of one diamond entry shown by "Add Entry": the reference ports' lines and the table.
struct DiamondEntryLines {
    QStringList Tides;
    QStringList Table;
};
DiamondEntryLines ShowDiamondEntryLines(const Diamond &diamond, const QList<int16_t> &refPortList,
                                        const QList<RefPortStateRecord> &states, const QString &streamId,
                                        const QString &refPortName);

// Week rows of the printed month: the weekday a line names in brackets, in the user's language
// as the reports write it ("(Thursday)", "(Do.)"), gives its row k (1 Monday to 7 Sunday) and
// y = textUnit / pageUnit * 11 * k; the week counter (from 1) moves on after Sunday. A line
// naming no weekday leaves both as they were.
void DecodeDayPrintPos(double textUnit, double pageUnit, const QString &line, int16_t &weekCounter,
                       int16_t &weekRow, double &y);

// Where each report line goes on paper: a column from 0 to 4, a new page before it, its height
// as a fraction of the page when it is a date line (otherwise below the line before), bold.
struct PrintedReportLine {
    QString Text;
    int Column = 0;
    bool NewPageBefore = false;
    bool DateLine = false;
    double PageFraction = 0; // date lines only
};
QList<PrintedReportLine> LayOutReportForPrint(const QStringList &lines, double textUnit, double pageUnit);

} // namespace velmora
