#pragma once
// Tiny floors for the beam entry tests: columns by their calculation
// corners, beams entered point by point as the picks leave them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "plantor/elements/CriacaoViga.h"
#include "plantor/elements/GeometriaViga.h"

namespace vz::plantor::teste {

struct Piso {
  std::unique_ptr<PlantorState> p = std::make_unique<PlantorState>();
  PlantorState& st = *p;
  vz::MessageLog log;
  Piso() {
    st.mensagens = &log;
    st.Limitex = 100;
    st.Limitey = 100;
    st.vigareta = 0;  // beams may change direction
  }
  std::string ultima() const { return log.msgs.empty() ? std::string() : log.msgs.back().texto; }
};

// A rectangular column with corners (x1, y1)-(x2, y1)-(x2, y2)-(x1, y2).
inline int32_t Pilar(PlantorState& st, double x1, double y1, double x2, double y2) {
  TPilarPlanta c;
  c.secao = kSecaoRetangulo;
  c.bw = float((x2 - x1) * 100);
  c.h = float((y2 - y1) * 100);
  const double xs[5] = {0, x1, x2, x2, x1}, ys[5] = {0, y1, y1, y2, y2};
  for (int k = 1; k <= 4; ++k) {
    c.xcalculo[k] = xs[k];
    c.ycalculo[k] = ys[k];
    c.xcanto[k] = xs[k];
    c.ycanto[k] = ys[k];
    c.xcontorno[k] = xs[k];
    c.ycontorno[k] = ys[k];
  }
  c.numerocantos = 4;
  return st.AcrescentaPilar(c);
}

struct PontoV {
  double x, y;
  int32_t tipo = kPontoVigaParede;
  int32_t arco = 0, divisao = 0;
};

// Enters the points as the picks would (wall points unless told), with the
// sketch run after each point, without snapping.
inline void Entra(PlantorState& st, const std::vector<PontoV>& pts, float bw = 20, const OpcoesCroqui& o = {kCentro, true}) {
  LimpaEntradaViga(st);
  SecaoViga s;
  s.bwviga = bw;
  s.hviga = 50;
  s.alturaparede = 260;
  s.rebocototal = 3;
  for (const PontoV& p : pts) {
    const int32_t n = ++st.nuptauxvg;
    st.ptsvgX[std::size_t(n)] = p.x;
    st.ptsvgY[std::size_t(n)] = p.y;
    st.ptsvgTipo[std::size_t(n)] = p.tipo;
    st.PilarPontoArco[std::size_t(n)] = p.tipo == kPontoVigaArco ? 3 : 1;
    st.nudoarcovg[std::size_t(n)] = p.arco;
    st.nudopontovg[std::size_t(n)] = p.divisao;
    st.retornou = 0;
    if (n >= 2) PreencheBarra(st, s);
    CalculaCroqui(st, o);
  }
}

// Enters and creates a beam; its number (0 when refused).
inline int32_t Viga(PlantorState& st, const std::vector<PontoV>& pts, float bw = 20,
                    const OpcoesCroqui& o = {kCentro, true}) {
  Entra(st, pts, bw, o);
  PedidoCriaViga p;
  p.referencia = o.referencia;
  return CriaViga(st, p).viga;
}

inline const TBarraViga& Barra(const PlantorState& st, int32_t v, int32_t pos) {
  return st.BarrasDaViga[st.Vigas[v].barras[pos]];
}

// The beam and bar tables with their counts, byte by byte.
inline std::vector<unsigned char> Bytes(const PlantorState& st) {
  std::vector<unsigned char> b;
  auto poe = [&](const void* p, std::size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
  };
  poe(st.Vigas.data(), sizeof(TViga) * std::size_t(kEntradasVigas));
  poe(st.BarrasDaViga.data(), sizeof(TBarraViga) * std::size_t(kEntradasBarrasDaViga));
  poe(&st.NumeroDeVigas, sizeof st.NumeroDeVigas);
  poe(&st.NumeroBarrasViga, sizeof st.NumeroBarrasViga);
  return b;
}

}  // namespace vz::plantor::teste
