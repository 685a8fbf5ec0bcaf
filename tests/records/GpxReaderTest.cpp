/*
 * Tests the GPX reader. ReadGpxDocument fills a GpxSet that ResetGpxSet has prepared and returns a
 * status of Read or Unreadable, with an error text. That set keeps an empty waypoint at index 0,
 * and any route that has points keeps an empty point at index 0. ReadGpxFile and LoadGpxWaypoints
 * read files the same way and raise messages, which test::ScriptedMessages captures for checking.
 * The cases cover route naming, tags the reader must ignore, refusal of damaged or off-globe input
 * with the line number, the 1000-character cap under each GpxLongTexts mode, WithWholeTexts,
 * legacy code-page files and the typed-position helpers.
 */
#include "records/GpxModel.h"

#include "TestSupport.h"
#include "platform/FixedRecord.h"

#include <QTemporaryDir>
#include <cmath>
#include <utility>
#include <gtest/gtest.h>

namespace velmora {
namespace {

QByteArray Gpx(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           + body + "\n</gpx>\n";
}

// The set is returned whatever the status, and on a mismatch the reader's own error is printed
// with the failure.
GpxSet Read(const QByteArray &document, GpxReadStatus expected = GpxReadStatus::Read)
{
    GpxSet set;
    // After the reset the set holds one empty waypoint, so each waypoint count below is one more
    // than the file holds.
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxDocument(document, set);
    EXPECT_EQ(result.status, expected) << result.error.toStdString();
    return set;
}

TEST(GpxReader, LoadGpxWaypointsGivesTheListShapesTheWindowsUse)
{
    QTemporaryDir dir;
    const QString three = dir.filePath("three.gpx");
    test::WriteBytes(three, Gpx(R"(<wpt lat="50.1" lon="-1.1"><name>A</name><desc>da</desc><sym>W</sym></wpt>
        <wpt lat="50.2" lon="-1.2"><name>B</name></wpt>
        <wpt lat="50.3" lon="-1.3"><name>C</name></wpt>)"));
    const QList<GpxWaypoint> list = LoadGpxWaypoints(three);
    // Three waypoints in the file give four entries: the file's waypoints come first, in file
    // order, and one empty waypoint comes last.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[0].desc, "da");
    EXPECT_EQ(list[0].sym, "W");
    EXPECT_EQ(list[2].name, "C");
    EXPECT_EQ(list[3], GpxWaypoint{});

    const QString routesOnly = dir.filePath("routes.gpx");
    test::WriteBytes(routesOnly, Gpx(R"(<rte><rtept lat="1" lon="2"/></rte>)"));
    // A file with only routes still yields the single empty waypoint, but a missing file yields an
    // empty list. Compare the broken file further down, which also gives one entry.
    EXPECT_EQ(LoadGpxWaypoints(routesOnly).size(), 1);
    EXPECT_TRUE(LoadGpxWaypoints(dir.filePath("missing.gpx")).isEmpty());
}

TEST(GpxReader, WaypointsKeepSixDecimalsRoutePointsKeepTheirValue)
{
    const GpxSet set = Read(Gpx(R"(<wpt lat="50.1234567" lon="-1.9876543"/>
        <rte><rtept lat="50.1234567" lon="-1.9876543"/></rte>)"));
    // Waypoints are rounded to six decimals, so 50.1234567 becomes 50.123457 and -1.9876543
    // becomes -1.987654. The route point below keeps the float of its full text.
    EXPECT_EQ(set.waypoints.last().lat, 50.123457f);
    EXPECT_EQ(set.waypoints.last().lon, -1.987654f);
    EXPECT_EQ(set.routes[0].points[1].lat, 50.1234567f);
    EXPECT_EQ(set.routes[0].points[1].lon, -1.9876543f);
}

TEST(GpxReader, RoutesAreNamedOnlyByAFirstNameChild)
{
    struct Case {
        const char *what;
        QByteArray body;
        QStringList names;    // route names in list order
        QList<int> counts;    // points per route
    };
    // Route 0 collects bare rtept and unnamed rte points. A rte whose first child is a name opens
    // a new route, the match on "name" ignores case, and a later unnamed rte adds its points to
    // the last named route.
    const QList<Case> cases{
        {"unnamed rte collects into route 0", R"(<rte><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte>)",
         {""}, {2}},
        {"two unnamed rte become one route",
         R"(<rte><rtept lat="1" lon="1"/></rte><rte><rtept lat="2" lon="2"/></rte>)", {""}, {2}},
        {"named rte adds a route after route 0",
         R"(<rte><name>Solent</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte>)", {"", "Solent"},
         {0, 2}},
        {"route name case-insensitive", R"(<rte><Name>Big</Name><rtept lat="1" lon="1"/></rte>)", {"", "Big"},
         {0, 1}},
        {"unnamed after named joins the named",
         R"(<rte><name>R</name><rtept lat="1" lon="1"/></rte><rte><rtept lat="2" lon="2"/></rte>)", {"", "R"},
         {0, 2}},
        {"rtept directly under gpx", R"(<rtept lat="1" lon="1"/>)", {""}, {1}},
        {"named route without points", R"(<rte><name>Empty</name></rte>)", {"", "Empty"}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GpxSet set = Read(Gpx(c.body));
        ASSERT_EQ(set.routes.size(), c.names.size());
        for (qsizetype i = 0; i < set.routes.size(); ++i) {
            EXPECT_EQ(set.routes[i].name, c.names[i]);
            // PointCount counts only the file's points, so route 0 reports 0 once a named route
            // has taken them.
            EXPECT_EQ(set.routes[i].PointCount(), c.counts[i]);
            if (set.routes[i].HasPoints()) {
                EXPECT_EQ(set.routes[i].points[0], GpxRoutePoint{}); // index 0 stays empty
            }
        }
    }
}

TEST(GpxReader, NamesOfTracksMetadataAndExtensionsTouchNoWaypoint)
{
    // A file from another program: GPX 1.0, metadata, a track after the waypoints and a
    // receiver's extension that carries a name of its own.
    const QByteArray gpx10 = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.0" creator="other" xmlns="http://www.topografix.com/GPX/1/0"
     xmlns:ext="http://example.com/ext">
  <name>File title</name>
  <wpt lat="48.5" lon="-4.8"><name>Le Four</name><sym>Flag</sym>
    <extensions><ext:name>not me</ext:name></extensions></wpt>
  <rte><name>Passage</name><rtept lat="49" lon="-2"><name>P1</name><desc>first</desc></rtept></rte>
  <trk><name>Track name</name><desc>track desc</desc>
    <trkseg><trkpt lat="1" lon="1"><name>trackpoint</name></trkpt></trkseg></trk>
</gpx>)";
    GpxSet set = Read(gpx10);
    // FinishWaypointList turns the reader's layout, with the empty waypoint first, into the list
    // shape, so the first file waypoint moves to index 0 while the size stays 2.
    FinishWaypointList(set.waypoints);
    ASSERT_EQ(set.waypoints.size(), 2);
    EXPECT_EQ(set.waypoints[0].name, "Le Four");
    EXPECT_EQ(set.waypoints[0].sym, "Flag");
    // The track's desc and the extension's ext:name belong to other elements and leave this
    // waypoint untouched.
    EXPECT_TRUE(set.waypoints[0].desc.isEmpty());
    ASSERT_EQ(set.routes.size(), 2);
    EXPECT_EQ(set.routes[1].points[1].name, "P1");
    EXPECT_EQ(set.routes[1].points[1].desc, "first");
    // The trkpt inside the track is not a route point, so only P1 is counted.
    EXPECT_EQ(set.routes[1].PointCount(), 1);

    // What a document leaves behind never decides where the next one's names go.
    const GpxSet next = Read(Gpx(R"(<name>stray</name><rtept lat="3" lon="3"><name>Q</name></rtept>)"));
    // The stray name under gpx creates no waypoint: size 1 is just the empty element from the
    // reset.
    EXPECT_EQ(next.waypoints.size(), 1);
    EXPECT_EQ(next.routes[0].points[1].name, "Q");
}

TEST(GpxReader, FilesItCannotReadAreReportedAndReadNothing)
{
    // The cases are not XML, an unclosed wpt, a missing lat, a lat that is not a number, a KML
    // root and an empty document.
    const QList<QByteArray> bad{
        "this is not xml",
        Gpx("<wpt lat=\"50\" lon=\"-1\"><name>A</name>"),  // not closed
        Gpx("<wpt lon=\"-1\"><name>no lat</name></wpt>"),
        Gpx("<wpt lat=\"fifty\" lon=\"-1\"/>"),
        "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document/></kml>",
        "",
    };
    for (const QByteArray &document : bad) {
        SCOPED_TRACE(document.toStdString());
        GpxSet set;
        ResetGpxSet(set);
        // An entry added before the read shows that a refused file leaves the set exactly as it
        // was, neither half-filled nor cleared.
        set.waypoints.append(GpxWaypoint{1, 2, "kept", {}, {}});
        const GpxReadResult result = ReadGpxDocument(document, set);
        EXPECT_EQ(result.status, GpxReadStatus::Unreadable);
        EXPECT_FALSE(result.error.isEmpty());
        ASSERT_EQ(set.waypoints.size(), 2);
        EXPECT_EQ(set.waypoints[1].name, "kept");
    }

    // The dialogs' loader says so, and gives the empty form.
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.gpx");
    test::WriteBytes(path, "<gpx><wpt");
    test::ScriptedMessages messages;
    // A broken file gives the one-element form, unlike a missing file, and raises one message that
    // names the path.
    EXPECT_EQ(LoadGpxWaypoints(path).size(), 1);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(path));
}

// A point off the globe is as damaged as one without a position: the file is not read, and
// the message says on which line the point stands.
TEST(GpxReader, PositionsOffTheGlobeMakeTheFileUnreadable)
{
    const struct {
        const char *point;
        int line;
    } bad[] = {
        {R"(<wpt lat="91" lon="-1"/>)", 3},
        {R"(<wpt lat="-90.000001" lon="-1"/>)", 3},
        {R"(<wpt lat="50" lon="-200"/>)", 3},
        {R"(<wpt lat="50" lon="180.5"/>)", 3},
        {R"(<wpt lat="1e38" lon="1e38"/>)", 3},
        {"<wpt lat=\"50\" lon=\"1\"/>\n<rte><rtept lat=\"95\" lon=\"1\"/></rte>", 4},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.point);
        GpxSet set;
        ResetGpxSet(set);
        const GpxReadResult result = ReadGpxDocument(Gpx(c.point), set);
        EXPECT_EQ(result.status, GpxReadStatus::Unreadable);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("line %1: ").arg(c.line))) << result.error.toStdString();
        // Only the reset's empty waypoint remains, so even the valid waypoint before the bad point
        // is dropped.
        EXPECT_EQ(set.waypoints.size(), 1);
    }
    // The poles and the date line are places.
    GpxSet set = Read(Gpx(R"(<wpt lat="90" lon="180"/><wpt lat="-90" lon="-180"/>
        <rte><rtept lat="-90" lon="180"/></rte>)"));
    ASSERT_EQ(set.waypoints.size(), 3);
    EXPECT_EQ(set.waypoints[1].lat, 90.0f);
    EXPECT_EQ(set.waypoints[2].lon, -180.0f);
    EXPECT_EQ(set.routes[0].points[1].lat, -90.0f);
}

// Ten million characters of name are nobody's name: every name and description keeps its
// first 1000 characters, and reading the file says so once.
TEST(GpxReader, LongNamesAndDescriptionsAreCutAndSaidOnce)
{
    // Four texts are cut: the huge waypoint name, the 1001-character desc, the route name and the
    // rtept desc. The 1000-character sym and second name are exactly at the limit and stay whole.
    const QByteArray huge(10'000'000, 'N');
    const QByteArray long1001(1001, 'D');
    const QByteArray exact(1000, 'E');
    const QByteArray document =
        Gpx("<wpt lat=\"50\" lon=\"-1\"><name>" + huge + "</name><desc>" + long1001 + "</desc><sym>" + exact
            + "</sym></wpt>\n<wpt lat=\"51\" lon=\"-1\"><name>" + exact + "</name></wpt>\n<rte><name>" + long1001
            + "</name><rtept lat=\"50\" lon=\"-1\"><desc>" + huge + "</desc></rtept></rte>");
    GpxSet set;
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxDocument(document, set);
    ASSERT_EQ(result.status, GpxReadStatus::Read);
    EXPECT_EQ(result.cutTexts, 4);
    ASSERT_EQ(set.waypoints.size(), 3);
    EXPECT_EQ(set.waypoints[1].name, QString(1000, u'N'));
    EXPECT_EQ(set.waypoints[1].desc, QString(1000, u'D'));
    EXPECT_EQ(set.waypoints[1].sym, QString(1000, u'E'));
    EXPECT_EQ(set.waypoints[2].name, QString(1000, u'E'));
    ASSERT_EQ(set.routes.size(), 2);
    EXPECT_EQ(set.routes[1].name, QString(1000, u'D'));
    EXPECT_EQ(set.routes[1].points[1].desc, QString(1000, u'N'));

    QTemporaryDir dir;
    const QString path = dir.filePath("long.gpx");
    test::WriteBytes(path, document);
    test::ScriptedMessages messages;
    GpxSet fromFile;
    ResetGpxSet(fromFile);
    // ReadGpxFile reports the same count and raises one message that carries both the count and
    // the path.
    EXPECT_EQ(ReadGpxFile(path, fromFile).cutTexts, 4);
    EXPECT_EQ(messages.texts(), QStringList{"4 names or descriptions in " + path
                                            + " are longer than 1000 characters: only their first 1000 characters "
                                              "are kept."});
    EXPECT_EQ(fromFile.waypoints, set.waypoints);

    // A file within the limits says nothing.
    messages.clear();
    test::WriteBytes(path, Gpx("<wpt lat=\"50\" lon=\"-1\"><name>" + exact + "</name></wpt>"));
    // A name of exactly 1000 characters is not cut, so the count is 0 and no message is raised.
    EXPECT_EQ(ReadGpxFile(path, fromFile).cutTexts, 0);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// What the file's read says of its long texts is what becomes of them: a copy that is written
// or sent holds their first 1000 characters; a window that only shows them leaves them whole in
// the file; a read kept whole says nothing.
TEST(GpxReader, TheLongTextMessageSaysWhatBecomesOfTheTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.gpx");
    // The 1200-character name and the 1001-character desc make two cut texts in every mode. Only
    // the message and what the set keeps differ.
    const QString name = QString(1200, u'N');
    test::WriteBytes(path, Gpx("<wpt lat=\"50\" lon=\"-1\"><name>" + name.toUtf8() + "</name><desc>"
                               + QByteArray(1001, 'D') + "</desc></wpt>"));
    const QString said = "2 names or descriptions in " + path + " are longer than 1000 characters: ";
    const struct {
        const char *read;
        GpxLongTexts longTexts;
        QStringList messages;
        QString name;
    } cases[] = {
        {"copy", GpxLongTexts::Cut, {said + "only their first 1000 characters are kept."}, name.left(1000)},
        {"show",
         GpxLongTexts::Show,
         {said + "the window shows their first 1000 characters and the file keeps the whole text."},
         name.left(1000)},
        {"keep", GpxLongTexts::Keep, {}, name},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read);
        test::ScriptedMessages messages;
        GpxSet set;
        ResetGpxSet(set);
        ASSERT_EQ(ReadGpxFile(path, set, c.longTexts).status, GpxReadStatus::Read);
        EXPECT_EQ(messages.texts(), c.messages);
        ASSERT_EQ(set.waypoints.size(), 2);
        EXPECT_EQ(set.waypoints[1].name, c.name);
        EXPECT_EQ(set.waypoints[1].desc.size(), c.longTexts == GpxLongTexts::Keep ? 1001 : 1000);
    }
}

// A copy of what a window shows takes each waypoint's whole texts from the file, where the file
// still holds that waypoint; a waypoint the file no longer holds stays as shown.
TEST(GpxReader, WholeTextsReplaceTheCutOnesOfTheSameWaypoint)
{
    const QString longName(1500, u'L');
    const GpxWaypoint whole{50, -1, longName, QString(1200, u'D'), QStringLiteral("R")};
    const GpxWaypoint cut{50, -1, longName.left(1000), QString(1000, u'D'), QStringLiteral("R")};
    const GpxWaypoint plain{51, -2, QStringLiteral("Plain"), {}, {}};
    const GpxWaypoint moved{50, -1.5f, longName.left(1000), QString(1000, u'D'), QStringLiteral("R")};
    const struct {
        const char *what;
        QList<GpxWaypoint> shown, file, expected;
    } cases[] = {
        {"the same waypoints", {plain, cut}, {plain, whole}, {plain, whole}},
        {"a waypoint moved since the file was read", {plain, moved}, {plain, whole}, {plain, moved}},
        {"a waypoint the file does not hold", {plain, cut, cut}, {plain, whole}, {plain, whole, cut}},
        {"no file", {cut}, {}, {cut}},
        {"another waypoint at that place", {cut}, {plain}, {cut}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithWholeTexts(c.shown, c.file), c.expected);
    }
}

// A damaged file is read whole or not at all: cut anywhere, or with bytes flipped at fixed
// seeds, it either reads with every point on the globe and no more points than it had, or is
// refused with the line where the reader stopped.
TEST(GpxReader, DamagedFilesAreReadWholeOrRefusedWithTheirLine)
{
    const QByteArray sound = Gpx(R"(<wpt lat="50.766667" lon="-1.3"><name>Cowes</name><desc>East</desc></wpt>
  <wpt lat="50.795" lon="-1.108333"><name>Portsmouth</name><sym>YBY</sym></wpt>
  <rte><name>Passage</name>
    <rtept lat="50.766667" lon="-1.3"><name>Cowes</name></rtept>
    <rtept lat="50.795" lon="-1.108333"><name>Portsmouth</name></rtept>
  </rte>)");
    QList<std::pair<QString, QByteArray>> damaged;
    // The cuts include zero bytes and 40 bytes, which end inside the gpx start tag, as well as
    // cuts into the waypoints and just before the closing tags.
    for (const qsizetype length : {qsizetype(0), qsizetype(40), sound.size() / 3, sound.size() / 2, sound.size() - 8})
        damaged.append({QStringLiteral("cut to %1 bytes").arg(length), sound.left(length)});
    damaged.append({QStringLiteral("random bytes"), test::RandomBytes(sound.size(), 1852)});
    for (quint32 seed = 1; seed <= 100; ++seed)
        damaged.append({QStringLiteral("two bytes flipped, seed %1").arg(seed), test::FlipBytes(sound, seed, 2)});
    for (const auto &[name, document] : damaged) {
        SCOPED_TRACE(name.toStdString());
        GpxSet set;
        ResetGpxSet(set);
        const GpxReadResult result = ReadGpxDocument(document, set);
        if (result.status == GpxReadStatus::Unreadable) {
            EXPECT_TRUE(result.error.startsWith(u"line ")) << result.error.toStdString();
            // A refused document leaves only the reset's empty waypoint.
            EXPECT_EQ(set.waypoints.size(), 1);
            continue;
        }
        ASSERT_EQ(result.status, GpxReadStatus::Read);
        // The sound document holds two waypoints, so with the empty element no damaged read may
        // exceed 3.
        EXPECT_LE(set.waypoints.size(), 3);
        for (qsizetype i = 1; i < set.waypoints.size(); ++i) {
            EXPECT_LE(std::fabs(set.waypoints[i].lat), 90.0f);
            EXPECT_LE(std::fabs(set.waypoints[i].lon), 180.0f);
        }
    }
}

TEST(GpxReader, ReadsFilesOfEarlierVersionsWrittenUnescapedInTheCodePage)
{
    // No encoding named, Windows-1252 bytes, and a bare "&" in a name.
    QByteArray legacy = "<?xml version=\"1.0\"?>\r\n<gpx version=\"1.1\"\r\n"
                        "xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                        "  <wpt lat=\"50.58233\" lon=\" -1.930833\">\r\n"
                        "    <name>Caf\xe9 & Bar</name>\r\n    <desc>P\xe8re</desc>\r\n    <sym>W</sym>\r\n"
                        "  </wpt>\r\n</gpx>\r\n";
    GpxSet set = Read(legacy);
    FinishWaypointList(set.waypoints);
    ASSERT_EQ(set.waypoints.size(), 2);
    EXPECT_EQ(set.waypoints[0].name, QString::fromUtf8("Café & Bar"));
    EXPECT_EQ(set.waypoints[0].desc, QString::fromUtf8("Père"));
    // The space before the longitude value does not stop it from being read.
    EXPECT_EQ(set.waypoints[0].lon, -1.930833f);
}

TEST(GpxReader, ParseWptLineReadsOnlyTheTag)
{
    struct Case {
        const char *line;
        bool ok;
        float lat;
        float lon;
    };
    // Attributes can come in either order. An empty lon fails after lat has been written and sets
    // lon to 0, while a missing lon or an unclosed tag fails without touching either output.
    const QList<Case> cases{
        {R"(<wpt lat="-33.86" lon="151.21">)", true, -33.86f, 151.21f},
        {R"(<wpt lon="151.21" lat="-33.86">)", true, -33.86f, 151.21f},
        {R"(<wpt lat="50" lon="">)", false, 50.0f, 0.0f},
        // A name on the same line no longer joins the longitude.
        {R"(<wpt lat="50.5" lon="-1.2"><name>7</name>)", true, 50.5f, -1.2f},
        {R"(<wpt lat="50.5">)", false, 9.0f, 9.0f},
        {R"(<wpt lat="50.5" lon="-1.2")", false, 9.0f, 9.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Both outputs start at 9 so each case can see which of them the parser wrote.
        float lat = 9;
        float lon = 9;
        EXPECT_EQ(ParseWptLine(QString::fromUtf8(c.line), lat, lon), c.ok);
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(lon, c.lon);
    }
}

TEST(GpxReader, TypedPositionChecks)
{
    // A latitude needs its N or S letter in either case, a bare "N" passes, and 90.00.00N is
    // refused while -89.9S passes.
    const QList<std::pair<const char *, bool>> latitudes{
        {"50.25.41N", true}, {"N", true}, {"50.25.41s", true}, {"90.00.00N", false},
        {"50.25.41", false}, {"", false}, {"-89.9S", true}};
    for (const auto &[text, ok] : latitudes)
        EXPECT_EQ(CheckLatitudeText(QString::fromLatin1(text)), ok) << text;
    // A longitude needs its E or W letter, but a bare "W" or "000W" fails, and 180.00E is refused
    // while 179.59.99e passes.
    const QList<std::pair<const char *, bool>> longitudes{
        {"001.18.11W", true}, {"000.00W", true}, {"000W", false}, {"W", false},
        {"180.00E", false}, {"179.59.99e", true}, {"001.18.11", false}};
    for (const auto &[text, ok] : longitudes)
        EXPECT_EQ(CheckLongitudeText(QString::fromLatin1(text)), ok) << text;
}

} // namespace
} // namespace velmora
