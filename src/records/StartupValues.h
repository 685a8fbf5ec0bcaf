#pragma once
// Values the start-up window fixes once per run and everything else reads: the user-file
// folders, the short-date pattern and the screen height that symbol sizes scale by.
// AppDataFolder is a field of ProgramState.

#include <QString>
#include <cstdint>

namespace velmora {

struct StartupValues {
    QString DataFolder;         // base of the user's files: the program folder
    QString PicturesFolder;     // the dive-site picture folders live below it
    QString DetectedDateFormat; // one of the twelve short-date patterns
    int32_t ScreenClientHeight = 0;
};

StartupValues &Startup();

} // namespace velmora
