#pragma once
// The passage tests' own world: stream records over the tests' diamonds and tides (the stream
// tests' StreamWorld), a route, result and history lines and the other records a calculation
// writes, bound together as PassageRecords; a main window that records what it was asked; and
// a stand-in for the stream routines of closed form.

#include "../streams/StreamFixtures.h"
#include "core/ChartServices.h"
#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"

#include <QStringList>
#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace velmora::test {

// Records the route list, menus, timers and the main window's calls.
class RecordingChart : public ChartServices {
public:
    void UpdateStatusBar() override { calls << QStringLiteral("UpdateStatusBar"); }
    void UpdateCaption() override { calls << QStringLiteral("UpdateCaption"); }
    void UpdateRouteCombo() override { calls << QStringLiteral("UpdateRouteCombo"); }
    void SetRouteListVisible(bool visible) override { routeListVisible = visible; }
    void ClearRouteList() override
    {
        routeList.clear();
        routeListText.clear();
        calls << QStringLiteral("ClearRouteList");
    }
    void AddRouteListItem(const QString &text) override { routeList << text; }
    void InsertRouteListItem(int index, const QString &text) override { routeList.insert(index, text); }
    void RemoveRouteListItem(int index) override { routeList.removeAt(index); }
    void SetRouteListIndex(int index) override { routeListIndex = index; }
    QString RouteListText() const override { return routeListText; }
    void SetRouteListText(const QString &text) override { routeListText = text; }
    void AnimateMenusEnable() override { calls << QStringLiteral("AnimateMenusEnable"); }
    void SetMenuEnabled(const QString &name, bool enabled) override { menusEnabled[name] = enabled; }
    void SetMenuChecked(const QString &name, bool checked) override { menusChecked[name] = checked; }
    void RefreshChart() override { calls << QStringLiteral("RefreshChart"); }
    void CursorInfoText(const QString &lat, const QString &lon) override
    {
        calls << QStringLiteral("CursorInfoText ") + lat + u' ' + lon;
    }
    bool TimerEnabled(ChartTimer timer) const override { return timers.value(int(timer), false); }
    void SetTimerEnabled(ChartTimer timer, bool enabled) override { timers[int(timer)] = enabled; }
    void SetCrossPointer() override { calls << QStringLiteral("SetCrossPointer"); }

    QStringList calls;
    QStringList routeList;
    QString routeListText;
    int routeListIndex = -1;
    bool routeListVisible = false;
    QHash<QString, bool> menusEnabled;
    QHash<QString, bool> menusChecked;
    QHash<int, bool> timers;
};

// Installs a recording main window for its lifetime.
class ScopedRecordingChart {
public:
    ScopedRecordingChart() { SetChart(&chart); }
    ~ScopedRecordingChart() { SetChart(nullptr); }
    RecordingChart chart;
};

struct RoutePoint {
    RoutePoint(float latitude, float longitude, const QString &pointName = QString())
        : lat(latitude), lon(longitude), name(pointName)
    {
    }
    float lat = 0;
    float lon = 0;
    QString name;
};

// Stream records of the tests' own with the rest of what a calculation writes.
struct PassageWorld {
    PassageWorld();

    StreamWorld streams;
    QList<RouteLeg> legs{RouteLeg{}};
    QStringList results{QString()};
    QStringList history{QString()};
    ChartWindowState window;
    WindState wind;
    PassageState passage;
    PassageRecords records{legs, streams.cogTrack, streams.streamSteps, results, history, streams.currentLeg,
                           streams.state, streams.config, window, wind, passage};
    // The stream routines on these records.
    PassageStreams real = StreamsOn(streams.records);

    ProgramState &state() { return streams.state; }
    ConfigurationRecord &config() { return streams.config; }
    // The route through the points, every leg at `speed`, each point's name as the
    // destination name of the leg before it.
    void SetRoute(const QList<RoutePoint> &points, float speed);
    // One diamond near 50.1N 1.1W whose stream runs `towards` at `rate` at every time, springs
    // and neaps alike.
    void UniformStream(float towards, float rate);
};

// The stream routines of closed form, for a stream that runs `towards` (degrees true) at `rate`
// (knots) everywhere and always: the vector triangle gives each leg's course to steer and its
// speed over ground; the points lie on the straight line one calculation interval apart. A
// stream the boat cannot stem on the leg leaves it at its start (not reached).
PassageStreams ConstantStreamStandIn(PassageWorld &world, float towards, float rate);

// The course to steer (degrees true) and speed over ground (knots) of the vector triangle.
struct Triangle {
    double course = 0;
    double overGround = 0;
    bool solvable = false;
};
Triangle VectorTriangle(double bearing, double speed, double towards, double rate);

// The smaller angle between two bearings, degrees.
double BearingDifference(double a, double b);

} // namespace velmora::test
