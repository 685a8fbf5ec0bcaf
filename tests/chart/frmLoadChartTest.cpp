/*
 * Tests the chart selection window against a small data folder built afresh for each test. The
 * fixture writes two sea areas as SQLite area files, a stray text file and a thumbnail image for
 * W-2 into a temporary Charts folder. It points the configuration at West Coast and chart W-1,
 * reads the catalogue and settings, then shows the window. Each test finds widgets by object name,
 * drives them as a user would and checks the lists, the chosen chart, the configuration left
 * behind on OK, Cancel or close, and the CSV export. Messages the window shows are caught in
 * m_messages, so a test can check that none appeared or read the one that did.
 */
#include "chart/ChartThumbnail.h"
#include "chart/frmLoadChart.h"
#include "chart/ReadDataBases.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"

#include "AreaFixture.h"
#include "ChartUiFixture.h"
#include "DamagedPictures.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Collects the item texts in row order, so a whole list compares as one QStringList.
QStringList Items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Each test gets its own folder, a configuration reset to defaults and a new window, so no test
// sees what another chose or wrote.
class LoadChartWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Charts must exist before the area files and the image are written into it; ASSERT in
        // SetUp stops the test before the window is built.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("Charts"));
        Startup().DataFolder = m_dir.path();
        // Resetting to a default record first keeps the settings of an earlier test out; the three
        // fields set next make West Coast and W-1 the chart in use.
        Configuration() = ConfigurationRecord{};
        Configuration().SeaAreaName.setText(u"West Coast");
        Configuration().ChartPath.setText(m_dir.path() + "/Charts/W-1");
        Configuration().ChartFileName.setText(u"W-1");
        // Catalogue order differs from name order.
        test::WriteArea(charts("West Coast.l35"),
                        {test::ChartsTable({
                            {1, "Western Approaches", "W-1", 150000, 10, "TS", 2011.0305, 51, 0, 50, 1000, -3, 0, -1, 1200},
                            {2, "Harbour, West", "W-2", 12500, 50, "TS", 2012.1, 50.8, 0, 50.6, 1000, -1.8, 0, -1.4, 1200},
                            {3, "O'Neill Bay", "W-3", 25000, 30, "TS", 2013.5, 50.9, 0, 50.3, 1000, -1.9, 0, -1.1, 1200},
                        })},
                        test::AreaFormat::Sqlite);
        // The second area has a lower-case name and an upper-case extension; it is still listed,
        // and listed first, although plain character-code order would put "West Coast" first.
        test::WriteArea(charts("east side.L35"),
                        {test::ChartsTable({{1, "Eastern", "E-1", 50000, 10, "TS", 2000.0, 52, 0, 51, 1000, 1, 0, 2, 1200}})},
                        test::AreaFormat::Sqlite);
        // Not an area file: the area list expects exactly two entries, so this file must be left
        // out.
        test::WriteBytes(charts("notes.txt"), "not an area");
        // Only W-2 gets an image; the thumbnail tests check for this yellow.
        test::WriteChartImage(charts("W-2.tif"), Qt::yellow, {150, 120});
        // The catalogue and settings are read before the window is built, and the window opens on
        // what they hold.
        ReadChartsTable();
        ReadChartSettings();
        m_window = std::make_unique<frmLoadChart>();
        m_window->show();
    }
    QString charts(const QString &name) const { return m_dir.filePath("Charts/" + name); }
    // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value;
    // a missing widget still fails the test.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = m_window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Members are destroyed in reverse order, so the window goes first and the folder it reads is
    // removed last.
    QTemporaryDir m_dir;
    test::ScriptedMessages m_messages;
    std::unique_ptr<frmLoadChart> m_window;
};

TEST_F(LoadChartWindow, OpensOnTheAreaInUse)
{
    EXPECT_EQ(m_window->windowTitle(), "Select Chart");
    auto *areas = child<QListWidget>("lstAreas");
    EXPECT_EQ(Items(areas), (QStringList{"east side", "West Coast"}));
    EXPECT_EQ(areas->currentItem()->text(), "West Coast");
    EXPECT_EQ(Items(child<QListWidget>("ListResults")),
              (QStringList{"Western Approaches", "Harbour, West", "O'Neill Bay"}));
    // OK stays disabled until a chart is chosen.
    EXPECT_FALSE(child<QPushButton>("cmdOK")->isEnabled());
    EXPECT_TRUE(child<QLabel>("lblInstructions")->text().startsWith("The sea areas installed on your PC"));

    // The area click lists the area in name order; letters typed in the list do nothing.
    areas->setCurrentRow(0);
    // The area click changes the configuration's sea area at once, before OK.
    EXPECT_EQ(Configuration().SeaAreaName.text(), "east side");
    EXPECT_EQ(Items(child<QListWidget>("ListResults")), QStringList{"Eastern"});
    QTest::keyClicks(areas, "W");
    EXPECT_EQ(areas->currentRow(), 0);
    areas->setCurrentRow(1);
    EXPECT_EQ(Items(child<QListWidget>("ListResults")),
              (QStringList{"Harbour, West", "O'Neill Bay", "Western Approaches"}));
    EXPECT_TRUE(m_messages.messages().isEmpty());
}

TEST_F(LoadChartWindow, TypingChoosesAChartAndShowsItsDetails)
{
    auto *thumbnail = child<ChartThumbnail>("GdViewer1");
    // Typing alone, with no click on Search, chooses a chart.
    QTest::keyClicks(child<QLineEdit>("searchTxt"), "wes");
    // "wes" first occurs in the catalogue's first chart.
    EXPECT_EQ(m_window->ChosenChartNumber(), "W-1");
    // Matching ignores case: "HARBOUR" finds "Harbour, West".
    child<QLineEdit>("searchTxt")->setText("HARBOUR");
    EXPECT_EQ(child<QLabel>("lblChartNumber")->text(), "W-2");
    EXPECT_EQ(child<QLineEdit>("txtScale")->text(), "12500");
    // The selection line carries the name without its comma.
    EXPECT_EQ(m_window->SelectionLine(), "2,Harbour West,W-2");
    EXPECT_EQ(m_window->ChosenChartPath(), m_dir.path() + "/Charts/W-2");
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isEnabled());
    EXPECT_EQ(thumbnail->ThumbnailImage().pixelColor(2, 2), QColor(Qt::yellow));
    // A chart without thumbnail keeps the one on show; so does one whose thumbnail is cut short,
    // of which Qt would hand back the top.
    child<QLineEdit>("searchTxt")->setText("neill");
    EXPECT_EQ(child<QLabel>("lblChartNumber")->text(), "W-3");
    EXPECT_EQ(thumbnail->ThumbnailImage().pixelColor(2, 2), QColor(Qt::yellow));
    // A truncated image is written for W-3; moving to another chart and back makes the window read
    // it afresh.
    test::WriteBytes(charts("W-3.tif"), test::DetailedJpeg().left(3000));
    child<QLineEdit>("searchTxt")->setText("western");
    child<QLineEdit>("searchTxt")->setText("neill");
    EXPECT_EQ(child<QLabel>("lblChartNumber")->text(), "W-3");
    EXPECT_EQ(thumbnail->ThumbnailImage().pixelColor(2, 2), QColor(Qt::yellow));
    EXPECT_TRUE(m_messages.messages().isEmpty());
}

TEST_F(LoadChartWindow, SearchTakesAnyCharacterAsItself)
{
    auto *search = child<QLineEdit>("searchTxt");
    auto *results = child<QListWidget>("ListResults");
    struct Case {
        const char *typed;
        QStringList listed;
    };
    // "%" and "_" find nothing, so they are matched as themselves and not as wildcards; an empty
    // text lists the whole area in name order, and blanks around "west" are dropped.
    for (const Case &c : {Case{"o'neill", {"O'Neill Bay"}}, Case{"", {"Harbour, West", "O'Neill Bay", "Western Approaches"}},
                          Case{"%", {}}, Case{"_", {}}, Case{"  west ", {"Harbour, West", "Western Approaches"}}}) {
        search->setText(QString::fromUtf8(c.typed));
        child<QPushButton>("btnSearch")->click();
        EXPECT_EQ(Items(results), c.listed) << c.typed;
    }
    EXPECT_TRUE(m_messages.messages().isEmpty()) << m_messages.texts().join('|').toStdString();
    // A click on a found chart finds that chart, and Clear Search lists the area again.
    search->setText("o'neill");
    child<QPushButton>("btnSearch")->click();
    results->setCurrentRow(0);
    EXPECT_EQ(m_window->ChosenChartNumber(), "W-3");
    // Command1 is the Clear Search button.
    child<QPushButton>("Command1")->click();
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(results->count(), 3);
}

TEST_F(LoadChartWindow, OkMakesTheChosenChartTheChartInUse)
{
    // Clicking another area and back lists West Coast in name order, so row 0 is Harbour, West.
    child<QListWidget>("lstAreas")->setCurrentRow(0);
    child<QListWidget>("lstAreas")->setCurrentRow(1);
    child<QListWidget>("ListResults")->setCurrentRow(0); // name order: Harbour, West
    child<QPushButton>("cmdOK")->click();
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_TRUE(m_window->OkPressed());
    const ConfigurationRecord &c = Configuration();
    EXPECT_EQ(c.ChartPath.text(), m_dir.path() + "/Charts/W-2");
    EXPECT_EQ(c.ChartFileName.text(), "W-2");
    // OK sets the stream area to the chosen chart's area too.
    EXPECT_EQ(c.StreamAreaName.text(), "West Coast");
    EXPECT_EQ(CurrentChart().chartNumber, "W-2");
    EXPECT_EQ(ChartCatalogue().size(), 3);
}

TEST_F(LoadChartWindow, LeavingWithoutOkPutsTheConfigurationBack)
{
    const ConfigurationRecord before = Configuration();
    auto *areas = child<QListWidget>("lstAreas");
    areas->setCurrentRow(0);
    // The configuration now names east side, which has one chart; after Cancel the catalogue must
    // hold West Coast's three again.
    ReadChartsTable(); // as if something had read the other area meanwhile
    EXPECT_EQ(ChartCatalogue().size(), 1);
    // Clear Search does not make the area clicked the one to return to.
    child<QPushButton>("Command1")->click();
    child<QListWidget>("ListResults")->setCurrentRow(0);
    child<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(m_window->result(), QDialog::Rejected);
    EXPECT_EQ(Configuration(), before);
    EXPECT_EQ(ChartCatalogue().size(), 3) << "the catalogue of the area in use is read again";

    // Closing by the window's own means restores it too.
    m_window = std::make_unique<frmLoadChart>();
    m_window->show();
    child<QListWidget>("lstAreas")->setCurrentRow(0);
    m_window->close();
    EXPECT_EQ(Configuration(), before);
}

TEST_F(LoadChartWindow, CatalogueCsvIsQuotedAndAppended)
{
    // German formatting would write decimal commas; the expected file has points, so the export
    // does not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    child<QListWidget>("lstAreas")->setCurrentRow(1);
    const ConfigurationRecord before = Configuration();
    // Two exports give the header once and the lines twice: the second export appends without a
    // new header.
    child<QPushButton>("cmdGenerateCSV")->click();
    child<QPushButton>("cmdGenerateCSV")->click();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Configuration(), before) << "the export chooses no chart";

    const QByteArray header = "iD,name,number,chartScale,tSArea,issueDate,upperLat,upperPixels,lowerLat,lowerPixels,"
                              "leftLon,leftPixels,rightLon,rightPixels\r\n";
    // Rows are in name order with ids counted from 1, a name holding a comma is quoted, and
    // 2011.0305 is written as 2011.031.
    const QByteArray lines = "1,\"Harbour, West\",W-2,12500,West Coast,2012.1,50.8,0,50.6,1000,-1.8,0,-1.4,1200\r\n"
                             "2,O'Neill Bay,W-3,25000,West Coast,2013.5,50.9,0,50.3,1000,-1.9,0,-1.1,1200\r\n"
                             "3,Western Approaches,W-1,150000,West Coast,2011.031,51,0,50,1000,-3,0,-1,1200\r\n";
    EXPECT_EQ(test::ReadBytes(m_dir.filePath("West Coast.csv")), header + lines + lines);

    // On a full disk the lines are cut short: the file keeps the exports that were whole and
    // the user is told.
    const QByteArray whole = header + lines + lines;
    // The limit leaves 40 bytes beyond the two whole exports, fewer than a third needs, so that
    // export is cut short.
    const auto shown = test::RunWithFileSizeLimit(whole.size() + 40, [&] {
        m_messages.clear();
        child<QPushButton>("cmdGenerateCSV")->click();
        return m_messages.texts().join(u'|').toUtf8();
    });
    // An empty optional means the callback returned nothing to check.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->startsWith("An error occurred nothing was saved \n")) << shown->toStdString();
    EXPECT_EQ(test::ReadBytes(m_dir.filePath("West Coast.csv")), whole);
}

} // namespace
} // namespace velmora
