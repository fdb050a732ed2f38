/*
 * Fills the point arrays of a column record from its corners or, for a circle, from its centre and
 * diameter. The arrays are used from entry 1, while the corner arrays passed in start at 0. Each
 * Monta function clears the old points, sets the section and corner count, and then derives what
 * that section has. RefazContorno repeats only the last stage from the values already held, so it
 * suits a record whose corners or `bw` have just changed.
 */
#include "plantor/elements/GeometriaPilar.h"

#include <algorithm>
#include <iterator>

namespace vz::plantor {

namespace {

// Every entry is cleared, so a 12-vertex outline turned into a rectangle keeps no vertices beyond
// the fourth.
void limpaGeometria(TPilarPlanta& p) {
  std::fill(std::begin(p.xcalculo), std::end(p.xcalculo), 0.0);
  std::fill(std::begin(p.ycalculo), std::end(p.ycalculo), 0.0);
  std::fill(std::begin(p.xcanto), std::end(p.xcanto), 0.0);
  std::fill(std::begin(p.ycanto), std::end(p.ycanto), 0.0);
  std::fill(std::begin(p.xcontorno), std::end(p.xcontorno), 0.0);
  std::fill(std::begin(p.ycontorno), std::end(p.ycontorno), 0.0);
}

void contornoRetangulo(TPilarPlanta& p) {
  for (int i = 1; i <= 4; ++i) {
    p.xcalculo[i] = p.xcanto[i];
    p.ycalculo[i] = p.ycanto[i];
  }
  // Corners at the odd points, the midpoint of the side that follows at the even ones.
  for (int i = 1; i <= 4; ++i) {
    // The index wraps from 4 to 1, so outline point 8 is the midpoint of the side that closes the
    // rectangle.
    const int j = i % 4 + 1;
    p.xcontorno[2 * i - 1] = p.xcanto[i];
    p.ycontorno[2 * i - 1] = p.ycanto[i];
    p.xcontorno[2 * i] = (p.xcanto[i] + p.xcanto[j]) / 2;
    p.ycontorno[2 * i] = (p.ycanto[i] + p.ycanto[j]) / 2;
  }
}

void contornoCirculo(TPilarPlanta& p) {
  const double cx = p.xcanto[1], cy = p.ycanto[1];
  // `bw` is a diameter in cm, so dividing by 200 gives the radius in metres: 40 gives 0.20.
  const double R = double(p.bw) / 200.0;
  const double q = R / 1.4142135623730951;
  const double xs[9] = {0, cx, cx + q, cx + R, cx + q, cx, cx - q, cx - R, cx - q};
  const double ys[9] = {0, cy - R, cy - q, cy, cy + q, cy + R, cy + q, cy, cy - q};
  for (int i = 1; i <= 8; ++i) {
    p.xcontorno[i] = xs[i];
    p.ycontorno[i] = ys[i];
  }
  const double xc[5] = {0, cx + q, cx + q, cx - q, cx - q};
  const double yc[5] = {0, cy - q, cy + q, cy + q, cy - q};
  for (int i = 1; i <= 4; ++i) {
    p.xcalculo[i] = xc[i];
    p.ycalculo[i] = yc[i];
  }
}

}  // namespace

void MontaRetangulo(TPilarPlanta& p, double x1, double y1, double ux, double uy, double Lx, double Ly) {
  const double dx = uy, dy = -ux;
  // With P1 (0, 3), u (1, 0), Lx 0.4 and Ly 0.2, d is (0, -1) and the corners are (0, 3), (0.4,
  // 3), (0.4, 2.8) and (0, 2.8).
  const double xs[4] = {x1, x1 + Lx * ux, x1 + Lx * ux + Ly * dx, x1 + Ly * dx};
  const double ys[4] = {y1, y1 + Lx * uy, y1 + Lx * uy + Ly * dy, y1 + Ly * dy};
  MontaRetanguloDeCantos(p, xs, ys);
}

void MontaRetanguloDeCantos(TPilarPlanta& p, const double x[4], const double y[4]) {
  // The record is cleared before `x` and `y` are read, so they must not point into its own arrays.
  // The same holds in MontaContorno.
  limpaGeometria(p);
  p.secao = kSecaoRetangulo;
  p.numerocantos = 4;
  for (int i = 1; i <= 4; ++i) {
    p.xcanto[i] = x[i - 1];
    p.ycanto[i] = y[i - 1];
  }
  contornoRetangulo(p);
}

void MontaCirculo(TPilarPlanta& p, double cx, double cy, float bw) {
  limpaGeometria(p);
  p.secao = kSecaoCirculo;
  p.numerocantos = 0;
  p.bw = bw;
  p.h = 0;
  p.xcanto[1] = cx;
  p.ycanto[1] = cy;
  contornoCirculo(p);
}

bool MontaContorno(TPilarPlanta& p, int32_t n, const double* x, const double* y) {
  int32_t secao;
  switch (n) {
    case 6: secao = kSecaoContorno6; break;
    case 8: secao = kSecaoContorno8; break;
    case 12: secao = kSecaoContorno12; break;
    default: return false;
  }
  limpaGeometria(p);
  p.secao = secao;
  p.numerocantos = n;
  for (int i = 1; i <= n; ++i) {
    p.xcanto[i] = x[i - 1];
    p.ycanto[i] = y[i - 1];
  }
  return true;
}

void RefazContorno(TPilarPlanta& p) {
  if (p.secao == kSecaoRetangulo) {
    contornoRetangulo(p);
  } else if (p.secao == kSecaoCirculo) {
    contornoCirculo(p);
  }
}

}  // namespace vz::plantor
