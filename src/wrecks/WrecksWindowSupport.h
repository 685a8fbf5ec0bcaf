#pragma once
// What the wreck and dive-site windows share: placing controls where their layouts put them (in
// twips), and sending a waypoint to the GPS.

#include <QSize>
#include <QString>

class QWidget;

namespace velmora {

// Places a control at a position and size given in twips of the window's client area.
void PlaceTwips(QWidget *control, int left, int top, int width, int height);
QSize TwipsToPixelsSize(int width, int height);

// Sends one waypoint sentence to the GPS port of the settings: through the port while GPS input
// has it open, else through the port's device opened for this sentence alone. A position text
// that is not in the position form is refused with "Error in Latitude" or, with a beep,
// "Error in Longitude"; nothing is sent then. A port that cannot be opened is not reported, as
// no send ever is.
void SendCoordsToGps(const QString &name, const QString &latitudeText, const QString &longitudeText);

} // namespace velmora
