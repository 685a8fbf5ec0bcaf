#include "wrecks/WrecksWindowSupport.h"

#include "chart/Twips.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "wrecks/GpsWaypointSentence.h"
#include "wrecks/WrecksModule.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace velmora {

void PlaceTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsToPixels(left, 0), TwipsToPixels(top, 1), TwipsToPixels(width, 0),
                         TwipsToPixels(height, 1));
}

QSize TwipsToPixelsSize(int width, int height) { return {TwipsToPixels(width, 0), TwipsToPixels(height, 1)}; }

QAction *AddMenuItem(QMenu *menu, const char *name, const QString &caption, std::function<void()> chosen)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, menu, std::move(chosen));
    return item;
}

QAction *AddToolButton(QToolBar *toolbar, const char *tag, const char *tip,
                       const std::function<void(const QString &tag)> &clicked)
{
    const QString name = QString::fromLatin1(tag);
    QAction *button = toolbar->addAction(name);
    button->setObjectName(name);
    button->setToolTip(QString::fromLatin1(tip));
    QObject::connect(button, &QAction::triggered, toolbar, [clicked, name] { clicked(name); });
    return button;
}

void SendCoordsToGps(const QString &name, const QString &latitudeText, const QString &longitudeText)
{
    const ConfigurationRecord &config = Configuration();
    // While GPS input is on, the receiver is the one it reads: a port chosen in the settings
    // since is taken up only at the next enable. Otherwise the settings name the receiver.
    const bool gpsInputOn = State().GPSInputOn != 0;
    const int16_t gpsPort = gpsInputOn ? GpsInputPort() : config.GPSPort;
    const int16_t baudCode = gpsInputOn ? GpsInputBaudCode() : config.GPSBaudCode;
    bool openedHere = false;
    QString failure;
    // Through the port when it is open already; otherwise it is opened for this sentence alone
    // (8 data bits, no parity, one stop bit) and closed again. A receiver that did not get the
    // whole sentence holds no waypoint, or a wrong one: the user hears of it.
    const auto put = [&](int16_t port, uint8_t byte) {
        if (!openedHere && !SerialPorts().IsOpen(port)) {
            int result = SioReset(port, 1024, 1024);
            openedHere = result >= 0;
            if (openedHere) {
                result = SioBaud(port, baudCode);
                if (result >= 0)
                    result = SioParms(port, 0, 0, 8);
            }
            if (result < 0) {
                failure = QStringLiteral("Nothing was sent: port COM%1 cannot be opened: %2.")
                              .arg(port + 1)
                              .arg(SioFailureText(port, result));
                return false;
            }
        }
        const int written = SioPutc(port, char(byte));
        if (written < 0) {
            failure = QStringLiteral("The waypoint was not sent whole: port COM%1 could not be written: %2.")
                          .arg(port + 1)
                          .arg(SioFailureText(port, written));
            return false;
        }
        return true;
    };
    const GpsSentenceStatus status =
        SendWaypointToGps(name, latitudeText, longitudeText, config.GPSType.text(), gpsPort, put);
    if (openedHere)
        SioDone(gpsPort);
    if (status == GpsSentenceStatus::LatitudeError) {
        Messages::Show(QStringLiteral("Error in Latitude"));
    } else if (status == GpsSentenceStatus::LongitudeError) {
        QApplication::beep();
        Messages::Show(QStringLiteral("Error in Longitude"));
    } else if (!failure.isEmpty()) {
        qCWarning(lcWrecks) << failure;
        Messages::Show(failure, Messages::DefaultTitle(), MessageIcon::Warning);
    }
}

} // namespace velmora
