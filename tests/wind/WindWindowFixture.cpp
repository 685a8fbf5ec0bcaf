/*
 * Resets every shared program store to known values before each wind window test: it creates the
 * VelmoraFiles folder, sets the selected time to day 75 of 2024 at hour 10, and writes a polar
 * database offering two set-ups of which only one has a table. TearDown clears the polars and the
 * route again. Tests then lay a route with LayRoute and, just before opening a modal window, call
 * CloseNextModal to check and close it.
 */
#include "WindWindowFixture.h"

#include "PolarFixture.h"

#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "records/WindSettingsRecord.h"
#include "wind/PolarDatabase.h"
#include "wind/WindState.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace velmora::test {

void WindWindowTest::SetUp()
{
    ASSERT_TRUE(QDir(appData()).mkpath(QStringLiteral("VelmoraFiles")));
    Startup().DataFolder = program();
    State() = ProgramState();
    State().AppDataFolder = appData();
    State().SelectedDayOfYear = 75;
    State().SelectedYear = 2024;
    State().SelectedTimeOfDay = 10;
    Configuration() = DefaultConfiguration(program(), program());
    WindSettings() = WindSettingsRecord::FirstRunDefaults();
    Wind() = WindState();
    ClearRoute(RouteLegs());
    SingleLeg() = RouteLeg();
    ChartWindow() = ChartWindowState();
    Polars() = PolarStore();
    // Only "Main and Genoa" gets a table, so "No Table" is a set-up name with no polar behind it.
    WritePolarDatabase(program() + QStringLiteral("/Polars.mdb"),
                       {QStringLiteral("Main and Genoa"), QStringLiteral("No Table")},
                       {StandardPolarTable(QStringLiteral("Main and Genoa"))});
}

void WindWindowTest::TearDown()
{
    Polars() = PolarStore();
    ClearRoute(RouteLegs());
}

QByteArray WindWindowTest::windFile() const
{
    return ReadBytes(appData() + QStringLiteral("/VelmoraFiles/WindConfig.cfg"));
}

void WindWindowTest::LayRoute(const QList<QPair<float, float>> &points)
{
    QList<RouteLeg> &legs = RouteLegs();
    ClearRoute(legs);
    for (int i = 0; i < points.size(); ++i) {
        RouteLeg leg;
        leg.StartLat = points[i].first;
        leg.StartLon = points[i].second;
        leg.StartName = QStringLiteral("P%1").arg(i + 1);
        leg.LegSpeed = 5;
        legs.append(leg);
        ChartWindow().RoutePointName[size_t(i + 1)] = QStringLiteral("Point %1").arg(i + 1);
    }
}

void CloseNextModal(std::function<void(QWidget *)> check)
{
    // A zero-delay timer fires when the next event loop runs, which for a modal window is its own
    // loop, so the window is active by then; a failing ASSERT leaves only the lambda.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (check)
            check(modal);
        modal->close();
    });
}

} // namespace velmora::test
