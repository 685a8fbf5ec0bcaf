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

// Runs once per start, before anything reads the settings. No failure stops the start. A
// configuration file that exists but cannot be read is kept beside as
// "TarnicConfigv1000.cfg.bad" (never deleted); the user is told and the defaults are written. A
// stored true wind speed or direction that no wind can have (not finite, negative, a speed of
// 999 knots or more, a direction above 360) is replaced by the first-run value and the wind file
// rewritten, with one message naming the file. The stored true wind is read as the wind windows
// read their boxes, "," as well as "." the decimal point ("13,5" is 13.5 kn).
void FirstRunSetup(const FirstRunFolders &folders);

} // namespace velmora
