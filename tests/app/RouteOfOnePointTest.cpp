// A route of one point, whatever made it current, is no route to calculate: the calculation's
// items and toolbar button stay disabled, and a calculation asked for all the same says why and
// calculates nothing.

#include "WholeProgramFixture.h"

#include "chart/ChartView.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/frmRouteLoad.h"
#include "waypointwindows/frmRouteWayPoints.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace velmora::test {
namespace {

class RouteOfOnePoint : public WholeProgram {
protected:
    void ExpectCalculationEnabled(bool enabled) const
    {
        for (const char *item : {"mnucalcrte", "mnuRouteOptimise", "mnuDiverRoute"})
            EXPECT_EQ(m_chart->MenuEnabled(QLatin1String(item)), enabled) << item;
        const auto *button = m_chart->findChild<QPushButton *>(QStringLiteral("cmdRoute(1)"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), enabled);
    }
    template <typename T>
    static T *Control(QWidget &window, const char *name)
    {
        T *control = window.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

TEST_F(RouteOfOnePoint, LeavesTheCalculationDisabledWhateverMadeItCurrent)
{
    const QString file = m_home.filePath(QStringLiteral("One point.gpx"));
    const GpxWaypoint point{50.6f, -1.45f, QStringLiteral("Alone"), {}, {}};
    ASSERT_TRUE(WriteGpxFile(file, WriteRouteGpx({&point, 1})));
    FileDialogs::SetOpenHandler([file](QWidget *, const FileRequest &) { return std::optional<QString>(file); });

    struct Path {
        const char *name;
        std::function<void()> makeCurrent;
    };
    const Path paths[] = {
        // The user removes one of the route's two points in the Route Manager and chooses OK.
        {"the Route Manager",
         [this] {
             frmRouteWayPoints manager(m_chart.get());
             auto *points = Control<QListWidget>(manager, "lstRoutePoints");
             ASSERT_EQ(points->count(), 2);
             QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, points->visualItemRect(points->item(1)).center());
             Control<QPushButton>(manager, "cmdRemoveRoutePoint")->click();
             ASSERT_EQ(points->count(), 1);
             Control<QPushButton>(manager, "cmdOK")->click();
         }},
        // A route file of one point, loaded.
        {"a route file",
         [this] {
             frmRouteLoad load(m_chart.get());
             ASSERT_EQ(load.Points().size(), 1);
             Control<QPushButton>(load, "cmdOK")->click();
         }},
        // The route cleared, and one point laid with Shift and a click on the chart.
        {"the mouse",
         [this] {
             Click(QStringLiteral("cmdRoute(5)"));
             QWidget *surface = m_chart->View()->viewport();
             QTest::mouseMove(surface, surface->rect().center());
             QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, surface->rect().center());
         }},
    };
    for (const Path &path : paths) {
        SCOPED_TRACE(path.name);
        LayRoute();
        Settle();
        ExpectCalculationEnabled(true);
        path.makeCurrent();
        Settle();
        ASSERT_EQ(RoutePointCount(RouteLegs()), 1);
        ExpectCalculationEnabled(false);
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();

        // The button does nothing; the items, reached all the same, say why and open nothing.
        m_opened.clear();
        Click(QStringLiteral("cmdRoute(1)"));
        EXPECT_TRUE(m_messages.texts().isEmpty());
        for (const char *item : {"mnucalcrte", "mnuDiverRoute"}) {
            SCOPED_TRACE(item);
            m_messages.clear();
            const QString name = QLatin1String(item);
            m_chart->SetMenuEnabled(name, true);
            Item(name)->trigger();
            Settle();
            m_chart->SetMenuEnabled(name, false);
            EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("A route needs at least two points.")});
        }
        EXPECT_EQ(m_opened, QStringList());
        EXPECT_FALSE(m_chart->windowTitle().contains(QStringLiteral("Passage time")));
        m_messages.clear();
    }
}

} // namespace
} // namespace velmora::test
