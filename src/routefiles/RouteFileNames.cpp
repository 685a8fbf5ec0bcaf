#include "routefiles/RouteFileNames.h"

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

QString GpxPathFromChosen(const QString &chosenPath)
{
    const qsizetype slash = chosenPath.lastIndexOf(u'/');
    return chosenPath.left(slash + 1) + CutAtFirstDot(chosenPath.mid(slash + 1)) + QStringLiteral(".gpx");
}

bool IsBareFileName(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

} // namespace velmora
