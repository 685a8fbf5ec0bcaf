#pragma once
// The start-up file check: makes sure the user's working files exist, creating each from its
// defaults when missing, then loads the configuration and the wind settings.

#include <QString>

namespace velmora {

struct FirstRunFolders {
    QString appDataFolder; // holds VelmoraFiles with the configuration and wind files
    QString programFolder;
    QString dataFolder;    // base of the user's files
};

// Runs once per start, before anything reads the settings. A configuration file that exists but
// cannot be read is kept beside as "TarnicConfigv1000.cfg.bad" (never deleted); the defaults are
// written and then the user is told; one that cannot be set aside is never written over. A
// stored true wind speed or direction that no wind can have (not finite, negative, a speed of 999
// knots or more, a direction above 360) is replaced by the first-run value and the wind file
// rewritten, with one message naming the file. The stored true wind is read as the wind windows
// read their boxes, "," as well as "." the decimal point ("13,5" is 13.5 kn).
//
// The failures that stop the start are settings defaults that cannot be written (the
// configuration or the wind file, on a full disk or in a folder that refuses them) and an
// unreadable configuration that cannot be set aside (a folder of its ".bad" name in the way): it
// returns false before any other file is made, with the files as they were (an unreadable
// configuration back in its place), and with the one message for the user, naming the file and
// the reason, in `failure` (shown when no `failure` is given). Any other failure is passed over.
bool FirstRunSetup(const FirstRunFolders &folders, QString *failure = nullptr);

} // namespace velmora
