/*
 * Builds in one object all the state that a repaint of the crowded scene reads. It makes a
 * settings store in a temporary folder current, resets the configuration and wind records, and
 * puts the benchmark chart as a plain sea-coloured image in a shown view. It then creates an
 * engine with the overlay, AIS and stream painters installed, and the constructor fills the global
 * route, waypoint, AIS, wreck, diamond and reference-port records. Call show() before repaint(),
 * so that the picture rendered into target covers the benchmark area at that zoom.
 */
#pragma once
// The crowded scene of the repaint figures, also drawn by the test that compares the repaint's
// short cuts with straightforward drawing: a 1280 x 1024 view over an 8000 x 6000 chart with a
// 50-point route with wind, 200 waypoint symbols with names, 1000 wrecks and obstructions with
// names, the entered-wind grid, the own boat, 50 AIS targets (40 vessels with both tracks and
// three label lines, 10 aids to navigation) and the tidal streams of 700 diamonds on 10
// reference ports, 60 of them in view (filled shapes with their labels).

#include "BenchmarkChart.h"
#include "ais/AisLayer.h"
#include "ais/AisTargetTable.h"
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "chart/ReadDataBases.h"
#include "overlays/OverlayPainters.h"
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "records/WindSettingsRecord.h"
#include "streams/RefPortState.h"
#include "streams/StreamPainters.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

namespace velmora::test {

struct OverlayScene {
    // Holds settings.ini and serves as both folders of the default configuration; as the first
    // member it is destroyed last, after the store that writes into it.
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ChartView> view;
    std::unique_ptr<ChartEngine> engine;
    // The same 1280 x 1024 as the view, so each render fills the image pixel for pixel.
    QImage target{1280, 1024, QImage::Format_RGB32};

    OverlayScene()
    {
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        // Made current before any record is set; the destructor clears it again, because the
        // folder holding its file goes when the scene does.
        SettingsStore::SetCurrent(store.get());
        Startup().ScreenClientHeight = 1024;
        Configuration() = DefaultConfiguration(dir.path(), dir.path());
        // The flags here use -1 for on and 0 for off: automatic chart switching is off, and
        // waypoint icons, the wind grid, entered wind and wind on the route are on.
        Configuration().AutoChartSwitch = 0;
        Configuration().WaypointAsIcon = -1;
        Configuration().ShowWindGrid = -1;
        Configuration().UserEnteredWind = -1;
        Configuration().ShowWindOnRoute = -1;
        WindSettings() = WindSettingsRecord::FirstRunDefaults();
        CurrentChart() = BenchmarkChart();
        // Derived from the current chart, so it must follow the assignment above it.
        PixelsPerDegreeLon() = PixelsPerDegreeLonOf(CurrentChart());

        QImage chart(kBenchmarkChartWidth, kBenchmarkChartHeight, QImage::Format_RGB32);
        // The same sea colour that the crowded-scene test compares against, so every pixel that
        // differs from it was drawn by an overlay.
        chart.fill(qRgb(220, 235, 245));
        view = std::make_unique<ChartView>();
        view->resize(1280, 1024);
        view->SetImage(chart);
        view->show();
        // The engine holds the view, so the destructor resets it before the view.
        engine = std::make_unique<ChartEngine>(view.get(), nullptr);
        InstallOverlayPainters(*engine);
        InstallAisPainter(*engine);
        InstallStreamPainters(engine->Painters());

        ProgramState &s = State();
        s.RepaintEnabled = -1;
        s.GPSInputOn = -1;
        // The own boat sits at 50.25 N 1.5 W, inside the area that show() puts in view.
        s.GPSLat = 50.25f;
        s.GPSLon = -1.5f;
        s.GPSCourse = 45;
        s.ShowCogTrack = -1;

        // Everything spread over the part of the chart in view (about 0.5 x 0.3 degrees).
        QList<RouteLeg> &legs = RouteLegs();
        ClearRoute(legs);
        for (int i = 0; i < 50; ++i) {
            RouteLeg leg;
            // Leg i starts 0.005 degrees north and 0.01 degrees east of leg i-1, so leg 0 starts
            // at 50.12, -1.75 and leg 49 at 50.365, -1.26.
            leg.StartLat = 50.12f + 0.005f * i;
            leg.StartLon = -1.75f + 0.01f * i;
            leg.StartName = QStringLiteral("RP%1").arg(i);
            leg.WindDirection = 250;
            // Legs 0 to 48 end where the next one starts, giving one continuous route; the last
            // leg keeps the default destination.
            if (i < 49) {
                leg.DestLat = leg.StartLat + 0.005f;
                leg.DestLon = leg.StartLon + 0.01f;
            }
            legs.append(leg);
        }
        GpxSet &set = ChartGpxSet();
        set.waypoints.clear();
        // The four symbol codes are cycled by index, and every fourth waypoint gets the empty one.
        const QStringList codes{QStringLiteral("R"), QStringLiteral("YB"), QStringLiteral("BYB"), QString()};
        for (int i = 0; i < 200; ++i)
            set.waypoints.append({50.12f + 0.0013f * i, -1.74f + 0.0025f * (i % 100), QStringLiteral("WPT%1").arg(i),
                                  i % 2 ? QStringLiteral("Buoy %1").arg(i) : QString(), codes[i % 4]});
        // A default waypoint follows the 200, so the list holds 201.
        set.waypoints.append(GpxWaypoint{});
        // AIS targets from the AIS input, their closest approach measured.
        s.AISInputOn = -1;
        AISTargetTable &targets = AISTargets();
        ResetAISTargets(targets);
        for (int i = 0; i < 50; ++i) {
            AISTargetRecord t;
            t.MMSI = 235000000 + i;
            t.Lat = 50.13f + 0.005f * i;
            t.Lon = -1.74f + 0.009f * i;
            t.Active = -1;
            // Every fifth target (i = 4, 9, ..., 49) is one of the 10 aids to navigation, sent as
            // message 21; for example, i = 49 gets AtoNType 17.
            if (i % 5 == 4) {
                t.MsgType = 21;
                t.AtoNType = int16_t(i % 32);
                t.VesselName = QStringLiteral("MARK %1").arg(i);
            } else {
                // Vessels with i divisible by 3 use message 18 and the rest use 1; speed runs from
                // 4 to 15 knots, and the course is i * 37 mod 360, so i = 10 heads 010.
                t.MsgType = i % 3 ? 1 : 18;
                t.Speed = 4 + i % 12;
                t.Course = float(i * 37 % 360);
                t.VesselName = QStringLiteral("VESSEL %1").arg(i);
                t.ShowDetails = -1;
                t.ShowHistory = -1;
                t.ShowPredicted = -1;
                // Only odd vessels show a heading vector.
                t.ShowHeadingVector = i % 2 ? -1 : 0;
                // The closest approach grows with i, so the targets cover a range of distances and
                // times.
                t.CPADistance = 0.1f * i;
                t.CPATime = 0.05f * i;
                t.CPAComputed = -1;
                // Slots 1 to 6 hold six history points stepping back to the south-west and six
                // predicted points stepping ahead to the north-east.
                for (int k = 1; k <= 6; ++k) {
                    t.History[k] = {t.Lat - 0.002f * k, t.Lon - 0.003f * k, 0, 0};
                    t.Predicted[k] = {t.Lat + 0.002f * k, t.Lon + 0.003f * k, 0, 0};
                }
            }
            targets.append(t);
        }
        QList<WreckRecord> &wrecks = ChartWrecks();
        // A blank record leads the list, so it holds 1001 wrecks.
        wrecks = {WreckRecord::Blank()};
        for (int i = 0; i < 1000; ++i) {
            WreckRecord w = WreckRecord::Blank();
            // Latitude climbs 0.00026 per record up to about 50.38, and longitude goes from -1.74
            // to -1.2405.
            w.latitude = 50.12f + 0.00026f * i;
            w.longitude = -1.74f + 0.0005f * (i % 1000);
            // Two records in three are wrecks; every third, i = 0, 3, 6 and so on, is an
            // obstruction.
            w.IsWreck = i % 3 ? -1 : 0;
            // Names are padded with spaces to 50 characters.
            w.name = QStringLiteral("Wreck %1").arg(i).leftJustified(50, u' ');
            wrecks.append(w);
        }
        addDiamonds();
    }

    // 700 diamonds on 10 ports at their high water: 60 in the view around 50.25 N 1.5 W, the
    // rest elsewhere on the chart.
    void addDiamonds()
    {
        QList<Diamond> &diamonds = Diamonds();
        // A default diamond leads the list, so it holds 701.
        diamonds = {Diamond{}};
        for (int i = 0; i < 700; ++i) {
            Diamond d;
            d.chartNumber = 8000;
            d.DiaRef = float(i + 1);
            // Reference ports cycle 1 to 10, so each port carries 70 diamonds.
            d.RefPort = float(i % 10 + 1);
            d.Sprange = 4;
            d.Nprange = 2;
            const bool inView = i < 60;
            // In view, i < 60: latitude steps 0.02 with i mod 10 from 50.15, and longitude steps
            // 0.07 with i / 10 from -1.72 to -1.37. The others wrap every 640, so i = 100 lies at
            // 49.81, -2.5.
            d.lat = inView ? 50.15f + 0.02f * float(i % 10) : 49.6f + 0.0021f * float(i % 640);
            d.Lon = inView ? -1.72f + 0.07f * float(i / 10) : -2.9f + 0.004f * float(i % 640);
            // Each diamond gets 13 stream entries. Slot s sets direction 25s mod 360 with rates
            // 0.3 and 0.15 times (s mod 7), so s = 7 is slack and s = 13 gives 325 degrees, 1.8
            // and 0.9.
            for (int s = 1; s <= 13; ++s)
                d.StreamTable[size_t(s)] = {float(25 * s % 360), 0.3f * float(s % 7), 0.15f * float(s % 7)};
            diamonds.append(d);
        }
        // Both lists start with a placeholder at index 0, so port p sits at index p in both.
        RefPortList() = {0};
        RefPortStates() = {RefPortStateRecord{}};
        for (int p = 1; p <= 10; ++p) {
            RefPortList().append(int16_t(p));
            RefPortStateRecord state;
            state.HighWaterFound = true;
            // Slot is p mod 7 minus 3. Port 1 gets slot -2 and -110 minutes from high water; port
            // 3 gets slot 0 and 10 minutes.
            state.Slot = int16_t(p % 7 - 3);
            state.MinutesLeft = 20;
            state.MinutesFromHighWater = int16_t(60 * state.Slot + 10);
            state.RangeValue = 3;
            RefPortStates().append(state);
        }
    }

    ~OverlayScene()
    {
        // Reset in reverse order of dependence: the engine first, then the view it was built on.
        engine.reset();
        view.reset();
        SettingsStore::SetCurrent(nullptr);
    }

    void show(double zoom) { ShowBenchmarkArea(*view, zoom); }

    // Overwrites target on each call, so callers copy it before the next repaint.
    void repaint() { view->viewport()->render(&target); }
};

} // namespace velmora::test
