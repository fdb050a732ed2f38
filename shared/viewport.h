#pragma once
// The world window shown on a canvas: world coordinates in metres with y up,
// pixels with y down. The two axes scale independently.
#include <cstdint>
#include <limits>

#include "shared/checked.h"

namespace vz {

struct Viewport {
  double XUMIN = 0, YUMIN = 0, XUMAX = 0, YUMAX = 0;
  double Delta_RUx = 0, Delta_RUy = 0;
  double R_max = 0, R_may = 0;
  double Delta_Rx = 0, Delta_Ry = 0;
  double Ux = 0, Uy = 0;  // metres per pixel
  int32_t xcliente = 0, ycliente = 0;

  double Xtela(double px) const { return px * Ux + XUMIN; }
  double Ytela(double py) const { return (R_may - py) * Uy + YUMIN; }
  // Inline: the plan renderer converts every point of a floor on every redraw.
  int32_t Xuniv(double x) const { return toPixel((x - XUMIN) / Ux + xcliente); }
  int32_t Yuniv(double y) const { return toPixel(R_may - (y - YUMIN) / Uy + ycliente); }

  // Sets the world window; a reversed or empty (below 0.00001) range changes
  // nothing. Returns whether the window was taken.
  bool SetUniverso(double x0, double y0, double x1, double y1);
  // Sets the canvas size; the window is not rescaled until SetUniverso.
  void InitUniverso(int32_t w, int32_t h);

 private:
  // Pixel coordinates far outside any canvas are held at the pixel limit, so
  // a huge zoom or a point at 1e12 m never overflows the conversion nor the
  // offsets the renderers add to a pixel.
  static int32_t toPixel(double v) { return pixelSatura(v); }
};

}  // namespace vz
