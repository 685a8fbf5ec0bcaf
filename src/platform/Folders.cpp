#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

namespace {

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The value of "--name DIR" or "--name=DIR"; empty when absent.
QString optionValue(const QStringList &arguments, const QString &name)
{
    const QString prefix = name + u'=';
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(prefix))
            return arguments[i].mid(prefix.size());
    }
    return {};
}

QString absolute(const QString &path) { return withoutTrailingSlash(QDir::cleanPath(QDir(path).absolutePath())); }

} // namespace

QString SystemProgramFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : withoutTrailingSlash(base) + QStringLiteral("/velmora");
}

QString SystemConfigFolder()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SystemPicturesFolder()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

Folders Folders::Resolve(const QStringList &arguments, const QProcessEnvironment &environment)
{
    Folders f;
    QString home = optionValue(arguments, QStringLiteral("--home"));
    if (home.isEmpty())
        home = environment.value(QStringLiteral("VELMORA_HOME"));
    if (home.isEmpty())
        home = SystemProgramFolder();
    if (home.isEmpty())
        home = QDir::currentPath();
    f.programFolder = absolute(home);

    QString config = optionValue(arguments, QStringLiteral("--config"));
    if (config.isEmpty())
        config = SystemConfigFolder();
    f.appDataFolder = config.isEmpty() ? f.programFolder : absolute(config);

    const QString pictures = SystemPicturesFolder();
    f.picturesFolder = pictures.isEmpty() ? f.programFolder : absolute(pictures);
    return f;
}

bool SeedProgramFolder(const QString &programFolder, const QString &bundleFolder)
{
    const QDir target(programFolder);
    if (target.exists(QStringLiteral("Charts")) || !QDir(bundleFolder).exists(QStringLiteral("Charts")))
        return true;
    bool ok = true;
    QDirIterator it(bundleFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(bundleFolder).relativeFilePath(source);
        const QString destination = target.filePath(relative);
        if (QFileInfo::exists(destination))
            continue;
        ok = QDir().mkpath(QFileInfo(destination).absolutePath()) && ok;
        ok = QFile::copy(source, destination) && ok;
        // Bundled files may be read-only where they are installed; the user's copies are theirs.
        QFile(destination).setPermissions(QFile(destination).permissions() | QFileDevice::WriteOwner);
    }
    return ok;
}

QString InstalledDataFolder(const QString &programDirectory)
{
    return QDir::cleanPath(programDirectory + QStringLiteral("/" VELMORA_DATA_FROM_BIN));
}

QString BundledSampleFolder(const QString &programDirectory)
{
    return InstalledDataFolder(programDirectory) + QStringLiteral("/sample");
}

QString BundledHelpFolder(const QString &programDirectory)
{
    return InstalledDataFolder(programDirectory) + QStringLiteral("/help");
}

} // namespace velmora
