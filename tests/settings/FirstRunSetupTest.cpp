/*
 * Runs FirstRunSetup against two temporary folders, one for application data and one for the data
 * tree, and checks four things: the files it creates, the defaults it loads into the global
 * Configuration, WindSettings and Wind records, and how it handles settings it cannot read or
 * write. SetUp gives every test fresh records and folders. Each test then calls FirstRunSetup with
 * the folders triple and inspects the files on disk, the in-memory globals and the messages that
 * ScriptedMessages collects. Several tests call FirstRunSetup twice: the first call lays down the
 * defaults, and the second shows what a later start makes of a changed or missing file.
 */
#include "settings/FirstRunSetup.h"

#include "TestSupport.h"
#include "platform/Database.h"
#include "records/ConfigurationRecord.h"
#include "records/WindSettingsRecord.h"
#include "routefiles/GpxWriter.h"
#include "wind/WindState.h"
#include "wrecks/UserDiveSites.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class FirstRun : public ::testing::Test {
protected:
    // Resets the three global records so values loaded in one test never carry into the next, and
    // builds the triple with the data folder in both its second and third places.
    void SetUp() override
    {
        // The start-up window makes these folders before the check runs.
        for (const char *sub : {"VelmoraFiles/Waypoints", "VelmoraFiles/My Dive Sites"})
            QDir().mkpath(data.filePath(QString::fromLatin1(sub)));
        // The settings folder under application data must exist for the settings files to be
        // written; the last test removes it to make that write fail.
        QDir().mkpath(appData.filePath(QStringLiteral("VelmoraFiles")));
        Configuration() = ConfigurationRecord();
        WindSettings() = WindSettingsRecord();
        Wind() = WindState();
        folders = {appData.path(), data.path(), data.path()};
    }
    // Full paths of the settings and wind files under the temporary application data folder, where
    // FirstRunSetup writes when given `folders`.
    QString configPath() const { return appData.path() + ConfigFilePath(); }
    QString windPath() const { return appData.path() + WindConfigPath(); }

    // Each QTemporaryDir is removed with the fixture, so every test starts with empty folders
    // apart from those SetUp makes.
    QTemporaryDir appData, data;
    FirstRunFolders folders;
    // Collects the messages FirstRunSetup would show, so a test can require none or exactly one.
    test::ScriptedMessages messages;
};

TEST_F(FirstRun, CreatesEveryMissingFileAndLoadsTheDefaults)
{
    FirstRunSetup(folders);

    // Sizes alone show that both settings files were written whole at their record lengths.
    EXPECT_EQ(test::ReadBytes(configPath()).size(), ConfigurationRecord::RecordSize);
    EXPECT_EQ(test::ReadBytes(windPath()).size(), WindSettingsRecord::RecordSize);
    EXPECT_TRUE(QFile::exists(SampleWaypointFilePath(data.path())));
    EXPECT_EQ(Configuration().SeaAreaName.text(), QStringLiteral("Sample Chart"));
    EXPECT_EQ(Configuration().HomePortRecord, 76);

    // The wind file written with the defaults holds 5.0 kn from 290°.
    EXPECT_EQ(Wind().TrueWindSpeed, 5.0f);
    EXPECT_EQ(Wind().TrueWindDirection, 290.0f);
    // Row 1 of LegWinds holds the speed and row 2 the direction; points 1 and 25 carry the wind,
    // while points 0 and 26 of the speed row stay 0.
    for (int point : {1, 25}) {
        EXPECT_EQ(Wind().LegWinds[1][size_t(point)], 5.0f);
        EXPECT_EQ(Wind().LegWinds[2][size_t(point)], 290.0f);
    }
    EXPECT_EQ(Wind().LegWinds[1][0], 0.0f);
    EXPECT_EQ(Wind().LegWinds[1][26], 0.0f);

    // The dive-site database has its table, key and case-blind names.
    Database db = Database::open(UserSitesDatabasePath(data.path()), Database::OpenMode::ReadWrite);
    ASSERT_TRUE(db.isOpen()) << db.error().message().toStdString();
    EXPECT_EQ(db.tables(), QStringList{QStringLiteral("Sites")});
    {
        QSqlQuery q(db.connection());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Sites (Name, Latitude, Longitude) VALUES ('Needles', 50.66, -1.59)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Sites (Name, Latitude, Longitude) VALUES ('bembridge', 50.69, -1.08)")));
        // Table, column and value are all spelled in a different case from the inserts, so finding
        // the row proves that names and stored text compare without regard to case; the first
        // insert got id 1.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT iD, name FROM sites WHERE name = 'NEEDLES'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        // In byte order 'N' (uppercase) sorts before 'b', so 'bembridge' coming first shows that
        // the Name column sorts without regard to case.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM Sites ORDER BY Name")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("bembridge"));
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(FirstRun, AMissingWindFileGetsTheFirstRunWind)
{
    FirstRunSetup(folders);
    ASSERT_TRUE(QFile::remove(windPath()));
    // Clearing the in-memory wind makes the asserted values come from the second call alone.
    Wind() = WindState();
    FirstRunSetup(folders);
    EXPECT_EQ(Wind().TrueWindSpeed, 14.0f);
    EXPECT_EQ(Wind().TrueWindDirection, 292.0f);
    EXPECT_EQ(WindSettings().TrueWindSpeedText.text(), QStringLiteral("14.0"));
}

// Four spaces are not a number, so the speed stays at the reset WindState's 0, while the stored
// direction 290 still loads, leg row included.
TEST_F(FirstRun, AWindSpeedThatIsNoNumberKeepsThePreviousValue)
{
    FirstRunSetup(folders);
    WindSettingsRecord blank = WindSettings();
    blank.TrueWindSpeedText.setText(u"    ");
    ASSERT_TRUE(SaveWindSettings(appData.path(), blank));
    Wind() = WindState();
    FirstRunSetup(folders);
    EXPECT_EQ(Wind().TrueWindSpeed, 0.0f);
    EXPECT_EQ(Wind().LegWinds[1][1], 0.0f);
    EXPECT_EQ(Wind().LegWinds[2][1], 290.0f);
}

TEST_F(FirstRun, AWindNoWindCanHaveIsReplacedByTheFirstRunWindAndTheFileRewritten)
{
    FirstRunSetup(folders);
    struct Case {
        const char *speed;
        const char *direction;
        float expectedSpeed;
        float expectedDirection;
        const char *named; // in the message; nothing: no message
    };
    // Out-of-range or non-finite text is replaced by 14.0 for the speed or 292 for the direction,
    // and only the bad text is named. For example, "12.5"/"999" keeps 12.5 and falls back to 292.
    // The speed 998 and the direction 360 are kept, a decimal comma reads "13,5" as 13.5, and
    // "0"/"0" is accepted.
    const Case cases[] = {
        {"nan", "200", 14.0f, 200.0f, "\"nan\""},
        {"inf", "200", 14.0f, 200.0f, "\"inf\""},
        {"1e38", "200", 14.0f, 200.0f, "\"1e38\""},
        {"-9", "200", 14.0f, 200.0f, "\"-9\""},
        {"999", "200", 14.0f, 200.0f, "\"999\""},
        {"12.5", "999", 12.5f, 292.0f, "\"999\""},
        {"12.5", "-90", 12.5f, 292.0f, "\"-90\""},
        {"-1", "nan", 14.0f, 292.0f, "\"nan\""},
        {"998", "360", 998.0f, 360.0f, nullptr},
        {"13,5", "292", 13.5f, 292.0f, nullptr}, // a decimal comma, as the wind windows read it
        {"0", "0", 0.0f, 0.0f, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " " + c.direction);
        // Starting from the record in memory means only the two texts differ from what the
        // previous round stored.
        WindSettingsRecord stored = WindSettings();
        stored.TrueWindSpeedText.setText(QString::fromLatin1(c.speed));
        stored.TrueWindDirectionText.setText(QString::fromLatin1(c.direction));
        ASSERT_TRUE(SaveWindSettings(appData.path(), stored));
        // Messages and wind are cleared on every round, so a leftover from an earlier case cannot
        // satisfy this one.
        messages.clear();
        Wind() = WindState();
        FirstRunSetup(folders);
        EXPECT_EQ(Wind().TrueWindSpeed, c.expectedSpeed);
        EXPECT_EQ(Wind().TrueWindDirection, c.expectedDirection);
        EXPECT_EQ(Wind().LegWinds[1][25], c.expectedSpeed);
        EXPECT_EQ(Wind().LegWinds[2][25], c.expectedDirection);
        // What is in use is what the file holds now; the other fields are as they were.
        WindSettingsRecord expected = stored;
        if (c.named) {
            // Only a replaced field is rewritten: for "nan"/"200" the speed text becomes "14.0"
            // and the direction text stays "200".
            if (c.expectedSpeed == 14.0f)
                expected.TrueWindSpeedText.setText(u"14.0");
            if (c.expectedDirection == 292.0f)
                expected.TrueWindDirectionText.setText(u"292");
        }
        // Comparing whole bytes also proves that fields other than the two texts were written back
        // unchanged.
        EXPECT_EQ(test::ReadBytes(windPath()), expected.ToBytes());
        EXPECT_EQ(WindSettings(), expected);
        if (!c.named) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(messages.texts().size(), 1);
        const QString text = messages.texts()[0];
        // The message quotes the wind file's path and the offending text, and ends with a fixed
        // sentence.
        EXPECT_TRUE(text.contains(u'"' + windPath() + u'"')) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.named))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("stored in the file."))) << text.toStdString();
    }
}

TEST_F(FirstRun, LaterStartsRecreateOnlyWhatIsMissing)
{
    FirstRunSetup(folders);
    // The user changed a setting and deleted the sample file.
    ASSERT_TRUE(SaveConfigurationCopy(appData.path(), Configuration(),
                                      [](ConfigurationRecord &r) { r.VesselSpeed = 6.5f; }));
    // Byte snapshots taken before the second start prove that it rewrites neither the settings
    // file nor the dive-site database.
    const QByteArray config = test::ReadBytes(configPath());
    const QByteArray sites = test::ReadBytes(UserSitesDatabasePath(data.path()));
    ASSERT_TRUE(QFile::remove(SampleWaypointFilePath(data.path())));
    // Resetting the record means the 6.5 asserted below can only come from reading the file.
    Configuration() = ConfigurationRecord();

    FirstRunSetup(folders);
    EXPECT_TRUE(QFile::exists(SampleWaypointFilePath(data.path())));
    EXPECT_EQ(test::ReadBytes(configPath()), config);
    EXPECT_EQ(test::ReadBytes(UserSitesDatabasePath(data.path())), sites);
    EXPECT_EQ(Configuration().VesselSpeed, 6.5f);
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(FirstRun, AnUnreadableConfigurationIsKeptAsideNotDeleted)
{
    test::WriteBytes(configPath(), "not a configuration record");
    FirstRunSetup(folders);
    // The unreadable bytes survive unchanged under the ".bad" name, and fresh defaults replace the
    // original.
    EXPECT_EQ(test::ReadBytes(configPath() + QStringLiteral(".bad")), QByteArray("not a configuration record"));
    EXPECT_EQ(test::ReadBytes(configPath()).size(), ConfigurationRecord::RecordSize);
    EXPECT_EQ(Configuration().SeaAreaName.text(), QStringLiteral("Sample Chart"));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("TarnicConfigv1000.cfg.bad")));
}

// An unreadable configuration that cannot be set aside (a folder stands where it would go) is
// never written over: the start ends with one message naming the file and why, and nothing changes.
TEST_F(FirstRun, AnUnreadableConfigurationThatCannotBeSetAsideEndsTheStartUntouched)
{
    const QByteArray unreadable(1000, 'x');
    test::WriteBytes(configPath(), unreadable);
    // A folder at the ".bad" path stops the unreadable file from being moved aside.
    ASSERT_TRUE(QDir().mkpath(configPath() + QStringLiteral(".bad")));
    // Listings of both folders taken before the call show afterwards that nothing was created,
    // moved or removed.
    const QStringList before = test::FolderSnapshot(appData.path()) + test::FolderSnapshot(data.path());

    EXPECT_FALSE(FirstRunSetup(folders));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The settings file \"%1\" could not be read and could not be set aside as "
                                         "\"%1.bad\": a folder of that name is in the way.\nVelmora cannot run "
                                         "without its settings and ends without changing anything.")
                              .arg(configPath())});
    EXPECT_EQ(test::ReadBytes(configPath()), unreadable);
    EXPECT_EQ(test::FolderSnapshot(appData.path()) + test::FolderSnapshot(data.path()), before);
    // The record stays default-constructed, not filled with the sample defaults, because loading
    // stops before anything is applied.
    EXPECT_EQ(Configuration(), ConfigurationRecord());
}

// Settings defaults that cannot be written end the start with one message naming the file and
// the reason, before any other file is made, and leave every file as it was.
TEST_F(FirstRun, SettingsThatCannotBeWrittenEndTheStartChangingNothing)
{
    const QByteArray unreadable("not a configuration record");
    // A valid record with one field changed, so the "configuration in place" case starts from a
    // real settings file.
    ConfigurationRecord stored = DefaultConfiguration(data.path(), data.path());
    stored.VesselSpeed = 6.5f;
    const struct {
        const char *name;
        QByteArray config;  // the configuration file before the start; none when empty
        bool noFolder;      // its folder is missing
        bool windBlocked;   // a folder stands where the wind file goes
        bool windNamed;     // the message names the wind file, else the configuration
    } cases[] = {
        {"first start, no folder for the settings", QByteArray(), true, false, false},
        {"first start, the wind file cannot be written", QByteArray(), false, true, true},
        {"an unreadable configuration set aside", unreadable, false, true, true},
        {"a configuration in place, no wind file", stored.ToBytes(), false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the folder and its contents are recreated each round, so no case sees files left by
        // an earlier one.
        QDir(appData.path()).removeRecursively();
        QDir().mkpath(appData.path());
        if (!c.noFolder)
            QDir().mkpath(appData.filePath(QStringLiteral("VelmoraFiles")));
        if (!c.config.isEmpty())
            test::WriteBytes(configPath(), c.config);
        // A folder at the wind file's path makes writing the wind file fail.
        if (c.windBlocked)
            QDir().mkpath(windPath());
        Configuration() = ConfigurationRecord();
        const QStringList before = test::FolderSnapshot(appData.path()) + test::FolderSnapshot(data.path());

        QString failure;
        // With a failure text to fill, the reason goes back to the caller and nothing is shown, as
        // the empty message list checks.
        EXPECT_FALSE(FirstRunSetup(folders, &failure));
        const QString heading = QStringLiteral("Unable to create a configuration file.\n")
                                + (c.windNamed ? windPath() : configPath()) + QStringLiteral(": ");
        EXPECT_TRUE(failure.startsWith(heading)) << failure.toStdString();
        EXPECT_TRUE(failure.endsWith(QStringLiteral(
            "\nVelmora cannot run without its settings and ends without changing anything.")))
            << failure.toStdString();
        // The text ": " followed straight by a newline would mean an empty reason after the file
        // name.
        EXPECT_FALSE(failure.contains(QStringLiteral(": \n"))) << "the reason is given";
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        // Matching listings, even in the set-aside case, show that no ".bad" copy and no
        // half-written file remain.
        EXPECT_EQ(test::FolderSnapshot(appData.path()) + test::FolderSnapshot(data.path()), before);
        EXPECT_EQ(Configuration(), ConfigurationRecord());
    }

    // Without a caller to say it, it is shown.
    EXPECT_FALSE(FirstRunSetup(folders));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Unable to create a configuration file.\n")));
}

} // namespace
} // namespace velmora
