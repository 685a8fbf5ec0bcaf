#include "routefiles/GpxWriter.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "records/RouteModel.h"
#include "routefiles/KmlExport.h"

#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace velmora {
namespace {

GpxWaypoint Waypoint(float lat, float lon, const QString &name, const QString &desc = {}, const QString &sym = {})
{
    return GpxWaypoint{lat, lon, name, desc, sym};
}

GpxSet ReadBack(const QString &path)
{
    GpxSet set;
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set);
    EXPECT_EQ(result.status, GpxReadStatus::Read) << result.error.toStdString();
    FinishWaypointList(set.waypoints);
    return set;
}

TEST(GpxWriter, CoordinateTexts)
{
    const QList<std::pair<float, const char *>> general{
        {50.5f, "50.5"}, {-1.25f, "-1.25"}, {0.0f, "0"}, {50.123457f, "50.12346"},
        {-0.00001f, "-0.00001"}, {0.1f, "0.1"}};
    for (const auto &[value, text] : general)
        EXPECT_EQ(GpxGeneralCoordinate(value), text) << value;
    const QList<std::pair<float, const char *>> nine{
        {50.5f, "50.500000000"}, {-1.25f, "-1.250000000"}, {0.0f, "0.000000000"}, {-0.0f, "0.000000000"},
        {-0.5f, "-0.500000000"}};
    for (const auto &[value, text] : nine)
        EXPECT_EQ(GpxNineDecimalCoordinate(value), text) << value;
}

TEST(GpxWriter, WaypointFileRoundTripsAwkwardNamesAndOpensInOtherPrograms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("awkward.gpx");
    const QList<GpxWaypoint> waypoints{
        Waypoint(50.5f, -1.25f, "Bass & Co <east>", "\"quoted\" 'desc'", "YBY"),
        Waypoint(48.685f, -2.32f, QString::fromUtf8("Cap Fréhel – Ørsted"), QString::fromUtf8("Ünïcödé"),
                 "gray"),
        Waypoint(0.0f, 0.0f, "Null Island"),
        Waypoint(-33.875f, 151.21f, ""),
    };
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(waypoints)));
    EXPECT_TRUE(test::XmlWellFormed(path));

    const GpxSet set = ReadBack(path);
    ASSERT_EQ(set.waypoints.size(), waypoints.size() + 1);
    for (qsizetype i = 0; i < waypoints.size(); ++i)
        EXPECT_EQ(set.waypoints[i], waypoints[i]);

    const auto babel = test::BabelRead("gpx", path);
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), waypoints.size());
    EXPECT_EQ((*babel)[0].name, "Bass & Co <east>");
    EXPECT_EQ((*babel)[1].name, QString::fromUtf8("Cap Fréhel – Ørsted"));
    for (qsizetype i = 0; i < waypoints.size(); ++i) {
        EXPECT_NEAR((*babel)[i].lat, waypoints[i].lat, 2e-5);
        EXPECT_NEAR((*babel)[i].lon, waypoints[i].lon, 2e-5);
    }
}

TEST(GpxWriter, RouteBuiltAsTheCurrentRouteOpensInGpsbabelWithTheSamePoints)
{
    // The route as the chart lays it, then saved as the route save window saves it.
    const QList<GpxWaypoint> laid{Waypoint(50.7654321f, -1.2987654f, "Hamble"), Waypoint(50.6f, -1.45f, ""),
                                  Waypoint(0.0f, 3.0f, "On the equator"), Waypoint(-10.0f, 10.0f, "Sums to 0"),
                                  Waypoint(49.5f, 0.0f, "On the meridian")};
    QList<RouteLeg> legs = BuildRouteFromPoints(laid, 5, 14, 292);
    CompleteRouteNames(legs);
    QList<GpxWaypoint> pointList;
    for (int i = 1; i <= RoutePointCount(legs); ++i)
        pointList.append(Waypoint(legs[i].StartLat, legs[i].StartLon, legs[i].StartName, "  ", " YB "));

    QTemporaryDir dir;
    const QString path = dir.filePath("passage.gpx");
    ASSERT_TRUE(WriteGpxFile(path, WriteRouteGpx(pointList)));
    EXPECT_TRUE(test::XmlWellFormed(path));

    const auto babel = test::BabelRead("gpx", path, "-r");
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), laid.size());
    for (qsizetype i = 0; i < laid.size(); ++i) {
        EXPECT_NEAR((*babel)[i].lat, laid[i].lat, 2e-5);
        EXPECT_NEAR((*babel)[i].lon, laid[i].lon, 2e-5);
        EXPECT_EQ((*babel)[i].name, pointList[i].name);
    }
    EXPECT_EQ((*babel)[1].name, "WAYPT002");

    // Our reader: one unnamed route, points from 1, blank desc left out, sym trimmed.
    const GpxSet set = ReadBack(path);
    ASSERT_EQ(set.routes.size(), 1);
    ASSERT_EQ(set.routes[0].PointCount(), laid.size());
    EXPECT_EQ(set.routes[0].points[1].lat, laid[0].lat);
    EXPECT_TRUE(set.routes[0].points[1].desc.isEmpty());
    EXPECT_EQ(set.routes[0].points[1].sym, "YB");
}

TEST(GpxWriter, WaypointFileWithRoutesReadsBackIntoTheSameSet)
{
    GpxSet original;
    ResetGpxSet(original);
    original.routes[0].AddPoint(Waypoint(50.1f, -1.1f, "U1"));
    original.routes[0].AddPoint(Waypoint(50.2f, -1.2f, "U2", "d", "R"));
    GpxRoute named{QStringLiteral("Named & <odd>"), {}};
    named.AddPoint(Waypoint(49.1f, -2.1f, "N1"));
    original.routes.append(named);
    original.routes.append(GpxRoute{QStringLiteral("No points"), {}});
    const QList<GpxWaypoint> waypoints{Waypoint(50.5f, -1.5f, "W")};

    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.gpx");
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(waypoints, original.routes)));
    const GpxSet set = ReadBack(path);
    ASSERT_EQ(set.waypoints.size(), 2);
    EXPECT_EQ(set.waypoints[0], waypoints[0]);
    ASSERT_EQ(set.routes.size(), original.routes.size());
    for (qsizetype i = 0; i < set.routes.size(); ++i) {
        EXPECT_EQ(set.routes[i].name, original.routes[i].name);
        EXPECT_EQ(set.routes[i].points, original.routes[i].points);
    }
}

TEST(GpxWriter, EmptyDocumentReadsAsNothing)
{
    GpxSet set;
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxDocument(EmptyGpxDocument(), set).status, GpxReadStatus::Read);
    EXPECT_EQ(set.waypoints.size(), 1);
    ASSERT_EQ(set.routes.size(), 1);
    EXPECT_FALSE(set.routes[0].HasPoints());
    EXPECT_TRUE(EmptyGpxDocument().contains("version=\"1.1\""));
}

TEST(GpxWriter, SampleWaypointFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("VelmoraFiles/Waypoints"));
    QByteArray document;
    ASSERT_TRUE(CreateSampleWaypointFile(dir.path(), &document));
    const QString path = dir.filePath("VelmoraFiles/Waypoints/Sample.gpx");
    EXPECT_EQ(test::ReadBytes(path), document);
    EXPECT_TRUE(test::XmlWellFormed(path));

    const GpxSet set = ReadBack(path);
    ASSERT_EQ(set.waypoints.size(), 48);
    EXPECT_EQ(set.waypoints[0], Waypoint(50.58233f, -1.930833f, "Anvil Point", "White Tower", "W"));
    EXPECT_EQ(set.waypoints[15], Waypoint(50.40833f, 0.00166f, "Greenwich LV", "", "R"));
    EXPECT_EQ(set.waypoints[46], Waypoint(50.779667f, -1.344f, "Lepe Spit", "", "YB"));
    for (qsizetype i = 0; i < 47; ++i) {
        SCOPED_TRACE(set.waypoints[i].name.toStdString());
        EXPECT_GE(set.waypoints[i].lat, 48.0f);
        EXPECT_LE(set.waypoints[i].lat, 51.0f);
        EXPECT_GE(set.waypoints[i].lon, -5.7f);
        EXPECT_LE(set.waypoints[i].lon, 1.1f);
    }
    // The first 43 longitudes carry their historical leading blank; other programs read them.
    EXPECT_TRUE(document.contains("lon=\" -1.930833\""));
    EXPECT_TRUE(document.contains("lon=\"-1.344\""));
    const auto babel = test::BabelRead("gpx", path);
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), 47);
    EXPECT_NEAR(babel->first().lon, -1.930833, 1e-6);

    // A missing folder is reported, and start-up goes on.
    test::ScriptedMessages messages;
    EXPECT_FALSE(CreateSampleWaypointFile(dir.filePath("nowhere")));
    EXPECT_EQ(messages.texts(), QStringList{"Unable to create a Sample Waypoint File."});
}

// Restores the C and Qt locales a test changed.
class LocaleGuard {
public:
    LocaleGuard() : m_c(std::setlocale(LC_ALL, nullptr)), m_qt(QLocale()) {}
    ~LocaleGuard()
    {
        std::setlocale(LC_ALL, m_c.c_str());
        QLocale::setDefault(m_qt);
    }

private:
    std::string m_c;
    QLocale m_qt;
};

TEST(GpxWriter, DecimalCommaLocaleChangesNoNumberInTheFiles)
{
    LocaleGuard guard;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The locale is really in force: both C and Qt would write a comma.
    char cText[16];
    std::snprintf(cText, sizeof cText, "%.2f", 50.5);
    ASSERT_STREQ(cText, "50,50");
    ASSERT_EQ(QLocale().toString(50.5), "50,5");

    const QList<GpxWaypoint> waypoints{Waypoint(50.5f, -1.25f, "W")};
    EXPECT_TRUE(WaypointGpxDocument(waypoints).contains("lat=\"50.5\" lon=\"-1.25\""));
    EXPECT_EQ(KmlCoordinate(-1.25f), "-1.2500000");
    EXPECT_TRUE(WriteRouteGpx(waypoints).contains("lat=\"50.500000000\" lon=\"-1.250000000\""));

    GpxSet set;
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxDocument(WaypointGpxDocument(waypoints), set).status, GpxReadStatus::Read);
    EXPECT_EQ(set.waypoints[1].lat, 50.5f);
    EXPECT_EQ(set.waypoints[1].lon, -1.25f);
}

} // namespace
} // namespace velmora
