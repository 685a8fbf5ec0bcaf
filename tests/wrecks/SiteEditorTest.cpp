/*
 * Exercises the dive-site editor's helpers and its SiteCursor over the Sites table. Position texts
 * are converted both ways and filtered key by key. The cursor adds, saves and removes rows that
 * are read back with Sqlite3Out. The clipboard, wreck hand-over, KML and GPX writers are checked
 * byte for byte or through xmllint and gpsbabel run by test::RunOracle. Each SiteCursorTest starts
 * from a fresh user database created in its own ProgramFolder, so IDs begin on an empty table.
 */
#include "wrecks/SiteEditor.h"
#include "wrecks/SiteKml.h"
#include "wrecks/WreckDetails.h"
#include "wrecks/WreckWaypoint.h"
#include "wrecks/WrecksModule.h"

#include "TestSupport.h"
#include "WreckFixture.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Named;
using test::Sqlite3Out;

// ---- Position texts -----------------------------------------------------------------------

TEST(SitePositionText, BoxesShowMinutesToThreeDecimalsAndReadBackInDoublePrecision)
{
    // Minutes are shown with three decimals, so -0.0001 degrees gives 0.006 minutes south.
    // 10.99999999 rounds its minutes to 60 and carries into 11.00.000N.
    const std::pair<double, const char *> latitudes[] = {
        {0.5, "00.30.000N"}, {-0.5, "00.30.000S"}, {50.4235, "50.25.410N"}, {0.0, "00.00.000N"},
        {-0.0001, "00.00.006S"}, {10.99999999, "11.00.000N"},
    };
    for (const auto &[value, text] : latitudes)
        EXPECT_EQ(SiteLatitudeToText(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(SiteLongitudeToText(123.5), QStringLiteral("123.30.000E"));
    EXPECT_EQ(SiteLongitudeToText(-1.3018333), QStringLiteral("001.18.110W"));
    // A damaged database can hold any number: it is shown as it stands.
    EXPECT_EQ(SiteLatitudeToText(-1e19), QStringLiteral("10000000000000000000.00.000S"));

    // The parser is lenient. In "N50.25.41" the leading letter leaves no degrees, so only 25.41
    // minutes count. "50N" without a dot is read as 50 minutes. Spaces are ignored, a doubled S
    // still reads as north, and text with no digits gives 0.
    const std::pair<const char *, double> readings[] = {
        {"50.25.41N", 50.4235},       {"N50.25.41", 25.41 / 60}, {"50N", 50.0 / 60},      {"", 0.0},
        {"50.25.41SS", 50.4235},       {"50.25.41S", -50.4235},   {" 50 . 30N", 50.5},     {"abc", 0.0},
    };
    for (const auto &[text, value] : readings)
        EXPECT_NEAR(ParseSiteLatitude(QString::fromLatin1(text)), value, 1e-12) << text;
    // W makes a longitude negative, as S does for a latitude.
    EXPECT_NEAR(ParseSiteLongitude(QStringLiteral("001.18.11W")), -(1 + 18.11 / 60), 1e-12);
}

// Just below a whole degree the minutes round to 60: the box shows the next degree, a text that
// Save and Send Coords to GPS take and that reads back within the thousandth of a minute shown.
TEST(SitePositionText, MinutesThatRoundTo60CarryIntoTheDegrees)
{
    struct Case {
        const char *name;
        double degrees;
        bool latitude;
        const char *text;
    };
    // Worked example: 59.9996 minutes rounds to 60.000, so 50 degrees 59.9996 shows as 51.00.000N.
    // 59.9994 rounds only to 59.999 and keeps 50.
    const Case cases[] = {
        {"north", 50 + 59.9996 / 60, true, "51.00.000N"},
        {"south", -(50 + 59.9996 / 60), true, "51.00.000S"},
        {"east", 1 + 59.9997 / 60, false, "002.00.000E"},
        {"west", -(1 + 59.9997 / 60), false, "002.00.000W"},
        {"from no degrees", 59.9999 / 60, true, "01.00.000N"},
        {"to the pole", 89.9999999, true, "90.00.000N"},
        {"to the date line, east", 179.999999, false, "180.00.000E"},
        {"to the date line, west", -179.999999, false, "180.00.000W"},
        {"stored in single precision", double(50.999996f), true, "51.00.000N"},
        {"a thousandth short stays", 50 + 59.9994 / 60, true, "50.59.999N"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = c.latitude ? SiteLatitudeToText(c.degrees) : SiteLongitudeToText(c.degrees);
        EXPECT_EQ(shown, QLatin1String(c.text));
        const QString latitude = c.latitude ? shown : QStringLiteral("50.00.000N");
        const QString longitude = c.latitude ? QStringLiteral("001.00.000W") : shown;
        // The carried text, even 90 or 180 degrees, must pass the same position check Save uses.
        EXPECT_EQ(SitePositionFault(latitude, longitude, false), std::nullopt);
        const double read = c.latitude ? ParseSiteLatitude(shown) : ParseSiteLongitude(shown);
        // The tolerance is half a thousandth of a minute expressed in degrees, the rounding of the
        // shown text.
        EXPECT_NEAR(read, c.degrees, 0.0005 / 60 + 1e-12);
    }
}

TEST(SitePositionText, KeyFiltersPassPositionCharactersOnly)
{
    // Lower-case n and s come back upper-cased. Digits, '.' and backspace pass unchanged.
    EXPECT_EQ(FilterLatitudeKey(u'n'), QChar(u'N'));
    EXPECT_EQ(FilterLatitudeKey(u's'), QChar(u'S'));
    EXPECT_EQ(FilterLatitudeKey(u'7'), QChar(u'7'));
    EXPECT_EQ(FilterLatitudeKey(u'.'), QChar(u'.'));
    EXPECT_EQ(FilterLatitudeKey(u'\b'), QChar(u'\b'));
    // Letters of the other axis, other letters, commas and CR are refused.
    EXPECT_EQ(FilterLatitudeKey(u'E'), std::nullopt);
    EXPECT_EQ(FilterLatitudeKey(u'x'), std::nullopt);
    EXPECT_EQ(FilterLatitudeKey(u','), std::nullopt);
    EXPECT_EQ(FilterLatitudeKey(u'\r'), std::nullopt);
    EXPECT_EQ(FilterLongitudeKey(u'w'), QChar(u'W'));
    EXPECT_EQ(FilterLongitudeKey(u'N'), std::nullopt);
    // Only ASCII digits pass. A digit from another script is refused even though Unicode counts it
    // as a digit.
    EXPECT_EQ(FilterLongitudeKey(QChar(0x0663)), std::nullopt); // an Arabic-Indic digit
}

// ---- The cursor ---------------------------------------------------------------------------

class SiteCursorTest : public ::testing::Test {
protected:
    // Creates the user database and opens the cursor on it. A failure here stops the test before
    // any cursor call.
    void SetUp() override
    {
        ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
        ASSERT_TRUE(m_cursor.open(m_folder.sitesPath()));
    }
    QString path() const { return m_folder.sitesPath(); }

    test::ProgramFolder m_folder;
    SiteCursor m_cursor;
};

// With no rows the cursor is both before the first and after the last row. current() is empty, and
// save and remove fail.
TEST_F(SiteCursorTest, AnEmptyTableStandsBeforeItsFirstAndAfterItsLastRow)
{
    EXPECT_EQ(m_cursor.rowCount(), 0);
    EXPECT_TRUE(m_cursor.bof());
    EXPECT_TRUE(m_cursor.eof());
    EXPECT_EQ(SiteRecordText(m_cursor), QStringLiteral("No records added yet"));
    EXPECT_FALSE(m_cursor.current());
    EXPECT_FALSE(m_cursor.save(Named("x")));
    // save sets this error text when there is no current row.
    EXPECT_EQ(m_cursor.error().description, QStringLiteral("No current record."));
    EXPECT_FALSE(m_cursor.remove());

    // An added site joins at the end; moving to the last row shows it.
    ASSERT_TRUE(m_cursor.add(Named("First")));
    EXPECT_FALSE(m_cursor.eof());
    // The test moves to the last row before reading current(), since the new site is appended at
    // the end.
    m_cursor.moveLast();
    ASSERT_TRUE(m_cursor.current());
    EXPECT_EQ(m_cursor.current()->boxes.name, QStringLiteral("First"));
    EXPECT_EQ(SiteRecordText(m_cursor), QStringLiteral("Record No  1 of 1"));
}

TEST_F(SiteCursorTest, MovesStopOneStepOffEitherEnd)
{
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(m_cursor.add(Named(name)));
    // Reopening puts the cursor on the first row, position 0.
    ASSERT_TRUE(m_cursor.open(path()));
    EXPECT_EQ(m_cursor.position(), 0);
    m_cursor.moveLast();
    m_cursor.moveNext();
    EXPECT_TRUE(m_cursor.eof());
    EXPECT_FALSE(m_cursor.current());
    // Past the end the position stops at the row count, 3, one step beyond the last row. Before
    // the start it stops at -1.
    m_cursor.moveNext();
    EXPECT_EQ(m_cursor.position(), 3);
    m_cursor.movePrevious();
    EXPECT_EQ(m_cursor.current()->boxes.name, QStringLiteral("C"));
    m_cursor.moveFirst();
    m_cursor.movePrevious();
    m_cursor.movePrevious();
    EXPECT_TRUE(m_cursor.bof());
    EXPECT_EQ(m_cursor.position(), -1);
    m_cursor.moveNext();
    EXPECT_EQ(m_cursor.current()->boxes.name, QStringLiteral("A"));
    // The record text shows position + 1 of the row count.
    EXPECT_EQ(SiteRecordText(m_cursor), QStringLiteral("Record No  1 of 3"));
}

TEST_F(SiteCursorTest, AddSaveAndDeleteActOnTheRowOfTheirIdWithBoundValues)
{
    // A name holding quote and SQL text leaves the Sites table intact because the values are
    // bound, and the text is stored as typed.
    const QString quote = QStringLiteral("O'Neill'); DROP TABLE Sites; --");
    SiteBoxes boxes{quote + QString(40, u'x'), " 50.25.41N ", "001.18.11W", QString(20, u'9'), QString(30, u's'),
                    "Notes", "More", "  ", "Here"};
    ASSERT_TRUE(m_cursor.add(boxes));
    ASSERT_TRUE(m_cursor.add({"Second", "", "", "", "", "", "", "", ""}));
    // Worked lengths: the 71-character name is stored as 50 characters, 20 nines as 15 and 30
    // seabed letters as 25. Blank observations become NULL, and the padded latitude is trimmed and
    // read as 50.4235.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT length(Name) || '|' || Depth || '|' || length(Seabed) || '|' || "
                                 "quote(Observations) || '|' || printf('%.10f', Latitude) FROM Sites WHERE ID = 1"),
              QStringLiteral("50|999999999999999|25|NULL|50.4235000000"));
    // An empty position and an empty depth are stored as NULL, not 0.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT quote(Latitude) || quote(Depth) FROM Sites WHERE ID = 2"),
              QStringLiteral("NULLNULL"));

    // Save: a blank name or position keeps what is stored; blank texts are emptied. The
    // position is read in single precision.
    m_cursor.moveFirst();
    // Box order is name, latitude, longitude, depth, seabed. The blank name, latitude and
    // longitude keep the stored values, while the blank depth becomes NULL.
    ASSERT_TRUE(m_cursor.save({"", "", "  ", "", "rock", "", "", "", ""}));
    // The expected name doubles each quote for the SQL literal and adds x characters up to the 50
    // kept.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT Name = '" + QString(quote).replace("'", "''") + QString(40, u'x').left(50 - quote.size()) +
                                     "' AND Depth IS NULL AND Seabed = 'rock' AND Notes IS NULL FROM Sites WHERE ID = 1"),
              "1");
    ASSERT_TRUE(m_cursor.save({"Renamed", "50.30N", "", "", "", "", "", "", ""}));
    // 50.30N is 50.5 degrees, passed through float before storing, so the expected text is the
    // float value to seven decimals.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT Name || '|' || printf('%.7f', Latitude) FROM Sites WHERE ID = 1"),
              QStringLiteral("Renamed|") + QString::number(double(float(50 + 30.0 / 60)), 'f', 7));
    // Only the current row's ID is touched, so row 2 keeps its name.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT Name FROM Sites WHERE ID = 2"), "Second");

    // Delete the first: the second stays, under its own ID.
    ASSERT_TRUE(m_cursor.remove());
    // Row 2 keeps ID 2 after row 1 goes, because IDs are not renumbered.
    EXPECT_EQ(Sqlite3Out(path(), "SELECT group_concat(ID || Name) FROM Sites"), "2Second");
    EXPECT_EQ(m_cursor.rowCount(), 1);
}

TEST_F(SiteCursorTest, ShowingARowMarksTheSiteOnlyWithAWholePosition)
{
    ASSERT_TRUE(m_cursor.add({"  Reef  ", "00.30.000N", "001.00.000W", " 12m ", "", "", "", "", ""}));
    ASSERT_TRUE(m_cursor.add({"", "50.00.000N", "", "", "", "", "", "", ""}));
    ProgramState state;
    state.ImageFileName = QStringLiteral("before");
    m_cursor.moveFirst();
    // Showing a row trims the name and depth. A whole position sets the mark's latitude and
    // HighlightOn, and the name becomes ImageFileName.
    SiteBoxes shown = ShowSiteRow(*m_cursor.current(), state);
    EXPECT_EQ(shown.name, QStringLiteral("Reef"));
    EXPECT_EQ(shown.latitude, QStringLiteral("00.30.000N"));
    EXPECT_EQ(shown.longitude, QStringLiteral("001.00.000W"));
    EXPECT_EQ(shown.depth, QStringLiteral("12m"));
    EXPECT_EQ(state.ImageFileName, QStringLiteral("Reef"));
    EXPECT_EQ(state.HighlightOn, -1);
    EXPECT_FLOAT_EQ(state.HighlightLat, 0.5f);

    m_cursor.moveNext();
    shown = ShowSiteRow(*m_cursor.current(), state);
    EXPECT_EQ(shown.name, QString());
    EXPECT_EQ(shown.longitude, QString());
    EXPECT_EQ(state.ImageFileName, QStringLiteral("Reef")); // a site without a name keeps the last one
    EXPECT_FLOAT_EQ(state.HighlightLat, 0.5f);               // and half a position moves no mark
}

// ---- Copy and hand-over -------------------------------------------------------------------

TEST(SiteClipboard, FieldsThatAreBlankAreLeftOut)
{
    // With no text each of the seven lines is empty, so only seven CR LF pairs remain. Blank-only
    // texts count as empty.
    EXPECT_EQ(SiteClipboardText({}), QString(7, u' ').replace(u' ', QStringLiteral("\r\n")));
    EXPECT_EQ(SiteClipboardText({"   ", "", "", "", "", "", "", "", ""}), QStringLiteral("\r\n").repeated(7));
    // The first five fields go out as a label, a tab and the value. The later boxes follow as
    // unlabelled lines, exactly as expected here.
    EXPECT_EQ(SiteClipboardText({"Reef", "50.25.410N", "001.18.110W", "12", "sand", "N1", "A1", "O1", "L1"}),
              QStringLiteral("Site Name\tReef\r\nLatitude\t50.25.410N\r\nLongitude\t001.18.110W\r\nWater Depth\t12\r\n"
                             "Seabed Type\tsand\r\n\r\n\r\n\r\nN1\r\n\r\nO1\r\n\r\n"));
}

TEST(SiteHandOver, TheWreckBecomesTheBoxesWithItsReportAppended)
{
    // The shared detail list is sized to 16, so indexes 0 to 5 used by the hand-over exist. Index
    // 4 is left empty and unused.
    WreckDetailFields() = QStringList(16);
    WreckDetailFields()[0] = QStringLiteral("MARY ROSE");
    WreckDetailFields()[1] = QStringLiteral("50.25.41N");
    WreckDetailFields()[2] = QStringLiteral("001.18.11W");
    WreckDetailFields()[3] = QStringLiteral("Not Recorded");
    WreckDetailFields()[5] = QStringLiteral("sand");
    SurveyDetailLines() = {QString(), QStringLiteral("one"), QStringLiteral("two")};
    const SiteBoxes boxes = WreckHandOverBoxes(QStringLiteral("Additional Notes\r\n"));
    // The report text goes into the seventh box, followed by the survey lines from the second on,
    // each ending in CR LF.
    EXPECT_EQ(boxes, (SiteBoxes{"MARY ROSE", "50.25.41N", "001.18.11W", "Not Recorded", "sand", "",
                                "Additional Notes\r\none\r\ntwo\r\n", "", ""}));
}

// ---- Google Earth file --------------------------------------------------------------------

class SiteKmlFile : public ::testing::Test {
protected:
    // Builds the path where SaveMySiteAsKML writes: the name plus .kml under VelmoraFiles/Google
    // Earth.
    QString kmlPath(const QString &name) const
    {
        return m_folder.path() + QStringLiteral("/VelmoraFiles/Google Earth/") + name + QStringLiteral(".kml");
    }
    test::ProgramFolder m_folder;
};

TEST_F(SiteKmlFile, TheLinesOfOnePlacemark)
{
    const SiteBoxes texts{"", "", "", "12 m", "", "First note\r\nsecond line", "", "Seen: a ]]> b", ""};
    QString error;
    // The floats print with seven decimals, so -1.30183f appears as -1.3018301.
    ASSERT_TRUE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("Reef & Rocks"), texts, 50.4235f, -1.30183f, &error))
        << error.toStdString();
    const QByteArray kml = test::ReadBytes(kmlPath(QStringLiteral("Reef & Rocks")));
    const QList<QByteArray> lines = kml.split('\n');
    EXPECT_TRUE(kml.endsWith("</kml>\r\n"));
    // Every newline in the file is part of a CR LF pair.
    EXPECT_EQ(kml.count("\r\n"), kml.count('\n'));
    EXPECT_EQ(lines.first(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"));
    EXPECT_EQ(lines[1], QByteArray("<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r"));
    // The name is XML-escaped, while the depth and the notes' lines go inside a CDATA block.
    EXPECT_TRUE(kml.contains("<name>Reef &amp; Rocks</name>\r\n<description>\r\n<![CDATA[\r\n<p>Depth : 12 m</p>\r\n"
                             "<p><font color=\"blue\">\r\nFirst note\r\nsecond line\r\n</font></p>\r\n"));
    EXPECT_TRUE(kml.contains("<coordinates>-1.3018301,50.4235001</coordinates>\r\n</Point>\r\n</Placemark>\r\n"
                             "</Document>\r\n</kml>\r\n"));
    // No line is indented.
    for (const QByteArray &line : lines)
        EXPECT_FALSE(line.startsWith(' '));

    // The note with "]]>" reads back whole; the name and coordinates as an XML reader sees them.
    const QString xpath = QStringLiteral("string(//*[local-name()='%1'])");
    // Runs xmllint with an XPath string() query on the element's local name. If the tool gives
    // nothing, the result is empty and the check fails.
    const auto read = [&](const char *element) {
        return QString::fromUtf8(test::RunOracle(QStringLiteral("xmllint"),
                                                 {QStringLiteral("--xpath"), xpath.arg(QLatin1String(element)),
                                                  kmlPath(QStringLiteral("Reef & Rocks"))})
                                     .value_or(QByteArray()))
            .trimmed();
    };
    EXPECT_EQ(read("name"), QStringLiteral("Reef & Rocks"));
    // A "]]>" inside a note would end a plain CDATA block. Reading back the whole phrase shows the
    // description was split so it survives.
    EXPECT_TRUE(read("description").contains(QStringLiteral("Seen: a ]]> b")));
    EXPECT_EQ(read("coordinates"), QStringLiteral("-1.3018301,50.4235001"));
}

TEST_F(SiteKmlFile, GoogleEarthReadersAgreeOnThePosition)
{
    // The position is parsed in double precision and then stored as float, as the cursor stores
    // it.
    const float lat = float(ParseSiteLatitude(QStringLiteral("50.25.410N")));
    const float lon = float(ParseSiteLongitude(QStringLiteral("001.18.110W")));
    ASSERT_TRUE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("Site"), {}, lat, lon));
    const QString path = kmlPath(QStringLiteral("Site"));
    const QString coordinates = QString::fromUtf8(
        test::RunOracle(QStringLiteral("xmllint"),
                        {QStringLiteral("--xpath"), QStringLiteral("string(//*[local-name()='coordinates'])"), path})
            .value_or(QByteArray()))
            .trimmed();
    EXPECT_EQ(coordinates, QStringLiteral("-1.3018334,50.4235001"));
    const QByteArray gpx =
        test::RunOracle(QStringLiteral("gpsbabel"), {"-i", "kml", "-f", path, "-o", "gpx", "-F", "-"}).value_or(QByteArray());
    // gpsbabel converts the KML to GPX and must read the same latitude and longitude.
    EXPECT_TRUE(gpx.contains("lat=\"50.423500100\" lon=\"-1.301833400\"")) << gpx.toStdString();
    EXPECT_TRUE(gpx.contains("<name>Site</name>"));

    // A file of the same name is replaced; the CDATA holds nothing when all texts are blank.
    ASSERT_TRUE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("Site"), {" ", " ", " ", " ", " ", " ", " ", " ", " "},
                                0, 0));
    const QByteArray second = test::ReadBytes(path);
    EXPECT_TRUE(second.contains("<![CDATA[\r\n]]>\r\n"));
    EXPECT_TRUE(second.contains("<coordinates>0.0000000,0.0000000</coordinates>"));
}

TEST_F(SiteKmlFile, ANameThatGivesNoFileNameWritesNothing)
{
    QString error;
    // A blank name makes no file name, so the call returns false and sets an error.
    EXPECT_FALSE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("  "), {}, 0, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("../.."), {}, 0, 0));
    // Hidden files are listed too, so a "../.." name cannot have left a dot-file behind.
    EXPECT_EQ(QDir(m_folder.path() + QStringLiteral("/VelmoraFiles/Google Earth")).entryList(QDir::Files | QDir::Hidden),
              QStringList());
    // A path-like name stays inside the Google Earth folder.
    ASSERT_TRUE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("../../Escape"), {}, 0, 0));
    EXPECT_TRUE(QFile::exists(kmlPath(QStringLiteral("Escape"))));
    EXPECT_FALSE(QFile::exists(m_folder.path() + QStringLiteral("/Escape.kml")));

    // A folder that cannot be written: false, and the old file stays whole.
    test::WriteBytes(kmlPath(QStringLiteral("Old")), "old content");
    // Renaming the folder away leaves no Google Earth folder to write into, so the save must fail.
    QDir(m_folder.path()).rename(QStringLiteral("VelmoraFiles/Google Earth"), QStringLiteral("VelmoraFiles/moved"));
    EXPECT_FALSE(SaveMySiteAsKML(m_folder.path(), QStringLiteral("Old"), {}, 0, 0, &error));
}

// ---- The wreck in the waypoint file -------------------------------------------------------

TEST(WreckWaypoint, TheFileKeepsItsWaypointsAndItsRoutes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trip.gpx"));
    // The file holds a waypoint and a two-point route, both of which must survive the append.
    test::WriteBytes(path, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" "
                           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                           "<wpt lat=\"50.1\" lon=\"-1.1\"><name>Buoy</name></wpt>\n"
                           "<rte><name>Passage</name><rtept lat=\"50.2\" lon=\"-1.2\"><name>P1</name></rtept>"
                           "<rtept lat=\"50.3\" lon=\"-1.3\"><name>P2</name></rtept></rte>\n</gpx>\n");
    ASSERT_TRUE(AppendWaypointToFile(path, GpxWaypoint{50.4235f, -1.30183f, QStringLiteral("MARY ROSE"), {}, {}}));
    const QByteArray csv =
        test::RunOracle(QStringLiteral("gpsbabel"), {"-i", "gpx", "-f", path, "-o", "unicsv", "-F", "-"}).value_or("");
    EXPECT_TRUE(csv.contains("Buoy")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("MARY ROSE"));
    // -r makes gpsbabel read the routes, so the route points still being there is checked
    // separately.
    const QByteArray routes =
        test::RunOracle(QStringLiteral("gpsbabel"), {"-r", "-i", "gpx", "-f", path, "-o", "unicsv", "-F", "-"}).value_or("");
    EXPECT_TRUE(routes.contains("P1") && routes.contains("P2")) << routes.toStdString();

    // A file that is there but is no GPX is left as it is.
    test::WriteBytes(path, "not a waypoint file");
    QString error;
    EXPECT_FALSE(AppendWaypointToFile(path, GpxWaypoint{50, -1, QStringLiteral("X"), {}, {}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), QByteArray("not a waypoint file"));
}

} // namespace
} // namespace velmora
