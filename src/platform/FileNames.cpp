/*
 * Checks names taken from records or typed by the user, strips a known extension, and finds a
 * named file in a folder by trying the exact path before a case-insensitive search of the folder's
 * files.
 */
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace velmora {

QString BadFileNameDescription() { return QStringLiteral("Bad file name or number"); }

QString BadFileNameText()
{
    return QString::number(kBadFileNameNumber) + QStringLiteral(" = ") + BadFileNameDescription();
}

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

bool HasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString NameWithoutExtension(const QString &fileName, QStringView extension)
{
    // For "a.gpx" and "gpx" the dot is at 5 - 3 - 1 = 1; a name no longer than the extension gives
    // a negative index and comes back whole.
    const qsizetype dot = fileName.size() - extension.size() - 1;
    if (dot < 0 || fileName[dot] != u'.'
        || QStringView(fileName).mid(dot + 1).compare(extension, Qt::CaseInsensitive) != 0)
        return fileName;
    return fileName.left(dot);
}

QString FileInFolder(const QString &folder, const QString &fileName)
{
    const QString exact = folder + u'/' + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    // The folder is listed only when the exact path is missing; among names that differ only in
    // case, the first in this sorted order wins.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + u'/' + name;
    }
    return exact;
}

} // namespace velmora
