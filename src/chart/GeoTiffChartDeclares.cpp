/*
 * Converts between geographic positions and chart image pixels for Mercator charts calibrated by
 * two longitudes at two pixel columns and two latitudes at two pixel rows. DeriveChartValues fills
 * a record's Mercator and per-pixel fields from its calibration, HasCalibration checks that those
 * fields are usable, and the conversions read them: longitude maps to x linearly, and latitude
 * maps to y linearly in Mercator y. A current chart and a pixels-per-degree value, held in
 * function statics, back the one-argument conversions. ReadChartSettings chooses the current chart
 * from the catalogue by the configured chart path and leaves the pixels-per-degree value as it is.
 */
#include "chart/GeoTiffChartDeclares.h"

#include "chart/MathsFunctions.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"

#include <cmath>

namespace velmora {

bool CalibratedOnGlobe(const ChartRecord &c)
{
    // Bounds are inclusive, and all four calibration values must lie within them.
    const auto within = [](float v, float lowest, float highest) { return lowest <= v && v <= highest; };
    return within(c.UpperLat, kLowestLat, kHighestLat) && within(c.LowerLat, kLowestLat, kHighestLat) &&
           within(c.LeftLon, kWestmostLon, kEastmostLon) && within(c.rightLon, kWestmostLon, kEastmostLon);
}

DerivedChartValues DeriveChartValues(ChartRecord &c)
{
    c.MercatorUpper = MercatorYFromLatitude(c.UpperLat);
    c.MercatorLower = MercatorYFromLatitude(c.LowerLat);
    // The range is upper minus lower, so it is positive when the upper latitude lies north of the
    // lower one.
    c.MercatorRange = Single(double(c.MercatorUpper) - c.MercatorLower);
    c.PixelHeight = Single(double(c.LowerPixels) - c.UpperPixels);
    const double columns = double(c.RightPixels) - c.LeftPixels;
    // Zero columns return before DegreesPerPixelLon is written, so it keeps its earlier value
    // while the fields above are already updated.
    if (columns == 0)
        return DerivedChartValues::DivisionByZero;
    c.DegreesPerPixelLon = (double(c.rightLon) - c.LeftLon) / columns;
    for (double v : {double(c.MercatorUpper), double(c.MercatorLower), double(c.MercatorRange), double(c.PixelHeight),
                     c.DegreesPerPixelLon}) {
        // NaN or infinity in any derived field reports Overflow; the fields stay written.
        if (!std::isfinite(v))
            return DerivedChartValues::Overflow;
    }
    return DerivedChartValues::Ok;
}

bool HasCalibration(const ChartRecord &c)
{
    // Each of these values would make a conversion divide by zero or collapse onto a single pixel
    // or degree.
    if (c.MercatorRange == 0 || c.PixelHeight == 0 || c.rightLon == c.LeftLon || c.RightPixels == c.LeftPixels
        || c.DegreesPerPixelLon == 0)
        return false;
    for (double v : {double(c.MercatorUpper), double(c.MercatorLower), double(c.MercatorRange), double(c.PixelHeight),
                     double(c.UpperPixels), double(c.LeftPixels), double(c.LeftLon), c.DegreesPerPixelLon}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

QList<ChartRecord> &ChartCatalogue()
{
    static QList<ChartRecord> catalogue;
    return catalogue;
}

ChartRecord &CurrentChart()
{
    static ChartRecord chart;
    return chart;
}

double &PixelsPerDegreeLon()
{
    static double value = 0;
    return value;
}

double PixelsPerDegreeLonOf(const ChartRecord &chart)
{
    // Only the longitude span is made positive, so the result takes its sign from the column
    // difference. Longitudes -5 to 5 at columns 100 and 1100 give 100 pixels per degree.
    const double span = std::abs(double(chart.rightLon) - double(chart.LeftLon));
    if (span == 0)
        throw GeoreferenceError("the chart's calibrated longitudes are equal");
    return (double(chart.RightPixels) - double(chart.LeftPixels)) / span;
}

int32_t LonToX(const ChartRecord &chart, double pixelsPerDegreeLon, float longitude)
{
    // With LeftLon -5, LeftPixels 100 and 100 pixels per degree, longitude 0 gives x 600.
    const float p = Single((double(longitude) - chart.LeftLon) * pixelsPerDegreeLon);
    return ToInt32(double(chart.LeftPixels) + p);
}

int32_t LatToY(const ChartRecord &chart, float latitude)
{
    if (chart.MercatorRange == 0)
        throw GeoreferenceError("the chart's calibrated latitudes are equal");
    const double m = MercatorYByLogTan(latitude);
    const double height = chart.PixelHeight;
    // d is measured from the bottom row: Mercator y at MercatorLower gives d equal to the height,
    // at MercatorUpper it gives 0, and halfway between with a height of 800 gives 400.
    const int32_t d = ToInt32(height - ((m - chart.MercatorLower) * height) / chart.MercatorRange);
    return ToInt32(double(chart.UpperPixels) + d);
}

float XToLon(const ChartRecord &chart, int32_t x)
{
    const float q = Single((double(x) - chart.LeftPixels) * chart.DegreesPerPixelLon);
    return Single(double(chart.LeftLon) + q);
}

float YToLat(const ChartRecord &chart, int32_t y)
{
    if (chart.PixelHeight == 0)
        throw GeoreferenceError("the chart's calibrated rows are equal");
    // The inverse of LatToY's scale: y at UpperPixels gives MercatorUpper, and y at LowerPixels
    // gives MercatorLower.
    const float m = Single(chart.MercatorUpper - ((double(y) - chart.UpperPixels) / chart.PixelHeight) * chart.MercatorRange);
    return LatitudeFromMercatorY(m);
}

// These read the current chart; LonToX takes its scale from the separately held PixelsPerDegreeLon
// value rather than from the record.
int32_t LonToX(float longitude) { return LonToX(CurrentChart(), PixelsPerDegreeLon(), longitude); }
int32_t LatToY(float latitude) { return LatToY(CurrentChart(), latitude); }
float XToLon(int32_t x) { return XToLon(CurrentChart(), x); }
float YToLat(int32_t y) { return YToLat(CurrentChart(), y); }

QString ChartNumberFromPath(const QString &chartPath)
{
    const QString path = TrimAtNul(chartPath).trimmed();
    // The text after the first Charts folder, in either separator style, is the chart number: a
    // path ending in \Charts\1234 gives 1234.
    for (const QString &folder : {QStringLiteral("/Charts/"), QStringLiteral("\\Charts\\")}) {
        const qsizetype at = path.indexOf(folder);
        if (at >= 0)
            return path.mid(at + folder.size());
    }
    // Without a Charts folder the first seven characters are dropped.
    return path.mid(7);
}

QString ChartFilePath(const QString &programFolder, const QString &chartPath, const QString &extension)
{
    const QString number = ChartNumberFromPath(chartPath);
    // A chart number that fails IsPlainFileName yields an empty path instead of a file outside the
    // Charts folder.
    if (!IsPlainFileName(number))
        return {};
    return FileInFolder(programFolder + QStringLiteral("/Charts"), number + extension);
}

void ReadChartSettings()
{
    const QString number = ChartNumberFromPath(Configuration().ChartPath.text());
    for (const ChartRecord &chart : ChartCatalogue()) {
        // The first record with the matching number wins if the catalogue holds duplicates.
        if (chart.chartNumber == number) {
            CurrentChart() = chart;
            return;
        }
    }
    // The chart the path names is not in the catalogue: the record of the chart in use before
    // would place positions on the new chart's image by another chart's calibration.
    CurrentChart() = ChartRecord{};
}

} // namespace velmora
