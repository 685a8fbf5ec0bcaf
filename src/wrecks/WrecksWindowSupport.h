#pragma once
// What the wreck and dive-site windows share: placing controls where their layouts put them (in
// twips), and sending a waypoint to the GPS.

#include <QSize>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace velmora {

// Places a control at a position and size given in twips of the window's client area.
void PlaceTwips(QWidget *control, int left, int top, int width, int height);
QSize TwipsToPixelsSize(int width, int height);

// A menu item named as its control; choosing it runs `chosen`.
QAction *AddMenuItem(QMenu *menu, const char *name, const QString &caption, std::function<void()> chosen);
// A toolbar button named and shown by its tag, with its tool tip; a click hands the tag to
// `clicked`, as the windows dispatch their toolbars on the tag.
QAction *AddToolButton(QToolBar *toolbar, const char *tag, const char *tip,
                       const std::function<void(const QString &tag)> &clicked);

// Sends one waypoint sentence to the GPS: while GPS input is on, to the port it reads (which a
// port chosen in the settings since does not replace until the next enable), at its baud rate;
// while it is off, to the GPS port of the settings. A port not open already is opened for this
// sentence alone and closed again. A position text
// that is not in the position form is refused with "Error in Latitude" or, with a beep,
// "Error in Longitude"; nothing is sent then. A good send says nothing. A sentence that did not
// go whole is said, with the serial layer's reason (n is the port number + 1): "Nothing was
// sent: port COM<n> cannot be opened: <reason>." or "The waypoint was not sent whole: port
// COM<n> could not be written: <reason>."; the rest of the sentence is not sent after a byte
// that failed.
void SendCoordsToGps(const QString &name, const QString &latitudeText, const QString &longitudeText);

} // namespace velmora
