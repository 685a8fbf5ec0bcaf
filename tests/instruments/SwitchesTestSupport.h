#pragma once
// What the tests of input switching and the instrument windows share: a main window stand-in
// that records menus, ticks, pictures, timers and the GPS panel, and a home whose configuration
// file exists, so the settings the handlers store can be read back from the file.

#include "core/ChartServices.h"

#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QHash>
#include <QString>
#include <functional>

namespace velmora::test {

class SwitchChart final : public ChartServices {
public:
    SwitchChart();
    ~SwitchChart() override;

    QHash<QString, bool> enabled;
    QHash<QString, bool> checked;
    QHash<ChartTimer, bool> timerOn;
    QHash<ChartTimer, int> timerInterval;
    QHash<int, QString> pictures; // cmdSettings element -> file
    bool gpsPanel = false;
    QString gpsLabel = QStringLiteral("unset");
    int refreshes = 0;
    // Runs when a menu item is enabled or disabled: a test's way into the middle of a handler.
    std::function<void(const QString &)> onMenuEnabled;

    void SetMenuEnabled(const QString &name, bool on) override;
    bool MenuEnabled(const QString &name) const override { return enabled.value(name); }
    void SetMenuChecked(const QString &name, bool on) override { checked[name] = on; }
    bool MenuChecked(const QString &name) const override { return checked.value(name); }
    void RefreshChart() override { ++refreshes; }
    bool TimerEnabled(ChartTimer timer) const override { return timerOn.value(timer); }
    void SetTimerEnabled(ChartTimer timer, bool on) override { timerOn[timer] = on; }
    int TimerInterval(ChartTimer timer) const override { return timerInterval.value(timer); }
    void SetTimerInterval(ChartTimer timer, int ms) override { timerInterval[timer] = ms; }
    void SetGpsDetailsVisible(bool visible) override { gpsPanel = visible; }
    void SetGpsLabelText(const QString &text) override { gpsLabel = text; }
    void SetSettingsButtonPicture(int index, const QString &file) override { pictures[index] = file; }
};

// InstrumentsHome with AppDataFolder set and the default configuration stored in its file.
class SwitchesHome : public InstrumentsHome {
public:
    SwitchesHome();
    QString ConfigFile() const;
    // The record as the configuration file holds it.
    QByteArray StoredConfiguration() const;
};

// A recording of `fixes` good RMC fixes, a second apart from 10:00 on 14 June 2025.
void WriteRecording(const QString &path, int fixes);

} // namespace velmora::test
