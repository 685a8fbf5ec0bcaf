#pragma once
// The routines the polar plot window and the polar editor share: the true wind angle of a
// heading, the curve loaders that copy one boat-speed column of the selected set-up into
// PolarCurveArray, the reading of a point of a polar diagram, and the snapping of an angle to a
// table row.

#include "wind/PolarDatabase.h"

#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// The true wind angle of a heading, 0 to 180 degrees, and whether the wind comes over the
// starboard side (it lies less than 180 degrees clockwise of the heading). Callers turn the
// side into a tack: 2 starboard tack, 1 port tack.
struct WindAngle {
    float angle = 0;
    bool starboard = false;
};
// Wind direction (where it comes from) and heading in degrees true, normally 0 to 360. For a
// pair outside that range the angle is `previousAngle` and the side port, as the table of
// quadrants has no answer for them.
WindAngle RelativeWindAngle(float windDirection, float heading, float previousAngle = 0);

// The name of the boat-speed column of a true wind speed of 0, 2 ... 30 knots, in the case the
// table has always used (Wind0kn, wind2kn ... wind10kn, Wind12kn, wind14kn ... wind20kn,
// Wind22kn ... Wind30kn).
QString PolarColumnName(int windKnots);

// One boat-speed curve copied out of the polar table for drawing: element (1, r) is the true
// wind angle and (2, r) the boat speed (knots; -99 where the cell holds no value) of row r of the
// table, r from 1 to 35. A load writes the table's rows only; rows above stay as an earlier load
// left them, so `loadedRows` tells how many rows belong to the curve just loaded.
struct PolarCurve {
    static constexpr int kRows = 35;
    std::array<std::array<float, kRows + 1>, 3> values{};
    int loadedRows = 0;
};
PolarCurve &PolarCurveArray();

// The boat speed marking a cell without a readable value.
inline constexpr float kNoPolarSpeed = -99.0f;

// Copies the windangle column and the boat-speed column of `windKnots` (2 to 30) into the curve
// and returns the column's largest speed (-1 when no cell holds one). The recordset is left after
// its last row. Never reports: a cell without value gives -99 for the speed and repeats the
// previous row's angle. A table of more than 35 rows stores 35, but every row counts toward the
// maximum. Nothing changes when the recordset is not open.
float LoadPolarCurve(PolarSetUpRecordset &polar, int windKnots, PolarCurve &curve = PolarCurveArray());
inline float LoadPolarCurve2kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 2); }
inline float LoadPolarCurve4kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 4); }
inline float LoadPolarCurve6kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 6); }
inline float LoadPolarCurve8kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 8); }
inline float LoadPolarCurve10kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 10); }
inline float LoadPolarCurve12kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 12); }
inline float LoadPolarCurve14kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 14); }
inline float LoadPolarCurve16kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 16); }
inline float LoadPolarCurve18kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 18); }
inline float LoadPolarCurve20kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 20); }
inline float LoadPolarCurve22kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 22); }
inline float LoadPolarCurve24kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 24); }
inline float LoadPolarCurve26kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 26); }
inline float LoadPolarCurve28kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 28); }
inline float LoadPolarCurve30kn(PolarSetUpRecordset &p) { return LoadPolarCurve(p, 30); }

// A cell of a polar table as the curves read it: its text's leading number ("." as decimal
// point; text without one reads 0). Nothing when the row or column does not exist or the cell is
// NULL. `hadDigits` tells whether the text began with a number at all.
std::optional<float> PolarCellNumber(const PolarSetUpRecordset &polar, int row, const QString &column,
                                     bool *hadDigits = nullptr);

// A point of a polar diagram relative to its pole: `up` along the 0-degree direction, `right`
// along the 90-degree direction. The radius is in the units of the inputs; the angle runs from
// 0 (up) through 90 (right) to 180 (down), negative or beyond 180 left of the pole.
struct PolarPoint {
    float radius = 0;
    float angle = 0; // degrees
};
PolarPoint PolarFromXY(float up, float right);

// The read-out of a point (x right, y down) of a polar diagram whose pole is (0, 0) and whose
// knot is 10 units: "Boat Speed=6.2 kn", a line break, "Wind Angle=45°" (whole degrees, at
// least two digits). "." in every locale.
QString PolarCursorText(float x, float y);

// The read-out of a point of a graph of boat speed against true wind angle:
// "Cursor Position - Angle Axis 90°  Boat Axis = 6.0".
QString SpeedVsAngleCursorText(float angle, float speed);

// The table row angle (30 to 180 in steps of 5) nearest an angle, halves going to the lower row;
// `rowAngle` is left as it was for an angle below 0 or above 180.5.
void SnapWindAngle(float angle, float &rowAngle);

// The top of a speed-versus-angle graph for a column's largest speed: 10 up to 8 knots (from -1,
// the maximum of a column without readable speeds), 15 up to 13, 20 up to 17, else 30.
float SpeedGraphTop(float maxSpeed);

// Raises `scale` to the largest boat speed of the last row whose windangle, cut to a whole
// number, equals `angle` (the first row when none does; the 14-knot column is not looked at),
// moves the recordset to that row, and then replaces `scale` by a graph top: 10 for 0 to 8, 15
// up to 13, 20 up to 17, else 30.
void SpeedScaleAtAngle(PolarSetUpRecordset &polar, int16_t angle, float &scale);

// The wind speed option (1 to 14: 2 to 28 knots) that the polar plot window selects for the
// entered true wind speed, or 0 ("No Plot") for a speed outside its bands.
int PolarPlotOptionForWindSpeed(float trueWindSpeed);

} // namespace velmora
