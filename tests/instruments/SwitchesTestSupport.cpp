/*
 * Supplies the shared pieces for the switching tests. SwitchChart is registered as the chart for
 * exactly its own lifetime; it stores each menu, tick, timer and panel call in public fields and,
 * for menu enabling, calls an optional hook afterwards. SwitchesHome points AppDataFolder at the
 * startup data folder and saves the default configuration there on construction. WriteRecording
 * writes RMC fixes one second apart.
 */
#include "SwitchesTestSupport.h"

#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace velmora::test {

// Destruction sets the chart back to null, so the registration never outlives the object.
SwitchChart::SwitchChart() { SetChart(this); }
SwitchChart::~SwitchChart() { SetChart(nullptr); }

void SwitchChart::SetMenuEnabled(const QString &name, bool on)
{
    enabled[name] = on;
    // The hook runs after the new value is stored, so inside it MenuEnabled(name) already returns
    // the state just set.
    if (onMenuEnabled)
        onMenuEnabled(name);
}

SwitchesHome::SwitchesHome()
{
    State().AppDataFolder = Startup().DataFolder;
    QDir().mkpath(Startup().DataFolder + QStringLiteral("/VelmoraFiles"));
    QString error;
    EXPECT_TRUE(SaveConfiguration(State().AppDataFolder, Configuration(), &error)) << error.toStdString();
}

QString SwitchesHome::ConfigFile() const { return State().AppDataFolder + ConfigFilePath(); }

QByteArray SwitchesHome::StoredConfiguration() const { return ReadBytes(ConfigFile()); }

void WriteRecording(const QString &path, int fixes)
{
    QByteArray text;
    // Fix i has time 10, i/60, i%60 and latitude minutes 48.(3600+i); for example, i=75 gives
    // 100115.00 at 5048.3675.
    for (int i = 0; i < fixes; ++i)
        text += (Sentence(QStringLiteral("GPRMC,10%1%2.00,A,5048.%3,N,00106.9000,W,4.0,195.2,140625,,")
                              .arg(i / 60, 2, 10, QChar(u'0'))
                              .arg(i % 60, 2, 10, QChar(u'0'))
                              .arg(3600 + i, 4, 10, QChar(u'0'))) +
                 QStringLiteral("\r\n"))
                    .toLatin1();
    WriteBytes(path, text);
}

} // namespace velmora::test
