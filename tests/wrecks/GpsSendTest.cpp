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
#include <cerrno>
#include <cstring>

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

    // My Sites on a new site database, with the site Reef at 50.25.750N 001.18.110W typed in.
    std::unique_ptr<frmUserSites> ReefSite()
    {
        EXPECT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
        frmUserSites::OpenMode = 1;
        auto site = std::make_unique<frmUserSites>();
        site->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Reef"));
        site->findChild<QLineEdit *>(QStringLiteral("txtLatitude"))->setText(QStringLiteral("50.25.750N"));
        site->findChild<QLineEdit *>(QStringLiteral("txtLongitude"))->setText(QStringLiteral("001.18.110W"));
        return site;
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

    const std::unique_ptr<frmUserSites> reef = ReefSite();
    frmUserSites &site = *reef;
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
    ASSERT_EQ(m_messages.texts().size(), 2);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QLatin1String("The Latitude box holds \"5025N\"")));
    EXPECT_TRUE(m_messages.texts()[1].startsWith(QLatin1String("The Longitude box holds \"1.18.11W,9\"")));
    EXPECT_EQ(received(300), QByteArray());

    // A port without a device sends nothing, and says so.
    m_messages.clear();
    type("txtLongitude", "1.18.11W");
    Configuration().GPSPort = 7;
    Click(&w, "cmdGPS");
    EXPECT_EQ(m_messages.texts(),
              QStringList{"Nothing was sent: port COM8 cannot be opened: no device is set up for it."});
    EXPECT_EQ(received(300), QByteArray());
}

// A sentence that did not reach the receiver whole is said, with the reason, from either window
// and with GPS input on (the port held open) or off (the port opened for the sentence).
TEST_F(GpsPort, ASendThatDidNotGoWholeIsSaid)
{
    const QString systemIoError = QString::fromLocal8Bit(std::strerror(EIO));
    const std::unique_ptr<frmUserSites> reef = ReefSite();
    frmUserSites &site = *reef;
    m_folder.writeWrecks({{}});
    WreckIdList() = {1, 0};
    QTemporaryDir plain;
    const QString notADevice = plain.filePath(QStringLiteral("ttyUSB0"));
    test::WriteBytes(notADevice, "a file, stored as a port by mistake");

    // The port held by another program: it cannot be opened here.
    test::PtyPair held;
    ASSERT_TRUE(held.Started());
    SetSerialPortPath(4, held.Device());
    QtSerialLayer other;
    SetSerialLayer(&other);
    ASSERT_EQ(SioReset(4, 1024, 1024), 0);
    SetSerialLayer(&m_layer);
    const int heldCode = SioReset(4, 1024, 1024);
    ASSERT_LT(heldCode, 0);
    const QString heldWhy = SioFailureText(4, heldCode);
    ASSERT_FALSE(heldWhy.isEmpty());

    struct Case {
        const char *what;
        std::function<void()> arrange;
        bool gpsInputOn;
        QString told;
    };
    const Case cases[] = {
        {"GPS input off, a port with no device", [] { Configuration().GPSPort = 7; }, false,
         "Nothing was sent: port COM8 cannot be opened: no device is set up for it."},
        {"GPS input off, a port whose device is no serial device",
         [&] {
             SetSerialPortPath(5, notADevice);
             Configuration().GPSPort = 5;
         },
         false, "Nothing was sent: port COM6 cannot be opened: " + notADevice + " is not a serial device."},
        {"GPS input off, a port another program holds", [] { Configuration().GPSPort = 4; }, false,
         "Nothing was sent: port COM5 cannot be opened: " + heldWhy + "."},
        {"GPS input on, the receiver's end closed",
         [&] {
             ASSERT_EQ(SioReset(2, 1024, 1024), 0);
             SetGpsInputPort(2, 4);
             m_gps.Kill();
         },
         true, "The waypoint was not sent whole: port COM3 could not be written: " + systemIoError + "."},
        {"GPS input off, the receiver's end closed",
         [] {
             SioDone(2);
             Configuration().GPSPort = 2;
         },
         false,
         "Nothing was sent: port COM3 cannot be opened: its device " + m_gps.Device() + " is not there."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        State().GPSInputOn = c.gpsInputOn ? -1 : 0;
        m_messages.clear();
        Click(&site, "cmdGPS");
        EXPECT_EQ(m_messages.texts(), QStringList{c.told});
        if (c.gpsInputOn) {
            // The wreck window's button, which GPS input enables.
            m_messages.clear();
            frmWreckInfo wreck;
            Click(&wreck, "cmdGPS");
            EXPECT_EQ(m_messages.texts(), QStringList{c.told});
        }
    }
    State().GPSInputOn = 0;
    SetSerialLayer(&other);
    SioDone(4);
    SetSerialLayer(&m_layer);
}

// A site's position must be a place: neither Save (of the row on show or of a new one) nor
// Send Coords to GPS takes a box whose text is no position; the message names the box.
TEST_F(GpsPort, MySitesTakesOnlyPositionsOnTheGlobe)
{
    ASSERT_TRUE(CreateUserDatabase(m_folder.sitesPath(), QStringLiteral("D")));
    test::RunOracle(QStringLiteral("sqlite3"), {m_folder.sitesPath(), "INSERT INTO Sites (Name, Latitude, Longitude) "
                                                                      "VALUES ('Reef', 50.5, -1.25)"});
    frmUserSites::OpenMode = 0;
    frmUserSites w;
    const auto type = [&](const char *latitude, const char *longitude) {
        w.findChild<QLineEdit *>(QStringLiteral("txtLatitude"))->setText(QString::fromUtf8(latitude));
        w.findChild<QLineEdit *>(QStringLiteral("txtLongitude"))->setText(QString::fromUtf8(longitude));
    };
    const QByteArray stored = test::ReadBytes(m_folder.sitesPath());
    struct Case {
        const char *name;
        const char *latitude;
        const char *longitude;
        bool latitudeAtFault; // which box the message names
    };
    // Texts a paste puts past the key filters, as typing cannot.
    const Case cases[] = {
        {"95 degrees north", "95.00.000N", "001.18.110W", true},
        {"a thousandth of a minute past the pole", "90.00.001S", "001.18.110W", true},
        {"60 whole minutes", "50.60.000N", "001.18.110W", true},
        {"no point", "5025N", "001.18.110W", true},
        {"the hemisphere first", "N50.25.41", "001.18.110W", true},
        {"no hemisphere", "50.25.750", "001.18.110W", true},
        {"a longitude's letter", "50.25.750E", "001.18.110W", true},
        {"384 degrees west", "50.25.750N", "384.21.000W", false},
        {"734 degrees west", "50.25.750N", "734.00.000W", false},
        {"four degree digits", "50.25.750N", "1384.00.000W", false},
        {"past 180 by a thousandth", "50.25.750N", "180.00.001E", false},
        {"60 whole minutes of longitude", "50.25.750N", "001.60.000W", false},
        {"a field more", "50.25.750N", "1.18.11W,9", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString named = QStringLiteral("The %1 box holds \"%2\", which is no position")
                                  .arg(QLatin1String(c.latitudeAtFault ? "Latitude" : "Longitude"),
                                       QString::fromUtf8(c.latitudeAtFault ? c.latitude : c.longitude));
        const auto expectRefused = [&](const char *control, const char *consequence) {
            m_messages.clear();
            Click(&w, control);
            ASSERT_EQ(m_messages.texts().size(), 1);
            EXPECT_TRUE(m_messages.texts()[0].startsWith(named)) << m_messages.texts()[0].toStdString();
            EXPECT_TRUE(m_messages.texts()[0].endsWith(QLatin1String(consequence)));
        };
        type(c.latitude, c.longitude);
        expectRefused("Save", "\r\nNothing was saved.");
        expectRefused("cmdGPS", "\r\nNothing was sent to the GPS.");
        Click(&w, "NewRecord");
        type(c.latitude, c.longitude);
        expectRefused("Save", "\r\nThe site was not added.");
        Click(&w, "First");
    }
    EXPECT_EQ(received(300), QByteArray());
    EXPECT_EQ(test::ReadBytes(m_folder.sitesPath()), stored);

    // A blank box is no position to send; a save leaves its column as it is.
    m_messages.clear();
    type(" ", "001.18.110W");
    Click(&w, "cmdGPS");
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QLatin1String("The Latitude box holds \"\"")));
    EXPECT_EQ(received(300), QByteArray());

    // The poles, the date line and thousandths of a minute are places.
    m_messages.clear();
    type("90.00.000S", "180.00.000E");
    Click(&w, "Save");
    type("50.25.750N", "001.18.110W");
    Click(&w, "cmdGPS");
    EXPECT_EQ(received(), test::NmeaSentence("GPWPL,5025.750,N,00118.110,W,REEF"));
    Click(&w, "NewRecord");
    type("50.25.750N", "001.18.110W");
    Click(&w, "Save");
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(test::Sqlite3Out(m_folder.sitesPath(),
                               "SELECT group_concat(printf('%.5f %.5f', Latitude, Longitude), '|') FROM Sites"),
              QStringLiteral("-90.00000 180.00000|50.42917 -1.30183"));
}

} // namespace
} // namespace velmora
