// The tide window's dialogs, opened from its menus and driven by their control names: the date
// entry, the port, the sea area, the display options, a port's user depth, and the sun windows.

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tidewindow/SunWindows.h"
#include "tidewindow/TidePortDialogs.h"
#include "tidewindow/TideSettingsDialogs.h"
#include "tidewindow/TideWindowState.h"

#include "TideFixtures.h"
#include "TideWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace velmora {
namespace {

using test::TideWindowTest;

// Looks up a dialog control by its object name. A name that matches nothing is recorded as a
// non-fatal failure that carries the name, and the null pointer is still returned to the caller.
template <class T>
T *In(QWidget *dialog, const char *name)
{
    T *c = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Scrolls the row into view before clicking, because visualItemRect gives no usable point for an
// item outside the viewport. The click lands at the row's centre in viewport coordinates, so the
// selection goes through the list's own mouse handling, as a user's click would. A row past the
// end fails the test and returns before any click.
void ClickRow(QListWidget *list, int row)
{
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The text must match exactly one item. A duplicate or absent text fails the test before anything
// is clicked, so a click can never land on the wrong row.
void ClickText(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    ClickRow(list, list->row(found.front()));
}

// Item texts in list order, so whole lists can be compared at once, padding included.
QStringList Rows(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Reads the settings file back from disk, so checks see what was written rather than the in-memory
// Configuration().
ConfigurationRecord StoredConfiguration(const QString &appData)
{
    return ReadConfigurationFile(appData).record;
}

using TideDialogs = TideWindowTest;

TEST_F(TideDialogs, DateEntryMakesTheChosenDateTheWindowsDay)
{
    // Gives the sun table's first row a date text before the dialog opens. The refused O.K. below
    // is then checked to leave the table reported as not computed.
    TideWindow().Sun.Text[1][SunTable::DateColumn] = QStringLiteral(" 1 Mar 2026");
    WithDialog<frmTidesTimeDate>(
        [&](frmTidesTimeDate *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Date Entry"));
            // The dialog opens on the window's day, 31 March 2026, which is a Tuesday.
            EXPECT_EQ(In<QLineEdit>(dialog, "selectedday")->text(), QStringLiteral("31"));
            EXPECT_EQ(In<QLineEdit>(dialog, "selectedmonth")->text(), QStringLiteral("March"));
            EXPECT_EQ(In<QLineEdit>(dialog, "selectedyear")->text(), QStringLiteral("2026"));
            EXPECT_EQ(In<QLineEdit>(dialog, "Predictedday")->text(), QStringLiteral("(Tuesday)"));
            auto *years = In<QListWidget>(dialog, "yearlist");
            // The year list holds 51 years, starting with the window's year: 2026 up to 2076.
            EXPECT_EQ(years->count(), 51);
            EXPECT_EQ(years->item(0)->text(), QStringLiteral(" 2026  "));

            // 29 February 2027 is no date: the weekday empties and O.K. keeps the window open.
            ClickText(In<QListWidget>(dialog, "daylist"), QStringLiteral(" 29  "));
            // Day and month are clicked first, so the year click is the step that completes the
            // impossible date.
            ClickText(In<QListWidget>(dialog, "monthlist"), QStringLiteral("February"));
            ClickText(years, QStringLiteral(" 2027  "));
            EXPECT_TRUE(In<QLineEdit>(dialog, "Predictedday")->text().isEmpty());
            In<QPushButton>(dialog, "date1ok")->click();
            // The refused date keeps the dialog open and computes nothing for the window.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(TideWindow().Sun.Computed());

            // An impossible date is refused silently: no message box.
            EXPECT_TRUE(messages.texts().isEmpty());

            // A year beyond the predictions is named with their range; the window stays open.
            In<QLineEdit>(dialog, "selectedyear")->setText(QStringLiteral("2100"));
            In<QPushButton>(dialog, "date1ok")->click();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Tides are predicted for the years 1801 to 2099.")});
            messages.clear();

            // Clicking 2028 replaces the typed 2100. 29 February exists in 2028 and falls on a
            // Tuesday, since 1 January 2028 is a Saturday and 59 days later is three weekdays on.
            ClickText(years, QStringLiteral(" 2028  "));
            EXPECT_EQ(In<QLineEdit>(dialog, "Predictedday")->text(), QStringLiteral("(Tuesday)"));
            In<QPushButton>(dialog, "date1ok")->click();
            EXPECT_FALSE(dialog->isVisible());
        },
        [&] { trigger("mnutidedate"); });
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 29 February 2028 (Tuesday)"));
    // 31 days of January plus 29 gives day of year 60.
    EXPECT_EQ(TideWindow().TideDayOfYear, 60);
    EXPECT_EQ(TideYear(), 2028);
    // The selected Julian day is taken at midnight of the chosen date.
    EXPECT_EQ(State().SelectedJulianDay, JulianDay(29, 2, 2028, 0, 0, 0));
    // Accepting the date recomputes the day's predictions in the window.
    EXPECT_TRUE(text("daystide1").startsWith(QStringLiteral("  Predictions")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TideDialogs, DateEntryWritesTheDateInThePatternsOrderAndCancels)
{
    // With this pattern the date box writes year, day, month in that order. The month is written
    // as it was typed ("jan"), and the year keeps the dialog's 2026. 5 January 2026 is a Monday.
    Startup().DetectedDateFormat = QStringLiteral("YYYY.DD.MM");
    // The month list is shown first, so the checks after O.K. prove that accepting a date hides
    // and empties it.
    trigger("mnumonth");
    WithDialog<frmTidesTimeDate>(
        [&](frmTidesTimeDate *dialog) {
            In<QLineEdit>(dialog, "selectedday")->setText(QStringLiteral("5"));
            In<QLineEdit>(dialog, "selectedmonth")->setText(QStringLiteral("jan"));
            In<QPushButton>(dialog, "date1ok")->click();
        },
        [&] { trigger("mnutidedate"); });
    EXPECT_EQ(text("tidedatebox"), QStringLiteral("Date   : 2026 5 jan (Monday)"));
    EXPECT_FALSE(child<QListWidget>("monthspredictions")->isVisible());
    EXPECT_EQ(child<QListWidget>("monthspredictions")->count(), 0);

    // Cancel leaves the day just set, 5, unchanged.
    WithDialog<frmTidesTimeDate>([&](frmTidesTimeDate *dialog) { In<QPushButton>(dialog, "datecancel")->click(); },
                                 [&] { trigger("mnutidedate"); });
    EXPECT_EQ(TideWindow().TideDay, 5);
}

TEST_F(TideDialogs, PortChosenOnlyOnOK)
{
    WithDialog<frmPortName>(
        [&](frmPortName *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Home Port Configuration"));
            auto *list = In<QListWidget>(dialog, "portlist2");
            // Each row is the 1-based record number, two spaces, and the name padded to 31
            // characters.
            EXPECT_EQ(Rows(list), (QStringList{"1  " + QStringLiteral("Portsmouth").leftJustified(31),
                                               "2  " + QStringLiteral("Dover").leftJustified(31),
                                               "3  " + QStringLiteral("Low Water Harbour").leftJustified(31)}));
            // Before any click, the label shows the current home port's name without padding.
            EXPECT_EQ(In<QLabel>(dialog, "portconfigbox")->text(), QStringLiteral("Portsmouth"));
            In<QPushButton>(dialog, "portconfigok")->click(); // no port clicked: stays open
            EXPECT_TRUE(dialog->isVisible());
            ClickRow(list, 1);
            // Row 1 is the second record, so the number label reads "2".
            EXPECT_EQ(In<QLabel>(dialog, "confportnolabel")->text(), QStringLiteral("2"));
            In<QPushButton>(dialog, "portconfigcancel")->click();
        },
        [&] { trigger("mnuPortList"); });
    EXPECT_EQ(TideWindow().TidePortName, QStringLiteral("Portsmouth"));
    // Cancel stores nothing: record 1 stays the home port on disk.
    EXPECT_EQ(StoredConfiguration(appData).HomePortRecord, 1);

    // The month list is shown so that the check below can prove a port change hides it.
    trigger("mnumonth");
    WithDialog<frmPortName>(
        [&](frmPortName *dialog) {
            ClickRow(In<QListWidget>(dialog, "portlist2"), 1);
            In<QPushButton>(dialog, "portconfigok")->click();
        },
        [&] { trigger("mnuPortList"); });
    EXPECT_EQ(StoredConfiguration(appData).HomePortRecord, 2);
    EXPECT_EQ(Configuration().HomePortRecord, 2);
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : ") + QStringLiteral("Dover").leftJustified(31));
    // The zone offset and latitude come from the Dover record of the fixture's area file.
    EXPECT_EQ(TideWindow().PortZoneOffset, 11);
    EXPECT_FLOAT_EQ(TideWindow().TidePortLatitude, 51.1167f);
    EXPECT_FALSE(child<QListWidget>("monthspredictions")->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TideDialogs, AMissingAreaFileListsNoPortAndStaysMissing)
{
    Configuration().TidePortsFileName.setText(u"Missing.hc");
    WithDialog<frmPortName>(
        [&](frmPortName *dialog) {
            // A file that does not exist yields an empty list rather than an error message.
            EXPECT_EQ(In<QListWidget>(dialog, "portlist2")->count(), 0);
            In<QPushButton>(dialog, "portconfigcancel")->click();
        },
        [&] { trigger("mnuPortList"); });
    // Opening the dialog on an absent file does not create it.
    EXPECT_FALSE(QFile::exists(AreaFilePath(program, QStringLiteral("Missing.hc"))));
}

TEST_F(TideDialogs, SeaAreaThenPort)
{
    // The files are written with differing extension case. The list below shows every case
    // variant, sorted by name.
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, QStringLiteral("Other.HC")),
                                        {test::NamedPort(QStringLiteral("Cherbourg"))}));
    // An area file with no ports at all.
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, QStringLiteral("Mixed.Hc")), {}));
    // The home port is set to record 3, so the check at the end shows that choosing a new file
    // resets it to 1.
    Configuration().HomePortRecord = 3;
    WithDialog<frmTidesSeaArea>(
        [&](frmTidesSeaArea *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Sea Area"));
            auto *files = In<QListWidget>(dialog, "FileList");
            EXPECT_EQ(Rows(files), (QStringList{"Area.hc", "Mixed.Hc", "Other.HC"}));
            // O.K. with no file clicked gives the hint message and changes nothing.
            In<QPushButton>(dialog, "cmdOK")->click();
            EXPECT_EQ(messages.texts().last(),
                      QStringLiteral("Select a file by clicking a name in the list, followed by the OK button"));
            ClickText(files, QStringLiteral("Mixed.Hc"));
            In<QPushButton>(dialog, "cmdOK")->click();
            // The file with no ports is refused with this message.
            EXPECT_EQ(messages.texts().last(), QStringLiteral("Problem with the area file name"));
            ClickText(files, QStringLiteral("Other.HC"));
            EXPECT_EQ(In<QLabel>(dialog, "lblAreaToUse")->text(), QStringLiteral("Other.HC"));
            In<QPushButton>(dialog, "cmdOK")->click();
        },
        [&] {
            // The port window follows at once, on the new file.
            const auto port = WhenShown<frmPortName>([&](frmPortName *dialog) {
                auto *list = In<QListWidget>(dialog, "portlist2");
                EXPECT_EQ(list->count(), 1);
                EXPECT_EQ(In<QLabel>(dialog, "portconfigbox")->text(), QStringLiteral("Cherbourg"));
                ClickRow(list, 0);
                In<QPushButton>(dialog, "portconfigok")->click();
            });
            trigger("mnuArea");
            port->Cancel();
            EXPECT_TRUE(port->ran);
        });
    const ConfigurationRecord stored = StoredConfiguration(appData);
    EXPECT_EQ(stored.TidePortsFileName.text(), QStringLiteral("Other.HC"));
    // The port chosen in the new file is its only record, 1.
    EXPECT_EQ(stored.HomePortRecord, 1);
    EXPECT_EQ(PortList().size(), 2); // entry 0 and the new file's one port
}

// An area file and a port named in other scripts are kept in the settings and shown as named.
TEST_F(TideDialogs, AreasAndPortsNamedInOtherScripts)
{
    // A name mixing Cyrillic and CJK characters, checked for both the stored setting and the list.
    const QString area = QStringLiteral("Польша 海図.hc");
    const QString port = QStringLiteral("Świnoujście");
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, area), {test::NamedPort(port)}));
    WithDialog<frmTidesSeaArea>(
        [&](frmTidesSeaArea *dialog) {
            ClickText(In<QListWidget>(dialog, "FileList"), area);
            In<QPushButton>(dialog, "cmdOK")->click();
        },
        [&] {
            const auto chosen = WhenShown<frmPortName>([&](frmPortName *dialog) {
                auto *list = In<QListWidget>(dialog, "portlist2");
                // The one port is listed with the same number and padding as Latin names.
                EXPECT_EQ(Rows(list), QStringList{"1  " + port.leftJustified(31)});
                ClickRow(list, 0);
                In<QPushButton>(dialog, "portconfigok")->click();
            });
            trigger("mnuArea");
            chosen->Cancel();
            EXPECT_TRUE(chosen->ran);
        });
    EXPECT_EQ(StoredConfiguration(appData).TidePortsFileName.text(), area);
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : ") + port.leftJustified(31));
    // PortList entry 1 is the file's first port; entry 0 is not a port from the file.
    EXPECT_EQ(PortList().at(1).PortName.trimmed(), port);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// An area file whose name the settings cannot hold whole (255 bytes of UTF-8, 258 with the mark
// before them, in a field of 256) is refused and named, never stored cut; the window stays open
// and the settings file as it was. The longest name the field holds (256 bytes with the mark) is taken.
TEST_F(TideDialogs, SeaAreaNamesTheSettingsCannotHoldAreRefused)
{
    // 'Ж' takes two bytes in UTF-8, so 126 of them plus ".hc" make 255 bytes, or 258 with the
    // three-byte mark, which is one too many for the 256-byte field. With 125 of them the total is
    // 253 + 3 = 256, which fits exactly.
    const QString tooLong = QString(126, QChar(u'Ж')) + QStringLiteral(".hc");
    const QString longest = QString(125, QChar(u'Ж')) + QStringLiteral(".hc");
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, tooLong), {test::NamedPort(QStringLiteral("Far"))}));
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, longest), {test::NamedPort(QStringLiteral("Near"))}));
    const QString settingsFile = appData + ConfigFilePath();
    // The settings file's bytes are kept, to prove the refused name writes nothing at all.
    const QByteArray before = test::ReadBytes(settingsFile);
    WithDialog<frmTidesSeaArea>(
        [&](frmTidesSeaArea *dialog) {
            auto *files = In<QListWidget>(dialog, "FileList");
            ClickText(files, tooLong);
            In<QPushButton>(dialog, "cmdOK")->click();
            EXPECT_EQ(messages.texts(),
                      QStringList{"The sea area was not changed: the settings cannot hold the name " + tooLong
                                  + ": it is too long (at most 256 bytes, or 253 for a text with a character outside "
                                    "the Western European code page, each such character taking two to four)."});
            EXPECT_TRUE(dialog->isVisible());
            // Byte-for-byte equality: the refusal did not rewrite the file, not even with the same
            // content.
            EXPECT_EQ(test::ReadBytes(settingsFile), before);
            messages.clear();
            ClickText(files, longest);
            In<QPushButton>(dialog, "cmdOK")->click();
            EXPECT_FALSE(dialog->isVisible());
        },
        [&] {
            const auto port = WhenShown<frmPortName>([&](frmPortName *dialog) {
                EXPECT_EQ(In<QLabel>(dialog, "portconfigbox")->text(), QStringLiteral("Near"));
                In<QPushButton>(dialog, "portconfigcancel")->click();
            });
            trigger("mnuArea");
            port->Cancel();
            EXPECT_TRUE(port->ran);
        });
    EXPECT_EQ(StoredConfiguration(appData).TidePortsFileName.text(), longest);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(TideDialogs, DisplayOptionsStoreWhatWasTyped)
{
    // Option 0 is stored, yet the dialog shows Option1 checked.
    Configuration().TideCurveOption = 0;
    WithDialog<frmTideOptions>(
        [&](frmTideOptions *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tide Configurations Settings"));
            EXPECT_TRUE(In<QRadioButton>(dialog, "Option1")->isChecked());
            EXPECT_EQ(In<QLineEdit>(dialog, "draughttext")->text(), QStringLiteral("0.5"));
            EXPECT_TRUE(In<QRadioButton>(dialog, "optNonDaylightsavings")->isChecked());
            // The comma is read as a decimal point and stored as 1.5.
            In<QLineEdit>(dialog, "draughttext")->setText(QStringLiteral("1,5"));
            // Text that is not a number is stored as zero.
            In<QLineEdit>(dialog, "ukctext")->setText(QStringLiteral("abc"));
            In<QRadioButton>(dialog, "Option3")->setChecked(true);
            In<QRadioButton>(dialog, "optDaylightSavings")->setChecked(true);
            In<QPushButton>(dialog, "optionsok")->click();
        },
        [&] { trigger("mnuoutputoptions"); });
    const ConfigurationRecord stored = StoredConfiguration(appData);
    EXPECT_EQ(stored.Draught, 1.5f);
    EXPECT_EQ(stored.UnderKeelClearance, 0);
    EXPECT_EQ(stored.TideCurveOption, 3);
    // Choosing daylight savings stores -1.
    EXPECT_EQ(stored.PCClockSummerTime, -1);
    EXPECT_TRUE(text("disclaimer").endsWith(QStringLiteral(" Times shown are with Summer Time correction")));
    // The load step ran again: the port line is the window's own.
    EXPECT_EQ(text("portbox"), QStringLiteral("Port    : Portsmouth"));

    // Cancel stores nothing; a double-click on the window shows the hidden menus while it is open.
    WithDialog<frmTideOptions>(
        [&](frmTideOptions *dialog) {
            In<QLineEdit>(dialog, "draughttext")->setText(QStringLiteral("9"));
            // A double-click near the dialog's corner reveals the hidden menu items while the
            // dialog is open. After Cancel they are hidden again.
            QTest::mouseDClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_TRUE(child<QAction>("mnuAdvanced")->isVisible());
            EXPECT_TRUE(child<QAction>("mnumaintenance")->isVisible());
            // Command1 is the cancel button: the typed 9 is dropped and the draught stays 1.5.
            In<QPushButton>(dialog, "Command1")->click();
        },
        [&] { trigger("mnuoutputoptions"); });
    EXPECT_EQ(StoredConfiguration(appData).Draught, 1.5f);
    EXPECT_FALSE(child<QAction>("mnuAdvanced")->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TideDialogs, UserDepthShowsAndWritesTheStoredValue)
{
    // The area file's bytes are kept, so the test can find the exact bytes the depth write
    // changes.
    const QByteArray before = test::ReadBytes(AreaFile());
    QAction *depthItem = child<QAction>("mnuchartdepth");
    depthItem->setVisible(true);
    WithDialog<frmChartdepth>(
        [&](frmChartdepth *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("User Depth and Notes"));
            auto *list = In<QListWidget>(dialog, "List1");
            EXPECT_EQ(Rows(list), (QStringList{"1  Portsmouth", "2  Dover", "3  Low Water Harbour"}));
            // With no port selected, O.K. writes nothing.
            In<QPushButton>(dialog, "cdok")->click(); // nothing selected: nothing written
            ClickRow(list, 1);
            auto *depth = In<QLineEdit>(dialog, "depth");
            EXPECT_EQ(depth->text(), QStringLiteral("1.27"));
            In<QPushButton>(dialog, "cdok")->click();
            // Writing back the unchanged 1.27 leaves the file byte-identical.
            EXPECT_EQ(test::ReadBytes(AreaFile()), before);

            depth->clear();
            // The box takes only characters that fit a signed decimal: '+' and 'x' are dropped,
            // which leaves "-0.5".
            QTest::keyClicks(depth, QStringLiteral("-0+.5x"));
            EXPECT_EQ(depth->text(), QStringLiteral("-0.5"));
            In<QPushButton>(dialog, "cdok")->click();
            In<QPushButton>(dialog, "cdclose")->click();
        },
        [&] { depthItem->trigger(); });
    const QByteArray after = test::ReadBytes(AreaFile());
    // The write changes the file in place; its length is unchanged.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Every change lies in the four bytes at offset 36 of the record that starts at byte 197, that
    // is bytes 233 to 236, where record 2's depth is held as a float.
    EXPECT_EQ(after.left(197 + 36), before.left(197 + 36));
    EXPECT_EQ(after.mid(197 + 40), before.mid(197 + 40));
    EXPECT_EQ(ReadHarmonicRecord(AreaFile(), 2)->UserDepth, -0.5f);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// What O.K. and Enter act on is what the boxes show, after moves made with the keys alone.
TEST_F(TideDialogs, KeysMoveWhatTheDialogsShowAndTake)
{
    // User depth: Enter writes the depth shown to the port the keys moved to.
    const QByteArray before = test::ReadBytes(AreaFile());
    QAction *depthItem = child<QAction>("mnuchartdepth");
    depthItem->setVisible(true);
    WithDialog<frmChartdepth>(
        [&](frmChartdepth *dialog) {
            auto *list = In<QListWidget>(dialog, "List1");
            auto *number = In<QLabel>(dialog, "portnolabel");
            // Each key is paired with the port number the label must then show. With three ports,
            // PageDown and PageUp reach the last and first rows, like End and Home.
            const QList<std::pair<Qt::Key, const char *>> moves{
                {Qt::Key_Home, "1"},     {Qt::Key_End, "3"},  {Qt::Key_Home, "1"}, {Qt::Key_PageDown, "3"},
                {Qt::Key_PageUp, "1"}, {Qt::Key_Down, "2"}, {Qt::Key_Down, "3"}, {Qt::Key_Up, "2"},
            };
            for (const auto &[key, shown] : moves) {
                QTest::keyClick(list, key);
                EXPECT_EQ(number->text(), QLatin1String(shown)) << key;
            }
            auto *depth = In<QLineEdit>(dialog, "depth");
            EXPECT_EQ(depth->text(), QStringLiteral("1.27"));
            QTest::keyClick(list, Qt::Key_End);
            // Moving to record 3 shows its stored depth, 0, in place of record 2's 1.27.
            EXPECT_EQ(depth->text(), QStringLiteral("0"));
            depth->setText(QStringLiteral("2.5"));
            In<QPushButton>(dialog, "cdok")->click();
            In<QPushButton>(dialog, "cdclose")->click();
        },
        [&] { depthItem->trigger(); });
    const QByteArray after = test::ReadBytes(AreaFile());
    // Only the third record changes: the bytes of the first two 197-byte records are as before.
    EXPECT_EQ(after.left(2 * 197), before.left(2 * 197));
    EXPECT_EQ(ReadHarmonicRecord(AreaFile(), 3)->UserDepth, 2.5f);
    // Record 2 keeps its depth, so the write went only to the port the keys reached.
    EXPECT_EQ(ReadHarmonicRecord(AreaFile(), 2)->UserDepth, 1.27f);

    // Port: O.K. takes the port the keys moved to.
    WithDialog<frmPortName>(
        [&](frmPortName *dialog) {
            auto *list = In<QListWidget>(dialog, "portlist2");
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Up);
            // After Home, End and Up the selection is on Dover, and the box shows its padded list
            // name.
            EXPECT_EQ(In<QLabel>(dialog, "portconfigbox")->text(), QStringLiteral("Dover").leftJustified(31));
            EXPECT_EQ(In<QLabel>(dialog, "confportnolabel")->text(), QStringLiteral("2"));
            In<QPushButton>(dialog, "portconfigok")->click();
        },
        [&] { trigger("mnuPortList"); });
    EXPECT_EQ(StoredConfiguration(appData).HomePortRecord, 2);

    // Date: O.K. takes the day, month and year the keys moved to.
    WithDialog<frmTidesTimeDate>(
        [&](frmTidesTimeDate *dialog) {
            auto *days = In<QListWidget>(dialog, "daylist");
            // Home, End and Home end on day 1, and four Downs reach day 5.
            QTest::keyClick(days, Qt::Key_Home);
            QTest::keyClick(days, Qt::Key_End);
            QTest::keyClick(days, Qt::Key_Home);
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(days, Qt::Key_Down);
            QTest::keyClick(In<QListWidget>(dialog, "monthlist"), Qt::Key_Home);
            QTest::keyClick(In<QListWidget>(dialog, "monthlist"), Qt::Key_End);
            auto *years = In<QListWidget>(dialog, "yearlist");
            // Home is the list's first year, 2026, and one Down gives 2027.
            QTest::keyClick(years, Qt::Key_Home);
            QTest::keyClick(years, Qt::Key_Down);
            EXPECT_EQ(In<QLineEdit>(dialog, "selectedmonth")->text(), QStringLiteral("December"));
            // 5 December 2027 is day 339: 334 days before December plus 5. It is a Sunday, since 1
            // January 2027 is a Friday and 338 days later is two weekdays on.
            EXPECT_EQ(In<QLineEdit>(dialog, "Predictedday")->text(), QStringLiteral("(Sunday)"));
            In<QPushButton>(dialog, "date1ok")->click();
        },
        [&] { trigger("mnutidedate"); });
    EXPECT_EQ(TideWindow().TideDay, 5);
    EXPECT_EQ(TideWindow().TideDayOfYear, 339);
    EXPECT_EQ(TideYear(), 2027);

    // Sea area: O.K. takes the file the keys moved to.
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(program, QStringLiteral("Other.hc")),
                                        {test::NamedPort(QStringLiteral("Cherbourg"))}));
    WithDialog<frmTidesSeaArea>(
        [&](frmTidesSeaArea *dialog) {
            auto *files = In<QListWidget>(dialog, "FileList");
            // Only the fixture's file and the one just written are listed.
            ASSERT_EQ(Rows(files), (QStringList{"Area.hc", "Other.hc"}));
            QTest::keyClick(files, Qt::Key_Home);
            QTest::keyClick(files, Qt::Key_End);
            EXPECT_EQ(In<QLabel>(dialog, "lblAreaToUse")->text(), QStringLiteral("Other.hc"));
            In<QPushButton>(dialog, "cmdOK")->click();
        },
        [&] {
            const auto port = WhenShown<frmPortName>([&](frmPortName *dialog) {
                In<QPushButton>(dialog, "portconfigcancel")->click();
            });
            trigger("mnuArea");
            // Cancel is called once the trigger has returned, whether or not the port handler ran.
            port->Cancel();
        });
    EXPECT_EQ(StoredConfiguration(appData).TidePortsFileName.text(), QStringLiteral("Other.hc"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TideDialogs, SunWindowsFillTheMonthAndHideTheDayButtons)
{
    // The window's next-day button, which is checked as hidden while the results window is open.
    auto *nextDay = child<QPushButton>("Nextday");
    WithDialog<Frmsunrise>(
        [&](Frmsunrise *sunrise) {
            EXPECT_EQ(sunrise->windowTitle(), QStringLiteral("Sunrise & set"));
            EXPECT_EQ(In<QLabel>(sunrise, "port")->text(), QStringLiteral("Portsmouth"));
            auto *latitude = In<QLineEdit>(sunrise, "latitude");
            // The fields start from the home port's latitude and longitude, formatted by the same
            // text functions.
            EXPECT_EQ(latitude->text(), LatitudeToText(50.8f));
            EXPECT_EQ(In<QLineEdit>(sunrise, "longitude")->text(), LongitudeToText(-1.1167f));
            latitude->clear();
            // The lower-case hemisphere letter is shown in upper case. Editing the position
            // replaces the port name with "User entry".
            QTest::keyClicks(latitude, QStringLiteral("91.00.00n"));
            EXPECT_EQ(latitude->text(), QStringLiteral("91.00.00N"));
            EXPECT_EQ(In<QLabel>(sunrise, "port")->text(), QStringLiteral("User entry"));
            In<QPushButton>(sunrise, "ok")->click(); // beyond the pole: nothing computed
            EXPECT_TRUE(sunrise->isVisible());
            EXPECT_FALSE(TideWindow().Sun.Computed());

            latitude->setText(QStringLiteral("50.48.00N"));
            // The results window is opened by the sunrise dialog's O.K., so this handler runs
            // inside that click.
            WithDialog<Frmriseresults>(
                [&](Frmriseresults *results) {
                    EXPECT_FALSE(nextDay->isVisible());
                    // The results open on the window's day, 31 March.
                    EXPECT_EQ(In<QLabel>(results, "risedate")->text(), QStringLiteral(" 31 Mar 2026"));
                    EXPECT_EQ(In<QLabel>(results, "Label1")->text(), QStringLiteral("Daylight hours"));
                    EXPECT_TRUE(In<QLabel>(results, "Label2")->text().contains(QStringLiteral("FULL MOON")));
                    auto *bar = In<QScrollBar>(results, "VScroll1");
                    // Scrolling to the minimum shows the first day of the month.
                    bar->setValue(bar->minimum());
                    EXPECT_EQ(In<QLabel>(results, "risedate")->text(), QStringLiteral(" 1 Mar 2026"));
                    // Closed by its frame, not by O.K.
                    results->close();
                },
                [&] { In<QPushButton>(sunrise, "ok")->click(); });
        },
        [&] { trigger("mnusunrise"); });
    // Once the results window is closed, the next-day button shows again.
    EXPECT_TRUE(nextDay->isVisible());
    EXPECT_TRUE(TideWindow().Sun.Computed());
    EXPECT_EQ(TideWindow().Sun.PortName, QStringLiteral("User entry"));
    EXPECT_EQ(TideWindow().Sun.LatitudeText, QStringLiteral("50.48.00N"));
    // Row 31 of the table holds 31 March at the entered latitude.
    EXPECT_TRUE(TideWindow().Sun.Text[31][SunTable::Sunrise].startsWith(QStringLiteral("05:")));
    // Four lunar phases are found for March 2026.
    EXPECT_EQ(TideWindow().Moon.Count, 4);
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
