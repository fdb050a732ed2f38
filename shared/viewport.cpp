/*
 * Derives metres per pixel; InitUniverso must run before SetUniverso, which divides by the canvas
 * size.
 */
#include "shared/viewport.h"

#include <cmath>

namespace vz {

bool Viewport::SetUniverso(double x0, double y0, double x1, double y1) {
  if (x0 > x1 || std::fabs(x1 - x0) < 0.00001 || y0 > y1 || std::fabs(y1 - y0) < 0.00001) return false;
  XUMIN = x0;
  YUMIN = y0;
  XUMAX = x1;
  YUMAX = y1;
  Delta_RUx = x1 - x0;
  Delta_RUy = y1 - y0;
  // 20 m over 800 pixels gives 0.025.
  Ux = Delta_RUx / Delta_Rx;
  Uy = Delta_RUy / Delta_Ry;
  return true;
}

void Viewport::InitUniverso(int32_t w, int32_t h) {
  R_max = w;
  // Shifts the y conversions at once, while Uy keeps its old scale.
  R_may = h;
  Delta_Rx = w;
  Delta_Ry = h;
}

}  // namespace vz
