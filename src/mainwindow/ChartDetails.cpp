/*
 * Works out what the chart window needs at a point and from the wind data: the nearest tide port
 * in a harmonic file, whether a tidal diamond is close, the text of a GRIB wind request with its
 * mailing instructions, and the winds along the route. Distances all come from RangeBearing.
 * FillRouteWinds writes both the per-point winds in Wind().LegWinds and each leg's own wind. In
 * GRIB mode it also resets the warning flag and the last-wind fallback held in ChartWindowState.
 */
#include "mainwindow/ChartDetails.h"

#include "core/Navigation.h"
#include "mainwindow/ChartWindowModel.h"
#include "tides/HarmonicConstants.h"
#include "wind/WindState.h"

#include <cmath>

namespace velmora {

namespace {

float Distance(float lat, float lon, float toLat, float toLon)
{
    return RangeBearing(lat, lon, toLat, toLon).distance;
}

// A bound of the request: its magnitude moved up to the next half degree ("2.5", "3") and the
// hemisphere letter; 0 counts as north or east.
QString GribBound(float value, char positive, char negative)
{
    // Each bound moves up to the next half degree, away from 0. Examples: -2.1 gives 2.5, hence
    // "2.5W"; 51.6 gives 52, hence "52N"; an exact 3.0 still becomes 3.5.
    const float magnitude = std::fabs(value);
    const float whole = std::floor(magnitude);
    const float up = magnitude - whole < 0.5f ? whole + 0.5f : whole + 1.0f;
    // Rounding to whole tenths removes float noise, so tenths % 10 can only be 0 or 5.
    const int tenths = int(std::lround(up * 10.0f));
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += QStringLiteral(".5");
    return text + QLatin1Char(value < 0 ? negative : positive);
}

} // namespace

int NearestPortRecord(const QString &harmonicFile, float lat, float lon, float radius)
{
    QString error;
    const std::optional<QList<QByteArray>> records = ReadHarmonicRecordBytes(harmonicFile, &error, true);
    if (!records) {
        qCWarning(lcChartWindow) << "No tide port found: the harmonic file cannot be read:" << error;
        return 0;
    }
    int found = 0;
    float best = radius;
    // best starts at radius, so only a port strictly closer counts. Record numbers are i + 1,
    // counting from 1, so 0 remains free for "none", and on a tie the earlier record wins.
    for (int i = 0; i < records->size(); ++i) {
        const HarmonicConstantsRecord port = HarmonicConstantsRecord::FromBytes((*records)[i]);
        const float d = Distance(lat, lon, port.Latitude, port.Longitude);
        if (d < best) {
            best = d;
            found = i + 1;
        }
    }
    return found;
}

bool DiamondWithin(const QList<Diamond> &diamonds, float lat, float lon, float radius)
{
    // Entry 0 is skipped; diamonds are counted from 1.
    for (int i = 1; i < diamonds.size(); ++i) {
        if (Distance(lat, lon, diamonds[i].lat, diamonds[i].Lon) < radius)
            return true;
    }
    return false;
}

QString GribRequestText(const ChartRecord &chart)
{
    QString hours;
    // Forecast hours 0, 3, ... 120: 41 steps, comma separated with no trailing comma.
    for (int h = 0; h <= 120; h += 3)
        hours += (h ? QStringLiteral(",") : QString()) + QString::number(h);
    // Bounds go south, north, west, east, each widened by half a degree before rounding.
    // QString::number writes '.' in every locale.
    return QStringLiteral("send gfs:") + GribBound(chart.LowerLat - 0.5f, 'N', 'S') + QLatin1Char(',')
           + GribBound(chart.UpperLat + 0.5f, 'N', 'S') + QLatin1Char(',') + GribBound(chart.LeftLon - 0.5f, 'E', 'W')
           + QLatin1Char(',') + GribBound(chart.rightLon + 0.5f, 'E', 'W') + QStringLiteral("|0.25,0.25|") + hours
           + QStringLiteral("|WIND");
}

QString GribRequestInstructions(const QString &serviceAddress)
{
    const QStringList lines{QStringLiteral("A request for a GRIB file for this chart area"),
                            QStringLiteral("has been put into the PC's clipboard."),
                            QStringLiteral("send an email to : "),
                            QStringLiteral("     ") + serviceAddress,
                            QStringLiteral("with a title of 'grib' and paste only the contents"),
                            QStringLiteral("of the clipboard into the body of the email."),
                            QStringLiteral("A reply can be expected by return with the"),
                            QStringLiteral("grib data as an attachment."),
                            QStringLiteral("Save the attachments to your PC and navigate to"),
                            QStringLiteral("it in the Grib Import window.")};
    // Lines are joined with CR LF, ready for a message box or the clipboard.
    return lines.join(QStringLiteral("\r\n"));
}

void FillRouteWinds(WindSource source, const ProgramState &state, ChartWindowState &window, QList<RouteLeg> &legs,
                    float enteredSpeed, float enteredDirection)
{
    // Row 1 of the laid-point winds is speed and row 2 is direction, indexed by route point from
    // 1.
    auto &laid = Wind().LegWinds;
    const auto setLaid = [&laid](int i, float speed, float direction) {
        // The laid-point winds hold points 1 to 100; later points have their wind in the leg only.
        if (i <= ChartWindowState::kMaxLaidPoints) {
            laid[1][size_t(i)] = speed;
            laid[2][size_t(i)] = direction;
        }
    };
    if (source == WindSource::Entered) {
        // Entered mode leaves the window's fallback wind and warning flag as they were.
        for (int i = 1; i < legs.size(); ++i) {
            setLaid(i, enteredSpeed, enteredDirection);
            legs[i].WindSpeed = enteredSpeed;
            legs[i].WindDirection = enteredDirection;
        }
        return;
    }
    // The fallback starts from the entered wind, so a first point without GRIB data takes the
    // entered wind.
    window.GribGapWarned = 0;
    window.LastWindSpeed = enteredSpeed;
    window.LastWindDirection = enteredDirection;
    // With no wind lookup installed, every point falls back.
    const auto &getWind = ChartWindowServices().GetWindAt;
    for (int i = 1; i < legs.size(); ++i) {
        const AddedHours at = PointPassingTime(legs, i, state);
        const std::optional<WindAtPoint> found =
            getWind ? getWind(legs[i].StartLat, legs[i].StartLon, at.dayOfYear, at.year, at.timeOfDay) : std::nullopt;
        if (found) {
            setLaid(i, found->speed, found->direction);
            window.LastWindSpeed = found->speed;
            window.LastWindDirection = found->direction;
        } else {
            // Here the two stores part: the laid-point entry takes the entered wind, but the leg
            // keeps the last GRIB wind found. If point 1 found 12 kn from 240 and point 2 finds
            // nothing, laid point 2 gets the entered wind while leg 2 gets 12 kn from 240.
            setLaid(i, enteredSpeed, enteredDirection);
        }
        legs[i].WindSpeed = window.LastWindSpeed;
        legs[i].WindDirection = window.LastWindDirection;
    }
}

} // namespace velmora
