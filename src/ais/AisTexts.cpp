/*
 * Turns an AIS target record into the texts that the chart labels, the two AIS windows and the
 * summary list show, and picks the list line to preselect. None of these functions changes the
 * table: each reads one record, or the whole table, plus the caller's flags and clock hours.
 * Closest-approach text appears only once the record is marked computed, and most of it only with
 * GPS input on. A not-closing result (-12, -1) reads "No Closure", and a speed, course or
 * prediction without data reads "n/a".
 */
#include "ais/AisTexts.h"

#include "ais/AisCodeTables.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"

#include <QTime>

namespace velmora {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");
// What a target did not send: never the number that stands for "not available".
const QString kNotAvailable = QStringLiteral("n/a");

// CPAComputed becomes nonzero once the serial poll has measured the target; until then CPADistance
// and CPATime mean nothing and are never shown.
bool Computed(const AISTargetRecord &t) { return t.CPAComputed != 0; }

// The shortest decimal text of a value, as numbers are written in the details ("12.3").
QString Shortest(float value) { return QString::number(double(value), 'g', 7); }

QString Miles2(float value) { return FormatFixed(value, 1, 2) + QStringLiteral("nm"); }

// The clock time of the closest approach for the chart label, brought below 24 hours.
QString LabelTimeText(const AISTargetRecord &t, float nowHours)
{
    // Written as !(> 0) so that the -1 of a target that is not closing, a zero and a NaN all read
    // "No Closure".
    if (!(t.CPATime > 0))
        return QStringLiteral("No Closure");
    float at = nowHours + t.CPATime;
    // A closest approach past midnight wraps: now 23.5 plus a CPATime of 1.25 gives 24.75, shown
    // as 0.75 hours.
    while (at >= 24)
        at -= 24;
    return HoursToHHMM(at);
}

// The time text of the details: "No Closure" for a target that is not closing, otherwise the
// clock time of the closest approach as the hours run on (25:30 past midnight).
QString DetailTimeText(const AISTargetRecord &t, float nowHours)
{
    // Only the not-closing pair (-12, -1) reads "No Closure". The hours are not wrapped here, so
    // now 23.5 plus 2 gives 25.5.
    if (t.CPATime <= 0 && t.CPADistance < 0)
        return QStringLiteral("No Closure");
    return HoursToHHMM(nowHours + t.CPATime);
}

QString PositionText(float lat, float lon) { return LatitudeToText(lat) + QStringLiteral(", ") + LongitudeToText(lon); }

// When known is false the time is kept but the position is hidden, for predictions made without a
// known motion.
QString TrackLine(const AISTrackPoint &p, bool known = true)
{
    return HoursToHHMM(p.Hour) + kTab + QStringLiteral(" : ") + kTab +
           (known ? PositionText(p.Lat, p.Lon) : kNotAvailable);
}

} // namespace

// Seconds are dropped: 14:45:30 gives 14 + 45/60 = 14.75.
float ClockHours(const QDateTime &time)
{
    const QTime t = time.time();
    return t.hour() + t.minute() / 60.0f;
}

bool InCpaAlarm(const AISTargetRecord &t, bool gpsInputOn, float alarmRange)
{
    // CPADistance >= 0 excludes the -12 of a target that is not closing. With an alarm range of
    // 0.5, a distance of 0.3 alarms and 0.6 does not.
    return Computed(t) && gpsInputOn && t.CPADistance >= 0 && t.CPADistance <= alarmRange;
}

std::array<QString, 9> AISLabelTexts(const AISTargetRecord &t, bool gpsInputOn, float nowHours)
{
    std::array<QString, 9> texts;
    // Without GPS input or a measurement, the CPA text is a single space. A negative distance
    // means not closing, so only the "No Closure" time follows "CPA".
    if (!gpsInputOn || !Computed(t))
        texts[1] = QStringLiteral(" ");
    else if (t.CPADistance < 0)
        texts[1] = QStringLiteral("CPA    ") + LabelTimeText(t, nowHours);
    else
        texts[1] =
            QStringLiteral("CPA    ") + Miles2(t.CPADistance) + QStringLiteral(" @ ") + LabelTimeText(t, nowHours);
    texts[2] = QStringLiteral("Dest : ") + t.Destination.trimmed();
    texts[3] = QStringLiteral("Dims : ") + t.Dimensions.trimmed();
    const QString course = t.CourseAvailable ? FormatFixed(t.Course, 3, 0) + QStringLiteral("°T") : kNotAvailable;
    const QString speed = t.SpeedAvailable ? FormatFixed(t.Speed, 1, 1) + QStringLiteral("kn") : kNotAvailable;
    texts[4] = QStringLiteral("Heading ") + course + u'@' + speed;
    texts[5] = QStringLiteral("MMSI : ") + QString::number(t.MMSI);
    const QString name = t.VesselName.trimmed();
    const QString callsign = t.Callsign.trimmed();
    // A blank name gives a single space even when a call sign exists. Otherwise the untrimmed name
    // is shown, followed by the trimmed call sign in parentheses when there is one.
    if (name.isEmpty())
        texts[6] = QStringLiteral(" ");
    else if (callsign.isEmpty())
        texts[6] = t.VesselName;
    else
        texts[6] = t.VesselName + u'(' + callsign + u')';
    texts[7] = QStringLiteral("Nav Status : ") + NavStatusText(t.NavStatus);
    texts[8] = QStringLiteral("Ship Type : ") + t.VesselType;
    return texts;
}

QStringList AISDetailLines(const AISTargetRecord &t, bool gpsInputOn, float nowHours)
{
    const QString sep = kTab + kTab + QStringLiteral(" : ");
    const QString sep1 = kTab + QStringLiteral(" : ");
    QStringList lines;
    lines << QStringLiteral("Name") + sep + t.VesselName;
    if (t.Callsign.trimmed().contains(QStringLiteral("Altitude")))
        lines << QStringLiteral("      ") + sep + t.Callsign;
    if (!t.Callsign.trimmed().isEmpty())
        lines << QStringLiteral("Callsign") + sep + t.Callsign;
    lines << QStringLiteral("MMSI") + sep + QString::number(t.MMSI);
    lines << QStringLiteral("Status") + sep + NavStatusText(t.NavStatus);
    lines << QStringLiteral("Destination") + sep1 + t.Destination;
    lines << QStringLiteral("Dimensions") + sep1 + t.Dimensions;
    lines << QStringLiteral("Vessel Type ") + sep1 + t.VesselType;
    lines << QStringLiteral("Position   ") + sep1 + PositionText(t.Lat, t.Lon);
    const QString speed = t.SpeedAvailable ? Shortest(t.Speed) + QStringLiteral("kn") : kNotAvailable;
    const QString course = t.CourseAvailable ? Shortest(t.Course) + QStringLiteral("°T") : kNotAvailable;
    lines << QStringLiteral("Heading   ") + sep1 + speed + QStringLiteral(" @ ") + course;
    // The CPA line is left out without GPS input or before the target is measured. With CPATime >
    // 0 it gives distance and time; otherwise it gives DetailTimeText alone.
    if (gpsInputOn && Computed(t)) {
        const QString time = DetailTimeText(t, nowHours);
        if (t.CPATime > 0)
            lines << QStringLiteral("CPA") + sep + Miles2(t.CPADistance) + QStringLiteral(" @ ") + time;
        else
            lines << QStringLiteral("CPA") + sep + time;
    }
    lines << QString();
    lines << QStringLiteral("Time") + sep1 + kTab + QStringLiteral("Historical Data");
    // Slots 1 to 6 are listed: history newest first, and predictions 5 to 30 minutes ahead.
    for (int k = 1; k <= 6; ++k)
        lines << TrackLine(t.History[size_t(k)]);
    lines << QString();
    lines << QStringLiteral("Time") + sep1 + kTab + QStringLiteral("Predicted Position");
    for (int k = 1; k <= 6; ++k)
        lines << TrackLine(t.Predicted[size_t(k)], t.PredictedAvailable);
    return lines;
}

QString AISSummaryText(const AISTargetRecord &t, bool gpsInputOn, float nowHours)
{
    const QString sep = kTab + QStringLiteral(" : ");
    QString text =
        QStringLiteral("MMSI") + sep + QString::number(t.MMSI) + kLineEnd + QStringLiteral("Name") + sep + t.VesselName;
    // Only a positive distance gets a CPA line. Without GPS input the line keeps its distance and
    // leaves the time after "@" empty.
    if (t.CPADistance > 0 && Computed(t)) {
        const QString time = gpsInputOn ? DetailTimeText(t, nowHours) : QString();
        text += kLineEnd + QStringLiteral("CPA") + sep + Miles2(t.CPADistance) + QStringLiteral(" @ ") + time;
    }
    return text;
}

QString AtoNSummaryText(const AISTargetRecord &t, bool gpsInputOn, float nowHours)
{
    QStringList lines;
    lines << QStringLiteral("Target Name : ") + t.VesselName;
    lines << QStringLiteral(" (") + AtoNTypeText(t.AtoNType) + u')';
    lines << QStringLiteral("Position : ") + PositionText(t.Lat, t.Lon);
    if (gpsInputOn && Computed(t) && t.CPATime > 0)
        lines << QStringLiteral("CPA") + kTab + kTab + QStringLiteral(" : ") + Miles2(t.CPADistance) +
                     QStringLiteral(" @ ") + DetailTimeText(t, nowHours);
    lines << QStringLiteral("(AIS Aid to Dezudazere - MMSI : ") + QString::number(t.MMSI) + u')';
    return lines.join(kLineEnd);
}

QString AISTargetListLine(int index, const AISTargetRecord &t, float fixLat, float fixLon)
{
    // Names under 20 characters are padded to 23 so the following columns line up. Longer names go
    // in as they are, and a blank name gets a fixed placeholder.
    QString name = t.VesselName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("* name not received  ");
    else if (name.size() < 20)
        name = name.leftJustified(23, u' ');
    QString line =
        QString::number(index) + kTab + QString::number(t.MsgType) + kTab + FormatWhole(t.MMSI, 9) + kTab + name + kTab;
    // A fix at exactly 0, 0 counts as no fix, and the line then shows the target's position
    // instead of range and bearing.
    if (fixLat == 0 && fixLon == 0)
        return line + LatitudeToText(t.Lat) + QStringLiteral("  ") + LongitudeToText(t.Lon);
    const RangeAndBearing rb = RangeBearing(fixLat, fixLon, t.Lat, t.Lon);
    return line + FormatFixed(rb.distance, 1, 1) + QStringLiteral(" nm @") + FormatFixed(rb.bearing, 3, 0) +
           QStringLiteral("°T");
}

int EarliestClosingTarget(const AISTargetTable &table, float fixLat, float fixLon)
{
    if (fixLat == 0 && fixLon == 0)
        return 0;
    // 9999 hours starts above any real CPATime. The strict < keeps the lower index on a tie: times
    // 0.5 at index 2, 0.25 at 4 and 0.25 at 6 choose 4.
    float earliest = 9999.0f;
    int chosen = 0;
    for (qsizetype i = 1; i < table.size(); ++i) {
        const AISTargetRecord &t = table[i];
        // Only a target with a closest approach ahead can come first: "not closing" (-1) and
        // "never measured" (0) say nothing about when.
        if (Computed(t) && t.CPATime > 0 && t.CPATime < earliest) {
            earliest = t.CPATime;
            chosen = int(i);
        }
    }
    return chosen;
}

} // namespace velmora
