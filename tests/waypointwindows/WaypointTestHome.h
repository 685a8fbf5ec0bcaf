#pragma once
// A home for the waypoint windows' tests: program, settings and user-file folders in a temporary
// folder whose path holds a dot (as ~/.local does), the configuration of a first start written
// there, and the process-wide records put back afterwards.

#include "TestSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace velmora {

inline void PrintTo(const GpxWaypoint &w, std::ostream *out)
{
    *out << '{' << w.lat << ", " << w.lon << ", \"" << w.name.toStdString() << "\", \"" << w.desc.toStdString()
         << "\", \"" << w.sym.toStdString() << "\"}";
}

namespace test {

inline GpxWaypoint W(const QString &name, float lat = 50, float lon = -1, const QString &desc = {},
                     const QString &sym = {})
{
    return GpxWaypoint{lat, lon, name, desc, sym};
}

// The names of the points, in their order.
inline QStringList Names(const QList<GpxWaypoint> &points)
{
    QStringList names;
    for (const GpxWaypoint &p : points)
        names << p.name;
    return names;
}

// A scratch folder for files, with the chart's waypoint set put back afterwards and every
// message recorded.
class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override { m_savedChart = ChartGpxSet(); }
    void TearDown() override { ChartGpxSet() = m_savedChart; }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    ScriptedMessages messages;

private:
    GpxSet m_savedChart;
};

// The same waypoint, positions within a few units in the last place of a float (a position read
// from its text may round the other way than the literal written for it).
inline ::testing::AssertionResult SamePoint(const GpxWaypoint &actual, const GpxWaypoint &expected)
{
    const ::testing::internal::FloatingPoint<float> lat(actual.lat), lon(actual.lon);
    if (lat.AlmostEquals(::testing::internal::FloatingPoint<float>(expected.lat))
        && lon.AlmostEquals(::testing::internal::FloatingPoint<float>(expected.lon)) && actual.name == expected.name
        && actual.desc == expected.desc && actual.sym == expected.sym)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " is not ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

class WaypointTestHome {
public:
    WaypointTestHome()
        : m_savedConfig(Configuration())
        , m_savedState(State())
        , m_savedStartup(Startup())
        , m_savedChart(ChartGpxSet())
        , m_savedRoute(RouteLegs())
        , m_savedTrack(CogTrack())
    {
        m_root = m_dir.filePath(QStringLiteral("home.with.dots"));
        for (const char *sub : {"program/VelmoraFiles/Routes", "program/VelmoraFiles/Waypoints", "config/VelmoraFiles"})
            QDir().mkpath(m_root + u'/' + QLatin1String(sub));
        Startup().DataFolder = program();
        State().AppDataFolder = config();
        Configuration() = DefaultConfiguration(program(), program());
        EXPECT_TRUE(SaveConfiguration(config(), Configuration()));
        ResetGpxSet(ChartGpxSet());
        ClearRoute(RouteLegs());
    }
    ~WaypointTestHome()
    {
        Configuration() = m_savedConfig;
        State() = m_savedState;
        Startup() = m_savedStartup;
        ChartGpxSet() = m_savedChart;
        RouteLegs() = m_savedRoute;
        CogTrack() = m_savedTrack;
    }

    QString program() const { return m_root + QStringLiteral("/program"); }
    QString config() const { return m_root + QStringLiteral("/config"); }
    // "<program>/VelmoraFiles/<sub>/".
    QString folder(const char *sub) const
    {
        return program() + QStringLiteral("/VelmoraFiles/") + QLatin1String(sub) + u'/';
    }
    // The settings as the file holds them.
    ConfigurationRecord stored() const
    {
        const ConfigurationReadResult read = ReadConfigurationFile(config());
        EXPECT_EQ(read.status, ConfigurationLoad::ReadFine);
        return read.record;
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
    ConfigurationRecord m_savedConfig;
    ProgramState m_savedState;
    StartupValues m_savedStartup;
    GpxSet m_savedChart;
    QList<RouteLeg> m_savedRoute;
    QList<CogPoint> m_savedTrack;
};

} // namespace test
} // namespace velmora
