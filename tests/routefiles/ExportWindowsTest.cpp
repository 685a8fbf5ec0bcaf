#include "RouteFilesTestSupport.h"
#include "RouteWindowsTestSupport.h"
#include "records/RouteModel.h"
#include "routefiles/frmCompoundExport.h"
#include "routefiles/frmConvertToGPX.h"
#include "routefiles/GoogleEarthWindows.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/LegacyFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora {
namespace {

using test::Find;

GpxWaypoint W(float lat, float lon, const QString &name = {})
{
    return GpxWaypoint{lat, lon, name, {}, {}};
}

using ExportWindows = test::RouteWindowFixture;

TEST_F(ExportWindows, CompoundExportJoinsTheChosenFiles)
{
    ASSERT_TRUE(WriteGpxFile(folder("Waypoints") + "marks.gpx",
                             WaypointGpxDocument(QList<GpxWaypoint>{W(50, -1, "M1"), W(50.1f, -1.1f, "M2")})));
    ASSERT_TRUE(WriteGpxFile(folder("Waypoints") + "other.gpx", WaypointGpxDocument(QList<GpxWaypoint>{W(1, 1, "X")})));
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "Solent.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W(50.5f, -1.25f, "S"), W(50.6f, -1.3f)})));
    const QString out = m_dir.filePath("joined.gpx");
    test::WriteBytes(out, "old");

    frmCompoundExport window;
    window.show();
    auto *waypointFiles = Find<QListWidget>(&window, "lstWaypoints");
    auto *routeFiles = Find<QListWidget>(&window, "lstRoutes");
    ASSERT_EQ(waypointFiles->count(), 2);
    clickItem(waypointFiles, "marks.gpx");
    clickItem(routeFiles, "Solent.gpx");

    // Declining to overwrite keeps the old file and the window; the clipboard has the document.
    saveAnswers.push_back(out);
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
    EXPECT_EQ(test::ReadBytes(out), "old");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("<name>Solent</name>"));

    messages.clear();
    saveAnswers.push_back(out);
    messages.answer(MessageAnswer::Yes);
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], "File saved to :\n" + out + "\nAre you finished exporting?");
    EXPECT_FALSE(window.isVisible());
    const auto babel = test::BabelRead("gpx", out);
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), 2);
    EXPECT_EQ((*babel)[1].name, "M2");
    const auto route = test::BabelRead("gpx", out, "-r");
    ASSERT_TRUE(route);
    ASSERT_EQ(route->size(), 2);
    EXPECT_EQ((*route)[1].name, "Waypoint2");
}

TEST_F(ExportWindows, LegacyWaypointFileConvertsAndSavesWhatTheBoxHolds)
{
    QList<WayFileRecord> records(2);
    records[0].name.setText(u"Needles");
    records[0].lat = 50.5f;
    records[0].lon = -1.25f;
    records[1].name.setText(u"Bass");
    records[1].lat = 49;
    records[1].lon = -2;
    test::WriteBytes(folder("Waypoints") + "old.marks.way", records[0].ToBytes() + records[1].ToBytes());

    frmConvertWayToGPX window;
    window.show();
    auto *save = Find<QPushButton>(&window, "cmdSave");
    EXPECT_FALSE(save->isEnabled());
    clickItem(Find<QListWidget>(&window, "fillist"), "old.marks.way");
    EXPECT_TRUE(save->isEnabled());
    auto *text = Find<QPlainTextEdit>(&window, "txtgpx");
    EXPECT_TRUE(text->toPlainText().contains("lat=\"50.500000000\" lon=\"-1.250000000\""));

    // A description typed in the document is saved with it.
    QString edited = text->toPlainText();
    edited.replace("<desc></desc>", "<desc>Fairway buoy</desc>");
    text->setPlainText(edited);
    // The chosen name keeps its own dots; only its suffix becomes ".gpx".
    saveAnswers.push_back(folder("Waypoints") + "Passage.old.txt");
    save->click();
    EXPECT_EQ(saveRequests.first().fileName, "old.marks");
    EXPECT_EQ(saveRequests.first().folder, folder("Waypoints"));
    EXPECT_EQ(messages.texts(), QStringList{"File saved to \n" + folder("Waypoints") + "Passage.old"});
    GpxSet set;
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxFile(folder("Waypoints") + "Passage.old.gpx", set).status, GpxReadStatus::Read);
    ASSERT_EQ(set.waypoints.size(), 3);
    EXPECT_EQ(set.waypoints[1].desc, "Fairway buoy");
    EXPECT_FALSE(QFile::exists(folder("Waypoints") + "Passage.gpx"));

    // Saving again asks first; an edit that breaks the XML is not saved.
    messages.clear();
    saveAnswers.push_back(folder("Waypoints") + "Passage.old.gpx");
    messages.answer(MessageAnswer::No);
    save->click();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
    messages.clear();
    text->setPlainText(edited.replace("Fairway buoy", "Bass & Co"));
    saveAnswers.push_back(folder("Waypoints") + "Broken.gpx");
    save->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_FALSE(QFile::exists(folder("Waypoints") + "Broken.gpx"));
}

// A waypoint file the older program wrote in the code page, its names' bytes also forming UTF-8:
// the converted document and the saved file name them as the code page does.
TEST_F(ExportWindows, LegacyNamesInTheCodePageConvertAsTheyRead)
{
    QByteArray bytes;
    QStringList names;
    for (const test::CodePageName &name : test::CodePageNames()) {
        WayFileRecord record;
        record.name = FixedText<35>::fromBytes(name.bytes.leftJustified(35, ' '));
        record.lat = 50.5f;
        record.lon = -1.25f;
        bytes += record.ToBytes();
        names << name.text;
    }
    test::WriteBytes(folder("Waypoints") + "old.way", bytes);
    frmConvertWayToGPX window;
    window.show();
    clickItem(Find<QListWidget>(&window, "fillist"), "old.way");
    const QString document = Find<QPlainTextEdit>(&window, "txtgpx")->toPlainText();
    for (const QString &name : names)
        EXPECT_TRUE(document.contains("<name>" + name.toHtmlEscaped() + "</name>")) << name.toStdString();
    saveAnswers.push_back(folder("Waypoints") + "converted.gpx");
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File saved to \n" + folder("Waypoints") + "converted"});
    EXPECT_EQ(test::XmlTexts(folder("Waypoints") + "converted.gpx"), names);
}

TEST_F(ExportWindows, LegacyRouteFileBecomesOneRoute)
{
    QByteArray bytes;
    for (int k = 1; k <= 12; ++k) {
        RteFileRecord record;
        record.name.setText(k == 12 ? QString() : QStringLiteral("P%1").arg(k));
        record.lat = 50 + k / 10.0f;
        record.lon = -1;
        bytes += record.ToBytes();
    }
    test::WriteBytes(folder("Routes") + "passage.rte", bytes);
    frmConvertRouteToGPX window;
    window.show();
    EXPECT_EQ(Find<QListWidget>(&window, "fillist")->count(), 1);
    clickItem(Find<QListWidget>(&window, "fillist"), "passage.rte");
    saveAnswers.push_back(folder("Routes") + "passage");
    Find<QPushButton>(&window, "cmdSave")->click();
    const auto babel = test::BabelRead("gpx", folder("Routes") + "passage.gpx", "-r");
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), 12);
    EXPECT_EQ((*babel)[11].name, "WAYPT012");
    EXPECT_NEAR((*babel)[11].lat, 51.2, 1e-5);
}

TEST_F(ExportWindows, RouteToGoogleEarthTakesASingleNamedRoute)
{
    QList<RouteLeg> saved = RouteLegs();
    const QList<GpxWaypoint> current{W(50, -1, "Named"), W(50.1f, -1.1f)};
    RouteLegs() = BuildRouteFromPoints(current, 5, 0, 0);

    test::WriteBytes(folder("Routes") + "named.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><name>Crossing</name>
    <rtept lat="0" lon="-5"><name>Equator</name></rtept>
    <rtept lat="49.5" lon="-2.5"/></rte></gpx>)");
    test::WriteBytes(folder("Routes") + "two.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><name>A</name><rtept lat="1" lon="1"/></rte><rte><name>B</name><rtept lat="2" lon="2"/></rte></gpx>)");

    frmGoogleRouteExport window;
    window.show();
    // Opening names the current route's unnamed points.
    EXPECT_EQ(RouteLegs()[2].StartName, "Waypt2");
    EXPECT_EQ(RouteLegs()[1].StartName, "Named");

    auto *files = Find<QListWidget>(&window, "File1");
    clickItem(files, "named.gpx");
    auto *list = Find<QListWidget>(&window, "List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Equator\t00.00.00N, 005.00.00W");

    clickItem(files, "two.gpx");
    EXPECT_EQ(messages.texts(), QStringList{"This File contains multiple routes\nImport them separately using the "
                                            "Route Manager\nbefore exporting to Google Earth"});
    EXPECT_EQ(list->count(), 2);

    messages.clear();
    Find<QLineEdit>(&window, "txtFileName")->setText("Crossing");
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File saved to Crossing.kml\n" + folder("Google Earth")});
    const auto babel = test::BabelRead("kml", folder("Google Earth") + "Crossing.kml");
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), 2);
    EXPECT_EQ((*babel)[0].name, "Equator @ 5.0kn");
    EXPECT_EQ((*babel)[1].name, "WAYPOINT 01 @ 5.0kn");
    EXPECT_NEAR((*babel)[1].lon, -2.5, 1e-6);

    // A typed name that leaves the folder is refused by the writer.
    messages.clear();
    Find<QLineEdit>(&window, "txtFileName")->setText("../Crossing");
    Find<QPushButton>(&window, "Save")->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Error - nothing saved "));
    EXPECT_FALSE(QFile::exists(folder("") + "Crossing.kml"));
    RouteLegs() = saved;
}

// A blank name would write a hidden ".kml"; a route file that cannot be read leaves nothing to
// export, not the route listed before it under the new name.
TEST_F(ExportWindows, RouteAndTrackExportsWriteNothingForABlankNameOrAnUnreadableFile)
{
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "Solent.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W(50.5f, -1.25f, "S"), W(50.6f, -1.3f, "E")})));
    // Cut in the middle of an element.
    test::WriteBytes(folder("Routes") + "Broken.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><rtept lat="49.5" lon="-2.5"><na)");
    test::WriteBytes(folder("Routes") + "Marks.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><wpt lat="50" lon="-1"><name>M</name></wpt></gpx>)");
    const auto exported = [this] {
        return QDir(folder("Google Earth")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };

    frmGoogleRouteExport window;
    window.show();
    auto *files = Find<QListWidget>(&window, "File1");
    auto *name = Find<QLineEdit>(&window, "txtFileName");
    auto *save = Find<QPushButton>(&window, "Save");
    clickItem(files, "Solent.gpx");
    for (const char *blank : {"", "   "}) {
        messages.clear();
        name->setText(QString::fromLatin1(blank));
        save->click();
        ASSERT_EQ(messages.texts().size(), 1) << '"' << blank << '"';
        EXPECT_TRUE(messages.texts()[0].startsWith("Error - nothing saved "));
    }
    EXPECT_EQ(exported(), QStringList{});

    for (const char *file : {"Broken.gpx", "Marks.gpx"}) {
        SCOPED_TRACE(file);
        clickItem(files, "Solent.gpx");
        ASSERT_EQ(Find<QListWidget>(&window, "List1")->count(), 2);
        clickItem(files, QString::fromLatin1(file));
        EXPECT_EQ(Find<QListWidget>(&window, "List1")->count(), 0);
        messages.clear();
        name->setText("Chosen");
        save->click();
        EXPECT_EQ(messages.texts(), QStringList{"Nothing selected"});
        EXPECT_EQ(exported(), QStringList{});
    }

    QStringList lines;
    for (int i = 0; i < 3; ++i)
        lines << test::NmeaSentence(QStringLiteral("GPRMC,14320%1,A,5025.4100,N,00118.110,W,5.0,90.0,120526,,").arg(i));
    test::WriteBytes(folder("Tracks") + "Short.nmea", lines.join("\r\n").toLatin1());
    frmGoogleTrackSelect tracks;
    tracks.show();
    clickItem(Find<QListWidget>(&tracks, "fillist"), "Short.nmea");
    messages.clear();
    Find<QLineEdit>(&tracks, "txtFileName")->setText("  ");
    Find<QPushButton>(&tracks, "Save")->click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error - nothing saved "));
    EXPECT_EQ(messages.texts()[1], "An Error has occured - Nothing saved ");
    EXPECT_EQ(exported(), QStringList{});
}

// A typed name without ".gpx" is saved as the GPX file the windows list.
TEST_F(ExportWindows, TheCompoundExportSavesATypedNameAsAGpxFile)
{
    ASSERT_TRUE(WriteGpxFile(folder("Waypoints") + "marks.gpx",
                             WaypointGpxDocument(QList<GpxWaypoint>{W(50, -1, "M1")})));
    frmCompoundExport window;
    window.show();
    clickItem(Find<QListWidget>(&window, "lstWaypoints"), "marks.gpx");
    saveAnswers.push_back(folder("Waypoints") + "joined");
    messages.answer(MessageAnswer::Yes);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_FALSE(QFile::exists(folder("Waypoints") + "joined"));
    const auto read = test::BabelRead(QStringLiteral("gpx"), folder("Waypoints") + "joined.gpx");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ((*read)[0].name, "M1");
}

TEST_F(ExportWindows, WaypointsToGoogleEarthIncludeTheEquator)
{
    ASSERT_TRUE(WriteGpxFile(folder("Waypoints") + "marks.gpx",
                             WaypointGpxDocument(QList<GpxWaypoint>{W(0, 10, "Equator"), W(50.75f, -1.25f, " Needles "),
                                                                    W(49, 0, "Meridian")})));
    frmGoogleWayPtExport window;
    window.show();
    auto *save = Find<QPushButton>(&window, "Save");
    auto *name = Find<QLineEdit>(&window, "txtFileName");

    name->setText("Early");
    save->click();
    EXPECT_EQ(messages.texts(), QStringList{"An Error has occured - Nothing saved "});

    clickItem(Find<QListWidget>(&window, "fillist"), "marks.gpx");
    auto *list = Find<QListWidget>(&window, "List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "50.45.00N,001.15.00W : Needles");

    messages.clear();
    name->setText("  ");
    save->click();
    EXPECT_EQ(messages.texts(), QStringList{"Enter a file name"});

    messages.clear();
    name->setText("Solent.kml");
    save->click();
    EXPECT_EQ(messages.texts(), QStringList{"File saved to Solent.kml\n" + folder("Google Earth")});
    const auto babel = test::BabelRead("kml", folder("Google Earth") + "Solent.kml");
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), 3);
    EXPECT_EQ((*babel)[0].name, "Equator");
    EXPECT_NEAR((*babel)[1].lat, 50.75, 1e-6);
    EXPECT_NEAR((*babel)[1].lon, -1.25, 1e-6);
}

// Beside each dotted name lies a file of the name cut at its first dot: the file clicked is the
// file read, and a typed name loses only its own ".kml".
TEST_F(ExportWindows, GoogleEarthExportsKeepTheDotsOfANameClickedOrTyped)
{
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "my.solent.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W(50.5f, -1.25f, "Hurst"), W(50.6f, -1.3f, "Cowes")})));
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "my.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W(49, -2, "Other"), W(49.1f, -2.1f, "Elsewhere")})));
    frmGoogleRouteExport route;
    route.show();
    clickItem(Find<QListWidget>(&route, "File1"), "my.solent.gpx");
    auto *points = Find<QListWidget>(&route, "List1");
    ASSERT_EQ(points->count(), 2);
    EXPECT_TRUE(points->item(0)->text().startsWith("Hurst\t")) << points->item(0)->text().toStdString();
    EXPECT_TRUE(messages.texts().isEmpty());

    ASSERT_TRUE(WriteGpxFile(folder("Waypoints") + "marks.gpx",
                             WaypointGpxDocument(QList<GpxWaypoint>{W(50.75f, -1.25f, "Needles")})));
    test::WriteBytes(folder("Google Earth") + "my.kml", "kept");
    frmGoogleWayPtExport waypoints;
    waypoints.show();
    clickItem(Find<QListWidget>(&waypoints, "fillist"), "marks.gpx");
    for (const char *typed : {"my.solent", "my.solent.KML", ".kml"}) {
        SCOPED_TRACE(typed);
        QFile::remove(folder("Google Earth") + "my.solent.kml");
        messages.clear();
        Find<QLineEdit>(&waypoints, "txtFileName")->setText(QString::fromLatin1(typed));
        Find<QPushButton>(&waypoints, "Save")->click();
        if (QByteArray(typed) == ".kml") {
            EXPECT_EQ(messages.texts(), QStringList{"Enter a file name"});
            continue;
        }
        EXPECT_EQ(messages.texts(), QStringList{"File saved to my.solent.kml\n" + folder("Google Earth")});
        const auto babel = test::BabelRead("kml", folder("Google Earth") + "my.solent.kml");
        ASSERT_TRUE(babel);
        ASSERT_EQ(babel->size(), 1);
        EXPECT_EQ((*babel)[0].name, "Needles");
    }
    EXPECT_EQ(test::ReadBytes(folder("Google Earth") + "my.kml"), "kept");
    EXPECT_EQ(QDir(folder("Google Earth")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"my.kml"}));
}

TEST_F(ExportWindows, TrackToGoogleEarth)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i) {
        lines << test::NmeaSentence(QStringLiteral("GPRMC,1432%1,A,5025.4100,N,00118.110,W,5.0,90.0,120526,,")
                                        .arg(i, 2, 10, QLatin1Char('0')));
    }
    test::WriteBytes(folder("Tracks") + "Dec122026.nmea", lines.join("\r\n").toLatin1());
    frmGoogleTrackSelect window;
    window.show();
    Find<QPushButton>(&window, "Save")->click();
    EXPECT_TRUE(messages.texts().isEmpty()); // nothing chosen yet: nothing happens

    clickItem(Find<QListWidget>(&window, "fillist"), "Dec122026.nmea");
    EXPECT_EQ(Find<QLineEdit>(&window, "txtFileName")->text(), "Dec122026");
    EXPECT_TRUE(Find<QLineEdit>(&window, "txtDescription")->text().startsWith("Created : "));
    auto *list = Find<QListWidget>(&window, "List1");
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->item(0)->text(), "50.25.4100N ,001.18.110W ,14:32 ,12/05/26");

    Find<QPushButton>(&window, "Save")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File saved to Dec122026.kml\n" + folder("Google Earth")});
    EXPECT_TRUE(test::XmlWellFormed(folder("Google Earth") + "Dec122026.kml"));

    // No Google Earth folder: the writer's message, then the window's.
    messages.clear();
    QDir(folder("Google Earth")).removeRecursively();
    Find<QPushButton>(&window, "Save")->click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error - nothing saved "));
    EXPECT_EQ(messages.texts()[1], "An Error has occured - Nothing saved ");
}

// Recordings named with dots export under their whole names: the second never replaces the
// first.
TEST_F(ExportWindows, DottedTrackNamesAreSuggestedWhole)
{
    const QString fix = test::NmeaSentence(QStringLiteral("GPRMC,143200,A,5025.4100,N,00118.110,W,5.0,90.0,120526,,"));
    for (const char *file : {"Passage.2024.nmea", "Passage.2025.NMEA"})
        test::WriteBytes(folder("Tracks") + file, (fix + "\r\n").toLatin1());
    frmGoogleTrackSelect window;
    window.show();
    const struct {
        const char *file;
        const char *suggested;
    } cases[] = {{"Passage.2024.nmea", "Passage.2024"}, {"Passage.2025.NMEA", "Passage.2025"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        clickItem(Find<QListWidget>(&window, "fillist"), QString::fromLatin1(c.file));
        EXPECT_EQ(Find<QLineEdit>(&window, "txtFileName")->text(), c.suggested);
        Find<QPushButton>(&window, "Save")->click();
    }
    EXPECT_EQ(QDir(folder("Google Earth")).entryList(QDir::Files),
              (QStringList{"Passage.2024.kml", "Passage.2025.kml"}));
}

} // namespace
} // namespace velmora
