// A damaged harmonic-constants record as the tide window's port: its day, its month and the
// day's prints. The first 197 bytes are the record; the next two choose the day of the year and
// the display option.

#include "FuzzSupport.h"
#include "platform/Printer.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tides/HarmonicConstants.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TidePrints.h"
#include "tidewindow/TideTables.h"

#include <QApplication>
#include <QDir>

// Qt's font engines and the font libraries below them keep caches that LeakSanitizer cannot
// follow (fontconfig stores its pointers as offsets); they are not leaks of this program.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\nleak:libharfbuzz\nleak:libQt6Gui\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    fuzz::Initialise();
    static const bool folders = QDir().mkpath(TideFolder(fuzz::ScratchFolder()));
    if (!folders)
        return 0;

    QByteArray record(reinterpret_cast<const char *>(data), qsizetype(std::min<size_t>(size, 197)));
    record.resize(197, '\0');
    fuzz::WriteInput(reinterpret_cast<const uint8_t *>(record.constData()), 197, QStringLiteral("TS/fuzz.hc"));
    const int16_t dayOfYear = int16_t(1 + (size > 197 ? data[197] : 0) % 366);
    const int16_t option = int16_t(size > 198 ? data[198] % 5 : 2);

    ConfigurationRecord config;
    config.TidePortsFileName.setText(u"fuzz.hc");
    config.HomePortRecord = 1;
    config.TideCurveOption = option;
    config.Draught = 0.5f;
    config.UnderKeelClearance = 0.5f;
    TideWindowState window;
    int16_t year = 2026;
    window.TideWindowDay = dayOfYear;
    ProgramState state;
    StepTideDay(0, window, year, state);
    LoadTideWindowPort(fuzz::ScratchFolder(), config, window);
    TidePredictionTables tables;
    PredictTideWindowDay(fuzz::ScratchFolder(), config, window.TideWindowDay, year, window, tables);
    PlotDayState(tables, option, window);
    const QStringList month =
        MonthTableLines(fuzz::ScratchFolder(), config, window.TidePortName, window.TideMonth, year);

    Printer::PrintToPdf(fuzz::ScratchFolder() + QStringLiteral("/fuzz.pdf"));
    {
        Printer printer;
        PrintTideCurve(printer, tables, config, QStringLiteral("Port    : ") + window.TidePortName,
                       QStringLiteral("Date   : fuzz"), window.DayListCaption);
    }
    {
        Printer printer;
        PrintHourlyDetails(printer, window.DayCurveCopy, QStringLiteral("Port"), QStringLiteral("Date"), option, false);
    }
    {
        Printer printer;
        PrintMonthTable(printer, month, window.TidePortName, year, option, false);
    }
    fuzz::TakeMessageCount();
    return 0;
}
