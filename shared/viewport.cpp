#include "shared/viewport.h"

#include <cmath>
#include <limits>

namespace vz {

namespace {
// Pixel coordinates far outside any canvas are held at the int range, so a
// huge zoom never overflows the conversion.
int32_t toPixel(double v) {
  if (!(v == v)) return 0;
  const double f = std::floor(v);
  if (f >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (f <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(f);
}
}  // namespace

int32_t Viewport::Xuniv(double x) const { return toPixel((x - XUMIN) / Ux + xcliente); }
int32_t Viewport::Yuniv(double y) const { return toPixel(R_may - (y - YUMIN) / Uy + ycliente); }

bool Viewport::SetUniverso(double x0, double y0, double x1, double y1) {
  if (x0 > x1 || std::fabs(x1 - x0) < 0.00001 || y0 > y1 || std::fabs(y1 - y0) < 0.00001) return false;
  XUMIN = x0;
  YUMIN = y0;
  XUMAX = x1;
  YUMAX = y1;
  Delta_RUx = x1 - x0;
  Delta_RUy = y1 - y0;
  Ux = Delta_RUx / Delta_Rx;
  Uy = Delta_RUy / Delta_Ry;
  return true;
}

void Viewport::InitUniverso(int32_t w, int32_t h) {
  R_max = w;
  R_may = h;
  Delta_Rx = w;
  Delta_Ry = h;
}

}  // namespace vz
