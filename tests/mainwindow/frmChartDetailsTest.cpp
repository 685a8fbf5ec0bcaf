/*
 * Tests of the chart window's detail commands: tide heights at ports, tidal streams, AIS targets,
 * wrecks, the grib request, the wind source switch and the stream export. The fixture builds on
 * the shared main-window fixture, replaces the tide, stream and wreck windows with fakes that
 * record each opening in m_opened, and turns on tide ports, streams, wrecks and obstructions. Each
 * case moves the mouse to a chart position by its pixel, then fires a menu item, toolbar button or
 * double-click, and checks m_opened, the shared state and the messages shown.
 */
#include "frmChartFixture.h"

#include "chart/ReadDataBases.h"
#include "mainwindow/ChartDetails.h"
#include "platform/SettingsStore.h"
#include "records/Diamond.h"
#include "tides/HarmonicConstants.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The middle of the test chart, which runs from 50 N to 51 N and from 2 W to 1 W.
constexpr float kLat = 50.5f;
constexpr float kLon = -1.5f;

// The latitude `miles` nautical miles due north of kLat; North(0.5) is 50.5 + 0.5 / 60, about
// 50.5083.
float North(float miles)
{
    return float(kLat + miles / 60.0);
}

class frmChartDetails : public frmChartFixture {
protected:
    void SetUp() override
    {
        frmChartFixture::SetUp();
        FakeWindows({QStringLiteral("frmVelmoraTides"), QStringLiteral("frmDiaInfo"), QStringLiteral("frmWreckInfo")});
        // The tide window records which port it was asked for.
        ChartWindowServices().OpenWindow[QStringLiteral("frmVelmoraTides")] = [this] {
            // Records the port index as it stands at the moment of opening, because the command
            // sets it back to -1 afterwards.
            m_opened << QStringLiteral("frmVelmoraTides %1").arg(State().TidesAtCursor);
        };
        ConfigurationRecord &config = Configuration();
        config.TidePortsFileName.setText(QStringLiteral("Test.hc"));
        config.ShowTidePorts = -1;
        config.ShowTidalStreams = 1.0f;
        config.ShowWrecks = -1;
        config.ShowObstructions = -1;
        // A 1 nm search circle for the double-click.
        config.SearchCircleRadius = 1.0f;
        // With 2 nm, the wrecks at 0.4, 1.0 and 1.5 nm are in range and the one at 3.0 nm is not.
        config.WreckSearchRange = 2.0f;
        // Each list starts with one blank entry, so the cases append their real diamonds and
        // wrecks from index 1.
        Diamonds() = QList<Diamond>(1);
        ChartWrecks() = QList<WreckRecord>(1, WreckRecord::Blank());
    }
    void Ports(const QList<float> &milesNorth)
    {
        test::WriteBytes(AreaFilePath(m_folders.programFolder, QStringLiteral("Test.hc")),
                         test::PortsNorthOf(kLat, kLon, milesNorth));
    }
    // Clears m_opened after the move, so only what the double-click opens is counted.
    void DoubleClick(float lat, float lon)
    {
        MoveTo(lat, lon);
        m_opened.clear();
        m_window->oGdViewer_DblClick();
    }
};

} // namespace

TEST_F(frmChartDetails, TideHeightsAtTheNearestPortWithinItsRadius)
{
    Ports({5.0f, 0.5f, 1.5f}); // the farther port later in the file
    MoveTo(kLat, kLon);
    Item("mnuPUTidalHeightDetails")->trigger();
    // The 0.5 nm port is the second record in the file, so it is reported as port 2.
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmVelmoraTides 2")});
    EXPECT_EQ(State().TidesAtCursor, -1);

    // 1.5 nm away: the popup's 2 nm reaches it, the double-click's search circle (1 nm) does not.
    Ports({5.0f, 1.5f});
    m_opened.clear();
    Item("mnuPUTidalHeightDetails")->trigger();
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmVelmoraTides 2")});
    // Wrecks and obstructions are hidden so the double-click can only look for a tide port.
    Configuration().ShowWrecks = 0;
    Configuration().ShowObstructions = 0;
    DoubleClick(kLat, kLon);
    EXPECT_TRUE(m_opened.isEmpty());

    // A missing area file gives no port and stays missing.
    QFile::remove(AreaFilePath(m_folders.programFolder, QStringLiteral("Test.hc")));
    m_opened.clear();
    Item("mnuPUTidalHeightDetails")->trigger();
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(QFile::exists(AreaFilePath(m_folders.programFolder, QStringLiteral("Test.hc"))));
    // The missing file produces no message at all.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartDetails, StreamsOnlyWhileShownAndAtTheTouchCursorFromTheToolbar)
{
    Diamonds().append(Diamond{});
    Diamonds()[1].lat = North(0.5f);
    Diamonds()[1].Lon = kLon;
    Configuration().ShowWrecks = 0;
    Configuration().ShowObstructions = 0;
    Configuration().ShowTidalStreams = 0.5f; // anything but exactly 1.0 is hidden
    MoveTo(kLat, kLon);
    // With streams hidden, neither the menu item nor the double-click opens the stream window.
    Item("mnuPUTidalStreamDetails")->trigger();
    DoubleClick(kLat, kLon);
    EXPECT_TRUE(m_opened.isEmpty());

    Configuration().ShowTidalStreams = 1.0f;
    DoubleClick(kLat, kLon);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmDiaInfo")});

    // Touch input: the toolbar's stream button takes the point under the touch cursor, the
    // double-click the mouse's.
    Configuration().MouseAttached = 0;
    // The touch cursor is placed over the chart middle, and MarkedPoint is then moved elsewhere,
    // so the check below shows that the toolbar button took its point from the touch cursor.
    const QPoint cursor = Pixel(kLat, kLon);
    Configuration().CursorX = cursor.x();
    Configuration().CursorY = cursor.y();
    m_opened.clear();
    State().MarkedPoint = {50.9f, -1.9f};
    m_window->oGdViewer_DblClick();
    EXPECT_TRUE(m_opened.isEmpty());
    Button("cmdWrecks", 0)->click();
    Button("cmdWrecks", 4)->click();
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmDiaInfo")});
    // A pixel here is 0.001 degree of latitude, so 0.002 allows for two pixels of rounding.
    EXPECT_NEAR(State().MarkedPoint.Lat, kLat, 0.002);
}

TEST_F(frmChartDetails, DoubleClickAsksForTheNearestAisTargetWhileAisDataArrive)
{
    QList<int> codes;
    ChartWindowServices().AisKey = [&](int code) { codes << code; };
    Configuration().ShowWrecks = 0;
    Configuration().ShowObstructions = 0;
    DoubleClick(kLat, kLon);
    EXPECT_TRUE(codes.isEmpty());
    State().AISInputOn = -1;
    DoubleClick(kLat, kLon);
    // One request, with code 0, and only while AIS input is on.
    EXPECT_EQ(codes, QList<int>{0});
}

TEST_F(frmChartDetails, WrecksInRangeGoToTheWreckWindowInTableOrder)
{
    const float miles[] = {1.5f, 3.0f, 0.4f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        WreckRecord wreck = WreckRecord::Blank();
        wreck.latitude = North(miles[i]);
        wreck.longitude = kLon;
        wreck.iD = 201 + i;
        ChartWrecks().append(wreck);
    }
    MoveTo(kLat, kLon);
    Item("mnuWreckDetails")->trigger();
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmWreckInfo")});
    // Wrecks within range come out in table order rather than by distance, and the list closes
    // with a 0.
    EXPECT_EQ(WreckIdList(), (QList<int32_t>{201, 203, 204, 0}));
    EXPECT_EQ(State().HighlightOn, -1);
    // The highlight marks the nearest wreck, the one at 0.4 nm.
    EXPECT_FLOAT_EQ(State().HighlightLat, North(0.4f));

    // Wrecks hidden, obstructions shown: the window opens on an empty list, nothing marked.
    Configuration().ShowWrecks = 0;
    State().HighlightOn = 0;
    DoubleClick(kLat, kLon);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmWreckInfo")});
    // With no wrecks listed, only the closing 0 is left.
    EXPECT_EQ(WreckIdList(), QList<int32_t>{0});
    EXPECT_EQ(State().HighlightOn, 0);
    EXPECT_EQ(State().HighlightLat, 0.0f);
}

TEST_F(frmChartDetails, GribRequestGoesToTheClipboardWithTheServicesAddress)
{
    SettingsStore store(m_home.filePath(QStringLiteral("store.ini")));
    SettingsStore::SetCurrent(&store);
    store.SaveSetting(QStringLiteral("Wind"), QStringLiteral("GribRequestAddress"), QStringLiteral("grib@example.org"));
    Item("mnuSailDocs")->trigger();
    // The store is cleared once the command has run, so later cases do not read this one.
    SettingsStore::SetCurrent(nullptr);
    // The test chart runs from 50 N to 51 N and from 2 W to 1 W.
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("send gfs:50N,52N,3W,1W|0.25,0.25|0,3,6,"))) << text.toStdString();
    // The request asks for times from 0 to 120 hours in steps of 3.
    EXPECT_TRUE(text.endsWith(QStringLiteral(",117,120|WIND")));
    ASSERT_EQ(m_messages.texts().size(), 1);
    const QStringList lines = m_messages.texts()[0].split(QStringLiteral("\r\n"));
    // The message is split on CR-LF; its fourth line holds the indented address.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[3], QStringLiteral("     grib@example.org"));
    EXPECT_EQ(lines[9], QStringLiteral("it in the Grib Import window."));
}

TEST_F(frmChartDetails, WindSourceSwitchStoresAndFillsTheRoutesWinds)
{
    // Two clicks lay a route of two points; the leg checked below, RouteLegs()[2], belongs to the
    // second point.
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    Configuration().UserEnteredWind = -1;
    // The item starts unchecked, so the first trigger turns the downloaded wind on.
    m_window->SetMenuChecked(QStringLiteral("mnuSmartMet"), false);
    ChartWindowServices().GetWindAt = [](float, float, int16_t, int16_t, float) -> std::optional<WindAtPoint> {
        return WindAtPoint{22.0f, 180.0f};
    };
    Item("mnuSmartMet")->trigger();
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuSmartMet")));
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuUserEntered")));
    // The switch is also written to the configuration file, read back here.
    EXPECT_EQ(ReadConfigurationFile(m_folders.appDataFolder).record.UserEnteredWind, 0);
    EXPECT_FLOAT_EQ(RouteLegs()[2].WindSpeed, 22.0f);
    // A second trigger returns to user-entered wind, and the legs take its speed instead.
    Item("mnuSmartMet")->trigger();
    EXPECT_EQ(Configuration().UserEnteredWind, -1);
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuUserEntered")));
    EXPECT_FLOAT_EQ(RouteLegs()[2].WindSpeed, CurrentEnteredWind().speed);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartDetails, StreamExportMakesItsFolderAndSaysWhenItHasFinished)
{
    int calculations = 0;
    ChartWindowServices().CalculateDiamondStreams = [&] {
        ++calculations;
        return 0;
    };
    // The reference ports' file the tides of each new day are read from.
    test::WriteBytes(m_folders.programFolder + QStringLiteral("/Refports.hc"), QByteArray());
    m_window->SetMenuVisible(QStringLiteral("mnuTools"), true);
    Item("mnuStreamstoCSV")->trigger();
    // The export runs the stream calculation 34 × 24 = 816 times.
    EXPECT_EQ(calculations, 34 * 24);
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("End of routine")});
    EXPECT_TRUE(QFileInfo(Startup().DataFolder + QStringLiteral("/VelmoraFiles/TidalComponents")).isDir());
}
