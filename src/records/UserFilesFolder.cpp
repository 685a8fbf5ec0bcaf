/*
 * Builds user-file paths: sub "Routes" gives DataFolder + "/VelmoraFiles/Routes/", always ending
 * in a slash.
 */
#include "records/UserFilesFolder.h"

#include "records/StartupValues.h"

namespace velmora {

QString UserFilesFolder(const QString &sub)
{
    QString folder = Startup().DataFolder + QStringLiteral("/VelmoraFiles/");
    if (!sub.isEmpty())
        folder += sub + u'/';
    return folder;
}

} // namespace velmora
