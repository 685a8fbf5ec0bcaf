// Waypoint sentences captured byte for byte at the far end of a pseudo-terminal pair made by
// socat, as a GPS on the port would receive them.

#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckInfo.h"

#include "WreckWindowsFixture.h"
#include "chart/ReadDataBases.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/Serial.h"
#include "platform/SettingsStore.h"
#include "wrecks/WrecksModule.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velmora {
namespace {

class GpsPort : public test::WreckWindows {
protected:
    void SetUp() override
    {
        WreckWindows::SetUp();
        m_ours = m_dir.filePath(QStringLiteral("gps-port"));
        m_gps = m_dir.filePath(QStringLiteral("gps"));
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + m_ours,
                                                QStringLiteral("pty,raw,echo=0,link=") + m_gps});
        ASSERT_TRUE(m_socat.waitForStarted()) << "socat is needed for this test";
        QElapsedTimer waited;
        waited.start();
        while (!(QFileInfo::exists(m_ours) && QFileInfo::exists(m_gps)) && waited.elapsed() < 5000)
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(m_gps));
        m_fd = ::open(QFile::encodeName(m_gps).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_fd, 0);
        m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Velmora.ini")));
        m_previousStore = SettingsStore::Current();
        SettingsStore::SetCurrent(m_store.get());
        SetSerialLayer(&m_layer);
        SetSerialPortPath(2, m_ours);
        Configuration().GPSPort = 2;
        Configuration().GPSBaudCode = 4;
    }
    void TearDown() override
    {
        SioDone(2);
        SetSerialLayer(nullptr);
        SettingsStore::SetCurrent(m_previousStore);
        if (m_fd >= 0)
            ::close(m_fd);
        m_socat.kill();
        m_socat.waitForFinished();
        WreckWindows::TearDown();
    }

    // What the GPS received until a line end, or within `ms` when none comes.
    QByteArray received(int ms = 3000)
    {
        QByteArray bytes;
        QElapsedTimer waited;
        waited.start();
        while (!bytes.endsWith('\n') && waited.elapsed() < ms) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char buffer[256];
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                if (n > 0)
                    bytes.append(buffer, n);
            }
        }
        return bytes;
    }

    QtSerialLayer m_layer;
    QTemporaryDir m_dir;
    QString m_ours;
    QString m_gps;
    QProcess m_socat;
    int m_fd = -1;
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
