// The status bar, caption, route list, cursor panel and the chart view services.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/Calendar.h"
#include "core/Navigation.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QComboBox>
#include <QLabel>


namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- status bar, caption, route list

void frmChart::SetStatusPanelText(int panel, const QString &text)
{
    // Panels are numbered 1 to 5 and map to m_panels[0] to m_panels[4]; any other number is
    // ignored rather than indexing outside the array.
    if (panel >= 1 && panel <= 5)
        m_panels[size_t(panel - 1)]->setText(text);
}

QString frmChart::StatusPanelText(int panel) const
{
    // A panel number outside 1 to 5 reads as an empty string, so callers need no range check of
    // their own.
    return panel >= 1 && panel <= 5 ? m_panels[size_t(panel - 1)]->text() : QString();
}

// Rebuilds panels 1 to 5 from the program state, the window state and the configuration. Panel 1
// changes only when StatusModeText yields a text for the current mouse mode; otherwise it keeps
// what it showed.
void frmChart::UpdateStatusBar()
{
    const ProgramState &state = State();
    const ChartWindowState &window = ChartWindow();
    const ConfigurationRecord &config = Configuration();
    const QString waypoints = WaypointFileText(config.WaypointFileName.text());
    if (const auto mode = StatusModeText(state, window.MouseMode))
        SetStatusPanelText(1, *mode);

    const QList<ChartRecord> &catalogue = ChartCatalogue();
    if (catalogue.isEmpty()) {
        // Nothing to name the chart by: the remaining panels keep their texts.
        return;
    }
    // The catalogue entry found for the configured chart path supplies the chart name shown in
    // panel 2.
    const ChartRecord &entry = catalogue[CatalogueIndexOfPath(catalogue, config.ChartPath.text())];
    SetStatusPanelText(2, ChartInUseText(entry));
    SetStatusPanelText(3, waypoints);
    // A route distance of zero or less leaves panel 4 with its previous text instead of showing a
    // zero length.
    if (window.RouteDistance > 0)
        SetStatusPanelText(4, RouteLengthText(window.RouteDistance));
    SetStatusPanelText(5, QString());
    SetStatusPanelText(5, ChartIssuedText(CurrentChart().issueDate));
}

void frmChart::UpdateCaption()
{
    // Only a replay under way holds the caption; once its timer stops (the end of the log, a
    // file that cannot be read, a pause) the caption follows the prediction time again.
    if (State().LogReplayOn && TimerEnabled(ChartTimer::ReplayTimer))
        return;
    // The caption is built from the program state each time, so it always shows the prediction
    // time in force at this call.
    setWindowTitle(CaptionText(State()));
}

// The combo is emptied and refilled on every call, so no stale legs remain. A missing combo does
// nothing at all.
void frmChart::UpdateRouteCombo()
{
    QComboBox *list = RouteList();
    if (!list)
        return;
    list->clear();
    const QList<RouteLeg> &legs = RouteLegs();
    // A single leg or none gives no list lines and a blank edit text.
    if (legs.size() < 2) {
        list->setEditText(QString());
        return;
    }
    list->addItems(RouteComboLines(legs));
    list->setEditText(RouteComboText(legs));
}

// Called after the legs have been swapped wholesale: the point count, the route size and the
// distance are all recomputed from the new legs, and the list is shown again.
void frmChart::RouteReplaced()
{
    ChartWindowState &window = ChartWindow();
    // The count is narrowed to int16_t, and RouteSize is kept equal to it.
    window.RoutePointCount = int16_t(RoutePointCount(RouteLegs()));
    window.RouteSize = window.RoutePointCount;
    window.RouteDistance = RouteDistance(RouteLegs());
    SetRouteListVisible(true);
}

void frmChart::SetRouteListVisible(bool visible)
{
    if (auto *list = RouteList())
        list->setVisible(visible);
}

void frmChart::SetRouteListEnabled(bool enabled)
{
    if (auto *list = RouteList())
        list->setEnabled(enabled);
}

// Empties both the items and the text typed in the edit field.
void frmChart::ClearRouteList()
{
    if (auto *list = RouteList()) {
        list->clear();
        list->clearEditText();
    }
}

void frmChart::AddRouteListItem(const QString &text)
{
    if (auto *list = RouteList())
        list->addItem(text);
}

void frmChart::InsertRouteListItem(int index, const QString &text)
{
    if (auto *list = RouteList())
        list->insertItem(index, text);
}

void frmChart::RemoveRouteListItem(int index)
{
    if (auto *list = RouteList())
        list->removeItem(index);
}

void frmChart::SetRouteListIndex(int index)
{
    if (auto *list = RouteList())
        list->setCurrentIndex(index);
}

// With no combo the text reads as empty.
QString frmChart::RouteListText() const
{
    const auto *list = RouteList();
    return list ? list->currentText() : QString();
}

void frmChart::SetRouteListText(const QString &text)
{
    if (auto *list = RouteList())
        list->setEditText(text);
}

// ---------------------------------------------------------------- chart view

void frmChart::RefreshChart()
{
    m_view->Refresh();
}

void frmChart::DrawChart()
{
    // The view's zoom is copied into the program state only when the engine reports that the draw
    // took place.
    if (m_engine->DrawChart())
        State().ChartZoom = Single(m_view->Zoom());
}

void frmChart::RefreshThumbnail()
{
    m_engine->RefreshThumbnail();
}

// The keys, the menu and the GPS timers centre through these: a position the chart cannot
// place leaves the view where it is.
void frmChart::LocatePoint(float lat, float lon)
{
    // Step catches any std::exception the engine throws and logs it, so a failed locate leaves the
    // handler running.
    Step([&] { m_engine->LocatePoint(lat, lon); });
}

void frmChart::LocateGPS(float lat, float lon)
{
    Step([&] { m_engine->LocateGPS(lat, lon); });
}

void frmChart::coordsFromPixels(int32_t x, int32_t y, float &lon, float &lat) const
{
    m_engine->coordsFromPixels(x, y, lon, lat);
}

void frmChart::oGdViewer_Event15()
{
    m_engine->RedisplayChartImage();
}

QStringList frmChart::CursorPanelLines() const
{
    return m_cursorPanel->text().split(QLatin1Char('\n'));
}

// Writes the cursor panel and, while live or while a point is highlighted, the GPS label. Each
// call of draw replaces the whole panel text, so the last draw to run decides which range line is
// shown.
void frmChart::CursorInfoText(const QString &latText, const QString &lonText)
{
    const ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    const RouteLeg &work = SingleLeg();
    const QString position = latText + QStringLiteral("  ") + lonText;
    auto draw = [&](const QString &rangeLine) {
        QString text = QStringLiteral("Cursor\n") + position;
        if (!rangeLine.isEmpty())
            text += QLatin1Char('\n') + rangeLine;
        m_cursorPanel->setText(text);
    };

    // While the dividers are on and have a reference latitude, the panel shows the range and
    // bearing from the divider reference to the marked point. The early return leaves the GPS
    // label untouched.
    if (state.DividerRefLat != 0 && On(state.DividersOn)) {
        const RangeAndBearing rb =
            RangeBearing(state.DividerRefLat, state.DividerRefLon, state.MarkedPoint.Lat, state.MarkedPoint.Lon);
        draw(QStringLiteral("Range ") + FormatFixed(rb.distance, 1, 1) + QStringLiteral("  @")
             + FormatWhole(ToInt32(rb.bearing), 3));
        return;
    }
    // The position alone is shown first; the checks below may replace it with a version carrying a
    // range line.
    draw(QString());
    const ProgramState::Position origin = state.CalculationStartPoint;
    // The range from the calculation start point to the cursor is shown only when a start is set
    // and nothing is highlighted. It is also dropped when either origin coordinate is exactly
    // zero.
    if (On(work.StartSet) && !On(state.HighlightOn)) {
        const RangeAndBearing rb = RangeBearing(origin.Lat, origin.Lon, state.CursorLat, state.CursorLon);
        if (origin.Lat != 0 && origin.Lon != 0)
            draw(QStringLiteral("Range ") + FormatFixed(rb.distance, 1, 1) + QStringLiteral("nm @")
                 + FormatWhole(ToInt32(rb.bearing), 3) + QStringLiteral("°T"));
    }
    // While the highlighted route point is being dragged, the range line is removed again and only
    // the position shows.
    if (On(work.StartSet) && On(state.HighlightOn) && On(state.RouteDragOn))
        draw(QString());

    // The position counts as live when GPS arrives through the AIS port with AIS input on, when a
    // log replay runs, or when GPS input is on.
    const bool live = (On(config.GPSViaAISPort) && On(state.AISInputOn)) || On(state.LogReplayOn) || On(state.GPSInputOn);
    const auto &lines = state.GPSInfoLines;
    if (live && !On(state.HighlightOn)) {
        const QString head = On(config.CentreOnGPS) ? QStringLiteral("GPS(Located on Screen)") : QStringLiteral("GPS");
        // GPSInfoLines must hold at least four lines here; each one becomes a row under the
        // heading, separated by CRLF.
        SetGpsLabelText(head + QStringLiteral("\r\n") + lines[0] + QStringLiteral("\r\n") + lines[1]
                        + QStringLiteral("\r\n") + lines[2] + QStringLiteral("\r\n") + lines[3]);
    }
    // With a point highlighted and no drag under way, the panel shows the range from the mark to
    // the highlighted point. The GPS label shows the range from the boat to it and an ETA.
    if (On(state.HighlightOn) && !On(state.RouteDragOn) && On(state.GPSInputOn)) {
        const RangeAndBearing boat = RangeBearing(state.GPSLat, state.GPSLon, state.HighlightLat, state.HighlightLon);
        const RangeAndBearing mark =
            RangeBearing(state.MarkedPoint.Lat, state.MarkedPoint.Lon, state.HighlightLat, state.HighlightLon);
        QString arrival = QStringLiteral("Not calculated");
        // The ETA is computed only at a positive GPS speed, which also keeps the division away
        // from zero. For example, 14:30 becomes 14.5 hours, and 12 nm at 6 knots adds 2 hours.
        if (state.GPSSpeed > 0) {
            const QTime now = PresentTime().time();
            arrival = AddHoursToDate(state.TodayDayOfYear, state.TodayYear,
                                     Single(now.hour() + now.minute() / 60.0), boat.distance / state.GPSSpeed)
                          .text;
        }
        draw(QStringLiteral("From Mark ") + FormatFixed(mark.distance, 1, 1) + QStringLiteral("nm @")
             + FormatWhole(ToInt32(mark.bearing), 3) + QStringLiteral("°T"));
        SetGpsLabelText(QStringLiteral("From Boat To Marked Point ") + FormatFixed(boat.distance, 1, 1)
                        + QStringLiteral("nm @") + FormatWhole(ToInt32(boat.bearing), 3) + QStringLiteral("°T\r\n")
                        + lines[0] + QStringLiteral("\r\n") + lines[1] + QStringLiteral("\r\nETA at Marked Point ")
                        + arrival);
    }
}

} // namespace velmora
