#pragma once
// The whole program with GPS input on, fixes coming in one at a time through the fake serial
// port, and the own boat drawn in a colour found nowhere on the sample charts, so a test can
// find it on screen.

#include "WholeProgramFixture.h"

#include "chart/ChartView.h"
#include "instruments/InputSwitching.h"
#include "instruments/SerialPoll.h"
#include "records/StartupValues.h"

#include <QDateTime>
#include <cmath>
#include <utility>

namespace velmora::test {

class GpsOnTheChart : public WholeProgram {
protected:
    // The boat's colour (0x00BBGGRR) in the settings, and as the view shows it.
    static constexpr int32_t kBoatColour = 0x07FE03;
    static inline const QColor kBoat{0x03, 0xFE, 0x07};

    // Starts the program on `record` (the home seeded) with GPS input on. The view stays where a
    // test puts it: no switching charts by zoom, no centring on the boat.
    void StartWithGps(ConfigurationRecord record)
    {
        record.AutoChartSwitch = 0;
        record.CentreOnGPS = 0;
        record.OwnBoatColour = kBoatColour;
        ASSERT_TRUE(SaveConfiguration(m_folders.appDataFolder, record));
        // The boat's size follows the screen, which the disclaimer window measures.
        m_screenHeight = std::exchange(Startup().ScreenClientHeight, 768);
        StartProgram();

        InstrumentSwitches().RunGpsLog = [] { return PortSetupOutcome{true, QString()}; };
        m_port = Configuration().GPSPort;
        m_serial.port(m_port);
        Choose(Item(QStringLiteral("mnuGPSattach")));
        ASSERT_EQ(State().GPSInputOn, -1) << m_messages.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        WholeProgram::TearDown();
        Startup().ScreenClientHeight = m_screenHeight;
    }

    ChartView &View() const { return *m_chart->View(); }

    // One fix at a position, heading north, taken in by the serial poll.
    void SendFix(float lat, float lon)
    {
        m_serial.port(m_port).received += (Sentence(QStringLiteral("GPRMC,100000.00,A,%1,%2,0.0,0.0,140625,,")
                                                        .arg(NmeaAngle(lat, 2, 'N', 'S'), NmeaAngle(lon, 3, 'E', 'W')))
                                           + QStringLiteral("\r\n"))
                                              .toLatin1();
        // GPS and AIS take turns at the port.
        for (int tick = 0; tick < 2 && !m_serial.port(m_port).received.isEmpty(); ++tick)
            SerialPollTick(QDateTime::currentDateTime());
        ASSERT_TRUE(m_serial.port(m_port).received.isEmpty());
        // Received to a thousandth of a minute: within a pixel of the most detailed chart.
        ASSERT_NEAR(State().GPSLat, lat, 2e-5);
        ASSERT_NEAR(State().GPSLon, lon, 2e-5);
    }

    // Boat-coloured pixels a repaint of the view shows round a viewer point.
    int BoatPixelsAround(QPoint at) const
    {
        const QImage shown = View().viewport()->grab().toImage();
        int pixels = 0;
        for (int y = at.y() - 45; y <= at.y() + 10; ++y)
            for (int x = at.x() - 15; x <= at.x() + 15; ++x)
                if (shown.rect().contains(x, y) && shown.pixelColor(x, y) == kBoat)
                    ++pixels;
        return pixels;
    }

    int m_port = 0;

private:
    // "ddmm.mmmm,N" or "dddmm.mmmm,W".
    static QString NmeaAngle(double degrees, int width, char positive, char negative)
    {
        const double whole = std::abs(degrees);
        const int d = int(whole);
        return QStringLiteral("%1%2,%3")
            .arg(d, width, 10, QChar(u'0'))
            .arg((whole - d) * 60, 7, 'f', 4, QChar(u'0'))
            .arg(QLatin1Char(degrees < 0 ? negative : positive));
    }

    int32_t m_screenHeight = Startup().ScreenClientHeight;
};

} // namespace velmora::test
