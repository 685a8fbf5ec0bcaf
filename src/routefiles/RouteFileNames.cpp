#include "routefiles/RouteFileNames.h"

#include "platform/FileNames.h"

namespace velmora {

QString CutAtFirstDot(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString GetFileNameFromPath(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString PathWithExtension(const QString &path, const QString &extension)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A leading dot names a hidden file, not a suffix.
    const bool hasSuffix = dot > nameStart;
    if (hasSuffix && path.mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return (hasSuffix ? path.left(dot) : path) + u'.' + extension;
}

QString GpxPathFromChosen(const QString &chosenPath) { return PathWithExtension(chosenPath, QStringLiteral("gpx")); }

bool IsBareFileName(const QString &name)
{
    // An empty or blank name would leave only the extension: a hidden ".kml" or ".gpx".
    if (name.trimmed().isEmpty() || name == u"." || name == u".." || HasControlCharacter(name))
        return false;
    return !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace velmora
