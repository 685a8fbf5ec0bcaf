// The upload windows driven by their control names, writing through a socat pseudo-terminal
// that plays the receiver: the sentences arrive in order, byte for byte, one per Timer1 tick
// (the ticks driven here); the Magellan hand-on first; a hostile GPX gives one sentence per
// waypoint; gpsbabel reads what arrived as the same waypoints; an upload the port did not take
// is said.

#include "instruments/frmRouteFileUpload.h"
#include "instruments/SerialPoll.h"
#include "instruments/frmSingwayup.h"
#include "instruments/frmWayFileUpload.h"
#include "instruments/MarshallComms.h"
#include "instruments/QtSerialLayer.h"
#include "platform/Beep.h"
#include "platform/FileDialogs.h"
#include "records/ConfigurationRecord.h"

#include "InstrumentsTestSupport.h"
#include "PtySupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace velmora::test {
namespace {

// The sentence the receiver should get for the DOVER waypoint when names are sent at GPS type "1".
// Several tests compare bytes against it, so any change to formatting or checksum shows up in
// every one of them.
const QByteArray kDover = "$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n";
// Windows at GPS type "3" write this as soon as they open, or once a route file is loaded. Tests
// read it off first so that later reads begin at the waypoint sentences.
const QByteArray kHandOn = "$PMGNCMD,HANDON*70\r\n";

// The body goes in as raw bytes, not escaped. Entities such as &#13; in a name therefore reach the
// GPX reader undecoded, and the hostile-name test relies on that.
QByteArray Gpx(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
           body + "</gpx>\n";
}
// The latitude and longitude are inserted as the text given, and the name is not escaped, so
// callers can pass markup or entities on purpose.
QByteArray Wpt(const char *lat, const char *lon, const QByteArray &name)
{
    return QByteArray("<wpt lat=\"") + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></wpt>\n";
}
// Same shape as Wpt but for route points. An empty name gives an empty name element, and the route
// list is expected to leave that point out.
QByteArray Rtept(const char *lat, const char *lon, const QByteArray &name)
{
    return QByteArray("<rtept lat=\"") + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></rtept>\n";
}
// 50°25.41'N 1°18.11'W and two neighbours, in decimal degrees of six places.
const char *const kDoverLat = "50.423500";
// Worked: 0.423500 × 60 = 25.41 minutes and 0.301833 × 60 ≈ 18.11 minutes. That is why kDover
// carries 5025.41,N and 00118.11,W.
const char *const kDoverLon = "-1.301833";

// Looks the control up by object name. A missing one records a non-fatal failure naming it and
// returns null, and callers use the result without checking.
template <typename T>
T *Find(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// setCurrentRow alone does not emit itemClicked. The signal is emitted by hand so the window's
// click handler runs as it would for a user's click.
void Choose(QListWidget *list, int row)
{
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
}

// Each test gets a fresh pseudo-terminal pair, a serial layer, a home folder, captured message
// texts and a beep counter. SetUp wires these into the program's shared serial and platform hooks.
class Uploads : public ::testing::Test {
protected:
    // Port 0 is pointed at the pseudo-terminal before the layer is installed and the port opened.
    // OpenCommPort(0, 4) must return 1, or every upload in the test has nowhere to write.
    void SetUp() override
    {
        if (!m_pty.Started())
            GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
        SetSerialPortPath(0, m_pty.Device());
        SetSerialLayer(&m_layer);
        Configuration().GPSPort = 0;
        // As GPS input leaves it: the uploads write to the port and open nothing.
        ASSERT_EQ(OpenCommPort(0, 4), 1);
        // The windows list files from these folders; mkpath also succeeds when a folder already
        // exists.
        QDir().mkpath(Waypoints());
        QDir().mkpath(Routes());
        // The handler captures this fixture, so TearDown resets it before the fixture's members go
        // away.
        Beeps::SetHandler([this] { ++m_beeps; });
    }
    // All three hooks are cleared so that no later test reaches this fixture's destroyed layer,
    // counter or dialog answer.
    void TearDown() override
    {
        SetSerialLayer(nullptr);
        Beeps::SetHandler({});
        FileDialogs::SetOpenHandler({});
    }

    // The tests use types "1", "2" and "3". As the cases show, they differ in how names are cut
    // and whether the hand-on is sent.
    static void SetGpsType(const char *type) { Configuration().GPSType.setText(QString::fromLatin1(type)); }
    // The folder is a sibling of the tracks folder, reached through "/../" without normalising the
    // path.
    QString Waypoints() const { return m_home.TracksFolder() + QStringLiteral("/../Waypoints"); }
    QString Routes() const { return m_home.TracksFolder() + QStringLiteral("/../Routes"); }
    // What the receiver got, waiting for `expected`'s length.
    QByteArray Received(const QByteArray &expected) { return m_pty.Receive(int(expected.size())); }
    // Asks for one more byte with a short wait. An empty result means the receiver got nothing
    // after what the test already read.
    void ExpectQuiet() { EXPECT_EQ(m_pty.Receive(1, 150), QByteArray()); }
    // The path is captured by value, so the handler outlives the argument. std::nullopt plays a
    // cancelled dialog.
    void AnswerFileDialog(const std::optional<QString> &path)
    {
        FileDialogs::SetOpenHandler([path](QWidget *, const FileRequest &) { return path; });
    }

    InstrumentsHome m_home;
    PtyPair m_pty;
    QtSerialLayer m_layer;
    // Collects the texts the windows would show as messages, in order. Tests compare and clear it.
    ScriptedMessages m_messages;
    int m_beeps = 0;
};

// Each case sets the type, then builds a new window, chooses the file, uploads and drives three
// ticks by hand so the timing is deterministic.
TEST_F(Uploads, AWaypointFileGoesOutOneSentenceATick)
{
    WriteBytes(Waypoints() + QStringLiteral("/Solent.gpx"),
               Gpx(Wpt(kDoverLat, kDoverLon, "DOVER") + Wpt("50.5", "-1.25", "Old Pier (S)") +
                   Wpt("-33.8568", "151.2153", "St Pete's")));
    // numbers selects Optnumbers; sentences holds the bytes expected on each tick, in list order.
    struct Case {
        const char *type;
        bool numbers;
        QList<QByteArray> sentences;
    };
    // Type "1" keeps spaces and punctuation, type "2" keeps the first six letters or digits in
    // capitals, and numbers follow list position as 0001 onward. Worked: 33.8568 S gives 0.8568 ×
    // 60 ≈ 51.41, so 3351.41,S, and 151.2153 E gives 0.2153 × 60 ≈ 12.92, so 15112.92,E.
    const QList<Case> cases = {
        {"1", false,
         {kDover, "$GPWPL,5030.00,N,00115.00,W,Old Pier (S)*61\r\n", "$GPWPL,3351.41,S,15112.92,E,St Pete's*2D\r\n"}},
        {"2", false,
         {kDover, "$GPWPL,5030.00,N,00115.00,W,OLDPIE*41\r\n", "$GPWPL,3351.41,S,15112.92,E,STPETE*59\r\n"}},
        {"1", true,
         {"$GPWPL,5025.41,N,00118.11,W,0001*57\r\n", "$GPWPL,5030.00,N,00115.00,W,0002*58\r\n",
          "$GPWPL,3351.41,S,15112.92,E,0003*59\r\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.numbers ? " numbers" : " names"));
        SetGpsType(c.type);
        frmWayFileUpload window;
        auto *upload = Find<QPushButton>(window, "cmdUpload");
        auto *timer = Find<QTimer>(window, "Timer1");
        auto *list = Find<QListWidget>(window, "List1");
        // Upload stays disabled until a file is chosen, and names are the default choice in this
        // window.
        EXPECT_FALSE(upload->isEnabled());
        EXPECT_TRUE(Find<QRadioButton>(window, "optnames")->isChecked());
        Choose(Find<QListWidget>(window, "File1"), 0);
        ASSERT_EQ(list->count(), 3);
        // The list shows degrees, minutes and hundredths split by points, with longitude degrees
        // padded to three digits.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("50.25.41N,001.18.11W : DOVER"));
        if (c.numbers)
            Find<QRadioButton>(window, "Optnumbers")->click();
        upload->click();
        // The click only starts the 500 ms timer and disables Upload; nothing is written until a
        // tick runs.
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 500);
        EXPECT_FALSE(upload->isEnabled());
        for (int k = 0; k < 3; ++k) {
            // Each tick selects row k, then writes that row's sentence.
            window.Timer1_Timer();
            EXPECT_EQ(list->currentRow(), k);
            EXPECT_EQ(Received(c.sentences[k]), c.sentences[k]);
        }
        // After the third tick the timer has stopped and the completion message was shown.
        // Clearing the messages lets the next case's comparison start empty.
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral(" Waypoint transfer complete ")});
        m_messages.clear();
        ExpectQuiet();
    }
}

TEST_F(Uploads, MagellanHearsTheHandOnFirstAndCancelStopsTheTransfer)
{
    WriteBytes(Waypoints() + QStringLiteral("/a.b.gpx"),
               Gpx(Wpt(kDoverLat, kDoverLon, "Dover") + Wpt("50.5", "-1.25", "Two") + Wpt("50.6", "-1.2", "Three")));
    SetGpsType("3");
    frmWayFileUpload window;
    // The hand-on is written when the window is built.
    EXPECT_EQ(Received(kHandOn), kHandOn) << "before any file is chosen";
    // The chosen file is the one read, not "a.gpx".
    Choose(Find<QListWidget>(window, "File1"), 0);
    ASSERT_EQ(Find<QListWidget>(window, "List1")->count(), 3);
    Find<QPushButton>(window, "cmdUpload")->click();
    window.Timer1_Timer();
    // At type "3" the name is sent in capitals, so "Dover" goes out as DOVER in a PMGNWPL
    // sentence.
    const QByteArray first = "$PMGNWPL,5025.41,N,00118.11,W,W,0,DOVER,,*78\r\n";
    EXPECT_EQ(Received(first), first);
    // Cancel stops the timer after one sentence, so the other two waypoints are never written and
    // no completion message appears.
    Find<QPushButton>(window, "cmdCancel")->click();
    EXPECT_FALSE(Find<QTimer>(window, "Timer1")->isActive());
    ExpectQuiet();
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(Uploads, HostileNamesGiveOneSentenceEachThatGpsbabelReadsBack)
{
    WriteBytes(Waypoints() + QStringLiteral("/hostile.gpx"),
               Gpx(Wpt(kDoverLat, kDoverLon, "A&#13;&#10;$PMGNCMD,DELETE,WAYPOINTS*00&#13;&#10;B") +
                   Wpt("50.5", "-1.25", "Star*,Comma") + Wpt("50.6", "-1.2", "$*,")));
    SetGpsType("1");
    frmWayFileUpload window;
    Choose(Find<QListWidget>(window, "File1"), 0);
    Find<QPushButton>(window, "cmdUpload")->click();
    QByteArray all;
    for (int k = 0; k < 3; ++k) {
        window.Timer1_Timer();
        // Takes whatever one tick wrote, up to 1000 bytes within the wait, so an injected extra
        // sentence would be seen in the same read.
        const QByteArray line = m_pty.Receive(1000, 300);
        EXPECT_EQ(line.count('$'), 1) << line.toStdString();
        EXPECT_TRUE(line.endsWith("\r\n"));
        all += line;
    }
    EXPECT_EQ(all.count('\n'), 3);
    // The control characters, '$', ',' and '*' are removed and the letters and digits kept in
    // order.
    EXPECT_TRUE(all.contains(",APMGNCMDDELETEWAYPOINTS00B*"));
    EXPECT_TRUE(all.contains(",StarComma*"));
    EXPECT_TRUE(all.contains(",0003*")) << "a name of nothing sendable goes out as its number";

    // The received bytes are written to a file and read with gpsbabel's NMEA reader. Its unicsv
    // output goes to standard output.
    const QString path = m_home.TracksFolder() + QStringLiteral("/received.nmea");
    WriteBytes(path, all);
    const std::optional<QByteArray> csv =
        RunOracle(QStringLiteral("gpsbabel"), {QStringLiteral("-i"), QStringLiteral("nmea"), QStringLiteral("-f"), path,
                                               QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                                               QStringLiteral("-")});
    ASSERT_TRUE(csv);
    const QList<QByteArray> rows = csv->trimmed().split('\n');
    // Four rows: a header plus one per waypoint, showing the receiver would parse exactly three
    // waypoints.
    ASSERT_EQ(rows.size(), 4) << csv->toStdString();
    EXPECT_EQ(SplitCsvLine(QString::fromLatin1(rows[1]).trimmed()).value(3),
              QStringLiteral("APMGNCMDDELETEWAYPOINTS00B"));
    // 50.5 went out as 5030.00 and must read back as 50.5 within 1e-6.
    EXPECT_NEAR(SplitCsvLine(QString::fromLatin1(rows[2]).trimmed()).value(1).toDouble(), 50.5, 1e-6);
}

TEST_F(Uploads, FilesWithoutWaypointsOrUnreadable)
{
    WriteBytes(Waypoints() + QStringLiteral("/good.gpx"), Gpx(Wpt(kDoverLat, kDoverLon, "DOVER")));
    WriteBytes(Waypoints() + QStringLiteral("/none.gpx"), Gpx(""));
    WriteBytes(Waypoints() + QStringLiteral("/torn.gpx"), "<gpx><wpt lat=");
    SetGpsType("1");
    frmWayFileUpload window;
    auto *files = Find<QListWidget>(window, "File1");
    auto *list = Find<QListWidget>(window, "List1");
    auto *upload = Find<QPushButton>(window, "cmdUpload");
    // The rows are taken as good, none and torn, the names' alphabetical order.
    ASSERT_EQ(files->count(), 3);
    // A well-formed file with no waypoints lists nothing and leaves Upload disabled.
    Choose(files, 1); // none.gpx
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(upload->isEnabled());
    // The truncated file yields one message naming it.
    Choose(files, 2); // torn.gpx: the reader's message, and nothing to send
    EXPECT_EQ(list->count(), 0);
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("torn.gpx")));
    m_messages.clear();
    Choose(files, 0);
    EXPECT_TRUE(upload->isEnabled());
    // Once enabled by good.gpx, Upload stays enabled after choosing the empty file. The tick then
    // reports there is nothing to send, and nothing is written.
    Choose(files, 1);
    upload->click();
    window.Timer1_Timer();
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Nothing to transfer")});
    ExpectQuiet();
}

TEST_F(Uploads, GoToThePortGpsInputOpenedThoughTheSettingsNameAnother)
{
    // GPS input opened port 0; "Configure GPS" has since stored port 3, taken up at the next enable.
    SetGpsInputPort(0, 4);
    // The settings now name port 3, but the send must still go to port 0, which is the
    // pseudo-terminal.
    Configuration().GPSPort = 3;
    SetGpsType("1");
    // The destination texts use the list's point-separated form; the window converts them to NMEA
    // minutes.
    const DestinationTexts destination = [] { return std::pair{QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W")}; };
    // Held in a QPointer because the window deletes itself after sending, and the tests check that
    // through isNull.
    QPointer<frmSingwayup> window = ShowSingleWaypointUpload(destination, nullptr);
    Find<QLineEdit>(*window, "txtdestname")->setText(QStringLiteral("DOVER"));
    Find<QPushButton>(*window, "Command1")->click();
    EXPECT_EQ(Received(kDover), kDover);
    // Resets the shared SerialPoll state this test changed before the next test runs.
    SerialPoll() = {};
}

TEST_F(Uploads, TheSingleWaypointIsTheOpenersDestinationAtOk)
{
    QString lat = QStringLiteral("50.25.41N");
    QString lon = QStringLiteral("001.18.11W");
    // Captures lat and lon by reference, so assigning them later changes what the window reads at
    // OK.
    const DestinationTexts destination = [&] { return std::pair{lat, lon}; };
    struct Case {
        const char *type;
        const char *identity;
        QByteArray sentence;
    };
    // "99" is the name the window starts with and is sent unchanged. Type "2" keeps the first
    // eight capitals here, and type "3" keeps lower case.
    const Case cases[] = {
        {"1", "DOVER", kDover},
        {"1", "99", "$GPWPL,5025.41,N,00118.11,W,99*56\r\n"},
        {"2", "WESTPIERHEAD", "$GPWPL,5025.41,N,00118.11,W,WESTPIER*4D\r\n"},
        {"3", "dover", "$PMGNWPL,5025.41,N,00118.11,W,W,0,dover,,*58\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identity);
        SetGpsType(c.type);
        QPointer<frmSingwayup> window = ShowSingleWaypointUpload(destination, nullptr);
        if (QByteArray(c.type) == "3") {
            EXPECT_EQ(Received(kHandOn), kHandOn);
        }
        auto *name = Find<QLineEdit>(*window, "txtdestname");
        EXPECT_EQ(name->text(), QStringLiteral("99"));
        name->setText(QString::fromLatin1(c.identity));
        Find<QPushButton>(*window, "Command1")->click();
        EXPECT_EQ(Received(c.sentence), c.sentence);
        // Runs the pending deferred deletes so the window's own deletion after sending is visible
        // to the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closed after sending";
    }
    EXPECT_EQ(m_beeps, 0);

    // Refusals beep and leave the window open: a blank identity, an empty or dotless destination.
    SetGpsType("1");
    QPointer<frmSingwayup> window = ShowSingleWaypointUpload(destination, nullptr);
    auto *name = Find<QLineEdit>(*window, "txtdestname");
    auto *ok = Find<QPushButton>(*window, "Command1");
    // Four refusals follow: a blank name, then an empty latitude, a latitude with no point, and
    // the longitude "001.". Each beeps once and writes nothing.
    name->setText(QStringLiteral("   "));
    ok->click();
    name->setText(QStringLiteral("X"));
    lat.clear();
    ok->click();
    lat = QStringLiteral("5025N");
    ok->click();
    lat = QStringLiteral("50.25.41N");
    lon = QStringLiteral("001.");
    ok->click();
    EXPECT_EQ(m_beeps, 4);
    EXPECT_TRUE(window->isVisible());
    ExpectQuiet();
    // The destination is read at OK, not when the window opened.
    lon = QStringLiteral("001.18.11W");
    name->setText(QStringLiteral("DOVER"));
    ok->click();
    EXPECT_EQ(Received(kDover), kDover);
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // Keys outside the identity's characters beep and are dropped.
    window = ShowSingleWaypointUpload(destination, nullptr);
    name = Find<QLineEdit>(*window, "txtdestname");
    name->clear();
    m_beeps = 0;
    // '-', '$' and ',' are refused with one beep each. Letters of either case, digits and spaces
    // are kept.
    QTest::keyClicks(name, QStringLiteral("A-$b @9,"));
    EXPECT_EQ(name->text(), QStringLiteral("Ab @9"));
    EXPECT_EQ(m_beeps, 3);
    // This window sent nothing and would stay open, so it is closed by hand.
    window->close();
}

TEST_F(Uploads, ARouteGoesOutAsWaypointsOneATick)
{
    // The route reader gathers the points of a route without a name into the file's unnamed
    // route, which takes the file's title.
    const QString file = Routes() + QStringLiteral("/Solent.route.gpx");
    WriteBytes(file, Gpx("<rte>\n" + Rtept("50.7", "-1.1", "Only") + "</rte>\n<rte><name>Round the Island</name>\n" +
                         Rtept(kDoverLat, kDoverLon, "DOVER") + Rtept("50.5", "-1.25", "") +
                         Rtept("50.6", "-1.2", "Three") + "</rte>\n"));
    SetGpsType("3");
    // The window asks for a file while it is being built, so the answer must be set before
    // construction.
    AnswerFileDialog(file);
    frmRouteFileUpload window;
    EXPECT_EQ(Received(kHandOn), kHandOn) << "once a file with routes is open";
    auto *routes = Find<QListWidget>(window, "lstRoutes");
    auto *points = Find<QListWidget>(window, "lstRoutePoints");
    auto *timer = Find<QTimer>(window, "Timer1");
    ASSERT_EQ(routes->count(), 2);
    // The unnamed route is listed under the title "Solent" from the file name "Solent.route.gpx",
    // ahead of the named route.
    EXPECT_EQ(routes->item(0)->text(), QStringLiteral("Solent"));
    EXPECT_EQ(routes->item(1)->text(), QStringLiteral("Round the Island"));
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(),
              QStringLiteral("Multiple routes in this file. Click on a route name to select"));
    EXPECT_EQ(points->count(), 1) << "the first route is chosen at load";
    // Unlike the waypoint-file window, neither choice starts checked, and the first tick below
    // still sends the name.
    EXPECT_FALSE(Find<QRadioButton>(window, "optnames")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(window, "Optnumbers")->isChecked());

    Choose(routes, 1);
    ASSERT_EQ(points->count(), 2) << "the unnamed point is not sent";
    EXPECT_EQ(points->item(0)->text(), QStringLiteral("DOVER\t50.25.41N, 001.18.11W"));
    Find<QPushButton>(window, "cmdUpload")->click();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    window.Timer1_Timer();
    EXPECT_EQ(points->currentRow(), 0);
    const QByteArray one = "$PMGNWPL,5025.41,N,00118.11,W,W,0,DOVER,,*78\r\n";
    EXPECT_EQ(Received(one), one);
    // Numbers chosen during the transfer apply from the next sentence: the third point is 0002.
    Find<QRadioButton>(window, "Optnumbers")->click();
    window.Timer1_Timer();
    // The numbers follow list rows, and the unnamed point is not listed, so the route's third
    // point takes 0002. Worked: 50.6 gives 5036.00 and -1.2 gives 00112.00,W.
    const QByteArray third = "$PMGNWPL,5036.00,N,00112.00,W,W,0,0002,,*3D\r\n";
    EXPECT_EQ(Received(third), third);
    EXPECT_EQ(points->currentRow(), 1);
    EXPECT_FALSE(timer->isActive()) << "the last point stops the transfer";
    EXPECT_TRUE(m_messages.texts().isEmpty()) << "no message at the end of a route";

    // Another route chosen during a transfer starts again at its first point.
    Find<QPushButton>(window, "cmdUpload")->click();
    window.Timer1_Timer();
    const QByteArray numbered = "$PMGNWPL,5025.41,N,00118.11,W,W,0,0001,,*33\r\n";
    EXPECT_EQ(Received(numbered), numbered);
    // Choosing route 0 mid-transfer resets to that route's first point. Its only point, 50.7 and
    // -1.1, goes out as 5042.00 and 00106.00 as 0001, and it ends the transfer.
    Choose(routes, 0);
    window.Timer1_Timer();
    const QByteArray only = "$PMGNWPL,5042.00,N,00106.00,W,W,0,0001,,*38\r\n";
    EXPECT_EQ(Received(only), only);
    EXPECT_FALSE(timer->isActive());
    Find<QPushButton>(window, "cmdCancel")->click();
    ExpectQuiet();
}

TEST_F(Uploads, ARouteFileOpenedLaterKeepsThePointsUntilARouteIsChosen)
{
    const QString file = Routes() + QStringLiteral("/Dover.gpx");
    WriteBytes(file, Gpx("<rte><name>Out</name>\n" + Rtept(kDoverLat, kDoverLon, "DOVER") + "</rte>\n"));
    const QString empty = Routes() + QStringLiteral("/Empty.gpx");
    WriteBytes(empty, Gpx(Wpt("50.5", "-1.25", "NotARoute")));
    SetGpsType("3");
    // The dialog is cancelled when the window loads, so no routes are listed and no hand-on is
    // written.
    AnswerFileDialog(std::nullopt);
    {
        // Cancelled at load: nothing listed, no hand-on, and Upload has nothing to send.
        frmRouteFileUpload window;
        EXPECT_EQ(Find<QListWidget>(window, "lstRoutes")->count(), 0);
        Find<QPushButton>(window, "cmdUpload")->click();
        window.Timer1_Timer();
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Nothing to transfer")});
        m_messages.clear();
        ExpectQuiet();
    }
    SetGpsType("1");
    AnswerFileDialog(file);
    frmRouteFileUpload window;
    AnswerFileDialog(empty);
    // The menu action is found by object name and opens the next answer, a file with no routes.
    window.findChild<QAction *>(QStringLiteral("mnuOpenRoute"))->trigger();
    auto *points = Find<QListWidget>(window, "lstRoutePoints");
    EXPECT_EQ(Find<QListWidget>(window, "lstRoutes")->count(), 0);
    ASSERT_EQ(points->count(), 1);
    // The routes list is emptied, but the points loaded from Dover.gpx stay in their load-time
    // form, unlike the tab-separated form a clicked route shows.
    EXPECT_EQ(points->item(0)->text(), QStringLiteral("DOVER:  (50.25.41N,001.18.11W)"));
    Find<QPushButton>(window, "cmdUpload")->click();
    window.Timer1_Timer();
    EXPECT_EQ(Received(kDover), kDover);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The receiver's end closed during an upload: each window stops at the sentence the port
// refused and says so, the file and route uploads with how many waypoints went out; the file
// upload closes as it does when done, the route upload stays open to send again. A hand-on
// command the port refused, and a port GPS input never opened, are said as well.
TEST_F(Uploads, AnUploadThePortDidNotTakeIsSaid)
{
    // Port 0 is named COM1 in messages. Writes after Kill are expected to fail with EIO, shown in
    // the local encoding through strerror.
    const QString refused = QStringLiteral("Nothing was sent: port COM1 could not be written: ")
                            + QString::fromLocal8Bit(std::strerror(EIO)) + u'.';
    // Closes port 0 before restarting the pseudo-terminal and reopening, so the port writes to a
    // live receiver again. It also clears messages so the next block's check starts empty.
    const auto receiverBack = [this] {
        SioDone(0);
        ASSERT_TRUE(m_pty.Start());
        ASSERT_EQ(OpenCommPort(0, 4), 1);
        m_messages.clear();
    };
    const DestinationTexts destination = [] { return std::pair{QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W")}; };
    SetGpsType("1");
    {
        SCOPED_TRACE("single waypoint");
        QPointer<frmSingwayup> window = ShowSingleWaypointUpload(destination, nullptr);
        Find<QLineEdit>(*window, "txtdestname")->setText(QStringLiteral("DOVER"));
        // The receiver goes away before OK. The window still closes as after a send and shows only
        // the refusal.
        m_pty.Kill();
        Find<QPushButton>(*window, "Command1")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closed as after a send";
        EXPECT_EQ(m_messages.texts(), QStringList{refused});
        receiverBack();
    }
    WriteBytes(Waypoints() + QStringLiteral("/Solent.gpx"),
               Gpx(Wpt(kDoverLat, kDoverLon, "DOVER") + Wpt("50.5", "-1.25", "Two") + Wpt("50.6", "-1.2", "Three")));
    {
        SCOPED_TRACE("waypoint file");
        frmWayFileUpload window;
        Choose(Find<QListWidget>(window, "File1"), 0);
        Find<QPushButton>(window, "cmdUpload")->click();
        window.Timer1_Timer();
        EXPECT_EQ(Received(kDover), kDover);
        // One sentence arrived, so the failing second tick reports 1 of 3 and ends the dialog as
        // Rejected.
        m_pty.Kill();
        window.Timer1_Timer();
        EXPECT_FALSE(Find<QTimer>(window, "Timer1")->isActive());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_EQ(m_messages.texts(), QStringList{refused + QStringLiteral(" 1 of 3 waypoints were sent.")});
        receiverBack();
    }
    const QString file = Routes() + QStringLiteral("/Out.gpx");
    WriteBytes(file, Gpx("<rte><name>Out</name>\n" + Rtept(kDoverLat, kDoverLon, "DOVER") +
                         Rtept("50.5", "-1.25", "Two") + "</rte>\n"));
    AnswerFileDialog(file);
    {
        SCOPED_TRACE("route");
        frmRouteFileUpload window;
        auto *timer = Find<QTimer>(window, "Timer1");
        Find<QPushButton>(window, "cmdUpload")->click();
        window.Timer1_Timer();
        EXPECT_EQ(Received(kDover), kDover);
        // The window stays open after the refusal, and the next Upload starts again at DOVER.
        m_pty.Kill();
        window.Timer1_Timer();
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(m_messages.texts(), QStringList{refused + QStringLiteral(" 1 of 2 waypoints were sent.")});
        receiverBack();
        // Upload again sends the route from its first point.
        Find<QPushButton>(window, "cmdUpload")->click();
        window.Timer1_Timer();
        EXPECT_EQ(Received(kDover), kDover);
        EXPECT_TRUE(m_messages.texts().isEmpty());
    }
    {
        SCOPED_TRACE("hand-on");
        SetGpsType("3");
        // The hand-on is written while the type "3" window is built, so the refusal is reported
        // during construction.
        m_pty.Kill();
        frmWayFileUpload window;
        EXPECT_EQ(m_messages.texts(), QStringList{refused});
        receiverBack();
    }
    {
        SCOPED_TRACE("a port GPS input never opened");
        SetGpsType("1");
        // Closes port 0 without reopening it. The send then reports that the port is not open, and
        // the receiver gets nothing.
        SioDone(0);
        QPointer<frmSingwayup> window = ShowSingleWaypointUpload(destination, nullptr);
        Find<QLineEdit>(*window, "txtdestname")->setText(QStringLiteral("DOVER"));
        Find<QPushButton>(*window, "Command1")->click();
        EXPECT_EQ(m_messages.texts(),
                  QStringList{QStringLiteral("Nothing was sent: port COM1 could not be written: it is not open.")});
        ExpectQuiet();
    }
}

} // namespace
} // namespace velmora::test
