/*
 * Plugs the own boat's projection and the track and upload windows into the main window. The tidal
 * model answers the projection's stream queries through StreamFromTidalModel, the AIS layer is
 * given ProjectPosition, and the chart engine is given DrawinFuturePos as a painter. Five windows
 * are registered by name, and OpenWindow opens them later.
 */
#include "instruments/InstallInstrumentUploads.h"

#include "ais/AisInstrumentHooks.h"
#include "chart/ChartEngine.h"
#include "core/PolyDeclares.h"
#include "instruments/BoatAhead.h"
#include "instruments/frmmanualpos.h"
#include "instruments/frmRouteFileUpload.h"
#include "instruments/frmTrackFiles.h"
#include "instruments/frmTrackSelect.h"
#include "instruments/frmWayFileUpload.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ModalWindowOpener.h"
#include "records/ProgramState.h"
#include "streams/TidalStreams.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>

namespace velmora {

namespace {

AheadStream StreamFromTidalModel(float lat, float lon, float hours, int16_t dayOfYear, int16_t year)
{
    StreamRecords records = ProgramStreamRecords();
    // Only the stream's rate and direction are handed back to the projection.
    const PositionStream stream = CalculateTidalStreams(records, lat, lon, hours, dayOfYear, year);
    return {stream.Rate, stream.Direction};
}

} // namespace

void DrawinFuturePos(ChartPaintContext &context)
{
    const ConfigurationRecord &config = Configuration();
    const ProgramState &state = State();
    // A GPSLat of 0 means no fix. Only -1 counts as on for the tides setting here.
    if (state.GPSLat == 0 || config.AheadPlotWithTides != -1)
        return;
    // BoatAheadPoints is filled by this call, so it is read only after it.
    ComputeBoatAhead(config, state);
    const BoatAheadArray &points = BoatAheadPoints();
    QPainter &dc = context.dc;
    dc.setBrush(Qt::NoBrush);
    SelectSolidPen(dc, ToInt16(config.CourseLineWidth), config.PredictedCOGColour);
    // Element 0 starts the line and gets no circle; circles mark elements 1 onward.
    QPoint previous = context.ToViewer(points[0].lat, points[0].lon);
    for (size_t i = 1; i < points.size(); ++i) {
        // A position at latitude 0 ends the line there, as an unset one would.
        if (points[i].lat == 0)
            break;
        const QPoint at = context.ToViewer(points[i].lat, points[i].lon);
        DrawLineDC(previous.x(), previous.y(), at.x(), at.y(), dc);
        // An 8-by-8 box centred on the point, so the circle is 8 pixels across.
        dc.drawEllipse(QRect(at.x() - 4, at.y() - 4, 8, 8));
        previous = at;
    }
    // Undoes SelectSolidPen's pen.
    RestorePen(dc);
}

void InstallInstrumentTracksAndUploads(QMainWindow &chart)
{
    SetAheadStreamSource(StreamFromTidalModel);
    AisInstrumentServices().ProjectPosition = [](float lat, float lon, float minutes, float speed, float course) {
        return ProjectPosition(lat, lon, minutes, speed, course);
    };
    // Without an engine nothing is painted ahead; the rest is still installed.
    if (auto *engine = chart.findChild<ChartEngine *>())
        engine->Painters().DrawinFuturePos = DrawinFuturePos;

    RegisterWindow(QStringLiteral("frmTrackDelete"), ModalOpener<frmTrackDelete>(chart));
    RegisterWindow(QStringLiteral("frmTrackSelect"), ModalOpener<frmTrackSelect>(chart));
    RegisterWindow(QStringLiteral("frmNewTrackName"), ModalOpener<frmNewTrackName>(chart));
    RegisterWindow(QStringLiteral("frmWayFileUpload"), ModalOpener<frmWayFileUpload>(chart));
    RegisterWindow(QStringLiteral("frmRouteFileUpload"), ModalOpener<frmRouteFileUpload>(chart));

    if (QAction *item = chart.findChild<QAction *>(QStringLiteral("mnuposmanual")))
        QObject::connect(item, &QAction::triggered, &chart, [&chart] { mnuposmanual_Click(&chart); });
    if (QAction *item = chart.findChild<QAction *>(QStringLiteral("mnugpswaypointupload")))
        QObject::connect(item, &QAction::triggered, &chart, [] { OpenWindow(QStringLiteral("frmWayFileUpload")); });
}

} // namespace velmora
