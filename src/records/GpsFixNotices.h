#pragma once
// Tells the windows that show the own-boat fix while they are open that the fix fields of
// ProgramState (GPSLat, GPSLon, GPSSpeed, GPSCourse and the rest) have changed. The GPS sentence
// handler emits FixChanged after every position sentence it has taken, whatever its source: the
// GPS port, the AIS port or a replayed log. A window connects with itself as the context, so the
// connection goes with the window.

#include <QObject>

namespace velmora {

class GpsFixNotifier : public QObject {
    Q_OBJECT
signals:
    void FixChanged();
};

// The one notifier of the process.
GpsFixNotifier &GpsFixNotices();

} // namespace velmora
