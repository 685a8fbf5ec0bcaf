/*
 * Turns the configured port's harmonic record into the tide window's day and its read-outs.
 * PredictTideWindowDay sets the sun times, reads the port, predicts into TidePredictionTables,
 * checks the heights and calls ListDayTides, which finds the high and low waters and writes the
 * list texts. PlotDayState then takes the axis, the springs-neaps gauge and the kept curve copy
 * from the same tables. The read-out functions only read the tables, whose curve points are
 * indexed from 1 with point i at (i-1)/6 hours. TideWindowState is the shared output, and each
 * function writes its own fields.
 */
#include "tidewindow/TideDayModel.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/SunMoon.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

namespace velmora {

Q_LOGGING_CATEGORY(lcTideWindow, "velmora.tidewindow")

namespace {

// NaN and infinity fail here as well as heights beyond kMaxUsableHeight.
bool Usable(float value) { return std::isfinite(value) && std::fabs(value) <= kMaxUsableHeight; }

QString HeightText(float height) { return FormatFixed(height, 1, 1); }

} // namespace

QString StoredPortName(const HarmonicConstantsRecord &port)
{
    // The decoded bytes are cut at the first NUL and then padded back to the field's size, so the
    // name keeps its stored width.
    return TrimAtNul(DecodeFixedText(port.PortName.bytes())).leftJustified(decltype(port.PortName)::Size);
}

void TakeTideWindowPort(const HarmonicConstantsRecord &port, TideWindowState &window, bool nameAsStored)
{
    window.TidePortLatitude = port.Latitude;
    window.TidePortLongitude = port.Longitude;
    window.TidePortName = nameAsStored ? StoredPortName(port) : port.PortName.text();
    window.PortZoneOffset = HoursForZoneLetter(port.ZoneLetter.text());
}

bool LoadTideWindowPort(const QString &programFolder, const ConfigurationRecord &config, TideWindowState &window,
                        QString *error)
{
    // The depth is reset before the read, so it is 0 whether or not the port loads.
    window.UserDepth = 0;
    const auto port = ReadHarmonicRecord(ConfiguredAreaFilePath(programFolder, config.TidePortsFileName.text()),
                                         config.HomePortRecord, error);
    // The port fields are cleared so that no earlier port is left behind after a failed read.
    if (!port) {
        window.TidePortLatitude = 0;
        window.TidePortLongitude = 0;
        window.TidePortName.clear();
        window.PortZoneOffset = 0;
        return false;
    }
    TakeTideWindowPort(*port, window, false);
    return true;
}

float ReadTypedMetres(const QString &text)
{
    QString t = text.trimmed();
    // The comma becomes a dot so that "1,5" reads as 1.5.
    t.replace(u',', u'.');
    return Single(LeadingNumber(t));
}

bool DayHeightsUsable(const TidePredictionTables &tables)
{
    // At most 200 points are checked whatever the stored count says, and entry 0 is not checked.
    const int count = std::clamp<int>(tables.TideCurvePointCount, 0, 200);
    for (int m = 1; m <= count; ++m) {
        if (!Usable(tables.TideEvents[size_t(m)].Height))
            return false;
        for (const auto &layer : tables.TideLayers) {
            if (!Usable(layer[size_t(m)].Height))
                return false;
        }
    }
    return true;
}

DayPredictionResult PredictTideWindowDay(const QString &programFolder, const ConfigurationRecord &config,
                                         int16_t dayOfYear, int16_t year, TideWindowState &window,
                                         TidePredictionTables &tables, QString *error)
{
    // A value of -1 in the configuration is read as summer time being on.
    const bool summerTime = config.PCClockSummerTime == -1;
    // The sun times are set before the port is read, so an empty day still has them; they use the
    // window's port position, not the record read below.
    const SunEvents sun = SunRiseSetTwilights(window.TidePortLatitude, window.TidePortLongitude, window.TideDay,
                                              window.TideMonth, year, window.PortZoneOffset, summerTime);
    window.SunriseTime = sun.Sunrise;
    window.SunsetTime = sun.Sunset;

    // The tables are reset and still listed, so the list shows the port and date with no events;
    // the reason goes to the caller.
    auto emptyDay = [&](DayPredictionResult result, const QString &reason) {
        tables = TidePredictionTables{};
        ListDayTides(tables, window, year);
        if (error)
            *error = reason;
        return result;
    };

    QString reason;
    const auto port = ReadHarmonicRecord(ConfiguredAreaFilePath(programFolder, config.TidePortsFileName.text()),
                                         config.HomePortRecord, &reason);
    if (!port) {
        qCWarning(lcTideWindow) << "tide window port not read:" << reason;
        return emptyDay(DayPredictionResult::PortUnreadable, reason);
    }
    int16_t day = 0;
    int16_t month = 0;
    QString abbreviation;
    // PredictDayHeights takes the month that this day of the year falls in.
    DayOfYearToDate(dayOfYear, year, day, abbreviation, month);
    PredictDayHeights(*port, year, month, dayOfYear, summerTime, tables);
    // The check runs before listing, so no turning points are searched for in damaged heights.
    if (!DayHeightsUsable(tables)) {
        return emptyDay(DayPredictionResult::UnusableHeights,
                        QStringLiteral("The harmonic constants of %1 give no usable tidal heights for this day. "
                                       "The port's record may be damaged: check it in the harmonic-constants editor.")
                            .arg(port->PortName.text()));
    }
    ListDayTides(tables, window, year);
    auto pair = [](const char *name, float g, float H) {
        return QLatin1String(name) + QStringLiteral(" g") + ShortestText(g) + QStringLiteral(" H") + ShortestText(H);
    };
    // There are seven texts: Z0 first, then each constituent with its g and H values, for example
    // "M2 g" followed by the g text, " H" and the H text.
    window.LayerConstantsTexts = {QStringLiteral("Z0 ") + ShortestText(port->Z0) + QStringLiteral(" M"),
                                  pair("M2", port->M2g, port->M2H),
                                  pair("S2", port->S2g, port->S2H),
                                  pair("K1", port->K1g, port->K1H),
                                  pair("O1", port->O1g, port->O1H),
                                  pair("f4", port->f4, port->F4),
                                  pair("f6", port->f6, port->F6)};
    return DayPredictionResult::Predicted;
}

void ListDayTides(TidePredictionTables &tables, TideWindowState &window, int16_t tideYear)
{
    int16_t points = 0;
    // FindTurningPoints returns the number of events and fills DayRange.
    const int n = FindTurningPoints(points, tables, window.DayRange);
    window.EventCount = n;

    for (QString &line : window.DayTextLines)
        line.clear();
    window.DayTextLines[1] = QStringLiteral("Port : ") + window.TidePortName.trimmed();
    window.DayTextLines[2] = QStringLiteral("Date : %1/%2/%3").arg(window.TideDay).arg(window.TideMonth).arg(tideYear);

    // The caption's header lines end in CR LF, but each event line ends in CR alone.
    QString caption = QStringLiteral("  Predictions\r\n   (Range ") + FormatFixed(window.DayRange, 1, 1)
                      + QStringLiteral("M)\r\n\r\n   Time    Ht.\r\n");
    for (int i = 1; i <= n; ++i) {
        const TidePoint &event = tables.HighLowWaterList[size_t(i)];
        const QString line = TurningPointTimeText(event.Time) + QStringLiteral("   ") + HeightText(event.Height);
        caption += QStringLiteral("   ") + line + u'\r';
        window.DayTextLines[size_t(i + 3)] = line;
    }
    window.DayListCaption = caption;
    window.DayTextLineCount = n + 4;
}

CurveAxis DayCurveAxis(const TidePredictionTables &tables, int curveOption)
{
    // For options outside 1 to 3 the highest height stays 0, so the top becomes 1.
    const bool drawn = curveOption >= 1 && curveOption <= 3;
    const int count = std::min<int>(tables.TideCurvePointCount, 500);
    double highest = 0;
    double lowest = 0;
    // Samples 1 to count-1 are scanned, with the count capped at 500.
    for (int m = 1; m <= count - 1; ++m) {
        const double h = tables.TideEvents[size_t(m)].Height;
        if (drawn)
            highest = std::max(highest, h);
        lowest = std::min(lowest, h);
    }
    CurveAxis axis;
    // A highest height of 4.3 gives a top of 5, and exactly 4.0 also gives 5.
    axis.Top = std::floor(highest) + 1;
    // The lowest height starts at 0, so it is never positive. For example, -0.4 gives -1, -1.5
    // gives -2, -4.6 stays -4.6, and 0 stays 0.
    if (lowest >= -1 && lowest <= -0.0000001)
        axis.Bottom = -1;
    else if (lowest >= -2 && lowest <= -1.00000001)
        axis.Bottom = -2;
    else if (lowest >= -3 && lowest <= -2.0000001)
        axis.Bottom = -3;
    else if (lowest >= -4 && lowest <= -3.0000001)
        axis.Bottom = -4;
    else
        axis.Bottom = lowest;
    return axis;
}

CurveAxis LayersCurveAxis(const TidePredictionTables &tables)
{
    CurveAxis axis = DayCurveAxis(tables, 1);
    // The layers view keeps option 1's top but fixes the bottom at -2.
    axis.Bottom = -2;
    return axis;
}

DayCurves DayCurvesFor(const TidePredictionTables &tables, int curveOption, float draught, float clearance)
{
    DayCurves curves;
    if (curveOption < 1 || curveOption > 3)
        return curves;
    curves.Dotted = curveOption == 3;
    // All 500 samples are copied whatever the point count is.
    for (size_t m = 1; m <= 500; ++m) {
        const TidePoint &p = tables.TideEvents[m];
        curves.Main[m] = p;
        // With height 3.0, draught 1.8 and clearance 0.5 the dotted point is 0.7; options 1 and 2
        // give a copy of the main curve.
        curves.Second[m] = curves.Dotted ? TidePoint{p.Time, Single(double(p.Height) - draught - clearance)} : p;
    }
    return curves;
}

SpringNeapGauge SpringNeapGaugeOf(const TidePredictionTables &tables)
{
    const auto &S = tables.TideLayers[TidePredictionTables::S2Layer];
    const auto &M = tables.TideLayers[TidePredictionTables::M2Layer];
    // Capping the count at 198 keeps the peak scan's i+2 within the count.
    const int count = std::min<int>(tables.TideCurvePointCount, 198);

    // Peaks of each constituent's size; a peak that is not there is point 0, whose entry is
    // never predicted and stays 0.
    auto peaks = [count](const auto &layer) {
        std::array<int, 12> found{};
        int n = 0;
        for (int i = 1; i <= count - 2 && n < 10; ++i) {
            const float a = std::fabs(layer[size_t(i)].Height);
            const float b = std::fabs(layer[size_t(i + 1)].Height);
            const float c = std::fabs(layer[size_t(i + 2)].Height);
            // A peak is a sample that is at least its predecessor and above its successor; at most
            // 10 are stored, at entries 1 to 10.
            if (a <= b && b > c)
                found[size_t(++n)] = i;
        }
        return found;
    };
    const auto P = peaks(S);
    const auto Q = peaks(M);
    auto s = [&S](int i) { return S[size_t(i)].Height; };
    auto m = [&M](int i) { return M[size_t(i)].Height; };

    // The S2 reference is whichever of the first two S2 peaks is higher.
    const int t = s(P[1]) > s(P[2]) ? P[1] : P[2];
    SpringNeapGauge gauge;
    for (int k = 1; k <= 4; ++k) {
        // The first M2 peak after the reference that is higher than the next M2 peak is taken; d
        // counts points, so the lag is d/6 hours.
        if (Q[size_t(k)] > t && m(Q[size_t(k)]) > m(Q[size_t(k + 1)])) {
            const int d = Q[size_t(k)] - t;
            gauge.Found = true;
            gauge.Lag = d / 6.0;
            // Under 36 points (6 hours) the gauge reads d from Springs toward Neaps.
            if (d < 36) {
                gauge.Value = d;
                gauge.Left = QStringLiteral("Springs");
                gauge.Right = QStringLiteral("Neaps");
            } else {
                // From 36 points the labels swap: d = 42 gives a value of 6 and a lag of 7 hours,
                // and the value is capped at 39.
                gauge.Value = std::min(d - 36, 39);
                gauge.Left = QStringLiteral("Neaps ");
                gauge.Right = QStringLiteral("Springs ");
            }
            break;
        }
    }
    return gauge;
}

void PlotDayState(const TidePredictionTables &tables, int curveOption, TideWindowState &window)
{
    CurveAxis axis;
    if (window.LayersMode == 1) {
        axis = LayersCurveAxis(tables);
    } else {
        // The curve copy is refreshed only outside the layers view.
        window.DayCurveCopy = tables.TideEvents;
        axis = DayCurveAxis(tables, curveOption);
    }
    window.AxisTop = axis.Top;
    window.AxisBottom = axis.Bottom;
    const SpringNeapGauge gauge = SpringNeapGaugeOf(tables);
    // The lag and value change only when a lag was found, but the labels are always written, so a
    // day without one empties them.
    if (gauge.Found) {
        window.SpringNeapLag = gauge.Lag;
        window.GaugeValue = gauge.Value;
    }
    window.GaugeLeftLabel = gauge.Left;
    window.GaugeRightLabel = gauge.Right;
}

int CurvePointAt(double hours)
{
    // NaN or infinity reads as 0, and other times are kept within 0 to 24 hours.
    const double t = std::isfinite(hours) ? std::clamp(hours, 0.0, 24.0) : 0.0;
    // 9.5 hours gives 57 + 1 = 58, and 24 gives 145. A half rounds to even: 0.25 hours gives 1.5,
    // which rounds to 2, so point 3.
    return int(RoundHalfEven(t / (1.0 / 6))) + 1;
}

CurveReadout ReadoutAt(const TidePredictionTables &tables, double hours)
{
    CurveReadout r;
    const int i = CurvePointAt(hours);
    const int count = tables.TideCurvePointCount;
    // The rate spans from the point before to the point two after. Near either end the neighbour
    // falls back on the point itself, and if both do, dt is 0 and there is no rate.
    const int a = i < count - 2 ? i + 2 : i;
    const int b = i > 2 ? i - 1 : i;
    auto h = [&tables](int k) { return tables.TideEvents[size_t(k)].Height; };
    auto t = [&tables](int k) { return tables.TideEvents[size_t(k)].Time; };
    r.Point = i;
    r.TimeText = HoursToHHMM(t(i));
    r.HeightText = HeightText(h(i));
    // Rising compares the height with the next point's height.
    r.Rising = h(i) <= h(i + 1);
    // The change of height itself, not of its size, so a tide rising through chart datum has
    // its true rate.
    const double dt = std::fabs(double(t(a)) - t(b));
    // For example, heights 2.0 and 2.5 three points apart (0.5 hours) give 1.0 m/h; the rate has
    // no sign, and Rising gives the direction.
    if (dt > 0)
        r.Rate = std::fabs(double(h(a)) - h(b)) / dt;
    return r;
}

LayerReadout LayerReadoutAt(const TidePredictionTables &tables, int point)
{
    const size_t i = size_t(std::clamp(point, 0, 200));
    auto at = [&](TidePredictionTables::Layer layer) { return tables.TideLayers[size_t(layer)][i].Height; };
    LayerReadout r;
    r.Z0 = ShortestText(at(TidePredictionTables::MeanLevelLayer));
    r.M2 = FormatFixed(at(TidePredictionTables::M2Layer), 1, 2);
    r.S2 = FormatFixed(at(TidePredictionTables::S2Layer), 1, 2);
    r.K1 = FormatFixed(at(TidePredictionTables::K1Layer), 1, 2);
    r.O1 = FormatFixed(at(TidePredictionTables::O1Layer), 1, 2);
    r.f4 = FormatFixed(at(TidePredictionTables::FourthLayer), 1, 2);
    r.f6 = FormatFixed(at(TidePredictionTables::SixthLayer), 1, 2);
    // The sum runs over every layer, mean level included, in double.
    double sum = 0;
    for (int layer = 0; layer < TidePredictionTables::LayerCount; ++layer)
        sum += at(TidePredictionTables::Layer(layer));
    r.Sum = FormatFixed(sum, 1, 2);
    return r;
}

std::optional<QString> LiveHeightCaption(const TidePredictionTables &tables, const QTime &now)
{
    const CurveReadout r = ReadoutAt(tables, now.hour() + now.minute() / 60.0);
    // Without a rate there is no caption at all.
    if (!r.Rate)
        return std::nullopt;
    return QStringLiteral("Velmora Tides     [Time Now ") + now.toString(QStringLiteral("HH:mm"))
           + QStringLiteral(" : Height = ") + r.HeightText + QStringLiteral("M.  : ")
           + (r.Rising ? QStringLiteral("Rising") : QStringLiteral("Falling")) + QStringLiteral(" @ ")
           + FormatFixed(*r.Rate, 1, 2) + QStringLiteral(" Mtrs/Hr]");
}

QString RateLabelText(const CurveReadout &readout)
{
    // A missing rate is shown as 0.
    return u'(' + (readout.Rising ? QStringLiteral("Rising") : QStringLiteral("Falling")) + QStringLiteral(" @ ")
           + FormatFixed(readout.Rate.value_or(0), 1, 2) + QStringLiteral(" Mtrs/Hr )");
}

} // namespace velmora
