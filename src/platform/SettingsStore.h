#pragma once
// The program's per-user settings store: sections of keys and values in an INI file in the
// configuration folder (never machine-wide). It stands where the original kept values in the
// registry and its per-program settings.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace velmora {

class SettingsStore {
public:
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();

    // Where the store lives below a configuration folder.
    static QString DefaultPath(const QString &appDataFolder);

    QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void SaveSetting(const QString &section, const QString &key, const QString &value);
    void DeleteSetting(const QString &section, const QString &key);

    QVariant value(const QString &section, const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &section, const QString &key, const QVariant &value);

    // Writes pending changes to disk; true when the file could be written.
    bool sync();
    QString path() const;

    // The store the running program uses; tests and start-up install one.
    static SettingsStore *Current();
    static void SetCurrent(SettingsStore *store);

private:
    static QString qualified(const QString &section, const QString &key);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace velmora
