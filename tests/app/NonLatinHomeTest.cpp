// The program on homes and waypoint files named in scripts outside the Western European code
// page: the settings keep the names, so the chart draws the waypoints of the file they name,
// first start and later ones alike.

#include "ProgramStart.h"
#include "StartAsUser.h"

#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "mainwindow/frmChart.h"
#include "platform/FileDialogs.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

class NonLatinHome : public ::testing::Test {
protected:
    // The program started on "<scratch>/<homeName>/home" as a user starts it: the sample area
    // seeded, the disclaimer accepted.
    void Start(const QString &homeName)
    {
        m_start.reset();
        // A later start in the same process begins, as a new process does, with no settings.
        Configuration() = ConfigurationRecord{};
        test::StartAsUser(m_dir.filePath(homeName), m_folders, m_start);
    }
    frmChart &Chart() const { return *m_start->chart(); }
    // The texts the chart's repaint writes.
    QStringList DrawnTexts() const
    {
        test::RecordingPaintDevice device(Chart().View()->viewport()->size());
        {
            QPainter dc(&device);
            Chart().Engine()->oGdViewer_Redraw(dc);
        }
        QStringList texts;
        for (const test::RecordedText &t : device.texts())
            texts << t.text.trimmed();
        return texts;
    }
    // The names of the waypoints of `names` that the chart draws.
    QStringList DrawnNames(const QStringList &names) const
    {
        const QStringList drawn = DrawnTexts();
        QStringList found;
        for (const QString &name : names) {
            if (drawn.contains(name))
                found << name;
        }
        return found;
    }

    QTemporaryDir m_dir;
    Folders m_folders;
    test::ScriptedMessages m_messages;
    std::unique_ptr<ProgramStart> m_start;
};

QStringList SampleWaypointNames()
{
    GpxSet sample;
    ResetGpxSet(sample);
    ReadGpxDocument(SampleWaypointDocument(), sample);
    QStringList names;
    for (const GpxWaypoint &w : sample.waypoints) {
        if (!w.name.isEmpty())
            names << w.name;
    }
    return names;
}

TEST_F(NonLatinHome, TheFirstStartDrawsTheSampleWaypointsWhateverTheHomeIsNamed)
{
    const QStringList sample = SampleWaypointNames();
    ASSERT_GT(sample.size(), 40);
    QStringList drawnOnLatinHome;
    for (const QString &homeName : {QStringLiteral("Documents"), QStringLiteral("Документы"),
                                    QStringLiteral("Łódź ćma"), QStringLiteral("海図の資料")}) {
        SCOPED_TRACE(homeName.toStdString());
        ASSERT_NO_FATAL_FAILURE(Start(homeName));
        const QString waypoints = m_folders.programFolder + QStringLiteral("/VelmoraFiles/Waypoints/");
        EXPECT_EQ(Configuration().WaypointFolder.text().toStdString(), waypoints.toStdString());
        EXPECT_EQ(Configuration().ChartPath.text().toStdString(),
                  (m_folders.programFolder + "/Charts/9999-1").toStdString());
        EXPECT_EQ(Configuration().GribFolder.text().toStdString(), m_folders.programFolder.toStdString());
        // What the next start reads.
        const ConfigurationReadResult stored = ReadConfigurationFile(m_folders.appDataFolder);
        EXPECT_EQ(stored.record.WaypointFolder.text().toStdString(), waypoints.toStdString());
        EXPECT_EQ(stored.record.TextFileFolder.text().toStdString(), m_folders.programFolder.toStdString());

        EXPECT_EQ(CurrentWaypointFilePath(Configuration()).toStdString(), (waypoints + "Sample.gpx").toStdString());
        QStringList loaded;
        for (const GpxWaypoint &w : RealWaypoints(ChartGpxSet().waypoints))
            loaded << w.name;
        EXPECT_EQ(loaded.join(u'|').toStdString(), sample.join(u'|').toStdString());
        const QStringList drawn = DrawnNames(sample);
        if (drawnOnLatinHome.isEmpty())
            drawnOnLatinHome = drawn;
        EXPECT_GE(drawn.size(), 3);
        EXPECT_EQ(drawn.join(u'|').toStdString(), drawnOnLatinHome.join(u'|').toStdString());
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
    }
}

TEST_F(NonLatinHome, AWaypointFileChosenByAPolishNameStaysCurrentAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("Документы")));
    const QString chosen = m_folders.programFolder + QStringLiteral("/VelmoraFiles/Waypoints/Łódź.gpx");
    // Beside Lepe Spit, so on the chart shown at start.
    ASSERT_TRUE(WriteGpxFile(chosen, WaypointGpxDocument(QList<GpxWaypoint>{
                                         GpxWaypoint{50.77f, -1.33f, QStringLiteral("Gdańsk Żuraw"), {}, {}}})));
    const FileDialogs::Handler old = FileDialogs::SetOpenHandler([&](QWidget *, const FileRequest &) {
        // A window left open by a refusal is closed, so the test goes on to fail rather than wait.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        return std::optional<QString>(chosen);
    });
    Chart().findChild<QAction *>(QStringLiteral("mnuFilWayLoad"))->trigger();
    FileDialogs::SetOpenHandler(old);
    EXPECT_EQ(Configuration().WaypointFileName.text().toStdString(), "Łódź.gpx");
    EXPECT_EQ(DrawnNames({QStringLiteral("Gdańsk Żuraw")}).size(), 1);

    // The next start, on the same folders.
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("Документы")));
    EXPECT_EQ(Configuration().WaypointFileName.text().toStdString(), "Łódź.gpx");
    EXPECT_EQ(CurrentWaypointFilePath(Configuration()).toStdString(), chosen.toStdString());
    EXPECT_EQ(Chart().StatusPanelText(3).toStdString(), "Waypoints = Łódź.gpx");
    EXPECT_EQ(DrawnNames({QStringLiteral("Gdańsk Żuraw"), QStringLiteral("Lepe Spit")}).join(u'|').toStdString(),
              "Gdańsk Żuraw");
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

// Settings written in the code page by an earlier version name the waypoint file "Weiß’s.gpx",
// whose bytes there (DF 92) are also UTF-8: the next start reads the name as the code page,
// finds the file and draws its waypoints.
TEST_F(NonLatinHome, ACodePageWaypointFileNameInTheSettingsStaysFound)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("Documents")));
    const test::CodePageName weiss = test::CodePageNames()[2];
    ASSERT_EQ(weiss.text, QStringLiteral("Weiß’s.gpx"));
    const QString chosen = m_folders.programFolder + QStringLiteral("/VelmoraFiles/Waypoints/") + weiss.text;
    // Beside Lepe Spit, so on the chart shown at start.
    ASSERT_TRUE(WriteGpxFile(chosen, WaypointGpxDocument(QList<GpxWaypoint>{
                                         GpxWaypoint{50.77f, -1.33f, QStringLiteral("JOSÉ’S"), {}, {}}})));
    const QString settings = m_folders.appDataFolder + ConfigFilePath();
    QByteArray stored = test::ReadBytes(settings);
    ASSERT_EQ(stored.size(), 3582);
    stored.replace(768, 256, weiss.bytes.leftJustified(256, ' ')); // WaypointFileName
    test::WriteBytes(settings, stored);

    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("Documents")));
    EXPECT_EQ(Configuration().WaypointFileName.text().toStdString(), weiss.text.toStdString());
    EXPECT_EQ(CurrentWaypointFilePath(Configuration()).toStdString(), chosen.toStdString());
    EXPECT_EQ(Chart().StatusPanelText(3).toStdString(), "Waypoints = Weiß’s.gpx");
    EXPECT_EQ(DrawnNames({QStringLiteral("JOSÉ’S")}).size(), 1);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

// The program itself on a home whose folders the settings cannot hold, too long or ending with a
// blank: it stops at its message (a box no one answers here) before it makes or writes anything.
TEST(NonLatinHomeStart, AHomeTheSettingsCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    for (const QString &homeName : {QString(120, QChar(u'Ж')) + QStringLiteral("/velmora"), QStringLiteral("Boat ")}) {
        SCOPED_TRACE(homeName.toStdString());
        QTemporaryDir dir;
        const QString home = dir.filePath(homeName);
        const QString config = dir.filePath(QStringLiteral("config"));
        ASSERT_FALSE(HomeFolderRefusal(home).isEmpty());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("user")));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORA_PROGRAM_DIR "/velmora"),
                      {QStringLiteral("--home"), home, QStringLiteral("--config"), config});
        ASSERT_TRUE(program.waitForStarted(20000));
        // A start that goes on seeds the home within this time (see SecondStart).
        program.waitForFinished(3000);
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
        const QStringList made = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(made.join(u' ').toStdString(), "");
    }
}

} // namespace
} // namespace velmora
