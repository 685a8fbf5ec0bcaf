// The whole program started on a sea area whose database cannot be used: gone, crafted to run a
// query of its own (a view that never ends, waits on a long count or joins a table with itself
// without end; a generated column that takes long over every row; more rows than any area), or a
// Jet file whose damage its reader finds. The start comes up within seconds with its memory
// bounded, and the file is said once, naming it and why; a catalogue visit says it again, once.

#include "WholeProgramFixture.h"

#include "chart/ReadDataBases.h"
#include "chart/frmLoadChart.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace velmora::test {
namespace {

// The resident memory of this process, in bytes.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// Keeps the largest resident memory seen while it lives. A start that reads rows without end
// would take the machine's memory, and one that waits without end would never return: past
// either limit the test program ends at once, saying which.
class Watchdog {
public:
    Watchdog() : m_base(ResidentBytes()), m_peak(m_base)
    {
        m_thread = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_done) {
                const qint64 now = ResidentBytes();
                m_peak = std::max<qint64>(m_peak, now);
                if (now - m_base > kKillGrowth || std::chrono::steady_clock::now() - start > kKillTime) {
                    std::fprintf(stderr, "The start grew its memory by %lld MB or ran past %lld s: ended.\n",
                                 (long long)((now - m_base) >> 20), (long long)kKillTime.count());
                    ::_exit(3);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }
    qint64 growth() const { return m_peak - m_base; }

private:
    static constexpr qint64 kKillGrowth = qint64(800) << 20;
    static constexpr std::chrono::seconds kKillTime{120};
    const qint64 m_base;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

QString Endless(const QString &select) { return "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) " + select; }

// max() of `count` copies of `inner`: a cheap expression SQLite works through term by term.
QString ManyTimes(const QString &inner, int count)
{
    return QStringLiteral("max(") + QStringList(count, inner).join(u',') + u')';
}

struct CraftedArea {
    const char *name;
    QString sql; // run on the sample area's database
    const char *title;
    QString why; // the refusal's reason, after "is refused: "
};

void PrintTo(const CraftedArea &area, std::ostream *out)
{
    *out << area.name;
}

const QString kChartColumns = QStringLiteral(
    "chartName, chartNumber, chartScale, rank, TSArea, issueDate, UpperLat, UpperPixels, LowerLat, LowerPixels, "
    "LeftLon, LeftPixels, rightLon, RightPixels");

const QString kChartDeclarations = QStringLiteral(
    "chartName TEXT, chartNumber TEXT, chartScale REAL, rank INTEGER, TSArea TEXT, issueDate REAL, UpperLat REAL, "
    "UpperPixels REAL, LowerLat REAL, LowerPixels REAL, LeftLon REAL, LeftPixels REAL, rightLon REAL, RightPixels REAL");

// The charts table made again with the sample's rows, each `copies` times, and the generated
// columns `generated` (iD among them) before its others. The rows are stored first and the
// columns written into the table's definition after, as a crafted file can hold them: SQLite would
// compute every generated column of each row it stores.
QString ChartsWithGeneratedColumns(const QString &generated, int copies)
{
    return QStringLiteral("CREATE TEMP TABLE chart_rows AS SELECT * FROM charts; DROP TABLE charts; "
                          "CREATE TABLE charts (%1); INSERT INTO charts SELECT %2 FROM temp.chart_rows, "
                          "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT %3) SELECT n FROM c); "
                          "PRAGMA writable_schema = ON; "
                          "UPDATE sqlite_master SET sql = 'CREATE TABLE charts (%4, %1)' WHERE name = 'charts';")
        .arg(kChartDeclarations, kChartColumns)
        .arg(copies)
        .arg(generated);
}

QList<CraftedArea> CraftedAreas()
{
    // Every row's iD takes 100 x 100 x 20 terms; 20,000 rows take far longer than the bound.
    const QString slowId = ManyTimes(ManyTimes(ManyTimes(QStringLiteral("rank"), 20), 100), 100);
    // Each column refers to the one before ten times: the iD's program would be 10^9 instructions.
    QString chain;
    for (int k = 1; k <= 8; ++k) {
        chain += QStringLiteral("g%1 INTEGER AS (%2), ")
                     .arg(k)
                     .arg(ManyTimes(k == 1 ? QStringLiteral("rank") : QStringLiteral("g%1").arg(k - 1), 10));
    }
    return {
        {"a view charts over an endless recursive query",
         "ALTER TABLE charts RENAME TO chart_rows; CREATE VIEW charts AS " + Endless("SELECT chart_rows.* FROM c, chart_rows;"),
         "Read Area Charts from Database", "\"charts\" in it is a view, not a table, and only tables are read"},
        {"a view charts whose rows wait on a long count",
         "ALTER TABLE charts RENAME TO chart_rows; CREATE VIEW charts AS SELECT * FROM chart_rows WHERE (" +
             Endless("SELECT count(*) FROM c") + ") > 0;",
         "Read Area Charts from Database", "\"charts\" in it is a view, not a table, and only tables are read"},
        {"a view Wrecks that joins the wrecks with themselves",
         "ALTER TABLE wrecks RENAME TO wreck_rows; CREATE VIEW Wrecks AS SELECT a.* FROM wreck_rows a, wreck_rows b, "
         "wreck_rows c, wreck_rows d;",
         "Read wrecks from Database", "\"Wrecks\" in it is a view, not a table, and only tables are read"},
        {"a table charts whose iD is a generated column that takes long",
         ChartsWithGeneratedColumns("iD INTEGER AS (" + slowId + ")", 5000), "Read Area Charts from Database",
         "a read of it was still running after 5 s and was stopped"},
        {"a table charts whose iD is a generated column of a program without end",
         ChartsWithGeneratedColumns(chain + "iD INTEGER AS (" + ManyTimes(QStringLiteral("g8"), 10) + ")", 1),
         "Read Area Charts from Database",
         QStringLiteral("a read of it needs more than %1 instructions, or more memory than is free")
             .arg(kStatementInstructionLimit)},
        {"a table wrecks of more rows than the bound",
         "INSERT INTO wrecks (iD, wreck_id, name, latitude, longitude, wreck_category, obstruction_category, status, "
         "classification) SELECT 1000 + n, 'X' || n, 'Crafted', 50.5, -1.5, 1, 0, 500, 1 FROM (WITH RECURSIVE c(n) AS "
         "(SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT 200000) SELECT n FROM c);",
         "Read wrecks from Database", QStringLiteral("a read of it returned more than %1 rows").arg(kStatementRowLimit)},
    };
}

// The whole program on the sample home, started by the test once it has changed the home.
class StartOnAChangedHome : public WholeProgram {
protected:
    void SetUp() override { SeedHome(); }
};

class CraftedAreaStart : public StartOnAChangedHome, public ::testing::WithParamInterface<CraftedArea> {};

TEST_P(CraftedAreaStart, ComesUpWithinSecondsAndSaysTheFileOnce)
{
    ASSERT_FALSE(HasFatalFailure());
    const QString database = m_folders.programFolder + QStringLiteral("/Charts/Sample Chart.l35");
    ASSERT_TRUE(RunOracle(QStringLiteral("sqlite3"), {database}, GetParam().sql.toUtf8()));

    QElapsedTimer clock;
    clock.start();
    qint64 growth = 0;
    {
        const Watchdog watchdog;
        StartProgram();
        growth = watchdog.growth();
    }
    EXPECT_LT(clock.elapsed(), kStatementTimeLimitMs + 10000);
    EXPECT_LT(growth, qint64(300) << 20);
    ASSERT_EQ(m_messages.messages().size(), 1) << m_messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(m_messages.messages()[0].title, QLatin1String(GetParam().title));
    EXPECT_EQ(m_messages.texts()[0],
              QStringLiteral("3035 = The database '%1' is refused: %2.").arg(database, GetParam().why));
    EXPECT_TRUE(m_chart->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Crafted, CraftedAreaStart, ::testing::ValuesIn(CraftedAreas()));

// The area database as a Jet file whose damage makes two columns of its diamonds alike (one byte
// of "dirM6" made "5"): the copy's statement fails on the file, so the start says once that the
// file is damaged, with what the copy found, and never that something cannot be written.
TEST_F(StartOnAChangedHome, ADamagedJetFileIsSaidOnceAsDamaged)
{
    ASSERT_FALSE(HasFatalFailure());
    const auto table = [](const char *name, const QStringList &columns, const QJsonArray &row) {
        QJsonArray definitions;
        for (const QString &column : columns)
            definitions.append(QJsonArray{column, column.startsWith(u"chart") ? "TEXT" : "FLOAT"});
        return QJsonObject{{"name", name}, {"columns", definitions}, {"rows", QJsonArray{row}}};
    };
    const QJsonObject tables{
        {"tables", QJsonArray{table("charts", {"chartName", "chartNumber", "UpperLat"}, {"Approaches", "9999-1", 51.0}),
                              table("diamonds", {"DiaRef", "dirM6", "dirM5"}, {1, 10.0, 20.0})}}};
    QTemporaryDir scratch;
    const QString layout = scratch.filePath(QStringLiteral("area.json"));
    const QString written = scratch.filePath(QStringLiteral("area.mdb"));
    WriteBytes(layout, QJsonDocument(tables).toJson());
    ASSERT_TRUE(RunOracle(QStringLiteral("python3"), {TestToolPath(QStringLiteral("mkjet4.py")), written, layout}));
    QByteArray content = ReadBytes(written);
    const QByteArray column(reinterpret_cast<const char *>(u"dirM6"), 10);
    const qsizetype at = content.indexOf(column);
    ASSERT_GE(at, 0);
    content[at + 8] = '5';
    const QString database = m_folders.programFolder + QStringLiteral("/Charts/Sample Chart.l35");
    WriteBytes(database, content);

    StartProgram();
    ASSERT_EQ(m_messages.messages().size(), 1) << m_messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(m_messages.messages()[0].title, QStringLiteral("Read Area Charts from Database"));
    EXPECT_EQ(m_messages.texts()[0], QStringLiteral("3343 = The Jet file '%1' is damaged: table 'diamonds' cannot be "
                                                    "copied: duplicate column name: dirM5.")
                                         .arg(database));
    EXPECT_EQ(ReadBytes(database), content);
}

// The area database gone: the start says so once for its four readers, and each visit of the
// catalogue (its own read and the reload after it) once again.
class MissingAreaDatabase : public WholeProgram {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QFile::rename(database(), database() + QStringLiteral(".away")));
        StartProgram();
    }
    // Each message as "<title>: <text>".
    QStringList said() const
    {
        QStringList said;
        for (const MessageRequest &m : m_messages.messages())
            said << m.title + QStringLiteral(": ") + m.text;
        return said;
    }
    QString database() const { return m_folders.programFolder + QStringLiteral("/Charts/Sample Chart.l35"); }
};

TEST_F(MissingAreaDatabase, IsSaidOnceAtTheStartAndOncePerCatalogueVisit)
{
    const QStringList once{
        QStringLiteral("Read Area Charts from Database: 3024 = Could not find file '%1'.").arg(database())};
    EXPECT_EQ(said(), once);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        m_messages.clear();
        Choose(Item(QStringLiteral("mnuSelectChartVisually")));
        EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmLoadChart")});
        m_opened.clear();
        EXPECT_EQ(said(), once);
        EXPECT_EQ(ChartCatalogue(), QList<ChartRecord>{ChartRecord{}});
    }
}

// In the catalogue, the user's choice of a sea area reads its file anew: an area whose file
// cannot be read is said each time it is chosen, and the reload after the visit says nothing more.
TEST_F(WholeProgram, ASeaAreaChosenAgainInTheCatalogueIsSaidAgain)
{
    const QString damaged = m_folders.programFolder + QStringLiteral("/Charts/Damaged.l35");
    WriteBytes(damaged, QByteArray(4096, 'x'));
    // Clicks the areas while the catalogue shows, before it is closed.
    class ChooseAreas : public QObject {
    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *catalogue = qobject_cast<frmLoadChart *>(watched);
            if (event->type() == QEvent::Show && catalogue) {
                auto *areas = catalogue->findChild<QListWidget *>(QStringLiteral("lstAreas"));
                for (const int row : {0, 1, 0})
                    areas->setCurrentRow(row);
            }
            return false;
        }
    } chooser;
    qApp->installEventFilter(&chooser);
    Choose(Item(QStringLiteral("mnuSelectChartVisually")));
    qApp->removeEventFilter(&chooser);

    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmLoadChart")});
    const QString said = QStringLiteral("3343 = Unrecognized database format '%1'.").arg(damaged);
    EXPECT_EQ(m_messages.texts(), QStringList({said, said}));
    EXPECT_EQ(Configuration().SeaAreaName.text(), QStringLiteral("Sample Chart"));
    EXPECT_GT(ChartCatalogue().size(), 1);
}

} // namespace
} // namespace velmora::test
