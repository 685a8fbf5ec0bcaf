// The wind work file "~wind.dat": its records against the U and V that ecCodes reads from the same
// GRIB file, its time keys against Python's calendar, the layout of its forecast steps, and what
// is left out of it.

#include "wind/GribReader.h"
#include "wind/SmartMet.h"
#include "wind/WindWorkFile.h"

#include "GribFixtures.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::HandGrib;

// U and V are in metres per second: 3 and 4 make 5 m/s, and 5 × 3600 / 1852 = 9.71923 kn.
// Direction is where the wind comes from: U 3, V 4 blows toward the north-east, so it comes from
// 216.87°.
TEST(WindFromComponents, SpeedAndDirection)
{
    const struct {
        float u, v, knots, direction;
    } cases[] = {{3, 4, 9.71923f, 216.8699f},  {-3, -4, 9.71923f, 36.8699f}, {3, -4, 9.71923f, 323.1301f},
                 {-3, 4, 9.71923f, 143.1301f}, {0, -5, 9.71923f, 0},         {5, 0, 9.71923f, 270},
                 {-5, 0, 9.71923f, 90},        {0, 5, 9.71923f, 180},        {0, 0, 0, 0},
                 {-1e-6f, -5, 9.71923f, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
        EXPECT_NEAR(WindSpeedKnots(c.u, c.v), c.knots, 1e-4);
        const float d = WindDirectionFrom(c.u, c.v);
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 360);
        // Compared modulo 360, so the last case, with U a millionth below 0, passes whether it
        // gives 0 or just under 360.
        EXPECT_NEAR(std::remainder(d - c.direction, 360.0), 0, 1e-3);
    }
}

TEST(WindWorkFileFields, TimeKeysAndLongitudes)
{
    // Days from 1 January 2000 plus hour / 24. 24 years with six leap days give 8766 days, and 74
    // more reach 15 March 2024, so 12:00 is 8840.5.
    EXPECT_EQ(WindTimeKey(15, 3, 2024, 12), 8840.5f);
    EXPECT_EQ(WindTimeKey(1, 1, 2000, 0), 0.0f);
    // Times before the epoch count backward: -1 + 18 / 24 = -0.25.
    EXPECT_EQ(WindTimeKey(31, 12, 1999, 18), -0.25f);
    const struct {
        float in, out;
    } lons[] = {{0, 0}, {180, 180}, {-180, 180}, {181, -179}, {359.5f, -0.5f}, {-190, 170}, {725, 5}};
    for (const auto &l : lons)
        EXPECT_EQ(NormaliseLongitude(l.in), l.out) << l.in;
}

class WindWorkFile : public ::testing::Test {
protected:
    // The work file path lies inside VelmoraFiles, which is created here before any import.
    void SetUp() override { ASSERT_TRUE(QDir(appData.path()).mkpath(QStringLiteral("VelmoraFiles"))); }

    QString workFile() const { return WindWorkFilePath(appData.path()); }

    // Imports the file and reads back every record after the header.
    std::vector<WindGridRecord> import(const QByteArray &grib)
    {
        // Every import writes the same in.grb, overwriting the one before.
        const QString path = QDir(gribDir.path()).filePath(QStringLiteral("in.grb"));
        test::WriteBytes(path, grib);
        ImportGribFile(path, appData.path());
        // A work file that cannot be read gives an empty vector, so the size checks catch it.
        return ReadWindWorkFile(workFile()).value_or(std::vector<WindGridRecord>());
    }

    QTemporaryDir appData;
    QTemporaryDir gribDir;
    test::ScriptedMessages messages;
};

// A hand message of parameter 33 or 34 on a 3 x 2 grid, forecast `hours` after 15 March 2024
// 00:00, with values `first` to `first + 5`.
QByteArray WindMessage(int parameter, int hours, int first, int scanning = 0, int la1 = 55000, int la2 = 54500)
{
    // Octet numbers follow GRIB edition 1. PDS 13 to 16 are the year of the century, month, day
    // and hour (24, 3, 15, 0), and 19 is P1, the forecast time.
    HandGrib g;
    HandGrib::set(g.pds, 9, parameter);
    HandGrib::set(g.pds, 13, 24), HandGrib::set(g.pds, 14, 3), HandGrib::set(g.pds, 15, 15), HandGrib::set(g.pds, 16, 0);
    HandGrib::set(g.pds, 19, hours);
    // GDS octets 8 and 10 give 3 points along each parallel and 2 along each meridian.
    HandGrib::set(g.gds, 8, 3);
    HandGrib::set(g.gds, 10, 2);
    // La1 and La2 are in thousandths of a degree, split into three big-endian bytes: 55000 is
    // 55.0° and 54500 is 54.5°.
    HandGrib::set(g.gds, 11, la1 >> 16), HandGrib::set(g.gds, 12, (la1 >> 8) & 0xFF), HandGrib::set(g.gds, 13, la1 & 0xFF);
    HandGrib::set(g.gds, 18, la2 >> 16), HandGrib::set(g.gds, 19, (la2 >> 8) & 0xFF), HandGrib::set(g.gds, 20, la2 & 0xFF);
    // Octet 28 is the scanning mode; 0 scans west to east along each row, rows north to south.
    HandGrib::set(g.gds, 28, scanning);
    // An 11-octet binary data header with 8 bits per value at octet 11, then one byte per point.
    // With the other header octets zero, each byte is the value itself.
    g.bds = QByteArray(11, '\0');
    HandGrib::set(g.bds, 11, 8);
    for (int k = 0; k < 6; ++k)
        g.bds += char(first + k);
    return g.message();
}

TEST_F(WindWorkFile, OneBlockPerForecastStepLatitudeFastest)
{
    // Steps at 0, 3 and 6 hours; U starts at 10h + 1 and V at 10h + 2.
    QByteArray grib;
    for (int h : {0, 3, 6})
        grib += WindMessage(33, h, 10 * h + 1) + WindMessage(34, h, 10 * h + 2);
    const std::vector<WindGridRecord> records = import(grib);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
    // 19 records of 20 bytes: the header and 3 steps × 6 points.
    EXPECT_EQ(QFileInfo(workFile()).size(), 19 * 20);
    const QByteArray header = test::ReadBytes(workFile()).first(20);
    EXPECT_EQ(WindGridRecord::FromBytes(header).Lon, 1.0f) << "record 1 is the header 0, 0, 1, 0, 0";
    ASSERT_EQ(records.size(), 18u);
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Records run by step, then i (longitude), then j (latitude) fastest, six to a
                // step.
                const WindGridRecord &r = records[size_t(s * 6 + i * 2 + j)];
                SCOPED_TRACE(testing::Message() << "step " << s << " i " << i << " j " << j);
                // 3 hours is 0.125 of a day.
                EXPECT_EQ(r.TimeKey, 8840.0f + s * 0.125f);
                EXPECT_EQ(r.Lat, 55.0f - 0.5f * j);
                EXPECT_EQ(r.Lon, -2.0f + 0.5f * i);
                // The message lists values i fastest along each row of 3, so point (i, j) is value
                // j × 3 + i. With first = 10 × 3s + 1 that gives 30s + 1 + 3j + i, and V is one
                // more.
                const float u = float(30 * s + 1 + j * 3 + i), v = u + 1;
                EXPECT_FLOAT_EQ(r.Speed, WindSpeedKnots(u, v));
                EXPECT_FLOAT_EQ(r.Direction, WindDirectionFrom(u, v));
            }
        }
    }

    // Later forecast times alone: the first step written is the first that has messages.
    messages.clear();
    // Steps at 3, 6 and 9 hours only: the file starts at 03:00 (8840.125) and ends at 09:00
    // (8840.375), with no block for 00:00.
    QByteArray later;
    for (int h : {3, 6, 9})
        later += WindMessage(33, h, 1) + WindMessage(34, h, 2);
    const std::vector<WindGridRecord> laterRecords = import(later);
    ASSERT_EQ(laterRecords.size(), 18u);
    EXPECT_EQ(laterRecords.front().TimeKey, 8840.125f);
    EXPECT_EQ(laterRecords.back().TimeKey, 8840.375f);

    // One forecast time: one block. A smaller import leaves nothing of the larger one.
    const std::vector<WindGridRecord> one = import(WindMessage(33, 0, 1) + WindMessage(34, 0, 2));
    EXPECT_EQ(one.size(), 6u);
    EXPECT_EQ(QFileInfo(workFile()).size(), 7 * 20);
}

TEST_F(WindWorkFile, MessagesInAnyOrderFindTheirStep)
{
    // The same six messages, grouped by time in one file and by parameter in the other. V values
    // start 20 higher, so mixing up U and V would change the speeds.
    QByteArray timeByTime, parameterByParameter;
    for (int h : {0, 3, 6})
        timeByTime += WindMessage(33, h, h + 1) + WindMessage(34, h, h + 20);
    for (int p : {33, 34}) {
        for (int h : {0, 3, 6})
            parameterByParameter += WindMessage(p, h, p == 33 ? h + 1 : h + 20);
    }
    const std::vector<WindGridRecord> a = import(timeByTime);
    const std::vector<WindGridRecord> b = import(parameterByParameter);
    ASSERT_EQ(a.size(), 18u);
    ASSERT_EQ(b.size(), 18u);
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].TimeKey, b[k].TimeKey) << k;
        EXPECT_EQ(a[k].Speed, b[k].Speed) << k;
    }

    // A forecast gap (3-hourly, then 6-hourly): each message finds its own step.
    QByteArray gap;
    // Steps at 0, 3, 6 and 12 hours give four blocks of six. The last block is keyed 8840.5
    // (12:00) and has a speed below kNoWindSpeed, so the 12-hour messages landed there.
    for (int h : {0, 3, 6, 12})
        gap += WindMessage(33, h, 1) + WindMessage(34, h, 2);
    const std::vector<WindGridRecord> g = import(gap);
    ASSERT_EQ(g.size(), 24u);
    EXPECT_EQ(g.back().TimeKey, 8840.5f);
    EXPECT_LT(g.back().Speed, kNoWindSpeed);
}

TEST_F(WindWorkFile, GridsRunFromTheirFirstPointInTheScanningDirections)
{
    // Scanning 64 runs south to north, with La1 the southern row. Either way the first record is
    // the message's first point and the second record is the next point along the meridian.
    const struct {
        const char *name;
        int scanning, la1, la2;
        float firstLat, lastLat;
    } cases[] = {{"north to south", 0, 55000, 54500, 55, 54.5f}, {"south to north", 64, 54500, 55000, 54.5f, 55}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WindGridRecord> r =
            import(WindMessage(33, 0, 1, c.scanning, c.la1, c.la2) + WindMessage(34, 0, 1, c.scanning, c.la1, c.la2));
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[0].Lat, c.firstLat);
        EXPECT_EQ(r[1].Lat, c.lastLat);
    }
    // West-running: the longitudes fall from the first point.
    const std::vector<WindGridRecord> west = import(WindMessage(33, 0, 1, 0x80) + WindMessage(34, 0, 1, 0x80));
    ASSERT_EQ(west.size(), 6u);
    EXPECT_EQ(west[0].Lon, -2.0f);
    EXPECT_EQ(west[2].Lon, -2.5f);
    EXPECT_EQ(west[4].Lon, -3.0f);
}

TEST_F(WindWorkFile, AbsentComponentsGiveNoWind)
{
    // Both messages use the default four-point grid, and each one's bitmap leaves out one point,
    // so only three values follow each binary data header.
    HandGrib u, v;
    HandGrib::set(v.pds, 9, 34);
    u.bms = QByteArray(3, '\0') + QByteArray("\0\0\0\x70", 4); // (0,0) absent
    u.bds = QByteArray(11, '\0') + QByteArray("\x03\x03\x03", 3);
    HandGrib::set(u.bds, 11, 8);
    v.bms = QByteArray(3, '\0') + QByteArray("\0\0\0\xD0", 4); // (0,1) absent
    v.bds = QByteArray(11, '\0') + QByteArray("\x04\x04\x04", 3);
    HandGrib::set(v.bds, 11, 8);
    const std::vector<WindGridRecord> r = import(u.message() + v.message());
    // Four points give four records, whatever is absent.
    ASSERT_EQ(r.size(), 4u);
    // i outer, j inner: (0,0) (0,1) (1,0) (1,1).
    EXPECT_EQ(r[0].Speed, kNoWindSpeed) << "U absent";
    EXPECT_EQ(r[1].Speed, kNoWindSpeed) << "V absent alone is no wind either, not 19,000 knots";
    // Both components present: U 3 and V 4.
    EXPECT_FLOAT_EQ(r[2].Speed, WindSpeedKnots(3, 4));
    EXPECT_FLOAT_EQ(r[3].Speed, WindSpeedKnots(3, 4));

    // A step that has U but no V at all has no wind; beside a step with wind it is written so.
    HandGrib later;
    // A U message at P1 21 makes a second step with no V at all.
    HandGrib::set(later.pds, 19, 21);
    const std::vector<WindGridRecord> uOnly = import(u.message() + v.message() + later.message());
    // Two blocks of four: the first holds the winds above, the second is all no-wind.
    ASSERT_EQ(uOnly.size(), 8u);
    for (size_t k = 4; k < 8; ++k)
        EXPECT_EQ(uOnly[k].Speed, kNoWindSpeed) << k;
}

TEST_F(WindWorkFile, WhatCannotEnterIsCountedInOneMessage)
{
    // Each message breaks one rule. Parameter 11 is no wind component; GDS octet 6 set to 4 is not
    // a regular latitude/longitude grid; a Di of 1000 thousandths is a grid unlike the first U's.
    // GDS octet 17 set to 0 gives no increments; PDS octet 17 adds 30 minutes; PDS octet 18 sets
    // another unit of time range.
    HandGrib temperature;
    HandGrib::set(temperature.pds, 9, 11);
    HandGrib gaussian;
    HandGrib::set(gaussian.gds, 6, 4);
    HandGrib otherGrid;
    HandGrib::set(otherGrid.gds, 24, 0x03), HandGrib::set(otherGrid.gds, 25, 0xE8); // Di 1
    HandGrib noIncrements;
    HandGrib::set(noIncrements.gds, 17, 0);
    HandGrib halfHour; // 30 minutes later than the 18-hour step: no step of its own
    HandGrib::set(halfHour.pds, 17, 30);
    HandGrib months;
    HandGrib::set(months.pds, 18, 3);
    HandGrib v;
    HandGrib::set(v.pds, 9, 34);
    const std::vector<WindGridRecord> r =
        import(HandGrib().message() + v.message() + temperature.message() + gaussian.message() + otherGrid.message() +
               noIncrements.message() + halfHour.message() + months.message());
    // The good U and V still give their four points.
    EXPECT_EQ(r.size(), 4u);
    // Reasons are listed in their own order, not the file's: the months message, last in the file,
    // is counted first.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("6 GRIB messages were left out of the wind file:\n"
                                          "1 with a unit of time range the program does not read\n"
                                          "1 with no wind component (U or V)\n"
                                          "1 on a grid other than a regular latitude/longitude grid\n"
                                          "1 on another grid than the first wind message\n"
                                          "1 on a grid whose increments are not given\n"
                                          "1 with a valid time that fits no forecast step"),
                           QStringLiteral("File Imported")}));
}

TEST_F(WindWorkFile, RecordsNoWindCanHaveAreLeftOutAndNamedInOneMessage)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 15 March 2024 06:00, a sound record beside each refused one.
    constexpr float key = 8840.25f;
    struct Case {
        const char *what;
        WindGridRecord record;
        bool sound;
    };
    // Seven records pass: ordinary ones, the no-wind value 999 with any direction, a pole at
    // longitude 360, -359.5 as a grid may give it, and the bounds of a typed wind. The other
    // thirteen are refused.
    const Case cases[] = {
        {"sound", {key, 50, -1, 12, 200}, true},
        {"no wind value", {key, 50.5f, -1, 999, 0}, true},
        {"a pole, a longitude of 360", {key, 90, 360, 5, 10}, true},
        {"a longitude as the grid gives it", {key, -90, -359.5f, 5, 10}, true},
        {"NaN time", {nan, 50, -1, 12, 200}, false},
        {"NaN latitude", {key, nan, -1, 12, 200}, false},
        {"infinite longitude", {key, 50, -inf, 12, 200}, false},
        {"NaN speed", {key, 50, -1, nan, 200}, false},
        {"infinite speed", {key, 50, -1, inf, 200}, false},
        {"infinite direction", {key, 50, -1, 12, inf}, false},
        {"latitude off the globe", {key, 90.5f, -1, 12, 200}, false},
        {"latitude far off the globe", {key, -1e30f, -1, 12, 200}, false},
        {"longitude off the globe", {key, 50, 361, 12, 200}, false},
        // The bounds of a wind typed in: 0 to below 999 knots, 0 to 360 degrees.
        {"calm from north", {key, 50, -1, 0, 360}, true},
        {"the most wind below no wind", {key, 50, -1, 998.9f, 0}, true},
        {"no wind, its direction meaning nothing", {key, 50, -1, 999, -45}, true},
        {"a speed below 0", {key, 50, -1, -5, 200}, false},
        {"a direction past a turn", {key, 50, -1, 12, 720}, false},
        {"a direction just past north", {key, 50, -1, 12, 360.01f}, false},
        {"a direction below 0", {key, 50, -1, 12, -45}, false},
    };
    // The header first, then every case in order, sound and refused mixed.
    QByteArray file = WindGridRecord{0, 0, 1, 0, 0}.ToBytes();
    qsizetype refusedCases = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(IsSoundWindRecord(c.record), c.sound) << c.what;
        file += c.record.ToBytes();
        refusedCases += c.sound ? 0 : 1;
    }
    test::WriteBytes(workFile(), file);

    qsizetype refused = -1;
    // The count of refused records comes back through the third argument; the -1 set beforehand
    // shows it was written.
    const auto read = ReadWindWorkFile(workFile(), nullptr, &refused);
    ASSERT_TRUE(read);
    EXPECT_EQ(refused, refusedCases);
    // The seven sound records, in case order: 360 comes back as 0 and -359.5 as 0.5.
    ASSERT_EQ(read->size(), size_t(7));
    EXPECT_EQ((*read)[0].Speed, 12);
    EXPECT_EQ((*read)[2].Lon, 0); // brought into -180 to 180
    EXPECT_EQ((*read)[3].Lon, 0.5f);

    // The readers of the program are told once for this state of the file, by name.
    EXPECT_EQ(GetWindAt(appData.path(), 50, -1, 75, 2024, 7, 0, 0).speed, 12);
    // The refusal is said through a queued event, not during the read.
    EXPECT_TRUE(messages.texts().isEmpty()) << "no box before the event loop runs";
    QCoreApplication::processEvents();
    // One message names the file and counts all 13 refused records.
    EXPECT_EQ(messages.texts(), QStringList{RefusedWindRecordsText(workFile(), refusedCases)});
    EXPECT_TRUE(messages.texts()[0].contains(u'"' + workFile() + u'"'));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("13 records")));
    messages.clear();
    // Reading the same file again says nothing more.
    EXPECT_EQ(GetWindAt(appData.path(), 50, -1, 75, 2024, 7, 0, 0).speed, 12);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty());

    // Alone in its file, a refused wind is no wind for the route tools.
    for (const Case &c : cases) {
        if (c.sound)
            continue;
        SCOPED_TRACE(c.what);
        messages.clear();
        test::WriteBytes(workFile(), WindGridRecord{0, 0, 1, 0, 0}.ToBytes() + c.record.ToBytes());
        EXPECT_FALSE(GetWindAt(appData.path(), 50, -1, 75, 2024, 7, 0, 0).found);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{RefusedWindRecordsText(workFile(), 1)});
    }
}

TEST_F(WindWorkFile, AnImportWithoutWindKeepsTheForecast)
{
    import(WindMessage(33, 0, 1) + WindMessage(34, 0, 2));
    const QByteArray forecast = test::ReadBytes(workFile());
    ASSERT_EQ(forecast.size(), 7 * 20);

    // Parameter 1 is no wind component, so a file of pressure alone leaves every message out.
    HandGrib pressure;
    HandGrib::set(pressure.pds, 9, 1);
    // A Di of 1000 thousandths puts this U on a grid unlike the V before it.
    HandGrib otherGrid; // U on a grid of its own, after a V
    HandGrib::set(otherGrid.gds, 24, 0x03), HandGrib::set(otherGrid.gds, 25, 0xE8);
    HandGrib v;
    HandGrib::set(v.pds, 9, 34);
    const struct {
        const char *what;
        QByteArray grib;
        QString why;
    } cases[] = {
        {"a 0-byte file", QByteArray(), QStringLiteral("it holds no GRIB message.")},
        {"pressure only", pressure.message() + pressure.message(),
         QStringLiteral("no grid point in it has both wind components (U and V).\n"
                        "2 GRIB messages were left out of the wind file:\n2 with no wind component (U or V)")},
        {"U without V", HandGrib().message(),
         QStringLiteral("no grid point in it has both wind components (U and V).")},
        {"U and V on two grids", v.message() + otherGrid.message(),
         QStringLiteral("no grid point in it has both wind components (U and V).\n"
                        "1 GRIB message was left out of the wind file:\n1 on another grid than the first wind message")},
    };
    // The same path import() writes, named in each message.
    const QString path = QDir(gribDir.path()).filePath(QStringLiteral("in.grb"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        import(c.grib);
        EXPECT_EQ(test::ReadBytes(workFile()), forecast);
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("No wind was imported from \"%1\", so the wind file is left as it was: %2")
                                  .arg(path, c.why)});
    }
}

TEST_F(WindWorkFile, AFailedWriteKeepsTheOldForecast)
{
    import(WindMessage(33, 0, 1) + WindMessage(34, 0, 2));
    const QByteArray old = test::ReadBytes(workFile());
    ASSERT_EQ(old.size(), 7 * 20);

    // A forecast that cannot be written is reported and the old one is kept.
    messages.clear();
    // VelmoraFiles is moved aside and a plain file put at its name, so the work file path cannot
    // be written; the old work file now sits under Elsewhere.
    ASSERT_TRUE(QDir(appData.path()).rename(QStringLiteral("VelmoraFiles"), QStringLiteral("Elsewhere")));
    test::WriteBytes(appData.filePath(QStringLiteral("VelmoraFiles")), "a file where the folder should be");
    import(WindMessage(33, 3, 1) + WindMessage(34, 3, 2));
    // One message: the fixed start, then whatever the failed write reports.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("An error occurred nothing was saved \n")))
        << messages.texts()[0].toStdString();
    EXPECT_GT(messages.texts()[0].size(), QStringLiteral("An error occurred nothing was saved \n").size());
    EXPECT_EQ(test::ReadBytes(appData.filePath(QStringLiteral("Elsewhere/~wind.dat"))), old);

    // A file that stops part-way writes nothing.
    QFile::remove(appData.filePath(QStringLiteral("VelmoraFiles")));
    // With the folder back in place, a U message followed by a bare "GRIB" stops part-way.
    ASSERT_TRUE(QDir(appData.path()).rename(QStringLiteral("Elsewhere"), QStringLiteral("VelmoraFiles")));
    messages.clear();
    import(HandGrib().message() + QByteArray("GRIB"));
    EXPECT_EQ(test::ReadBytes(workFile()), old);
}

// On a full disk the forecast is cut short: the old work file stays whole and the import says
// nothing was saved, not "File Imported".
TEST_F(WindWorkFile, AFullDiskKeepsTheOldForecastAndSaysSo)
{
    // A known 12-byte file, compared afterwards.
    test::WriteBytes(workFile(), "old forecast");
    const QString path = QDir(gribDir.path()).filePath(QStringLiteral("in.grb"));
    test::WriteBytes(path, WindMessage(33, 0, 1) + WindMessage(34, 0, 2));
    // A 60-byte file size limit. The new work file needs 7 records, 140 bytes, so its write is cut
    // short; the messages come back joined with '|'.
    const auto shown = test::RunWithFileSizeLimit(60, [&] {
        ImportGribFile(path, appData.path());
        return messages.texts().join(u'|').toUtf8();
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->startsWith("An error occurred nothing was saved \n")) << shown->toStdString();
    EXPECT_GT(shown->size(), QByteArray("An error occurred nothing was saved \n").size());
    // A write cut short must not end with "File Imported".
    EXPECT_FALSE(shown->contains("File Imported"));
    EXPECT_EQ(test::ReadBytes(workFile()), "old forecast");
}

// ---- Against ecCodes ----------------------------------------------------------------------------

class WindWorkFileOracle : public WindWorkFile {
protected:
    void SetUp() override
    {
        // Where the ecCodes tools are absent the test is skipped, not failed.
        if (!test::HaveEcCodes())
            GTEST_SKIP() << "ecCodes tools (libeccodes-tools) are not installed";
        WindWorkFile::SetUp();
    }
};

// Days from 1 January 2000 plus the hour / 24, by Python's calendar, for each "yyyymmdd hhmm".
QList<double> PythonTimeKeys(const QStringList &validities)
{
    // Reads "yyyymmdd hhmm" lines from standard input, skipping blank ones, and prints one key per
    // line: (hours + minutes / 60) / 24 added to the day count.
    const QByteArray script =
        "import sys, datetime\n"
        "for line in sys.stdin.read().split('\\n'):\n"
        "    if not line.strip(): continue\n"
        "    d, t = line.split()\n"
        "    day = datetime.date(int(d[:4]), int(d[4:6]), int(d[6:]))\n"
        "    t = int(t)\n"
        "    print((day - datetime.date(2000, 1, 1)).days + (t // 100 + t % 100 / 60) / 24)\n";
    QList<double> keys;
    const auto out = test::RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)},
                                     validities.join(u'\n').toUtf8());
    // With no output the list stays empty, which the caller's size check catches.
    if (out) {
        for (const QByteArray &line : out->trimmed().split('\n'))
            keys << line.toDouble();
    }
    return keys;
}

TEST_F(WindWorkFileOracle, RecordsAgreeWithEcCodes)
{
    // The scanning modes cover each i and j direction and, with 32, j running fastest.
    for (int scanning : {0, 64, 128, 192, 32}) {
        SCOPED_TRACE(scanning);
        // The data date, 29 February 2024 at 18:00, is a leap day late in the day, so later steps
        // can fall in March and test the calendar across the month's end.
        const QStringList grid = test::GridKeys(4, 3, 50.25, 49.75, 359.75, 0.5, 0.25, scanning) +
                                 QStringList{QStringLiteral("centre = 255"), QStringLiteral("dataDate = 20240229"),
                                             QStringLiteral("dataTime = 1800"), QStringLiteral("bitsPerValue = 16")};
        QString rules;
        for (int h : {0, 3, 6}) {
            QList<double> u, v;
            // Twelve values per message, differing by point and by step, so a misplaced point
            // shows.
            for (int k = 0; k < 12; ++k) {
                u << -8 + 1.37 * k + h * 0.5;
                v << 6 - 0.91 * k * (k % 2 ? 1 : -1) - h;
            }
            // At 3 hours one U and one V point are set to 9999, declared missing with a bitmap, so
            // two points of that step have no wind.
            if (h == 3) {
                u[4] = 9999;
                v[7] = 9999;
            }
            const QStringList bitmap{QStringLiteral("bitmapPresent = 1"), QStringLiteral("missingValue = 9999")};
            rules += test::MessageRules(grid + QStringList{QStringLiteral("indicatorOfParameter = 33"),
                                                           QStringLiteral("P1 = %1").arg(h)} +
                                            (h == 3 ? bitmap : QStringList()),
                                        u);
            rules += test::MessageRules(grid + QStringList{QStringLiteral("indicatorOfParameter = 34"),
                                                           QStringLiteral("P1 = %1").arg(h)} +
                                            (h == 3 ? bitmap : QStringList()),
                                        v);
        }
        const auto path = test::MakeGrib(gribDir.path(), QStringLiteral("wind.grb"), rules);
        ASSERT_TRUE(path);
        messages.clear();
        ImportGribFile(*path, appData.path());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
        const std::vector<WindGridRecord> records = ReadWindWorkFile(workFile()).value_or(std::vector<WindGridRecord>());
        ASSERT_EQ(records.size(), 3u * 12u);

        const QList<QList<test::OraclePoint>> oracle = test::OracleData(*path);
        const QList<QStringList> validity = test::OracleKeys(*path, QStringLiteral("validityDate,validityTime"));
        ASSERT_EQ(oracle.size(), 6);
        ASSERT_EQ(validity.size(), 6);
        QStringList stepValidities;
        // Both messages of a step share one validity; the U message's is taken.
        for (int s = 0; s < 3; ++s)
            stepValidities << validity[2 * s].join(u' ');
        const QList<double> keys = PythonTimeKeys(stepValidities);
        ASSERT_EQ(keys.size(), 3);

        for (int s = 0; s < 3; ++s) {
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 3; ++j) {
                    SCOPED_TRACE(testing::Message() << "step " << s << " i " << i << " j " << j);
                    const WindGridRecord &r = records[size_t(s * 12 + i * 3 + j)];
                    // With scanning bit 0x20, j runs fastest in the message, so point (i, j) is i
                    // × 3 + j; otherwise it is j × 4 + i. The work file orders records by i, then
                    // j, either way.
                    const qsizetype k = scanning & 0x20 ? i * 3 + j : j * 4 + i;
                    const test::OraclePoint &u = oracle[2 * s][k];
                    const test::OraclePoint &v = oracle[2 * s + 1][k];
                    EXPECT_NEAR(r.TimeKey, keys[s], 1e-6);
                    EXPECT_NEAR(r.Lat, u.lat, 1e-5);
                    // Longitudes are compared modulo 360, since ecCodes may give them outside the
                    // file's (-180, 180].
                    EXPECT_NEAR(std::remainder(r.Lon - u.lon, 360.0), 0, 1e-5);
                    EXPECT_GT(r.Lon, -180);
                    EXPECT_LE(r.Lon, 180);
                    // Either component absent leaves the point with no wind.
                    if (u.value == kGribAbsent || v.value == kGribAbsent) {
                        EXPECT_EQ(r.Speed, kNoWindSpeed);
                        continue;
                    }
                    // From metres per second to knots: × 3600 / 1852.
                    EXPECT_NEAR(r.Speed, std::hypot(u.value, v.value) * 3600 / 1852, 1e-4);
                    // Where the wind comes from: the opposite of the way it blows.
                    const double from = std::atan2(-u.value, -v.value) * 180 / M_PI;
                    EXPECT_NEAR(std::remainder(r.Direction - from, 360.0), 0, 1e-3);
                }
            }
        }
    }
}

TEST_F(WindWorkFileOracle, TheSampleForecast)
{
    const QString path = QStringLiteral(VELMORA_BUNDLE_DIR "/Grib Data/Sample Chart Wind.grb");
    ImportGribFile(path, appData.path());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Imported")});
    const std::vector<WindGridRecord> records = ReadWindWorkFile(workFile()).value_or(std::vector<WindGridRecord>());
    const QList<QList<test::OraclePoint>> oracle = test::OracleData(path);
    // 34 messages: 17 steps of U and V.
    ASSERT_EQ(oracle.size(), 34);
    const qsizetype points = oracle[0].size();
    // One record per grid point per step.
    ASSERT_EQ(qsizetype(records.size()), 17 * points);
    // The grid runs north to south, i along the parallels: record i x Nj + j is point j x Ni + i.
    const int ni = 9, nj = 5;
    ASSERT_EQ(points, ni * nj);
    for (int s = 0; s < 17; ++s) {
        for (int i = 0; i < ni; ++i) {
            for (int j = 0; j < nj; ++j) {
                // With ni 9 and nj 5, record i × 5 + j is point j × 9 + i.
                const WindGridRecord &r = records[size_t(s * points + i * nj + j)];
                const test::OraclePoint &u = oracle[2 * s][j * ni + i];
                const test::OraclePoint &v = oracle[2 * s + 1][j * ni + i];
                ASSERT_NEAR(r.Lat, u.lat, 1e-5);
                ASSERT_NEAR(r.Lon, u.lon, 1e-5);
                ASSERT_NEAR(r.Speed, std::hypot(u.value, v.value) * 3600 / 1852, 1e-4);
            }
        }
    }
}

} // namespace
} // namespace velmora
