/*
 * Builds synthetic stream data for the stream tests: diamonds with hourly tables, reference-port
 * tide curves of ten-minute samples, the expected table stream for a time from high water, and a
 * StreamWorld holding the records that CalcLegStreams and the tide set-up read. Call SetDiamonds
 * before BuildTides, since BuildTides hands the refPortList that SetDiamonds fills to
 * InitialiseTides.
 */
#include "StreamFixtures.h"

#include "../tides/TideFixtures.h"
#include "chart/ReadDataBases.h"
#include "tides/HarmonicConstants.h"

#include <cmath>
#include <numbers>

namespace velmora::test {

Diamond MakeDiamond(float chart, float reference, float port, float springRange, float neapRange, float lat,
                    float lon, const DiamondRows &rows)
{
    Diamond d;
    d.chartNumber = chart;
    d.DiaRef = reference;
    d.RefPort = port;
    d.Sprange = springRange;
    d.Nprange = neapRange;
    d.lat = lat;
    d.Lon = lon;
    // Row i goes to StreamTable[i + 1], so slot 0 stays untouched and rows 0..12 become
    // HW-6..HW+6.
    for (size_t i = 0; i < rows.size(); ++i)
        d.StreamTable[i + 1] = {rows[i].dir, rows[i].spring, rows[i].neap};
    return d;
}

DiamondRows UniformRows(float dir, float spring, float neap)
{
    DiamondRows rows;
    rows.fill({dir, spring, neap});
    return rows;
}

DiamondRows DistinctRows()
{
    DiamondRows rows;
    for (int i = 0; i < 13; ++i)
        rows[size_t(i)] = {float(10 * (i + 1)), float(0.1 * (i + 4)), float(0.05 * (i + 4))};
    return rows;
}

RefPortCurveSamples CurveFrom(const std::function<double(double minutes)> &height)
{
    RefPortCurveSamples curve{};
    for (int s = 1; s <= 433; ++s) {
        // Sample 145 is the curve day's midnight; sample 1 is 24 h before and sample 433 is 24 h
        // after, spanning three days.
        const int minutes = (s - 145) * 10;
        const int ofDay = ((minutes % 1440) + 1440) % 1440;
        // The last sample reads 24.0 rather than wrapping to 0, e.g. sample 146 reads 10/60 h.
        const float time = s == 433 ? 24.0f : float(ofDay / 60.0);
        curve[size_t(s)] = {time, float(height(minutes))};
    }
    return curve;
}

RefPortCurveSamples SemidiurnalCurve(double highWaterMinutes, double range)
{
    constexpr double period = 745; // minutes
    return CurveFrom([=](double m) {
        return 2.5 + range / 2 * std::cos(2 * std::numbers::pi * (m - highWaterMinutes) / period);
    });
}

Expected TableStream(const Diamond &d, double minutes, double range, bool emptyRowRule)
{
    const auto row = [&d](int k) {
        // For example, k = 7 gives ((13 % 13) + 13) % 13 - 6 = -6, and k = -7 gives 6.
        k = ((k + 6) % 13 + 13) % 13 - 6; // HW+7 is the next HW-6, HW-7 the last HW+6
        return d.StreamTable[size_t(k + 7)];
    };
    const double held = std::clamp<double>(range, d.Nprange, d.Sprange);
    // With a spring range of 4, a neap range of 2 and a range of 3, f is 0.5, so the rate is
    // halfway between the two.
    const double f = (held - d.Nprange) / (double(d.Sprange) - d.Nprange);
    const auto rate = [&](int k) {
        const auto r = row(k);
        return r[Diamond::kNeapRate] + (r[Diamond::kSpringRate] - r[Diamond::kNeapRate]) * f;
    };

    const double hours = minutes / 60;
    Expected e;
    int k = 0;
    if (hours > 6.5) {
        k = 6;
        e.rate = rate(6);
    } else if (hours < -6.5) {
        k = -6;
        e.rate = rate(-6);
    } else {
        const int below = int(std::floor(hours));
        // Between 6 and 6.5 h, below + 1 is 7, which row() wraps to HW-6.
        e.rate = rate(below) + (rate(below + 1) - rate(below)) * (hours - below);
        // The hour centred on HW + k; a time on the boundary belongs to the earlier hour.
        k = std::clamp(int(std::ceil(hours - 0.5)), -6, 6);
    }
    const auto r = row(k);
    e.direction = r[Diamond::kDirection];
    if (emptyRowRule && r[Diamond::kDirection] + r[Diamond::kSpringRate] + r[Diamond::kNeapRate] == 0)
        e.direction = row(hours >= k ? k + 1 : k - 1)[Diamond::kDirection];
    return e;
}

StreamWorld::StreamWorld()
{
    config.CalcInterval = 5;
    config.CourseToSteerRangeAlarm = 1;
}

void StreamWorld::WriteRefPorts(const QList<HarmonicConstantsRecord> &extra)
{
    QList<HarmonicConstantsRecord> ports{PortsmouthRecord()};
    ports.append(extra);
    WriteHarmonicFile(RefPortsFilePath(dir.path()), ports);
}

void StreamWorld::SetDiamonds(const QList<Diamond> &list)
{
    // Entry 0 of both lists is a placeholder, and ports are kept once each in first-seen order.
    diamonds = {Diamond{}};
    diamonds.append(list);
    refPortList = {0};
    for (qsizetype i = 1; i < diamonds.size(); ++i) {
        const auto port = int16_t(std::lround(diamonds[i].RefPort));
        if (!refPortList.mid(1).contains(port))
            refPortList.append(port);
    }
}

void StreamWorld::BuildTides(int16_t day, int16_t year, float hours)
{
    InitialiseTides(dir.path(), refPortList, day, year, state, config, tides);
    UpdateRefPortStates(true, hours, QTime(), tides, states);
}

} // namespace velmora::test
