#include "platform/SettingsStore.h"

namespace velmora {

namespace {
SettingsStore *g_current = nullptr;
}

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore()
{
    m_settings->sync();
    if (g_current == this)
        g_current = nullptr;
}

QString SettingsStore::DefaultPath(const QString &appDataFolder)
{
    return appDataFolder + QStringLiteral("/VelmoraFiles/Velmora.ini");
}

QString SettingsStore::qualified(const QString &section, const QString &key)
{
    // Sections may be paths such as "Software/Velmora"; keys are kept as given.
    return section + u'/' + key;
}

QString SettingsStore::GetSetting(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_settings->value(qualified(section, key), defaultValue).toString();
}

void SettingsStore::SaveSetting(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(qualified(section, key), value);
}

void SettingsStore::DeleteSetting(const QString &section, const QString &key) { m_settings->remove(qualified(section, key)); }

QVariant SettingsStore::value(const QString &section, const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(qualified(section, key), defaultValue);
}

void SettingsStore::setValue(const QString &section, const QString &key, const QVariant &value)
{
    m_settings->setValue(qualified(section, key), value);
}

bool SettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::path() const { return m_settings->fileName(); }

SettingsStore *SettingsStore::Current() { return g_current; }

void SettingsStore::SetCurrent(SettingsStore *store) { g_current = store; }

} // namespace velmora
