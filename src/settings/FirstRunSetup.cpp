#include "settings/FirstRunSetup.h"

#include "core/Navigation.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/WindSettingsRecord.h"
#include "routefiles/GpxWriter.h"
#include "wind/WindState.h"
#include "wrecks/UserDiveSites.h"
#include "wrecks/WrecksModule.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace velmora {

namespace {

const QString kEndsText = QStringLiteral("Velmora cannot run without its settings and ends without changing anything.");

// An unreadable configuration is kept for the user under this name, never deleted.
QString setAsidePath(const QString &path)
{
    return path + QStringLiteral(".bad");
}

// Why the file could not be set aside; empty when it was.
QString setAsideUnreadableConfiguration(const QString &path)
{
    const QString aside = setAsidePath(path);
    if (QFileInfo(aside).isDir())
        return QStringLiteral("a folder of that name is in the way");
    QFile::remove(aside);
    QFile file(path);
    return file.rename(aside) ? QString() : file.errorString();
}

QString notSetAsideText(const QString &path, const QString &why)
{
    return QStringLiteral("The settings file \"%1\" could not be read and could not be set aside as \"%2\": %3.")
        .arg(path, setAsidePath(path), why);
}

// Said once the defaults are in its place.
void tellUnreadableConfiguration(const QString &path)
{
    Messages::Show(QStringLiteral("The settings file could not be read. It has been kept as \"") + setAsidePath(path)
                   + QStringLiteral("\" and the settings have been restored to their defaults."));
}

// The number a whole stored text holds, read as the wind windows read it ("13,5" is 13.5);
// a text that is no number leaves the value as it was.
void readNumber(const QString &text, float &value)
{
    if (const std::optional<float> v = ValueOfBox(text))
        value = *v;
}

// Whether a stored number text can be used: a text that is no number is left to the reading
// below (it keeps the previous value); a number must be one a wind can have, and one that
// spells a number no single holds ("nan", "inf", "1e39") is none.
bool usableText(const QString &text, bool (*usable)(double))
{
    if (const std::optional<float> value = ValueOfBox(text))
        return usable(*value);
    bool spelled = false;
    QLocale::c().toDouble(StoredWindText(text).trimmed(), &spelled);
    return !spelled;
}

// Puts the first-run value in place of a stored true wind that no wind can have, rewrites the
// file and names it in one message.
void replaceUnusableWind(const QString &appDataFolder, WindSettingsRecord &wind)
{
    const WindSettingsRecord defaults = WindSettingsRecord::FirstRunDefaults();
    QStringList refused;
    if (!usableText(wind.TrueWindSpeedText.text(), IsWindSpeedKnots)) {
        refused << QStringLiteral("the true wind speed \"%1\" (knots, from 0 to below %2)")
                       .arg(wind.TrueWindSpeedText.text().trimmed())
                       .arg(kNoWindKnots);
        wind.TrueWindSpeedText = defaults.TrueWindSpeedText;
    }
    if (!usableText(wind.TrueWindDirectionText.text(), IsWindDirection)) {
        refused << QStringLiteral("the true wind direction \"%1\" (degrees, from 0 to %2)")
                       .arg(wind.TrueWindDirectionText.text().trimmed())
                       .arg(kFullCircle);
        wind.TrueWindDirectionText = defaults.TrueWindDirectionText;
    }
    if (refused.isEmpty())
        return;
    const QString path = appDataFolder + WindConfigPath();
    QString text = QStringLiteral("The wind settings file \"%1\" held %2, which no wind can have. The first-run wind, "
                                  "%3 knots from %4 degrees, is used instead")
                       .arg(path, refused.join(QStringLiteral(" and ")), defaults.TrueWindSpeedText.text().trimmed(),
                            defaults.TrueWindDirectionText.text().trimmed());
    QString error;
    if (SaveWindSettings(appDataFolder, wind, &error))
        text += QStringLiteral(" and stored in the file.");
    else
        text += QStringLiteral(", but the file could not be rewritten: ") + error;
    Messages::Show(text, Messages::DefaultTitle(), MessageIcon::Warning);
}

} // namespace

bool FirstRunSetup(const FirstRunFolders &folders, QString *failure)
{
    ConfigurationRecord &config = Configuration();
    WindSettingsRecord &wind = WindSettings();

    // 1. The configuration file. Settings that cannot be written end the start before any other
    // file is made, with the files as they were: a run on blank settings shows no chart and
    // saves nothing the user sets.
    const QString configPath = folders.appDataFolder + ConfigFilePath();
    const ConfigurationLoad found = ReadConfigurationFile(folders.appDataFolder).status;
    const bool unreadable = found == ConfigurationLoad::Unreadable && QFile::exists(configPath);
    const QString notSetAside = unreadable ? setAsideUnreadableConfiguration(configPath) : QString();
    const bool setAside = unreadable && notSetAside.isEmpty();
    const auto end = [&](const QString &notWritten) {
        QString text = notWritten + u'\n' + kEndsText;
        // Said rather than passed over: the user's own file would otherwise seem lost.
        if (setAside && !QFile::rename(setAsidePath(configPath), configPath))
            text += QStringLiteral("\nThe unreadable settings file stays as %1.").arg(setAsidePath(configPath));
        if (failure)
            *failure = text;
        else
            Messages::Show(text);
        return false;
    };
    // Written over, the user's own file would be lost, whatever a message said of it.
    if (unreadable && !setAside)
        return end(notSetAsideText(configPath, notSetAside));
    bool configWritten = false;
    if (found == ConfigurationLoad::Missing || found == ConfigurationLoad::Unreadable) {
        QString notWritten;
        if (!WriteDefaultConfiguration(folders.appDataFolder, folders.programFolder, folders.dataFolder, config,
                                       wind, &notWritten))
            return end(notWritten);
        configWritten = true;
    }

    // 5. The wind file gets the first-run values when the configuration existed but the wind file
    // did not (writing the defaults writes the wind file too); settings first, as above.
    const QString windPath = folders.appDataFolder + WindConfigPath();
    if (!FileExists(windPath)) {
        QString error;
        if (!SaveWindSettings(folders.appDataFolder, WindSettingsRecord::FirstRunDefaults(), &error))
            return end(ConfigurationNotCreatedText(windPath, error));
    }
    if (setAside)
        tellUnreadableConfiguration(configPath);

    // 2. The sample waypoint file.
    const QString sample = SampleWaypointFilePath(folders.dataFolder);
    if (!FileExists(sample)) {
        QFile::remove(sample);
        CreateSampleWaypointFile(folders.dataFolder); // at start-up, never onto the clipboard
    }

    // 3. The user dive-site database (never deleted).
    const QString sites = UserSitesDatabasePath(folders.dataFolder);
    if (!FileExists(sites))
        CreateUserDatabase(sites, QStringLiteral("D"));

    // 4. Load the configuration; a record just written is already in memory.
    if (!configWritten)
        LoadConfiguration(folders.appDataFolder, config);

    // 6. The wind settings.
    if (const auto stored = ReadWindSettings(folders.appDataFolder)) {
        wind = *stored;
        replaceUnusableWind(folders.appDataFolder, wind);
    }

    // 7. and 8. The entered true wind seeds the first 25 route points.
    WindState &w = Wind();
    readNumber(wind.TrueWindSpeedText.text(), w.TrueWindSpeed);
    readNumber(wind.TrueWindDirectionText.text(), w.TrueWindDirection);
    for (int point = 1; point <= 25; ++point) {
        w.LegWinds[1][size_t(point)] = w.TrueWindSpeed;
        w.LegWinds[2][size_t(point)] = w.TrueWindDirection;
    }
    return true;
}

} // namespace velmora
