#pragma once
// What the GPS details window shows, kept up to date by the port text assembly and the GPS
// sentence handling whether or not the window is open: the window shows these texts when it
// opens and again whenever they change.

#include <QString>
#include <cstdint>
#include <functional>

namespace velmora {

struct GpsDetailReadouts {
    QString txtNMEA;         // the sentences received lately, each ended by CR LF
    QString txtCommsDetails; // the nine pins of the GPS port, one line each
    QString lbllat;          // own-boat latitude, "50.25.41N"
    QString lbllong;         // own-boat longitude, "001.18.11W"
    QString lblcourse;       // course over ground, "000"
    QString lblspeed;        // speed over ground, "0.0"
    // The GPS's active waypoint, from its RMB sentences.
    QString lblxte;        // cross-track error
    QString lblwaydist;    // range
    QString lblsteerdir;   // "Stbd" or "Port"
    int32_t lblsteerdirColour = 0; // 0x00BBGGRR: green for "Stbd", red for "Port"
    QString lblwayname;    // the whole identifier
    QString lblwaylat;     // "50°25.41N"
    QString lblwaylong;    // "001°18.11W"
    QString lblwaybearing;
};

// The read-outs of the run.
GpsDetailReadouts &GpsDetails();

// Called after the read-outs changed; the open details window sets it to refresh itself.
std::function<void()> &GpsDetailsChanged();
void NotifyGpsDetailsChanged();

} // namespace velmora
