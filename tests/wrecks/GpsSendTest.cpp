// Waypoint sentences captured byte for byte at the far end of a pseudo-terminal pair made by
// socat, as a GPS on the port would receive them.

#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckInfo.h"

#include "PtySupport.h"
#include "WreckWindowsFixture.h"
#include "chart/ReadDataBases.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "platform/SettingsStore.h"
#include "wrecks/WrecksModule.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace velmora {
namespace {

class GpsPort : public test::WreckWindows {
protected:
    void SetUp() override
    {
        WreckWindows::SetUp();
        ASSERT_TRUE(m_gps.Started()) << "socat is needed for this test";
        m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Velmora.ini")));
        m_previousStore = SettingsStore::Current();
        SettingsStore::SetCurrent(m_store.get());
        SetSerialLayer(&m_layer);
        SetSerialPortPath(2, m_gps.Device());
        Configuration().GPSPort = 2;
        Configuration().GPSBaudCode = 4;
        SerialPoll() = {};
    }
    void TearDown() override
    {
        SioDone(2);
        SioDone(3);
        SerialPoll() = {};
        SetSerialLayer(nullptr);
        SettingsStore::SetCurrent(m_previousStore);
        WreckWindows::TearDown();
    }

    // What a receiver got until a line end, or within `ms` when none comes.
    static QByteArray received(test::PtyPair &gps, int ms = 3000)
    {
        QByteArray bytes;
        QElapsedTimer waited;
        waited.start();
        while (!bytes.endsWith('\n') && waited.elapsed() < ms)
            bytes += gps.Receive(1, 50);
        return bytes;
    }
    QByteArray received(int ms = 3000) { return received(m_gps, ms); }

    QtSerialLayer m_layer;
    QTemporaryDir m_dir;
    test::PtyPair m_gps;
    std::unique_ptr<SettingsStore> m_store;
    SettingsStore *m_previousStore = nullptr;
};

TEST_F(GpsPort, TheWreckGoesOutThroughThePortGpsInputHasOpenAndItStaysOpen)
{
    m_folder.writeWrecks({{}});
    WreckIdList() = {1, 0};
    ASSERT_EQ(SioReset(2, 1024, 1024), 0);
    ASSERT_EQ(SioBaud(2, 4), 0);
    State().GPSInputOn = -1;
    frmWreckInfo w;
    ASSERT_TRUE(Control(&w, "cmdGPS")->isEnabled());
    Click(&w, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("GPWPL,5025.41,N,00118.11,W,MARY ROSE"));
    EXPECT_TRUE(SerialPorts().IsOpen(2));

    State().GPSInputOn = 0;
    frmWreckInfo off;
    EXPECT_FALSE(Control(&off, "cmdGPS")->isEnabled());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// GPS input opened port 2; the settings have named port 3 since, taken up at the next enable.
// The receiver in use gets the waypoint from either window while GPS input is on; once it is
// off, the settings' port does.
TEST_F(GpsPort, WhileGpsInputIsOnThePositionGoesToThePortItReads)
{
    test::PtyPair other;
    ASSERT_TRUE(other.Started());
    SetSerialPortPath(3, other.Device());
    ASSERT_EQ(SioReset(2, 1024, 1024), 0);
    ASSERT_EQ(SioBaud(2, 4), 0);
    SetGpsInputPort(2, 4);
    State().GPSInputOn = -1;
    Configuration().GPSPort = 3;
    Configuration().GPSBaudCode = 6;

    m_folder.writeWrecks({{}});
    WreckIdList() = {1, 0};
    frmWreckInfo wreck;
    Click(&wreck, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("GPWPL,5025.41,N,00118.11,W,MARY ROSE"));

    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    frmUserSites::OpenMode = 1;
    frmUserSites site;
    site.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Reef"));
    site.findChild<QLineEdit *>(QStringLiteral("txtLatitude"))->setText(QStringLiteral("50.25.750N"));
    site.findChild<QLineEdit *>(QStringLiteral("txtLongitude"))->setText(QStringLiteral("001.18.110W"));
    Click(&site, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("GPWPL,5025.750,N,00118.110,W,REEF"));
    EXPECT_EQ(received(other, 300), QByteArray()) << "nothing on the port nobody reads";
    EXPECT_TRUE(SerialPorts().IsOpen(2));
    EXPECT_FALSE(SerialPorts().IsOpen(3));

    State().GPSInputOn = 0;
    Click(&site, "cmdGPS");
    EXPECT_EQ(received(other), test::NmeaSentence("GPWPL,5025.750,N,00118.110,W,REEF"));
    EXPECT_EQ(received(300), QByteArray());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(GpsPort, ASiteGoesOutThroughThePortsDeviceOpenedForTheSentence)
{
    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    frmUserSites::OpenMode = 1;
    frmUserSites w;
    const auto type = [&](const char *box, const char *text) {
        w.findChild<QLineEdit *>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
    };
    type("txtName", "  Reef, $GPWPL*  ");
    type("txtLatitude", "5.02.5N");
    type("txtLongitude", "001.18.11W");
    Configuration().GPSType.setText(QStringLiteral("3"));
    Click(&w, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("PMGNWPL,0502.5,N,00118.11,W,W,0,REEFGP,,"));
    EXPECT_FALSE(SerialPorts().IsOpen(2)); // opened for the sentence alone

    Configuration().GPSType.setText(QStringLiteral("2"));
    Click(&w, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("GPWPL,0502.5,N,00118.11,W,Reef GPWPL"));

    // A position the GPS could not take is refused, and nothing is sent.
    type("txtLatitude", "5025N");
    Click(&w, "cmdGPS");
    type("txtLatitude", "50.25.41N");
    type("txtLongitude", "1.18.11W,9");
    Click(&w, "cmdGPS");
    EXPECT_EQ(m_messages.texts(), QStringList({"Error in Latitude", "Error in Longitude"}));
    EXPECT_EQ(received(300), QByteArray());

    // A port without a device sends nothing and says nothing, as a send never does.
    m_messages.clear();
    type("txtLongitude", "1.18.11W");
    Configuration().GPSPort = 7;
    Click(&w, "cmdGPS");
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(received(300), QByteArray());
}

} // namespace
} // namespace velmora
