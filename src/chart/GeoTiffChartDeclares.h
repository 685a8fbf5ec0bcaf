#pragma once
// The chart catalogue of the sea area in use, the chart in use, and the conversions between
// image pixels of that chart and latitude/longitude: longitude linear in the column, latitude on
// the Mercator ordinate between the two calibrated rows.

#include "platform/FileNames.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace velmora {

// One chart of an area database: its names, its place in the order of scales (a higher rank is
// a more detailed chart) and the calibration of its image, with the values derived from it
// when the catalogue is read.
struct ChartRecord {
    int16_t iD = 0;
    QString chartName;
    QString chartNumber; // base name of the chart's image (".l55") and thumbnail (".tif")
    QString chartScale;  // scale denominator as the text of its single value
    int16_t rank = 0;
    QString TSArea;
    float issueDate = 0; // whole part and four decimals shown as "issued" numbers
    float UpperLat = 0;  // degrees north of the upper calibration line
    float UpperPixels = 0;
    float LowerLat = 0;
    float LowerPixels = 0;
    float LeftLon = 0; // degrees east of the left calibration line
    float LeftPixels = 0;
    float rightLon = 0;
    float RightPixels = 0;
    float MercatorUpper = 0; // MercatorYFromLatitude(UpperLat)
    float MercatorLower = 0;
    float MercatorRange = 0; // MercatorUpper - MercatorLower
    float PixelHeight = 0;   // LowerPixels - UpperPixels
    double DegreesPerPixelLon = 0;

    friend bool operator==(const ChartRecord &, const ChartRecord &) = default;
};

// The globe a calibration lies on, in degrees: longitudes run on east of 180 to 360, so a chart
// across the date line can be calibrated without a jump.
inline constexpr float kLowestLat = -90;
inline constexpr float kHighestLat = 90;
inline constexpr float kWestmostLon = -180;
inline constexpr float kEastmostLon = 360;

// Both calibrated latitudes and both calibrated longitudes lie on the globe (bounds included).
bool CalibratedOnGlobe(const ChartRecord &chart);

// Sets the derived Mercator and scale values of a chart from its two-corner calibration, as the
// catalogue reader does for every row.
enum class DerivedChartValues { Ok, DivisionByZero, Overflow };
DerivedChartValues DeriveChartValues(ChartRecord &chart);

// The chart's calibration can place a position on its image and read one back: its two
// calibrated latitudes, rows, longitudes and columns differ, and what is derived from them is
// finite. A blank record (no chart found) has none.
bool HasCalibration(const ChartRecord &chart);

// A conversion on a chart whose calibration cannot give one (equal calibrated rows, a blank
// chart). Callers treat it like any other failure of the step they run.
class GeoreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The charts of the sea area named by SeaAreaName, from index 0, in the database's order.
QList<ChartRecord> &ChartCatalogue();
// A copy of the catalogue record of the chart in use; blank until a chart is first found, and
// after a look-up (ReadChartSettings) that finds none.
ChartRecord &CurrentChart();
// Image columns per degree of longitude of the chart whose image was loaded last. It follows
// the loaded image, not CurrentChart, so a caller that changes the chart loads its image
// before converting again.
double &PixelsPerDegreeLon();

// (RightPixels - LeftPixels) / |rightLon - LeftLon|; GeoreferenceError when the longitudes are
// equal.
double PixelsPerDegreeLonOf(const ChartRecord &chart);

// Image column and row of a position, and back. The forms without a chart use CurrentChart and
// PixelsPerDegreeLon. Rows and columns outside the image are returned as they are; a result
// beyond 32 bits raises OverflowError, a chart without calibration GeoreferenceError.
int32_t LonToX(float longitude);
int32_t LatToY(float latitude);
float XToLon(int32_t x);
float YToLat(int32_t y);
int32_t LonToX(const ChartRecord &chart, double pixelsPerDegreeLon, float longitude);
int32_t LatToY(const ChartRecord &chart, float latitude);
float XToLon(const ChartRecord &chart, int32_t x);
float YToLat(const ChartRecord &chart, int32_t y);

// The chart number a chart path names: the text after the first "/Charts/" (or "\Charts\", as
// files written on Windows hold it), else the path from its eighth character on. The path is
// cut at its first NUL and trimmed first.
QString ChartNumberFromPath(const QString &chartPath);

// <programFolder>/Charts/<number><extension> for the chart that `chartPath` names (the file's
// name matched without regard to case); empty when the number is not a plain file name.
QString ChartFilePath(const QString &programFolder, const QString &chartPath, const QString &extension);

// Makes CurrentChart the first catalogue record whose chartNumber equals the number of
// ChartPath exactly (the record's number as read, blanks included). Without a match
// CurrentChart becomes blank (no calibration), so it never describes another chart than the
// one ChartPath names; nothing is reported here.
void ReadChartSettings();

} // namespace velmora
