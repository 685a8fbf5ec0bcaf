#include "wrecks/WrecksWindowSupport.h"

#include "chart/Twips.h"
#include "platform/Messages.h"
#include "platform/Serial.h"
#include "settings/ConfigurationRecord.h"
#include "wrecks/GpsWaypointSentence.h"
#include "wrecks/WrecksModule.h"

#include <QApplication>
#include <QWidget>

namespace velmora {

void PlaceTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsToPixels(left, 0), TwipsToPixels(top, 1), TwipsToPixels(width, 0),
                         TwipsToPixels(height, 1));
}

QSize TwipsToPixelsSize(int width, int height) { return {TwipsToPixels(width, 0), TwipsToPixels(height, 1)}; }

void SendCoordsToGps(const QString &name, const QString &latitudeText, const QString &longitudeText)
{
    const ConfigurationRecord &config = Configuration();
    bool openedHere = false;
    bool unavailable = false;
    const auto put = [&](int16_t port, uint8_t byte) {
        if (!Serial::IsOpen(port) && !unavailable) {
            openedHere = Serial::Reset(port, config.GPSBaudCode) >= 0;
            unavailable = !openedHere;
            if (unavailable)
                qCWarning(lcWrecks) << "waypoint not sent: GPS port" << port << "cannot be opened";
        }
        Serial::Putc(port, byte);
    };
    const GpsSentenceStatus status =
        SendWaypointToGps(name, latitudeText, longitudeText, config.GPSType.text(), config.GPSPort, put);
    if (openedHere)
        Serial::Done(config.GPSPort);
    if (status == GpsSentenceStatus::LatitudeError) {
        Messages::Show(QStringLiteral("Error in Latitude"));
    } else if (status == GpsSentenceStatus::LongitudeError) {
        QApplication::beep();
        Messages::Show(QStringLiteral("Error in Longitude"));
    }
}

} // namespace velmora
