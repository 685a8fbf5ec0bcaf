#pragma once
// Small helpers shared by the files the main window is split into (frmChart*.cpp). Not for use
// outside src/mainwindow.

#include "mainwindow/ChartWindowModel.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>

namespace velmora::chartwindow {

inline const QString kTitle = QStringLiteral("Velmora");

// Why a chart whose calibration the catalogue does not give cannot be used.
inline const QString kNoCalibration = QStringLiteral(
    "The chart has no calibration in the sea area's database, so no position can be placed on it or read from it.");

// Twips at the 96-dpi scale the window was designed in.
constexpr int kTwipsPerPixel = 15;
inline int Px(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

// The least of the chart the window keeps on show, in pixels.
constexpr int kMinimumChartWidthPx = 320;
constexpr int kMinimumChartHeightPx = 240;

// A step of the load or of a handler that fails is passed over, with a note in the log; the
// next one runs.
template <typename F>
void Step(F &&step)
{
    try {
        step();
    } catch (const std::exception &failure) {
        qCWarning(lcChartWindow) << "A step of the chart window failed and was passed over:" << failure.what();
    }
}

// What a command does after the window it opened has closed.
constexpr int AfterRefresh = 1;   // redraw the chart
constexpr int AfterStatusBar = 2; // rewrite the status bar
constexpr int AfterWindSource = 4; // the Wind menu and the route's winds follow the wind source in force

inline bool On(int16_t flag)
{
    return flag != 0;
}

} // namespace velmora::chartwindow
