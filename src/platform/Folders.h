#pragma once
// The three folders the program lives in:
// - the program folder: the base of the user's files and of the sea areas ("Charts", "TS", "PDF",
//   "VelmoraFiles", "Grib Data", "Polars.mdb"); one writable per-user folder;
// - AppDataFolder: the per-user configuration folder, whose "VelmoraFiles" holds the
//   configuration and wind files and the settings store;
// - PicturesFolder: the user's pictures, for the dive-site pictures.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velmora {

struct Folders {
    QString programFolder;
    QString appDataFolder;
    QString picturesFolder;

    // Command line first (--home DIR, --config DIR, also as --home=DIR), then the environment
    // (VELMORA_HOME for the program folder), then the system's standard locations. None of the
    // results ends with "/", and none is ever empty: a system location that cannot be found
    // falls back to the program folder, so no file lands at the file-system root.
    static Folders Resolve(const QStringList &arguments,
                           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
};

// The system's per-user locations (empty when the system gives none).
QString SystemProgramFolder();
QString SystemConfigFolder();
QString SystemPicturesFolder();

// What the program ships beside itself: "<bin>/../share/velmora" as installed and as laid out in
// the build folder, found from the folder of the running program, so no path of the building
// machine is compiled in. The sample sea area is in its "sample" folder, the help documents in
// its "help" folder.
QString InstalledDataFolder(const QString &programDirectory);
QString BundledSampleFolder(const QString &programDirectory);
QString BundledHelpFolder(const QString &programDirectory);

// Makes a folder and the folders above it that are missing. Empty when it exists or was made;
// otherwise the folder that could not be made (the one asked for or one above it) and why, in
// the system's words. `made` receives the folders made, highest first.
QString MakeFolder(const QString &path, QStringList *made = nullptr);

// What the start says, before it ends, when a folder it needs cannot be made or filled (`why`
// from MakeFolder or SeedProgramFolder).
QString FolderNotMadeText(const QString &folder, const QString &why);
QString SampleNotCopiedText(const QString &programFolder, const QString &why);

// Copies the bundled sample sea area into a program folder that has no "Charts" folder yet, so a
// new user sees a working chart. Existing files are never overwritten. Returns false only when
// a copy failed, with `why` naming the file or folder and the system's reason; what the seed had
// copied is then removed again, so the next start seeds the whole area. Nothing to copy is not a
// failure.
bool SeedProgramFolder(const QString &programFolder, const QString &bundleFolder, QString *why = nullptr);

} // namespace velmora
