// The tide window's day without its widgets: the curve box's axis and springs-neaps gauge, the
// day list, the read-outs, the layout of its controls, and what a damaged port record gives.

#include "records/ConfigurationRecord.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideWindowLayout.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

// A day whose heights run straight between the given (point, height) corners, the points from 1
// to 147 ten minutes apart.
TidePredictionTables DayThrough(std::vector<std::pair<int, float>> corners)
{
    // Point 0 is left untouched. Point m lies at (m-1)/6 hours, so point 1 is 00:00, point 7 is
    // 01:00 and point 147 is 24:20. Every layer is zero at the same times.
    TidePredictionTables tables;
    tables.TideCurvePointCount = 147;
    for (int m = 1; m <= 147; ++m) {
        size_t k = 0;
        // Stops at the last corner whose successor is not below m. So with corners at 1, 70 and
        // 147, point 70 still interpolates from corner 1 and lands exactly on corner 70's height.
        while (k + 1 < corners.size() && corners[k + 1].first < m)
            ++k;
        const auto [m0, h0] = corners[k];
        // Past the last corner, both ends are that corner, so the height stays flat there.
        const auto [m1, h1] = corners[std::min(k + 1, corners.size() - 1)];
        const float h = m1 == m0 ? h0 : h0 + (h1 - h0) * float(m - m0) / float(m1 - m0);
        tables.TideEvents[size_t(m)] = {float(double(m - 1) / 6), h};
        for (auto &layer : tables.TideLayers)
            layer[size_t(m)] = {float(double(m - 1) / 6), 0};
    }
    return tables;
}

TEST(DayCurveAxis, SnapsTheBottomToWholeMetresDownToMinusFour)
{
    struct Case {
        const char *name;
        float lowest, highest;
        double top, bottom;
    };
    // The top is one above the whole metre: 3.2 and 3.99 give 4, and 4.0 gives 5. The bottom stays
    // 0 while no height is negative, falls to the whole metre below down to -4, and below -4 the
    // lowest height itself is used. With no positive height the top is 1.
    const Case cases[] = {
        {"all heights positive", 0.5f, 3.2f, 4, 0},   {"highest 4.0 gives 5", 0.5f, 4.0f, 5, 0},
        {"highest 3.99 gives 4", 0.5f, 3.99f, 4, 0}, {"just below datum", -0.0001f, 3, 4, -1},
        {"lowest -1", -1, 3, 4, -1},                  {"lowest -2.4", -2.4f, 3, 4, -3},
        {"lowest -4", -4, 3, 4, -4},                  {"lowest -5.3 kept", -5.3f, 3, 4, double(-5.3f)},
        {"no positive height", -0.5f, -0.1f, 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TidePredictionTables tables = DayThrough({{1, c.lowest}, {70, c.highest}, {147, c.lowest}});
        const CurveAxis axis = DayCurveAxis(tables, 2);
        EXPECT_EQ(axis.Top, c.top);
        EXPECT_EQ(axis.Bottom, c.bottom);
        // Layers that are all zero give a bottom of -2 whatever the day's heights.
        EXPECT_EQ(LayersCurveAxis(tables).Bottom, -2);
    }
    // A display option outside 1 to 3 draws no curve, so only datum counts for the top.
    EXPECT_EQ(DayCurveAxis(DayThrough({{1, 1}, {70, 4.5f}}), 7).Top, 1);
}

TEST(DayCurves, OptionThreeDrawsDraughtAndClearanceBelow)
{
    const TidePredictionTables tables = DayThrough({{1, 2}, {147, 4}});
    // The two 0.5 m figures add up to the 1.0 m that option 3 takes off each height for its dotted
    // second curve.
    const DayCurves three = DayCurvesFor(tables, 3, 0.5f, 0.5f);
    EXPECT_TRUE(three.Dotted);
    for (int m : {1, 70, 147})
        EXPECT_FLOAT_EQ(three.Second[size_t(m)].Height, tables.TideEvents[size_t(m)].Height - 1.0f);
    const DayCurves two = DayCurvesFor(tables, 2, 0.5f, 0.5f);
    EXPECT_FALSE(two.Dotted);
    // Options 1 and 2 share the main curve, and option 0 gives a main curve of zero heights.
    EXPECT_EQ(two.Main, DayCurvesFor(tables, 1, 0.5f, 0.5f).Main);
    EXPECT_EQ(DayCurvesFor(tables, 0, 0.5f, 0.5f).Main[70].Height, 0);
}

// S2 and M2 layers with broad peaks (a peak is recorded at the point before its top).
TidePredictionTables GaugeDay(int s2High, int s2Low, int m2High, int m2Low)
{
    TidePredictionTables tables = DayThrough({{1, 1}, {147, 1}});
    auto peak = [&tables](TidePredictionTables::Layer layer, int top, float value) {
        // A top at point 0 or below means the layer has no such peak, and its heights stay zero.
        if (top <= 0)
            return;
        tables.TideLayers[layer][size_t(top - 1)].Height = 0.9f * value;
        tables.TideLayers[layer][size_t(top)].Height = value;
        tables.TideLayers[layer][size_t(top + 1)].Height = 0.9f * value;
    };
    peak(TidePredictionTables::S2Layer, s2High, 1);
    peak(TidePredictionTables::S2Layer, s2Low, -1);
    peak(TidePredictionTables::M2Layer, m2High, 1);
    peak(TidePredictionTables::M2Layer, m2Low, -1);
    return tables;
}

TEST(SpringNeapGauge, TurnsAtSixHoursOfLag)
{
    struct Case {
        const char *name;
        int s2High, s2Low, m2High, m2Low;
        bool found;
        int value;
        double lag;
        const char *left, *right;
    };
    // A lag is counted in samples between the recorded S2 and M2 highs (45-10 = 35). Up to 36
    // samples (six hours) it shows as itself, with Springs on the left. Beyond that it shows its
    // excess over 36 (40 gives 4, 43 gives 7, 59 gives 23), and the labels swap and gain a blank.
    // Equal peaks give no lag and no gauge.
    const Case cases[] = {
        {"lag of 35 samples", 10, 47, 45, 80, true, 35, 35 / 6.0, "Springs", "Neaps"},
        {"lag of 40 samples", 10, 47, 50, 85, true, 4, 40 / 6.0, "Neaps ", "Springs "},
        {"no lag at springs", 10, 47, 10, 47, false, 0, 0, "", ""},
        {"the S2 low first", 47, 10, 90, 120, true, 7, 43 / 6.0, "Neaps ", "Springs "},
        // One S2 peak only, a low: its missing partner reads point 0, which is 0, and wins.
        {"a single S2 low", 0, 30, 60, 95, true, 23, 59 / 6.0, "Neaps ", "Springs "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SpringNeapGauge gauge = SpringNeapGaugeOf(GaugeDay(c.s2High, c.s2Low, c.m2High, c.m2Low));
        EXPECT_EQ(gauge.Found, c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(gauge.Value, c.value);
        EXPECT_DOUBLE_EQ(gauge.Lag, c.lag);
        EXPECT_EQ(gauge.Left, QLatin1String(c.left));
        EXPECT_EQ(gauge.Right, QLatin1String(c.right));
    }
}

TEST(SpringNeapGauge, ADayWithoutALagKeepsTheLastGauge)
{
    TideWindowState window;
    // The first day sets a gauge of 35. The second day has no M2 peaks, so it finds none.
    PlotDayState(GaugeDay(10, 47, 45, 80), 2, window);
    ASSERT_EQ(window.GaugeValue, 35);
    PlotDayState(GaugeDay(10, 47, 0, 0), 2, window);
    EXPECT_EQ(window.GaugeValue, 35);
    // The value and the lag are kept from the earlier day, while both labels are cleared.
    EXPECT_DOUBLE_EQ(window.SpringNeapLag, 35 / 6.0);
    EXPECT_TRUE(window.GaugeLeftLabel.isEmpty());
    EXPECT_TRUE(window.GaugeRightLabel.isEmpty());
}

TEST(CurveReadout, TheNearestPointHalvesToEven)
{
    struct Case {
        int hour, minute;
        int point;
        const char *time;
    };
    // The point is the hour times six, rounded, plus one. 00:05 is 0.5 samples, which rounds to
    // even 0 and gives point 1. 00:15 gives 1.5, then 2, then point 3. 12:25 gives 74.5, then 74,
    // then point 75. 24:00 gives point 145, whose time reads 00:00.
    const Case cases[] = {
        {0, 5, 1, "00:00"}, {0, 15, 3, "00:20"}, {12, 25, 75, "12:20"}, {0, 25, 4, "00:30"}, {24, 0, 145, "00:00"},
    };
    const TidePredictionTables tables = DayThrough({{1, 1}, {147, 4}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        const double hours = c.hour + c.minute / 60.0;
        EXPECT_EQ(CurvePointAt(hours), c.point);
        EXPECT_EQ(ReadoutAt(tables, hours).TimeText, QLatin1String(c.time));
    }
    // A pointer held beyond the box reads the nearest end of the day.
    EXPECT_EQ(CurvePointAt(-3), 1);
    // The clamp is at 145, not at the table's 147 points, and a NaN reads as point 1.
    EXPECT_EQ(CurvePointAt(30), 145);
    EXPECT_EQ(CurvePointAt(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(CurveReadout, RateAndDirection)
{
    // Rising 0.6 m an hour through chart datum from 01:00.
    const TidePredictionTables tables = DayThrough({{1, -0.6f}, {13, 0.6f}, {147, 0.6f}});
    // 1.0 h is six samples, so point 7, which is where the straight line from -0.6 at point 1 to
    // 0.6 at point 13 crosses datum.
    const CurveReadout atDatum = ReadoutAt(tables, 1.0);
    EXPECT_EQ(atDatum.Point, 7);
    EXPECT_TRUE(atDatum.Rising);
    ASSERT_TRUE(atDatum.Rate);
    // Between points 6 and 9 the tide rises 0.3 m in half an hour, whatever its sign.
    EXPECT_NEAR(*atDatum.Rate, 0.6, 1e-5);
    EXPECT_EQ(RateLabelText(atDatum), QStringLiteral("(Rising @ 0.60 Mtrs/Hr )"));

    // At 00:00 the rate runs over points 1 to 3.
    EXPECT_NEAR(*ReadoutAt(tables, 0).Rate, 0.6, 1e-5);
    // Level water reads as rising; falling water as falling.
    EXPECT_TRUE(ReadoutAt(tables, 20).Rising);
    const TidePredictionTables falling = DayThrough({{1, 3}, {147, 1}});
    // 6 h is on a straight fall from 3 to 1, so the readout is falling.
    EXPECT_FALSE(ReadoutAt(falling, 6).Rising);
    // An empty day has no rate.
    EXPECT_FALSE(ReadoutAt(TidePredictionTables{}, 6).Rate);
}

TEST(CurveReadout, LiveCaptionAndLayers)
{
    // The height climbs 0.25 m per hour from 1 m. At 09:30 it is 1 + 9.5 × 0.25 = 3.375, shown as
    // 3.4M. The seconds are dropped from the time.
    TidePredictionTables tables = DayThrough({{1, 1}, {147, 1 + 146 / 6.0f * 0.25f}});
    const auto caption = LiveHeightCaption(tables, QTime(9, 30, 59));
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, QStringLiteral("Velmora Tides     [Time Now 09:30 : Height = 3.4M.  : Rising @ 0.25 Mtrs/Hr]"));

    for (int layer = 0; layer < TidePredictionTables::LayerCount; ++layer)
        tables.TideLayers[size_t(layer)][10].Height = 0.125f * float(layer + 1);
    // The mean level is overwritten after the loop, so Z0 reads 2.73, not its loop value. M2's
    // 0.125 reads 0.13 to two decimals.
    tables.TideLayers[TidePredictionTables::MeanLevelLayer][10].Height = 2.73f;
    const LayerReadout r = LayerReadoutAt(tables, 10);
    EXPECT_EQ(r.Z0, QStringLiteral("2.73"));
    EXPECT_EQ(r.M2, QStringLiteral("0.13"));
    EXPECT_EQ(r.f6, QStringLiteral("0.75"));
    EXPECT_EQ(r.Sum, QStringLiteral("5.36"));
}

TEST(DayList, CaptionAndCopyLines)
{
    TideWindowState window;
    window.TidePortName = QStringLiteral("  Dover  ");
    window.TideDay = 5;
    window.TideMonth = 3;
    TidePredictionTables tables =
        DayThrough({{1, 2}, {20, 4.42f}, {58, 0.78f}, {95, 4.1f}, {133, 1.0f}, {147, 1.5f}});
    ListDayTides(tables, window, 2008);
    EXPECT_EQ(window.EventCount, 4);
    EXPECT_EQ(window.DayListCaption, QStringLiteral("  Predictions\r\n   (Range 3.6M)\r\n\r\n   Time    Ht.\r\n"
                                                    "   03:10   4.4\r   09:30   0.8\r   15:40   4.1\r   22:00   1.0\r"));
    EXPECT_EQ(window.DayTextLineCount, 8);
    const QStringList lines{window.DayTextLines.begin() + 1, window.DayTextLines.begin() + 9};
    EXPECT_EQ(lines, (QStringList{"Port : Dover", "Date : 5/3/2008", "", "03:10   4.4", "09:30   0.8",
                                  "15:40   4.1", "22:00   1.0", ""}));

    tables = DayThrough({{1, 2}, {147, 2}});
    ListDayTides(tables, window, 2008);
    EXPECT_EQ(window.DayListCaption, QStringLiteral("  Predictions\r\n   (Range 0.0M)\r\n\r\n   Time    Ht.\r\n"));
    EXPECT_EQ(window.DayTextLineCount, 4);
    EXPECT_TRUE(window.DayTextLines[4].isEmpty());

    // A point, never a comma, whatever the user's locale.
    const QLocale previous;
    // A German default locale would write a decimal comma if the list followed the locale. It is
    // restored before the check so that other tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tables = DayThrough({{1, 2}, {40, -0.34f}, {147, 2}});
    ListDayTides(tables, window, 2008);
    QLocale::setDefault(previous);
    // Point 40 is 39/6 h = 06:30, and -0.34 is written as -0.3.
    EXPECT_EQ(window.DayTextLines[4], QStringLiteral("06:30   -0.3"));
}

class DamagedPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.TidePortsFileName.setText(u"Area.hc");
        window.TideDay = 1;
        window.TideMonth = 4;
    }
    // Writes the one given record as Area.hc in the temporary folder, then predicts day 91 of
    // 2026, which is 1 April and matches the TideDay and TideMonth set in SetUp.
    DayPredictionResult Predict(const HarmonicConstantsRecord &port, int record = 1)
    {
        EXPECT_TRUE(test::WriteHarmonicFile(AreaFilePath(dir.path(), QStringLiteral("Area.hc")), {port}));
        config.HomePortRecord = int16_t(record);
        // Cleared so that a previous case's points cannot satisfy the count checks.
        tables = TidePredictionTables{};
        return PredictTideWindowDay(dir.path(), config, 91, 2026, window, tables, &error);
    }
    QTemporaryDir dir;
    ConfigurationRecord config;
    TideWindowState window;
    TidePredictionTables tables;
    QString error;
};

TEST_F(DamagedPort, GivesAnEmptyDayAndSaysWhy)
{
    struct Case {
        const char *name;
        float HarmonicConstantsRecord::*field;
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"mean level not a number", &HarmonicConstantsRecord::Z0, nan},
        {"mean level infinite", &HarmonicConstantsRecord::Z0, std::numeric_limits<float>::infinity()},
        {"M2 beyond any tide", &HarmonicConstantsRecord::S2H, 1e6f},
        {"shallow-water factor absurd", &HarmonicConstantsRecord::F6, 3e30f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HarmonicConstantsRecord port = test::PortsmouthRecord();
        // The member pointer damages just one field of an otherwise good Portsmouth record.
        port.*c.field = c.value;
        // The record reader refuses such a record, so no heights are ever computed from it.
        EXPECT_EQ(Predict(port), DayPredictionResult::PortUnreadable);
        EXPECT_TRUE(error.contains(QStringLiteral("is damaged"))) << error.toStdString();
        EXPECT_EQ(tables.TideCurvePointCount, 0);
        EXPECT_EQ(window.EventCount, 0);
        PlotDayState(tables, 2, window);
        // The empty day's axis has a top of 1, as a day with no positive height does.
        EXPECT_EQ(window.AxisTop, 1);
    }
    // The file holds one record, so record 2 cannot be read either.
    EXPECT_EQ(Predict(test::PortsmouthRecord(), 2), DayPredictionResult::PortUnreadable);
    EXPECT_FALSE(error.isEmpty());
    // The same undamaged record, read as record 1, gives the full 147 points.
    EXPECT_EQ(Predict(test::PortsmouthRecord()), DayPredictionResult::Predicted);
    EXPECT_EQ(tables.TideCurvePointCount, 147);
    EXPECT_GE(window.EventCount, 3);
}

TEST_F(DamagedPort, ANameThatLeavesTheTideFolderIsRefused)
{
    // The port is there, one folder up: the name must not reach it.
    EXPECT_TRUE(test::WriteHarmonicFile(dir.filePath(QStringLiteral("Area.hc")), {test::PortsmouthRecord()}));
    // A parent step, a path that climbs out through a subfolder, and an absolute path are all
    // refused with the same error 52, both by prediction and by loading.
    for (const char16_t *name : {u"../Area.hc", u"TS/../../Area.hc", u"/etc/passwd"}) {
        config.TidePortsFileName.setText(name);
        config.HomePortRecord = 1;
        EXPECT_EQ(PredictTideWindowDay(dir.path(), config, 91, 2026, window, tables, &error),
                  DayPredictionResult::PortUnreadable);
        EXPECT_EQ(error, QStringLiteral("52 = Bad file name or number"));
        QString loadError;
        EXPECT_FALSE(LoadTideWindowPort(dir.path(), config, window, &loadError));
        EXPECT_EQ(loadError, QStringLiteral("52 = Bad file name or number"));
    }
}

void ExpectPlace(const TwipsRect &place, const TwipsRect &expected)
{
    // Exact double equality for all four edges.
    EXPECT_DOUBLE_EQ(place.left, expected.left);
    EXPECT_DOUBLE_EQ(place.top, expected.top);
    EXPECT_DOUBLE_EQ(place.width, expected.width);
    EXPECT_DOUBLE_EQ(place.height, expected.height);
}

TEST(TideWindowLayout, ArrangedForTheLoadSize)
{
    // 9720 by 7100 twips is the size the window is laid out for, and every place below is pinned
    // for that size.
    const auto p = ArrangeTideWindow(9720, 7100);
    auto at = [&p](const char *name) { return p.value(QLatin1String(name)); };
    ExpectPlace(at("Picture1"), {1792.2, 1800, 5883, 3692});
    EXPECT_DOUBLE_EQ(at("lblmousestatus").left, 1521.6);
    EXPECT_DOUBLE_EQ(at("lblrate").left, 1521.6);
    EXPECT_DOUBLE_EQ(at("timeval").left, 832.2);
    EXPECT_DOUBLE_EQ(at("hiteval").left, 832.2);
    for (const char *name : {"chkZ0", "chkK1", "chkf6", "lblZ0harm", "lblf4Harm", "lblSum"})
        EXPECT_DOUBLE_EQ(at(name).left, 7869.6) << name;
    for (const char *name : {"lblHtZ0", "lblHtM2", "lblHtS2", "lblHtf6", "lblSumHt"})
        EXPECT_DOUBLE_EQ(at(name).left, 8724.6) << name;
    EXPECT_DOUBLE_EQ(at("lblZ0harm").width, 1350);
    EXPECT_DOUBLE_EQ(at("lblO1Harm").width, 1350);
    EXPECT_DOUBLE_EQ(at("Label1").left, 7675.2);
    EXPECT_DOUBLE_EQ(at("Label1").top, 945);
    ExpectPlace(at("monthspredictions"), {7869.6, 480, 1575, 5012});
    EXPECT_DOUBLE_EQ(at("ProgressBar").left, 1792.2);
    EXPECT_DOUBLE_EQ(at("ProgressBar").right(), 7675.2);
    EXPECT_DOUBLE_EQ(at("lblSprings").left, 1792.2);
    EXPECT_DOUBLE_EQ(at("lblNeap").left, 7060.2);
    // Not arranged: the designed place.
    ExpectPlace(at("disclaimer"), {1560, 5685, 6495, 615});
    EXPECT_EQ(LayerColumnNames().size(), 26);
    // Label 7 reads 21:00.
    EXPECT_EQ(HourLabelText(7), QStringLiteral("21:00 Hours"));
    // Label 4 sits 200 twips left of the picture's middle: 1792.2 + 2941.5 - 200.
    EXPECT_DOUBLE_EQ(HourLabelPlace(at("Picture1"), 4).left, 1792.2 + 5883.0 / 2 - 200);
}

TEST(TypedMetres, ACommaIsADecimalMark)
{
    struct Case {
        const char *text;
        float value;
    };
    // A comma counts as the decimal point, and reading stops at the first character that cannot
    // continue the number, so 1.5m gives 1.5 and 1.2.3 gives 1.2. Blanks around the number are
    // ignored, and empty or unreadable text gives 0.
    for (const Case &c : {Case{"1.5m", 1.5f}, Case{"1,5", 1.5f}, Case{"", 0}, Case{"abc", 0}, Case{" -0.5 ", -0.5f},
                          Case{"1.2.3", 1.2f}}) {
        EXPECT_EQ(ReadTypedMetres(QLatin1String(c.text)), c.value) << c.text;
    }
}

} // namespace
} // namespace velmora
