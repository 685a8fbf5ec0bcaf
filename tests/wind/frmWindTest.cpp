// The wind conditions window driven by its control names, and the number boxes it shares with
// the true and apparent wind window.

#include "wind/frmWind.h"
#include "wind/frmTrueAppWind.h"

#include "core/Navigation.h"
#include "platform/Beep.h"
#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/WindSettingsRecord.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarLookup.h"
#include "wind/WindBoxes.h"
#include "wind/WindCommands.h"
#include "wind/WindState.h"
#include "wind/WindWorkFile.h"

#include "EditingKeys.h"
#include "PolarFixture.h"
#include "TestSupport.h"
#include "WindWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace velmora {
namespace {

// Helpers that drive the wind window through its controls' object names. Each test sets the stored
// settings before opening a window.
class WindWindow : public test::WindWindowTest {
protected:
    std::unique_ptr<frmWind> open()
    {
        // Each call builds a new window, which reads the stored wind settings as it is built; the
        // boxes are filled at open.
        auto window = std::make_unique<frmWind>();
        window->show();
        return window;
    }
    static QLineEdit *box(QWidget *w, const char *name) { return Child<QLineEdit>(w, QLatin1String(name)); }
    static QRadioButton *option(QWidget *w, const char *array, int index)
    {
        // Controls in an array are named "array(index)", for example "optTrueForce(4)".
        return Child<QRadioButton>(w, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    }
    static void click(QWidget *w, const char *name) { Child<QPushButton>(w, QLatin1String(name))->click(); }
    static void clickLine(QWidget *w, int row, bool twice = false)
    {
        auto *list = Child<QListWidget>(w, QStringLiteral("List1"));
        // Clicks the centre of the row. With twice, a double click follows the single click, so
        // the single-click handling runs first.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static void pickSetUp(QWidget *w, int row)
    {
        auto *list = Child<QListWidget>(w, QStringLiteral("lstSetUps"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static QString setUp(QWidget *w) { return Child<QLabel>(w, QStringLiteral("lblBoat"))->text(); }
    // The window's estimate for a wind and heading, from the polar lookup itself.
    static QString polarSpeed(float wind, float direction, float heading)
    {
        // Computes the expected estimate with the same lookup, using the open polar recordset and
        // the configured minimum sailing angle. When there is no value, the result is an empty
        // string.
        return CalcRouteElement(Polars().recordset, Configuration().MinSailingAngle, wind, direction, heading).value_or(QString());
    }
};

TEST_F(WindWindow, LoadsTheStoredWindAndSetUp)
{
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("5.0"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("290"));
    WindSettings().TrueWindDirectionIndex = 0;
    WindSettings().TrueWindForceIndex = 9; // no such option: the box keeps its text
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wind Calculation"));
    EXPECT_EQ(Child<QListWidget>(w.get(), QStringLiteral("lstSetUps"))->count(), 2);
    EXPECT_EQ(setUp(w.get()), QStringLiteral("Main and Genoa")) << "set-up 0 is selected";
    EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QStringLiteral("290"));
    EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("5.0 ")) << "the speed as stored, blank included";
    // Direction option 0 is a hidden button that stands for no direction, and the stored index 0
    // ticks it.
    EXPECT_FALSE(option(w.get(), "optDirTrue", 0)->isVisible());
    EXPECT_TRUE(option(w.get(), "optDirTrue", 0)->isChecked());
    EXPECT_EQ(Child<QLabel>(w.get(), QStringLiteral("Label11"))->text(),
              QStringLiteral("Set True Wind Direction and Wind Strength, then click on each leg to manually set the wind "
                             "direction.\nDouble click to calculate the leg speed from the polar plot."));
    EXPECT_TRUE(Child<QPushButton>(w.get(), QStringLiteral("cmdCalc"))->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, AStoredOptionIsTickedOnlyBesideItsOwnWind)
{
    // The boxes show the stored texts, which are the wind in use; an option is ticked only where
    // its box holds the option's own value, and one that is not is stored as none at OK.
    const struct Case {
        const char *what;
        WindSettingsRecord stored;
        const char *speed, *direction; // stored texts, cut and padded as the file holds them
        int strengthIndex, directionIndex;
        int ticked[2]; // strength and direction option ticked (-1 and 0: none)
        float speedInUse, directionInUse;
    } cases[] = {
        {"a fresh home's restored defaults: Force 4 beside 5.0", WindSettingsRecord::RestoredDefaults(), "5.0", "290",
         4, 0, {-1, 0}, 5, 290},
        {"the first-run settings: Force 4 beside 14.0", WindSettingsRecord::FirstRunDefaults(), "14.0", "292", 4, 0,
         {4, 0}, 14, 292},
        {"a stored 9 kn beside Force 4", WindSettingsRecord::FirstRunDefaults(), "9", "292", 4, 14, {-1, 14}, 9, 292},
        {"300 beside WNW", WindSettingsRecord::FirstRunDefaults(), "14", "300", 4, 14, {4, 0}, 14, 300},
        {"Force 4 beside 14 written with a comma", WindSettingsRecord::FirstRunDefaults(), "14,0", "0", 4, 1, {4, 1}, 14,
         0},
        {"options that name none", WindSettingsRecord::FirstRunDefaults(), "14", "292", 9, 20, {-1, 0}, 14, 292},
        {"a blank speed beside Force 0", WindSettingsRecord::FirstRunDefaults(), "", "0", 0, 1, {-1, 1}, 0, 0},
    };
    // Direction option 14 sets 292 (see the next test), so beside a stored 300 it is unticked and
    // kept as 0. Force 4 stays ticked beside 14, even when that 14 is written as "14,0".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WindSettings() = c.stored;
        WindSettings().TrueWindSpeedText.setText(QString::fromLatin1(c.speed));
        WindSettings().TrueWindDirectionText.setText(QString::fromLatin1(c.direction));
        WindSettings().TrueWindForceIndex = int16_t(c.strengthIndex);
        WindSettings().TrueWindDirectionIndex = int16_t(c.directionIndex);
        auto w = open();
        // The speed box shows the stored text padded to four characters: "5.0" becomes "5.0 " and
        // a blank speed becomes four spaces.
        EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QString::fromLatin1(c.speed).leftJustified(4));
        EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QLatin1String(c.direction));
        for (int i = 0; i <= 7; ++i)
            EXPECT_EQ(option(w.get(), "optTrueForce", i)->isChecked(), i == c.ticked[0]) << "Force " << i;
        for (int i = 0; i <= 16; ++i)
            EXPECT_EQ(option(w.get(), "optDirTrue", i)->isChecked(), i == c.ticked[1]) << "direction " << i;
        // The wind in use comes from the box texts, not from the options. A stored 9 beside force
        // 4 gives 9 knots.
        EXPECT_EQ(Wind().TrueWindSpeed, c.speedInUse);
        EXPECT_EQ(Wind().TrueWindDirection, c.directionInUse);
        click(w.get(), "cmdExit");
        // Exiting writes the settings; reading them back from disk shows which indices were kept.
        const WindSettingsRecord kept = *ReadWindSettings(appData());
        EXPECT_EQ(kept.TrueWindForceIndex, c.ticked[0]);
        EXPECT_EQ(kept.TrueWindDirectionIndex, c.ticked[1]);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, WhatTheWindowShowsForItsOpenerAndSource)
{
    WindSettings().PolarSetUpIndex = 7; // beyond the list: nothing selected
    // With no user-entered wind, the instructions gain a line about GRIB data.
    Configuration().UserEnteredWind = 0;
    Wind().WindCaller = WindCallerRouteCalculation;
    // A single leg along latitude 50 from -1 to -0.9 runs due east, so the heading box shows 090,
    // padded to three digits.
    SingleLeg().StartLat = 50;
    SingleLeg().StartLon = -1;
    SingleLeg().DestLat = 50;
    SingleLeg().DestLon = -0.9f;
    auto w = open();
    EXPECT_TRUE(setUp(w.get()).isEmpty());
    EXPECT_TRUE(Child<QLabel>(w.get(), QStringLiteral("Label11"))->text().endsWith(
        QStringLiteral("\nConfigured to use GRIB - Ensure you have current data")));
    EXPECT_FALSE(Child<QPushButton>(w.get(), QStringLiteral("cmdCalc"))->isVisible()) << "hidden for the route window";
    EXPECT_EQ(box(w.get(), "txtHeading")->text(), QStringLiteral("090"));
}

TEST_F(WindWindow, ATypedWindSurvivesOKAndTheNextOpening)
{
    auto w = open();
    ASSERT_TRUE(option(w.get(), "optTrueForce", 4)->isChecked()) << "the first-run settings' force 4";
    option(w.get(), "optDirTrue", 14)->click();
    // selectAll makes the typed text replace the old text. editingFinished is emitted by hand
    // because key clicks alone do not finish the edit.
    for (const auto &[name, text] : {std::pair{"txtWindSpeed", "9"}, std::pair{"txtWindDir", "300"}}) {
        QLineEdit *b = box(w.get(), name);
        b->selectAll();
        QTest::keyClicks(b, QLatin1String(text));
        emit b->editingFinished();
    }
    // Typing a value that no option holds unticks every force and returns the direction to the
    // hidden option 0.
    for (int i = 0; i <= 16; ++i) {
        if (i <= 7) {
            EXPECT_FALSE(option(w.get(), "optTrueForce", i)->isChecked()) << "typing unticks force " << i;
        }
        EXPECT_EQ(option(w.get(), "optDirTrue", i)->isChecked(), i == 0) << "direction " << i;
    }
    click(w.get(), "cmdExit");
    // The speed is kept in the file padded to four characters, as the box shows it, followed by
    // the three-character direction.
    EXPECT_EQ(windFile().mid(11, 11), QByteArray("\xFF\xFF\x00\x00", 4) + "9   " + "300");

    // Opening again, after a restart too, keeps the typed wind in the boxes and in use.
    Wind().TrueWindSpeed = 0;
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same run");
        // A restart is simulated by reloading the settings from the file, as at program start.
        if (restart)
            WindSettings() = *ReadWindSettings(appData());
        w = open();
        EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("9   "));
        EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QStringLiteral("300"));
        for (int i = 0; i <= 7; ++i)
            EXPECT_FALSE(option(w.get(), "optTrueForce", i)->isChecked()) << i;
        EXPECT_EQ(Wind().TrueWindSpeed, 9);
        EXPECT_EQ(Wind().TrueWindDirection, 300);
        click(w.get(), "cmdExit");
        EXPECT_EQ(windFile().mid(11, 11), QByteArray("\xFF\xFF\x00\x00", 4) + "9   " + "300");
    }

    // An option chosen again is stored with its own value.
    w = open();
    // Force 2 writes its own speed, 5 knots, into the stored speed text.
    option(w.get(), "optTrueForce", 2)->click();
    click(w.get(), "cmdExit");
    EXPECT_EQ(windFile().mid(11, 8), QByteArray("\x02\x00\x00\x00", 4) + "5   ");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, OptionsAndBoxesSetTheEnteredWind)
{
    auto w = open();
    option(w.get(), "optTrueForce", 6)->click();
    // Force 6 fills the box with its speed, 24 knots.
    EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("24"));
    EXPECT_EQ(WindSettings().TrueWindForceIndex, 6) << "field 5 at once";
    option(w.get(), "optDirTrue", 14)->click();
    EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QStringLiteral("292"));
    EXPECT_EQ(Wind().TrueWindDirection, 292);
    EXPECT_EQ(Wind().TrueWindSpeed, 24);

    // Typing: digits only in the direction box, digits, "." and "," in the speed box.
    QLineEdit *direction = box(w.get(), "txtWindDir");
    direction->clear();
    // The direction filter drops letters and the minus sign, keeping 205.
    QTest::keyClicks(direction, QStringLiteral("2x-05"));
    EXPECT_EQ(direction->text(), QStringLiteral("205"));
    QTest::keyClicks(direction, QStringLiteral("9"));
    EXPECT_EQ(direction->text(), QStringLiteral("205")) << "three characters at most";
    QLineEdit *speed = box(w.get(), "txtWindSpeed");
    speed->clear();
    // The speed box keeps the comma and drops the letter.
    QTest::keyClicks(speed, QStringLiteral("5,5a"));
    EXPECT_EQ(speed->text(), QStringLiteral("5,5"));
    emit speed->editingFinished();
    EXPECT_EQ(Wind().TrueWindSpeed, 5.5f) << "a comma is the decimal point";
    // A speed of 0 falls back to the speed stored at open, 14.
    speed->setText(QStringLiteral("0"));
    emit speed->editingFinished();
    EXPECT_EQ(Wind().TrueWindSpeed, 14) << "no speed: the stored one";
    // Finishing the direction box sets the direction typed earlier, 205, as the wind in use.
    emit direction->editingFinished();
    EXPECT_EQ(Wind().TrueWindDirection, 205);
}

TEST_F(WindWindow, TheEditingKeysWorkInEveryNumberBox)
{
    // Ctrl+A used to beep and select nothing, so typing landed inside the old text.
    auto w = open();
    const QList<NumberBox *> boxes = w->findChildren<NumberBox *>();
    // The wind window holds four number boxes.
    EXPECT_EQ(boxes.size(), 4);
    for (NumberBox *b : boxes)
        test::ExpectEditingKeysWork(b, QStringLiteral("7"), QStringLiteral("93"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The digits of other scripts passed as digits, so a box could hold a speed its readers read as
// 0 and a text its 3- and 4-byte fields cannot keep.
TEST_F(WindWindow, TheWindBoxesTakeNoDigitsOfOtherScripts)
{
    auto wind = open();
    frmTrueAppWind trueApparent;
    // Four boxes in the wind window and five in the true and apparent wind window make nine.
    QList<NumberBox *> boxes = wind->findChildren<NumberBox *>() + trueApparent.findChildren<NumberBox *>();
    ASSERT_EQ(boxes.size(), 9);
    int beeps = 0;
    // Beeps are counted by swapping in a handler. The earlier handler is put back at the end.
    const Beeps::Handler previous = Beeps::SetHandler([&beeps] { ++beeps; });
    // Arabic-Indic 1, extended Arabic-Indic 3, Devanagari 3, full-width 5.
    const QString digits = QString::fromUtf16(u"\u0661\u06F3\u0969\uFF15");
    for (NumberBox *b : boxes) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->setText(QStringLiteral("1"));
        b->setCursorPosition(1);
        beeps = 0;
        // Each non-ASCII digit is refused with one beep and leaves the text at "1".
        for (const QChar digit : digits)
            QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(digit), Qt::NoModifier);
        EXPECT_EQ(b->text(), QStringLiteral("1"));
        EXPECT_EQ(beeps, digits.size());
        // Each paste of non-ASCII digits is refused whole, with one beep per paste, even when the
        // text also holds a comma; that adds two beeps.
        for (const QString &pasted : {QString::fromUtf16(u"\uFF11\uFF13"), QString::fromUtf16(u"\u0661,\u0665")}) {
            QGuiApplication::clipboard()->setText(pasted);
            test::PressControl(b, Qt::Key_V);
        }
        EXPECT_EQ(b->text(), QStringLiteral("1"));
        EXPECT_EQ(beeps, digits.size() + 2);
        // The cursor was left at the end, so the ASCII 3 is appended, giving "13".
        QTest::keyClicks(b, QStringLiteral("3"));
        EXPECT_EQ(b->text(), QStringLiteral("13")) << "the ASCII digits still";
    }
    Beeps::SetHandler(previous);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, EstimateForOneHeading)
{
    auto w = open();
    // The boxes are set without finishing the edit; Calc reads their texts itself.
    box(w.get(), "txtWindSpeed")->setText(QStringLiteral("14"));
    box(w.get(), "txtWindDir")->setText(QStringLiteral("0"));
    box(w.get(), "txtHeading")->setText(QStringLiteral("90"));
    click(w.get(), "cmdCalc");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Wind().TackSide, 1);
    EXPECT_EQ(box(w.get(), "txtResult")->text(), polarSpeed(14, 0, 90));
    // Calc also makes the box's 14 knots the wind in use.
    EXPECT_EQ(Wind().TrueWindSpeed, 14);

    const struct {
        const char *speed, *direction, *heading, *message;
    } checks[] = {{"41", "0", "90", "Invalid Wind Speed"}, {"14", "361", "90", "Invalid Wind Direction"},
                  {"14", "0", "", "Enter Boat Heading"}};
    for (const auto &c : checks) {
        // Clearing before each case makes each case expect exactly one message.
        messages.clear();
        box(w.get(), "txtWindSpeed")->setText(QLatin1String(c.speed));
        box(w.get(), "txtWindDir")->setText(QLatin1String(c.direction));
        box(w.get(), "txtHeading")->setText(QLatin1String(c.heading));
        click(w.get(), "cmdCalc");
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(c.message)});
    }
}

TEST_F(WindWindow, ASetUpWithoutItsTableIsNotSelected)
{
    auto w = open();
    // Set-up row 1 is the fixture's "No Table", whose polar table cannot be read. Picking it shows
    // one message, leaves the label empty and keeps the stored index at 0.
    pickSetUp(w.get(), 1);
    EXPECT_TRUE(setUp(w.get()).isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("The polar table of the set-up \"No Table\" cannot be read")));
    EXPECT_EQ(WindSettings().PolarSetUpIndex, 0);

    messages.clear();
    // With no set-up selected, Calc, Command1 and the polar edit menu each give the same message.
    box(w.get(), "txtHeading")->setText(QStringLiteral("90"));
    click(w.get(), "cmdCalc");
    click(w.get(), "Command1");
    Child<QAction>(w.get(), QStringLiteral("mnuEditPolar"))->trigger();
    EXPECT_EQ(messages.texts(), QStringList(3, QStringLiteral("Select a set up")));

    messages.clear();
    // Picking row 0 again loads its table and shows no message.
    pickSetUp(w.get(), 0);
    EXPECT_EQ(setUp(w.get()), QStringLiteral("Main and Genoa"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, PolarWindowsOfTheChosenSetUp)
{
    auto w = open();
    bool edited = false;
    // The hook records whether the editor was asked for with this window as parent while the
    // recordset was open.
    OpenPolarEditor() = [&](QWidget *parent) { edited = parent == w.get() && Polars().recordset.isOpen(); };
    Child<QAction>(w.get(), QStringLiteral("mnuEditPolar"))->trigger();
    EXPECT_TRUE(edited);
    // With an empty hook, the menu item does nothing and shows no message.
    OpenPolarEditor() = {};
    Child<QAction>(w.get(), QStringLiteral("mnuEditPolar"))->trigger(); // no editor yet: nothing

    // The plot window is shown modally, so it is closed as it appears, after its object name is
    // checked, so that the trigger returns.
    test::CloseNextModal([](QWidget *plot) { EXPECT_EQ(plot->objectName(), QStringLiteral("frmPolarPlot")); });
    Child<QAction>(w.get(), QStringLiteral("mnuFileDisplay"))->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, LegListAndTheWindOfOneLeg)
{
    LayRoute({{50.5f, -1.5f}, {50.5f, -1.0f}, {50.8f, -1.0f}});
    auto w = open();
    auto *list = Child<QListWidget>(w.get(), QStringLiteral("List1"));
    ASSERT_EQ(list->count(), 8);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("  Point 1")));
    clickLine(w.get(), 5);
    // A single click on row 5 sets leg 2's wind direction from the wind in use and shows it in the
    // label.
    EXPECT_EQ(Child<QLabel>(w.get(), QStringLiteral("lblWindDir"))->text(),
              QStringLiteral("Wind Direction for Route Leg 2 Set To %1°").arg(Wind().TrueWindDirection));
    EXPECT_EQ(RouteLegs()[2].WindDirection, Wind().TrueWindDirection);
    // LegWinds[1] holds the legs' wind speeds, indexed by leg.
    EXPECT_EQ(Wind().LegWinds[1][2], Wind().TrueWindSpeed);

    // A double click sets that leg's speed from the polar for the boxes' wind.
    box(w.get(), "txtWindSpeed")->setText(QStringLiteral("14"));
    box(w.get(), "txtWindDir")->setText(QStringLiteral("90"));
    // Leg 1 runs along latitude 50.5 from -1.5 to -1.0, due east, so the double click puts 090 in
    // the heading box.
    clickLine(w.get(), 1, true);
    EXPECT_EQ(box(w.get(), "txtHeading")->text(), QStringLiteral("090"));
    EXPECT_EQ(box(w.get(), "txtResult")->text(), polarSpeed(14, 90, RangeBearing(50.5f, -1.5f, 50.5f, -1.0f).bearing));
    // The leg speed formatted to one decimal matches the result text, and the leg's line in the
    // list shows it.
    EXPECT_EQ(QString::number(RouteLegs()[1].LegSpeed, 'f', 1), box(w.get(), "txtResult")->text());
    EXPECT_TRUE(list->item(2)->text().startsWith(QStringLiteral("Speed : ") + box(w.get(), "txtResult")->text()));

    // Reset puts every leg back to the vessel speed and the list back to the legs' own names.
    click(w.get(), "cmdReset");
    EXPECT_EQ(RouteLegs()[1].LegSpeed, Configuration().VesselSpeed);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("  P1"))) << "after a reset, the legs' own names";

    // Every leg from the polar, with the entered wind (the stored force 4 and no direction option,
    // so 14 kn from the direction box's 292 at load).
    ASSERT_EQ(Wind().TrueWindSpeed, 14);
    ASSERT_EQ(Wind().TrueWindDirection, 292);
    // Leg 2 runs north along longitude -1.0, so its heading is 0.
    click(w.get(), "cmdCalcPolar");
    EXPECT_EQ(QString::number(RouteLegs()[2].LegSpeed, 'f', 1), polarSpeed(14, 292, 0));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(WindWindow, GribWindForALeg)
{
    LayRoute({{50.5f, -1.5f}, {50.5f, -1.0f}});
    // With no user-entered wind, a leg's wind comes from the work file.
    Configuration().UserEnteredWind = 0;
    // The forecast for 09:00 to 12:00 of day 75 of 2024 at the first point.
    RecordWriter file;
    // A first record, then one forecast point at the route's first point, 12.75 knots from 292.5
    // degrees.
    file.raw(WindGridRecord{0, 0, 1, 0, 0}.ToBytes());
    file.raw(WindGridRecord{8840.375f, 50.5f, -1.5f, 12.75f, 292.5f}.ToBytes());
    test::WriteBytes(WindWorkFilePath(appData()), file.data());
    auto w = open();
    // Clicking leg 0's line fills the boxes with the forecast and sets the wind speed of leg 1.
    clickLine(w.get(), 0);
    EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("12.75"));
    EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QStringLiteral("292.5"));
    EXPECT_EQ(RouteLegs()[1].WindSpeed, 12.75f);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Saved as the first four and three characters.
    w->close();
    EXPECT_EQ(windFile().mid(15, 7), QByteArray("12.7292"));

    // Out of the forecast's reach: the stored wind, and the message.
    State().SelectedTimeOfDay = 20;
    w = open();
    clickLine(w.get(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Wind file data coverage incorrect - setting default values")});
    EXPECT_EQ(RouteLegs()[1].WindSpeed, 12.7f);
    EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("12.7"));
}

TEST_F(WindWindow, EveryCloseSavesTheWindSettings)
{
    auto w = open();
    option(w.get(), "optDirTrue", 14)->click();
    option(w.get(), "optTrueForce", 5)->click();
    // Three backspaces remove 292 before 300 is typed; two backspaces empty the speed box.
    QTest::keyClicks(box(w.get(), "txtWindDir"), QStringLiteral("\b\b\b300"));
    QTest::keyClicks(box(w.get(), "txtWindSpeed"), QStringLiteral("\b\b"));
    w->close(); // the close box
    // After a close through the close box, the whole file holds the emptied speed as four blanks
    // and the typed 300 as the direction.
    const QByteArray expected = QByteArray("\x04\x00\x04\x00", 4) + "14.0" + "292" + QByteArray("\xFF\xFF\x00\x00", 4) +
                                "    " + "300" + QByteArray("\x00\x00", 2);
    EXPECT_EQ(windFile(), expected);
    EXPECT_TRUE(Wind().HandedBackSpeedText.isEmpty()) << "the wind menu's window hands nothing back";

    // Opened again, the typed direction and the emptied speed box are what was kept.
    w = open();
    EXPECT_EQ(box(w.get(), "txtWindDir")->text(), QStringLiteral("300"));
    EXPECT_EQ(box(w.get(), "txtWindSpeed")->text(), QStringLiteral("    "));

    // For a one-leg window the estimate, the tack and the direction are handed back.
    Wind().WindCaller = WindCallerSingleLeg;
    box(w.get(), "txtWindSpeed")->setText(QStringLiteral("19"));
    box(w.get(), "txtHeading")->setText(QStringLiteral("0"));
    box(w.get(), "txtWindDir")->setText(QStringLiteral("100"));
    click(w.get(), "cmdCalc");
    const QString estimate = box(w.get(), "txtResult")->text();
    ASSERT_FALSE(estimate.isEmpty());
    click(w.get(), "cmdExit");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Wind().HandedBackSpeedText, estimate);
    EXPECT_EQ(Wind().TackSide, 2);
    EXPECT_EQ(Wind().TrueWindDirection, 100);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WindWindow, AFailedSaveIsSaid)
{
    auto w = open();
    // The data folder is moved away and a plain file is put at its path, so the save cannot write
    // there. Exit then shows one message.
    ASSERT_TRUE(QDir(appData()).rename(QStringLiteral("VelmoraFiles"), QStringLiteral("gone")));
    test::WriteBytes(appData() + QStringLiteral("/VelmoraFiles"), "in the way");
    Child<QAction>(w.get(), QStringLiteral("mnuFileExit"))->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("An error occurred nothing was saved \n")));
}

TEST_F(WindWindow, WithoutAPolarDatabaseTheWindCanStillBeEntered)
{
    // Without the database there are no set-ups and no message, and force 3 still sets 8 knots.
    QFile::remove(program() + QStringLiteral("/Polars.mdb"));
    auto w = open();
    EXPECT_EQ(Child<QListWidget>(w.get(), QStringLiteral("lstSetUps"))->count(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    option(w.get(), "optTrueForce", 3)->click();
    EXPECT_EQ(Wind().TrueWindSpeed, 8);
}

TEST_F(WindWindow, APolarDatabaseThatCannotBeUsedIsSaidWithTheReason)
{
    const QString path = program() + QStringLiteral("/Polars.mdb");
    struct Case {
        const char *what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"not a database", [&] { test::WriteBytes(path, "these are no polars"); }},
        {"no SetUps table",
         [&] {
             QFile::remove(path);
             // sqlite3 creates a database that holds only a table named Other.
             ASSERT_TRUE(test::RunOracle(QStringLiteral("sqlite3"), {path}, "CREATE TABLE Other (x);\n"));
         }},
        {"a folder", [&] {
             QFile::remove(path);
             ASSERT_TRUE(QDir().mkpath(path));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own broken database. Each gives an empty set-up list and one
        // message naming the path.
        c.make();
        messages.clear();
        auto w = open();
        EXPECT_EQ(Child<QListWidget>(w.get(), QStringLiteral("lstSetUps"))->count(), 0);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("The polar database \"%1\" cannot be used").arg(path)))
            << messages.texts()[0].toStdString();
        // The window still takes the wind.
        option(w.get(), "optTrueForce", 3)->click();
        EXPECT_EQ(Wind().TrueWindSpeed, 8);
    }
}

TEST_F(WindWindow, ASetUpWithBoatSpeedsNoBoatCanHaveNamesThemWhenPicked)
{
    test::PolarTable table = test::StandardPolarTable(QStringLiteral("Main and Genoa"));
    // Row 6, column 3 is 60 degrees at 4 knots, and row 7, column 4 is 65 degrees at 6 knots,
    // matching the two cells named in the message.
    table.rows[6][3] = 1e300;
    table.rows[7][4] = -3.0;
    test::WritePolarDatabase(program() + QStringLiteral("/Polars.mdb"), {QStringLiteral("Main and Genoa")}, {table});
    auto w = open();
    EXPECT_EQ(setUp(w.get()), QStringLiteral("Main and Genoa")) << "the rest of the table serves";
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], RefusedPolarCellsText(program() + QStringLiteral("/Polars.mdb"), Polars().recordset));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("60 degrees, wind4kn: 1e+300")));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("65 degrees, wind6kn: -3")));

    // The estimate over a refused cell says the database is wrong; it never shows an infinite speed.
    messages.clear();
    // A 5-knot wind from 0 on a heading of 60 makes the lookup reach the refused cell at 60
    // degrees and 4 knots.
    box(w.get(), "txtWindSpeed")->setText(QStringLiteral("5"));
    box(w.get(), "txtWindDir")->setText(QStringLiteral("0"));
    box(w.get(), "txtHeading")->setText(QStringLiteral("60"));
    click(w.get(), "cmdCalc");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in database for this wind and angle")});
    EXPECT_NE(box(w.get(), "txtResult")->text(), QStringLiteral("inf"));
}

} // namespace
} // namespace velmora
