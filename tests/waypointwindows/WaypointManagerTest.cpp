// The waypoint manager's working set and files: loading, writing after a change with the
// file's routes kept, the sort against Python's stable sorted(), the printed and copied lines,
// the back-up copy and the edit dialog's fields.

#include "waypointwindows/WaypointManager.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "routefiles/GpxWriter.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <random>

namespace velmora {
namespace {

using test::W;

// Three waypoints, one with a description and a symbol, plus a two-point route that every write
// must keep.
const char kFileWithRoute[] = R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name><desc>Light</desc><sym>W</sym></wpt>
  <wpt lat="49.9" lon="-2.5"><name>Casquets</name></wpt>
  <wpt lat="50.1" lon="-1.1"><name>Bass</name></wpt>
  <rte><name>Passage</name><rtept lat="50.6" lon="-1.3"><name>P1</name></rtept><rtept lat="50.7" lon="-1.4"><name>P2</name></rtept></rte>
</gpx>)";

using WaypointManagerFiles = test::ScratchFiles;

TEST_F(WaypointManagerFiles, ChangesAreWrittenWithTheFilesRoutes)
{
    test::WriteBytes(path("marks.gpx"), kFileWithRoute);
    WaypointManagerState state;
    ASSERT_EQ(LoadWaypointGpx(state, path("marks.gpx")), ManagerLoad::Loaded);
    ASSERT_EQ(state.Waypoints.size(), 3);
    EXPECT_EQ(state.FilePath, path("marks.gpx"));
    // Loading goes through the chart's set, which holds the file as read.
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 4);

    QList<GpxWaypoint> changed = state.Waypoints;
    changed.removeAt(1);
    // Removing index 1 drops "Casquets". A successful save also replaces the working set, and the
    // file then holds Needles and Bass with the route still present.
    ASSERT_TRUE(SaveWaypointFile(state, changed));
    EXPECT_EQ(state.Waypoints, changed);
    EXPECT_TRUE(test::XmlWellFormed(path("marks.gpx")));
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), path("marks.gpx"));
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 2);
    EXPECT_EQ((*waypoints)[1].name, "Bass");
    const auto route = test::BabelRead(QStringLiteral("gpx"), path("marks.gpx"), QStringLiteral("-r"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->size(), 2);
    // The sorted Save as copy keeps them too.
    test::WriteBytes(path("copy.gpx"), WriteWaypointGpx(state.Waypoints, state.Routes));
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), path("copy.gpx"), QStringLiteral("-r"))->size(), 2);
    // No message was collected, so neither the load nor the saves reported anything.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WaypointManagerFiles, AFailedWriteChangesNothing)
{
    test::WriteBytes(path("marks.gpx"), kFileWithRoute);
    WaypointManagerState state;
    LoadWaypointGpx(state, path("marks.gpx"));
    const QList<GpxWaypoint> before = state.Waypoints;
    const QByteArray onDisk = test::ReadBytes(path("marks.gpx"));
    // Pointing FilePath into a missing folder makes the write fail after a good load.
    state.FilePath = path("no such folder/marks.gpx");
    QString error;
    // On failure the error text is filled, the working set stays as loaded, and the file on disk
    // keeps every byte.
    EXPECT_FALSE(SaveWaypointFile(state, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(state.Waypoints, before);
    EXPECT_EQ(test::ReadBytes(path("marks.gpx")), onDisk);

    WaypointManagerState closed;
    // A state that was never loaded has no file to write, so the save is refused.
    EXPECT_FALSE(SaveWaypointFile(closed, {W("A", 1, 1)}, &error));
}

TEST_F(WaypointManagerFiles, NewAndUnreadableFiles)
{
    WaypointManagerState state;
    // A missing file still opens, empty, so changes can start a new file.
    EXPECT_EQ(LoadWaypointGpx(state, path("new.gpx")), ManagerLoad::NoFile);
    EXPECT_TRUE(state.FileOpen);
    EXPECT_TRUE(state.Waypoints.isEmpty());
    // The first change makes the file, holding that one waypoint.
    ASSERT_TRUE(SaveWaypointFile(state, {W("First", 50, -1)}));
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), path("new.gpx"))->size(), 1);

    // A file that cannot be read is left closed, so no change can overwrite it.
    test::WriteBytes(path("broken.gpx"), "<gpx><wpt lat=");
    QString error;
    // The same state is reused: loading an unreadable file clears the open flag and the path left
    // by the earlier load, and the error names the file.
    EXPECT_EQ(LoadWaypointGpx(state, path("broken.gpx"), &error), ManagerLoad::Unreadable);
    EXPECT_FALSE(state.FileOpen);
    EXPECT_TRUE(state.FilePath.isEmpty());
    EXPECT_TRUE(error.contains("broken.gpx"));
    EXPECT_FALSE(SaveWaypointFile(state, {W("A", 1, 1)}));
    // The broken file keeps its bytes because the save was refused.
    EXPECT_EQ(test::ReadBytes(path("broken.gpx")), "<gpx><wpt lat=");
}

TEST(WaypointManager, SortsMatchPythonsStableSorted)
{
    // Seeded names with repeats in different cases, and positions with ties.
    std::mt19937 random(25);
    // The pool mixes case, an empty name and accented capitals, so both case folding and ties are
    // tested.
    const QStringList pool{"b", "A", "c", "a", "B", "Wp10", "Wp9", "wp9", "", "Zulu", "Île", "îLE", "~x", "É"};
    QList<GpxWaypoint> waypoints;
    // Latitudes fall on -1 to 1 in steps of 0.25 and longitudes on -1 to 2 in steps of 0.5, so
    // many keys tie. Each waypoint's description holds its index i, so the order can be read back.
    for (int i = 0; i < 200; ++i) {
        waypoints.append(W(pool[int(random() % pool.size())], float(int(random() % 9)) / 4 - 1,
                           float(int(random() % 7)) / 2 - 1, QString::number(i)));
    }
    QString json = QStringLiteral("[");
    for (const GpxWaypoint &w : waypoints)
        json += QStringLiteral("[\"%1\", %2, %3],").arg(w.name).arg(double(w.lat)).arg(double(w.lon));
    json.chop(1);
    json += u']';
    // Python's sorted() is stable, so tied waypoints keep their original order. Descending sorts
    // use a negated key, which also keeps ties in original order rather than reversing them. Names
    // are compared after str.lower(), by code point.
    const auto oracle = test::RunOracle(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import json, sys\n"
                        "w = json.loads(sys.stdin.read())\n"
                        "i = range(len(w))\n"
                        "print(json.dumps([sorted(i, key=lambda k: w[k][0].lower()),\n"
                        "                  sorted(i, key=lambda k: w[k][1]),\n"
                        "                  sorted(i, key=lambda k: -w[k][1]),\n"
                        "                  sorted(i, key=lambda k: w[k][2]),\n"
                        "                  sorted(i, key=lambda k: -w[k][2])]))")},
        json.toUtf8());
    ASSERT_TRUE(oracle);
    const QString expected = QString::fromUtf8(*oracle).trimmed();
    // The five sorts come in the same order as the five Python lists; the name sort passes false
    // because its direction flag is not applied.
    const std::pair<WaypointSortKey, bool> sorts[] = {{WaypointSortKey::Name, false},
                                                     {WaypointSortKey::Latitude, true},
                                                     {WaypointSortKey::Latitude, false},
                                                     {WaypointSortKey::Longitude, true},
                                                     {WaypointSortKey::Longitude, false}};
    QStringList orders;
    for (const auto &[key, lowestFirst] : sorts) {
        QStringList order;
        for (const GpxWaypoint &w : SortedWaypoints(waypoints, key, lowestFirst))
            order << w.desc;
        orders << u'[' + order.join(QStringLiteral(", ")) + u']';
    }
    // The text is built with json.dumps's default ", " separators, so one string comparison checks
    // all five orders.
    EXPECT_EQ(u'[' + orders.join(QStringLiteral(", ")) + u']', expected);

    // The name sort is lowest first whatever the box says; a point at 45N 45W moves like any other.
    EXPECT_EQ(SortedWaypoints({W("b", 0, 0), W("a", 0, 0)}, WaypointSortKey::Name, true)[0].name, "a");
    // 45 is lower than 50, so "y" comes first when the lowest is first, whatever its western
    // longitude.
    EXPECT_EQ(SortedWaypoints({W("x", 50, 0), W("y", 45, -45)}, WaypointSortKey::Latitude, true)[0].name, "y");
}

TEST(WaypointManager, PrintedAndCopiedLines)
{
    const GpxWaypoint w = W(QStringLiteral("  Bass, East "), -0.5f, -1.25f, QStringLiteral(" Buoy "), QStringLiteral("BYB"));
    // Name and description are trimmed and written unquoted, so the comma inside "Bass, East"
    // stays in the text.
    EXPECT_EQ(ManagerPrintLine(w), "Bass, East,Buoy,00.30.00S,001.15.00W");
    // The copy line adds degrees to seven decimals before the position texts and ends with the
    // description and the symbol; when both are empty, as at 0,0, it ends ",,".
    EXPECT_EQ(ManagerCopyLine(w), "Bass, East,-0.5000000,-1.2500000,00.30.00S,001.15.00W,Buoy,BYB");
    EXPECT_EQ(ManagerCopyLine(W(QStringLiteral("Null"), 0, 0)), "Null,0.0000000,0.0000000,00.00.00N,000.00.00E,,");
    // Each copied line ends in CR LF, the last one included, and no waypoints give an empty text.
    EXPECT_EQ(ManagerCopyAllText({W("A", 1, 2), W("B", 3, 4)}),
              "A,1.0000000,2.0000000,01.00.00N,002.00.00E,,\r\nB,3.0000000,4.0000000,03.00.00N,004.00.00E,,\r\n");
    EXPECT_EQ(ManagerCopyAllText({}), "");
}

TEST(WaypointManager, DecimalCommaLocaleWritesPointsEverywhere)
{
    // Both the C library locale and Qt's default locale are switched, so formatting through either
    // would show a decimal comma.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    const QLocale savedQt;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 50.5);
    // This check confirms the locale really writes "50,5" both ways; otherwise the test would pass
    // without testing anything.
    const bool comma = QLocale().toString(50.5) == QStringLiteral("50,5") && std::string(text) == "50,5";
    const QString copy = ManagerCopyLine(W("A", 50.5f, -1.25f));
    const QByteArray saveAs = WriteWaypointGpx({W("A", 50.5f, -1.25f)}, {});
    // Both locales are restored before any assertion, because a failing ASSERT returns at once and
    // would leave the German locale for the tests that follow.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(savedQt);
    ASSERT_TRUE(comma) << "the locale did not write commas";
    // Seven fields (name, two numbers, two position texts, description, symbol) means no number
    // picked up a decimal comma.
    EXPECT_EQ(copy.split(u',').size(), 7);
    EXPECT_TRUE(copy.startsWith("A,50.5000000,-1.2500000,"));
    // Save As writes coordinates to nine decimals with a point, whatever the locale.
    EXPECT_TRUE(saveAs.contains("lat=\"50.500000000\" lon=\"-1.250000000\""));
}

TEST(WaypointManager, SaveAsForm)
{
    const QByteArray text = WriteWaypointGpx({W(QStringLiteral(" Bass "), -0.5f, 0, QStringLiteral("   ")),
                                              W(QStringLiteral("Needles"), 50.5f, -1.25f, QStringLiteral(" Light "),
                                                QStringLiteral("W"))},
                                             {});
    // A description of blanks writes no desc element, and an empty symbol writes no sym element;
    // wpt is indented two spaces and its children four.
    EXPECT_TRUE(text.contains("<wpt lat=\"-0.500000000\" lon=\"0.000000000\">\n    <name>Bass</name>\n  </wpt>"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<name>Needles</name>\n    <desc>Light</desc>\n    <sym>W</sym>"));
    // No waypoints and no routes give exactly the empty document.
    EXPECT_EQ(WriteWaypointGpx({}, {}), EmptyGpxDocument());
}

TEST(WaypointManager, BackupCopiesFilesWhole)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("Sample.gpx");
    test::WriteBytes(source, kFileWithRoute);
    ASSERT_TRUE(QDir(dir.path()).mkdir("backup"));
    test::WriteBytes(dir.filePath("backup/Sample.gpx"), "older copy");
    QString error;
    // An existing backup is overwritten with the whole source, not kept or merged.
    ASSERT_TRUE(BackupFile(source, dir.filePath("backup/Sample.gpx"), &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(dir.filePath("backup/Sample.gpx")), QByteArray(kFileWithRoute));
    // A folder as the source, a missing source and a missing destination folder all fail, and a
    // missing source leaves no file behind.
    EXPECT_FALSE(BackupFile(dir.filePath("backup"), dir.filePath("folder copy"), &error));
    EXPECT_FALSE(BackupFile(dir.filePath("missing.gpx"), dir.filePath("backup/missing.gpx"), &error));
    EXPECT_FALSE(QFile::exists(dir.filePath("backup/missing.gpx")));
    EXPECT_FALSE(BackupFile(source, dir.filePath("no such folder/Sample.gpx"), &error));
}

TEST(WaypointManager, EditLineFields)
{
    const QString line = QStringLiteral("Buoy,50.25.41N,001.18.11W,,R");
    const QStringList expected{"Buoy", "50.25.41N", "001.18.11W", "", "R"};
    // Fields are numbered from 1, and the fifth runs to the end of the line, commas included.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(CsvField(line, n), expected[n - 1]) << n;
    // A comma in the description moves its tail into the symbol.
    EXPECT_EQ(CsvField(QStringLiteral("B,1N,2E,Red, flashing,R"), 4), "Red");
    EXPECT_EQ(CsvField(QStringLiteral("B,1N,2E,Red, flashing,R"), 5), " flashing,R");
    // For fields one to four, a field with no comma after it reads as empty, as field 3 of "a,b,c"
    // shows. On a line with fewer than four commas, field 5 is the text after its last comma.
    const std::tuple<const char *, int, const char *> cases[] = {
        {"", 1, "!"},  {"", 5, "!"},      {"a,b", 2, ""},   {"a,b", 5, "b"},
        {"a,b,c", 3, ""}, {"a,b,c,d", 4, ""}, {"a,b,c,d", 5, "d"},
    };
    for (const auto &[text, n, field] : cases)
        EXPECT_EQ(CsvField(QString::fromLatin1(text), n), QLatin1String(field)) << text << " " << n;
}

} // namespace
} // namespace velmora
