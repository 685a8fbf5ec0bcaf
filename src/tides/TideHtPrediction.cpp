/*
 * Predicts tide heights from a port's harmonic constants. HarmonicDaySamples evaluates the M2, S2,
 * K1 and O1 groups at ten-minute steps over about 50 hours, with phases and factors taken from two
 * successive days' astronomical arguments, and adds shallow-water terms built on the combined
 * semidiurnal vector. PredictDayHeights cuts one day of that run into the shared
 * TidePredictionTables. FindTurningPoints then scans those tables for high and low waters, so it
 * must run after a prediction. The tables, the month table and the time of day are function
 * statics reached through accessors.
 */
#include "tides/TideHtPrediction.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tides/AstronomicalArguments.h"

#include <QLocale>
#include <cmath>

namespace velmora {

namespace {

constexpr double kDegToRadFactor = 0.017453293;

// Degrees per hour from the change of a group's phase over one day: the change plus whole
// turns until it exceeds `least` degrees a day (600 for the semidiurnal, 300 for the diurnal
// groups).
float GroupSpeed(float phaseBefore, float phaseAfter, double least)
{
    // Example: phases of 350 before and 10 after give d = 340. The semidiurnal least of 600 turns
    // that into 700, which is 29.17 degrees an hour. For the diurnal least of 300, 340 already
    // exceeds it, giving 14.17.
    double d = double(phaseBefore) - phaseAfter;
    while (d <= least)
        d += 360;
    return Single(d / 24);
}

// One group over one day from t = 0. Its angle falls from g + phase by speed degrees an hour. Its
// factor moves linearly from f by df an hour, so both are interpolated between the two days'
// arguments.
struct Group {
    float g = 0;     // the port's phase lag
    float H = 0;     // the port's amplitude
    float phase = 0; // at t = 0
    float speed = 0; // degrees per hour
    float f = 0;     // factor at t = 0
    float df = 0;    // factor change per hour

    Group(float lag, float amplitude, const GroupArgument &first, const GroupArgument &second, double least)
        : g(lag), H(amplitude), phase(first.Phase), speed(GroupSpeed(first.Phase, second.Phase, least)),
          f(first.Factor), df(Single((double(second.Factor) - first.Factor) / 24))
    {
    }

    float angle(float t) const { return Single(double(g) + phase - double(speed) * t); }
    float amplitude(float t) const { return Single((double(f) + double(t) * df) * H); }
};

} // namespace

QList<HarmonicTerms> HarmonicDaySamples(const HarmonicConstantsRecord &port, float m2Amplitude, int16_t year,
                                        int16_t firstDay)
{
    const DailyArguments first = DailyAstronomicalArguments(year, firstDay);
    const DailyArguments second = DailyAstronomicalArguments(year, int16_t(firstDay + 1));
    const Group m2(port.M2g, m2Amplitude, first.M2, second.M2, 600);
    const Group s2(port.S2g, port.S2H, first.S2, second.S2, 600);
    const Group k1(port.K1g, port.K1H, first.K1, second.K1, 300);
    const Group o1(port.O1g, port.O1H, first.O1, second.O1, 300);

    QList<HarmonicTerms> samples;
    samples.reserve(300);
    // The step is added up in single precision, so the sum passes 50 just after 49 5/6 hours.
    const float step = Single(1.0 / 6);
    for (float t = 0; t <= 50; t = Single(double(t) + step)) {
        HarmonicTerms s;
        s.t = t;
        const double m2Angle = m2.angle(t) * kDegToRadFactor;
        const double s2Angle = s2.angle(t) * kDegToRadFactor;
        const float m2Amp = m2.amplitude(t);
        const float s2Amp = s2.amplitude(t);
        s.M2 = Single(m2Amp * std::cos(m2Angle));
        s.S2 = Single(s2Amp * std::cos(s2Angle));
        s.K1 = Single(k1.amplitude(t) * std::cos(k1.angle(t) * kDegToRadFactor));
        s.O1 = Single(o1.amplitude(t) * std::cos(o1.angle(t) * kDegToRadFactor));
        // x and y are the sine and cosine sums of M2 and S2, the combined semidiurnal vector. Its
        // radius is the semidiurnal amplitude of the moment. The fourth-diurnal term therefore
        // grows with that radius squared and turns at twice its angle; the sixth-diurnal term
        // grows with its cube and turns at three times its angle.
        const float x = Single(m2Amp * std::sin(m2Angle) + s2Amp * std::sin(s2Angle));
        const float y = Single(double(s.M2) + s.S2);
        const Polar semidiurnal = RectangularToPolar(x, y);
        const double r = semidiurnal.radius;
        s.Fourth = Single(port.F4 * r * r * std::cos((2.0 * semidiurnal.angle + port.f4) * kDegToRadFactor));
        s.Sixth = Single(port.F6 * r * r * r * std::cos((3.0 * semidiurnal.angle + port.f6) * kDegToRadFactor));
        samples.append(s);
    }
    return samples;
}

// Gives the four main groups alone at t hours after the start of `day`, with no mean level,
// shallow-water terms or monthly M2 amplitude. The sum is kept in double and rounded to single
// once.
float ConstituentSumAt(const HarmonicConstantsRecord &constants, int16_t year, int16_t day, float t)
{
    const DailyArguments first = DailyAstronomicalArguments(year, day);
    const DailyArguments second = DailyAstronomicalArguments(year, int16_t(day + 1));
    double sum = 0;
    for (const Group &g : {Group(constants.M2g, constants.M2H, first.M2, second.M2, 600),
                           Group(constants.S2g, constants.S2H, first.S2, second.S2, 600),
                           Group(constants.K1g, constants.K1H, first.K1, second.K1, 300),
                           Group(constants.O1g, constants.O1H, first.O1, second.O1, 300)})
        sum += double(g.amplitude(t)) * std::cos(g.angle(t) * kDegToRadFactor);
    return Single(sum);
}

TidePredictionTables &TidePrediction()
{
    static TidePredictionTables tables;
    return tables;
}

namespace {

// Only entries from 1 are reset; element 0 of each list is left as it is, as the tables count from
// 1.
void ClearDay(TidePredictionTables &tables)
{
    for (size_t m = 1; m < tables.TideEvents.size(); ++m)
        tables.TideEvents[m] = {};
    for (size_t m = 1; m < tables.HighLowWaterList.size(); ++m)
        tables.HighLowWaterList[m] = {};
}

} // namespace

int16_t PredictDayHeights(const HarmonicConstantsRecord &port, int16_t year, int16_t month, int16_t day,
                          bool daylightSavings, TidePredictionTables &tables)
{
    ClearDay(tables);
    // A month outside 1 to 12 falls back to the yearly Z0 and M2 amplitude.
    const bool hasMonth = month >= 1 && month <= 12;
    const float meanLevel = hasMonth ? Single(double(port.Z0) + port.DeltaZ0[size_t(month - 1)]) : port.Z0;
    const float m2Amplitude = hasMonth ? port.MonthlyM2H[size_t(month - 1)] : port.M2H;

    // The run starts at midnight before the requested day, so the day itself lies in its middle.
    const QList<HarmonicTerms> samples = HarmonicDaySamples(port, m2Amplitude, year, int16_t(day - 1));

    // Sample 145 (from 1) is midnight at the start of the day; with summer time the day starts
    // at 23:00 of the day before.
    const qsizetype first = daylightSavings ? 138 : 144;
    // Without summer time, samples 144 to 294 give 151 points, 0 to 25 hours of the day; with
    // summer time, 154 points start at 23:00 of the day before. Each point's time counts from the
    // first point, so point 7 is at 1.0 hour.
    const qsizetype count = daylightSavings ? 154 : 151;
    for (qsizetype m = 1; m <= count; ++m) {
        const HarmonicTerms &s = samples[first + m - 1];
        const float time = Single(double(m - 1) / 6);
        // Gives one curve per term in this order, the last being the flat mean level, so the
        // layers together add up to the height below.
        const float layers[TidePredictionTables::LayerCount] = {s.M2, s.S2, s.K1, s.O1, s.Fourth, s.Sixth, meanLevel};
        const float height = Single(double(meanLevel) + s.M2 + s.S2 + s.K1 + s.O1 + s.Fourth + s.Sixth);
        tables.TideEvents[size_t(m)] = {time, height};
        for (int layer = 0; layer < TidePredictionTables::LayerCount; ++layer)
            tables.TideLayers[size_t(layer)][size_t(m)] = {time, layers[layer]};
    }
    tables.MonthMeanLevel = meanLevel;
    tables.TideCurvePointCount = 147;
    return int16_t(samples.size() + 1);
}

bool PredictDayHeights(const QString &programFolder, int16_t &portRecordNumber, int16_t day, int16_t &stepCount,
                       QString *error)
{
    const ConfigurationRecord &config = Configuration();
    const ProgramState &state = State();
    TidePredictionTables &tables = TidePrediction();
    portRecordNumber = config.HomePortRecord;
    const QString path = ConfiguredAreaFilePath(programFolder, config.TidePortsFileName.text());
    if (path.isEmpty() && error)
        *error = BadFileNameText();
    // An empty path is a configured name that ConfiguredAreaFilePath refused; the file is then not
    // opened at all.
    const auto port = path.isEmpty() ? std::nullopt : ReadHarmonicRecord(path, portRecordNumber, error);
    if (!port) {
        tables = TidePredictionTables{}; // no curve, no layers: nothing of another day shows
        return false;
    }
    stepCount = PredictDayHeights(*port, state.SelectedYear, state.SelectedMonth, day,
                                  config.PCClockSummerTime != 0, tables);
    return true;
}

int16_t FindTurningPoints(int16_t &pointCount, TidePredictionTables &tables, float &tideDayRange)
{
    // Each i tests whether event i + 1 is a strict low or high between its neighbours; for
    // example, heights 2.1, 2.3, 2.2 make the middle one a high. Two equal neighbouring extremes
    // pass neither test, so a flat top gives no event.
    pointCount = 146;
    int16_t eventCount = 0;
    const auto h = [&tables](int i) { return tables.TideEvents[size_t(i)].Height; };
    for (int i = 1; i <= pointCount - 2; ++i) {
        const bool low = h(i) > h(i + 1) && h(i + 1) < h(i + 2);
        const bool high = !low && h(i) < h(i + 1) && h(i + 2) < h(i + 1);
        // The list has room for 15; a curve irregular enough to turn more often keeps its first 15.
        if ((low || high) && eventCount < 15)
            tables.HighLowWaterList[size_t(++eventCount)] = tables.TideEvents[size_t(i + 1)];
    }
    // The range is the highest minus the lowest of events 1 to 145, starting from sentinels far
    // outside any sound height.
    float highest = -9999;
    float lowest = 9999;
    for (int i = 1; i <= pointCount - 1; ++i) {
        highest = std::max(highest, h(i));
        lowest = std::min(lowest, h(i));
    }
    tideDayRange = Single(double(highest) - lowest);
    return eventCount;
}

QString TurningPointTimeText(float hours)
{
    // Example: 23.999 hours gives hour 23 and 59.94 minutes, which rounds to 60. Then 23 * 60 + 60
    // reaches 1440, so the text is 23:59 rather than midnight; other times go to HoursToHHMM.
    const double hour = std::floor(double(hours));
    const double minutes = RoundHalfEven(double(Single(double(hours) - hour)) * 60);
    if (hour * 60 + minutes >= 24 * 60)
        return QStringLiteral("23:59");
    return HoursToHHMM(hours);
}

// The day's range goes into the program state's TideRange.
int16_t FindTurningPoints(int16_t &pointCount) { return FindTurningPoints(pointCount, TidePrediction(), State().TideRange); }

// firstDay is the day of the year of the month's first day, counted from 1; March of a leap year
// gives 1 + 31 + 29 = 61. A month outside 1 to 12 leaves dayCount and monthName as they were.
void DaysInMonth(int16_t year, int16_t month, int16_t &dayCount, int16_t &firstDay, QString &monthName)
{
    auto length = [year](int m) -> int16_t {
        static constexpr int16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return m == 2 && IsLeapYear(year) ? 29 : days[m - 1];
    };
    if (month >= 1 && month <= 12) {
        dayCount = length(month);
        monthName = LocalMonthName(month, QLocale::LongFormat);
    }
    int first = 1;
    for (int m = 1; m < month && m <= 12; ++m)
        first += length(m);
    firstDay = int16_t(first);
}

void ClearMonthTable(MonthTable &table)
{
    // Index 0 of each dimension is skipped, as days, columns and entries count from 1; the entries
    // are cleared while the table keeps its size.
    for (size_t day = 1; day < table.size(); ++day)
        for (size_t column = 1; column < table[day].size(); ++column)
            for (size_t entry = 1; entry < table[day][column].size(); ++entry)
                table[day][column][entry].clear();
}

MonthTable &TideWindowMonthTable()
{
    static MonthTable table;
    return table;
}

float &TideWindowTimeOfDay()
{
    static float hours = 0;
    return hours;
}

} // namespace velmora
