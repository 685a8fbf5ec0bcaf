/*
 * Checks the chart window's View, brightness and zoom commands, and how layer switches reach the
 * stored settings file. The switch test copies the settings file after each change. The copies go
 * to a Python script that reads fields at fixed byte offsets, so the stored values are checked by
 * a reader separate from the program's own. Other tests make the settings file unwritable and
 * assert that nothing changes. Others step brightness to its bounds and watch the colours, and
 * step zoom in and out to its limits.
 */
#include "frmChartFixture.h"

#include "records/WindSettingsRecord.h"

#include <QLabel>

using frmChartView = frmChartFixture;

namespace {

// The stored record read by Python's struct module at the fields' offsets (an independent reading
// of the file layout): name, offset, struct format.
struct StoredField {
    // name is the ConfigurationRecord field and the key in the maps returned below. format is a
    // little-endian struct code: "h" is a 16-bit integer and "f" a 32-bit float.
    const char *name;
    int offset;
    const char *format;
};
// Each field is read on its own, so the list order only sets the print order.
const StoredField kStoredFields[] = {
    {"ShowChartBoundaries", 2946, "<h"}, {"ShowTidePorts", 2948, "<h"},        {"ShowToolbar", 2998, "<h"},
    {"ShowTidalStreams", 3030, "<f"},    {"ShowWaypoints", 3034, "<f"},        {"ShowWindOnRoute", 3380, "<h"},
    {"ShowConstructionVectors", 3382, "<h"}, {"ShowWindGrid", 3450, "<h"},     {"ShowWrecks", 3562, "<h"},
    {"ShowObstructions", 3564, "<h"},    {"ShowDiveSites", 3566, "<h"},        {"UserEnteredWind", 3448, "<h"},
};

// One map of the fields per file, in the order of the files.
QList<QMap<QString, double>> ReadStoredSwitches(const QStringList &files)
{
    // The script refuses a file whose length is not 3582 bytes. It then prints one "name value"
    // line per field and a "--" line after each file.
    QString script = QStringLiteral("import struct, sys\nfor name in sys.argv[1:]:\n"
                                    "    data = open(name, 'rb').read()\n    assert len(data) == 3582\n");
    for (const StoredField &f : kStoredFields)
        script += QStringLiteral("    print('%1', struct.unpack_from('%2', data, %3)[0])\n")
                      .arg(QLatin1String(f.name), QLatin1String(f.format))
                      .arg(f.offset);
    script += QStringLiteral("    print('--')\n");
    QList<QMap<QString, double>> stored;
    // The files follow the script as sys.argv[1:], in snapshot order.
    const auto output = test::RunOracle(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + files);
    if (!output)
        return stored;
    QMap<QString, double> values;
    for (const QByteArray &line : output->split('\n')) {
        // Each "--" pushes the map built since the previous separator.
        if (line == "--") {
            stored << values;
            values.clear();
            continue;
        }
        const QList<QByteArray> parts = line.split(' ');
        // Lines not in two parts are skipped, including the empty one after the final newline.
        if (parts.size() == 2)
            values.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return stored;
}

} // namespace

TEST_F(frmChartView, LayerSwitchesAreStoredAtOnceAndReadBackAsWritten)
{
    ConfigurationRecord &config = Configuration();
    // Values as a menu switch finds them: a Single other than 1.0 counts as off, and the menu
    // follows its tick whatever the field holds.
    config.ShowTidalStreams = 0.5f;
    // Saved because a switch reloads the file. The first toggle must then treat 0.5 as off and
    // store 1.0.
    SaveConfiguration(m_folders.appDataFolder, config);
    m_window->SetMenuChecked(QStringLiteral("mnuShowTidalStreams"), false);
    // first and second are the field's stored values after the first and second trigger. Float
    // fields go between 1.0 and 0.0, and 16-bit fields between -1 and 0.
    struct Row {
        const char *trigger; // a menu item, or "cmdView(k)"
        const char *field;
        double first, second;
    };
    const Row rows[] = {
        {"mnuShowTidalStreams", "ShowTidalStreams", 1.0, 0.0},
        {"mnushowTideHeights", "ShowTidePorts", 0, -1},
        {"mnuShowWaypoints", "ShowWaypoints", 0.0, 1.0},
        {"mnuViewChartBoundaries", "ShowChartBoundaries", -1, 0},
        {"mnuWindDisplay", "ShowWindGrid", -1, 0},
        {"mnuDisplayWindOverRoute", "ShowWindOnRoute", -1, 0},
        {"mnuViewVectors", "ShowConstructionVectors", 0, -1},
        {"cmdView(13)", "ShowWrecks", 0, -1},
        {"cmdView(14)", "ShowObstructions", 0, -1},
        {"cmdView(15)", "ShowDiveSites", 0, -1},
    };
    Button("cmdView", 0)->click();
    const QString file = m_folders.appDataFolder + ConfigFilePath();
    QStringList snapshots;
    // Copies the settings file into the fixture's home folder after each trigger as stored0.cfg,
    // stored1.cfg and so on, so snapshot k is map k in the parsed list.
    const auto snapshot = [&] {
        snapshots << m_home.filePath(QStringLiteral("stored%1.cfg").arg(snapshots.size()));
        QFile::copy(file, snapshots.last());
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.trigger);
        const QString trigger = QLatin1String(row.trigger);
        const auto run = [&] {
            if (trigger.startsWith(QLatin1String("cmdView")))
                m_window->findChild<QPushButton *>(trigger)->click();
            else
                Item(row.trigger)->trigger();
        };
        run();
        snapshot();
        if (!trigger.startsWith(QLatin1String("cmdView"))) {
            // After the first trigger, a menu item is ticked exactly when the stored value is on,
            // either 1.0 or -1.
            EXPECT_EQ(m_window->MenuChecked(trigger), row.first == 1.0 || row.first == -1);
        }
        run();
        snapshot();
    }
    const QList<QMap<QString, double>> stored = ReadStoredSwitches(snapshots);
    // Two snapshots per row: the first run of row i is map 2i and the second is map 2i+1.
    ASSERT_EQ(stored.size(), 2 * int(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].trigger);
        EXPECT_EQ(stored[int(2 * i)].value(QLatin1String(rows[i].field)), rows[i].first);
        EXPECT_EQ(stored[int(2 * i + 1)].value(QLatin1String(rows[i].field)), rows[i].second);
    }
    // Two triggers of mnuViewVectors leave -1 stored, and the state flag agrees.
    EXPECT_EQ(State().ConstructionVectorsShown, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(frmChartView, ASwitchTakesTheFileAndTheWindSwitchesRewriteTheWind)
{
    // A setting changed in memory and never written goes back to the file's value.
    Configuration().VesselSpeed = 99.0f;
    // The switch reloads the settings from the file, so the unsaved 99 is lost.
    Item("mnushowTideHeights")->trigger();
    EXPECT_NE(Configuration().VesselSpeed, 99.0f);

    // The wind text is changed only in memory. The wind switch then writes it to the wind settings
    // file.
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("21.5"));
    Item("mnuWindDisplay")->trigger();
    const std::optional<WindSettingsRecord> stored = ReadWindSettings(m_folders.appDataFolder);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->TrueWindSpeedText.text(), QStringLiteral("21.5"));
}

TEST_F(frmChartView, AFailedWriteChangesNeitherFieldNorTickNorPicture)
{
    ConfigurationRecord &config = Configuration();
    // Values captured before the file is broken, to compare after each failing switch.
    const float streams = config.ShowTidalStreams;
    const bool ticked = m_window->MenuChecked(QStringLiteral("mnuShowTidalStreams"));
    Button("cmdView", 0)->click();
    const QString picture = m_window->ButtonPicture(QStringLiteral("cmdView"), 1);
    const int16_t wrecks = config.ShowWrecks;
    const int16_t mouse = config.MouseAttached;
    const QString mouseCaption = m_window->MenuCaption(QStringLiteral("mnuConfigMouseAttached"));
    // A folder where the settings file should be: it can be neither read nor replaced.
    const QString file = m_folders.appDataFolder + ConfigFilePath();
    QFile::remove(file);
    // A directory at the file's path can neither be read as the record nor replaced by a write.
    ASSERT_TRUE(QDir().mkpath(file));

    Item("mnuShowTidalStreams")->trigger();
    Button("cmdView", 1)->click();
    Button("cmdView", 13)->click();
    Item("mnuShowToolBar")->trigger();
    Item("mnuConfigMouseAttached")->trigger();
    // Five actions give five messages, each starting with the save-failure text.
    ASSERT_EQ(m_messages.messages().size(), 5);
    for (const QString &text : m_messages.texts())
        EXPECT_TRUE(text.startsWith(QStringLiteral("An error occurred nothing was saved "))) << text.toStdString();
    EXPECT_EQ(config.ShowTidalStreams, streams);
    EXPECT_EQ(m_window->MenuChecked(QStringLiteral("mnuShowTidalStreams")), ticked);
    EXPECT_EQ(m_window->ButtonPicture(QStringLiteral("cmdView"), 1), picture);
    EXPECT_EQ(config.ShowWrecks, wrecks);
    // The toolbar strip stays shown with ShowToolbar at -1, despite mnuShowToolBar.
    EXPECT_EQ(config.ShowToolbar, -1);
    EXPECT_FALSE(m_window->findChild<QWidget *>(QStringLiteral("Picture1"))->isHidden());
    EXPECT_EQ(config.MouseAttached, mouse);
    EXPECT_EQ(m_window->MenuCaption(QStringLiteral("mnuConfigMouseAttached")), mouseCaption);
    // The mouse item's tick and the popup cursor item follow the unchanged MouseAttached. The item
    // is ticked at -1, and the cursor item is shown otherwise.
    EXPECT_EQ(m_window->MenuChecked(QStringLiteral("mnuConfigMouseAttached")), mouse == -1);
    EXPECT_EQ(m_window->MenuVisible(QStringLiteral("mnuPUSetCursorPos")), mouse != -1);
}

TEST_F(frmChartView, BrightnessAndColoursFollowTheCases)
{
    ChartView *view = m_window->View();
    QWidget *strip = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
    const auto background = [strip] { return strip->palette().color(QPalette::Window); };
    // The day colour of the strip at level 100.
    const QColor startGrey(224, 224, 224);
    EXPECT_EQ(background(), startGrey);

    // Increase at 100 changes nothing.
    Item("mnuIncreaseIntensity")->trigger();
    EXPECT_EQ(m_window->BrightnessLevel(), 100);
    EXPECT_EQ(background(), startGrey);

    for (int i = 0; i < 3; ++i)
        Item("mnuViewNight")->trigger();
    // Three decreases of 10 take 100 to 70. The view's brightness is the level minus 100, so -30,
    // and the night colours apply: black strip and green list text.
    EXPECT_EQ(m_window->BrightnessLevel(), 70);
    EXPECT_EQ(view->Brightness(), -30);
    EXPECT_EQ(background(), QColor(0, 0, 0));
    EXPECT_EQ(RouteList()->palette().color(QPalette::Text), QColor(0, 255, 0));

    // A chart shown now is shown at the level in force, so Normal View brings it to full light.
    QImage other(400, 300, QImage::Format_RGB32);
    other.fill(QColor(200, 200, 200));
    view->SetImage(other);
    EXPECT_EQ(view->Brightness(), -30);
    // The new image takes the level in force: 200 at 70% gives 140.
    EXPECT_EQ(qRed(view->Image().pixel(0, 0)), 140);
    Item("mnuViewNormal")->trigger();
    EXPECT_EQ(m_window->BrightnessLevel(), 100);
    EXPECT_EQ(view->Brightness(), 0);
    // Normal View restores level 100, brightness offset 0, the image's full 200 and the day strip
    // colour.
    EXPECT_EQ(qRed(view->Image().pixel(0, 0)), 200);
    EXPECT_EQ(background(), QColor(223, 234, 255));

    // Down to the floor: at 10 a decrease only switches the colours.
    for (int i = 0; i < 12; ++i)
        Item("mnuViewNight")->trigger();
    // Twelve decreases from 100 would pass zero, but the level stops at 10 and the view at -90.
    EXPECT_EQ(m_window->BrightnessLevel(), 10);
    EXPECT_EQ(view->Brightness(), -90);
    // Increase never restores the normal colours; F10 does once the level is back at the top.
    Item("mnuIncreaseIntensity")->trigger();
    EXPECT_EQ(background(), QColor(0, 0, 0));
    // Nine presses bring the level back to 100 and, with it, the day colours that the Increase
    // item above did not restore.
    for (int i = 0; i < 9; ++i)
        m_window->oGdViewer_KeyDown(121, 0);
    EXPECT_EQ(m_window->BrightnessLevel(), 100);
    EXPECT_EQ(background(), QColor(223, 234, 255));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(frmChartView, ThumbnailAndToolbarStripSwitches)
{
    QWidget *thumbnail = m_window->findChild<QWidget *>(QStringLiteral("GdViewer2"));
    QWidget *strip = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
    QWidget *showButton = m_window->findChild<QWidget *>(QStringLiteral("cmdShowToolBar"));
    EXPECT_FALSE(thumbnail->isHidden());
    Button("cmdView", 0)->click();
    // View button 11 hides the thumbnail and unticks its menu item.
    Button("cmdView", 11)->click();
    EXPECT_TRUE(thumbnail->isHidden());
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuThumbShow")));

    // Button 16 hides the toolbar strip, shows the separate show button and stores ShowToolbar 0.
    Button("cmdView", 16)->click();
    EXPECT_TRUE(strip->isHidden());
    EXPECT_FALSE(showButton->isHidden());
    EXPECT_EQ(Configuration().ShowToolbar, 0);
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuShowToolBar")));
    // The show button reverses this, storing -1 and hiding itself.
    qobject_cast<QPushButton *>(showButton)->click();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_TRUE(showButton->isHidden());
    EXPECT_EQ(Configuration().ShowToolbar, -1);
    // The View group was open when the strip went, and is open again with it.
    EXPECT_FALSE(Button("cmdView", 16)->isHidden());
}

TEST_F(frmChartView, DividersButtonShowsItsPopupItemsAndPicture)
{
    Button("cmdView", 0)->click();
    // Button 12 turns dividers on, showing the dividers popup items and the "on" picture. A second
    // press undoes all three.
    Button("cmdView", 12)->click();
    EXPECT_EQ(State().DividersOn, -1);
    EXPECT_TRUE(m_window->MenuVisible(QStringLiteral("mnuPUDivHome")));
    EXPECT_TRUE(m_window->MenuVisible(QStringLiteral("mnuPuSepDiv")));
    EXPECT_EQ(m_window->ButtonPicture(QStringLiteral("cmdView"), 12), QStringLiteral(":/res/dividerson.bmp"));
    Button("cmdView", 12)->click();
    EXPECT_EQ(State().DividersOn, 0);
    EXPECT_FALSE(m_window->MenuVisible(QStringLiteral("mnuPuSepDiv")));
    EXPECT_EQ(m_window->ButtonPicture(QStringLiteral("cmdView"), 12), QStringLiteral(":/res/dividers.bmp"));
    // The layer pictures follow the settings at every click of the group.
    Configuration().ShowTidePorts = 1; // on only at -1
    // Reopening the group reads ShowTidePorts 1 as hidden.
    Button("cmdView", 0)->click();
    EXPECT_EQ(m_window->ButtonPicture(QStringLiteral("cmdView"), 2), QStringLiteral(":/res/portshidden.bmp"));
}

TEST_F(frmChartView, ZoomCommandsStepFromTheirOwnStartingZoom)
{
    ChartView *view = m_window->View();
    // The state zoom and the view both start at 1.0.
    State().ChartZoom = 1.0f;
    view->SetZoom(1.0);
    QList<float> in;
    for (int i = 0; i < 5; ++i) {
        Item("mnuPUZoomIn")->trigger();
        in << State().ChartZoom;
    }
    // Zoom in rises by 0.2 and then by 0.5 a step, stops at 2.5, and the view follows.
    EXPECT_EQ(in, (QList<float>{1.2f, 1.7f, 2.2f, 2.5f, 2.5f}));
    EXPECT_NEAR(view->Zoom(), 2.5, 1e-6);
    view->SetZoom(1.0);
    QList<float> out;
    for (int i = 0; i < 6; ++i) {
        // The opener, then Zoom button 3, zooms out by 0.2 a step down to 0.2, then to the 0.1
        // floor.
        Button("cmdZoom", 0)->click();
        Button("cmdZoom", 3)->click();
        out << State().ChartZoom;
    }
    EXPECT_EQ(out, (QList<float>{0.8f, 0.6f, 0.4f, 0.2f, 0.1f, 0.1f}));

    // After a zoom box the two steps start from different zooms.
    State().ChartZoom = 0.5f;
    view->SetZoom(1.2);
    Item("mnuPUZoomIn")->trigger();
    EXPECT_FLOAT_EQ(State().ChartZoom, 0.8f);
    view->SetZoom(1.2);
    Item("mnuPUZoomOut")->trigger();
    EXPECT_FLOAT_EQ(State().ChartZoom, 0.7f);

    // The zoom box switch twice leaves it off and the view panning.
    Item("mnuPUZoomRect")->trigger();
    EXPECT_EQ(State().ZoomRectMode, -1);
    EXPECT_EQ(view->mouseMode(), ChartView::MouseMode::AreaSelection);
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuPUZoomRect")));
    Button("cmdZoom", 1)->click();
    EXPECT_EQ(State().ZoomRectMode, 0);
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuPUZoomRect")));
    EXPECT_EQ(view->mouseMode(), ChartView::MouseMode::Pan);

    Item("mnuPUZoomToHeight")->trigger();
    // Zoom to height sets the chart zoom to the viewport height divided by 1000.
    EXPECT_NEAR(State().ChartZoom, double(view->viewport()->height()) / 1000, 1e-3);
    // mnuZoom10 sets the zoom back to 1.0.
    Item("mnuZoom10")->trigger();
    EXPECT_FLOAT_EQ(State().ChartZoom, 1.0f);
}

TEST_F(frmChartView, OutAChartWithoutASmallerScaleKeepsTheTouchCursor)
{
    // Touch mode with the cursor at (300, 200).
    Configuration().MouseAttached = 0;
    Configuration().CursorX = 300;
    Configuration().CursorY = 200;
    Button("cmdZoom", 0)->click();
    // Zoom button 6 zooms out a chart. With no smaller scale the chart number stays 9999-1 and the
    // cursor moves at most 1 pixel.
    Button("cmdZoom", 6)->click();
    EXPECT_NEAR(Configuration().CursorX, 300, 1);
    EXPECT_NEAR(Configuration().CursorY, 200, 1);
    EXPECT_EQ(CurrentChart().chartNumber, QStringLiteral("9999-1"));
}
