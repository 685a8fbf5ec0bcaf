// The program's commands as the user reaches them: the main window with every subsystem's
// commands installed on it, each menu item and toolbar button opening exactly its own window,
// once.

#include "InstallCommands.h"

#include "ChartWindowTestSupport.h"
#include "FakeSerialLayer.h"
#include "TestSupport.h"
#include "mainwindow/frmChart.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "records/CalculationRecords.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "[\"" << list.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
QT_END_NAMESPACE

namespace velmora {
namespace {

// Notes every window that shows itself (by object name, else class) and closes it at once, so a
// modal one returns to the command that opened it.
class ShownWindows : public QObject {
public:
    ShownWindows(QStringList &opened, const QWidget *chart) : m_opened(opened), m_chart(chart)
    {
        qApp->installEventFilter(this);
    }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow() || widget == m_chart)
            return false;
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            return false;
        m_opened << (widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                    : widget->objectName());
        // Closed as the user closes it (a progress window takes that as Stop); a window that
        // refuses is put away all the same, so nothing waits on it.
        QTimer::singleShot(0, widget, [widget] {
            widget->close();
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
            widget->hide();
        });
        return false;
    }

private:
    QStringList &m_opened;
    const QWidget *m_chart;
};

// The names asked for that nobody registered, as the window openers log them.
QStringList &Unregistered()
{
    static QStringList names;
    return names;
}
QtMessageHandler &PreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}
void NoteUnregistered(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "velmora.windows") == 0)
        Unregistered() << text;
    else if (PreviousHandler())
        PreviousHandler()(type, context, text);
}

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        Unregistered().clear();
        PreviousHandler() = qInstallMessageHandler(NoteUnregistered);
        // The sample area, as the program seeds it on a fresh home.
        ASSERT_TRUE(test::SeedSampleHome(m_home, m_folders));

        const auto cancelled = [](QWidget *, const FileRequest &) -> std::optional<QString> { return std::nullopt; };
        m_previousOpen = FileDialogs::SetOpenHandler(cancelled);
        m_previousSave = FileDialogs::SetSaveHandler(cancelled);
        m_previousFolder = FileDialogs::SetFolderHandler(cancelled);
        m_previousPrinter = Printer::SetChooseHandler([this](QWidget *) {
            m_opened << QStringLiteral("printer dialog");
            return false;
        });

        m_chart = std::make_unique<frmChart>();
        InstallSubsystemCommands(*m_chart);
        m_chart->Form_Load(m_folders);
        m_chart->show();
        // Every registered window records that it was asked for in place of showing.
        auto &openers = ChartWindowServices().OpenWindow;
        for (auto opener = openers.begin(); opener != openers.end(); ++opener)
            opener.value() = [this, name = opener.key()] { m_opened << name; };
        m_shown = std::make_unique<ShownWindows>(m_opened, m_chart.get());
        Settle();
        m_opened.clear();
    }
    void TearDown() override
    {
        m_shown.reset();
        m_chart.reset();
        Settle();
        FileDialogs::SetOpenHandler(m_previousOpen);
        FileDialogs::SetSaveHandler(m_previousSave);
        FileDialogs::SetFolderHandler(m_previousFolder);
        Printer::SetChooseHandler(m_previousPrinter);
        ChartWindowServices() = ChartWindowHooks{};
        qInstallMessageHandler(PreviousHandler());
        // Every window a command asks for has an owner that registered it.
        EXPECT_EQ(Unregistered(), QStringList());
    }

    // Lets the windows that showed close, and those that close themselves go.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QAction *Item(const QString &name) const { return m_chart->findChild<QAction *>(name); }

    // Chooses a menu item whatever its greying: what is under test is where the item leads, and
    // the command's own checks decide the rest.
    void Choose(QAction *item)
    {
        item->setEnabled(true);
        item->trigger();
        Settle();
    }

    // Opens a toolbar group and clicks one of its buttons ("cmdFile(5)").
    void Click(const QString &button)
    {
        auto *opener = m_chart->findChild<QPushButton *>(button.section(u'(', 0, 0) + QStringLiteral("(0)"));
        auto *command = m_chart->findChild<QPushButton *>(button);
        ASSERT_TRUE(opener && command) << button.toStdString();
        opener->click();
        command->click();
        Settle();
    }

    static void LayRoute()
    {
        const GpxWaypoint points[] = {{50.5f, -1.5f, QStringLiteral("A"), {}, {}},
                                      {50.7f, -1.4f, QStringLiteral("B"), {}, {}}};
        const float speeds[] = {5.0f, 5.0f};
        MakeRouteCurrent(points, speeds);
    }
    static void SetResults(int upper) { RouteResultText() = QStringList(upper + 1, QStringLiteral("line")); }

    QTemporaryDir m_home;
    Folders m_folders;
    test::ScriptedMessages m_messages;
    test::FakeSerialLayer m_serial;
    FileDialogs::Handler m_previousOpen, m_previousSave, m_previousFolder;
    Printer::ChooseHandler m_previousPrinter;
    QStringList m_opened;
    std::unique_ptr<frmChart> m_chart;
    std::unique_ptr<ShownWindows> m_shown;
};

// One menu item or toolbar button: what is set up before it is chosen, the windows it opens in
// order, and, for a switch, the check of what it switched.
struct Command {
    const char *what; // "mnuWindEnter", or a toolbar button "cmdFile(5)"
    std::function<void()> before;
    QStringList windows;
    std::function<bool()> switched;
};

TEST_F(WholeProgram, EachMenuItemAndToolbarButtonOpensItsOwnWindowOnce)
{
    const auto route = [] { LayRoute(); };
    const auto results = [] { SetResults(6); };
    const auto one = [](const char *window) { return QStringList{QLatin1String(window)}; };
    const auto pdf = one("frmPDFReader");
    const Command commands[] = {
        // The menu commands that open windows, in the order of their table.
        {"mnuSelectChartVisually", {}, one("frmLoadChart"), {}},
        {"mnuSelectPrinter", {}, one("printer dialog"), {}},
        {"mnuFilWayLoad", {}, one("frmLoadWay"), {}},
        {"mnuwaychoose", {}, one("frmLoadWay"), {}},
        {"mnuFileWayPoints", {}, one("frmWaySave"), {}},
        {"mnuWaySave", {}, one("frmWaySave"), {}},
        {"mnuSaveCOG", {}, one("frmCOGToWayExport"), {}},
        {"mnuLoadExistRoute", {}, one("frmRouteLoad"), {}},
        {"mnuLoadExistingRoute", {}, one("frmRouteLoad"), {}},
        {"mnuExportRoutesCompound", {}, one("frmCompoundExport"), {}},
        {"mnuFileDelTrack", {}, one("frmTrackDelete"), {}},
        {"mnuFileWayDelete", {}, one("frmdeleteWay"), {}},
        {"mnuFileRouteDelete", {}, one("frmDeleteRoute"), {}},
        {"mnuFileCOGExport", results, one("frmCOGexport"), {}},
        {"mnuCOGToGoogle", results, {}, [this] { return m_messages.inputs().size() == 1; }},
        {"mnuRouteExportGoogle", {}, one("frmGoogleRouteExport"), {}},
        {"mnuGoogleTrackExport", {}, one("frmGoogleTrackSelect"), {}},
        {"mnuWayPtsToGoogle", {}, one("frmGoogleWayPtExport"), {}},
        {"mnuhistPlot", {}, one("frmTrackSelect"), {}},
        {"mnuremovehistplot", [] { State().TrackPlotOn = -1; }, {}, [] { return State().TrackPlotOn == 0; }},
        {"mnuMouseWayPoint", {}, {}, [] { return State().RouteByClickOn == -1; }},
        {"mnucalcrte", route, one("frmcalcroute"), {}},
        {"mnuRouteOptimise", route, one("frmRouteOptDeparture"), {}},
        {"mnuCalcCOG", {}, one("frmCalcCOG"), {}},
        {"mnuCalcMOB", {}, one("frmCalcMOB"), {}},
        {"mnuLastRouteResults", results, one("frmresults"), {}},
        {"mnuRouteResultsReview", {}, one("frmroutehistory"), {}},
        {"mnurtegpsupload", {}, one("frmRouteFileUpload"), {}},
        {"mnuTidesCalculate", {}, one("frmVelmoraTides"), {}},
        {"mnuWindEnter", {}, one("frmWind"), {}},
        {"mnuUserEntered", [] { Configuration().UserEnteredWind = 0; }, {},
         [] { return Configuration().UserEnteredWind == -1; }},
        {"mnuWindGribImport", {}, one("frmGribImport"), {}},
        {"mnuViewSmartMet", {}, one("frmViewSmartMet"), {}},
        {"mnuWindTrueApp", {}, one("frmTrueAppWind"), {}},
        {"mnuGoToWaypoint", {}, one("frmWayFileLocate"), {}},
        {"mnuwayedit", {}, one("frmWayPointEdit"), {}},
        {"mnuwaycopy", {}, one("frmWayPointCopy"), {}},
        {"mnuWayCreateNew", {}, one("frmNewWay"), {}},
        {"mnuWayMouse", {}, {}, [] { return ChartWindow().MouseMode == MouseModeWaypointEntry; }},
        {"mnuSearchWrecks", {}, one("frmWreckFilter"), {}},
        {"mnuUserWrecks", {}, one("frmUserSites"), {}},
        {"mnuConfigProgram", {}, one("frmConfigureWrecks"), {}},
        {"mnuHelpManual", {}, pdf, {}},
        {"mnuHelpOverView", {}, pdf, {}},
        {"mnuMouseandKeyboard", {}, pdf, {}},
        {"mnuHelpToolBar", {}, pdf, {}},
        {"mnuHelpWaypoints", {}, pdf, {}},
        {"mnuHelGPSAISUseage", {}, pdf, {}},
        {"mnuQuickHelp", {}, one("frmQuickInstructions"), {}},
        {"mnuAbout", {}, one("frmAbout"), {}},
        {"mnuConverttoGPX", {}, one("frmConvertWayToGPX"), {}},
        {"mnuConvertRouteToGPX", {}, one("frmConvertRouteToGPX"), {}},
        {"mnuDiamondsEdit", {}, one("frmEditDiamond"), {}},
        // Other items of the main window that open a window.
        {"mnudate", {}, one("frmtimdat"), {}},
        {"mnuRouteSave", route, one("frmRouteSave"), {}},
        {"mnuSaveCurrentRoute", route, one("frmRouteSave"), {}},
        {"mnuRouteWaypoints", {}, one("frmRouteWayPoints"), {}},
        // The subsystems' own items.
        {"mnuDiverRoute", route, one("frmDiverRoute"), {}},
        {"mnutrackoff", [] { State().TrackPlotOn = -1; }, {}, [] { return State().TrackPlotOn == 0; }},
        {"mnuGPSReplay", {}, one("frmNMEAReplay"), {}},
        {"mnuAISReplay", {}, one("frmNMEAReplay"), {}},
        {"mnuAISTargetList", {}, one("frmAISSummary"), {}},
        {"mnugpswaypointupload", {}, one("frmWayFileUpload"), {}},
        {"mnugpscomment", {}, one("frmGPSComment"), {}},
        {"mnugpsdisplay", {}, one("frmgpsdetail"), {}},
        {"mnuGPSAISConfig", {}, one("frmGPSConfig"), {}},
        // The toolbar buttons that run those commands.
        {"cmdFile(1)", {}, one("frmLoadChart"), {}},
        {"cmdFile(2)", {}, one("frmRouteLoad"), {}},
        {"cmdFile(3)", route, one("frmRouteSave"), {}},
        {"cmdFile(4)", {}, one("frmLoadWay"), {}},
        {"cmdFile(5)", {}, one("frmGribImport"), {}},
        {"cmdFile(6)", {}, one("frmCompoundExport"), {}},
        {"cmdFile(8)", {}, one("frmUserSites"), {}},
        {"cmdRoute(1)", route, one("frmcalcroute"), {}},
        {"cmdRoute(7)", {}, one("frmRouteWayPoints"), {}},
        {"cmdRoute(8)", {}, {}, [] { return State().RouteByClickOn == -1; }},
        {"cmdRoute(10)", {}, one("frmCalcMOB"), {}},
        {"cmdRoute(13)", {}, one("frmWayPointEdit"), {}},
        {"cmdTimeDate(1)", {}, one("frmtimdat"), {}},
        {"cmdSettings(1)", {}, one("frmConfigureWrecks"), {}},
        {"cmdSettings(2)", {}, one("frmGPSConfig"), {}},
        {"cmdWrecks(2)", {}, one("frmWreckFilter"), {}},
    };
    for (const Command &command : commands) {
        const QString what = QLatin1String(command.what);
        SCOPED_TRACE(command.what);
        // Each starts from the same chart: no route, no results, no track drawn, the mouse
        // laying route points, no route by clicking at waypoints.
        ClearRoute(RouteLegs());
        RouteResultText().clear();
        State().RouteByClickOn = 0;
        ChartWindow().MouseMode = MouseModeRouteCreation;
        m_chart->SetMenuChecked(QStringLiteral("mnuMouseWayPoint"), false);
        m_chart->SetMenuChecked(QStringLiteral("mnuWayMouse"), false);
        if (command.before)
            command.before();
        Settle();
        m_opened.clear();
        m_messages.clear();

        if (what.startsWith(QLatin1String("cmd"))) {
            Click(what);
        } else {
            QAction *item = Item(what);
            ASSERT_NE(item, nullptr);
            Choose(item);
        }
        EXPECT_EQ(m_opened, command.windows);
        if (command.switched) {
            EXPECT_TRUE(command.switched());
        }
    }
}

// Whatever the item, choosing it once opens one window at most: no item has two owners.
TEST_F(WholeProgram, NoItemOfTheMainWindowOpensMoreThanOneWindow)
{
    QList<QPointer<QAction>> items;
    for (QAction *item : m_chart->findChildren<QAction *>())
        items << item;
    ASSERT_GT(items.size(), 200);
    QPointer<QAction> exit;
    for (const QPointer<QAction> &item : items) {
        if (!item || item->menu())
            continue;
        // Exit closes the window that holds the rest: it comes last.
        if (item->objectName() == QLatin1String("mnuExit")) {
            exit = item;
            continue;
        }
        SCOPED_TRACE(item->objectName().toStdString());
        m_opened.clear();
        Choose(item);
        EXPECT_LE(m_opened.size(), 1) << m_opened.join(u' ').toStdString();
    }
    ASSERT_TRUE(exit);
    m_opened.clear();
    Choose(exit);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(m_chart->isVisible());
}

} // namespace
} // namespace velmora
