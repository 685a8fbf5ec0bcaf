#pragma once
// Where the GRIB file dialog starts: the folder of the last GRIB file chosen. It is stored in the
// settings; one the settings cannot keep is kept for the run in WindState and said.

#include <QString>

namespace velmora {

struct ConfigurationRecord;
struct WindState;

// The folder the GRIB file dialog opens in.
QString GribStartFolder(const ConfigurationRecord &config, const WindState &wind);

// Keeps `folder` (ending in "/") as the GRIB folder: stored by changing a copy of the settings
// file and then `config`; when that cannot be done it is kept in `wind` for the run. A folder too
// long for its field is never stored cut, as another folder. Returns the message for the user
// when the folder was not stored, naming it and why; empty when it was.
QString KeepGribFolder(const QString &appDataFolder, ConfigurationRecord &config, WindState &wind,
                       const QString &folder);

} // namespace velmora
