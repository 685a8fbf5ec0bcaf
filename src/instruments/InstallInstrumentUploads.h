#pragma once
// Plugs the projected positions, the track windows, the manual position entry and the uploads
// to a GPS into the main window: the projection for the AIS layer and its tidal drift, the
// repaint's DrawinFuturePos, the openers of frmTrackDelete, frmTrackSelect, frmNewTrackName,
// frmWayFileUpload and frmRouteFileUpload, and the items "&Manual Entry" and "&Waypoint file".
// frmSingwayup is opened by the course-over-ground window with its destination
// (ShowSingleWaypointUpload in frmSingwayup.h).

class QMainWindow;

namespace velmora {

struct ChartPaintContext;

void InstallInstrumentTracksAndUploads(QMainWindow &chart);

// The own boat's six projected positions, joined by a line from the fix and each marked by a
// circle 8 pixels across, while the fix has a latitude and "Plot Ahead Accounting for Tides"
// is on.
void DrawinFuturePos(ChartPaintContext &context);

} // namespace velmora
