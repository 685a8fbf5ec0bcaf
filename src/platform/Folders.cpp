/*
 * Works out the program, configuration and pictures folders from the command line, the environment
 * and the system's standard locations, then makes, fills and names the folders a start needs.
 * Resolve turns each chosen path into a cleaned absolute one with no trailing slash, falling back
 * to the program folder where the system gives none. MakeFolder creates missing folders from the
 * top down and reports each one it made. This lets callers such as SeedProgramFolder remove them
 * again, deepest first, after a failure. The text functions wrap a failure reason into the message
 * the start shows before it ends.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace velmora {

namespace {

QString withoutTrailingSlash(QString path)
{
    // The size check keeps a lone "/" whole, so the root never becomes an empty string; "/a//"
    // becomes "/a".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The value of "--name DIR" or "--name=DIR"; empty when absent.
QString optionValue(const QStringList &arguments, const QString &name)
{
    const QString prefix = name + u'=';
    // The first match wins: "--home A --home=B" gives "A". A bare name as the last argument has no
    // value and is passed over, and "--home=" yields empty, which Resolve treats as absent.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(prefix))
            return arguments[i].mid(prefix.size());
    }
    return {};
}

// A relative path is resolved against the current folder; cleanPath removes "." and ".." parts by
// text, without following links.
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
    // The last fallback, so the program folder is never empty even when the system gives no data
    // location.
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

QString MakeFolder(const QString &path, QStringList *made)
{
    QStringList missing;
    // The walk climbs until an existing folder, prepending each missing one so the list runs
    // highest first. For "/a/b/c" where only "/a" exists, it gives "/a/b", "/a/b/c". The walk
    // stops at the root, whose path() is itself. A file in the way is not a folder, so it is
    // listed and its mkdir fails.
    for (QString at = QDir::cleanPath(path); !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString &folder : std::as_const(missing)) {
        // Calling mkdir directly keeps errno for the reason text.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0) {
            if (made)
                made->append(folder);
            continue;
        }
        const int error = errno;
        const QFileInfo info(folder);
        if (error == EEXIST && info.isDir())
            continue; // made by another program meanwhile
        QString why = QDir::toNativeSeparators(folder) + QStringLiteral(": ")
                      + QString::fromLocal8Bit(std::strerror(error));
        // "File exists" alone does not tell the user what is in the way.
        if (info.isSymLink())
            why += (info.exists() ? QStringLiteral("; it is a symbolic link to %1, which is not a folder")
                                  : QStringLiteral("; it is a symbolic link to %1, which does not exist"))
                       .arg(QDir::toNativeSeparators(info.symLinkTarget()));
        else if (error == EEXIST)
            why += QStringLiteral("; it is a file, not a folder");
        return why;
    }
    return {};
}

QString FolderNotMadeText(const QString &folder, const QString &why)
{
    return QStringLiteral("Velmora cannot make the folder %1 (%2).\nIt ends without changing anything.")
        .arg(QDir::toNativeSeparators(folder), why);
}

bool SeedProgramFolder(const QString &programFolder, const QString &bundleFolder, QString *why)
{
    const QDir target(programFolder);
    // The copy runs only into a folder without "Charts" and from a bundle that has one; otherwise
    // there is nothing to do, which counts as success.
    if (target.exists(QStringLiteral("Charts")) || !QDir(bundleFolder).exists(QStringLiteral("Charts")))
        return true;
    // Undone on a failure: a half-copied "Charts" would keep every later start from seeding.
    QStringList madeFolders;
    QStringList copied;
    QString failure;
    QDirIterator it(bundleFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(bundleFolder).relativeFilePath(source);
        const QString destination = target.filePath(relative);
        // Skipped files are not put in `copied`, so the undo below never removes a file the user
        // already had.
        if (QFileInfo::exists(destination))
            continue;
        const QString parent = QFileInfo(destination).absolutePath();
        failure = MakeFolder(parent, &madeFolders);
        if (!failure.isEmpty())
            break;
        QFile file(source);
        if (!file.copy(destination)) {
            failure = file.errorString();
            break;
        }
        copied << destination;
        // Bundled files may be read-only where they are installed; the user's copies are theirs.
        QFile(destination).setPermissions(QFile(destination).permissions() | QFileDevice::WriteOwner);
    }
    if (failure.isEmpty())
        return true;
    // Files go first, then the made folders deepest first, because rmdir removes only empty
    // folders.
    for (const QString &file : std::as_const(copied))
        QFile::remove(file);
    for (auto folder = madeFolders.crbegin(); folder != madeFolders.crend(); ++folder)
        QDir().rmdir(*folder);
    if (why)
        *why = failure;
    return false;
}

QString SampleNotCopiedText(const QString &programFolder, const QString &why)
{
    return QStringLiteral("Velmora cannot copy the sample sea area into the folder %1 (%2).\nIt ends without "
                          "changing anything.")
        .arg(QDir::toNativeSeparators(programFolder), why);
}

QString InstalledDataFolder(const QString &programDirectory)
{
    // The relative part comes from a compile-time macro joined to the literal, and cleanPath
    // resolves its "..".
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
