// The sample sea area against the readers of the chart engine and the tide files: the files the
// configuration defaults name exist, the charts are calibrated to their images, and the area
// database, the diamond file and the harmonic constants say the same things.

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Database.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/StartupValues.h"
#include "tides/HarmonicConstants.h"

#include "SampleFixture.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointF>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace velmora {
namespace {

using test::SampleFile;
using test::SampleHome;

// The sea area the sample covers.
constexpr double kWest = -1.75, kEast = -0.75, kSouth = 50.5, kNorth = 51.0;

bool InArea(double lat, double lon) { return lat > kSouth && lat < kNorth && lon > kWest && lon < kEast; }

// Every test of the area starts with the program's global startup values and configuration pointed
// at the sample folder. It ends by failing if any message reached the scripted message sink.
class SampleArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The readers find their files through these process-wide globals, so both are set again
        // before every test and no test depends on what an earlier one changed.
        Startup().DataFolder = SampleHome();
        Configuration() = DefaultConfiguration(SampleHome(), SampleHome());
    }
    // Any text the code under test posted through the scripted messages fails the test, and all
    // texts are shown one per line.
    void TearDown() override { EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString(); }

    // The engine's reader fills a global table and ChartCatalogue() only hands back what is stored
    // there, so the read must come first.
    QList<ChartRecord> readCatalogue()
    {
        ReadChartsTable();
        return ChartCatalogue();
    }
    // Same pattern for the diamonds, but the first entry of Diamonds() is dropped. Entry k of the
    // result is then compared with record k+1 of the diamond file in the file test.
    QList<Diamond> readDiamonds()
    {
        ReadDiamondsTable();
        return Diamonds().mid(1);
    }

    // Collects whatever the code under test reports; TearDown requires it to stay empty.
    test::ScriptedMessages messages;
};

// Checks that every file the default configuration names exists under the sample home, and that
// the home port record reads back with the expected name. It also checks that the bundle's total
// size stays under the limit.
TEST_F(SampleArea, FreshProgramFolderHoldsEveryFileTheDefaultsName)
{
    const ConfigurationRecord defaults = DefaultConfiguration(SampleHome(), SampleHome());
    // Each chart is looked for with two extensions: the .l55 image the engine draws, and the .tif
    // read later as the catalogue preview.
    EXPECT_TRUE(QFileInfo::exists(AreaDatabasePath(SampleHome(), defaults.SeaAreaName.text())));
    EXPECT_TRUE(QFileInfo::exists(ChartFilePath(SampleHome(), defaults.ChartPath.text(), QStringLiteral(".l55"))));
    EXPECT_TRUE(QFileInfo::exists(ChartFilePath(SampleHome(), defaults.ChartPath.text(), QStringLiteral(".tif"))));
    // The stream file lives under TS/ and is named after the default stream area.
    EXPECT_TRUE(QFileInfo::exists(
        SampleFile(QStringLiteral("TS/") + defaults.StreamAreaName.text() + QStringLiteral(".l25"))));
    EXPECT_TRUE(QFileInfo::exists(RefPortsFilePath(SampleHome())));
    EXPECT_TRUE(QFileInfo::exists(SampleFile(QStringLiteral("Polars.mdb"))));

    QString error;
    // Reads only record HomePortRecord of the tide ports file; on failure the reader puts its
    // reason in error, which the assertion prints.
    const auto home = ReadHarmonicRecord(AreaFilePath(SampleHome(), defaults.TidePortsFileName.text()),
                                         defaults.HomePortRecord, &error);
    // ASSERT rather than EXPECT, since the next line dereferences home.
    ASSERT_TRUE(home) << error.toStdString();
    EXPECT_EQ(home->PortName.text(), defaults.HomePortName.text());

    // The bundle stays small enough to ship in the repository.
    qint64 total = 0;
    // Walks every regular file under the build-time sample directory, subfolders included, summing
    // byte sizes.
    QDirIterator it(QStringLiteral(VELMORA_SAMPLE_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    // 20 * 1024 * 1024 is 20971520 bytes.
    EXPECT_LT(total, 20 * 1024 * 1024);
}

TEST_F(SampleArea, CatalogueOffersTheDefaultChartAndLargerScales)
{
    const QList<ChartRecord> charts = readCatalogue();
    // At least three charts are needed for the distinct-scale check at the end.
    ASSERT_GE(charts.size(), 3);
    QSet<QString> scales;
    for (const ChartRecord &c : charts) {
        SCOPED_TRACE(c.chartNumber.toStdString());
        // The set keeps each scale once, so charts sharing a scale count as one towards the three
        // required.
        scales.insert(c.chartScale);
        // The default chart is picked out by its number; every other chart must have a rank
        // between 10 and 100 exclusive.
        if (c.chartNumber == u"9999-1") {
            EXPECT_EQ(c.chartName, u"Sample Chart");
            EXPECT_EQ(c.rank, 5);
        } else {
            // Ranks the repaint pass switches between on zoom.
            EXPECT_GT(c.rank, 10);
            EXPECT_LT(c.rank, 100);
        }
        // Each corner is moved 1e-4 degree inward before the strict InArea test, so a chart edge
        // lying exactly on the area's edge passes. An UpperLat of 51.0 is checked as 50.9999.
        EXPECT_TRUE(InArea(c.UpperLat - 1e-4, c.LeftLon + 1e-4) && InArea(c.LowerLat + 1e-4, c.rightLon - 1e-4));
        EXPECT_GT(c.UpperLat, c.LowerLat);
        EXPECT_GT(c.rightLon, c.LeftLon);
        // The status bar finds a chart by a number contained in the chart path.
        for (const ChartRecord &other : charts) {
            // Comparing addresses skips the chart itself. Numbers such as 9999-1 and 9999-12 would
            // fail, since the longer contains the shorter.
            if (&other != &c) {
                EXPECT_FALSE(other.chartNumber.contains(c.chartNumber)) << other.chartNumber.toStdString();
            }
        }
    }
    EXPECT_GE(scales.size(), 3);

    // Clearing the current chart first means the check below shows that ReadChartSettings chose
    // the default, not a value left by an earlier test.
    CurrentChart() = ChartRecord{};
    ReadChartSettings();
    EXPECT_EQ(CurrentChart().chartNumber, u"9999-1");
}

TEST_F(SampleArea, TheStatusBarGivesEachChartsIssueAsMonthAndYear)
{
    for (const ChartRecord &c : readCatalogue()) {
        SCOPED_TRACE(c.chartNumber.toStdString());
        // Every sample chart carries the same issue, which the status bar shows as month/year.
        EXPECT_EQ(ChartIssuedText(c.issueDate), QStringLiteral("Chart issued 6/2025"));
    }
}

// Where a magenta diamond symbol is centred in the image: the magenta-weighted mean pixel in
// a window round the expected pixel; nothing when the window holds no magenta.
std::optional<QPointF> MagentaCentre(const QImage &image, int x0, int y0, int radius)
{
    // Weighted sums of x and y and their total weight over the window.
    double sx = 0, sy = 0, total = 0;
    for (int y = y0 - radius; y <= y0 + radius; ++y) {
        for (int x = x0 - radius; x <= x0 + radius; ++x) {
            // Pixels outside the image are skipped, so a window at a chart edge shrinks instead of
            // reading out of bounds.
            if (!image.valid(x, y))
                continue;
            const QRgb p = image.pixel(x, y);
            // The weight is how far the weaker of red and blue rises above green, never below
            // zero. Pure magenta (255,0,255) weighs 255, while white (255,255,255) and pure red
            // (255,0,0) weigh 0.
            const double w = std::max(0, std::min(qRed(p), qBlue(p)) - qGreen(p));
            sx += w * x;
            sy += w * y;
            total += w;
        }
    }
    // At least the weight of ten pure magenta pixels is required; a window holding less, such as a
    // few faintly tinted pixels, is treated as holding no symbol.
    if (total < 255 * 10)
        return std::nullopt;
    // Weighted mean position: two equal-weight pixels at x=10 and x=12 give 11.
    return QPointF(sx / total, sy / total);
}

TEST_F(SampleArea, DiamondsPrintedOnEachChartLieWhereTheGeoreferencePutsThem)
{
    const QList<ChartRecord> charts = readCatalogue();
    const QList<Diamond> diamonds = readDiamonds();
    ASSERT_FALSE(diamonds.isEmpty());
    for (const ChartRecord &c : charts) {
        SCOPED_TRACE(c.chartNumber.toStdString());
        // The format is taken from the file's bytes, not from its .l55 suffix.
        QImageReader reader(SampleFile(QStringLiteral("Charts/") + c.chartNumber + QStringLiteral(".l55")));
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();

        // The calibrated box is the image, less half a pixel all round.
        const double ppd = PixelsPerDegreeLonOf(c);
        EXPECT_EQ(LonToX(c, ppd, c.LeftLon), 0);
        // The right edge must land exactly on the last pixel column, the lower edge within one
        // pixel of the last row.
        EXPECT_EQ(LonToX(c, ppd, c.rightLon), image.width() - 1);
        EXPECT_EQ(LatToY(c, c.UpperLat), 0);
        EXPECT_NEAR(LatToY(c, c.LowerLat), image.height() - 1, 1);

        int checked = 0;
        for (const Diamond &d : diamonds) {
            // Only diamonds strictly inside this chart's box are looked for on its image.
            if (!(d.lat > c.LowerLat && d.lat < c.UpperLat && d.Lon > c.LeftLon && d.Lon < c.rightLon))
                continue;
            SCOPED_TRACE("diamond " + std::to_string(int(d.DiaRef)));
            const int x = LonToX(c, ppd, d.Lon);
            const int y = LatToY(c, d.lat);
            // Radius 8 searches a 17 by 17 pixel window centred on the georeferenced pixel.
            const std::optional<QPointF> centre = MagentaCentre(image, x, y, 8);
            ASSERT_TRUE(centre) << "no diamond symbol near " << x << ", " << y;
            // The symbol's centre must lie within one pixel of the computed point on each axis.
            EXPECT_LE(std::abs(centre->x() - x), 1.0);
            EXPECT_LE(std::abs(centre->y() - y), 1.0);
            ++checked;
        }
        // At least three diamonds must fall on each chart, so no chart passes without being
        // checked.
        EXPECT_GE(checked, 3);

        // The catalogue window's preview, where the TIFF reader is installed.
        if (QImageReader::supportedImageFormats().contains("tiff")) {
            QImageReader preview(SampleFile(QStringLiteral("Charts/") + c.chartNumber + QStringLiteral(".tif")));
            preview.setDecideFormatFromContent(true);
            const QImage small = preview.read();
            ASSERT_FALSE(small.isNull()) << preview.errorString().toStdString();
            EXPECT_LE(small.width(), 400);
            // The preview must be at most 400 pixels wide, with a width-to-height ratio within
            // 0.05 of the full image's.
            EXPECT_NEAR(double(small.width()) / small.height(), double(image.width()) / image.height(), 0.05);
        }
    }
}

TEST_F(SampleArea, DiamondFileHoldsTheDiamondsOfTheTable)
{
    const QList<Diamond> diamonds = readDiamonds();
    // Fills RefPortList, which is checked below.
    ListDiamondRefPorts();
    ASSERT_GE(diamonds.size(), 10);

    const QByteArray file = test::ReadBytes(SampleFile(QStringLiteral("TS/Sample Chart.l25")));
    // The file must be a whole number of fixed-size records, one per diamond in the table.
    ASSERT_EQ(file.size() % Diamond::RecordSize, 0);
    ASSERT_EQ(file.size() / Diamond::RecordSize, diamonds.size());
    for (qsizetype k = 0; k < diamonds.size(); ++k) {
        SCOPED_TRACE("record " + std::to_string(k + 1));
        // Record k spans bytes k*RecordSize up to (k+1)*RecordSize.
        const QByteArray record = file.mid(k * Diamond::RecordSize, Diamond::RecordSize);
        // Decoding the file's bytes must equal the table's diamond, and encoding the diamond must
        // give back the same bytes.
        EXPECT_EQ(Diamond::FromBytes(record), diamonds[k]);
        EXPECT_EQ(record, diamonds[k].ToBytes());
    }

    // Every diamond refers to Portsmouth, record 1 of the reference ports.
    EXPECT_EQ(RefPortList(), (QList<int16_t>{0, 1}));
    // Reads record index 1 alone, the one the diamonds refer to.
    const auto portsmouth = ReadHarmonicRecord(RefPortsFilePath(SampleHome()), 1);
    ASSERT_TRUE(portsmouth);
    EXPECT_EQ(portsmouth->PortName.text(), u"Portsmouth");

    for (const Diamond &d : diamonds) {
        SCOPED_TRACE("diamond " + std::to_string(int(d.DiaRef)));
        EXPECT_TRUE(InArea(d.lat, d.Lon));
        // The ranges are Portsmouth's springs and neaps, 2(M2 + S2) and 2(M2 - S2).
        EXPECT_NEAR(d.Sprange, 2 * (portsmouth->M2H + portsmouth->S2H), 0.051);
        // Tolerance is just over 0.05. With M2H 1.4 and S2H 0.4, spring range is 3.6 and neap
        // range 2.0.
        EXPECT_NEAR(d.Nprange, 2 * (portsmouth->M2H - portsmouth->S2H), 0.051);
        // Slot 0 holds zero in all three columns.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.StreamTable[0][size_t(c)], 0.0f);
        float strongest = 0;
        // Slots 1 up to kHourSlots-1 hold the hourly streams: direction in [0, 360), and spring
        // rate at least neap rate, which is at least zero.
        for (int s = 1; s < Diamond::kHourSlots; ++s) {
            const auto &hour = d.StreamTable[size_t(s)];
            EXPECT_GE(hour[Diamond::kDirection], 0.0f);
            EXPECT_LT(hour[Diamond::kDirection], 360.0f);
            EXPECT_GE(hour[Diamond::kSpringRate], hour[Diamond::kNeapRate]);
            EXPECT_GE(hour[Diamond::kNeapRate], 0.0f);
            strongest = std::max(strongest, hour[Diamond::kSpringRate]);
        }
        // The strongest spring rate of each diamond must lie between 0.5 and 5.
        EXPECT_GT(strongest, 0.5f);
        EXPECT_LT(strongest, 5.0f);
    }
}

TEST_F(SampleArea, WrecksHaveEveryColumnWithListedCodesAndAreMarkedInvented)
{
    // Read-only, so nothing the checks do can alter the sample database.
    const Database db = Database::open(AreaDatabasePath(SampleHome(), QStringLiteral("Sample Chart")),
                                       Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db.isOpen()) << db.errorDescription().toStdString();
    // The table's column list; indexOf gives -1 for a missing column.
    const QSqlRecord columns = db.connection().record(QStringLiteral("wrecks"));
    for (const char *name :
         {"iD", "wreck_id", "name", "latitude", "longitude", "depth", "date_sunk", "type", "magnetic_anomaly", "cargo",
          "Flag", "wreck_category", "obstruction_category", "status", "bottom_texture", "position_method",
          "depth_method", "depth_quality", "depth_accuracy", "water_level_effect", "vertical_datum", "reported_year",
          "Length", "width", "draught", "sonar_length", "sonar_width", "shadow_height", "orientation", "tonnage",
          "circumstances_of_loss", "surveying_details", "classification"})
        EXPECT_GE(columns.indexOf(QLatin1String(name)), 0) << name;

    // Rows that break a rule of the code tables or of the marking; each query must find none.
    const struct {
        // Name printed when the rule fails.
        const char *rule;
        // SQL condition that selects the rows breaking the rule, so a count of zero means the rule
        // holds.
        const char *where;
    } rules[] = {
        {"invented", "wreck_id NOT LIKE 'SAMPLE-%' OR circumstances_of_loss NOT LIKE '%invented%'"},
        {"wreck or obstruction", "(wreck_category > 0) = (obstruction_category > 0)"},
        {"in the area", "latitude <= 50.5 OR latitude >= 51.0 OR longitude <= -1.75 OR longitude >= -0.75"},
        {"wreck category", "wreck_category NOT BETWEEN 0 AND 5"},
        {"obstruction category",
         "obstruction_category NOT BETWEEN 0 AND 10 AND obstruction_category NOT BETWEEN 501 AND 509"},
        {"status", "status NOT BETWEEN 1 AND 9 AND status NOT BETWEEN 11 AND 18 AND status NOT BETWEEN 501 AND 510"},
        {"sea bed", "bottom_texture NOT IN (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 17, 18)"},
        {"magnetic anomaly", "magnetic_anomaly <> 0 AND magnetic_anomaly NOT BETWEEN 501 AND 504"},
        {"position method", "position_method NOT BETWEEN 0 AND 26"},
        {"sounding", "depth_method NOT BETWEEN 0 AND 14 OR depth_quality NOT BETWEEN 0 AND 11"},
        {"water level", "water_level_effect NOT BETWEEN 0 AND 7"},
        {"vertical datum", "vertical_datum NOT BETWEEN 0 AND 30 AND vertical_datum <> 501"},
        {"flag", "Flag <> '' AND (length(Flag) <> 2 OR Flag <> upper(Flag) COLLATE BINARY)"},
        {"date sunk", "date_sunk <> 0 AND date_sunk NOT BETWEEN 2300000 AND 2470000"},
        {"not null", "name IS NULL OR type IS NULL OR cargo IS NULL OR depth IS NULL OR classification IS NULL"},
    };
    for (const auto &rule : rules) {
        QSqlQuery q(db.connection());
        // Each rule becomes one count query over the wrecks table.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM wrecks WHERE ") + QLatin1String(rule.where)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << rule.rule;
    }
    QSqlQuery counts(db.connection());
    // Summing a comparison counts the rows where it holds, since each comparison yields 1 or 0.
    // This gives total rows, obstructions, and rows with status 505 or 506.
    ASSERT_TRUE(counts.exec(QStringLiteral("SELECT count(*), sum(obstruction_category > 0), "
                                           "sum(status IN (505, 506)) FROM wrecks")));
    ASSERT_TRUE(counts.next());
    const int rows = counts.value(0).toInt();
    EXPECT_GE(rows, 150);
    // More than ten obstructions, and at least one row with status 505 or 506, so the display
    // filter below has rows to leave out.
    EXPECT_GT(counts.value(1).toInt(), 10);
    EXPECT_GT(counts.value(2).toInt(), 0);

    // Through the chart engine's reader: all switches on select every row, the default
    // switches leave the dead items out.
    ReadWrecksTable(BuildWreckQuery(-1, -1, -1, -1));
    // The loaded list holds one entry more than the table has rows.
    EXPECT_EQ(ChartWrecks().size() - 1, rows);
    LoadWrecksForDisplay();
    // With the default switches exactly the status 505 and 506 rows drop out.
    EXPECT_EQ(ChartWrecks().size() - 1, rows - counts.value(2).toInt());

    ReadVesselTypes();
    // More than one entry must be read.
    EXPECT_GT(VesselTypes().size(), 1);
}

// The port records against the TICON-4 snapshot the generator converted them from.
class HarmonicSnapshot : public SampleArea {
protected:
    // The base SetUp runs first so the globals are set. A fatal failure here ends the test before
    // its body runs.
    void SetUp() override
    {
        SampleArea::SetUp();
        const auto table = test::ReadCsv(test::SampleToolsFile(QStringLiteral("ticon-constants.csv")));
        ASSERT_TRUE(table);
        csv = *table;
    }
    // The snapshot row of a record, found by its position.
    const QStringList *rowFor(const HarmonicConstantsRecord &r) const
    {
        for (const QStringList &row : csv.rows) {
            if (std::abs(csv.number(row, QStringLiteral("latitude")) - r.Latitude) < 1e-5 &&
                std::abs(csv.number(row, QStringLiteral("longitude")) - r.Longitude) < 1e-5)
                return &row;
        }
        return nullptr;
    }
    // Looks up the column named after the constituent, so "M2" reads column M2_amplitude.
    double amplitude(const QStringList &row, const char *name) const
    {
        return csv.number(row, QLatin1String(name) + QStringLiteral("_amplitude"));
    }
    // Same for the phase, so "M2" reads column M2_phase.
    double phase(const QStringList &row, const char *name) const
    {
        return csv.number(row, QLatin1String(name) + QStringLiteral("_phase"));
    }

    // The whole snapshot, loaded fresh in SetUp for each test.
    test::CsvTable csv;
};

TEST_F(HarmonicSnapshot, PortRecordsAreTheConvertedStationConstants)
{
    QString error;
    // Reads every record of UK.hc; the reason for a failure comes back in error.
    const auto uk = ReadHarmonicFile(AreaFilePath(SampleHome(), QStringLiteral("UK.hc")), &error);
    ASSERT_TRUE(uk) << error.toStdString();
    // At least 76 records, with Dover at index 75.
    ASSERT_GE(uk->size(), 76);
    EXPECT_EQ((*uk)[75].PortName.text(), u"Dover");

    QSet<QString> names;
    for (const HarmonicConstantsRecord &r : *uk) {
        SCOPED_TRACE(r.PortName.text().toStdString());
        // Port names must be unique across the file.
        EXPECT_FALSE(names.contains(r.PortName.text()));
        names.insert(r.PortName.text());
        EXPECT_EQ(r.ZoneLetter.text(), u"L"); // TICON phases are Greenwich phase lags
        EXPECT_EQ(r.UserDepth, 0.0f);

        const QStringList *row = rowFor(r);
        // Every record must trace back to a snapshot row by its position.
        ASSERT_TRUE(row);
        EXPECT_EQ(csv.value(*row, QStringLiteral("license")), u"cc-by-4.0");
        const double h2 = amplitude(*row, "M2");
        const double g2 = phase(*row, "M2");
        // Each stored float paired with the value it must come from. Z0 is the snapshot's MSL less
        // its LAT: MSL 2.8 with LAT 0.0 gives 2.8.
        const struct {
            const char *field;
            float value;
            double expected;
        } fields[] = {
            {"Z0", r.Z0, csv.number(*row, QStringLiteral("MSL")) - csv.number(*row, QStringLiteral("LAT"))},
            {"M2H", r.M2H, h2},
            {"M2g", r.M2g, g2},
            {"S2H", r.S2H, amplitude(*row, "S2")},
            {"S2g", r.S2g, phase(*row, "S2")},
            {"K1H", r.K1H, amplitude(*row, "K1")},
            {"K1g", r.K1g, phase(*row, "K1")},
            {"O1H", r.O1H, amplitude(*row, "O1")},
            {"O1g", r.O1g, phase(*row, "O1")},
        };
        // Relative tolerance 1e-5 for magnitudes above 1, absolute 1e-5 below. A phase of 300
        // allows 0.003, an amplitude of 0.2 allows 0.00001.
        for (const auto &f : fields)
            EXPECT_NEAR(f.value, f.expected, 1e-5 * std::max(1.0, std::abs(f.expected))) << f.field;

        // The shallow-water constants and the monthly values are fitted to the station's full
        // prediction (how well, the tide tests of the reference ports tell); here only that
        // they are numbers the prediction can use.
        EXPECT_GE(r.F4, 0.0f);
        EXPECT_GE(r.F6, 0.0f);
        // Both shallow-water phases must lie in [0, 360).
        for (const float phase : {r.f4, r.f6}) {
            EXPECT_GE(phase, 0.0f);
            EXPECT_LT(phase, 360.0f);
        }
        // For each of the twelve months, the M2 amplitude must be positive and below twice the
        // mean M2H, and the mean level shift must be under 1 in size.
        for (int m = 0; m < 12; ++m) {
            EXPECT_GT(r.MonthlyM2H[size_t(m)], 0.0f);
            EXPECT_LT(r.MonthlyM2H[size_t(m)], 2 * r.M2H);
            EXPECT_LT(std::abs(r.DeltaZ0[size_t(m)]), 1.0f);
        }
    }
}

TEST_F(HarmonicSnapshot, ReferencePortsAreTheSameInBothPlacesAndCreditTheirSource)
{
    // The root copy and the area copy of the reference ports must be identical byte for byte.
    const QByteArray root = test::ReadBytes(RefPortsFilePath(SampleHome()));
    EXPECT_EQ(root, test::ReadBytes(AreaFilePath(SampleHome(), QStringLiteral("Refports.hc"))));
    const auto ports = ReadHarmonicFile(RefPortsFilePath(SampleHome()));
    ASSERT_TRUE(ports);
    // Exactly two ports, in this order, since the diamonds refer to record 1.
    ASSERT_EQ(ports->size(), 2);
    EXPECT_EQ((*ports)[0].PortName.text(), u"Portsmouth");
    EXPECT_EQ((*ports)[1].PortName.text(), u"Southampton");
    for (const HarmonicConstantsRecord &r : *ports)
        EXPECT_TRUE(rowFor(r));

    // The credit line each station carries is repeated, word for word, in the sources file.
    const QString sources = QString::fromUtf8(test::ReadBytes(SampleFile(QStringLiteral("Sample Chart Sources.txt"))))
                                .simplified();
    // simplified() collapses whitespace on both sides, so a line break inside a credit in the
    // sources file still matches.
    for (const QStringList &row : csv.rows) {
        const QString credit = csv.value(row, QStringLiteral("attribution")).simplified();
        // An empty credit would be contained in any text, so it is rejected first.
        ASSERT_FALSE(credit.isEmpty());
        EXPECT_TRUE(sources.contains(credit)) << credit.toStdString();
    }
    EXPECT_TRUE(sources.contains(QStringLiteral("GSHHG")));
    EXPECT_TRUE(sources.contains(QStringLiteral("LGPL-3+")));
}

} // namespace
} // namespace velmora
