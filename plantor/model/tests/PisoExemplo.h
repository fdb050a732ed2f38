#pragma once
// Small floors for the model tests, their tables filled directly: square
// columns, beams of straight bars running centre to centre (a bar per
// stretch, with its faces 7.5 cm either side), slabs over column contours
// with their direction weights, and the beam stretches between the columns.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "plantor/PlantorState.h"

namespace vz::plantor::teste {

// A square column of 20 x 20 cm centred on (cx, cy), continuing below.
inline TPilarPlanta Pilar(double cx, double cy, double carga = 0) {
  TPilarPlanta p;
  p.continuo = 1;
  p.secao = kSecaoRetangulo;
  p.numerocantos = 4;
  const double xs[5] = {0, cx - 0.1, cx + 0.1, cx + 0.1, cx - 0.1};
  const double ys[5] = {0, cy + 0.1, cy + 0.1, cy - 0.1, cy - 0.1};
  for (int i = 1; i <= 4; ++i) {
    p.xcalculo[i] = p.xcanto[i] = xs[i];
    p.ycalculo[i] = p.ycanto[i] = ys[i];
  }
  p.bw = 20;
  p.h = 20;
  p.carga = carga;
  p.marca = 88;
  return p;
}

inline int32_t PoePilar(PlantorState& st, double x, double y, double carga = 0) { return st.AcrescentaPilar(Pilar(x, y, carga)); }

// A beam of one bar per stretch through the given points; each point is a
// column (its number) or 0 for a free end. Bars run centre to centre.
inline int32_t PoeViga(PlantorState& st, std::vector<std::pair<double, double>> pts, std::vector<int32_t> pilares,
                     int32_t apelido) {
  const int32_t v = st.NumeroDeVigas + 1;
  TViga& vg = st.Vigas[v];
  vg = TViga{};
  vg.numeroapelido = apelido;
  vg.tiposecao = 1;
  vg.referencia = 3;
  const int32_t n = int32_t(pts.size()) - 1;
  for (int32_t k = 1; k <= n; ++k) {
    TBarraViga b;
    b.bwviga = 15;
    b.hviga = 40;
    auto [x0, y0] = pts[std::size_t(k - 1)];
    auto [x1, y1] = pts[std::size_t(k)];
    const double L = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / L * 0.075, ny = (x1 - x0) / L * 0.075;
    b.xcentroinicio = x0, b.ycentroinicio = y0, b.xcentrofim = x1, b.ycentrofim = y1;
    b.xesqinicio = x0 + nx, b.yesqinicio = y0 + ny, b.xesqfim = x1 + nx, b.yesqfim = y1 + ny;
    b.xdirinicio = x0 - nx, b.ydirinicio = y0 - ny, b.xdirfim = x1 - nx, b.ydirfim = y1 - ny;
    b.pilarinicio = pilares[std::size_t(k - 1)];
    b.pilarfim = pilares[std::size_t(k)];
    b.tipoinicio = b.pilarinicio ? 2 : 1;
    b.tipofim = b.pilarfim ? 2 : 1;
    b.alturaparede = 280;
    b.tipoparede = 2;
    b.tiporevestimento = 3;
    b.rebocototal = 3;
    b.cargaextra = 50;
    vg.barras[k] = st.AcrescentaBarraViga(b);
  }
  vg.numerobarras = n;
  vg.pilarinicio = pilares.front();
  vg.pilarfim = pilares.back();
  vg.iniciolivre = pilares.front() ? 0 : 1;
  vg.fimlivre = pilares.back() ? 0 : 1;
  const TBarraViga& b1 = st.BarrasDaViga[vg.barras[1]];
  const TBarraViga& bn = st.BarrasDaViga[vg.barras[n]];
  vg.xextremo[0] = b1.xesqinicio, vg.yextremo[0] = b1.yesqinicio;
  vg.xextremo[1] = b1.xcentroinicio, vg.yextremo[1] = b1.ycentroinicio;
  vg.xextremo[2] = b1.xdirinicio, vg.yextremo[2] = b1.ydirinicio;
  vg.xextremo[3] = bn.xesqfim, vg.yextremo[3] = bn.yesqfim;
  vg.xextremo[4] = bn.xcentrofim, vg.yextremo[4] = bn.ycentrofim;
  vg.xextremo[5] = bn.xdirfim, vg.yextremo[5] = bn.ydirfim;
  st.NumeroDeVigas = v;
  for (int32_t k = 0; k < n; ++k)
    st.AcrescentaPtExpande({v, pilares[std::size_t(k)] ? pilares[std::size_t(k)] : 999,
                             pilares[std::size_t(k + 1)]});
  return v;
}

// A slab over the contour through the given columns (closed back to the
// first), with its direction weights.
inline int32_t PoeLaje(PlantorState& st, std::vector<int32_t> cantos, float espessura = 10, float carga = 100) {
  TLaje l;
  l.tipolaje = kLajeMacica;
  l.alturalaje = espessura;
  l.cargaadicional = carga;
  l.contornoautomatico = 1;
  cantos.push_back(cantos.front());
  l.numerovertices = int32_t(cantos.size());
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < cantos.size(); ++i) {
    const TPilarPlanta& p = st.DXFpilar[cantos[i]];
    l.idvertice[i + 1] = cantos[i];
    l.xvertice[i + 1] = (p.xcalculo[1] + p.xcalculo[3]) / 2;
    l.yvertice[i + 1] = (p.ycalculo[1] + p.ycalculo[3]) / 2;
    if (i + 1 < cantos.size()) sx += l.xvertice[i + 1], sy += l.yvertice[i + 1];
  }
  for (int32_t e = 1; e < l.numerovertices; ++e) {
    const double dx = l.xvertice[e + 1] - l.xvertice[e], dy = l.yvertice[e + 1] - l.yvertice[e];
    const double L = std::hypot(dx, dy);
    l.pesolado[0][e] = float(std::max(0.0, dx / L));
    l.pesolado[1][e] = float(std::max(0.0, dy / L));
    l.pesolado[2][e] = float(std::max(0.0, -dx / L));
    l.pesolado[3][e] = float(std::max(0.0, -dy / L));
  }
  l.xref = sx / double(cantos.size() - 1);
  l.yref = sy / double(cantos.size() - 1);
  const int32_t s = st.AcrescentaLaje(l);
  st.LAJES[s].numeroapelido = s;
  return s;
}

// Four columns at the corners of a 6 x 4 m rectangle, four beams round it
// and one slab inside.
inline void Retangulo(PlantorState& st) {
  PoePilar(st, 1, 1, 1500);
  PoePilar(st, 7, 1);
  PoePilar(st, 7, 5);
  PoePilar(st, 1, 5);
  PoeViga(st, {{1, 1}, {7, 1}}, {1, 2}, 1);
  PoeViga(st, {{7, 1}, {7, 5}}, {2, 3}, 2);
  PoeViga(st, {{1, 5}, {7, 5}}, {4, 3}, 3);
  PoeViga(st, {{1, 1}, {1, 5}}, {1, 4}, 4);
  PoeLaje(st, {1, 2, 3, 4});
}


}  // namespace vz::plantor::teste
