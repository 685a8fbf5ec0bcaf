#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "platform/Numeric.h"

#include "TestSupport.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The calibration of the worked example: 51N at row 100, 50N at row 3900, 2W at column 50,
// 1W at column 2850, derived as the catalogue reader derives it.
ChartRecord ExampleChart()
{
    ChartRecord c;
    c.UpperLat = 51.0f;
    c.UpperPixels = 100;
    c.LowerLat = 50.0f;
    c.LowerPixels = 3900;
    c.LeftLon = -2.0f;
    c.LeftPixels = 50;
    c.rightLon = -1.0f;
    c.RightPixels = 2850;
    DeriveChartValues(c);
    return c;
}

TEST(Georeference, WorkedExampleExactly)
{
    const ChartRecord c = ExampleChart();
    EXPECT_FLOAT_EQ(c.MercatorUpper, 1.0381235f);
    EXPECT_FLOAT_EQ(c.MercatorLower, 1.0106832f);
    EXPECT_NEAR(c.MercatorRange, 0.0274403f, 1e-7);
    EXPECT_EQ(c.PixelHeight, 3800.0f);
    EXPECT_DOUBLE_EQ(PixelsPerDegreeLonOf(c), 2800.0);
    EXPECT_NEAR(c.DegreesPerPixelLon, 0.000357142857, 1e-12);

    struct Row {
        float lat;
        int32_t row;
    };
    // 50.5 lies 10 rows south of a straight proportion (2000); the calibrated rows come back
    // exactly, and rows outside the band extrapolate on the same curve.
    for (const Row &r : {Row{50.5f, 2010}, Row{51.0f, 100}, Row{50.75f, 1058}, Row{50.25f, 2958}, Row{50.0f, 3900},
                         Row{51.2f, -670}, Row{49.9f, 4276}})
        EXPECT_EQ(LatToY(c, r.lat), r.row) << r.lat;
    struct Column {
        float lon;
        int32_t column;
    };
    for (const Column &col : {Column{-1.5f, 1450}, Column{-1.25f, 2150}, Column{-2.0f, 50}, Column{-1.0f, 2850}})
        EXPECT_EQ(LonToX(c, 2800.0, col.lon), col.column) << col.lon;

    EXPECT_FLOAT_EQ(YToLat(c, 2010), 50.500015f);
    EXPECT_FLOAT_EQ(YToLat(c, 100), 51.0f);
    EXPECT_FLOAT_EQ(XToLon(c, 1450), -1.5f);
}

TEST(Georeference, RoundsHalvesToEvenAtEachStep)
{
    // One pixel per degree from column 0: the halves go to the even column.
    ChartRecord flat = ExampleChart();
    flat.LeftLon = 0;
    flat.LeftPixels = 0;
    EXPECT_EQ(LonToX(flat, 1.0, 0.5f), 0);
    EXPECT_EQ(LonToX(flat, 1.0, 1.5f), 2);
    EXPECT_EQ(LonToX(flat, 1.0, 2.5f), 2);

    // The row offset is rounded (1910) and then the row again: 100.5 + 1910 = 2010.5 -> 2010.
    ChartRecord shifted = ExampleChart();
    shifted.UpperPixels = 100.5f;
    EXPECT_EQ(LatToY(shifted, 50.5f), 2010);
}

TEST(Georeference, MercatorFormsAndTheirInverse)
{
    EXPECT_EQ(MercatorYFromLatitude(0.0f), 0.0f);
    for (float lat : {0.1f, 23.5f, 50.75f, 66.6f, 84.9f})
        EXPECT_EQ(MercatorYFromLatitude(-lat), -MercatorYFromLatitude(lat)) << lat;
    // The program's PI is a little off, so the log-tangent form misses 0 at the equator.
    EXPECT_NEAR(MercatorYByLogTan(0.0f), -1.9e-12, 0.5e-12);
    EXPECT_NE(MercatorYByLogTan(0.0f), 0.0f);
    // The two forms differ in the last bits of a single.
    EXPECT_FLOAT_EQ(MercatorYFromLatitude(50.75f), 1.0312088f);
    EXPECT_FLOAT_EQ(MercatorYByLogTan(50.75f), 1.0312086f);
    EXPECT_NE(MercatorYFromLatitude(50.75f), MercatorYByLogTan(50.75f));
}

TEST(Georeference, RowsComeBackWithinOnePixel)
{
    const ChartRecord c = ExampleChart();
    for (float lat = 49.5f; lat <= 51.5f; lat += 0.0625f) {
        const float back = YToLat(c, LatToY(c, lat));
        // One row is 1/3800 of a degree.
        EXPECT_NEAR(back, lat, 1.0 / 3800) << lat;
    }
}

TEST(Georeference, BlankChartRaisesInsteadOfInventingAPosition)
{
    const ChartRecord blank;
    EXPECT_THROW(LatToY(blank, 50.0f), GeoreferenceError);
    EXPECT_THROW(YToLat(blank, 10), GeoreferenceError);
    EXPECT_THROW(PixelsPerDegreeLonOf(blank), GeoreferenceError);
    // A column beyond 32 bits is an overflow, not a wrapped number.
    EXPECT_THROW(LonToX(ExampleChart(), 2800.0, 1e7f), OverflowError);
}

TEST(Georeference, CalibrationThatCanPlaceAPosition)
{
    EXPECT_TRUE(HasCalibration(ExampleChart()));
    EXPECT_FALSE(HasCalibration(ChartRecord{}));
    struct Case {
        const char *what;
        void (*spoil)(ChartRecord &);
    };
    const Case cases[] = {
        {"equal latitudes", [](ChartRecord &c) { c.LowerLat = c.UpperLat; }},
        {"equal rows", [](ChartRecord &c) { c.LowerPixels = c.UpperPixels; }},
        {"equal longitudes", [](ChartRecord &c) { c.rightLon = c.LeftLon; }},
        {"equal columns", [](ChartRecord &c) { c.RightPixels = c.LeftPixels; }},
        {"an infinite column", [](ChartRecord &c) { c.LeftPixels = std::numeric_limits<float>::infinity(); }},
    };
    for (const Case &c : cases) {
        ChartRecord chart = ExampleChart();
        c.spoil(chart);
        DeriveChartValues(chart);
        EXPECT_FALSE(HasCalibration(chart)) << c.what;
    }
}

// proj's spherical Mercator (radius 1) gives the ordinate ln(tan(pi/4 + lat/2)); both forward
// forms and the inverse must agree with it to single precision, and a row computed from its
// ordinates must match LatToY to within a pixel.
TEST(Georeference, AgreesWithProj)
{
    QStringList lats;
    for (int i = -80; i <= 80; i += 5)
        lats << QString::number(i + 0.37);
    QByteArray input;
    for (const QString &lat : lats)
        input += "0 " + lat.toLatin1() + "\n";
    const auto forward = test::RunOracle(QStringLiteral("proj"),
                                         {QStringLiteral("+proj=merc"), QStringLiteral("+R=1"), QStringLiteral("-f"),
                                          QStringLiteral("%.12f")},
                                         input);
    ASSERT_TRUE(forward.has_value());
    const QList<QByteArray> lines = forward->trimmed().split('\n');
    ASSERT_EQ(lines.size(), lats.size());
    QByteArray inverseInput;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double y = lines[i].simplified().split(' ').value(1).toDouble();
        const float lat = lats[i].toFloat();
        EXPECT_NEAR(MercatorYFromLatitude(lat), y, 2e-6 * std::max(1.0, std::abs(y))) << lat;
        EXPECT_NEAR(MercatorYByLogTan(lat), y, 2e-6 * std::max(1.0, std::abs(y))) << lat;
        inverseInput += "0 " + QByteArray::number(double(MercatorYFromLatitude(lat)), 'g', 17) + "\n";
    }
    const auto inverse = test::RunOracle(QStringLiteral("invproj"),
                                         {QStringLiteral("+proj=merc"), QStringLiteral("+R=1"), QStringLiteral("-f"),
                                          QStringLiteral("%.12f")},
                                         inverseInput);
    ASSERT_TRUE(inverse.has_value());
    const QList<QByteArray> back = inverse->trimmed().split('\n');
    ASSERT_EQ(back.size(), lats.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        const double latFromProj = back[i].simplified().split(' ').value(1).toDouble();
        EXPECT_NEAR(LatitudeFromMercatorY(MercatorYFromLatitude(lats[i].toFloat())), latFromProj, 2e-5) << i;
    }

    // Rows on the worked example's chart from proj's ordinates.
    const ChartRecord c = ExampleChart();
    QByteArray chartInput;
    const QList<float> chartLats{51.0f, 50.9f, 50.62f, 50.5f, 50.13f, 50.0f, 49.8f};
    for (float lat : chartLats)
        chartInput += "0 " + QByteArray::number(double(lat), 'g', 9) + "\n";
    const auto rows = test::RunOracle(QStringLiteral("proj"),
                                      {QStringLiteral("+proj=merc"), QStringLiteral("+R=1"), QStringLiteral("-f"),
                                       QStringLiteral("%.12f")},
                                      chartInput);
    ASSERT_TRUE(rows.has_value());
    const QList<QByteArray> ys = rows->trimmed().split('\n');
    ASSERT_EQ(ys.size(), chartLats.size());
    const double yUpper = ys[0].simplified().split(' ').value(1).toDouble();
    const double yLower = ys[5].simplified().split(' ').value(1).toDouble();
    for (qsizetype i = 0; i < ys.size(); ++i) {
        const double y = ys[i].simplified().split(' ').value(1).toDouble();
        const double row = c.UpperPixels + c.PixelHeight * (yUpper - y) / (yUpper - yLower);
        EXPECT_NEAR(LatToY(c, chartLats[i]), row, 1.0) << chartLats[i];
    }
}

TEST(Georeference, ChartNumberFromPath)
{
    struct Case {
        QString path;
        QString number;
    };
    const QString withNul = QStringLiteral("/data/Charts/1234") + QChar(0) + QStringLiteral("/junk");
    for (const Case &c : {Case{"/home/u/.local/share/velmora/Charts/2675-1", "2675-1"},
                          Case{"C:\\Program Files\\Velmora\\Charts\\2045", "2045"},
                          Case{"  /data/Charts/9999-1  ", "9999-1"}, Case{withNul, "1234"},
                          Case{"/data/charts/77", "harts/77"}, // no "/Charts/": from the eighth character
                          Case{"/a/Charts/b/Charts/5", "b/Charts/5"}})
        EXPECT_EQ(ChartNumberFromPath(c.path), c.number) << c.path.toStdString();

    // A number that would leave the charts folder names no file.
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("2675-1")));
    for (const char *bad : {"", ".", "..", "a/b", "..\\x"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(ChartFilePath(QStringLiteral("/p"), QStringLiteral("/x/Charts/b/Charts/5"), QStringLiteral(".l55")), QString());
    EXPECT_EQ(ChartFilePath(QStringLiteral("/p"), QStringLiteral("C:\\V\\Charts\\2045"), QStringLiteral(".l55")),
              QStringLiteral("/p/Charts/2045.l55"));
}

} // namespace
} // namespace velmora
