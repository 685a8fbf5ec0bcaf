#pragma once
// What the windows and code below the main window may ask of it. The main window implements
// this interface and installs itself; everything else reaches it through Chart(), so no
// subsystem includes the main window. Every member does nothing by default, which is also what
// Chart() gives while no main window exists (model code and tests run without one). Queries
// then answer as a freshly loaded window with nothing on it would: hidden, disabled, unchecked,
// stopped, empty.
//
// Menu items and timers are reached by their control names ("mnuRouteResults", "Timer1"):
// other windows switch many different items, and a name keeps each call readable beside the
// menu tables.

#include <QRect>
#include <QString>

namespace velmora {

// The main window's timers.
enum class ChartTimer {
    Timer1,      // the clock
    CommsTimer,  // the serial poll
    ReplayTimer, // one line of a recorded NMEA log per tick
    TimerAnimate // the passage animation
};

// The control name of a timer ("Timer1", "CommsTimer", ...).
QString TimerName(ChartTimer timer);

class ChartServices {
public:
    virtual ~ChartServices();

    // Status bar, caption and route list, rebuilt from the shared state.
    virtual void UpdateStatusBar();
    virtual void UpdateCaption();
    virtual void UpdateRouteCombo();
    // A window replaced the whole route (loaded or rebuilt it): the main window resets its own
    // route-laying counters (distance, points laid, current point) from RouteLegs.
    virtual void RouteReplaced();
    // One panel of the status bar, counted from 1 (1 to 5); painters and the serial poll write
    // diagnostics between two UpdateStatusBar calls.
    virtual void SetStatusPanelText(int panel, const QString &text);

    // The route list cmbRoute, as the passage and route windows fill it line by line.
    virtual void SetRouteListVisible(bool visible);
    virtual void SetRouteListEnabled(bool enabled);
    virtual void ClearRouteList(); // lines and the text box
    virtual void AddRouteListItem(const QString &text);
    virtual void InsertRouteListItem(int index, const QString &text); // index from 0
    virtual void RemoveRouteListItem(int index);
    virtual void SetRouteListIndex(int index); // makes that line the current one
    virtual QString RouteListText() const;
    virtual void SetRouteListText(const QString &text);

    // Menus: the route and animation groups, and any item by its control name.
    virtual void EnableRouteMenus();
    virtual void DisableRouteMenus();
    virtual void AnimateMenusEnable();
    virtual void AnimateMenusDisable();
    virtual void SetMenuVisible(const QString &name, bool visible);
    virtual void SetMenuEnabled(const QString &name, bool enabled);
    virtual void SetMenuChecked(const QString &name, bool checked);
    virtual void SetMenuCaption(const QString &name, const QString &caption);
    virtual bool MenuVisible(const QString &name) const;
    virtual bool MenuEnabled(const QString &name) const;
    virtual bool MenuChecked(const QString &name) const;
    virtual QString MenuCaption(const QString &name) const;

    // The chart view.
    virtual void RefreshChart(); // asks the viewer to repaint, which runs the repaint pass
    virtual void DrawChart();    // loads and shows the image of the current chart
    virtual void RefreshThumbnail();
    virtual void LocatePoint(float lat, float lon); // degrees; centres the view on the point
    virtual void LocateGPS(float lat, float lon);   // scrolls the fix into view at the same zoom
    virtual void CursorInfoText(const QString &latText, const QString &lonText);

    // The clock step and the timers.
    virtual void Timer1Routine();
    virtual bool TimerEnabled(ChartTimer timer) const;
    virtual void SetTimerEnabled(ChartTimer timer, bool enabled);
    virtual int TimerInterval(ChartTimer timer) const; // milliseconds
    virtual void SetTimerInterval(ChartTimer timer, int ms);

    // The GPS panel and the settings buttons of the toolbar.
    virtual void SetGpsDetailsVisible(bool visible); // the frame Frame1, "GPS Details"
    virtual void SetGpsLabelText(const QString &text); // the label lblGPS
    // Element `index` of the button group cmdSettings shows the picture in `file`.
    virtual void SetSettingsButtonPicture(int index, const QString &file);

    // The window itself.
    virtual bool WindowMinimized() const;
    virtual QRect WindowGeometry() const;       // outer frame, screen pixels
    virtual QRect ToolbarStripGeometry() const; // the strip Picture1, window pixels
    virtual void SetCrossPointer();             // the window's mouse pointer becomes a cross
};

// The main window's services, or a do-nothing stand-in while none is installed.
ChartServices &Chart();

// Installs the main window's services; nullptr restores the do-nothing stand-in. The caller
// keeps ownership and must uninstall before the services are destroyed.
void SetChart(ChartServices *services);

} // namespace velmora
