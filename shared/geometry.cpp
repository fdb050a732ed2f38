/*
 * Measures the distance from a point to a line and intersects lines and segments. The three
 * intersection functions take the same path: caso sorts the two directions, axis-parallel pairs
 * read the point straight from the coordinates, and geral solves the rest. They differ in what
 * follows, where dentro decides whether the point lies on the segments that count. Callers must
 * look at achouerro before using the point, because some failures leave it unwritten.
 */
#include "shared/geometry.h"

#include <algorithm>
#include <cmath>

namespace vz {

namespace {

constexpr double kEixo = 0.0001;    // a line this close to an axis is taken as parallel to it
constexpr double kFaixa = 0.00001;  // a coordinate this close to a segment end is on the segment

// The ends may come in either order. With ends 0 and 2, 2.000005 is still on the segment and
// 2.00002 is not.
bool dentro(double v, double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  return (lo < v && v < hi) || std::fabs(v - lo) < kFaixa || std::fabs(v - hi) < kFaixa;
}

enum class Caso { Nenhum, VH, HV, Geral };

// Which of the cases applies; `den` is set for the general case.
Caso caso(double dx1, double dy1, double dx2, double dy2) {
  // These tests compare coordinate differences, not angles, so length matters: two points 0.00005
  // apart in both x and y count as vertical and horizontal at once, and the order of the tests
  // below settles the case.
  const bool v1 = std::fabs(dx1) <= kEixo, h1 = std::fabs(dy1) <= kEixo;
  const bool v2 = std::fabs(dx2) <= kEixo, h2 = std::fabs(dy2) <= kEixo;
  if (v1) {
    if (v2) return Caso::Nenhum;
    if (h2) return Caso::VH;
    return Caso::Geral;
  }
  if (h1) {
    if (h2) return Caso::Nenhum;
    if (v2) return Caso::HV;
    return Caso::Geral;
  }
  return Caso::Geral;
}

// General case: false when the lines are parallel (the point is left as it was).
bool geral(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& xi,
           double& yi) {
  const double dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
  const double den = dy1 * dx2 - dy2 * dx1;
  if (den == 0.0) return false;
  // For (0,0)-(2,2) and (0,2)-(2,0), den is 8 and the sum above it is 8, so xi is 1 and yi follows
  // as 1.
  xi = (x4 * y3 * dx1 + x1 * y2 * dx2 - x2 * y1 * dx2 - x3 * y4 * dx1) / den;
  // If dx1 is zero, den is dy1 * dx2; as den is not zero, dx2 cannot be zero either and the other
  // division is valid.
  if (dx1 != 0.0) yi = y1 + (xi - x1) * dy1 / dx1;
  else yi = y3 + (xi - x3) * dy2 / dx2;
  return true;
}

double dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

void DistReta(double x1, double y1, double x2, double y2, double xp, double yp, double& d) {
  if (std::fabs(y2 - y1) < 0.00001 && std::fabs(x1 - x2) < 0.00001) {
    d = 9999.0;
    return;
  }
  // The cross product divided by the line's length: for (0,0)-(4,0) and the point (1,3) it is 12 /
  // 4 = 3. The test above keeps the length from being zero.
  d = std::fabs(xp * (y2 - y1) + yp * (x1 - x2) + (x2 * y1 - x1 * y2)) /
      std::sqrt((y2 - y1) * (y2 - y1) + (x1 - x2) * (x1 - x2));
}

void interseccaoReal(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double& xi, double& yi, int32_t& achouerro) {
  switch (caso(x2 - x1, y2 - y1, x4 - x3, y4 - y3)) {
    case Caso::Nenhum: achouerro = 999; xi = yi = 0; return;
    case Caso::VH: achouerro = 0; xi = x1; yi = y3; return;
    case Caso::HV: achouerro = 0; xi = x3; yi = y1; return;
    case Caso::Geral:
      achouerro = geral(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi) ? 0 : 999;
      return;
  }
}

void interseccaoRealReta2(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, double& xi, double& yi, double t, int32_t& achouerro) {
  switch (caso(x2 - x1, y2 - y1, x4 - x3, y4 - y3)) {
    case Caso::Nenhum: achouerro = 999; xi = yi = 0; return;
    case Caso::VH: {
      // The line is vertical and the segment horizontal, so x alone decides. With the segment from
      // 0 to 5 and t = 0.05, x1 = 5.03 gives 2 and x1 = 5.1 gives 999, leaving xi and yi
      // untouched.
      if (dentro(x1, x3, x4)) achouerro = 0;
      else if (std::min(std::fabs(x1 - std::min(x3, x4)), std::fabs(x1 - std::max(x3, x4))) <= t) achouerro = 2;
      else achouerro = 999;
      if (achouerro != 999) { xi = x1; yi = y3; }
      return;
    }
    case Caso::HV: {
      if (dentro(y1, y3, y4)) achouerro = 0;
      else if (std::min(std::fabs(y1 - std::min(y3, y4)), std::fabs(y1 - std::max(y3, y4))) <= t) achouerro = 2;
      else achouerro = 999;
      if (achouerro != 999) { xi = x3; yi = y1; }
      return;
    }
    case Caso::Geral: {
      if (!geral(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi)) { achouerro = 999; return; }
      auto perto = [t](double v, double a, double b) {
        return std::fabs(v - std::min(a, b)) <= 2 * t && std::fabs(v - std::max(a, b)) <= 2 * t;
      };
      if (!dentro(xi, x3, x4)) achouerro = perto(xi, x3, x4) ? 2 : 999;
      else if (!dentro(yi, y3, y4)) achouerro = perto(yi, y3, y4) ? 2 : 999;
      else achouerro = 0;
      return;
    }
  }
}

void interseccaoRealReta1Reta2(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& xi, double& yi, double& d1, double& d2,
                               int32_t& achouerro) {
  // Cleared first because the branches below write a code only when a test fails, and some build
  // on the value already there.
  achouerro = 0;
  auto distancias = [&] {
    d1 = std::min(dist(x1, y1, xi, yi), dist(x2, y2, xi, yi));
    d2 = std::min(dist(x3, y3, xi, yi), dist(x4, y4, xi, yi));
  };
  // Unlike the other two functions, this one also resets the point when geral finds the lines
  // parallel.
  auto nenhuma = [&] {
    achouerro = 999;
    xi = yi = 0;
    d1 = d2 = 9999.0;
  };
  switch (caso(x2 - x1, y2 - y1, x4 - x3, y4 - y3)) {
    case Caso::Nenhum: nenhuma(); return;
    case Caso::VH:
      xi = x1; yi = y3;
      if (!dentro(y3, y1, y2)) achouerro = 1;
      if (!dentro(x1, x3, x4)) {
        achouerro = (achouerro == 1) ? 3 : 2;
        d1 = d2 = 9999.0;
      } else {
        distancias();
      }
      return;
    case Caso::HV:
      xi = x3; yi = y1;
      if (!dentro(y1, y3, y4)) achouerro = 2;
      // Runs second because it reads the code just set: a 2 from segment 2 becomes 3 when segment
      // 1 is missed too.
      if (!dentro(x3, x1, x2)) achouerro = (achouerro == 2) ? 3 : 1;
      distancias();
      return;
    case Caso::Geral:
      if (!geral(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi)) { nenhuma(); return; }
      if (!dentro(xi, x1, x2) || !dentro(yi, y1, y2)) achouerro = 1;
      // The codes add up, 1 + 2 = 3 for both. Segments (0,0)-(1,1) and (3,0)-(0,3) meet at
      // (1.5,1.5), past the first only, so the result is 1.
      if (!dentro(xi, x3, x4) || !dentro(yi, y3, y4)) achouerro += 2;
      distancias();
      return;
  }
}

}  // namespace vz
