/*
 * Tests the settings store, which keeps values in an INI file under a folder's VelmoraFiles
 * folder, writes the same text QSettings would write, and saves at the next turn of the event
 * loop. When a write fails, the changes stay in memory and the user is told once. Each test works
 * in a fresh temporary folder, so every store starts from a missing or hand-written file. The
 * full-disk cases run inside test::RunWithFileSizeLimit and hand their outcome back as text, which
 * is checked afterwards.
 */
#include "TestSupport.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

TEST(SettingsStore, ValuesSurviveAReopenInTheIniFile)
{
    QTemporaryDir dir;
    // DefaultPath puts the store's file in a VelmoraFiles folder under the given folder.
    const QString path = SettingsStore::DefaultPath(dir.path());
    EXPECT_TRUE(path.startsWith(dir.path() + QStringLiteral("/VelmoraFiles/")));
    {
        SettingsStore store(path);
        // Nothing is stored yet, so the third argument comes back as the default.
        EXPECT_EQ(store.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("none")),
                  QStringLiteral("none"));
        store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("120"));
        // setValue and value take a section and a key, as SaveSetting and GetSetting do; this
        // value is read back through value() after the reopen.
        store.setValue(QStringLiteral("Ports"), QStringLiteral("3"), QStringLiteral("/dev/ttyUSB0"));
        // A section name holding a slash is read back under the same two-part name, as the
        // hand-written file further down shows it stored as section Software with key
        // Velmora\InstallPath.
        store.SaveSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath"), QStringLiteral("/opt"));
        store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Gone"), QStringLiteral("x"));
        // Deleted before the sync, the key never reaches the file, and the reopened store gives
        // the default for it.
        store.DeleteSetting(QStringLiteral("Settings"), QStringLiteral("Gone"));
        EXPECT_TRUE(store.sync());
    }
    ASSERT_TRUE(QFile::exists(path));
    // A second store on the same path knows only what the file holds, so each value below shows
    // that it was written.
    SettingsStore again(path);
    EXPECT_EQ(again.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left")), QStringLiteral("120"));
    EXPECT_EQ(again.value(QStringLiteral("Ports"), QStringLiteral("3")).toString(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(again.GetSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath")), QStringLiteral("/opt"));
    EXPECT_EQ(again.GetSetting(QStringLiteral("Settings"), QStringLiteral("Gone"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(SettingsStore, CurrentStoreIsForgottenWhenItGoes)
{
    QTemporaryDir dir;
    {
        SettingsStore store(SettingsStore::DefaultPath(dir.path()));
        // Current returns the registered store until that store is destroyed, and null after that.
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

namespace {

// Keys and values that need QSettings' escapes: quotes, separators, spaces at the ends, control
// characters, a leading "@", characters beyond Latin-1, a hex digit after an escaped one.
QMap<QString, QVariant> HostileValues()
{
    // Both a top-level key and a real section named General are here, and the INI text must keep
    // them apart; the list's second item holds a comma, so the two items must stay separate.
    return {
        {QStringLiteral("Settings/Left"), QStringLiteral("120")},
        {QStringLiteral("Software/Velmora/InstallPath"), QStringLiteral("/home/skipper/Velmora Files")},
        {QStringLiteral("Ports/3"), QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("Grib/Address"), QStringLiteral("query@saildocs.example; send GFS:50N,45N,5W,0E|0.5,0.5|0,3..96")},
        {QStringLiteral("Odd keys/a key=with;all, sorts %of\u00e9 \u263a"), QStringLiteral(" padded ")},
        {QStringLiteral("Odd keys/quotes"), QStringLiteral("say \"hi\" \\ back\\slash")},
        {QStringLiteral("Odd keys/controls"), QStringLiteral("tab\there\nnew line\r\x01" "a\x7f")},
        {QStringLiteral("Odd keys/at"), QStringLiteral("@Variant(not really)")},
        {QStringLiteral("Odd keys/unicode"), QStringLiteral("Bo\u00eete \u00e0 \u2603 \U0001F6A2")},
        {QStringLiteral("Odd keys/empty"), QString()},
        {QStringLiteral("General/named so"), QStringLiteral("a section called General")},
        {QStringLiteral("top"), QStringLiteral("no section")},
        {QStringLiteral("Lists/two"), QStringList{QStringLiteral("a"), QStringLiteral("b, c")}},
    };
}

// Reads every key through QSettings into one flat map keyed "section/key", so two files compare by
// what they mean rather than by their bytes.
QMap<QString, QVariant> ReadWithQSettings(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    QMap<QString, QVariant> values;
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

} // namespace

TEST(SettingsStore, TheTextIsWhatQSettingsWritesAndReads)
{
    QTemporaryDir dir;
    const QString byQt = dir.filePath(QStringLiteral("qt.ini"));
    {
        // QSettings writes its file when it goes out of scope at the end of this block, so the
        // file is complete before it is read.
        QSettings file(byQt, QSettings::IniFormat);
        const auto values = HostileValues();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            file.setValue(it.key(), it.value());
    }
    // IniText builds the file text from a flat "section/key" map, and it must match what QSettings
    // wrote byte for byte.
    const QByteArray ours = SettingsStore::IniText(HostileValues());
    EXPECT_EQ(QString::fromUtf8(ours).toStdString(), QString::fromUtf8(test::ReadBytes(byQt)).toStdString());

    const QString path = dir.filePath(QStringLiteral("ours.ini"));
    test::WriteBytes(path, ours);
    // Read back by QSettings, both files give the same map, so the escapes parse as well as match.
    EXPECT_EQ(ReadWithQSettings(path), ReadWithQSettings(byQt));
    // The control characters are checked against the source value too, since two equally wrong
    // decodings would pass the line above.
    EXPECT_EQ(ReadWithQSettings(path).value(QStringLiteral("Odd keys/controls")),
              HostileValues().value(QStringLiteral("Odd keys/controls")));
}

TEST(SettingsStore, AFileWrittenByQSettingsReadsAsBeforeAndKeepsWhatIsNotChanged)
{
    QTemporaryDir dir;
    const QString path = SettingsStore::DefaultPath(dir.path());
    // The text is as QSettings writes it: sections in order, a nested key with a backslash, an
    // @ByteArray value with escaped bytes, and a quoted value with spaces and a comma.
    test::WriteBytes(path, "[General]\ntop=no section\n\n[Ports]\n3=/dev/ttyUSB0\n\n[Settings]\nHeight=700\nLeft=120\n"
                           "\n[Software]\nVelmora\\InstallPath=/opt\n\n[Odd]\nbytes=@ByteArray(\\0\\x1)\n"
                           "quoted=\" padded, \"\n");
    SettingsStore store(path);
    EXPECT_EQ(store.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left")), QStringLiteral("120"));
    EXPECT_EQ(store.GetSetting(QStringLiteral("Software/Velmora"), QStringLiteral("InstallPath")), QStringLiteral("/opt"));
    EXPECT_EQ(store.GetSetting(QStringLiteral("Odd"), QStringLiteral("quoted")), QStringLiteral(" padded, "));
    // What QSettings reads before the change, to compare with the whole file after it.
    const QMap<QString, QVariant> before = ReadWithQSettings(path);
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("64"));
    ASSERT_TRUE(store.sync());
    QMap<QString, QVariant> after = ReadWithQSettings(path);
    // take removes the changed key, so what remains must equal the old map without it; no other
    // entry may be rewritten differently.
    EXPECT_EQ(after.take(QStringLiteral("Settings/Left")), QStringLiteral("64"));
    QMap<QString, QVariant> expected = before;
    expected.remove(QStringLiteral("Settings/Left"));
    EXPECT_EQ(after, expected);
    // The @ByteArray value survives as the two raw bytes 0 and 1.
    EXPECT_EQ(after.value(QStringLiteral("Odd/bytes")).toByteArray(), QByteArray("\0\x01", 2));
}

TEST(SettingsStore, ChangesInOneGoAreWrittenOnceAtTheNextTurnOfTheEventLoop)
{
    QTemporaryDir dir;
    const QString path = SettingsStore::DefaultPath(dir.path());
    SettingsStore store(path);
    // Two saves in a row schedule a single write, and before the event loop runs there is no file
    // yet.
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1"));
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Top"), QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(path));
    // One turn of the event loop writes both values.
    QCoreApplication::processEvents();
    EXPECT_EQ(ReadWithQSettings(path),
              (QMap<QString, QVariant>{{QStringLiteral("Settings/Left"), QStringLiteral("1")},
                                       {QStringLiteral("Settings/Top"), QStringLiteral("2")}}));
    // Storing the same value again writes nothing.
    ASSERT_TRUE(QFile::remove(path));
    // The file was removed, so if the equal value had scheduled a write, processEvents would bring
    // the file back.
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(path));
}

// A full disk cuts the write short: the old file stays whole, sync() says so, and the user is
// told once however often it happens.
TEST(SettingsStore, AFullDiskKeepsTheOldFileAndTellsTheUserOnce)
{
    QTemporaryDir dir;
    const QString path = SettingsStore::DefaultPath(dir.path());
    const QByteArray old = "[Settings]\nHeight=700\nLeft=120\nTop=5\nWidth=900\n";
    test::WriteBytes(path, old);
    // The old text is under 50 bytes, but a 2000-character value pushes the new text past the 1000
    // limit, so the write stops short.
    const auto result = test::RunWithFileSizeLimit(1000, [&] {
        // ScriptedMessages collects what is shown to the user inside this run, so the message
        // count and first text can go into the result.
        test::ScriptedMessages messages;
        QByteArray out;
        {
            SettingsStore store(path);
            store.SaveSetting(QStringLiteral("Grib"), QStringLiteral("Address"), QString(2000, u'g'));
            QString error;
            // The error carries the system's reason for the failed write.
            out += store.sync(&error) ? "written\n" : "failed: " + error.toUtf8() + '\n';
            store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QString(2000, u'l'));
            // The second failure is reported by sync but adds no second message.
            out += store.sync() ? "written\n" : "failed\n";
            // A change that fits is written, and keeps what did not reach the file before.
            store.DeleteSetting(QStringLiteral("Grib"), QStringLiteral("Address"));
            // With the long Grib value deleted and Left set to 64, the text fits under the limit
            // again.
            store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("64"));
            out += store.sync() ? "written\n" : "failed\n";
        }
        // The result has six lines: three outcomes, the message count, and the message, which
        // holds a line break of its own.
        return out + QByteArray::number(messages.texts().size()) + '\n' + messages.texts().value(0).toUtf8();
    });
    ASSERT_TRUE(result);
    const QList<QByteArray> lines = result->split('\n');
    ASSERT_EQ(lines.size(), 6) << result->toStdString();
    EXPECT_EQ(lines[0], "failed: File too large");
    EXPECT_EQ(lines[1], "failed");
    EXPECT_EQ(lines[2], "written");
    EXPECT_EQ(lines[3], "1");
    EXPECT_EQ(QString::fromUtf8(lines[4] + '\n' + lines[5]),
              QStringLiteral("The settings could not be stored in %1: File too large\nChanges to them last only until "
                             "Velmora ends.")
                  .arg(path));
    // A fresh store shows that Left reached the file and that Width, never changed, stayed in it.
    SettingsStore after(path);
    EXPECT_EQ(after.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left")), QStringLiteral("64"));
    EXPECT_EQ(after.GetSetting(QStringLiteral("Settings"), QStringLiteral("Width")), QStringLiteral("900"));

    // Before the last write, the old bytes stood unchanged: shown by a store that only fails.
    test::WriteBytes(path, old);
    // The file is reset to the old bytes; a store whose only write fails must then leave them
    // unchanged byte for byte.
    const auto failing = test::RunWithFileSizeLimit(1000, [&] {
        test::ScriptedMessages messages;
        SettingsStore store(path);
        store.SaveSetting(QStringLiteral("Grib"), QStringLiteral("Address"), QString(2000, u'g'));
        return QByteArray(store.sync() ? "written" : "failed");
    });
    ASSERT_TRUE(failing);
    EXPECT_EQ(*failing, "failed");
    EXPECT_EQ(test::ReadBytes(path), old);
}

TEST(SettingsStore, AFileThatCannotBeReadOrWrittenIsLeftAsItIs)
{
    QTemporaryDir dir;
    test::ScriptedMessages messages;
    // A folder in the file's place: nothing can be read, and nothing is written over it.
    const QString path = SettingsStore::DefaultPath(dir.path());
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    SettingsStore store(path);
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1"));
    QString error;
    // sync fails against a folder and gives a reason.
    EXPECT_FALSE(store.sync(&error));
    EXPECT_FALSE(error.isEmpty());
    store.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("2"));
    // A second failure after a new change still makes only one message in all.
    EXPECT_FALSE(store.sync());
    EXPECT_EQ(messages.texts().size(), 1);
    // The value that could not be written stays in the store's memory and is read back from there.
    EXPECT_EQ(store.GetSetting(QStringLiteral("Settings"), QStringLiteral("Left")), QStringLiteral("2"));
    // The folder and everything in it are left untouched.
    EXPECT_TRUE(QDir(path).exists(QStringLiteral("inside")));
}
