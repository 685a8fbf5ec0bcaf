#pragma once
// The Mercator ordinate of a latitude and its inverse, on the unit sphere. Two forward forms
// exist and both are kept: the stored calibration values of a chart come from the sine form,
// the row of a latitude from the log-tangent form. They agree to the last bits of a single, so
// results compared exactly must come from the same form.

namespace velmora {

// ln(tan(lat/360 * PI + PI/4)); latitude in degrees. -90 gives minus infinity.
float MercatorYByLogTan(float latitude);

// ln((1 + v) / (1 - v)) / 2 with v the sine of the absolute latitude, signed like the latitude,
// so the function is odd and exactly 0 at the equator. +-90 gives an infinite value.
float MercatorYFromLatitude(float latitude);

// (E - 1/E) / 2 with E = exp(x) held as a single.
float Sinh(float x);

// atan(Sinh(m)) in degrees.
float LatitudeFromMercatorY(float ordinate);

} // namespace velmora
