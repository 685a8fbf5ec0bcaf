// The AIS layer and its symbols on a chart view: vertex lists against the worked examples, then
// pixels and texts at positions computed from the chart's conversion and the symbols' sizes.

#include "AisTestSupport.h"
#include "OverlayFixture.h"

#include "ais/AisDispatch.h"
#include "ais/AisLayer.h"
#include "ais/AisSymbolGeometry.h"
#include "ais/AisTargetTable.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/PolyDeclares.h"
#include "mainwindow/ChartWindowModel.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>

namespace velmora::test {
namespace {

// Each colour is built from a 0xBBGGRR value, so the high byte is blue and the low byte red; the
// white below is the colour the tests read wherever nothing was painted.
const QColor kBlue = ColourFromBgr(0xFF0000);
const QColor kTeal = ColourFromBgr(0x808000);
const QColor kRed = ColourFromBgr(0x0000FF);
const QColor kBlack = ColourFromBgr(0);
const QColor kYellow = ColourFromBgr(0x00FFFF);
const QColor kGrey = ColourFromBgr(0xC0C0C0);
const QColor kMagenta = ColourFromBgr(0xFF00FF);
const QColor kWhite(Qt::white);

TEST(AisSymbolGeometry, VesselVertices)
{
    // A client height of 1050 pixels gives the symbol unit s = 7, so the bow offsets below are
    // multiples of 7, for example 28 pixels is 4s.
    EXPECT_EQ(AisSymbolUnit(1050), 7.0);
    // Course 90 points the bow east. The reported position is the middle of the stern, the stern
    // corners lie s above and below it, the shoulders 2s forward at x 514 and the bow 4s forward
    // at 528, so the hull is 2s wide and 4s long.
    EXPECT_EQ(AISBoatVertices(QPoint(500, 300), 90, 7),
              (QList<QPoint>{{500, 300}, {500, 293}, {514, 293}, {528, 300}, {514, 307}, {500, 307}}));
    // Bow up the screen at 0 and 360 alike.
    const QList<QPoint> north{{500, 300}, {493, 300}, {493, 286}, {500, 272}, {507, 286}, {507, 300}};
    // The same hull turned to point up: stern corners at x 493 and 507, shoulders 2s up at y 286
    // and the bow 4s up at y 272.
    EXPECT_EQ(AISBoatVertices(QPoint(500, 300), 0, 7), north);
    EXPECT_EQ(AISBoatVertices(QPoint(500, 300), 360, 7), north);
    // A vertex built from another starts from its rounded place: s = 5.5 on 45°.
    const QList<QPoint> v = AISBoatVertices(QPoint(0, 0), 45, 5.5);
    // h = 5.5 × 0.7071 = 3.889, so the first corner rounds to (-4, -4). The shoulder adds 2h =
    // 7.778 to that rounded corner, which gives (3.778, -11.778) and then (4, -12).
    const double h = 5.5 * std::sqrt(0.5);
    const QPoint p1(qRound(-h), qRound(-h)); // no halves here
    EXPECT_EQ(v[1], p1);
    EXPECT_EQ(v[2], QPoint(qRound(p1.x() + 2 * h), qRound(p1.y() - 2 * h)));
}

TEST(AisSymbolGeometry, AircraftLines)
{
    // Course 0 with s = 7 from (100, 100): the tail runs 4s down the screen to y 128, the crossbar
    // runs s to the right, the stroke there reaches s each way along the course, and the last four
    // segments are the blades from the centre.
    const QList<QLine> lines = AISSarLines(QPoint(100, 100), 0, 7);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QLine(100, 100, 100, 128)); // tail astern
    EXPECT_EQ(lines[1], QLine(100, 128, 107, 128)); // to starboard
    EXPECT_EQ(lines[2], QLine(107, 128, 107, 121)); // the stroke along the course
    EXPECT_EQ(lines[3], QLine(107, 128, 107, 135));
    // Blades 6s long at 45°: 3s x 0.7071 = 14.85 pixels each way.
    EXPECT_EQ(lines[4], QLine(100, 100, 85, 115));
    EXPECT_EQ(lines[5], QLine(100, 100, 115, 85));
    EXPECT_EQ(lines[6], QLine(100, 100, 85, 85));
    EXPECT_EQ(lines[7], QLine(100, 100, 115, 115));
}

TEST(AisSymbolGeometry, AidMarks)
{
    // Size 8 puts the sides S/2 = 4 either side of x 200 and the top 2.5S = 20 above y 100, at 80.
    // The points at 92 and 84 lie S and 2S up the sides.
    EXPECT_EQ(
        AtoNMark1Outline(200, 100, 8),
        (QList<QPoint>{{196, 100}, {204, 100}, {204, 92}, {204, 84}, {204, 80}, {196, 80}, {196, 84}, {196, 92}}));
    // Two bands split the mark 1.5S = 12 above the base: the lower band runs from 100 to 88 and
    // the upper from 88 to the top at 80.
    const auto two = AtoNMark2Bands(200, 100, 8);
    EXPECT_EQ(two[0], (QList<QPoint>{{196, 100}, {204, 100}, {204, 88}, {196, 88}}));
    EXPECT_EQ(two[1], (QList<QPoint>{{196, 88}, {204, 88}, {204, 80}, {196, 80}}));
    // Three bands are each S = 8 tall and stack to 3S = 24, so this mark rises to 76, not to the
    // 80 of the one- and two-band marks.
    const auto three = AtoNMark3Bands(200, 100, 8);
    EXPECT_EQ(three[0], (QList<QPoint>{{196, 92}, {204, 92}, {204, 84}, {196, 84}})); // middle first
    EXPECT_EQ(three[1], (QList<QPoint>{{196, 100}, {204, 100}, {204, 92}, {196, 92}}));
    EXPECT_EQ(three[2], (QList<QPoint>{{196, 84}, {204, 84}, {204, 76}, {196, 76}}));
    // Size 6 and 10: 2.5 S is 15 and 25; an odd size puts the half pixel to the even side.
    EXPECT_EQ(AtoNMark1Outline(200, 100, 6)[4], QPoint(203, 85));
    EXPECT_EQ(AtoNMark1Outline(200, 100, 10)[5], QPoint(195, 75));
    EXPECT_EQ(AtoNMark1Outline(201, 100, 7)[0], QPoint(198, 100)); // 197.5 to 198
    EXPECT_EQ(AtoNMark1Outline(200, 100, 7)[0], QPoint(196, 100)); // 196.5 to 196
}

// Each test paints the global target table onto the fixture's chart through DrawAISTargets. It
// then reads pixels, counts or recorded texts at the pixel positions that at() gives for a
// latitude and longitude.
class AisLayer : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // 1050 pixels give s = 7, the unit the vertex tests use, so a bow lies 28 pixels ahead of
        // a reported position.
        Startup().ScreenClientHeight = 1050; // s = 7
        ResetAISTargets();
        // A fixed clock keeps any drawing that depends on time the same on every run.
        SetClockSource([] { return QDateTime(QDate(2025, 6, 14), QTime(10, 0)); });
    }
    void TearDown() override
    {
        // The table is global, so it is reset here as well, or one test's targets would still be
        // there in the next.
        ResetAISTargets();
        SetClockSource(nullptr);
        OverlayTest::TearDown();
    }

    // Appends an active target and returns a reference into the table. The MMSI is 235000000 plus
    // the size before the append, so the first target is 235000001 and is named VESSEL 1. Use the
    // reference only before the next Add, which can move the table; that is why tests hold it
    // inside braces.
    AISTargetRecord &Add(int16_t type, float lat, float lon, float speed = 10, float course = 90)
    {
        AISTargetRecord t;
        t.MMSI = int32_t(AISTargets().size()) + 235000000;
        t.MsgType = type;
        t.Lat = lat;
        t.Lon = lon;
        t.Speed = speed;
        t.Course = course;
        // In these records -1 means true and 0 means false, as with GPSInputOn below.
        t.Active = -1;
        t.VesselName = QStringLiteral("VESSEL %1").arg(AISTargets().size());
        t.Callsign = QStringLiteral(" ");
        t.Destination = QStringLiteral("Not Received");
        t.Dimensions = QStringLiteral("Not Received");
        t.VesselType = QStringLiteral("0");
        // Slots 1 to 6 get points 0.02° apart, the history to the south and the predictions to the
        // north, so the track test can probe each point by its latitude.
        for (int k = 1; k <= 6; ++k) {
            t.History[k] = {lat - 0.02f * k, lon, 0, 0};
            t.Predicted[k] = {lat + 0.02f * k, lon, 0, 0};
        }
        AISTargets().append(t);
        return AISTargets().last();
    }
    // Makes a target look measured: a closest approach of the given distance, 0.1 hours ahead,
    // with CPAComputed set. Only a computed approach that is near enough raises the alarm, as the
    // next tests show.
    void Alarm(AISTargetRecord &t, float distance)
    {
        t.CPADistance = distance;
        t.CPATime = 0.1f;
        t.CPAComputed = -1;
    }
    // A point inside the hull of an east-bound vessel at C: between the stern and the bow.
    static QPoint Inside(QPoint c) { return c + QPoint(10, 0); }
    // Paints the AIS layer alone and returns the image it drew.
    const QImage &Layer()
    {
        return draw([](ChartPaintContext &c) { DrawAISTargets(c); });
    }
};

TEST_F(AisLayer, VesselsOutlinedFilledOrLeftOut)
{
    // With a 3-knot minimum, the 1-knot class A targets fall below it. GPS input on is what lets
    // alarms count.
    Configuration().AISMinSpeed = 3;
    State().GPSInputOn = -1;
    const QPoint fast = at(50.5f, -1.8f);
    const QPoint slow = at(50.5f, -1.6f);
    const QPoint alarmSlow = at(50.5f, -1.4f);
    const QPoint classB = at(50.3f, -1.8f);
    const QPoint far = at(50.3f, -1.6f);
    // Slots in order: 1 fast type 1, 2 slow type 2, 3 slow type 3 in alarm, 4 stationary type 18,
    // 5 type 1 at 0.3 miles. Slot 0 is the blank element.
    Add(1, 50.5f, -1.8f, 10);
    Add(2, 50.5f, -1.6f, 1);
    {
        // The braces end the reference before the next Add can move the table.
        AISTargetRecord &t = Add(3, 50.5f, -1.4f, 1);
        Alarm(t, 0.2f);
        // ShowDetails starts at 0, so the test can see the alarm switch it on.
        t.ShowDetails = 0;
    }
    Add(18, 50.3f, -1.8f, 0);
    Alarm(Add(1, 50.3f, -1.6f, 10), 0.3f);
    Layer();
    EXPECT_EQ(pixel(Inside(fast)), kWhite) << "outline only";
    // 28 pixels east of the position is 4s, the bow of an east-bound hull.
    EXPECT_GT(countNear(fast + QPoint(28, 0), kBlue, 3), 0) << "its bow";
    EXPECT_GT(countNear(fast, kBlack, 4), 0) << "the black ring on the reported position";
    EXPECT_EQ(countNear(slow, kBlue, 30), 0) << "a slow class A vessel is not drawn";
    EXPECT_EQ(pixel(Inside(alarmSlow)), kBlue) << "in alarm: filled even when slow";
    // Inside + 18 is 28 pixels ahead of the position, at the bow of the class B hull.
    EXPECT_GT(countNear(Inside(classB) + QPoint(18, 0), kTeal, 3), 0) << "class B is drawn whatever its speed";
    EXPECT_EQ(pixel(Inside(far)), kWhite) << "0.3 miles is outside the alarm";

    // The alarm turns the target's label lines on, once the paint is over.
    EXPECT_EQ(AISTargets()[3].ShowDetails, 0);
    // The switch waits in the event queue until it is processed. After that, slot 3 shows its
    // labels, and slot 5, which is not in alarm, keeps 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(AISTargets()[3].ShowDetails, -1);
    EXPECT_EQ(AISTargets()[5].ShowDetails, 0);
}

TEST_F(AisLayer, NoAlarmWithoutGpsOrBeforeTheFirstMeasurement)
{
    Add(1, 50.5f, -1.5f, 10); // distance 0 only because nobody has measured it
    // Only this target has a computed approach. At 0.1 miles it is in alarm while GPS input is on,
    // and turning GPS off takes the alarm away.
    Alarm(Add(1, 50.3f, -1.5f, 10), 0.1f);
    State().GPSInputOn = -1;
    Layer();
    EXPECT_EQ(pixel(Inside(at(50.5f, -1.5f))), kWhite);
    EXPECT_EQ(pixel(Inside(at(50.3f, -1.5f))), kBlue);
    State().GPSInputOn = 0;
    Layer();
    EXPECT_EQ(pixel(Inside(at(50.3f, -1.5f))), kWhite);
}

// The symbols of vessels cull a quarter degree of longitude and 0.15° of latitude off the chart.
TEST_F(AisLayer, VesselsJustOffTheChartCount)
{
    State().DebugStatusOn = -1;
    // The flag beside each place says whether its symbol survives the cull. The loop adds all six,
    // and the count checks that exactly three are drawn.
    const std::pair<GeoPoint, bool> cases[] = {
        {{50.5f, -2.2f}, true},  {{50.5f, -2.3f}, false}, {{49.9f, -1.5f}, true},
        {{49.8f, -1.5f}, false}, {{51.1f, -0.8f}, true},  {{50.5f, -0.7f}, false},
    };
    for (const auto &[where, drawn] : cases)
        Add(1, where.lat, where.lon);
    Layer();
    EXPECT_EQ(AISTargetsDrawn(), 3);
    // With the debug status on, the drawn count is also sent as the panel text checked here.
    EXPECT_TRUE(m_services.panels.contains(QStringLiteral("4:Num AIS Targets Drawn = 3")));
    State().DebugStatusOn = 0;
    m_services.panels.clear();
    Layer();
    // With the debug status off, the count stays 0 and no panel text is sent.
    EXPECT_EQ(AISTargetsDrawn(), 0);
    EXPECT_TRUE(m_services.panels.isEmpty());
}

TEST_F(AisLayer, PlainCirclesWhenShapesAreOff)
{
    // With shapes off, the alarmed vessel and the aircraft both become black rings about 5 pixels
    // across with untouched centres, so no blue or red appears anywhere.
    Configuration().AISAsBoatIcon = 0;
    Alarm(Add(1, 50.5f, -1.5f, 10), 0.1f);
    Add(9, 50.3f, -1.5f, 100);
    State().GPSInputOn = -1;
    Layer();
    EXPECT_EQ(count(kBlue), 0);
    EXPECT_EQ(count(kRed), 0);
    for (const QPoint c : {at(50.5f, -1.5f), at(50.3f, -1.5f)}) {
        EXPECT_GT(countNear(c + QPoint(5, 0), kBlack, 1), 0);
        EXPECT_EQ(pixel(c), kWhite);
    }
}

TEST_F(AisLayer, HeadingVectorAndAircraft)
{
    // 12 knots for the half hour the vector covers is 6 miles. At 50.5°N that is 6 / (60 × cos
    // 50.5°) ≈ 0.157° of longitude, the end point computed below.
    Add(1, 50.5f, -1.5f, 12, 90).ShowHeadingVector = -1; // 6 miles in half an hour
    Add(9, 50.3f, -1.5f, 120, 0);
    Layer();
    const QPoint end = at(50.5f, float(-1.5 + 6 / (60 * std::cos(50.5 * M_PI / 180))));
    EXPECT_GT(countNear(end - QPoint(2, 0), kBlue, 2), 0) << "the vector reaches its half-hour point";
    // The aircraft flies north, so its tail runs down the screen from the position, and its ring
    // is probed 8 pixels east.
    const QPoint sar = at(50.3f, -1.5f);
    EXPECT_GT(countNear(sar + QPoint(8, 0), kRed, 1), 0) << "the aircraft's ring";
    EXPECT_GT(countNear(sar + QPoint(0, 20), kRed, 1), 0) << "its tail";
    EXPECT_EQ(pixel(sar + QPoint(5, 1)), kWhite) << "an outline, never filled";
}

// Reports that sent their course or speed as "not available", received as any other: no bow
// to point, no vector, no predicted track; a course without a speed still turns the symbol.
TEST_F(AisLayer, TargetsWithoutCourseOrSpeedAreNeitherTurnedNorMoved)
{
    const auto receive = [](const AisMessageBits &bits) {
        // Armoured turns the bits into a six-bit payload and a fill count. Dispatch stamps the
        // report with the same instant as the fixture's clock.
        const auto [payload, fill] = bits.Armoured();
        DispatchAISSentence(AisSentence(payload, fill), QDateTime(QDate(2025, 6, 14), QTime(10, 0)));
    };
    // 1/10000 minute: 50.5N, 50.3N and 50.7N on 1.5W.
    receive(ClassAPosition(1, 235000601, 0, 120, -900000, 30300000, 3600)); // 12 knots, no course
    receive(ClassAPosition(1, 235000602, 0, 1023, -900000, 30180000, 900)); // east, no speed
    receive(AircraftPosition(111232601, 300, 120, -900000, 30420000, 3600));
    // Slot 0 is blank, then there is one target for each report.
    ASSERT_EQ(AISTargets().size(), 4);
    // Every track and vector is switched on, so anything missing below is left out because the
    // motion is missing, not because of a switch.
    for (AISTargetRecord &t : AISTargets()) {
        t.ShowHeadingVector = -1;
        t.ShowPredicted = -1;
    }
    Layer();
    const QPoint noCourse = at(50.5f, -1.5f);
    EXPECT_GT(countNear(noCourse + QPoint(5, 0), kBlue, 1), 0) << "a plain circle in its colour";
    // 28 pixels north or east is where a bow would stand at course 0 or 90.
    EXPECT_EQ(countNear(noCourse + QPoint(0, -28), kBlue, 4), 0) << "no bow, north or";
    EXPECT_EQ(countNear(noCourse + QPoint(28, 0), kBlue, 4), 0) << "east";
    EXPECT_EQ(countNear(at(50.55f, -1.5f), kBlue, 3), 0) << "no vector";
    const QPoint noSpeed = at(50.3f, -1.5f);
    // The vessel without speed still points east with its bow 28 pixels ahead, but nothing lies 80
    // pixels out, where a vector would run.
    EXPECT_GT(countNear(noSpeed + QPoint(28, 0), kBlue, 3), 0) << "a course still turns the vessel";
    EXPECT_EQ(countNear(noSpeed + QPoint(80, 0), kBlue, 3), 0) << "no vector";
    const QPoint aircraft = at(50.7f, -1.5f);
    EXPECT_GT(countNear(aircraft + QPoint(8, 0), kRed, 1), 0) << "the aircraft's ring";
    EXPECT_EQ(countNear(aircraft + QPoint(0, 20), kRed, 2), 0) << "no tail";
    EXPECT_EQ(countNear(aircraft + QPoint(0, -40), kRed, 3), 0) << "no vector";
    EXPECT_EQ(count(kMagenta), 0) << "no predicted track";
}

TEST_F(AisLayer, TracksOfTargetsInsideTheChart)
{
    {
        AISTargetRecord &inside = Add(1, 50.5f, -1.5f);
        inside.ShowHistory = -1;
        inside.ShowPredicted = -1;
    }
    // At 51.05°N this target is off the chart. One of its history points is moved onto the chart,
    // which shows that the cull goes by the target's position, not by its points.
    AISTargetRecord &outside = Add(1, 51.05f, -1.5f);
    outside.ShowHistory = -1;
    outside.History[3] = {50.8f, -1.2f, 0, 0};
    Layer();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Each history dot (black) and each predicted dot (magenta) is probed 3 pixels east of its
        // centre, at that exact pixel.
        EXPECT_GT(countNear(at(50.5f - 0.02f * k, -1.5f) + QPoint(3, 0), kBlack, 0), 0);
        EXPECT_GT(countNear(at(50.5f + 0.02f * k, -1.5f) + QPoint(3, 0), kMagenta, 0), 0);
    }
    EXPECT_EQ(countNear(at(50.8f, -1.2f), kBlack, 4), 0) << "no track for a target off the chart";
}

TEST_F(AisLayer, LabelLinesCloseUp)
{
    // This is slot 1, so it is named VESSEL 1; course 245 and 12.3 knots make its heading line.
    AISTargetRecord &labelled = Add(1, 50.5f, -1.5f, 12.3f, 245);
    labelled.ShowDetails = -1;
    const int32_t mmsi = labelled.MMSI;
    // The second target keeps its labels off, so every recorded text belongs to the first.
    Add(1, 50.3f, -1.5f).ShowDetails = 0;
    const QPoint c = at(50.5f, -1.5f);
    // Collects each non-blank text as its offset from the labelled target's position, so rows read
    // as 0,10, 0,20 and so on.
    const auto lines = [&] {
        QStringList found;
        for (const RecordedText &text : texts([](ChartPaintContext &ctx) { DrawAISTargets(ctx); }))
            if (!text.text.trimmed().isEmpty())
                found << QStringLiteral("%1,%2:%3")
                             .arg(text.topLeft.x() - c.x())
                             .arg(text.topLeft.y() - c.y())
                             .arg(text.text);
        return found;
    };
    // The rows stand 10 pixels apart whatever font the view holds: the labels' lines fit them.
    for (const int viewFontPx : {9, 13, 20}) {
        QFont viewFont = QGuiApplication::font();
        viewFont.setPixelSize(viewFontPx);
        const QList<RecordedText> drawn =
            texts([&](ChartPaintContext &ctx) {
                ctx.dc.setFont(viewFont);
                DrawAISTargets(ctx);
            });
        ASSERT_FALSE(drawn.isEmpty());
        for (const RecordedText &text : drawn)
            EXPECT_LE(text.lineSpacing, 10) << viewFontPx << " " << text.text.toStdString();
    }
    // The defaults: CPA (a blank without GPS), heading and MMSI.
    EXPECT_EQ(lines(), (QStringList{QString::fromUtf8("0,20:Heading 245°T@12.3kn"),
                                    QStringLiteral("0,30:MMSI : %1").arg(mmsi)}));
    // Zeros are skipped and each nonzero code takes the next 10-pixel row: 6 gives the name at row
    // 10, 5 the MMSI at row 20, and the 8 in the last slot adds no non-blank text.
    Configuration().AISLabelLines = {0, 6, 0, 5, 0, 0, 0, 0, 8};
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("0,10:VESSEL 1"), QStringLiteral("0,20:MMSI : %1").arg(mmsi)}));
    // A code beyond 8 takes its row but shows nothing.
    Configuration().AISLabelLines = {9, 7, 0, 0, 0, 0, 0, 0, 0};
    // The 9 holds row 10 empty, so nav status, code 7, lands on row 20.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("0,20:Nav Status : Underway engine")}));
    // A slow class A vessel shows none.
    Configuration().AISMinSpeed = 20;
    EXPECT_TRUE(lines().isEmpty());
    // Off the chart: none.
    Configuration().AISMinSpeed = 0;
    // Slot 1 is the labelled target; at 51.05°N it is off the chart.
    AISTargets()[1].Lat = 51.05f;
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(AisLayer, AidsToNavigation)
{
    {
        AISTargetRecord &cardinal = Add(21, 50.5f, -1.5f, 0, 0);
        cardinal.AtoNType = 22; // south cardinal: yellow over black
        cardinal.VesselName = QStringLiteral("SOUTH PIT  ");
    }
    {
        AISTargetRecord &unspecified = Add(21, 50.3f, -1.5f, 0, 0);
        unspecified.AtoNType = 4;
        unspecified.VesselName = QStringLiteral("NO MARK");
    }
    Add(21, 50.5f, -2.0f, 0, 0).AtoNType = 3; // on the chart's edge: outside it
    Layer();
    const QPoint c = at(50.5f, -1.5f);
    // Size 6: the lower band (black) up to y - 9, the upper (yellow) up to y - 15.
    EXPECT_EQ(pixel(c + QPoint(0, -6)), kBlack);
    EXPECT_EQ(pixel(c + QPoint(1, -12)), kYellow);
    EXPECT_GT(countNear(c + QPoint(4, 0), kRed, 0), 0) << "the red ring on the position";
    EXPECT_EQ(countNear(at(50.3f, -1.5f) + QPoint(0, -6), kBlack, 2), 0) << "type 4 has no mark";
    EXPECT_GT(countNear(at(50.5f, -2.0f) + QPoint(1, -6), kGrey, 1), 0) << "a mark off the chart is still drawn";

    // Both aids on the chart label themselves with their trimmed name at their position's row and
    // the tag 10 pixels below. The aid off the chart draws its mark but no text.
    QStringList found;
    for (const RecordedText &text : texts([](ChartPaintContext &ctx) { DrawAISTargets(ctx); }))
        found << QStringLiteral("%1:%2").arg(text.topLeft.y()).arg(text.text);
    const int y = c.y();
    const int y4 = at(50.3f, -1.5f).y();
    EXPECT_EQ(found,
              (QStringList{QStringLiteral("%1:SOUTH PIT").arg(y), QStringLiteral("%1:(AIS Nav Aid)").arg(y + 10),
                           QStringLiteral("%1:NO MARK").arg(y4), QStringLiteral("%1:(AIS Nav Aid)").arg(y4 + 10)}));
}

TEST_F(AisLayer, EveryAidTypeGetsItsColours)
{
    struct Case {
        int type;
        QList<QColor> bands; // top down; empty: no mark
    };
    const Case cases[] = {
        {0, {kGrey}},
        {5, {kBlack}},
        {9, {kBlack, kYellow}},
        {10, {kBlack, kYellow, kBlack}},
        {11, {kYellow, kBlack}},
        {12, {kYellow, kBlack, kYellow}},
        {13, {kRed}},
        {14, {ColourFromBgr(0x00FF00)}},
        {15, {kRed}},
        {16, {ColourFromBgr(0x00FF00)}},
        {17, {kBlack, kRed, kBlack}},
        {18, {kWhite, kRed, kWhite}},
        {19, {kYellow}},
        {31, {kRed, kWhite, kBlack}},
        {4, {}},
        {32, {}},
    };
    // WaypointSize sets the mark size S = 10, which gives the band heights the probes below rely
    // on.
    Configuration().WaypointSize = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The table is cleared for each case, so only one mark is on the image.
        ResetAISTargets();
        Add(21, 50.5f, -1.5f, 0, 0).AtoNType = int16_t(c.type);
        Layer();
        const QPoint p = at(50.5f, -1.5f);
        if (c.bands.isEmpty()) {
            // With no mark, the middle of where a single band would be stays background white.
            EXPECT_EQ(pixel(p + QPoint(1, -12)), kWhite);
            continue;
        }
        // Probe the middle of each band, bands 25 (one), 15 and 10 (two), or 10 (three) tall.
        QList<int> middles;
        if (c.bands.size() == 1)
            middles = {-12};
        else if (c.bands.size() == 2)
            middles = {-20, -7};
        else
            middles = {-25, -15, -5};
        // Probes run one pixel right of the mark's axis. With two bands the upper spans -15 to
        // -25, middle -20, and the lower spans 0 to -15, middle -7.
        for (int i = 0; i < c.bands.size(); ++i)
            EXPECT_EQ(pixel(p + QPoint(1, middles[i])), c.bands[i]) << "band " << i;
    }
}

TEST_F(AisLayer, InstalledInTheRepaintPass)
{
    // Hooks the layer into the engine's repaint pass. The whole viewport is then rendered, not
    // through Layer().
    InstallAisPainter(*m_engine);
    Add(1, 50.5f, -1.5f);
    const QPoint bow = at(50.5f, -1.5f) + QPoint(28, 0);
    // Counts the blue pixels in the 7 by 7 square around the bow, 28 pixels east of the position.
    const auto blueNearBow = [&] {
        QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
        m_view->viewport()->render(&image);
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                n += image.pixelColor(bow + QPoint(dx, dy)) == kBlue;
        return n;
    };
    EXPECT_EQ(blueNearBow(), 0) << "the pass draws no targets without AIS data";
    // With log replay on, the same target appears.
    State().LogReplayOn = -1;
    EXPECT_GT(blueNearBow(), 0);
}

} // namespace
} // namespace velmora::test
