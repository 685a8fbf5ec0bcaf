#pragma once
// Small links between the program and the system: the user's application-data folder and the
// one value the program records about itself. Texts of fixed records are cut with TrimAtNul,
// which lives with the record layer (platform/FixedRecord.h).

#include "platform/FixedRecord.h"

#include <QString>
#include <cstdint>

namespace velmora {

class SettingsStore;

// The root key a caller names with a key path. Values are kept per user whatever root is named:
// the program never writes machine-wide.
enum class RegistryRoot : int32_t { CurrentUser = int32_t(0x80000001), LocalMachine = int32_t(0x80000002) };

// The current user's configuration folder without a trailing "/"; empty when the system has none.
QString GetAppDataFolder();

// Writes a text value under a key path ("Software\Velmora" or "Software/Velmora") into the
// settings store. It reports nothing: the value only notes where the program lives, and no
// start should stop on it; without a store nothing is written.
void RegWriteString(RegistryRoot root, const QString &keyPath, const QString &valueName, const QString &value,
                    SettingsStore *store = nullptr);

// The "InstallPath" value for a program folder: the folder that holds it.
QString InstallPathFor(const QString &programFolder);

} // namespace velmora
