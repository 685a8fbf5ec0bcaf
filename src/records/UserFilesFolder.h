#pragma once
// The folder of the user's own files, below the data folder, that many windows read and write.

#include <QString>

namespace velmora {

// <DataFolder>/VelmoraFiles/<sub>, with a closing "/" (sub empty: VelmoraFiles itself).
QString UserFilesFolder(const QString &sub = QString());

} // namespace velmora
