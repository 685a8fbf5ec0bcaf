/*
 * Chooses the folder the GRIB file dialog opens in, and stores a newly chosen one in the settings,
 * keeping it in WindState for the run when the settings cannot take it.
 */
#include "wind/GribFolder.h"

#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "wind/WindState.h"

namespace velmora {

QString GribStartFolder(const ConfigurationRecord &config, const WindState &wind)
{
    // A folder kept only for this run wins over the stored one.
    return wind.GribFolderThisRun.isEmpty() ? config.GribFolder.text() : wind.GribFolderThisRun;
}

QString KeepGribFolder(const QString &appDataFolder, ConfigurationRecord &config, WindState &wind,
                       const QString &folder)
{
    constexpr int size = decltype(config.GribFolder)::Size;
    QString why;
    // A name the fixed field refuses is never written. A failed save that gives no reason gets a
    // general one, so `why` is non-empty exactly when the folder was not stored.
    if (const QString refusal = FixedTextRefusal(folder, size); !refusal.isEmpty())
        why = QStringLiteral("the settings cannot hold its name, as ") + refusal;
    else if (!SaveConfigurationCopy(appDataFolder, config, [&](ConfigurationRecord &r) { r.GribFolder.setText(folder); },
                                    &why) && why.isEmpty())
        why = QStringLiteral("the settings file could not be written");
    if (why.isEmpty()) {
        // Cleared once stored, so GribStartFolder goes back to the settings value.
        wind.GribFolderThisRun.clear();
        return QString();
    }
    wind.GribFolderThisRun = folder;
    return QStringLiteral("Open Grib File will start in %1 for the rest of this run, but the folder could not be kept "
                          "in the settings: %2.")
        .arg(folder, why);
}

} // namespace velmora
