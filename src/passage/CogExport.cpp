/*
 * Turns a course-over-ground track into numbered text, as file lines and as list items, and writes
 * the file. Both forms number points with PadNumber and show positions through the shared position
 * texts. ExportCOGFile builds its content from CogFileLines, so a track of fewer than two points
 * writes a file with no content. Before writing, it asks whether to overwrite an existing file.
 */
#include "passage/CogExport.h"

#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "records/StartupValues.h"

#include <QFileInfo>

namespace velmora {

QString PadNumber(int value)
{
    const QString digits = QString::number(value);
    // Only 0 to 9999 are padded: 7 gives "0007". Negative values and values of 10000 or more are
    // left as QString::number writes them, so -3 stays "-3" and 12345 stays "12345".
    return value >= 0 && value < 10000 ? digits.rightJustified(4, u'0') : digits;
}

QStringList CogFileLines(const QList<CogPoint> &track)
{
    QStringList lines;
    // A track holding only its start has no move to list.
    if (track.size() < 2)
        return lines;
    for (qsizetype i = 0; i < track.size(); ++i)
        lines << PadNumber(int(i)) + QStringLiteral(", ") + LatitudeToText(track[i].Lat) + QStringLiteral(", ")
                     + LongitudeToText(track[i].Lon);
    return lines;
}

QStringList CogListItems(const QList<CogPoint> &track)
{
    QStringList items;
    if (track.size() < 2)
        return items;
    for (qsizetype i = 0; i < track.size(); ++i)
        items << LatitudeToText(track[i].Lat) + u',' + LongitudeToText(track[i].Lon) + QStringLiteral(",\"")
                     + PadNumber(int(i)) + u'"';
    return items;
}

QString DefaultCogExportFolder() { return Startup().DataFolder + QStringLiteral("/VelmoraFiles/Tracks/"); }

QString DefaultCogExportName() { return QStringLiteral("VelmoraCOG.txt"); }

bool ExportCOGFile(const QString &path, const QList<CogPoint> &track)
{
    // The question is asked only when the file exists. Any answer but Yes returns false before
    // anything is written.
    if (QFileInfo::exists(path)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    QByteArray content;
    for (const QString &line : CogFileLines(track))
        content += line.toLatin1() + "\r\n";
    if (!WriteFileSafely(path, content)) {
        Messages::Show(QStringLiteral("Disk Error - file not written"));
        return false;
    }
    Messages::Show(QStringLiteral("File Exported to \r\n") + path);
    return true;
}

} // namespace velmora
