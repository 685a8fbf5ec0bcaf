// Route text files: the export's exact text, the reading of hand-made and foreign files, and
// round trips checked with Python's csv module as an independent reader.

#include "waypointwindows/RouteText.h"

#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "platform/FixedRecord.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Names;
using test::W;

TEST(RouteText, ExportTextIsExact)
{
    const QList<GpxWaypoint> points{W(QStringLiteral("  Needles  "), 50.5f, -1.25f), W(QStringLiteral("Bass"), -0.5f, 0)};
    EXPECT_EQ(BuildRouteText(points, true), "Name,Latitude,Longitude\r\n"
                                            "Needles,50.500000,-1.250000\r\n"
                                            "Bass,-0.500000,0.000000\r\n"
                                            "\r\n");
    EXPECT_EQ(BuildRouteText(points, false), "Name,Latitude,Longitude\r\n"
                                             "Needles,50.30.000N,001.15.000W\r\n"
                                             "Bass,00.30.000S,000.00.000E\r\n"
                                             "\r\n");
    EXPECT_EQ(BuildRouteText({}, true), "Name,Latitude,Longitude\r\n\r\n");
}

// Both export forms go through the same two readers, so the quoting has to hold whichever form the
// numbers take.
TEST(RouteText, ExportsReadBackThroughPythonCsvAndOurReader)
{
    // Names that would shift fields in an unquoted file, non-ASCII letters included.
    const QList<GpxWaypoint> points{W(QStringLiteral("Bass, East"), 50.4235f, -1.3018333f),
                                    W(QStringLiteral("The \"Needles\""), 50.66f, -1.613333f),
                                    W(QStringLiteral("Île de Batz & <Co>"), 48.75333f, -4.023333f),
                                    W(QStringLiteral("Equator"), 0, 10)};
    for (const bool decimal : {true, false}) {
        SCOPED_TRACE(decimal ? "decimal" : "position texts");
        const QByteArray text = BuildRouteText(points, decimal);
        // Python's csv reader is the independent check: it prints each parsed row with its fields
        // joined by '|', and RunOracle's result is tested before it is read.
        const auto rows = test::RunOracle(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import csv, io, sys\n"
                                                  "rows = list(csv.reader(io.StringIO(sys.stdin.buffer.read()"
                                                  ".decode('utf-8'), newline='')))\n"
                                                  "for r in rows:\n"
                                                  "    print('|'.join(r))")},
            text);
        ASSERT_TRUE(rows);
        const QStringList lines = QString::fromUtf8(*rows).split(u'\n');
        // Four points and the header give at least five lines; csv.reader also yields an empty row
        // for the trailing blank line.
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines[0], "Name|Latitude|Longitude");
        // Each name must come back exactly, with its comma, quotes and non-ASCII letters intact,
        // so the export must quote, escape and encode it in a form csv.reader undoes under UTF-8.
        EXPECT_TRUE(lines[1].startsWith("Bass, East|")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].startsWith("The \"Needles\"|"));
        EXPECT_TRUE(lines[3].startsWith("Île de Batz & <Co>|"));
        // Three fields means the comma in "Bass, East" stayed inside the name instead of starting
        // a fourth field.
        EXPECT_EQ(lines[1].split(u'|').size(), 3);

        const RouteTextReading reading = ReadRouteText(text);
        ASSERT_TRUE(reading.read) << reading.error.toStdString();
        ASSERT_EQ(Names(reading.points), Names(points));
        // The tolerances follow from the written precision: a thousandth of a minute is 1/60000,
        // about 1.7e-5 of a degree, so rounding to it errs by at most about 8.3e-6, inside 1e-5.
        for (qsizetype i = 0; i < points.size(); ++i) {
            // Six decimals of a degree, or a thousandth of a minute.
            EXPECT_NEAR(reading.points[i].lat, points[i].lat, decimal ? 1e-6 : 1e-5) << i;
            EXPECT_NEAR(reading.points[i].lon, points[i].lon, decimal ? 1e-6 : 1e-5) << i;
        }
    }
}

// Each line is read alone. A trailing W negates the longitude, a minus sign together with W
// negates it twice and gives 1.25 east, and a letter on the latitude is not applied.
TEST(RouteText, ImportRulesLineByLine)
{
    struct Case {
        const char *fault;
        QByteArray line;
        QStringList names;
        float lat;
        float lon;
    };
    // Position text reads as degrees and minutes: "50.25.410N" is 50 + 25.410/60 = 50.4235, and
    // "001.18.110W" is -(1 + 18.110/60) = -1.3018333.
    const Case cases[] = {
        {"a west longitude", "A,50.5,1.25W", {"A"}, 50.5f, -1.25f},
        {"a second sign makes it east again", "A,50.5,-1.25W", {"A"}, 50.5f, 1.25f},
        {"a letter in the latitude does not count", "A,50.5S,1.25", {"A"}, 50.5f, 1.25f},
        {"latitude 0 is a real point", "EQ,0,10", {"EQ"}, 0, 10},
        {"a name of blanks is kept", "   ,50,1", {"   "}, 50, 1},
        {"a fourth field is ignored", "A,50,1,extra", {"A"}, 50, 1},
        {"a quoted name keeps its comma", "\"Bass, East\",50,1", {"Bass, East"}, 50, 1},
        {"position texts read as written", "B,50.25.410N,001.18.110W", {"B"}, 50.4235f, -1.3018333f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // The reader passes over the header line, so the case's line is the only point read.
        const RouteTextReading reading = ReadRouteText("Name,Latitude,Longitude\r\n" + c.line + "\r\n");
        ASSERT_TRUE(reading.read) << reading.error.toStdString();
        EXPECT_EQ(Names(reading.points), c.names);
        EXPECT_FLOAT_EQ(reading.points[0].lat, c.lat);
        EXPECT_FLOAT_EQ(reading.points[0].lon, c.lon);
    }
}

TEST(RouteText, LinesThatArePassedOver)
{
    // Header, short lines, too few fields, no name, a latitude without a digit.
    const RouteTextReading reading = ReadRouteText("Name,Latitude,Longitude\r\n"
                                                   "\r\n"
                                                   "ab\r\n"
                                                   "A,50.5\r\n"
                                                   ",50,1\r\n"
                                                   "X,north,1\r\n"
                                                   "Kept,50,1\r\n");
    // The file still reads because one line holds a point; every other line is dropped without
    // failing the file.
    ASSERT_TRUE(reading.read);
    EXPECT_EQ(Names(reading.points), QStringList{"Kept"});
}

TEST(RouteText, AnyLineEndsAndTheSingleByteCodePage)
{
    // LF, CR and CR LF each separate lines, and the last line needs no ending at all.
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
        const RouteTextReading reading = ReadRouteText("A,50,1" + end + "B,51,2" + end + "C,52,3");
        EXPECT_EQ(Names(reading.points), (QStringList{"A", "B", "C"})) << end.toHex().toStdString();
    }
    // A file written in the single-byte code page by another program.
    const RouteTextReading old = ReadRouteText(EncodeWindows1252(u"Île,48.75,-4.02\r\n"));
    EXPECT_EQ(Names(old.points), QStringList{"Île"});
    // A byte-order mark does not become part of the first name.
    EXPECT_EQ(Names(ReadRouteText("\xEF\xBB\xBF" "A,50,1\n").points), QStringList{"A"});
}

TEST(RouteText, FilesThatDoNotImport)
{
    // Each case fails as a whole, even where a good line comes first: 1e39 exceeds the largest
    // float (about 3.4e38), 95 is past the 90-degree latitude limit, -181 is past the 180-degree
    // longitude limit, and a 40,000-character line is refused.
    const std::pair<const char *, QByteArray> cases[] = {
        {"no line holds a point", "Name,Latitude,Longitude\r\n\r\n"},
        {"an empty file", ""},
        {"a number beyond single precision", "A,50,1\r\nB,1e39,1\r\n"},
        {"a latitude off the globe", "A,95,1\r\n"},
        {"a longitude off the globe", "A,50,-181\r\n"},
        {"a line too long to be a route point", "A,50,1\r\nB,50," + QByteArray(40000, '1') + "\r\n"},
    };
    for (const auto &[fault, text] : cases) {
        const RouteTextReading reading = ReadRouteText(text);
        EXPECT_FALSE(reading.read) << fault;
        // Nothing of a file that fails half way is handed back.
        EXPECT_TRUE(reading.points.isEmpty()) << fault;
        EXPECT_FALSE(reading.error.isEmpty()) << fault;
    }
}

TEST(RouteText, ExportPathsKeepTheirOwnName)
{
    // Only the final suffix is replaced, so "route.final.txt" keeps "route.final". The dot in the
    // folder name "a.b" is not a suffix, so ".csv" is appended there. An existing ".CSV" is kept
    // in its own case.
    const std::pair<const char *, const char *> cases[] = {
        {"/r/route.final.txt", "/r/route.final.csv"},
        {"/home/a.b/Routes/plan", "/home/a.b/Routes/plan.csv"},
        {"/r/Trip.CSV", "/r/Trip.CSV"},
    };
    for (const auto &[chosen, path] : cases)
        EXPECT_EQ(CsvPathFromChosen(QString::fromLatin1(chosen)), path);
}

} // namespace
} // namespace velmora
