#pragma once
// The general settings window opened on a program folder seeded with the sample sea area (so
// the wrecks and the reference ports it reloads are there) and a configuration folder of its
// own, with the colour dialog, the beep and the main window answered by the test.

#include "core/ChartServices.h"
#include "records/ConfigurationRecord.h"
#include "settings/frmConfigureWrecks.h"

#include "TestSupport.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace velmora::test {

// The main window's menus as the settings window leaves them.
class RecordingChart final : public ChartServices {
public:
    void SetMenuVisible(const QString &name, bool visible) override { visible_[name] = visible; }
    void SetMenuChecked(const QString &name, bool checked) override { checked_[name] = checked; }
    void RefreshChart() override { ++refreshes; }
    QMap<QString, bool> visible_;
    QMap<QString, bool> checked_;
    int refreshes = 0;
};

// One field of the stored record, at its place in the file.
struct StoredField {
    const char *name;
    int offset;
    char format; // Python struct: 'h' int16, 'i' int32, 'f' single
};

// A field of one stored file.
struct FileField {
    QString file;
    StoredField field;
};

// The fields as Python's struct reads them from the files, by (file, field name); one run of
// the reader for all of them.
QMap<std::pair<QString, QString>, double> ReadFields(const QList<FileField> &fields);

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The record the test starts from, written to the file and put in memory; `memory` may then
    // make the in-memory record differ.
    void Store(const ConfigurationRecord &file);
    void Store(const ConfigurationRecord &file, const ConfigurationRecord &memory);
    // The defaults for the sample home, with recognisable values in the fields the window
    // leaves alone (the hazard file text with its zero bytes, the hazard colour and fill).
    ConfigurationRecord Defaults() const;

    frmConfigureWrecks &Open();
    template <class Control>
    Control *Find(const char *name) const
    {
        auto *control = m_window->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Replaces the text of a box or a list's edit text, as a paste would.
    void Type(const char *control, const QString &text);
    QString Shown(const char *control) const;
    void Click(const char *button);

    QString ConfigFile() const;
    // The fields as Python's struct reads them from the stored file.
    QMap<QString, double> Read(const QList<StoredField> &fields) const;
    // A copy of the stored file as it is now, to read later with ReadFields.
    QString KeepConfigFile(const QString &name) const;

    // Whether the last OK closed the window.
    bool Accepted() const { return m_window->result() == QDialog::Accepted; }

    QTemporaryDir m_config;
    ScriptedMessages m_messages;
    RecordingChart m_chart;
    int m_beeps = 0;
    int m_refPortUpdates = 0;
    QList<QColor> m_dialogStarts;
    std::optional<QColor> m_dialogAnswer;
    std::unique_ptr<frmConfigureWrecks> m_window;
};

// The program folder with the sample sea area, made once for the test program.
const QString &SampleProgramFolder();

} // namespace velmora::test
