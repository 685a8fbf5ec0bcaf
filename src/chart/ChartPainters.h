#pragma once
// The seam between the repaint pass and the painters of the other subsystems. The main window
// fills ChartPainters with the painters that exist; the pass calls them in its fixed order under
// their display settings and passes over every one that is not set. Each painter draws with
// the pass's painter and converts positions through the context.
//
// Painters that keep their own failure handling catch their failures; any exception that
// leaves a painter ends the pass silently, as a failure of the pass itself does.

#include "core/Navigation.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace velmora {

class ChartEngine;
class ChartView;

// What one pass hands to each painter.
struct ChartPaintContext {
    QPainter &dc;
    ChartView &view;
    ChartEngine &engine;
    int32_t ViewerWidthPx = 0;  // the chart view's client size, screen pixels
    int32_t ViewerHeightPx = 0;
    QRect DisplayedArea;        // left, top, width, height of the visible image part, image pixels
    int32_t MarkSize = 0;       // radius unit of the pass's marks, screen pixels

    // A position (degrees) in the view's client pixels, on the current chart.
    QPoint ToViewer(float lat, float lon) const;
};

// One comment of the recorded track: its position and five lines of 40 characters.
struct TrackCommentMark {
    float lat = 0;
    float lon = 0;
    std::array<QString, 5> lines;
};

struct ChartPainters {
    using Painter = std::function<void(ChartPaintContext &)>;

    // In the order the pass calls them.
    Painter DrawRoute;
    Painter DrawRouteConnections;
    Painter DrawCursor;         // touch mode only
    Painter DrawWaypointShapes; // waypoints as icons; otherwise the pass draws plain markers
    Painter DrawPorts;
    Painter DrawCOG;
    std::function<void(ChartPaintContext &, float lat, float lon, float courseOverGround)> DrawInBoat;
    std::function<void(ChartPaintContext &, float lat, float lon)> DrawRangeRings;
    Painter DrawinFuturePos;
    Painter DrawUserSites;
    Painter DrawWrecks;
    Painter DrawObstructions;
    Painter DrawChartBoundaries;
    Painter DrawStreams;
    Painter DrawHarmonicStreams; // right after the diamonds' streams, under the same switch
    Painter DrawManualWindGrid;
    Painter DrawGribWindGrid;
    Painter DrawAISTargets;
    Painter DrawConstructionVectors;
    // A circle of `radius` screen pixels around a position, solid pen of width 1 in `colour`
    // (0x00BBGGRR).
    std::function<void(ChartPaintContext &, float lat, float lon, int32_t radius, int32_t colour)> DrawCircle;
    // The dividers in mouse mode.
    std::function<void(ChartPaintContext &, int32_t radius)> DrawDividers;

    // The recorded track, which the pass draws itself: its highest index (points stand at 1 to
    // it; 0 means no point) and the position of a point.
    std::function<int()> GpsTrackUpperBound;
    std::function<GeoPoint(int index)> GpsTrackPoint;
    // The track's comments: the highest index of the list (comments at 0 to it - 1, one empty
    // entry at the end) and one comment.
    std::function<int()> TrackCommentsUpperBound;
    std::function<TrackCommentMark(int index)> TrackComment;
};

} // namespace velmora
