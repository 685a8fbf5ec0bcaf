/*
 * Implements the settings-window fixture. SetUp points the program at a seeded program folder
 * shared by all tests and a configuration folder of the test's own, writes one record to disk and
 * to memory, and installs a short route. It also replaces the beep, the colour dialog and the
 * chart hooks with recorders, and TearDown removes them again. Tests open the window with Open and
 * drive it with Type, Click and Find. Read then checks what was stored by passing field offsets to
 * a Python struct script through ReadFields, so the file layout is checked by a reader independent
 * of the program's own code.
 */
#include "SettingsWindowFixture.h"

#include "mainwindow/ChartWindowModel.h"
#include "platform/Beep.h"
#include "platform/ColourDialogs.h"
#include "platform/Folders.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace velmora::test {

namespace {

// Reads "path<TAB>name<TAB>offset<TAB>format" lines and prints "path<TAB>name<TAB>value" for
// each, the value as Python's struct reads it from that file.
const char *const kFieldReader = R"(
import struct, sys
files = {}
for line in sys.stdin.read().splitlines():
    path, name, offset, fmt = line.split('\t')
    if path not in files:
        files[path] = open(path, 'rb').read()
        assert len(files[path]) == 3582, (path, len(files[path]))
    print(path, name, repr(struct.unpack_from('<' + fmt, files[path], int(offset))[0]), sep='\t')
)";

} // namespace

// Function-local statics seed the folder once for the whole test program; the QTemporaryDir lives
// until exit, and EXPECT is used because the lambda must return a path.
const QString &SampleProgramFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString path = dir.path() + QStringLiteral("/program");
        EXPECT_TRUE(SeedProgramFolder(path, QStringLiteral(VELMORA_BUNDLE_DIR)));
        return path;
    }();
    return folder;
}

void SettingsWindowTest::SetUp()
{
    Startup().DataFolder = SampleProgramFolder();
    State() = ProgramState{};
    State().AppDataFolder = m_config.path();
    State().SelectedDayOfYear = 100;
    State().SelectedYear = 2026;
    // The settings folder must exist before SaveConfiguration can write the record into it.
    QDir().mkpath(m_config.path() + QStringLiteral("/VelmoraFiles"));
    Store(Defaults());

    // Four legs, with speeds set on legs 1 to 3 and leg 0 left at its default.
    QList<RouteLeg> legs(4);
    legs[1].LegSpeed = 3.5f;
    legs[2].LegSpeed = 4.5f;
    legs[3].LegSpeed = 6.0f;
    RouteLegs() = legs;
    RefPortList() = {0};

    ChartWindowServices() = ChartWindowHooks{};
    // Counts reference-port updates instead of doing them, so a test can check how often the
    // window asked for one.
    ChartWindowServices().UpdateRefPortStates = [this](bool, float) { ++m_refPortUpdates; };
    SetChart(&m_chart);
    Beeps::SetHandler([this] { ++m_beeps; });
    // Records the colour each dialog starts from and returns whatever the test put in
    // m_dialogAnswer, which is empty unless set.
    ColourDialogs::SetHandler([this](QWidget *, const ColourRequest &request) {
        m_dialogStarts << request.initial;
        return m_dialogAnswer;
    });
}

void SettingsWindowTest::TearDown()
{
    // The window goes first, while the chart and hooks it might still call are installed.
    m_window.reset();
    SetChart(nullptr);
    Beeps::SetHandler({});
    ColourDialogs::SetHandler({});
    ChartWindowServices() = ChartWindowHooks{};
    ClearRoute(RouteLegs());
}

ConfigurationRecord SettingsWindowTest::Defaults() const
{
    ConfigurationRecord c = DefaultConfiguration(SampleProgramFolder(), SampleProgramFolder());
    // The 24 characters of the path plus 232 zero bytes fill the 256-byte field exactly, so a test
    // can see whether the trailing zeros are kept.
    c.Reserved1 = FixedText<256>::fromBytes(QByteArray("/home/skipper/Solent.haz") + QByteArray(232, '\0'));
    c.Reserved12 = 0x00123456;
    c.Reserved18 = 0;
    c.ShowWindGrid = -1;
    return c;
}

void SettingsWindowTest::Store(const ConfigurationRecord &file) { Store(file, file); }

// File and memory may differ, so a test can tell which of the two the window reads from.
void SettingsWindowTest::Store(const ConfigurationRecord &file, const ConfigurationRecord &memory)
{
    QString error;
    // ASSERT in a void helper returns only from Store; the test body carries on unless it checks
    // for the failure.
    ASSERT_TRUE(SaveConfiguration(m_config.path(), file, &error)) << error.toStdString();
    Configuration() = memory;
}

frmConfigureWrecks &SettingsWindowTest::Open()
{
    m_window = std::make_unique<frmConfigureWrecks>();
    m_window->show();
    return *m_window;
}

void SettingsWindowTest::Type(const char *control, const QString &text)
{
    // A list is tried before a box, and a name matching neither records a failure.
    if (auto *list = m_window->findChild<QComboBox *>(QLatin1String(control)))
        list->setCurrentText(text);
    else if (auto *box = m_window->findChild<QLineEdit *>(QLatin1String(control)))
        box->setText(text);
    else
        ADD_FAILURE() << "no box or list " << control;
}

QString SettingsWindowTest::Shown(const char *control) const
{
    if (auto *list = m_window->findChild<QComboBox *>(QLatin1String(control)))
        return list->currentText();
    if (auto *box = m_window->findChild<QLineEdit *>(QLatin1String(control)))
        return box->text();
    ADD_FAILURE() << "no box or list " << control;
    return {};
}

void SettingsWindowTest::Click(const char *button)
{
    // Find has already recorded a failure for a missing button; a null pointer is skipped instead
    // of clicked.
    if (auto *b = Find<QPushButton>(button))
        b->click();
}

QString SettingsWindowTest::ConfigFile() const
{
    return m_config.path() + QStringLiteral("/VelmoraFiles/TarnicConfigv1000.cfg");
}

QMap<QString, double> SettingsWindowTest::Read(const QList<StoredField> &fields) const
{
    // All fields are read from the one settings file in a single reader run, then keyed by field
    // name alone.
    const QString file = ConfigFile();
    QList<FileField> wanted;
    for (const StoredField &f : fields)
        wanted << FileField{file, f};
    QMap<QString, double> values;
    const QMap<std::pair<QString, QString>, double> read = ReadFields(wanted);
    for (auto it = read.begin(); it != read.end(); ++it)
        values[it.key().second] = it.value();
    return values;
}

QString SettingsWindowTest::KeepConfigFile(const QString &name) const
{
    const QString copy = m_config.path() + u'/' + name;
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(ConfigFile(), copy));
    return copy;
}

QMap<std::pair<QString, QString>, double> ReadFields(const QList<FileField> &fields)
{
    // One tab-separated line per field, in the order the script splits them: path, name, offset,
    // format character.
    QByteArray input;
    for (const FileField &f : fields)
        input += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(f.file, QLatin1String(f.field.name))
                     .arg(f.field.offset)
                     .arg(QLatin1Char(f.field.format))
                     .toUtf8();
    QMap<std::pair<QString, QString>, double> values;
    // The script gets the lines on standard input; when no output comes back, the map stays empty.
    const std::optional<QByteArray> out =
        RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kFieldReader)}, input);
    if (!out)
        return values;
    // The text after the final newline splits into a single empty part, and the size check skips
    // it, as it skips any line without exactly three parts.
    for (const QByteArray &line : out->split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3)
            values[{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])}] = parts[2].toDouble();
    }
    return values;
}

} // namespace velmora::test
