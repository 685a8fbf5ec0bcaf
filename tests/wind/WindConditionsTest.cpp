// The wind conditions window's work on the route: the leg list, the leg speeds from the polar
// table with entered or GRIB wind, the reset, the wind of one leg, and the estimate's checks.

#include "wind/WindConditions.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/WindSettingsRecord.h"
#include "wind/PolarLookup.h"

#include "PolarFixture.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Points 1 to 3 of a route (element 0 unused), each leg at its own speed.
QList<RouteLeg> ThreePointRoute()
{
    // Element 0 stays default, so the points sit at indices 1 to 3 and the legs run 1 to 2 and 2
    // to 3; leg 1 runs due east along 50.5° and leg 2 due north by 0.3° of latitude, which at 60
    // miles a degree is the 18.0 miles expected below.
    QList<RouteLeg> legs(4);
    const float lats[] = {0, 50.5f, 50.5f, 50.8f};
    const float lons[] = {0, -1.5f, -1.0f, -1.0f};
    const float speeds[] = {0, 5, 6.5f, 4};
    for (int i = 1; i <= 3; ++i) {
        legs[i].StartLat = lats[i];
        legs[i].StartLon = lons[i];
        // The trailing space checks that the list trims names, as the expected lines show neither
        // it nor the padding of " Start ".
        legs[i].StartName = QStringLiteral("Leg%1 ").arg(i);
        legs[i].LegSpeed = speeds[i];
    }
    return legs;
}

// Copies the name, columns and rows of the shared standard table into the recordset that the polar
// lookups take.
PolarSetUpRecordset TestPolar()
{
    PolarSetUpRecordset p;
    const test::PolarTable t = test::StandardPolarTable(QStringLiteral("Main"));
    p.name = t.name;
    p.columns = t.columns;
    p.rows = t.rows;
    return p;
}

// Each leg gives four lines (From, To, Speed with range and bearing, then a blank), so two legs
// make eight; the names array is indexed by point number.
TEST(LegList, FourLinesPerLeg)
{
    const QList<RouteLeg> legs = ThreePointRoute();
    std::array<QString, 101> names;
    names[1] = QStringLiteral(" Start ");
    names[2] = QStringLiteral("Buoy");
    names[3] = QStringLiteral("End");
    const QStringList lines = LegListLines(legs, names, false);
    ASSERT_EQ(lines.size(), 8);
    const RangeAndBearing first = RangeBearing(50.5f, -1.5f, 50.5f, -1.0f);
    // The From line joins latitude and longitude with a bare comma while the To line uses " , ";
    // both put two spaces before the name.
    EXPECT_EQ(lines[0], QStringLiteral("From   :") + LatitudeToText(50.5f) + u',' + LongitudeToText(-1.5f) +
                            QStringLiteral("  Start"));
    EXPECT_EQ(lines[1], QStringLiteral("To      :") + LatitudeToText(50.5f) + QStringLiteral(" , ") +
                            LongitudeToText(-1.0f) + QStringLiteral("  Buoy"));
    EXPECT_EQ(lines[2], QStringLiteral("Speed : 5 Kn.  Range = %1 Bearing = 090°T").arg(FormatFixed(first.distance, 1, 1)));
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Speed : 6.5 Kn.  Range = 18.0 Bearing = 000°T")))
        << lines[6].toStdString();
    // After a reset the names are the legs' own.
    EXPECT_TRUE(LegListLines(legs, names, true)[4].endsWith(QStringLiteral("  Leg2")));
    EXPECT_EQ(LegOfListLine(5), 2);
    EXPECT_EQ(LegOfListLine(0), 1);
    EXPECT_TRUE(LegListLines(QList<RouteLeg>(2), names, false).isEmpty()) << "a one-point route has no leg";
}

TEST(LegList, SailingHoursToALeg)
{
    QList<RouteLeg> legs = ThreePointRoute();
    // The first leg starts at hour 0; each later leg adds the distance over the speed of every leg
    // before it.
    EXPECT_EQ(HoursToLegStart(legs, 1), 0);
    const float leg1 = RangeBearing(50.5f, -1.5f, 50.5f, -1.0f).distance;
    EXPECT_FLOAT_EQ(HoursToLegStart(legs, 2), leg1 / 5);
    legs[1].LegSpeed = 0;
    EXPECT_EQ(HoursToLegStart(legs, 2), 0) << "a leg without speed adds no time";
}

// Each test gets its own route, wind table, polar and message capture, and two wind sources that
// share the fallback of 14 kn from 292°.
class LegOperations : public ::testing::Test {
protected:
    LegWindSource entered() const
    {
        LegWindSource s;
        s.enteredWind = true;
        s.enteredSpeed = 12;
        s.enteredDirection = 45;
        s.defaultSpeed = 14;
        s.defaultDirection = 292;
        return s;
    }

    // Departs on day 75 of 2024 at hour 22 and logs each request in asked as lat, lon, day, year,
    // hours; it answers with the next scripted wind, or a default WindAt once the script runs out.
    LegWindSource grib()
    {
        LegWindSource s = entered();
        s.enteredWind = false;
        s.dayOfYear = 75;
        s.year = 2024;
        s.timeOfDay = 22;
        s.gribWind = [this](float lat, float lon, int16_t dayOfYear, int16_t year, float hours) {
            asked.append({lat, lon, float(dayOfYear), float(year), hours});
            return answers.isEmpty() ? WindAt{} : answers.takeFirst();
        };
        return s;
    }

    QList<RouteLeg> legs = ThreePointRoute();
    // Row 1 holds each leg's wind speed and row 2 its direction, indexed by leg number as the
    // checks below read them.
    PointWinds winds{};
    PolarSetUpRecordset polar = TestPolar();
    QList<std::array<float, 5>> asked;
    QList<WindAt> answers;
    test::ScriptedMessages messages;
};

TEST_F(LegOperations, SpeedsFromThePolarWithEnteredWind)
{
    ASSERT_TRUE(SpeedsFromPolar(legs, winds, entered(), polar, 40));
    EXPECT_TRUE(messages.texts().isEmpty());
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const float bearing = RangeBearing(legs[i].StartLat, legs[i].StartLon, legs[i + 1].StartLat, legs[i + 1].StartLon).bearing;
        // The expected speed is the polar box for 12 kn from 45° on that leg's bearing, with an
        // empty box taken as 0.
        EXPECT_EQ(legs[i].LegSpeed, ValueOfBox(*CalcRouteElement(polar, 40, 12, 45, bearing)).value_or(0));
        EXPECT_EQ(winds[1][size_t(i)], 12);
        EXPECT_EQ(winds[2][size_t(i)], 45);
    }
    EXPECT_EQ(legs[3].LegSpeed, 4) << "the last point starts no leg";
}

TEST_F(LegOperations, GribWindAtTheTimeTheBoatArrives)
{
    // WindAt is given as speed, direction, found, so leg 1 gets 8 kn from 90° and leg 2 gets 20 kn
    // from 180°.
    answers = {{8, 90, true}, {20, 180, true}};
    ASSERT_TRUE(SpeedsFromPolar(legs, winds, grib(), polar, 40));
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(asked.size(), 2);
    // Leg 1 at the departure, leg 2 after leg 1 at the speed just computed for it; 22:00 plus
    // that crosses midnight into day 76.
    EXPECT_EQ(asked[0], (std::array<float, 5>{50.5f, -1.5f, 75, 2024, 22}));
    const float leg1 = RangeBearing(50.5f, -1.5f, 50.5f, -1.0f).distance;
    // The second request's time is the 22:00 departure plus leg 1's distance over the speed just
    // set for it, so only its day and time of day are compared.
    const AddedHours at = AddHoursToDate(75, 2024, 22, leg1 / legs[1].LegSpeed);
    EXPECT_EQ(asked[1][2], at.dayOfYear);
    EXPECT_FLOAT_EQ(asked[1][4], at.timeOfDay);
    EXPECT_EQ(winds[1][2], 20);
    EXPECT_EQ(winds[2][2], 180);
}

TEST_F(LegOperations, GribGapsTakeTheStoredWind)
{
    // Not found: too far, or the 999 of a file that cannot be read.
    answers = {{30, 10, false}, {kNoWindSpeed, 0, false}};
    ASSERT_TRUE(SpeedsFromPolar(legs, winds, grib(), polar, 40));
    // Each not-found answer shows the coverage message once, so two legs give two messages, and
    // the fallback wind is stored instead of the answer.
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Wind file data coverage incorrect - setting default values")));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(winds[1][size_t(i)], 14);
        EXPECT_EQ(winds[2][size_t(i)], 292);
    }
}

TEST_F(LegOperations, StopsAtTheFirstLegWithoutSpeed)
{
    for (QList<QVariant> &row : polar.rows)
        row[5] = QVariant(); // wind8kn empty: leg 2's wind of 9 kn reads it, leg 1's of 12 does not
    answers = {{12, 45, true}, {9, 45, true}};
    EXPECT_FALSE(SpeedsFromPolar(legs, winds, grib(), polar, 40));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Error in database for this wind and angle"),
                                             QStringLiteral("Data Incorrect for automatically calculating speeds - check wind data")}));
    EXPECT_GT(legs[1].LegSpeed, 0) << "the legs before keep their new speeds";
    EXPECT_NE(legs[1].LegSpeed, 5);
    EXPECT_EQ(legs[2].LegSpeed, 0) << "the failing leg is set to 0";

    messages.clear();
    legs = ThreePointRoute();
    legs.append(legs[3]); // a fourth point, so a leg follows the stop
    // An empty recordset fails at leg 1, which is set to 0, while leg 2 keeps 6.5, so the run
    // stops at the first failing leg.
    EXPECT_FALSE(SpeedsFromPolar(legs, winds, entered(), PolarSetUpRecordset(), 40));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Select a set up"),
                                             QStringLiteral("Data Incorrect for automatically calculating speeds - check wind data")}));
    EXPECT_EQ(legs[1].LegSpeed, 0);
    EXPECT_EQ(legs[2].LegSpeed, 6.5f) << "legs after the stop keep their speeds";
}

TEST_F(LegOperations, ResetAndOneLegsWind)
{
    ResetLegSpeeds(legs, 5.5f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(legs[i].LegSpeed, 5.5f);

    // Setting one leg's wind writes it both to the leg and to the wind table, and returns it.
    WindAt w = SetLegWind(legs, winds, 2, entered());
    EXPECT_EQ(w.speed, 12);
    EXPECT_EQ(legs[2].WindSpeed, 12);
    EXPECT_EQ(legs[2].WindDirection, 45);
    EXPECT_EQ(winds[1][2], 12);
    EXPECT_EQ(LegWindLabel(2, 292.5f), QStringLiteral("Wind Direction for Route Leg 2 Set To 292.5°"));

    // Each SetLegWind call with the GRIB source takes one scripted answer: the first is found and
    // used as given, and the second is the 999 of an unreadable file.
    answers = {{12.75f, 292.5f, true}, {kNoWindSpeed, 0, false}};
    w = SetLegWind(legs, winds, 2, grib());
    EXPECT_EQ(legs[2].WindSpeed, 12.75f);
    EXPECT_EQ(winds[2][2], 292.5f);
    EXPECT_TRUE(messages.texts().isEmpty());
    w = SetLegWind(legs, winds, 2, grib());
    EXPECT_EQ(w.speed, 14) << "never the 999 of an unreadable file";
    EXPECT_EQ(legs[2].WindSpeed, 14);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Wind file data coverage incorrect - setting default values")});
}

// The checks run speed, direction, set-up, heading, and each failing case shows only the first
// message: 41 with 361 fails on speed, and blank speed and direction boxes pass on to the heading
// check.
TEST_F(LegOperations, EstimateChecksInOrder)
{
    const struct {
        const char *speed, *direction, *heading, *setUp, *message;
    } cases[] = {{"41", "361", "", "", "Invalid Wind Speed"},      {"-1", "0", "1", "Main", "Invalid Wind Speed"},
                 {"14", "361", "", "", "Invalid Wind Direction"}, {"14", "90", "", "", "Select a set up"},
                 {"14", "90", "", "Main", "Enter Boat Heading"},    {"", "", "", "Main", "Enter Boat Heading"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        EXPECT_FALSE(EstimateBoatSpeed(QLatin1String(c.speed), QLatin1String(c.direction), QLatin1String(c.heading),
                                       QLatin1String(c.setUp), polar, 40));
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(c.message)});
    }

    messages.clear();
    // A passing estimate returns the tack and the same speed text that the polar lookup gives for
    // those inputs.
    const auto estimate = EstimateBoatSpeed(QStringLiteral("14"), QStringLiteral("0"), QStringLiteral("90"),
                                            QStringLiteral("Main"), polar, 40);
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->tack, 1) << "wind from north, heading east: port tack";
    EXPECT_EQ(estimate->speedText, CalcRouteElement(polar, 40, 14, 0, 90));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(EstimateBoatSpeed(QStringLiteral("5,5"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("Main"),
                                polar, 40)
                  ->speedText,
              CalcRouteElement(polar, 40, 5.5f, 100, 0))
        << "a comma in the speed box is the decimal point";
    // Wind from 100° with heading 0 gives tack 2, against tack 1 for wind from 0° with heading
    // 90°.
    EXPECT_EQ(EstimateBoatSpeed(QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("Main"),
                                polar, 40)
                  ->tack,
              2);
}

} // namespace
} // namespace velmora
