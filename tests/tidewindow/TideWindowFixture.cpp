/*
 * Builds the tide window tests' world in a temporary home: a program folder with an area file of
 * three ports, and a config folder with the saved configuration, which uses record 1 as the home
 * port. SetUp then resets the shared state records, makes the clock return the fixture's `now`,
 * sends printing to a PDF, and opens the window on 31 March 2026. OpenOn changes the selected date
 * and reopens through Open, which replaces any earlier window. TearDown destroys the window before
 * restoring the printer and clearing the clock.
 */
#include "TideWindowFixture.h"

#include "core/Calendar.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Printer.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tides/TideHtPrediction.h"
#include "tidewindow/TideWindowState.h"

#include "TideFixtures.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace velmora::test {

QList<HarmonicConstantsRecord> TideWindowPorts()
{
    HarmonicConstantsRecord dover = NamedPort(QStringLiteral("Dover"), QStringLiteral("0002"), 51.1167f);
    dover.Longitude = 1.3167f;
    dover.ZoneLetter.setText(u"A");
    dover.UserDepth = 1.27f;
    // This third port is Portsmouth renamed and given a Z0 of 0.4, so some of its heights can fall
    // below zero.
    HarmonicConstantsRecord low = PortsmouthRecord();
    low.PortName.setText(u"Low Water Harbour");
    low.Z0 = 0.4f;
    return {PortsmouthRecord(), dover, low};
}

QString TideWindowTest::AreaFile() const { return AreaFilePath(program, QStringLiteral("Area.hc")); }

void TideWindowTest::SetUp()
{
    program = home.filePath(QStringLiteral("program"));
    appData = home.filePath(QStringLiteral("config"));
    // The VelmoraFiles folder is created under appData before the configuration is saved there.
    ASSERT_TRUE(QDir().mkpath(appData + QStringLiteral("/VelmoraFiles")));
    ASSERT_TRUE(WriteHarmonicFile(AreaFile(), TideWindowPorts()));

    ConfigurationRecord config = DefaultConfiguration(program, program);
    config.TidePortsFileName.setText(u"Area.hc");
    config.HomePortRecord = 1;
    config.PCClockSummerTime = 0;
    config.TideCurveOption = 2;
    ASSERT_TRUE(SaveConfiguration(appData, config));
    Configuration() = config;

    State() = ProgramState{};
    State().AppDataFolder = appData;
    ChartWindow() = ChartWindowState{};
    TideWindow() = TideWindowState{};
    TidePrediction() = TidePredictionTables{};
    Startup().DataFolder = program;
    Startup().DetectedDateFormat = QStringLiteral("DD/MM/YYYY");
    // The clock lambda captures this, so TearDown must clear it before the fixture goes away.
    SetClockSource([this] { return now; });
    Printer::PrintToPdf(PdfPath());
    OpenOn(31, 3, 2026);
}

void TideWindowTest::TearDown()
{
    window.reset();
    Printer::ResetToSystemDefault();
    SetClockSource(nullptr);
}

void TideWindowTest::OpenOn(int day, int month, int year)
{
    ProgramState &state = State();
    state.SelectedDay = int16_t(day);
    state.SelectedMonth = int16_t(month);
    state.SelectedYear = int16_t(year);
    state.SelectedDayOfYear = DayOfYearOfDate(int16_t(day), int16_t(month), int16_t(year));
    // "Now" stays at 31 March 2026 10:25 whatever date is selected.
    state.NowJulianDay = JulianDay(31, 3, 2026, 10, 25, 0);
    Open();
}

void TideWindowTest::Open()
{
    // The old window is reset before the new one is made, so only one window exists at a time.
    window.reset();
    window = std::make_unique<frmVelmoraTides>(program);
    window->Form_Load();
    window->show();
}

QString TideWindowTest::text(const char *label) const { return child<QLabel>(label)->text(); }

void TideWindowTest::trigger(const char *action) { child<QAction>(action)->trigger(); }

} // namespace velmora::test
