/*
 * Holds every setting in one map keyed "section/key", loaded once through QSettings in the
 * constructor and never read again. Each change marks the store pending and queues at most one
 * write on the event loop through a private QObject; sync and the destructor write at once. A
 * write turns the whole map into INI text with IniText, which escapes keys and values in
 * QSettings' form, and hands it to WriteFileSafely. If the file existed but could not be read,
 * m_unreadable is set and every write fails with that reason.
 */
#include "platform/SettingsStore.h"

#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSettings>
#include <QStringEncoder>
#include <QStringList>

namespace velmora {

namespace {

// The store Current returns; SetCurrent sets it, and a store's destructor clears it when it is the
// one installed.
SettingsStore *g_current = nullptr;

// QSettings' own form of a key: no empty parts between slashes, none at either end.
QString NormalisedKey(const QString &key)
{
    // Example: qualified("Ports/", "3") builds "Ports//3", which becomes "Ports/3"; an empty
    // section gives "/x", which becomes "x".
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

void AppendEscapedKey(const QString &key, QByteArray &out)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        // A slash inside a key part becomes a backslash; letters, digits and _ - . pass unchanged;
        // other characters up to 0xFF become %XX and the rest %UXXXX. Examples: a space gives %20,
        // U+20AC gives %U20AC.
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_'
                   || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hex[ch / 16];
            out += hex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(ch >> shift) & 0xF];
        }
    }
}

void AppendEscapedString(const QString &text, QByteArray &out)
{
    // Binary forms keep their bytes as Latin-1 characters; every other text is UTF-8.
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")));
    // Remembered so that quotes can be put around exactly this value's text once it is known
    // whether it needs them.
    const qsizetype start = out.size();
    // One encoder for the whole text: it joins the two halves of a surrogate pair.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool quote = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        // These characters separate list items and keys in the INI text, so a value holding one is
        // quoted whole.
        if (ch == u';' || ch == u',' || ch == u'=')
            quote = true;
        // "\x41" followed by "B" would read as one character: such a digit is escaped too.
        if (escapeNextIfHexDigit
            && ((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F'))) {
            // Example: NUL followed by "1" gives \0 then \x31. The flag is not cleared on this
            // path, so each digit in a run of hex digits is escaped.
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            // Control characters, and in binary forms every character from 0x7F, are written as \x
            // with lowercase hex; for example 0x1B gives \x1b.
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHexDigit = true;
            } else if (utf8) {
                out += QByteArray(toUtf8(QStringView(&c, 1)));
            } else {
                out += char(ch);
            }
        }
    }
    // A leading or trailing space would be lost on reading, so such text is quoted too; an empty
    // value gets no quotes.
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString ValueText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("@Invalid()");
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        // Text holding a NUL character is wrapped in @String(...) instead.
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        // A leading @ marks the tagged forms, so text that itself begins with @ gets a second one:
        // "@home" is stored as "@@home".
        if (text.startsWith(u'@'))
            text.prepend(u'@');
        return text;
    }
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // Other types are serialised with QDataStream at version Qt_4_0, and their bytes are
        // carried as Latin-1 characters, which AppendEscapedString keeps as bytes because of the
        // @Variant( prefix.
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return QStringLiteral("@Variant(") + QString::fromLatin1(bytes) + u')';
    }
    }
}

void AppendValue(const QVariant &value, QByteArray &out)
{
    const int type = value.metaType().id();
    // A string list, or a variant list of any length but one, is written as comma-separated items,
    // and an empty one as @Invalid(). A one-item variant list goes to ValueText whole and becomes
    // @Variant(...).
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty())
            out += "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i)
                out += ", ";
            AppendEscapedString(ValueText(items[i]), out);
        }
        return;
    }
    AppendEscapedString(ValueText(value), out);
}

} // namespace

SettingsStore::SettingsStore(const QString &iniPath)
    : m_path(iniPath)
    , m_context(std::make_unique<QObject>())
{
    // A missing file leaves the store empty and writable; the first change creates it.
    if (!QFileInfo::exists(iniPath))
        return;
    // Read by QSettings itself, so every file it wrote reads as before. Reading takes no lock
    // and writes nothing.
    QSettings file(iniPath, QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_values.insert(key, file.value(key));
    // The status is read only after all keys have been read. A path that exists but is a folder or
    // is unreadable also counts, and sets m_unreadable.
    if (file.status() != QSettings::NoError || !QFileInfo(iniPath).isFile() || !QFileInfo(iniPath).isReadable())
        m_unreadable = QStringLiteral("the file could not be read, so it is left as it is");
}

SettingsStore::~SettingsStore()
{
    // The user has been told already of a store that cannot be written.
    if (m_pending)
        write(nullptr);
    // Clears the global only when it points here, so destroying a store that was never installed
    // leaves the installed one in place.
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
    return NormalisedKey(section + u'/' + key);
}

QString SettingsStore::GetSetting(const QString &section, const QString &key, const QString &defaultValue) const
{
    // A stored value that is not text is converted by QVariant::toString, so a number reads back
    // as its digits.
    return m_values.value(qualified(section, key), defaultValue).toString();
}

QVariant SettingsStore::value(const QString &section, const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(qualified(section, key), defaultValue);
}

void SettingsStore::SaveSetting(const QString &section, const QString &key, const QString &value)
{
    setValue(section, key, value);
}

void SettingsStore::setValue(const QString &section, const QString &key, const QVariant &value)
{
    const QString name = qualified(section, key);
    const auto it = m_values.constFind(name);
    // An equal value of the same type writes nothing; equal content of a different type still
    // counts as a change.
    if (it != m_values.constEnd() && it->metaType() == value.metaType() && *it == value)
        return;
    m_values.insert(name, value);
    changed();
}

void SettingsStore::DeleteSetting(const QString &section, const QString &key)
{
    // A section's name removes the section with every key below it, as in QSettings.
    const QString name = qualified(section, key);
    // Removes the exact key and every key below it. Matching on name + '/' keeps "Ports/10" when
    // "Ports/1" is deleted.
    bool removed = m_values.remove(name) > 0;
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (it.key().startsWith(name + u'/')) {
            it = m_values.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        changed();
}

void SettingsStore::changed()
{
    // Set before the early return, so a change made while no application exists is still written
    // by sync or the destructor.
    m_pending = true;
    // Many changes in one go (the window placement at every repaint) make one write.
    if (m_writeQueued || !QCoreApplication::instance())
        return;
    // The lambda is queued with m_context as its receiver. m_context is owned by this store, so a
    // call still queued when the store is destroyed does not run.
    m_writeQueued = true;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            // Cleared before writing, so a change made after this point queues a write of its own.
            m_writeQueued = false;
            if (m_pending)
                write(nullptr);
        },
        Qt::QueuedConnection);
}

bool SettingsStore::sync(QString *error)
{
    // With nothing pending, this succeeds without touching the file.
    return !m_pending || write(error);
}

bool SettingsStore::write(QString *error)
{
    // With an unreadable file, every write fails with that reason and m_pending stays set.
    QString why = m_unreadable;
    if (why.isEmpty()) {
        // The result is not checked; if the folder cannot be made, WriteFileSafely fails and gives
        // the reason.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (WriteFileSafely(m_path, IniText(m_values), &why)) {
            m_pending = false;
            return true;
        }
    }
    if (error)
        *error = why;
    // Only the first failure is shown; later failures return false with their reason but say
    // nothing to the user.
    if (!m_toldFailure) {
        m_toldFailure = true;
        Messages::Show(QStringLiteral("The settings could not be stored in %1: %2\nChanges to them last only until "
                                      "Velmora ends.")
                           .arg(QDir::toNativeSeparators(m_path), why),
                       Messages::DefaultTitle(), MessageIcon::Warning);
    }
    return false;
}

QByteArray SettingsStore::IniText(const QMap<QString, QVariant> &values)
{
    // Keys without a section go under "[General]", first; a section really named so is "%General".
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Splits at the first slash only: "Software/Velmora/Path" goes to section "Software" with
        // key "Velmora/Path", which is written as Velmora\Path.
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    // QMap sorts the section names and the empty name comes first, so [General] leads; sections
    // after the first get a blank line before them.
    for (auto s = sections.constBegin(); s != sections.constEnd(); ++s) {
        if (s != sections.constBegin())
            out += '\n';
        QByteArray name;
        AppendEscapedKey(s.key(), name);
        if (name.isEmpty())
            out += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%General]\n";
        else
            out += '[' + name + "]\n";
        for (auto k = s->constBegin(); k != s->constEnd(); ++k) {
            AppendEscapedKey(k.key(), out);
            out += '=';
            AppendValue(k.value(), out);
            out += '\n';
        }
    }
    return out;
}

QString SettingsStore::path() const { return m_path; }

SettingsStore *SettingsStore::Current() { return g_current; }

void SettingsStore::SetCurrent(SettingsStore *store) { g_current = store; }

} // namespace velmora
