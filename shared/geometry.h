#pragma once
// Plane geometry of the plan editor, in world coordinates (metres). The
// intersection helpers report their outcome in `achouerro`:
//   0   the intersection lies on every segment tested
//   1   outside the first segment          (two segments)
//   2   outside the second segment         (two segments);
//       outside it but within the tolerance (line and segment)
//   3   outside both segments              (two segments)
//   999 no intersection (for line and segment also: beyond the tolerance)
#include <cstdint>

namespace vz {

// Distance of (xp, yp) from the infinite line through (x1, y1)-(x2, y2);
// 9999.0 when the two points coincide.
void DistReta(double x1, double y1, double x2, double y2, double xp, double yp, double& d);

// Two infinite lines.
void interseccaoReal(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double& xi, double& yi, int32_t& achouerro);

// Infinite line 1 and segment 2, accepting points within `t` of the segment.
void interseccaoRealReta2(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, double& xi, double& yi, double t, int32_t& achouerro);

// Two segments; d1 and d2 the distances from the intersection to the nearer
// end of segment 1 and of segment 2.
void interseccaoRealReta1Reta2(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& xi, double& yi, double& d1, double& d2,
                               int32_t& achouerro);

}  // namespace vz
