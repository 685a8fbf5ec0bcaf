#pragma once
// How close an AIS target will come to the own boat, and when, if both keep their course and
// speed: relative motion on a flat plane in nautical miles and knots.

namespace velmora {

struct ClosestApproach {
    double Distance = 0; // nautical miles; -12 when the target is not closing
    float Time = 0;      // hours from now; -1 when the target is not closing
};

// Own position, speed (knots) and course (degrees true), then the target's. A target that is
// not closing (moving away, keeping its distance, or at the own position) gives -12 and -1.
ClosestApproach ComputeCPA(float ownLat, float ownLon, float ownSpeed, float ownCourse, float targetLat,
                           float targetLon, float targetSpeed, float targetCourse);

} // namespace velmora
