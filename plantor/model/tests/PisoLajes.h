#pragma once
// Small floors of beams filled straight into the tables: square columns, and
// beams as chains of straight bars from point to point along their centre
// lines, each point on a column or free; junctions of beams are marked at a
// point of a beam, listing the other beam at the bar ends that meet there.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plantor/PlantorState.h"

namespace vz::plantor::test {

struct PontoViga {
  double x, y;
  int32_t pilar = 0;  // column there, 0 = none
};

struct PisoLajes {
  std::unique_ptr<PlantorState> p;
  PlantorState& st;
  vz::MessageLog log;
  // Points of each beam, to mark junctions later (beam number -> points).
  std::vector<std::vector<PontoViga>> pontos{1};

  PisoLajes() : p(std::make_unique<PlantorState>()), st(*p) {
    st.mensagens = &log;
    prepara();
  }
  // Fills a state owned elsewhere (a window's); its messages go where they went.
  explicit PisoLajes(PlantorState& alvo) : st(alvo) { prepara(); }
  void prepara() {
    st.LeuDxf = st.desenhoescalonado = st.PontoBaseInformado = 1;
    st.NumeroLayerLaje = 2;
  }

  // A 20 x 20 cm column centred at (x, y).
  int32_t pilar(double x, double y) {
    TPilarPlanta c;
    c.secao = kSecaoRetangulo;
    c.numerocantos = 4;
    c.bw = 20;
    c.h = 20;
    c.apelido = st.NumeroDePilaresDxf + 1;
    const double d = 0.1;
    const double cx[5] = {0, x - d, x + d, x + d, x - d}, cy[5] = {0, y - d, y - d, y + d, y + d};
    for (int k = 1; k <= 4; ++k) c.xcanto[k] = cx[k], c.ycanto[k] = cy[k];
    return st.AcrescentaPilar(c);
  }

  // A beam along the points; returns its number.
  int32_t viga(const std::vector<PontoViga>& pts) {
    const int32_t i = ++st.NumeroDeVigas;
    TViga& v = st.Vigas[i];
    v = TViga{};
    v.referencia = 3;
    v.numeroapelido = i;
    for (std::size_t k = 1; k < pts.size(); ++k) {
      const PontoViga &a = pts[k - 1], &b = pts[k];
      TBarraViga br;
      br.bwviga = 20;
      br.hviga = 50;
      const double L = std::hypot(b.x - a.x, b.y - a.y);
      const double nx = -(b.y - a.y) / L * 0.1, ny = (b.x - a.x) / L * 0.1;  // face 1 to the left
      br.xcentroinicio = a.x, br.ycentroinicio = a.y, br.xcentrofim = b.x, br.ycentrofim = b.y;
      br.xesqinicio = a.x + nx, br.yesqinicio = a.y + ny, br.xesqfim = b.x + nx, br.yesqfim = b.y + ny;
      br.xdirinicio = a.x - nx, br.ydirinicio = a.y - ny, br.xdirfim = b.x - nx, br.ydirfim = b.y - ny;
      br.pilarinicio = a.pilar;
      br.pilarfim = b.pilar;
      br.tipoinicio = a.pilar ? kPontaPilar : kPontaSimples;
      br.tipofim = b.pilar ? kPontaPilar : kPontaSimples;
      v.barras[++v.numerobarras] = st.AcrescentaBarraViga(br);
    }
    v.pilarinicio = pts.front().pilar;
    v.pilarfim = pts.back().pilar;
    const TBarraViga &b1 = st.BarrasDaViga[v.barras[1]], &bn = st.BarrasDaViga[v.barras[v.numerobarras]];
    const double xe[6] = {b1.xesqinicio, b1.xcentroinicio, b1.xdirinicio, bn.xesqfim, bn.xcentrofim, bn.xdirfim};
    const double ye[6] = {b1.yesqinicio, b1.ycentroinicio, b1.ydirinicio, bn.yesqfim, bn.ycentrofim, bn.ydirfim};
    for (int k = 0; k < 6; ++k) v.xextremo[k] = xe[k], v.yextremo[k] = ye[k];
    pontos.resize(std::size_t(i) + 1);
    pontos[std::size_t(i)] = pts;
    return i;
  }

  TBarraViga& barra(int32_t viga, int32_t pos) { return st.BarrasDaViga[st.Vigas[viga].barras[pos]]; }

  // Beam `outra` meets beam `viga` at its point `k` (0 = start).
  void junta(int32_t viga, int32_t k, int32_t outra) {
    const int32_t nb = st.Vigas[viga].numerobarras;
    if (k > 0) {
      TBarraViga& b = barra(viga, k);
      b.vigasfim[++b.nvigasfim] = outra;
    }
    if (k < nb) {
      TBarraViga& b = barra(viga, k + 1);
      b.vigasinicio[++b.nvigasinicio] = outra;
    }
  }

  // A text on the slab layer (or on `layer`).
  int32_t texto(double x, double y, const std::string& t, int32_t layer = 2) {
    TTextoDxf tx;
    tx.x = x;
    tx.y = y;
    tx.altura = 1;
    std::strncpy(tx.texto, t.c_str(), sizeof tx.texto - 1);
    tx.layer = layer;
    return st.AcrescentaTextoDxf(tx);
  }
};

// A room 0..6 x 0..4 with columns A (bottom left), B (bottom right), C (top
// right) and D (top left), beams A-D, B-C, D-C and A-B, and "SALA" inside.
struct SalaRetangular : PisoLajes {
  int32_t A, B, C, D;
  SalaRetangular() {
    A = pilar(0, 0);
    B = pilar(6, 0);
    C = pilar(6, 4);
    D = pilar(0, 4);
    viga({{0, 0, A}, {0, 4, D}});
    viga({{6, 0, B}, {6, 4, C}});
    viga({{0, 4, D}, {6, 4, C}});
    viga({{0, 0, A}, {6, 0, B}});
    texto(3, 2, "SALA");
  }
};

// A floor at the slab table's capacity: a grid of 20 x 10 rooms of 4 x 3 m
// drawn by 11 beams along x and 21 along y, 201 columns (every point of the
// rim and most inner crossings) and 30 inner crossings where the beams meet
// at a junction, and a room name in 199 of the rooms.
struct GradeDeSalas : PisoLajes {
  static constexpr int kNx = 20, kNy = 10;
  GradeDeSalas() {
    int32_t no[kNx + 1][kNy + 1] = {};
    int juncoes = 0;
    for (int j = 0; j <= kNy; ++j)
      for (int i = 0; i <= kNx; ++i) {
        const bool borda = i == 0 || j == 0 || i == kNx || j == kNy;
        if (!borda && juncoes < 30) {
          ++juncoes;
          continue;
        }
        no[i][j] = pilar(4.0 * i, 3.0 * j);
      }
    int32_t h[kNy + 1], v[kNx + 1];
    for (int j = 0; j <= kNy; ++j) {
      std::vector<PontoViga> pts;
      for (int i = 0; i <= kNx; ++i) pts.push_back({4.0 * i, 3.0 * j, no[i][j]});
      h[j] = viga(pts);
    }
    for (int i = 0; i <= kNx; ++i) {
      std::vector<PontoViga> pts;
      for (int j = 0; j <= kNy; ++j) pts.push_back({4.0 * i, 3.0 * j, no[i][j]});
      v[i] = viga(pts);
    }
    for (int j = 0; j <= kNy; ++j)
      for (int i = 0; i <= kNx; ++i)
        if (no[i][j] == 0) {
          junta(h[j], i, v[i]);
          junta(v[i], j, h[j]);
        }
    for (int k = 0; k < kNx * kNy - 1; ++k) texto(4.0 * (k % kNx) + 2.1, 3.0 * (k / kNx) + 1.4, "SALA");
  }
};

}  // namespace vz::plantor::test
