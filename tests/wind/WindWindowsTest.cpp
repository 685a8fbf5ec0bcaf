// The GRIB import window, the wind data viewers, the true and apparent wind window, and the wind
// commands of the main window, driven by their control names.

#include "wind/frmGribImport.h"
#include "wind/frmTrueAppWind.h"
#include "wind/frmViewSmartMet.h"
#include "wind/WindCommands.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/FileDialogs.h"
#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/WindSettingsRecord.h"
#include "wind/WindBoxes.h"
#include "wind/WindDataLines.h"
#include "wind/WindState.h"
#include "wind/WindWorkFile.h"

#include "EditingKeys.h"
#include "GribFixtures.h"
#include "WindWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <utility>

namespace velmora {
namespace {

using test::HandGrib;

// ---- GRIB import ----------------------------------------------------------------------------

class GribImportWindow : public test::WindWindowTest {
protected:
    // Every open-file dialog in these tests goes to this handler. It records the request, with its
    // starting folder and filter, then answers with the next queued path from choices. Once the
    // queue is empty it answers with no path, which the window takes as a cancelled dialog.
    void SetUp() override
    {
        WindWindowTest::SetUp();
        FileDialogs::SetOpenHandler([this](QWidget *, const FileRequest &request) -> std::optional<QString> {
            requests << request;
            if (choices.isEmpty())
                return std::nullopt;
            return choices.takeFirst();
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is cleared before the fixture goes; a later
        // dialog would otherwise call into a destroyed object.
        FileDialogs::SetOpenHandler({});
        WindWindowTest::TearDown();
    }
    // Texts of every row of the window's "List1" list, top to bottom: one row for each message the
    // import listed.
    QStringList rows(QWidget *w) const
    {
        QStringList out;
        auto *list = Child<QListWidget>(w, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Read from the configuration file on disk rather than from Configuration(), so a test can
    // tell what was stored apart from what is held in memory for the run.
    QString savedGribFolder() const
    {
        return ReadConfigurationFile(appData()).record.GribFolder.text();
    }
    // A forecast of one time: the U and the V wind component on one grid.
    static QByteArray Forecast()
    {
        // The default HandGrib is the U message (parameter 33, as the listed rows show); the copy
        // with PDS octet 9 set to 34 is V on the same grid.
        HandGrib v;
        HandGrib::set(v.pds, 9, 34);
        return HandGrib().message() + v.message();
    }

    QList<FileRequest> requests;
    QStringList choices;
};

TEST_F(GribImportWindow, ImportsTheChosenFile)
{
    // UserEnteredWind -1 and ShowWindGrid 0 give two unticked boxes. Ticking both later stores
    // UserEnteredWind 0 and ShowWindGrid -1, so a ticked chkGribWind is UserEnteredWind 0 and a
    // ticked chkShowWind is ShowWindGrid -1.
    Configuration().GribFolder.setText(program() + QStringLiteral("/Grib Data/"));
    Configuration().UserEnteredWind = -1;
    Configuration().ShowWindGrid = 0;
    const QString folder = program() + QStringLiteral("/Forecasts");
    HandGrib v;
    HandGrib::set(v.pds, 9, 34);
    // The same U and V pair as Forecast(), written in a folder apart from the configured one, so
    // the saved folder can be seen to change.
    test::WriteBytes(folder + QStringLiteral("/north.grb"), HandGrib().message() + v.message());
    choices << folder + QStringLiteral("/north.grb");
    // A value stored since this program read the file stays there: the window stores its own
    // fields only.
    ConfigurationRecord other = Configuration();
    other.VesselSpeed = 7.5f;
    ASSERT_TRUE(SaveConfiguration(appData(), other));
    Configuration().VesselSpeed = 5.0f;

    frmGribImport w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Read Grib Data"));
    EXPECT_FALSE(Child<QCheckBox>(&w, QStringLiteral("chkGribWind"))->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&w, QStringLiteral("chkShowWind"))->isChecked());
    // Text1 is a fixed column header: typed keys must leave its text unchanged.
    auto *header = Child<QLineEdit>(&w, QStringLiteral("Text1"));
    EXPECT_EQ(header->text(), QStringLiteral("Rec No\tTime\tParam Number"));
    QTest::keyClicks(header, QStringLiteral("abc"));
    EXPECT_EQ(header->text(), QStringLiteral("Rec No\tTime\tParam Number"));

    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // One click makes one dialog, opened in the configured folder, with a filter offering *.grb.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].folder, program() + QStringLiteral("/Grib Data/"));
    EXPECT_TRUE(requests[0].filter.contains(QStringLiteral("*.grb")));
    // Each row is record number, time and parameter number, tab-separated: record 0 is U (33) and
    // record 1 is V (34).
    EXPECT_EQ(rows(&w), (QStringList{"0\t6\t33", "1\t6\t34"}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
    // Five 20-byte records: the header and one record for each of the hand grid's four points.
    EXPECT_EQ(QFileInfo(WindWorkFilePath(appData())).size(), 5 * 20);
    EXPECT_EQ(savedGribFolder(), folder + u'/') << "the folder, with its closing separator, saved before reading";

    // The next dialog opens there; cancelling it changes nothing.
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // The queue is empty now, so this dialog is cancelled. It still starts in the folder just
    // saved, and the list keeps its two rows.
    EXPECT_EQ(requests[1].folder, folder + u'/');
    EXPECT_EQ(rows(&w).size(), 2);

    Child<QCheckBox>(&w, QStringLiteral("chkGribWind"))->setChecked(true);
    Child<QCheckBox>(&w, QStringLiteral("chkShowWind"))->setChecked(true);
    // Closing stores the two ticked boxes; the checks below compare what reached the disk with
    // what is in memory.
    w.close();
    const ConfigurationRecord saved = ReadConfigurationFile(appData()).record;
    EXPECT_EQ(saved.UserEnteredWind, 0);
    EXPECT_EQ(saved.ShowWindGrid, -1);
    // The 7.5 stored behind the window's back is still on disk, and memory keeps its 5.0: only the
    // window's own fields were merged.
    EXPECT_EQ(saved.VesselSpeed, 7.5f);
    EXPECT_EQ(saved.GribFolder.text(), folder + u'/');
    EXPECT_EQ(Configuration().UserEnteredWind, 0);
    EXPECT_EQ(Configuration().ShowWindGrid, -1);
    EXPECT_EQ(Configuration().GribFolder.text(), folder + u'/');
    EXPECT_EQ(Configuration().VesselSpeed, 5.0f);
}

// A folder named in another script is kept as named; one the settings cannot hold whole, fewer
// than 256 characters but more than 256 bytes, is not stored at all: the dialog starts there for
// the rest of the run, and that Open says so.
TEST_F(GribImportWindow, TheFolderIsKeptWholeOrNotAtAll)
{
    // Stored first, so the settings file holds a known folder before the window opens.
    const QString start = program() + QStringLiteral("/Grib Data/");
    Configuration().GribFolder.setText(start);
    ASSERT_TRUE(SaveConfiguration(appData(), Configuration()));
    const QString cyrillic = program() + QStringLiteral("/Прогнозы 海図");
    // Three parts of 60 Ж, at two bytes each in UTF-8 or UTF-16, make 360 bytes before the program
    // folder is counted, while the whole name stays under 256 characters, as asserted.
    const QString part(60, QChar(u'Ж'));
    const QString tooLong = program() + u'/' + part + u'/' + part + u'/' + part;
    ASSERT_LT(tooLong.size(), 256);
    // Two queued choices: the first click opens the Cyrillic and CJK folder, the second the
    // over-long one.
    for (const QString &folder : {cyrillic, tooLong}) {
        test::WriteBytes(folder + QStringLiteral("/north.grb"), Forecast());
        choices << folder + QStringLiteral("/north.grb");
    }
    frmGribImport w;
    w.show();
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // A name with non-Latin characters is stored and read back unchanged.
    EXPECT_EQ(savedGribFolder(), cyrillic + u'/');
    EXPECT_EQ(Configuration().GribFolder.text(), cyrillic + u'/');
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
    messages.clear();
    // The over-long folder is still imported. Settings and memory keep the Cyrillic folder, a
    // warning naming the limit comes first, and "File Imported" follows.
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    EXPECT_EQ(savedGribFolder(), cyrillic + u'/');
    EXPECT_EQ(Configuration().GribFolder.text(), cyrillic + u'/');
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("Open Grib File will start in %1/ for the rest of this run, but the folder could not be "
                             "kept in the settings: the settings cannot hold its name, as it is too long (%2).")
                  .arg(tooLong, FixedTextLimitText(256)));
    EXPECT_EQ(messages.texts()[1], QStringLiteral("File Imported"));
    // The queue is empty, so this dialog is cancelled. Its starting folder shows the over-long
    // folder is used for the rest of the run though it was never stored.
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].folder, tooLong + u'/');
}

// A folder the settings file cannot take (a folder stands where the file should be) is kept for
// the run and said with the reason; once one is stored again, the stored one is used.
TEST_F(GribImportWindow, AFolderTheSettingsFileCannotTakeIsKeptForTheRun)
{
    const QString start = program() + QStringLiteral("/Grib Data/");
    Configuration().GribFolder.setText(start);
    const QString first = program() + QStringLiteral("/Forecasts");
    const QString second = program() + QStringLiteral("/Later");
    // The first folder is chosen twice: once to show the save failing, once to show the next
    // dialog starts there. The second folder comes after the settings file can be written again.
    for (const QString &folder : {first, first, second})
        choices << folder + QStringLiteral("/north.grb");
    test::WriteBytes(first + QStringLiteral("/north.grb"), Forecast());
    test::WriteBytes(second + QStringLiteral("/north.grb"), Forecast());
    const QString configFile = appData() + ConfigFilePath();
    // A directory made at the configuration file's own path makes saving the settings fail.
    ASSERT_TRUE(QDir().mkpath(configFile));

    frmGribImport w;
    w.show();
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // Two messages: the warning with its reason, then the import's own.
    ASSERT_EQ(messages.texts().size(), 2);
    const QString said = QStringLiteral("Open Grib File will start in %1/ for the rest of this run, but the folder "
                                        "could not be kept in the settings: ")
                             .arg(first);
    EXPECT_TRUE(messages.texts()[0].startsWith(said)) << messages.texts()[0].toStdString();
    // The reason is whatever the failed save reports, so only its presence is checked, by length
    // past the fixed start.
    EXPECT_GT(messages.texts()[0].size(), said.size() + 1) << "the reason follows";
    // Memory is left at what the file holds, not at the folder that could not be stored.
    EXPECT_EQ(Configuration().GribFolder.text(), start) << "the record holds what its file holds";
    messages.clear();
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // The second dialog starts in the folder kept only for the run.
    EXPECT_EQ(requests[1].folder, first + u'/');

    // With the directory gone, the next save can succeed.
    ASSERT_TRUE(QDir(configFile).removeRecursively());
    messages.clear();
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
    // Once a folder is stored again, disk and memory agree on it.
    EXPECT_EQ(savedGribFolder(), second + u'/');
    EXPECT_EQ(Configuration().GribFolder.text(), second + u'/');
    w.close();
    // A fresh window with nothing queued: its cancelled dialog starts in the stored folder, not
    // the earlier run-only one.
    frmGribImport again;
    choices.clear();
    Child<QPushButton>(&again, QStringLiteral("cmdOpenGrib"))->click();
    EXPECT_EQ(requests.last().folder, second + u'/');
}

// Whatever the import says comes after its progress window has gone; a file that is not
// imported leaves the list and the wind file as they were, and says so.
TEST_F(GribImportWindow, AFileNotImportedIsSaidInFullAndChangesNothing)
{
    // Each message, with whether a progress window was still there when it showed.
    class Watch final : public MessageSink {
    public:
        // m_window is declared before m_scope, so it is set before m_scope is built from this
        // sink, and m_scope is destroyed first.
        explicit Watch(QWidget *window) : m_window(window), m_scope(this) {}
        // Records the text, and whether the window has any QProgressDialog child at that moment,
        // then answers Ok to every message.
        MessageAnswer showMessage(const MessageRequest &request) override
        {
            texts << request.text;
            progressStill << !m_window->findChildren<QProgressDialog *>().isEmpty();
            return MessageAnswer::Ok;
        }
        // Any input prompt gets no value back.
        std::optional<QString> askInput(const InputRequest &) override { return std::nullopt; }
        QStringList texts;
        QList<bool> progressStill;

    private:
        QWidget *m_window;
        ScopedMessageSink m_scope;
    };

    const QString good = program() + QStringLiteral("/good.grb");
    test::WriteBytes(good, Forecast());
    // Two unreadable kinds. Bytes that are no GRIB at all are reported as a bad first message at
    // byte 0; an empty file is reported as no wind imported.
    const struct {
        const char *name;
        QByteArray file;
        QString said; // the start of the one message
    } cases[] = {
        {"junk", QByteArray("not a forecast at all"), QStringLiteral("Bad GRIB message 1 at byte 0: ")},
        {"an empty file", QByteArray(), QStringLiteral("No wind was imported from \"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = program() + QStringLiteral("/bad.grb");
        test::WriteBytes(path, c.file);
        // The good file is chosen first to lay a known list and work file; the bad one is chosen
        // second. Each case uses a fresh window.
        choices = QStringList{good, path};
        frmGribImport w;
        Watch watch(&w);
        Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
        const QStringList listed = rows(&w);
        ASSERT_EQ(listed, (QStringList{"0\t6\t33", "1\t6\t34"}));
        // Snapshot of the work file after the good import, compared after the bad one.
        const QByteArray forecast = test::ReadBytes(WindWorkFilePath(appData()));
        watch.texts.clear();

        // The bad import must leave the rows and the work file's bytes as they were, show exactly
        // one message, and show nothing while a progress window is open.
        Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
        EXPECT_EQ(rows(&w), listed);
        EXPECT_EQ(test::ReadBytes(WindWorkFilePath(appData())), forecast);
        ASSERT_EQ(watch.texts.size(), 1) << watch.texts.join(u'|').toStdString();
        EXPECT_TRUE(watch.texts[0].startsWith(c.said)) << watch.texts[0].toStdString();
        EXPECT_TRUE(watch.texts[0].contains(QStringLiteral("the wind file is left as it was")))
            << watch.texts[0].toStdString();
        EXPECT_FALSE(watch.progressStill.contains(true)) << "no message under the progress window";
    }
}

// A forecast whose every time carries a gust field, a value over a period, says so in one box
// with the number of messages, not in a box a message.
TEST_F(GribImportWindow, EachKindOfMessageIsSaidOnce)
{
    // A gust message: parameter 180, with PDS octet 21, the time range indicator, set to 2. The
    // average copy sets that octet to 5.
    HandGrib gusts;
    HandGrib::set(gusts.pds, 9, 180);
    HandGrib::set(gusts.pds, 21, 2);
    HandGrib average = gusts;
    HandGrib::set(average.pds, 21, 5);
    QByteArray file;
    // Each of 1000 rounds adds U, V and two gust messages, and round 500 swaps one gust for the
    // average. That gives 1999 messages of range 2, one of range 5, 2000 left out, and 2000 listed
    // U and V rows.
    for (int k = 0; k < 1000; ++k)
        file += Forecast() + gusts.message() + (k == 500 ? average.message() : gusts.message());
    const QString path = program() + QStringLiteral("/gusts.grb");
    test::WriteBytes(path, file);
    choices << path;
    frmGribImport w;
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    EXPECT_EQ(rows(&w).size(), 2000);
    // The range-2 kind is said once with its count of 1999, the single range-5 message without a
    // count, then one summary for all 2000.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Unhandled Time range vlaue of 2 (in 1999 messages)"),
                           QStringLiteral("Unhandled Time range vlaue of 5"),
                           QStringLiteral("2000 GRIB messages were left out of the wind file:\n2000 with a time range "
                                          "the program does not handle"),
                           QStringLiteral("File Imported")}));
}

TEST_F(GribImportWindow, AFileThatStopsKeepsTheOldForecast)
{
    // A work file with known bytes, to show that a failed import leaves it.
    test::WriteBytes(WindWorkFilePath(appData()), "old forecast");
    const QString path = program() + QStringLiteral("/bad.grb");
    // A whole U message, then the bare "GRIB" start of a second message that stops there.
    test::WriteBytes(path, HandGrib().message() + "GRIB");
    choices << path;
    // 0 and -1 tick both boxes as the window opens.
    Configuration().UserEnteredWind = 0;
    Configuration().ShowWindGrid = -1;
    frmGribImport w;
    EXPECT_TRUE(Child<QCheckBox>(&w, QStringLiteral("chkGribWind"))->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&w, QStringLiteral("chkShowWind"))->isChecked());
    Child<QPushButton>(&w, QStringLiteral("cmdOpenGrib"))->click();
    // The first message read fine, yet the list stays empty when the file as a whole fails.
    EXPECT_EQ(rows(&w), QStringList()) << "only what was imported is listed";
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Bad GRIB message 2 at byte ")));
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("\nNo wind was imported: the wind file is left as it was.")))
        << messages.texts()[0].toStdString();
    EXPECT_EQ(test::ReadBytes(WindWorkFilePath(appData())), QByteArray("old forecast"));
}

// ---- Viewers --------------------------------------------------------------------------------

QStringList ListedLines(QWidget *w)
{
    // The loop stops at once if the window has no "List1" view, so a missing view gives an empty
    // list rather than a crash.
    auto *view = w->findChild<QListView *>(QStringLiteral("List1"));
    QStringList lines;
    for (int r = 0; view && r < view->model()->rowCount(); ++r)
        lines << view->model()->index(r, 0).data().toString();
    return lines;
}

TEST_F(GribImportWindow, ViewersListTheirFiles)
{
    // The header alone: an empty list.
    RecordWriter file;
    file.raw(WindGridRecord{0, 0, 1, 0, 0}.ToBytes());
    test::WriteBytes(WindWorkFilePath(appData()), file.data());
    // The viewer is destroyed at the end of this statement, so only the lines it listed on
    // construction are checked.
    EXPECT_TRUE(ListedLines(std::make_unique<frmViewSmartMet>(appData()).get()).isEmpty());

    // Time keys count days from 1 January 2000, so 8840.5 is 15 March 2024 12:00. The third key,
    // 40000, lies over 109 years on, so listing stops there and the fourth record is never shown.
    const WindGridRecord records[] = {{8840.5f, 50.5f, -1.25f, 999, 0}, {8840.75f, 50.5f, -1.0f, 12.3f, 225},
                                      {40000, 50, -1, 1, 1}, {8840, 50, -1, 1, 1}};
    for (const WindGridRecord &r : records)
        file.raw(r.ToBytes());
    test::WriteBytes(WindWorkFilePath(appData()), file.data());
    frmViewSmartMet viewer(appData());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Wind Data"));
    EXPECT_EQ(ListedLines(&viewer), (QStringList{*WindDataLine(records[0]), *WindDataLine(records[1])}))
        << "a date past 2089 ends the list";
    // Speed 999 with direction 0 prints as 999.0 @ 000°T.
    EXPECT_TRUE(ListedLines(&viewer)[0].startsWith(QStringLiteral("15/3/2024\t12:00\t999.0 @ 000°T\t")));
    viewer.show();
    // cmdOK hides the viewer.
    Child<QPushButton>(&viewer, QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(viewer.isVisible());

    // A point file of two entries, the first empty; only the second is listed.
    ASSERT_TRUE(WriteGribPointFile({{}, {JulianDay(15, 3, 2024, 18, 0, 0), 50, -1, 5, 90, 1.5f, 7}}, appData()));
    frmViewWind points(appData());
    EXPECT_EQ(points.windowTitle(), QStringLiteral("Form1"));
    ASSERT_EQ(ListedLines(&points).size(), 1);
    EXPECT_TRUE(ListedLines(&points)[0].startsWith(QStringLiteral("15/3/2024\t18:00\t5.0 @ 090°T\t1.5\t000007\t")));
    // Neither viewer shows a message for the files it lists.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ---- True and apparent wind -------------------------------------------------------------------

class TrueApparentWindow : public test::WindWindowTest {
protected:
    // The window reads the wind settings as it opens, so it opens after the fixture set them.
    void SetUp() override
    {
        WindWindowTest::SetUp();
        open();
    }
    // Replaces any window built before, destroying it, so each call reads the settings anew.
    void open() { window = std::make_unique<frmTrueAppWind>(); }
    QLineEdit *box(const char *name) { return Child<QLineEdit>(window.get(), QLatin1String(name)); }
    QRadioButton *option(const char *array, int i)
    {
        // The option arrays' buttons are named as array(index), such as "optDirTrue(5)".
        return Child<QRadioButton>(window.get(), QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i));
    }
    void click(const char *name) { Child<QPushButton>(window.get(), QLatin1String(name))->click(); }
    std::unique_ptr<frmTrueAppWind> window;
};

TEST_F(TrueApparentWindow, BothWaysRoundTheTriangle)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("True and Apparent Wind"));
    // The first-run wind settings: 14.0 kn from 292 both true and apparent.
    EXPECT_EQ(box("txtWindDir")->text(), QStringLiteral("292"));
    EXPECT_EQ(box("txtAppWindDir")->text(), QStringLiteral("292"));
    EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("14.0"));
    EXPECT_EQ(box("txtWindSpeed")->text(), QStringLiteral("14.0"));
    EXPECT_EQ(box("Txtboatspeed")->text(), QStringLiteral("5"));
    // No option of the four arrays, at indices 0 to 7, starts ticked.
    for (const char *array : {"optDirTrue", "optDirApp", "optTrueForce", "optForceApp"}) {
        for (int i = 0; i <= 7; ++i)
            EXPECT_FALSE(option(array, i)->isChecked()) << array << i;
    }

    // A direction option writes its bearing into the box and into Wind() at once, before any
    // calculation.
    option("optDirTrue", 5)->click(); // EAST
    EXPECT_EQ(box("txtWindDir")->text(), QStringLiteral("90"));
    EXPECT_EQ(Wind().TrueWindDirection, 90);
    box("txtWindSpeed")->setText(QStringLiteral("10"));
    // With the boat at 5 kn and a true wind of 10 kn from 090, the results fit a boat heading 000.
    // sqrt(10² + 5²) = 11.18, shown as 11.2, from atan(10 / 5) = 63.4°, shown as 063.
    click("cmdCalcApparent");
    EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("11.2"));
    EXPECT_EQ(box("txtAppWindDir")->text(), QStringLiteral("063"));

    // Apparent options fill only their own box; the true direction stays 90.
    option("optDirApp", 1)->click(); // NORTH
    EXPECT_EQ(box("txtAppWindDir")->text(), QStringLiteral("0"));
    EXPECT_EQ(box("txtWindDir")->text(), QStringLiteral("90"));
    option("optForceApp", 4)->click();
    EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("14"));
    option("optTrueForce", 7)->click();
    EXPECT_EQ(box("txtWindSpeed")->text(), QStringLiteral("29"));

    // The calculation above run backwards: 11.2 kn from 063 on the same boat gives 10.0 kn from
    // 090, and both are stored in Wind().
    box("txtAppWindDir")->setText(QStringLiteral("63"));
    box("txtAppWindSpeed")->setText(QStringLiteral("11.2"));
    click("cmdCalcTrueWind");
    EXPECT_EQ(box("txtWindSpeed")->text(), QStringLiteral("10.0"));
    EXPECT_EQ(box("txtWindDir")->text(), QStringLiteral("090"));
    EXPECT_EQ(Wind().TrueWindSpeed, 10);
    EXPECT_EQ(Wind().TrueWindDirection, 90);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TrueApparentWindow, ChecksAndKeys)
{
    // Each case leaves one required value missing or out of range: an empty boat speed, a
    // direction of 360 in either direction box, or a zero boat speed for the true wind. Each must
    // show its one message and compute nothing.
    const struct {
        const char *boat, *trueDir, *appDir, *button, *message;
    } cases[] = {{"", "90", "63", "cmdCalcApparent", "Set boat speed"},
                 {"5", "360", "63", "cmdCalcApparent", "Check True Wind Direction"},
                 {"0", "90", "63", "cmdCalcTrueWind", "Set Speed Over Ground"},
                 {"5", "90", "360", "cmdCalcTrueWind", "Check Apparent Wind Direction"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        box("Txtboatspeed")->setText(QLatin1String(c.boat));
        box("txtWindDir")->setText(QLatin1String(c.trueDir));
        box("txtAppWindDir")->setText(QLatin1String(c.appDir));
        // A known apparent speed, so "nothing computed" shows as the box still holding 7.
        box("txtAppWindSpeed")->setText(QStringLiteral("7"));
        click(c.button);
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("7")) << "nothing computed";
    }

    // Keys: letters and signs are refused; a comma in a speed is its decimal point.
    QLineEdit *boat = box("Txtboatspeed");
    boat->clear();
    // The minus and the x are refused, leaving the digits and the comma.
    QTest::keyClicks(boat, QStringLiteral("-5,5x"));
    EXPECT_EQ(boat->text(), QStringLiteral("5,5"));
    box("txtWindDir")->setText(QStringLiteral("180"));
    box("txtWindSpeed")->setText(QStringLiteral("10"));
    messages.clear();
    // The comma reads as a decimal point: 10 kn from 180, less 5.5 kn of boat speed, gives 4.5.
    click("cmdCalcApparent");
    EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("4.5")) << "10 kn astern on a boat at 5.5 kn";
    QLineEdit *direction = box("txtAppWindDir");
    direction->clear();
    // The direction box refuses both the point and the comma, taking whole degrees only.
    QTest::keyClicks(direction, QStringLiteral("1.2,3"));
    EXPECT_EQ(direction->text(), QStringLiteral("123"));
}

TEST_F(TrueApparentWindow, TheEditingKeysWorkInEveryNumberBox)
{
    // Ctrl+A used to beep and select nothing, so typing landed inside the old text ("7.7.93").
    const QList<NumberBox *> boxes = window->findChildren<NumberBox *>();
    // Five NumberBox children are expected; adding or removing a box changes this count.
    EXPECT_EQ(boxes.size(), 5);
    for (NumberBox *b : boxes)
        test::ExpectEditingKeysWork(b, QStringLiteral("7.7"), QStringLiteral("93"));

    // A paste goes in as the keys would: whole, or not at all with a beep.
    int beeps = 0;
    // The previous beep handler is kept and put back at the end, so later tests count only their
    // own beeps.
    const Beeps::Handler previous = Beeps::SetHandler([&beeps] { ++beeps; });
    QLineEdit *speed = box("txtWindSpeed");
    const struct {
        const char *clipboard, *after;
        int beeps;
    } pastes[] = {{" 12.5\n", "12.5", 0}, {"1a", "", 1}, {"-3", "", 1}, {"12345", "", 1}, {"", "", 0}};
    for (const auto &p : pastes) {
        SCOPED_TRACE(p.clipboard);
        speed->clear();
        beeps = 0;
        QGuiApplication::clipboard()->setText(QLatin1String(p.clipboard));
        test::PressControl(speed, Qt::Key_V);
        EXPECT_EQ(speed->text(), QLatin1String(p.after));
        EXPECT_EQ(beeps, p.beeps);
    }
    // 12 plus 345 would make five characters, one over the limit, so the paste is refused whole
    // rather than cut to 1234.
    speed->setText(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("345"));
    test::PressControl(speed, Qt::Key_V);
    EXPECT_EQ(speed->text(), QStringLiteral("12")) << "past the box's four characters";
    Beeps::SetHandler(previous);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TrueApparentWindow, ExitKeepsTheStoredWindAndSavesWhatWasTyped)
{
    // Exit on an untouched window stores back what was there, byte for byte: not a wind of
    // 7 kn from 134 nobody gave.
    WindSettingsRecord stored = WindSettingsRecord::RestoredDefaults();
    stored.ApparentWindSpeedText.setText(QStringLiteral("8.5"));
    stored.ApparentWindDirectionText.setText(QStringLiteral("30"));
    // Index 13 shows as 290 in the true direction box once the window opens; the true speed box
    // shows the restored defaults' 5.0.
    stored.TrueWindDirectionIndex = 13;
    WindSettings() = stored;
    ASSERT_TRUE(SaveWindSettings(appData(), stored));
    // Byte snapshot, compared after each Exit or close below.
    const QByteArray before = windFile();
    open();
    EXPECT_EQ(box("txtWindSpeed")->text(), QStringLiteral("5.0"));
    EXPECT_EQ(box("txtWindDir")->text(), QStringLiteral("290"));
    EXPECT_EQ(box("txtAppWindSpeed")->text(), QStringLiteral("8.5"));
    EXPECT_EQ(box("txtAppWindDir")->text(), QStringLiteral("30"));
    window->show();
    // Exit with nothing typed hides the window and writes the file back byte for byte.
    click("cmdExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(windFile(), before);

    // The close box saves nothing.
    open();
    // A typed speed that the close box must not save.
    box("txtWindSpeed")->setText(QStringLiteral("100.5"));
    window->show();
    window->close();
    EXPECT_EQ(windFile(), before);

    // Opened again, the texts typed over the boxes' own, then Exit.
    const auto typeAndExit = [this](std::initializer_list<std::pair<const char *, const char *>> typed) {
        open();
        for (const auto &[name, text] : typed) {
            QLineEdit *b = box(name);
            b->selectAll();
            QTest::keyClicks(b, QLatin1String(text));
        }
        window->show();
        click("cmdExit");
    };

    // A true wind typed in is stored, first four and three characters, and the wind conditions
    // window's options of the old true wind are unticked; the apparent wind's are carried.
    typeAndExit({{"txtWindSpeed", "12"}, {"txtWindDir", "250"}});
    // 24 bytes in all. After 4 bytes, the apparent speed sits at offset 4 (4 characters,
    // space-padded) and the apparent direction at 8 (3). After 4 more bytes come the true speed at
    // 15 (4) and the true direction at 19 (3), then 2 bytes. "12" pads to "12  ".
    const QByteArray expected = QByteArray("\x00\x00\x00\x00", 4) + "8.5 " + "30 " + QByteArray("\xFF\xFF\x00\x00", 4) +
                                "12  " + "250" + QByteArray("\x00\x00", 2);
    EXPECT_EQ(windFile(), expected);
    // What Exit stored reads back equal to what it left in memory.
    EXPECT_EQ(ReadWindSettings(appData()), WindSettings());

    // Speeds typed with a decimal comma, true and apparent, are stored with a point, as every
    // reader of the file reads them.
    typeAndExit({{"txtWindSpeed", "13,5"}, {"txtAppWindSpeed", "7,5"}});
    // Offsets 4 and 15 are the apparent and true speed fields of the layout above.
    EXPECT_EQ(windFile().mid(4, 4), QByteArray("7.5 "));
    EXPECT_EQ(windFile().mid(15, 4), QByteArray("13.5"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ---- The main window's wind commands ----------------------------------------------------------

class CountingChart : public ChartServices {
public:
    // Counts chart redraws, so a test can check that none were asked for.
    void RefreshChart() override { ++refreshes; }
    int refreshes = 0;
};

class WindCommands : public test::WindWindowTest {
protected:
    void SetUp() override
    {
        WindWindowTest::SetUp();
        // Chart services go to the counting chart, so redraws can be counted.
        SetChart(&chart);
        // Four menu items named as the main window's Wind items, added before InstallWindCommands
        // runs, so the test can show it leaves them unconnected.
        for (const char *name : {"mnuWindEnter", "mnuWindGribImport", "mnuViewSmartMet", "mnuWindTrueApp"}) {
            QAction *a = window.menuBar()->addAction(QLatin1String(name));
            a->setObjectName(QLatin1String(name));
        }
        InstallWindCommands(window);
    }
    void TearDown() override
    {
        // Back to default hooks and no chart, so what was installed here does not reach the next
        // test.
        ChartWindowServices() = ChartWindowHooks();
        SetChart(nullptr);
        WindWindowTest::TearDown();
    }
    // Finds the action by its object name and fires it.
    void trigger(const char *name) { window.findChild<QAction *>(QLatin1String(name))->trigger(); }

    QMainWindow window;
    CountingChart chart;
};

// The wind windows open by name; the Wind menu is the main window's, which asks for them and
// redraws the chart afterwards, so the wind subsystem connects none of its items: a second
// connection opened each window twice.
TEST_F(WindCommands, OpenersOpenTheirWindowsAndTheMenuItemsStayTheMainWindows)
{
    const struct {
        const char *item, *window;
    } cases[] = {{"mnuWindEnter", "frmWind"},
                 {"mnuWindGribImport", "frmGribImport"},
                 {"mnuViewSmartMet", "frmViewSmartMet"},
                 {"mnuWindTrueApp", "frmTrueAppWind"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QString opened;
        // Armed before OpenWindow, as it closes the next modal window to open; that window's
        // object name records which one came up.
        test::CloseNextModal([&](QWidget *modal) { opened = modal->objectName(); });
        EXPECT_TRUE(OpenWindow(QLatin1String(c.window)));
        EXPECT_EQ(opened, QLatin1String(c.window));

        QString byItem;
        // Queued now and run once events are processed, it closes and names any modal window the
        // item opened; an empty name means the item opened none.
        QTimer::singleShot(0, [&byItem] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                byItem = modal->objectName();
                modal->close();
            }
        });
        trigger(c.item);
        // Runs the queued timer if the trigger did not, so the check below sees its result.
        QCoreApplication::processEvents();
        EXPECT_EQ(byItem, QString());
    }
    // No opener asked for a chart redraw.
    EXPECT_EQ(chart.refreshes, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindCommands, TheWindAtAPlaceForTheRouteTools)
{
    // InstallWindCommands sets the GetWindAt hook.
    ASSERT_TRUE(ChartWindowServices().GetWindAt);
    // No work file has been written yet, so no wind is found.
    EXPECT_FALSE(ChartWindowServices().GetWindAt(50, -1, 75, 2024, 4)) << "no work file";
    RecordWriter file;
    file.raw(WindGridRecord{0, 0, 1, 0, 0}.ToBytes());
    // Key 8840.125 is 15 March 2024 03:00, an eighth of a day after midnight.
    file.raw(WindGridRecord{8840.125f, 50, -1, 17, 250}.ToBytes());
    test::WriteBytes(WindWorkFilePath(appData()), file.data());
    // 0.1° of latitude is 6 nautical miles from the record, close enough to take its 17 kn from
    // 250.
    const auto wind = ChartWindowServices().GetWindAt(50.1f, -1, 75, 2024, 4);
    ASSERT_TRUE(wind);
    EXPECT_EQ(wind->speed, 17);
    EXPECT_EQ(wind->direction, 250);
    // One degree of latitude is 60 nautical miles, too far from the only record.
    EXPECT_FALSE(ChartWindowServices().GetWindAt(51, -1, 75, 2024, 4)) << "60 miles away";
}

} // namespace
} // namespace velmora
