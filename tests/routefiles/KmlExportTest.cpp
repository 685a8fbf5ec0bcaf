/*
 * Checks the KML writers against what they put on disk: ExportCOGToKML for a route with its
 * predicted course over ground, SaveRouteAsKML and SaveWaypointsAsKML for point lists,
 * ExportTrackToKML and TrackDetailLines for NMEA recordings, and KmlCoordinate's number format.
 * Each test writes under the KmlFiles fixture's temporary folder, whose "VelmoraFiles/Google
 * Earth" subfolder has to exist for a writer to succeed. Each file is then read back three ways:
 * ParseKml collects names, styles, ids and coordinates with QXmlStreamReader, xmllint checks that
 * it is well formed, and gpsbabel checks that the points land where they belong. Rmc and
 * NmeaSentence build the checksummed sentences that the track files hold.
 */
#include "routefiles/KmlExport.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// What a KML document holds, as an XML parser sees it.
struct KmlContent {
    // Text of a name element that is a child of the second-level element (the one under the root),
    // and not of any placemark.
    QString name;
    // Text of a description at that same level; descriptions inside placemarks are dropped.
    QString description;
    QStringList styles;                 // style ids in order
    QList<QStringList> lines;           // vertex lines of each line placemark
    QStringList labels;                 // point placemark names
    QStringList ids;                    // point ids
    QStringList points;                 // point coordinates
};

// Walks the XML once, keeping the element depth and the placemark being read. At each Placemark
// end the placemark is filed either as a point (label, id, coordinates) or as a line (its
// coordinates split into one vertex per line), in document order.
KmlContent ParseKml(const QByteArray &bytes)
{
    KmlContent kml;
    QXmlStreamReader xml(bytes);
    // Number of open elements. Elements read whole with readElementText consume their own end tag,
    // so those branches undo their own increment.
    int depth = 0;
    // The placemark being read: its name, and for a point its id and coordinates.
    bool inPlacemark = false;
    // Set by a Point element; at the Placemark's end it decides whether this is a point or a line
    // placemark.
    bool isPoint = false;
    QString label;
    QString id;
    QString coordinates;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // End tags of elements read with readElementText never arrive here, so each EndElement
        // seen matches one increment below.
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == u"Placemark") {
                inPlacemark = false;
                if (isPoint) {
                    kml.labels.append(label);
                    kml.ids.append(id);
                    kml.points.append(coordinates);
                } else {
                    // Splitting an empty string would give one empty vertex, so a line with no
                    // coordinates becomes an empty list instead.
                    kml.lines.append(coordinates.isEmpty() ? QStringList() : coordinates.split(u'\n'));
                }
            }
            continue;
        }
        // Text, comments and the document start change nothing, depth included.
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QString name = xml.name().toString();
        if (name == "Style") {
            kml.styles.append(xml.attributes().value("id").toString());
        } else if (name == "Placemark") {
            inPlacemark = true;
            isPoint = false;
            label.clear();
            id.clear();
            coordinates.clear();
        } else if (name == "Point") {
            isPoint = true;
            id = xml.attributes().value("id").toString();
        } else if (name == "coordinates") {
            // Trimmed so that the blanks and line breaks around the vertices do not produce an
            // empty first or last vertex.
            coordinates = xml.readElementText().trimmed();
            --depth;
        } else if (name == "name" || name == "description") {
            const QString text = xml.readElementText();
            --depth;
            // A name inside a placemark is its label. Outside one, only a name or description
            // directly under the second-level element counts: the root opens at 1, its child at 2
            // and the name at 3, and the --depth above brings the count back to 2.
            if (inPlacemark && name == "name")
                label = text;
            else if (!inPlacemark && depth == 2)
                (name == "name" ? kml.name : kml.description) = text;
        }
    }
    // A parse error fails the test but still returns what was read before it.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return kml;
}

// Gives each test an empty temporary tree holding the Google Earth folder that the writers put
// their files in. folder() is the parent folder with a trailing slash, as the writers take it;
// kmlPath is the file a writer makes for a given name.
class KmlFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(m_dir.path()).mkpath("VelmoraFiles/Google Earth")); }
    QString folder() const { return m_dir.filePath("VelmoraFiles") + u'/'; }
    QString kmlPath(const QString &name) const { return m_dir.filePath("VelmoraFiles/Google Earth/" + name + ".kml"); }

    // Removed with its contents when the fixture is destroyed, so no test sees another test's
    // files.
    QTemporaryDir m_dir;
};

// Coordinates show the float's exact stored value to seven decimals, not the decimal that was
// typed. 50.7f is stored as 50.70000076…, so it prints as 50.7000008; negative zero prints without
// its sign.
TEST(KmlCoordinates, ExactFloatValueSevenDecimals)
{
    EXPECT_EQ(KmlCoordinate(50.7f), "50.7000008");
    EXPECT_EQ(KmlCoordinate(-1.125f), "-1.1250000");
    EXPECT_EQ(KmlCoordinate(-33.875f), "-33.8750000");
    EXPECT_EQ(KmlCoordinate(-0.0f), "0.0000000");
}

// A route leg with only its start, name, course to steer and speed set; every other field keeps
// RouteLeg's default.
RouteLeg Leg(float lat, float lon, const QString &name, float cts = 0, float cogSpeed = 0)
{
    RouteLeg leg;
    leg.StartLat = lat;
    leg.StartLon = lon;
    leg.StartName = name;
    leg.CourseToSteer = cts;
    leg.CogSpeed = cogSpeed;
    return leg;
}

TEST_F(KmlFiles, CourseOverGroundWithTheRoute)
{
    // The list begins with one default leg at index 0. The three placemarks are numbered from 01
    // and the route line has three vertices, so that entry is not exported.
    QList<RouteLeg> legs(1);
    // A blank name gets the generated name "WAYPOINT 01". The course 359.6 rounds to 360, and
    // since the leg has no speed of its own it shows the 5.0 passed to the export.
    legs.append(Leg(50.75f, -1.25f, "  ", 359.6f));
    // An empty name is numbered the same way; the course 47 shows as 047, and the leg's own 6.25
    // knots shows as 6.3.
    legs.append(Leg(50.7f, -1.3f, "", 47, 6.25f));
    // The last point has no course label: its placemark label is its name followed by two blanks,
    // while its id is the bare name.
    legs.append(Leg(-33.875f, -1.125f, "Home & Dry"));
    QList<CogPoint> track;
    // Nine predicted points, each one degree further north and west than the one before.
    for (int i = 0; i < 9; ++i)
        track.append(CogPoint{50.0f + i, -1.0f - i, 0, 0, 0});

    // The name becomes both the document name and the file name under Google Earth.
    ASSERT_TRUE(ExportCOGToKML("COG 12 Dec 2026", folder(), legs, track, 5.0f));
    const QString path = kmlPath("COG 12 Dec 2026");
    EXPECT_TRUE(test::XmlWellFormed(path));
    const KmlContent kml = ParseKml(test::ReadBytes(path));
    EXPECT_EQ(kml.name, "COG 12 Dec 2026");
    EXPECT_EQ(kml.styles, (QStringList{"sn_donut1", "YellowLineGreenLine", "COGLine"}));
    EXPECT_EQ(kml.labels, (QStringList{"WAYPOINT 01 CTS =  360 @ 5.0kn", "WAYPOINT 02 CTS =  047 @ 6.3kn",
                                       "Home & Dry  "}));
    EXPECT_EQ(kml.ids, (QStringList{"WAYPOINT 01", "WAYPOINT 02", "Home & Dry"}));
    ASSERT_EQ(kml.lines.size(), 2);
    // Each vertex is longitude, latitude, then 1 for altitude; 50.7f prints as 50.7000008, just as
    // KmlCoordinate prints it.
    EXPECT_EQ(kml.lines[0], (QStringList{"-1.2500000,50.7500000,1", "-1.3000000,50.7000008,1",
                                         "-1.1250000,-33.8750000,1"}));
    // Every third point from the start, and the last predicted point.
    EXPECT_EQ(kml.lines[1], (QStringList{"-1.0000000,50.0000000,1", "-4.0000000,53.0000000,1",
                                         "-7.0000000,56.0000000,1", "-9.0000000,58.0000000,1"}));

    // Google Earth's order is longitude first: gpsbabel reads the points where they belong.
    const auto babel = test::BabelRead("kml", path);
    ASSERT_TRUE(babel);
    // gpsbabel reads the three point placemarks as waypoints; the two lines add no waypoints.
    ASSERT_EQ(babel->size(), 3);
    EXPECT_NEAR(babel->last().lat, -33.875, 1e-6);
    EXPECT_NEAR(babel->last().lon, -1.125, 1e-6);
    // The label, trailing blanks included, is the placemark name that gpsbabel reports.
    EXPECT_EQ(babel->last().name, "Home & Dry  ");

    // No course over ground yet: the course line has no vertices; the file is replaced.
    ASSERT_TRUE(ExportCOGToKML("COG 12 Dec 2026", folder(), legs, QList<CogPoint>(1), 5.0f));
    // The route line is still the first line and the course line the second.
    EXPECT_TRUE(ParseKml(test::ReadBytes(path)).lines[1].isEmpty());
}

TEST_F(KmlFiles, RouteAndWaypointDocuments)
{
    // Two unnamed points around a name padded with blanks.
    const QList<GpxWaypoint> points{{0.0f, 10.0f, "", {}, {}}, {50.5f, -1.5f, " Needles ", {}, {}},
                                    {49.0f, 0.0f, "", {}, {}}};
    ASSERT_TRUE(SaveRouteAsKML(folder(), "Solent", QString::fromUtf8("Crew: Zoë & Ann"), points, 5.5f));
    KmlContent kml = ParseKml(test::ReadBytes(kmlPath("Solent")));
    EXPECT_EQ(kml.description, QString::fromUtf8("Crew: Zoë & Ann"));
    EXPECT_EQ(kml.styles, (QStringList{"sn_donut1", "yellowLineGreenPoly"}));
    // In the route document, unnamed points are numbered by their zero-based position in two
    // digits, names are trimmed, and each label carries the speed passed in, 5.5kn.
    EXPECT_EQ(kml.labels, (QStringList{"WAYPOINT 00 @ 5.5kn", "Needles @ 5.5kn", "WAYPOINT 02 @ 5.5kn"}));
    ASSERT_EQ(kml.lines.size(), 1);
    EXPECT_EQ(kml.lines[0].size(), 3);
    EXPECT_TRUE(test::XmlWellFormed(kmlPath("Solent")));

    ASSERT_TRUE(SaveWaypointsAsKML(folder(), "Marks", {}, points));
    const QByteArray bytes = test::ReadBytes(kmlPath("Marks"));
    kml = ParseKml(bytes);
    // In the waypoint document, unnamed points stay unnamed and names are still trimmed.
    EXPECT_EQ(kml.labels, (QStringList{"", "Needles", ""}));
    // Point coordinates here are longitude and latitude only, with no altitude.
    EXPECT_EQ(kml.points, (QStringList{"10.0000000,0.0000000", "-1.5000000,50.5000000", "0.0000000,49.0000000"}));
    EXPECT_TRUE(kml.lines.isEmpty());
    EXPECT_TRUE(bytes.contains("<color>7f00ffff</color>"));
    EXPECT_TRUE(bytes.contains("<color>ffffffff</color>"));
}

TEST_F(KmlFiles, TypedNamesStayInTheGoogleEarthFolder)
{
    test::ScriptedMessages messages;
    for (const QString &name : {QStringLiteral("../escape"), QStringLiteral("/tmp/abs"), QStringLiteral(".."),
                                QStringLiteral("a\\b")}) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        // Each of these names (parent references, an absolute path, a backslash) is refused with
        // false and exactly one message.
        EXPECT_FALSE(SaveWaypointsAsKML(folder(), name, {}, {}));
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith("Error - nothing saved "));
    }
    // This is where the first name would have led, had it been accepted.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("VelmoraFiles/escape.kml")));

    // No Google Earth folder: the writer's failure message.
    messages.clear();
    // A parent folder with no Google Earth folder inside gives false and one message.
    EXPECT_FALSE(SaveWaypointsAsKML(m_dir.filePath("nowhere") + u'/', "Marks", {}, {}));
    EXPECT_EQ(messages.messages().size(), 1);
}

// A day's recording: RMC fixes one a minute from 23:35, crossing midnight, with a comment.
QString Rmc(int minute, bool good = true)
{
    // Minutes since the first midnight: fix 25 gives a total of 1440, so hour 0 and the next day's
    // date; fix 29 gives 1444, which is 00:04.
    const int total = 23 * 60 + 35 + minute;
    const int hour = (total / 60) % 24;
    // The date is day, month and year in two digits each, as RMC carries it, and it switches at
    // midnight.
    const QString date = total >= 24 * 60 ? QStringLiteral("130526") : QStringLiteral("120526");
    // Latitude in degrees and minutes, moving a tenth of a minute north with each fix: fix 0 gives
    // 5010.0000 and fix 14 gives 5011.4000.
    const QString lat = QStringLiteral("50%1.%2")
                            .arg(10 + minute / 10, 2, 10, QLatin1Char('0'))
                            .arg(minute % 10 * 1000, 4, 10, QLatin1Char('0'));
    // Status A marks a good fix and V a void one. Longitude, speed and course are the same in
    // every sentence, and the seconds are always 00.
    return test::NmeaSentence(QStringLiteral("GPRMC,%1%2%3.00,%4,%5,N,00118.110,W,5.0,90.0,%6,,")
                                  .arg(hour, 2, 10, QLatin1Char('0'))
                                  .arg(total % 60, 2, 10, QLatin1Char('0'))
                                  .arg(0, 2, 10, QLatin1Char('0'))
                                  .arg(good ? "A" : "V", lat, date));
}

TEST_F(KmlFiles, TrackLineLabelsAndFinish)
{
    QStringList lines;
    // Thirty fixes, from 23:35 on the 12th to 00:04 on the 13th.
    for (int i = 0; i < 30; ++i) {
        lines.append(Rmc(i));
        // After the fifth fix comes one comment of six PVMLOG parts: part 1 holds its position,
        // date and time, part 2 is text containing "RMC", parts 3 to 5 are empty and part 6 is the
        // last text.
        if (i == 4) {
            lines.append(test::NmeaSentence("PVMLOG,6,1,5025.41,N,00118.11,W,120526,233900"));
            lines.append(test::NmeaSentence("PVMLOG,6,2,Saw dolphins, RMC nearby"));
            for (int k = 3; k <= 5; ++k)
                lines.append(test::NmeaSentence(QStringLiteral("PVMLOG,6,%1,").arg(k)));
            lines.append(test::NmeaSentence("PVMLOG,6,6,end"));
        }
    }
    // A trailing non-RMC sentence; neither the KML nor gpsbabel's count of thirty below takes a
    // point from it.
    lines.append("$GPGGA,not,a,fix*00");
    const QString track = m_dir.filePath("VelmoraFiles/Tracks/Dec122026.nmea");
    // Written with CR LF line ends, which the readers have to accept.
    test::WriteBytes(track, lines.join("\r\n").toLatin1() + "\r\n");

    ASSERT_TRUE(ExportTrackToKML(track, folder(), "Dec122026", "Created : today"));
    const QString path = kmlPath("Dec122026");
    EXPECT_TRUE(test::XmlWellFormed(path));
    const KmlContent kml = ParseKml(test::ReadBytes(path));
    // The comment that mentions RMC is no fix: the vertices stand at fixes 1, 10, 19, 28 and the
    // labels at fixes 1, 12, 23; the finish is at fix 30, after midnight, with that fix's own
    // date.
    ASSERT_EQ(kml.lines.size(), 1);
    EXPECT_EQ(kml.lines[0].size(), 4);
    // Labels show the fix's time; the finish label also shows the fix's own date, as
    // day/month/year.
    EXPECT_EQ(kml.labels, (QStringList{"23:35", "23:46", "23:57", "Finish at 13/05/26 00:04"}));
    // The finish point's id pads the gap between date and time with blanks.
    EXPECT_EQ(kml.ids.last(), "13/05/26         00:04");

    // gpsbabel reads the same fixes: the finish is its last track point, the first vertex its first.
    const auto babel = test::BabelRead("nmea", track, "-t");
    ASSERT_TRUE(babel);
    // The comment sentences and the trailing sentence give gpsbabel no track points, so its thirty
    // points are exactly the RMC fixes.
    ASSERT_EQ(babel->size(), 30);
    // Point coordinates are longitude first, so field 1 is latitude and field 0 is longitude.
    const QStringList finish = kml.points.last().split(u',');
    EXPECT_NEAR(finish[1].toDouble(), babel->last().lat, 1e-5);
    EXPECT_NEAR(finish[0].toDouble(), babel->last().lon, 1e-5);
    const QStringList firstVertex = kml.lines[0].first().split(u',');
    EXPECT_NEAR(firstVertex[1].toDouble(), babel->first().lat, 1e-5);

    const QStringList details = TrackDetailLines(track);
    // One line per fix plus five for the comment: the header, the position and time it was added
    // at, two texts, and the closing line. The empty parts 3 to 5 add no lines.
    ASSERT_EQ(details.size(), 30 + 5);
    // A fix line keeps RMC's degrees and minutes with a dot between them, then the time and the
    // date.
    EXPECT_EQ(details[0], "50.10.0000N ,001.18.110W ,23:35 ,12/05/26");
    EXPECT_EQ(details[5], "COMMENT IN FILE");
    // The position and time come from the comment's own first part, not from the nearest fix.
    EXPECT_EQ(details[6], "Added at 50.25.41N ,001.18.11W ,23:39 ,12/05/26");
    EXPECT_EQ(details[7], "Saw dolphins, RMC nearby");
    EXPECT_EQ(details[8], "end");
    EXPECT_EQ(details[9], "COMMENT ENDS");
}

TEST_F(KmlFiles, TrackCommentsAreDecoded)
{
    // Comment text is written with "^hh" escapes for the characters a sentence reserves.
    const QString track = m_dir.filePath("escaped.nmea");
    const QStringList lines{test::NmeaSentence("PVMLOG,6,1,5025.41,N,00118.11,W,120526,233900"),
                            test::NmeaSentence("PVMLOG,6,2,5^2A6 knots ^5E ^24"),
                            test::NmeaSentence("PVMLOG,6,6,")};
    test::WriteBytes(track, lines.join("\r\n").toLatin1() + "\r\n");
    const QStringList details = TrackDetailLines(track);
    // Details only: the header, the added-at line, the decoded text and the closing line. The
    // empty last part adds no text line.
    ASSERT_EQ(details.size(), 4);
    // ^2A, ^5E and ^24 decode to *, ^ and $, by their hexadecimal character codes.
    EXPECT_EQ(details[2], "5*6 knots ^ $");
    EXPECT_EQ(details[3], "COMMENT ENDS");
}

TEST_F(KmlFiles, TrackWithABadFirstFixOrNoFix)
{
    // The first sentence is void, so the recording has no fix where the first vertex and label
    // would fall.
    QStringList lines{Rmc(0, false)};
    for (int i = 1; i < 15; ++i)
        lines.append(Rmc(i));
    const QString track = m_dir.filePath("late.nmea");
    test::WriteBytes(track, lines.join("\n").toLatin1());
    ASSERT_TRUE(ExportTrackToKML(track, folder(), "late", {}));
    KmlContent kml = ParseKml(test::ReadBytes(kmlPath("late")));
    ASSERT_EQ(kml.lines.size(), 1);
    // Fourteen good fixes give one vertex.
    ASSERT_EQ(kml.lines[0].size(), 1);
    const QStringList vertex = kml.lines[0][0].split(u',');
    EXPECT_NEAR(vertex[1].toDouble(), 50 + 11 / 60.0, 1e-5); // the eleventh fix
    EXPECT_NEAR(vertex[0].toDouble(), -(1 + 18.11 / 60), 1e-5);
    EXPECT_EQ(kml.labels.first(), "23:46"); // the twelfth fix: none where a bad one was due

    // A corrupted checksum makes a fix not good.
    QString corrupt = Rmc(3);
    // An extra digit in the body leaves the old checksum in place, and it no longer matches.
    corrupt.replace("*", "0*");
    const QString none = m_dir.filePath("none.nmea");
    // The only RMC sentence fails its checksum, so the file holds no fix at all.
    test::WriteBytes(none, ("$GPGGA,x*00\n" + corrupt + "\n").toLatin1());
    ASSERT_TRUE(ExportTrackToKML(none, folder(), "none", {}));
    kml = ParseKml(test::ReadBytes(kmlPath("none")));
    // The line placemark is still written, with no vertices.
    EXPECT_TRUE(kml.lines[0].isEmpty());
    EXPECT_TRUE(kml.labels.isEmpty()); // no finish marker at 0,0
    // With neither fixes nor comments there are no detail lines.
    EXPECT_TRUE(TrackDetailLines(none).isEmpty());
}

} // namespace
} // namespace velmora
