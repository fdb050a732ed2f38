#include "colunex/engine/geometry.h"

#include "shared/checked.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vz::colunex {

namespace {

double comprimento(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// A real coordinate truncated to whole mm; false beyond the 32-bit range.
bool truncaMm(double v, int32_t& out) {
  if (!std::isfinite(v)) return false;
  double t = std::trunc(v);
  if (t < double(std::numeric_limits<int32_t>::min()) || t > double(std::numeric_limits<int32_t>::max()))
    return false;
  out = static_cast<int32_t>(t);
  return true;
}

}  // namespace

// Differences of coordinates are taken in double: exact for any two 32-bit
// values, where a 32-bit subtraction of far-apart ones would overflow.
bool intersecc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
               int32_t& x, int32_t& y) {
  const double D = (double(y2) - y1) * (double(x4) - x3) - (double(y4) - y3) * (double(x2) - x1);
  if (D == 0.0) return false;
  const double c1 = double(x1) * double(y2) - double(x2) * double(y1);
  const double c2 = double(x3) * double(y4) - double(x4) * double(y3);
  int32_t xi = 0, yi = 0;
  if (!truncaMm((c1 * (double(x4) - x3) - c2 * (double(x2) - x1)) / D, xi)) return false;
  // y from the integer x, on the first line unless it is vertical.
  double yr = (x2 != x1) ? (double(xi) - x1) * (double(y2) - y1) / (double(x2) - x1) + double(y1)
                         : (double(xi) - x3) * (double(y4) - y3) / (double(x4) - x3) + double(y3);
  if (!truncaMm(yr, yi)) return false;
  x = xi;
  y = yi;
  return true;
}

double Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
  const double l = comprimento(double(x2) - x1, double(y2) - y1);
  if (l == 0.0) return 0.0;
  return std::abs((double(y2) - y1) * px + (double(x1) - x2) * py + (double(x2) * y1 - double(x1) * y2)) / l;
}

void DistReta(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t& d) {
  d = truncaSatura(Dist(x1, y1, x2, y2, px, py));
}

float DistRetaf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
  const double l = comprimento(double(x2) - x1, double(y2) - y1);
  if (l == 0.0) return 0.0f;
  return static_cast<float>(((double(y2) - y1) * px + (double(x1) - x2) * py + (double(x2) * y1 - double(x1) * y2)) / l);
}

void Paralela(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float d, float& ox, float& oy) {
  const double l = comprimento(double(x2) - x1, double(y2) - y1);
  if (l == 0.0) {
    ox = oy = 0.0f;
    return;
  }
  const double f = 10.0 * d;
  ox = static_cast<float>(std::abs((double(y2) - y1) * f / l));
  oy = static_cast<float>(std::abs((double(x2) - x1) * f / l));
  if (y2 > y1) ox = -ox;
}

void CentroGravidade(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                     double& area, int32_t& xc, int32_t& yc) {
  const double lado = comprimento(double(x2) - x1, double(y2) - y1);
  area = (x3 == x4 && y3 == y4) ? 0.0 : lado * Dist(x3, y3, x4, y4, x1, y1);
  // Centre: crossing of the two diagonals P1-P4 and P2-P3.
  if (!intersecc(x1, y1, x4, y4, x2, y2, x3, y3, xc, yc)) xc = yc = 0;
}

void CALCULAI0XI0Y(int32_t, int32_t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4, double& Ia, double& Ib) {
  const double s = comprimento(double(x4) - x2, double(y4) - y2);
  const double t = (x1 == x3 && y1 == y3) ? 0.0 : Dist(x1, y1, x3, y3, x2, y2);
  Ia = t * t * t * s / 12.0;
  Ib = s * s * s * t / 12.0;
}

std::string VerificaSecaoTexto(int32_t tipo, float bw, float h, float blinha, float hlinha) {
  switch (tipo) {
    case kSecaoRetangular:
      if (bw <= 0 || h <= 0) return "Bw e H devem ser Maiores que ZERO";
      if (bw > h) return "Bw deve menor que H";
      if (blinha != 0 || hlinha != 0) return "H' e Bw' devem iguais a ZERO";
      return {};
    case kSecaoCircular:
      if (bw <= 0) return "Diâmetro menor ou igual a ZERO";
      if (h != 0 || blinha != 0 || hlinha != 0) return "H e H' e Bw' devem iguais a ZERO";
      return {};
    case kSecaoL:
    case kSecaoT:
    case kSecaoDuploT:
      if (bw <= 0 || h <= 0 || blinha <= 0 || hlinha <= 0) return "Bw, H, Bw' e H' devem ser Maiores que ZERO";
      if (bw >= blinha) return "Bw' deve maior que Bw";
      if (h >= hlinha) return "H' deve maior que H";
      return {};
    default:
      return {};
  }
}

namespace {

struct Reta {
  int32_t x1, y1, x2, y2;
};

struct Desloc {
  float x, y;
};

// The line p -> q moved by the offset o, its end points truncated to whole mm
// (the offsets are single precision, as the outline has always been built).
Reta desloca(PontoMm p, PontoMm q, Desloc o) {
  auto t = [](int32_t c, float d) { return truncaSatura(static_cast<float>(c) + d); };
  return {t(p.x, o.x), t(p.y, o.y), t(q.x, o.x), t(q.y, o.y)};
}

Desloc negado(Desloc o) { return {-o.x, -o.y}; }

bool cruza(const Reta& r, const Reta& s, int32_t& x, int32_t& y) {
  return intersecc(r.x1, r.y1, r.x2, r.y2, s.x1, s.y1, s.x2, s.y2, x, y);
}

// Squared distance of vertices i and j, in double: exact up to 2^53 (any
// section's), where 64-bit squares of far-apart points would overflow.
float dist2(const PoligonoSecao& p, int i, int j) {
  const double dx = double(p.x[i]) - p.x[j], dy = double(p.y[i]) - p.y[j];
  return static_cast<float>(dx * dx + dy * dy);
}

void troca(PoligonoSecao& p, int i, int j) {
  std::swap(p.x[i], p.x[j]);
  std::swap(p.y[i], p.y[j]);
}

void iguala(PoligonoSecao& p, int i, int j) {
  p.x[i] = p.x[j];
  p.y[i] = p.y[j];
}

// Sum of the truncated distances of two points from the line through vertices i and j.
int64_t somaDist(const PoligonoSecao& p, int i, int j, PontoMm a, PontoMm b) {
  auto d = [&](PontoMm q) { return int64_t(std::trunc(Dist(p.x[i], p.y[i], p.x[j], p.y[j], q.x, q.y))); };
  return d(a) + d(b);
}

}  // namespace

bool ConstroiPoligono(const SecaoDimensoes& s, PontoMm no, PontoMm a, PontoMm b, PoligonoSecao& p) {
  // Outer dimensions across (K) and along (L) the reference bar.
  double K = s.blinha, L = s.hlinha;
  switch (s.tipo) {
    case kSecaoRetangular: K = s.bw; L = s.h; break;
    case kSecaoL: K = 2 * s.blinha - s.bw; L = 2 * s.hlinha - s.h; break;
    case kSecaoT: K = s.blinha; L = 2 * s.hlinha - s.h; break;
    default: break;
  }
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  const double l = comprimento(double(dx), double(dy));
  if (l == 0.0) return false;
  // Offsets across the bar: along its left normal.
  auto n = [&](double D) {
    const float f = static_cast<float>(D * 0.5 * 10.0 / l);
    return Desloc{f * static_cast<float>(-dy), f * static_cast<float>(dx)};
  };
  // The perpendicular through the node: R is the far end turned by a quarter.
  const PontoMm q = (a == no) ? b : a;
  // (In 64 bits, held to the 32-bit range: far-apart points of a damaged
  // file would overflow a 32-bit sum.)
  const int64_t ac = int64_t(q.x) - no.x, ad = int64_t(q.y) - no.y;
  const PontoMm r = (ac <= 0 && ad > 0) ? PontoMm{satura64(no.x + ad), satura64(no.y - ac)}
                                        : PontoMm{satura64(no.x - ad), satura64(no.y + ac)};
  PontoMm f = no, g = r;
  if (g.x < f.x || (g.x == f.x && g.y < f.y)) std::swap(f, g);
  const int64_t ex = int64_t(g.x) - f.x, ey = int64_t(g.y) - f.y;
  const double m = comprimento(double(ex), double(ey));
  if (m == 0.0) return false;
  auto pp = [&](double D) {
    const float k = static_cast<float>(D * 0.5 * 10.0 / m);
    return Desloc{k * static_cast<float>(-ey), k * static_cast<float>(ex)};
  };
  const Desloc nbw = n(s.bw), nK = n(K), ph = pp(s.h), pL = pp(L);
  const Reta L1p = desloca(a, b, nbw), L1m = desloca(a, b, negado(nbw));
  const Reta LKp = desloca(a, b, nK), LKm = desloca(a, b, negado(nK));
  const Reta Pp = desloca(f, g, ph), Pm = desloca(f, g, negado(ph));
  const Reta PLp = desloca(f, g, pL), PLm = desloca(f, g, negado(pL));

  struct Cruzamento {
    int v;
    const Reta* r1;
    const Reta* r2;
  };
  const Cruzamento ordem[12] = {{1, &L1p, &Pp},  {2, &L1m, &Pp},  {4, &L1m, &Pm},  {3, &L1p, &Pm},
                                {5, &LKm, &Pp},  {6, &LKm, &Pm},  {7, &PLp, &L1p}, {8, &PLp, &L1m},
                                {9, &LKp, &Pp},  {10, &LKp, &Pm}, {11, &PLm, &L1p}, {12, &PLm, &L1m}};
  PoligonoSecao v;
  for (const auto& c : ordem)
    if (!cruza(*c.r1, *c.r2, v.x[c.v], v.y[c.v])) return false;

  // Outer vertices on the right side of the core.
  if (!(dist2(v, 6, 3) > dist2(v, 6, 4))) {
    troca(v, 6, 10);
    troca(v, 5, 9);
  }
  if (!(dist2(v, 12, 4) > dist2(v, 12, 2))) {
    troca(v, 12, 8);
    troca(v, 11, 7);
  }
  if (s.tipo == kSecaoL || s.tipo == kSecaoT) {
    // Keep the arm along the bar that lies on the side of the bar (its far end).
    if (somaDist(v, 7, 8, a, b) < somaDist(v, 11, 12, a, b)) {
      iguala(v, 11, 1);
      iguala(v, 12, 2);
    } else {
      iguala(v, 7, 3);
      iguala(v, 8, 4);
    }
  }
  if (s.tipo == kSecaoL) {
    // Keep the arm across the bar on the side of R.
    if (somaDist(v, 5, 6, f, g) < somaDist(v, 9, 10, f, g)) {
      iguala(v, 9, 1);
      iguala(v, 10, 3);
    } else {
      iguala(v, 5, 2);
      iguala(v, 6, 4);
    }
  }
  p = v;
  return true;
}

namespace {

PropriedadesSecao completa(PropriedadesSecao r, float peDireito, float flambagem) {
  const float prod = r.Area * peDireito;
  r.Volume = static_cast<float>(std::ceil(prod) / 10000.0);
  if (r.Area > 0.0f && r.Inercia > 0.0f)
    r.Lambda = static_cast<float>(double(flambagem) * 100.0 / std::sqrt(double(r.Inercia / r.Area)));
  else
    r.Lambda = kLambdaSemSecao;
  return r;
}

}  // namespace

PropriedadesSecao PropriedadesCirculo(float D, float peDireito, float flambagem) {
  PropriedadesSecao r;
  const double d = D;
  const double a0 = 3.1416 * d * d * 0.25;
  r.Area = static_cast<float>(std::ceil(100.0 * a0) / 100.0);
  r.Inercia = static_cast<float>(3.1416 * d * d * d * d * 0.015625);
  return completa(r, peDireito, flambagem);
}

PropriedadesSecao PropriedadesPoligono(const PoligonoSecao& rel, PontoMm, float peDireito, float flambagem) {
  // The five rectangles of the outline: core, arm along the bar on the V3/V4 side,
  // arms across the bar, arm along the bar on the V1/V2 side.
  static constexpr int kRet[5][4] = {{1, 2, 3, 4}, {3, 4, 7, 8}, {2, 5, 4, 6}, {9, 1, 10, 3}, {11, 12, 1, 2}};
  // Area and inertia about the section's own centroid do not depend on where
  // the section stands, so they are worked from the vertices relative to the
  // node, never from plan positions: far from the plan's origin the products
  // of positions lose millimetres, and whole-millimetre centres cut toward
  // zero move with the sign of the position. Centres and centroid are kept
  // unrounded, so the figures are the hand calculation's wherever it sits.
  const std::array<int32_t, 13>& X = rel.x;
  const std::array<int32_t, 13>& Y = rel.y;
  double A[5], Ixp[5], Iyp[5], Ixyp[5], xc[5], yc[5];
  double E = 0, Sx = 0, Sy = 0;
  for (int k = 0; k < 5; ++k) {
    const int* v = kRet[k];
    const double x1 = X[v[0]], y1 = Y[v[0]], x2 = X[v[1]], y2 = Y[v[1]], x3 = X[v[2]], y3 = Y[v[2]], x4 = X[v[3]],
                 y4 = Y[v[3]];
    const double lado = comprimento(x2 - x1, y2 - y1);
    A[k] = (x3 == x4 && y3 == y4) ? 0.0 : lado * Dist(X[v[2]], Y[v[2]], X[v[3]], Y[v[3]], X[v[0]], Y[v[0]]);
    // Centre: crossing of the diagonals 1-4 and 2-3 (a rectangle without
    // area has none that counts: the mean of its corners).
    const double dx1 = x4 - x1, dy1 = y4 - y1, dx2 = x3 - x2, dy2 = y3 - y2;
    const double D = dx1 * dy2 - dy1 * dx2;
    if (D != 0.0) {
      const double t = ((x2 - x1) * dy2 - (y2 - y1) * dx2) / D;
      xc[k] = x1 + t * dx1;
      yc[k] = y1 + t * dy1;
    } else {
      xc[k] = (x1 + x2 + x3 + x4) / 4.0;
      yc[k] = (y1 + y2 + y3 + y4) / 4.0;
    }
    double Ia = 0, Ib = 0;
    CALCULAI0XI0Y(0, 0, X[v[0]], Y[v[0]], X[v[1]], Y[v[1]], X[v[2]], Y[v[2]], X[v[3]], Y[v[3]], Ia, Ib);
    // Ia is taken about the rectangle's side P2-P4, which runs along the reference
    // bar; turn both own moments onto axes parallel to x and y before adding them,
    // so that a section on a bar that is not along x keeps its true inertia.
    const double ux = x4 - x2, uy = y4 - y2;
    const double lu = comprimento(ux, uy);
    const double c = lu > 0 ? ux / lu : 1.0, s = lu > 0 ? uy / lu : 0.0;
    Ixp[k] = Ia * c * c + Ib * s * s;
    Iyp[k] = Ia * s * s + Ib * c * c;
    Ixyp[k] = (Ib - Ia) * s * c;
    E += A[k];
    Sx += A[k] * xc[k];
    Sy += A[k] * yc[k];
  }
  PropriedadesSecao r;
  if (E <= 0.0) return completa(r, peDireito, flambagem);
  const double xg = Sx / E, yg = Sy / E;
  double Ix = 0, Iy = 0, Ixy = 0;
  for (int k = 0; k < 5; ++k) {
    Ix += Ixp[k] + A[k] * (yc[k] - yg) * (yc[k] - yg);
    Iy += Iyp[k] + A[k] * (xc[k] - xg) * (xc[k] - xg);
    Ixy += Ixyp[k] + A[k] * (xc[k] - xg) * (yc[k] - yg);
  }
  double th = 0.0;
  if (Iy == Ix) th = 1.5708;
  else if (Ixy != 0.0) th = std::atan(2.0 * Ixy / (Iy - Ix));
  const double Ith = ((Ix - Iy) * std::cos(th) - 2.0 * Ixy * std::sin(th) + Ix + Iy) * 0.5;
  const double outro = Ix + Iy - Ith;
  r.Inercia = static_cast<float>(static_cast<float>(std::min(Ith, outro)) / 10000.0);
  r.Area = static_cast<float>(std::ceil(E) / 100.0);
  return completa(r, peDireito, flambagem);
}

}  // namespace vz::colunex
