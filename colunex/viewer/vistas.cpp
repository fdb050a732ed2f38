/*
 * Maps a rectangular window of world coordinates onto a pixel canvas and back, and moves that
 * window for zooming, fitting and panning. The canvas size has to be set first, because a window
 * is refused while the canvas is empty. Each view tool reads the current window, works out new
 * corners and passes them to SetUniverso, where the window and its scale change together or not at
 * all. The remaining functions size and build labels, pick the nearest column and count the steps
 * to it.
 */
#include "colunex/viewer/vistas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/textio.h"

namespace vz::colunex {

namespace {

// A double held inside the int range (a huge zoom never overflows).
int32_t paraInt(double v) {
  // NaN is the one value unequal to itself; it and the range limits are caught first because
  // casting such doubles to int is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

int32_t piso(double v) { return paraInt(std::floor(v)); }

}  // namespace

// Ux and Uy keep their old values until the next accepted SetUniverso.
void UniversoPixel::InitUniverso(int32_t w, int32_t h) {
  R_max = Delta_Rx = w;
  R_may = Delta_Ry = h;
}

bool UniversoPixel::SetUniverso(double x0, double y0, double x1, double y1) {
  // The negated comparisons also reject NaN, and returning before any assignment keeps the
  // previous window intact.
  if (!(x0 < x1) || !(y0 < y1) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) ||
      !std::isfinite(y1) || Delta_Rx <= 0 || Delta_Ry <= 0)
    return false;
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

int32_t UniversoPixel::Xuniv(double x) const { return Ux > 0 ? piso(xcliente + (x - XUMIN) / Ux) : 0; }
// Pixel rows grow downward, so y is flipped: with R_may 600, Uy 10, YUMIN 0 and ycliente 0, y =
// 1000 gives row 500.
int32_t UniversoPixel::Yuniv(double y) const { return Uy > 0 ? piso(ycliente + R_may - (y - YUMIN) / Uy) : 0; }
int32_t UniversoPixel::Xtela(double px) const { return piso(std::trunc(px) * Ux + XUMIN); }
int32_t UniversoPixel::Ytela(double py) const { return piso(std::trunc(R_may - std::trunc(py)) * Uy + YUMIN); }

void ZoomMaisPlanta(UniversoPixel& u, int32_t Limitexdes, int32_t Limiteydes) {
  const double dx = u.Delta_RUx / u.DeltaZoomINOUT, dy = u.Delta_RUy / u.DeltaZoomINOUT;
  double ymax = std::trunc(u.YUMAX - dy), ymin = std::trunc(u.YUMIN + dy);
  if (ymax > Limiteydes) {
    ymax = Limiteydes;
    ymin = double(Limiteydes) - 25;
  }
  double xmax = std::trunc(u.XUMAX - dx), xmin = std::trunc(u.XUMIN + dx);
  if (xmax > Limitexdes) {
    xmax = Limitexdes;
    xmin = double(Limitexdes) - 25;
  }
  u.SetUniverso(xmin, ymin, xmax, ymax);
}

void ZoomMaisDesenho(UniversoPixel& u) {
  const double d = u.Delta_RUx / u.DeltaZoomINOUT, e = u.Delta_RUy / u.DeltaZoomINOUT;
  // Truncation ends the zooming: 0..2 becomes 0..1, then 0..1 would become 0..0, which SetUniverso
  // refuses.
  u.SetUniverso(std::trunc(u.XUMIN + d), std::trunc(u.YUMIN + e), std::trunc(u.XUMAX - d), std::trunc(u.YUMAX - e));
}

void ZoomMenos(UniversoPixel& u) {
  const double d = u.Delta_RUx / u.DeltaZoomINOUT, e = u.Delta_RUy / u.DeltaZoomINOUT;
  // Not the inverse of zooming in, since the eighth is taken from the current width: 800 shrinks
  // to 600, then grows to 750.
  u.SetUniverso(u.XUMIN - d, u.YUMIN - e, u.XUMAX + d, u.YUMAX + e);
}

void Ajusta(UniversoPixel& u, int32_t Limitex, int32_t Limitey) {
  if (Limitex > 0 && Limitey > 0) u.SetUniverso(0, 0, Limitex, Limitey);
}

void ZoomNoPonto(UniversoPixel& u, double px, double py) {
  // The centre must be converted before SetUniverso replaces the scale.
  const double cx = u.Xtela(px), cy = u.Ytela(py);
  const double d = u.Delta_RUx / u.DeltaZoomINOUT, e = u.Delta_RUy / u.DeltaZoomINOUT;
  u.SetUniverso(cx - d, cy - e, cx + d, cy + e);
}

bool ZoomJanela(UniversoPixel& u, double px1, double py1, double px2, double py2) {
  const double x1 = u.Xtela(px1), y1 = u.Ytela(py1), x2 = u.Xtela(px2), y2 = u.Ytela(py2);
  // Since Ytela flips rows, the first press must have the larger pixel row.
  if (!(x1 < x2 && y1 < y2)) return false;
  return u.SetUniverso(x1, y1, x2, y2);
}

int PassoMove(UniversoPixel& u, EstadoMove& m, double X, double Y) {
  if (!m.movedinamico) return 0;
  int passos = 0;
  const double dY = Y - m.PosMousey, dX = X - m.PosMousex;
  const double p = u.Delta_RUx / u.DeltaZoom, q = u.Delta_RUy / u.DeltaZoom;
  if (dY < -10 || dY > 10) {
    // Disarming makes later calls return 0 until the caller arms the move again.
    m.movedinamico = false;
    const double s = dY < -10 ? -q : q;
    if (u.XUMIN < u.XUMAX) u.SetUniverso(u.XUMIN, u.YUMIN + s, u.XUMAX, u.YUMAX + s);
    ++passos;
  }
  if (dX > 10 || dX < -10) {
    m.movedinamico = false;
    const double s = dX > 10 ? -p : p;
    double t = 0;
    // A vertical pull between 5 and 10, too small for the block above, still turns a sideways step
    // into a diagonal one.
    if (dY < -5) t = -q;
    else if (dY > 5) t = q;
    u.SetUniverso(u.XUMIN + s, u.YUMIN + t, u.XUMAX + s, u.YUMAX + t);
    ++passos;
  }
  return passos;
}

double TamanhoRotuloPlanta(double Ux) {
  double t = Ux > 0 ? std::min(20.0, 20.0 / Ux) : 20.0;
  // Results stay within 8 to 20: Ux 5 gives 4, raised to 8; Ux 12.5 gives 1.6, scaled to 16.
  if (t < 2) t *= 10;
  if (t < 8) t = 8;
  return t;
}

double TamanhoFonteDesenho(double Ux1, bool elemento) {
  double s = Ux1 > 0 ? 30.0 / Ux1 : 30.0;
  // For Ux1 = 20 the size 1.5 becomes 12 on elements and 3 otherwise; Ux1 = 40 gives 0.75, then
  // 7.5.
  if (s < 1) s *= 10;
  else if (s < 2) s *= elemento ? 8 : 2;
  return s;
}

std::string RotuloBarra(const TBarraCalculo& b, int32_t i, const ChavesRotulo& k) {
  // A zero slab or beam number drops its part, so the label may be empty.
  std::string t;
  if (k.barras) t += cformat("B%d", i);
  if (k.bordos && b.Laje1 != 0) t += cformat(" [L%d,%d]", b.Laje1, b.LadoLaje1);
  if (k.bordos && b.Laje2 != 0) t += cformat("<->[L%d,%d]", b.Laje2, b.LadoLaje2);
  if (k.vigas && b.IndiceViga != 0) t += cformat(" V%d[%d]", b.IndiceViga, b.NumeroViga);
  return t;
}

int32_t EscolhePilar(const std::vector<TPontoCalculo>& Pontos, int32_t x, int32_t y) {
  int64_t melhor = 32000;
  int32_t escolhido = 0;
  for (std::size_t n = 0; n < Pontos.size(); ++n) {
    const TPontoCalculo& p = Pontos[n];
    if (p.NumeroPilar <= 0) continue;
    const double dx = double(x) - double(p.x), dy = double(y) - double(p.y);
    // Whole distances make 100.2 and 100.9 equal, and the strict comparison below then keeps the
    // earlier node.
    const double d = std::trunc(std::sqrt(dx * dx + dy * dy));
    if (d < double(melhor)) {
      melhor = int64_t(d);
      // Positions are returned from 1, leaving 0 to mean none.
      escolhido = int32_t(n) + 1;
    }
  }
  return escolhido;
}

std::vector<int> PassosAteOPilar(const std::vector<int32_t>& pilares, int32_t atual, int32_t alvo) {
  std::vector<int> passos;
  const auto ia = std::find(pilares.begin(), pilares.end(), atual);
  const auto ib = std::find(pilares.begin(), pilares.end(), alvo);
  if (ia == pilares.end() || ib == pilares.end()) return passos;
  const auto d = ib - ia;
  // In the list 4, 7, 9, 12, going from 12 to 7 gives two steps of -1; equal numbers give no
  // steps.
  passos.assign(std::size_t(d < 0 ? -d : d), d < 0 ? -1 : 1);
  return passos;
}

}  // namespace vz::colunex
