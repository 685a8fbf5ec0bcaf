#include "platform/DialogState.h"

#include <QSettings>

namespace velmora {

void KeepDialogStateIn(const QString &appDataFolder)
{
    // Qt's dialogs open their settings in the default format, which a caller may change; both
    // formats a per-user file can have are pointed there.
    const QString folder = appDataFolder + QStringLiteral("/VelmoraFiles");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace velmora
