// The AIS windows driven by their control names, printing read back with pdftotext, and the
// AIS commands installed on a loaded main window.

#include "AisTestSupport.h"
#include "PdfProbe.h"
#include "TestSupport.h"

#include "ais/AisCommands.h"
#include "ais/AisDispatch.h"
#include "ais/AisTargetTable.h"
#include "ais/AisTexts.h"
#include "ais/frmAisDetails.h"
#include "ais/frmAISSummary.h"
#include "ais/InstallAisCommands.h"
#include "chart/ChartEngine.h"
#include "chart/ChartPainters.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "platform/Printer.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Records a non-fatal failure naming the control when it is missing; the caller still gets the
// null pointer.
template <typename T>
T *Child(QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QStringList Lines(QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A class A target whose history and predicted points all sit at its own position, 5 minutes apart
// behind and ahead of 13:30.
AISTargetRecord Target(int32_t mmsi, const QString &name, float lat, float lon)
{
    AISTargetRecord t;
    t.MMSI = mmsi;
    t.MsgType = 1;
    t.Lat = lat;
    t.Lon = lon;
    t.Speed = 8;
    t.Course = 90;
    t.Active = -1;
    t.VesselName = name;
    t.Callsign = QStringLiteral("CALL");
    t.Destination = QStringLiteral("COWES");
    t.Dimensions = QStringLiteral("20 x 5 x 2");
    t.VesselType = QStringLiteral("Sailing");
    for (int k = 1; k <= 6; ++k) {
        t.History[k] = {lat, lon, 13.5f - k / 12.0f, 0};
        t.Predicted[k] = {lat, lon, 13.5f + k / 12.0f, 0};
    }
    return t;
}

class AisWindows : public ::testing::Test {
protected:
    // Each test starts from empty program and chart window state and an empty target table. The
    // clock is fixed at 13:50:40, so CPA times such as 0.5 h read 14:20.
    void SetUp() override
    {
        State() = ProgramState{};
        ChartWindow() = ChartWindowState{};
        ResetAISTargets();
        SetClockSource([] { return QDateTime(QDate(2025, 6, 14), QTime(13, 50, 40)); });
    }
    void TearDown() override
    {
        // A null clock source restores the real clock, and clearing the clipboard keeps one test's
        // copy out of the next.
        ResetAISTargets();
        SetClockSource(nullptr);
        State() = ProgramState{};
        QApplication::clipboard()->clear();
    }
    void AddTargets(std::initializer_list<AISTargetRecord> targets)
    {
        for (const AISTargetRecord &t : targets)
            AISTargets().append(t);
    }

    // Tests finish by checking that its texts() is empty, i.e. that no message was raised through
    // it.
    ScriptedMessages m_messages;
    // Holds the printed PDF and the chart window's folders, and is removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(AisWindows, DetailsOfAVessel)
{
    AISTargetRecord t = Target(235900001, QStringLiteral("SAMPLE FERRY"), 50.75f, -1.3f);
    t.CPADistance = 0.25f;
    t.CPATime = 0.5f;
    t.CPAComputed = -1;
    // GPS input must be on for the CPA line to appear; with it, the list has 26 lines.
    State().GPSInputOn = -1;
    frmAisDetails w(t);
    EXPECT_EQ(w.windowTitle(), QLatin1String("AIS Target Details"));
    const QStringList lines = Lines(Child<QListWidget>(w, "List1"));
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], QLatin1String("Name\t\t : SAMPLE FERRY"));
    EXPECT_EQ(lines[9], QLatin1String("CPA\t\t : 0.25nm @ 14:20"));
    // The text box shows the summary text with LF line ends.
    EXPECT_EQ(Child<QPlainTextEdit>(w, "txtMMSI")->toPlainText(),
              QLatin1String("MMSI\t : 235900001\nName\t : SAMPLE FERRY\nCPA\t : 0.25nm @ 14:20"));
    EXPECT_EQ(Child<QPlainTextEdit>(w, "txtMMSI")->font().pointSize(), 18);
    QPushButton *ok = Child<QPushButton>(w, "cmdOK");
    EXPECT_LE(ok->geometry().bottom(), w.height());
    // The whole caption shows, and the button stays clear of "Print".
    QPushButton *copy = Child<QPushButton>(w, "cmdCopy");
    EXPECT_EQ(copy->text(), QLatin1String("Copy to Clipboard"));
    EXPECT_GE(copy->width(), copy->sizeHint().width());
    EXPECT_LT(copy->geometry().right(), Child<QPushButton>(w, "cmdPrint")->geometry().left());

    Child<QPushButton>(w, "cmdCopy")->click();
    // Copying puts every line on the clipboard joined by CRLF, with a trailing CRLF, and leaves
    // the last row (25) selected.
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(Child<QListWidget>(w, "List1")->currentRow(), 25);
    ok->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A class B vessel that sent neither speed nor course, as received: both windows list "n/a",
// never 102.3 knots or 360°.
TEST_F(AisWindows, WhatWasNotSentShowsAsNotAvailable)
{
    // 1023 and 3600 are the values that mean speed and course weren't sent. The position is -1.3°
    // by 50.667° (units of 1/10000 minute divided by 600000).
    AisMessageBits bits = ClassBPosition(235900009, 1023, -780000, 30400000, 3600);
    const auto [payload, fill] = bits.Armoured();
    DispatchAISSentence(AisSentence(payload, fill), QDateTime(QDate(2025, 6, 14), QTime(13, 50)));
    // The table's size of 2 is element 0 plus the new target.
    ASSERT_EQ(AISTargets().size(), 2);
    const auto expectNotAvailable = [](QListWidget *list) {
        const QStringList lines = Lines(list);
        EXPECT_EQ(lines.filter(QStringLiteral("Heading")), QStringList{QStringLiteral("Heading   \t : n/a @ n/a")});
        EXPECT_EQ(lines.filter(QStringLiteral("n/a")).size(), 7) << "the heading and six predicted positions";
        EXPECT_TRUE(lines.filter(QStringLiteral("102.3")).isEmpty());
        EXPECT_TRUE(lines.filter(QStringLiteral("360")).isEmpty());
    };
    frmAisDetails details(AISTargets()[1]);
    expectNotAvailable(Child<QListWidget>(details, "List1"));
    frmAISSummary summary;
    // Row 0 of the summary list is table index 1, and selecting it fills List1.
    Child<QListWidget>(summary, "lstAISTargets")->setCurrentRow(0);
    expectNotAvailable(Child<QListWidget>(summary, "List1"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(AisWindows, AnAidShowsItsSummaryAlone)
{
    AISTargetRecord aid = Target(992359001, QStringLiteral("SAMPLE VIRTUAL MARK"), 50.79f, -1.24f);
    aid.MsgType = 21;
    aid.AtoNType = 22;
    frmAisDetails w(aid);
    EXPECT_EQ(Child<QListWidget>(w, "List1")->count(), 0);
    // The aid's text box holds four lines, and its details list stays empty.
    EXPECT_EQ(Child<QPlainTextEdit>(w, "txtMMSI")->toPlainText().split(u'\n').size(), 4);
    // Only the text box is in sight; the buttons lie below the window's edge.
    EXPECT_GE(Child<QPushButton>(w, "cmdCopy")->geometry().top(), w.height());
    EXPECT_LE(Child<QPlainTextEdit>(w, "txtMMSI")->geometry().bottom(), w.height());
    Child<QPushButton>(w, "cmdCopy")->click();
    // With an empty list, copying leaves the clipboard empty.
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

TEST_F(AisWindows, DetailsArePrintedBelowSixEmptyLinesAtTheMargin)
{
    const QString pdf = m_dir.filePath(QStringLiteral("details.pdf"));
    // Printing goes to the PDF until ResetToSystemDefault, which is restored before the checks so
    // that a failing check can't leave it redirected.
    Printer::PrintToPdf(pdf);
    frmAisDetails w(Target(235900002, QStringLiteral("PRINTED SHIP"), 50.5f, -1.5f));
    Child<QPushButton>(w, "cmdPrint")->click();
    Printer::ResetToSystemDefault();
    EXPECT_TRUE(m_messages.texts().isEmpty());
    const QList<PdfLine> lines = PdfLines(pdf);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].text.startsWith(QLatin1String("Name")));
    EXPECT_TRUE(lines[0].text.endsWith(QLatin1String(": PRINTED SHIP")));
    EXPECT_TRUE(lines.last().text.contains(LatitudeToText(50.5f)));
    // Every line starts at the margin, a fifteenth of the paper's width into the printable area.
    const QSizeF page = PdfPageSize(pdf);
    EXPECT_GE(lines[0].x, page.width() / 15);
    EXPECT_LT(lines[0].x, page.width() / 15 + 40);
    for (const PdfLine &line : lines)
        EXPECT_NEAR(line.x, lines[0].x, 0.5) << line.text.toStdString();
    // Six empty lines above the first: the first line stands lower than its own six line heights.
    const double lineHeight = lines[1].top - lines[0].top;
    EXPECT_GT(lines[0].top, 6 * lineHeight);
    // Printing, like copying, leaves the last row selected.
    EXPECT_EQ(Child<QListWidget>(w, "List1")->currentRow(), Child<QListWidget>(w, "List1")->count() - 1);
}

TEST_F(AisWindows, SummaryListsTargetsAndSelectsTheEarliestClosing)
{
    // The fix is 0.01° south of the first target. 0.01° of latitude is 0.6 nm, so the targets read
    // 0.6, 1.2 and 1.8 nm on 000.
    State().GPSLat = 50.7f;
    State().GPSLon = -1.3f;
    State().GPSInputOn = -1;
    AISTargetRecord a = Target(1001, QStringLiteral("FIRST"), 50.71f, -1.3f);
    AISTargetRecord b = Target(1002, QStringLiteral("SECOND"), 50.72f, -1.3f);
    AISTargetRecord c = Target(1003, QStringLiteral("  "), 50.73f, -1.3f);
    a.CPATime = 0.5f;
    b.CPATime = 0.2f;
    c.CPADistance = -12;
    c.CPATime = -1;
    // a and b keep their default CPA distance and are closing; b's 0.2 h is earlier than a's 0.5
    // h, so row 1 is chosen.
    a.CPAComputed = b.CPAComputed = c.CPAComputed = -1;
    AddTargets({a, b, c});
    frmAISSummary w;
    EXPECT_EQ(w.windowTitle(), QLatin1String("AIS Target Summary"));
    QListWidget *targets = Child<QListWidget>(w, "lstAISTargets");
    EXPECT_EQ(Lines(targets), (QStringList{
                                  QString::fromUtf8("1\t1\t000001001\tFIRST                  \t0.6 nm @000°T"),
                                  QString::fromUtf8("2\t1\t000001002\tSECOND                 \t1.2 nm @000°T"),
                                  QString::fromUtf8("3\t1\t000001003\t* name not received  \t1.8 nm @000°T"),
                              }));
    EXPECT_EQ(targets->currentRow(), 1);
    EXPECT_EQ(Lines(Child<QListWidget>(w, "List1"))[0], QLatin1String("Name\t\t : SECOND"));
    // The mark button is hidden here despite a selection made by the window itself, and the clear
    // button is hidden while no mark is on.
    EXPECT_TRUE(Child<QPushButton>(w, "cmdMarkAISPt")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(w, "cmdClear")->isHidden());
    EXPECT_EQ(
        Child<QLabel>(w, "Label1")->text(),
        QLatin1String("Index       Message Type     MMSI                Vessel Name               Range & Bearing"));

    // Choosing a line shows it and offers the mark.
    targets->setCurrentRow(0);
    // Choosing a row shows that target's details and reveals the mark button.
    EXPECT_EQ(Lines(Child<QListWidget>(w, "List1"))[0], QLatin1String("Name\t\t : FIRST"));
    EXPECT_FALSE(Child<QPushButton>(w, "cmdMarkAISPt")->isHidden());
    Child<QPushButton>(w, "cmdMarkAISPt")->click();
    // The mark takes the chosen target's position.
    EXPECT_EQ(State().AISMarkOn, -1);
    EXPECT_EQ(State().AISMarkLat, 50.71f);
    EXPECT_EQ(State().AISMarkLon, -1.3f);
    Child<QPushButton>(w, "cmdOK")->click();

    // Opened again, the mark can be cleared but a new one waits for a choice.
    State().GPSLat = 0;
    // With no fix, nothing is chosen and the list shows positions, yet the clear button is offered
    // because the mark is still on.
    State().GPSLon = 0;
    frmAISSummary again;
    EXPECT_EQ(Child<QListWidget>(again, "lstAISTargets")->currentRow(), -1) << "no fix, nothing chosen";
    EXPECT_TRUE(Lines(Child<QListWidget>(again, "lstAISTargets"))[0].endsWith(
        LatitudeToText(50.71f) + QStringLiteral("  ") + LongitudeToText(-1.3f)));
    EXPECT_FALSE(Child<QPushButton>(again, "cmdClear")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(again, "cmdMarkAISPt")->isHidden());
    Child<QPushButton>(again, "cmdClear")->click();
    // Clearing turns the mark off and hides its button again.
    EXPECT_EQ(State().AISMarkOn, 0);
    EXPECT_TRUE(Child<QPushButton>(again, "cmdClear")->isHidden());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(AisWindows, SummaryCopiesAndFollowsTargetsByMmsi)
{
    AddTargets({Target(1001, QStringLiteral("FIRST"), 50.71f, -1.3f),
                Target(1002, QStringLiteral("SECOND"), 50.72f, -1.3f),
                Target(1003, QStringLiteral("THIRD"), 50.73f, -1.3f)});
    frmAISSummary w;
    QListWidget *targets = Child<QListWidget>(w, "lstAISTargets");
    EXPECT_EQ(targets->currentRow(), -1);
    // Copying the list also selects its last row, which reveals both the mark and clear buttons.
    Child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), Lines(targets).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(targets->currentRow(), 2);
    EXPECT_EQ(Lines(Child<QListWidget>(w, "List1"))[0], QLatin1String("Name\t\t : THIRD"));
    EXPECT_FALSE(Child<QPushButton>(w, "cmdMarkAISPt")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdClear")->isHidden());
    Child<QPushButton>(w, "Command2")->click();
    // Command2 copies the detail lines of the selected target, joined by CRLF.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QLatin1String("Name\t\t : THIRD\r\nCallsign")));

    // The table changes under the open window: a line finds its target by MMSI, or nothing.
    AISTargets().removeAt(1);
    // Row 1 still holds SECOND's line, and its MMSI 1002 is found at the new index. Row 0's MMSI
    // 1001 is gone, so List1 is empty and marking does nothing.
    targets->setCurrentRow(1);
    EXPECT_EQ(Lines(Child<QListWidget>(w, "List1"))[0], QLatin1String("Name\t\t : SECOND"));
    targets->setCurrentRow(0);
    EXPECT_EQ(Child<QListWidget>(w, "List1")->count(), 0);
    Child<QPushButton>(w, "cmdMarkAISPt")->click();
    EXPECT_EQ(State().AISMarkOn, 0) << "nothing to mark";
}

TEST_F(AisWindows, EmptyTable)
{
    frmAISSummary w;
    // With only element 0 in the table, both lists stay empty.
    EXPECT_EQ(Child<QListWidget>(w, "lstAISTargets")->count(), 0);
    EXPECT_EQ(Child<QListWidget>(w, "List1")->count(), 0);
    EXPECT_TRUE(Child<QPushButton>(w, "cmdMarkAISPt")->isHidden());
    Child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

// The AIS commands on the main window as the program installs them.
class AisCommandsOnTheChart : public AisWindows {
protected:
    void SetUp() override
    {
        // The hooks are emptied before loading so that only what InstallAisCommands puts in them
        // is used. The data folder and AppDataFolder point at fresh folders under the temporary
        // dir, with a VelmoraFiles folder in the config folder.
        AisWindows::SetUp();
        ChartWindowServices() = ChartWindowHooks{};
        m_folders = {m_dir.filePath(QStringLiteral("program")), m_dir.filePath(QStringLiteral("config")),
                     m_dir.filePath(QStringLiteral("pictures"))};
        for (const QString &f : {m_folders.programFolder, m_folders.appDataFolder, m_folders.picturesFolder})
            QDir().mkpath(f);
        QDir().mkpath(m_folders.appDataFolder + QStringLiteral("/VelmoraFiles"));
        Startup().DataFolder = m_folders.programFolder;
        State().AppDataFolder = m_folders.appDataFolder;
        m_window = std::make_unique<frmChart>();
        m_window->Form_Load(m_folders);
        InstallAisCommands(*m_window);
        // Messages raised while loading are cleared, so the tests see only their own.
        m_messages.clear();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the hooks and state it was loaded with are still in
        // place.
        m_window.reset();
        ChartWindowServices() = ChartWindowHooks{};
        AisWindows::TearDown();
    }
    // Runs `action` and closes the modal window it opens, returning that window's name.
    QString OpenedBy(const std::function<void()> &action)
    {
        QString opened;
        // A zero timer fires from inside the modal dialog's own event loop, records the dialog's
        // name and rejects it so that action() returns. If no modal dialog opens, opened stays
        // empty.
        QTimer::singleShot(0, [&opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        action();
        return opened;
    }
    void RecordOpeners()
    {
        // These replace the installed openers, so an open records the window's name and the
        // selected target index instead of showing the window.
        for (const char *name : {"frmAisDetails", "frmAISSummary"})
            ChartWindowServices().OpenWindow[QString::fromLatin1(name)] = [this, name] {
                m_opened << QString::fromLatin1(name) + QStringLiteral(":%1").arg(ChartWindow().SelectedAisTarget);
            };
    }

    Folders m_folders;
    std::unique_ptr<frmChart> m_window;
    QStringList m_opened;
};

TEST_F(AisCommandsOnTheChart, WindowsOpenFromTheirCommands)
{
    // Installing the commands also sets the chart painter that draws AIS targets.
    EXPECT_TRUE(bool(m_window->findChild<ChartEngine *>()->Painters().DrawAISTargets));
    AddTargets({Target(1001, QStringLiteral("FIRST"), 50.71f, -1.3f)});
    EXPECT_EQ(OpenedBy([] { OpenWindow(QStringLiteral("frmAisDetails")); }), QLatin1String("frmAisDetails"));
    EXPECT_EQ(OpenedBy([] { OpenWindow(QStringLiteral("frmAISSummary")); }), QLatin1String("frmAISSummary"));

    // The target list stops a running replay, which stays stopped.
    Chart().SetMenuEnabled(QStringLiteral("mnuAISTargetList"), true); // as a replay's start does
    // A running replay timer stands for a replay in progress.
    Chart().SetTimerEnabled(ChartTimer::ReplayTimer, true);
    EXPECT_EQ(OpenedBy([this] { m_window->findChild<QAction *>(QStringLiteral("mnuAISTargetList"))->trigger(); }),
              QLatin1String("frmAISSummary"));
    EXPECT_FALSE(Chart().TimerEnabled(ChartTimer::ReplayTimer));

    // The label of the man-overboard position opens it while AIS input is on.
    RecordOpeners();
    QLabel *mob = m_window->findChild<QLabel *>(QStringLiteral("lblMOB"));
    ASSERT_NE(mob, nullptr);
    const auto doubleClick = [mob] {
        // A left-button double-click at (2, 2) inside the label.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), mob->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mob, &event);
    };
    // With AIS input off the double-click opens nothing; once it is on, the summary opens with
    // target 0 selected.
    doubleClick();
    EXPECT_TRUE(m_opened.isEmpty());
    State().AISInputOn = -1;
    doubleClick();
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmAISSummary:0")});
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(AisCommandsOnTheChart, HiddenTestItemShowsAnAid)
{
    QAction *decode = m_window->findChild<QAction *>(QStringLiteral("mnuDecode21"));
    ASSERT_NE(decode, nullptr);
    EXPECT_FALSE(Chart().MenuVisible(QStringLiteral("mnuDecode21")));
    // trigger() does nothing on a disabled action, so the table keeps only element 0.
    decode->trigger();
    EXPECT_EQ(AISTargets().size(), 1) << "nothing calls it while it is disabled";
    Chart().SetMenuEnabled(QStringLiteral("mnuDecode21"), true);
    decode->trigger();
    // Once enabled, the item turns AIS input on and adds a single target.
    EXPECT_EQ(State().AISInputOn, -1);
    ASSERT_EQ(AISTargets().size(), 2);
    EXPECT_EQ(AISTargets()[1].MMSI, 212190346);
}

TEST_F(AisCommandsOnTheChart, KeysWorkOnTheTargetNearestTheMarkedPoint)
{
    RecordOpeners();
    AddTargets({Target(1001, QStringLiteral("FAR"), 50.9f, -1.3f), Target(1002, QStringLiteral("NEAR"), 50.52f, -1.5f),
                Target(1003, QStringLiteral("TIE"), 50.48f, -1.5f)});
    // NEAR (index 2) and TIE (index 3) are both 0.02° of latitude from the marked point, while FAR
    // is 0.4° away.
    State().MarkedPoint = {50.5f, -1.5f};
    const auto key = [](int code) { ChartWindowServices().AisKey(code); };

    key(kAisKeyF2);
    key(kAisKeyF3);
    EXPECT_TRUE(m_opened.isEmpty()) << "no AIS data arriving: the keys do nothing";
    EXPECT_EQ(AISTargets()[2].ShowDetails, 0);

    // A running log replay counts as AIS data arriving, so the keys start acting.
    State().LogReplayOn = -1;
    key(kAisKeyF2);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmAisDetails:2")}) << "the lower index wins a tie";
    const struct {
        int key;
        int16_t AISTargetRecord::*flag;
    } toggles[] = {{kAisKeyF3, &AISTargetRecord::ShowDetails},
                   {kAisKeyF4, &AISTargetRecord::ShowHistory},
                   {kAisKeyF5, &AISTargetRecord::ShowPredicted},
                   {kAisKeyF6, &AISTargetRecord::ShowHeadingVector}};
    // Each key flips one flag of the nearest target only: the first press sets -1 and the second
    // sets 0. Its neighbours keep 0.
    for (const auto &t : toggles) {
        SCOPED_TRACE(t.key);
        key(t.key);
        EXPECT_EQ(AISTargets()[2].*t.flag, -1);
        EXPECT_EQ(AISTargets()[1].*t.flag, 0);
        EXPECT_EQ(AISTargets()[3].*t.flag, 0);
        key(t.key);
        EXPECT_EQ(AISTargets()[2].*t.flag, 0);
    }
    AISTargets()[2].ShowHistory = 1; // anything but true becomes true
    key(kAisKeyF4);
    EXPECT_EQ(AISTargets()[2].ShowHistory, -1);

    // With no target F2 opens nothing; the double-click opens the blank element 0.
    ResetAISTargets();
    m_opened.clear();
    key(kAisKeyF2);
    EXPECT_TRUE(m_opened.isEmpty());
    key(kAisDoubleClick);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmAisDetails:0")});
}

TEST_F(AisCommandsOnTheChart, LabelSwitchesOfEveryTarget)
{
    AddTargets({Target(1, QStringLiteral("A"), 50.5f, -1.5f), Target(2, QStringLiteral("B"), 50.6f, -1.5f)});
    AISTargets()[1].ShowDetails = -1;
    // With AIS input off the targets keep their flags, but the menu tick and the saved setting are
    // still turned off.
    DisableAISDetails();
    EXPECT_EQ(AISTargets()[1].ShowDetails, -1) << "no AIS data arriving: the targets keep theirs";
    EXPECT_FALSE(Chart().MenuChecked(QStringLiteral("mnuShowAISDetails")));
    EXPECT_EQ(Configuration().ShowAISDetails, 0);
    State().AISInputOn = -1;
    // With AIS input on, every target is set, including one already on, and the menu and setting
    // follow.
    EnableAISDetails();
    EXPECT_EQ(AISTargets()[1].ShowDetails, -1);
    EXPECT_EQ(AISTargets()[2].ShowDetails, -1);
    EXPECT_TRUE(Chart().MenuChecked(QStringLiteral("mnuShowAISDetails")));
    EXPECT_EQ(Configuration().ShowAISDetails, -1);
    DisableAISDetails();
    // Disabling with AIS input on clears every target's flag.
    EXPECT_EQ(AISTargets()[2].ShowDetails, 0);
}

} // namespace
