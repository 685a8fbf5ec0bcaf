/*
 * Gives the names used by the track windows: the default manual track name, the checks of a typed
 * name (the first problem found is returned), each problem's message, a recording's name for the
 * track selection and the historical table rows.
 */
#include "instruments/TrackNames.h"

#include "core/PositionText.h"
#include "instruments/TrackFiles.h"
#include "platform/FileNames.h"

namespace velmora {

namespace {
QString TwoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }
} // namespace

QString TrackFileNameForDate(const QDate &today)
{
    // On 5 March 2031, 2031 % 100 gives "31", day 5 is padded to "05" and month 3 picks "mar":
    // trak3105.mar.
    return QStringLiteral("trak") + TwoDigits(today.year() % 100) + TwoDigits(today.day()) + u'.' +
           QLatin1String(kTrackMonthExtensions[today.month() - 1]);
}

TrackNameProblem CheckTrackName(const QString &typed)
{
    // Lower-casing makes the extension check ignore case.
    const QString name = typed.trimmed().toLower();
    if (name.isEmpty())
        return TrackNameProblem::Empty;
    // Checked before the rest, which a name broken over lines, or holding a tab, can pass.
    if (HasControlCharacter(name))
        return TrackNameProblem::NotOneLine;
    if (!name.contains(u'.') || name.startsWith(u'.'))
        return TrackNameProblem::Invalid;
    // Only the last three characters are compared; the dot was checked for presence only.
    const QString extension = name.right(3);
    bool known = extension == QStringLiteral("trk");
    for (const char *month : kTrackMonthExtensions)
        known = known || extension == QLatin1String(month);
    if (!known)
        return TrackNameProblem::Extension;
    // The bare-name check looks at the trimmed text as typed, not lower-cased.
    if (!IsPlainFileName(typed.trimmed()))
        return TrackNameProblem::NotBareName;
    return TrackNameProblem::None;
}

QString TrackNameProblemText(TrackNameProblem problem)
{
    switch (problem) {
    case TrackNameProblem::None:
        return {};
    case TrackNameProblem::Empty:
        return QStringLiteral("Enter a new waypoint file name an then click the OK button");
    case TrackNameProblem::NotOneLine:
        return QStringLiteral("Track name must be on one line, without a line break");
    case TrackNameProblem::Invalid:
        return QStringLiteral("Track name invalid");
    case TrackNameProblem::Extension:
        return QStringLiteral("Track name must end with '.jan, feb, mar' etc or '.trk' \r\n"
                              "please correct and press OK or Cancel");
    case TrackNameProblem::NotBareName:
        return QStringLiteral("Track name must be a file name in the Tracks folder, without a folder");
    }
    // Reached only for a value outside the enum.
    return {};
}

std::optional<QString> TrackSelectionName(const QString &fileName)
{
    const QString name = RecordingNameOfFile(fileName);
    // A result equal to the file name means no ".nmea" was removed.
    if (name == fileName || name.isEmpty())
        return std::nullopt;
    return name;
}

QString HistoricalTableLine(const TrackPointRecord &point)
{
    // Day and second are left out. A point at 09:05 in month 6 of year 25 ends "09:05:,06/25".
    return LatitudeToText(point.Lat).trimmed() + u',' + LongitudeToText(point.Lon).trimmed() + u',' +
           TwoDigits(point.Hour) + u':' + TwoDigits(point.Minute) + QStringLiteral(":,") + TwoDigits(point.Month) +
           u'/' + TwoDigits(point.Year);
}

} // namespace velmora
