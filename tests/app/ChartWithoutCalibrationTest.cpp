// The whole program on a home whose chart has no calibration: the area database gone, or the
// stored chart missing from the catalogue. The start goes on to an empty chart window; from there
// every key, toolbar button and menu item, and a GPS fix with the view centred on it, leave the
// program running, the chart's lack is told once, and neither the area database nor the stored
// chart changes.

#include "WholeProgramFixture.h"

#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "instruments/InputSwitching.h"
#include "instruments/TrackArrays.h"

#include <QFile>
#include <QPointer>
#include <QTest>

namespace velmora::test {
namespace {

struct BrokenHome {
    const char *name;
    bool databaseMissing;  // else the stored chart is one the catalogue does not hold
    int16_t mouseAttached; // -1 mouse, 0 touch input
};

void PrintTo(const BrokenHome &home, std::ostream *out)
{
    *out << home.name;
}

class ChartWithoutCalibration : public WholeProgram, public ::testing::WithParamInterface<BrokenHome> {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        const BrokenHome &home = GetParam();
        const QString charts = m_folders.programFolder + QStringLiteral("/Charts/");
        ConfigurationRecord record = DefaultConfiguration(m_folders.programFolder, m_folders.programFolder);
        record.MouseAttached = home.mouseAttached;
        record.CentreOnGPS = -1;
        m_database = charts + QStringLiteral("Sample Chart.l35");
        if (home.databaseMissing) {
            ASSERT_TRUE(QFile::rename(m_database, m_database + QStringLiteral(".old")));
            m_database += QStringLiteral(".old");
        } else {
            record.ChartPath.setText(charts + QStringLiteral("7777-1"));
        }
        ASSERT_TRUE(SaveConfiguration(m_folders.appDataFolder, record));
        m_databaseBytes = ReadBytes(m_database);
        m_chartPath = record.ChartPath.text();
        // As a fresh start finds them: no chart read yet.
        ChartCatalogue().clear();
        CurrentChart() = ChartRecord{};
        PixelsPerDegreeLon() = 0;

        StartProgram();
        ASSERT_TRUE(m_chart->isVisible());
        // A waypoint chosen to be located; the start's own reports are not the commands'.
        ChartWindowServices().OpenWindow[QStringLiteral("frmWayFileLocate")] = [this] {
            m_opened << QStringLiteral("frmWayFileLocate");
            State().GoToPosition = {50.75f, -1.25f};
        };
        m_messages.clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_chart->isVisible());
        EXPECT_LE(ChartReports(), 1) << m_messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(ReadBytes(m_database), m_databaseBytes);
        EXPECT_EQ(QFile::exists(m_folders.programFolder + QStringLiteral("/Charts/Sample Chart.l35")),
                  !GetParam().databaseMissing);
        EXPECT_EQ(ReadConfigurationFile(m_folders.appDataFolder).record.ChartPath.text(), m_chartPath);
        WholeProgram::TearDown();
    }

    int ChartReports() const
    {
        int count = 0;
        for (const QString &text : m_messages.texts())
            count += text.startsWith(QStringLiteral("Error in Chart File\r\n")) ? 1 : 0;
        return count;
    }
    // A command may switch the input; the next one runs in the input under test again.
    void KeepInput() { Configuration().MouseAttached = GetParam().mouseAttached; }

    QString m_database;
    QByteArray m_databaseBytes;
    QString m_chartPath;
};

TEST_P(ChartWithoutCalibration, EveryKeyAndMouseGestureOfTheChartView)
{
    QList<int> keys;
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys << key;
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys << key;
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        keys << key;
    keys << Qt::Key_Backspace << Qt::Key_Return << Qt::Key_Escape << Qt::Key_PageUp << Qt::Key_PageDown
         << Qt::Key_End << Qt::Key_Home << Qt::Key_Left << Qt::Key_Up << Qt::Key_Right << Qt::Key_Down
         << Qt::Key_Insert << Qt::Key_Delete << Qt::Key_Equal << Qt::Key_Plus << Qt::Key_Minus << Qt::Key_NumberSign;
    QWidget *view = m_chart->View();
    for (const int key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(view, Qt::Key(key));
        Settle();
        KeepInput();
    }
    // Key I centres on the marked point: the first command that needs the calibration.
    EXPECT_EQ(ChartReports(), 1);

    QWidget *surface = m_chart->View()->viewport();
    const QPoint middle = surface->rect().center();
    QTest::mouseMove(surface, middle);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, middle);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, middle + QPoint(20, 20));
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, middle);
    Settle();
    EXPECT_EQ(ChartReports(), 1);
}

TEST_P(ChartWithoutCalibration, EveryToolbarButton)
{
    QStringList buttons;
    for (const QPushButton *button : m_chart->findChildren<QPushButton *>()) {
        const QString name = button->objectName();
        if (name.startsWith(QLatin1String("cmd")) && name.contains(u'(') && !name.endsWith(QLatin1String("(0)")))
            buttons << name;
    }
    ASSERT_GT(buttons.size(), 40);
    buttons.sort();
    for (const QString &button : buttons) {
        SCOPED_TRACE(button.toStdString());
        Click(button);
        KeepInput();
    }
    // The Zoom group's "Out a Chart" keeps the touch cursor's place, which needs the calibration.
    EXPECT_EQ(ChartReports(), 1);
}

TEST_P(ChartWithoutCalibration, EveryMenuAndPopupItem)
{
    QList<QPointer<QAction>> items;
    for (QAction *item : m_chart->findChildren<QAction *>())
        items << item;
    ASSERT_GT(items.size(), 200);
    for (const QPointer<QAction> &item : items) {
        if (!item || item->menu() || item->objectName() == QLatin1String("mnuExit"))
            continue;
        SCOPED_TRACE(item->objectName().toStdString());
        Choose(item);
        KeepInput();
    }
    // Add Route Point and Locate a Waypoint Mark at least need the calibration.
    EXPECT_EQ(ChartReports(), 1);
}

TEST_P(ChartWithoutCalibration, AGpsFixWithTheViewCentredOnIt)
{
    // The user turns GPS input on and lets the log window go with its name as it stands.
    InstrumentSwitches().RunGpsLog = [] { return PortSetupOutcome{true, QString()}; };
    const int port = Configuration().GPSPort;
    m_serial.port(port);
    Choose(Item(QStringLiteral("mnuGPSattach")));
    ASSERT_EQ(State().GPSInputOn, -1) << m_messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(Configuration().CentreOnGPS, -1);

    const qsizetype before = TrackPoints().size();
    m_serial.port(port).received +=
        (Sentence(QStringLiteral("GPRMC,100000.00,A,5045.0000,N,00115.0000,W,4.0,195.2,140625,,")) + QStringLiteral("\r\n"))
            .toLatin1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrackPoints().size() > before; }, 5000));
    EXPECT_FLOAT_EQ(State().GPSLat, 50.75f);
    // The view follows the fix at the poll's next refresh, twenty ticks on.
    State().CommsTickCount = 21;
    EXPECT_TRUE(QTest::qWaitFor([] { return State().CommsTickCount < 21; }, 5000));
    Settle();

    Choose(Item(QStringLiteral("mnuPosGpsDisconnect")));
    EXPECT_EQ(State().GPSInputOn, 0);
}

INSTANTIATE_TEST_SUITE_P(Homes, ChartWithoutCalibration,
                         ::testing::Values(BrokenHome{"DatabaseMissingMouse", true, -1},
                                           BrokenHome{"DatabaseMissingTouch", true, 0},
                                           BrokenHome{"ChartNotInCatalogueMouse", false, -1},
                                           BrokenHome{"ChartNotInCatalogueTouch", false, 0}),
                         [](const ::testing::TestParamInfo<BrokenHome> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
