#include "tides/RefPortCurves.h"

#include "core/Navigation.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QLoggingCategory>

namespace velmora {

namespace {
Q_LOGGING_CATEGORY(lcTides, "velmora.tides")
} // namespace

RefPortTables &RefPortTides()
{
    static RefPortTables tables{{HarmonicConstantsRecord{}}, {QString()}, {RefPortCurveSamples{}}};
    return tables;
}

int MonthOfDayOfYear(int dayOfYear)
{
    // Last day of each month as the monthly tables were laid out: day 0 counts as January,
    // day 182 as June and day 366 as December.
    static constexpr int lastDay[12] = {31, 59, 90, 120, 151, 182, 212, 243, 273, 304, 334, 366};
    if (dayOfYear < 0)
        return 0;
    for (int m = 0; m < 12; ++m) {
        if (dayOfYear <= lastDay[m])
            return m + 1;
    }
    return 0;
}

std::array<TidePoint, 148> DailyHeightCurve(const HarmonicConstantsRecord &port, int16_t year, int16_t day,
                                            bool daylightSavings)
{
    const int month = MonthOfDayOfYear(day);
    const float meanLevel = month ? Single(double(port.Z0) + port.DeltaZ0[size_t(month - 1)]) : port.Z0;
    const float m2Amplitude = month ? port.MonthlyM2H[size_t(month - 1)] : port.M2H;
    const QList<HarmonicTerms> samples = HarmonicDaySamples(port, m2Amplitude, year, int16_t(day - 1));

    // Midnight of the day is 24 hours into the run; with summer time the day starts an hour earlier.
    const qsizetype first = daylightSavings ? 138 : 144;
    const float step = Single(1.0 / 6);
    std::array<TidePoint, 148> curve{};
    for (size_t j = 0; j < curve.size(); ++j) {
        const HarmonicTerms &s = samples[first + qsizetype(j)];
        const float semidiurnal = Single(double(s.M2) + s.S2);
        const float height = Single(double(s.O1) + s.K1 + semidiurnal + meanLevel + s.Fourth + s.Sixth);
        curve[j] = {Single(double(j) * step), height};
    }
    return curve;
}

void InitialiseTides(const QString &programFolder, const QList<int16_t> &refPortList, int16_t day, int16_t year,
                     ProgramState &state, const ConfigurationRecord &config, RefPortTables &tables)
{
    tables.RefPortRecord = {HarmonicConstantsRecord{}};
    tables.RefPortNames = {QString()};
    tables.RefPortCurve = {RefPortCurveSamples{}};

    if (day == 0 || year == 0) {
        day = state.SelectedDayOfYear;
        year = state.SelectedYear;
    }
    state.TideDayOfYear = day;
    state.TideYear = year;

    const QString path = RefPortsFilePath(programFolder);
    if (!FileExists(path)) {
        Messages::Show(QStringLiteral(" Reference ports file in ") + path + QStringLiteral("\nCannot be opened."));
        return;
    }
    QString error;
    HarmonicFileFaults faults;
    const auto records = ReadHarmonicFile(path, &error, &faults);
    if (!records) {
        Messages::Show(QStringLiteral("InitialiseTidesError ") + error);
        return;
    }
    tables.RefPortRecord.append(*records);
    // A damaged reference port gives no tide (a level curve at 0) rather than curves of NaN that
    // every stream of its diamonds would inherit; it is named once a run, not at every new day.
    for (int record : faults.damagedRecords)
        tables.RefPortRecord[record] = HarmonicConstantsRecord{};
    ShowHarmonicFileFaultsOnce(QStringLiteral("InitialiseTidesError"), path, faults);

    // Every port of the list gets its slot at once, so readers of entries 1 to n never step
    // outside the tables even after a failure below.
    const qsizetype n = std::max<qsizetype>(0, refPortList.size() - 1);
    for (qsizetype i = 1; i <= n; ++i) {
        tables.RefPortNames.append(QString());
        tables.RefPortCurve.append(RefPortCurveSamples{});
    }
    // A port without a record keeps an empty name and a flat curve, on which no high water is
    // found, so its diamonds give no stream; the other ports' curves are still built. The
    // stream code names such diamonds once, when they are loaded.
    QList<bool> hasRecord(n + 1, false);
    for (qsizetype i = 1; i <= n; ++i) {
        const int p = refPortList[i];
        if (p < 0 || p >= tables.RefPortRecord.size()) {
            qCWarning(lcTides) << "reference port" << p << "has no record in" << path;
            continue;
        }
        hasRecord[i] = true;
        HarmonicConstantsRecord &record = tables.RefPortRecord[p];
        record.PortName.setText(record.PortName.text());
        tables.RefPortNames[i] = record.PortName.text();
    }

    const bool summerTime = config.PCClockSummerTime != 0;
    for (qsizetype i = 1; i <= n; ++i) {
        if (!hasRecord[i])
            continue;
        const HarmonicConstantsRecord &record = tables.RefPortRecord[refPortList[i]];
        RefPortCurveSamples &curve = tables.RefPortCurve[i];
        const auto before = DailyHeightCurve(record, year, int16_t(day - 1), summerTime);
        const auto curveDay = DailyHeightCurve(record, year, day, summerTime);
        const auto after = DailyHeightCurve(record, year, int16_t(day + 1), summerTime);
        for (size_t j = 0; j < 144; ++j) {
            curve[1 + j] = before[j];
            curve[145 + j] = curveDay[j];
        }
        for (size_t j = 0; j < 145; ++j)
            curve[289 + j] = after[j];
    }
}

void InitialiseTides(const QString &programFolder, const QList<int16_t> &refPortList, int16_t day, int16_t year)
{
    InitialiseTides(programFolder, refPortList, day, year, State(), Configuration(), RefPortTides());
}

void ReinitialiseTodaysTides(int16_t dayOfYear, int16_t /*year*/)
{
    if (dayOfYear < 0 || dayOfYear > 366)
        Messages::Show(QStringLiteral("Problem with time and date - Initialising Todays Tides"));
}

} // namespace velmora
