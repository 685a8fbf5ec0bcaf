// Every edit of a laid route from the chart leaves a route that the picture, the route list, the
// caption and the status bar agree on: no leg to a point that is gone, the length of the route
// as it stands.

#include "RecordingPaintDevice.h"
#include "frmChartFixture.h"

#include "core/PositionText.h"

namespace {

using velmora::test::RecordingPaintDevice;

class frmChartRouteEdits : public frmChartFixture {
protected:
    // The four points every case starts from: a box laid clockwise from the south-west.
    const QList<GeoPoint> laid{{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}, {50.5f, -1.2f}};

    // The lines the repaint pass draws, as viewer pixels rounded to whole ones.
    QList<QLine> DrawnLines() const
    {
        // The wind arrows on the route's points are lines too; only the legs are looked for here.
        Configuration().ShowWindOnRoute = 0;
        RecordingPaintDevice device(m_window->View()->viewport()->size());
        {
            QPainter dc(&device);
            m_window->Engine()->oGdViewer_Redraw(dc);
        }
        QList<QLine> lines;
        for (const QLineF &l : device.lines())
            lines << l.toLine();
        // What the chart carries with no route at all (the own boat, the marks) is not the route's.
        for (const QLine &l : m_withoutRoute)
            lines.removeOne(l);
        return lines;
    }
    // Taken while no route is laid.
    void NoteLinesWithoutRoute()
    {
        m_withoutRoute.clear();
        m_withoutRoute = DrawnLines();
    }
    QList<QLine> m_withoutRoute;
    // The legs between consecutive points of the route as it stands, in viewer pixels.
    QList<QLine> ExpectedLegs() const
    {
        QList<QLine> legs;
        const QList<RouteLeg> &route = RouteLegs();
        for (int i = 1; i + 1 < route.size(); ++i)
            legs << QLine(Pixel(route[i].StartLat, route[i].StartLon), Pixel(route[i + 1].StartLat, route[i + 1].StartLon));
        return legs;
    }
    QStringList ListLines() const
    {
        QStringList lines;
        for (int i = 0; i < RouteList()->count(); ++i)
            lines << RouteList()->itemText(i);
        return lines;
    }
};

TEST_F(frmChartRouteEdits, EveryEditLeavesThePictureListCaptionAndLengthOfTheRouteAsItStands)
{
    const struct Case {
        const char *edit;
        std::function<void()> run;
        QList<QPointF> points; // to a hundredth of a degree
    } cases[] = {
        {"Backspace", [this] { m_window->oGdViewer_KeyDown(8, 0); },
         {{50.5, -1.5}, {50.7, -1.5}, {50.7, -1.2}}},
        {"Delete the last point",
         [this] {
             MoveTo(50.5f, -1.2f);
             m_messages.answer(MessageAnswer::Yes);
             m_window->oGdViewer_KeyDown(46, 0);
         },
         {{50.5, -1.5}, {50.7, -1.5}, {50.7, -1.2}}},
        {"Delete a middle point",
         [this] {
             MoveTo(50.7f, -1.5f);
             m_messages.answer(MessageAnswer::Yes);
             m_window->oGdViewer_KeyDown(46, 0);
         },
         {{50.5, -1.5}, {50.7, -1.2}, {50.5, -1.2}}},
        {"Insert at the end", // nearest the last point, next nearest the first: appended
         [this] {
             MoveTo(50.5f, -1.25f);
             m_messages.answer(MessageAnswer::Yes);
             m_window->oGdViewer_KeyDown(45, 0);
         },
         {{50.5, -1.5}, {50.7, -1.5}, {50.7, -1.2}, {50.5, -1.2}, {50.5, -1.25}}},
        {"Reverse", [this] { Item("mnuRouteReverse")->trigger(); },
         {{50.5, -1.2}, {50.7, -1.2}, {50.7, -1.5}, {50.5, -1.5}}},
        {"Drag the last point",
         [this] {
             Item("mnuRouteDrag")->trigger();
             MoveTo(50.505f, -1.205f);
             MoveTo(50.505f, -1.205f, 2);
             MoveTo(50.45f, -1.1f, 2);
             const QPoint p = Pixel(50.45f, -1.1f);
             m_window->oGdViewer_MouseUp(2, 0, p.x(), p.y());
             Item("mnuRouteDrag")->trigger();
         },
         {{50.5, -1.5}, {50.7, -1.5}, {50.7, -1.2}, {50.45, -1.1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        m_window->oGdViewer_KeyDown(27, 0); // a fresh start: "Clear route?" gets Yes unasked
        NoteLinesWithoutRoute();
        Lay(laid);
        c.run();

        const QList<RouteLeg> &legs = RouteLegs();
        ASSERT_EQ(Rounded(), c.points);
        const RouteLeg &last = legs.last();
        EXPECT_EQ(last.DestLat, 0.0f);
        EXPECT_EQ(last.DestLon, 0.0f);
        EXPECT_TRUE(last.DestName.isEmpty());
        for (int i = 1; i + 1 < legs.size(); ++i) {
            EXPECT_EQ(QPointF(legs[i].DestLat, legs[i].DestLon), QPointF(legs[i + 1].StartLat, legs[i + 1].StartLon))
                << "leg " << i;
        }

        // The chart shows the legs of the route and nothing more.
        QList<QLine> drawn = DrawnLines();
        QList<QLine> expected = ExpectedLegs();
        const auto byEnds = [](const QLine &a, const QLine &b) {
            return std::tie(a.p1().rx(), a.p1().ry(), a.p2().rx(), a.p2().ry())
                   < std::tie(b.p1().rx(), b.p1().ry(), b.p2().rx(), b.p2().ry());
        };
        std::sort(drawn.begin(), drawn.end(), byEnds);
        std::sort(expected.begin(), expected.end(), byEnds);
        EXPECT_EQ(drawn, expected);

        // Length, caption, status bar and list follow.
        const float length = RouteDistance(legs);
        EXPECT_FLOAT_EQ(ChartWindow().RouteDistance, length);
        EXPECT_TRUE(m_window->windowTitle().endsWith(RouteCaptionText(length))) << m_window->windowTitle().toStdString();
        EXPECT_EQ(m_window->StatusPanelText(4), RouteLengthText(length));
        EXPECT_EQ(ListLines(), RouteComboLines(legs));
        EXPECT_EQ(RouteList()->currentText(), RouteComboText(legs));
    }
}

TEST_F(frmChartRouteEdits, BelowTwoPointsTheRouteReadsAsCleared)
{
    NoteLinesWithoutRoute();
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    ASSERT_TRUE(m_window->MenuEnabled(QStringLiteral("mnuRouteSave")));
    m_window->oGdViewer_KeyDown(8, 0);
    EXPECT_FLOAT_EQ(ChartWindow().RouteDistance, 0.0f);
    EXPECT_TRUE(m_window->StatusPanelText(4).isEmpty());
    for (const char *item : {"mnuRouteSave", "mnucalcrte", "mnuRouteResults"})
        EXPECT_FALSE(m_window->MenuEnabled(QLatin1String(item))) << item;
    EXPECT_TRUE(DrawnLines().isEmpty());

    m_window->oGdViewer_KeyDown(8, 0);
    EXPECT_EQ(RouteLegs().size(), 1);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  "));
}

TEST_F(frmChartRouteEdits, EscapeAsksBeforeItClearsALaidRoute)
{
    Lay(laid);
    m_messages.answer(MessageAnswer::No);
    m_window->oGdViewer_KeyDown(27, 0);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("Clear route?"));
    EXPECT_EQ(m_messages.messages()[0].title, QStringLiteral("Velmora"));
    EXPECT_EQ(m_messages.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(RouteLegs().size(), 5);
    EXPECT_EQ(ListLines(), RouteComboLines(RouteLegs()));

    m_messages.answer(MessageAnswer::Yes);
    m_window->oGdViewer_KeyDown(27, 0);
    EXPECT_EQ(RouteLegs().size(), 1);

    // With nothing laid there is nothing to ask about.
    m_messages.clear();
    m_window->oGdViewer_KeyDown(27, 0);
    EXPECT_TRUE(Questions().isEmpty()) << Questions().join(u'|').toStdString();
}

TEST_F(frmChartRouteEdits, ClearingTheRouteEndsItsRangeOnTheCursorPanel)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    MoveTo(50.6f, -1.3f);
    ASSERT_EQ(m_window->CursorPanelLines().size(), 3); // "Range ... from the last point"
    m_messages.answer(MessageAnswer::Yes);
    Item("mnurouteclear")->trigger();
    const ProgramState::Position mark = State().MarkedPoint;
    EXPECT_EQ(m_window->CursorPanelLines(),
              QStringList({QStringLiteral("Cursor"), LatitudeToText(mark.Lat) + QStringLiteral("  ") + LongitudeToText(mark.Lon)}));
}

} // namespace
