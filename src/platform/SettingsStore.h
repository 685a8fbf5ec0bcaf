#pragma once
// The program's per-user settings store: sections of keys and values in an INI file in the
// configuration folder (never machine-wide). It holds the values the program keeps by name rather
// than in its fixed-length records: the serial ports' device paths, the chart area the last
// repaint showed, the GRIB download address and the folder the program runs from.
//
// The values are held in memory; every change is written to the file whole, through a
// temporary file renamed over the old one, so a write that falls short (a full disk, a
// read-only folder) keeps the old file and is seen. The text is the INI text QSettings writes
// and reads, so files written before stay readable.

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class QObject;

namespace velmora {

class SettingsStore {
public:
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Where the store lives below a configuration folder.
    static QString DefaultPath(const QString &appDataFolder);

    QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    QVariant value(const QString &section, const QString &key, const QVariant &defaultValue = QVariant()) const;

    // A change takes effect at once in memory and reaches the file at the next turn of the
    // event loop (several changes in one go), or at sync(). The first write that fails tells
    // the user, once for the store's life.
    void SaveSetting(const QString &section, const QString &key, const QString &value);
    void setValue(const QString &section, const QString &key, const QVariant &value);
    void DeleteSetting(const QString &section, const QString &key);

    // Writes pending changes now; true when there were none or the file was written. `error`
    // (if given) says why not.
    bool sync(QString *error = nullptr);
    QString path() const;

    // The file's text for these values (keys "section/key"), as QSettings writes an INI file.
    static QByteArray IniText(const QMap<QString, QVariant> &values);

    // The store the running program uses; tests and start-up install one.
    static SettingsStore *Current();
    static void SetCurrent(SettingsStore *store);

private:
    static QString qualified(const QString &section, const QString &key);
    void changed();
    bool write(QString *error);

    QString m_path;
    QMap<QString, QVariant> m_values;
    QString m_unreadable; // why an existing file could not be read; it is then never overwritten
    bool m_pending = false;
    bool m_writeQueued = false;
    bool m_toldFailure = false;
    std::unique_ptr<QObject> m_context;
};

} // namespace velmora
