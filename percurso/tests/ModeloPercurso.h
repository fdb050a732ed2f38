#pragma once
// A small building's calculation model written by hand as the plan editor
// writes it, before the load take-off, on the sample project's floor types
// (Cobertura, Tipo, Térreo, Fundação): one plan of five columns P1..P5 and
// four beams around one slab L1 of 6,00 × 4,00 m whose edge loads are worked
// out by hand (the sample building itself is drawn in PlantaAmostra.h):
//
//   P4 (1,00; 5,00) ------- V2 ------- P5 (7,00; 5,00)
//    |                                   |
//    V3               L1                 V4
//    |                                   |
//   P1 (1,00; 1,00) -- V1 -- P2 -- V1 -- P3 (7,00; 1,00)
//
// Beam records at status 0 with their bars, nodes and sections; node/column
// records with the columns' drawn sections and none of the take-off's fields;
// the bars carry the slab's edge reactions as a slab module packs them (the
// slab spreads its load onto its four edges by the trapezoid rule). The roof
// has no walls; the floors below carry 15 cm walls with plaster.
#include <cmath>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/model/registros.h"

namespace vz::percurso::teste {

struct CargaLaje {
  float total = 0;     // kgf/m², slab weight, coating and live load
  float variavel = 0;  // kgf/m², live load
};
// Slab loads of floor types 1..3 (the foundation has no slab).
inline CargaLaje cargaLajeDoPiso(int piso) { return piso == 1 ? CargaLaje{350, 50} : CargaLaje{500, 150}; }
inline bool pisoComParedes(int piso) { return piso != 1; }

constexpr double kLx = 4.0, kLy = 6.0;  // slab's shorter and longer sides, m
// Edge reaction of the slab, kgf/m: long sides (1 +x, 3 -x) and short sides (2 +y, 4 -y).
inline double reacaoLadoLongo(double q) { return q * kLx / 4.0 * (2.0 - kLx / kLy); }
inline double reacaoLadoCurto(double q) { return q * kLx / 4.0; }

struct BarraPlano {
  int32_t inicio, fim, viga, posicao, lado;  // lado: side of L1 the bar lies on (1..4)
};
inline const std::vector<BarraPlano>& barrasPlano() {
  static const std::vector<BarraPlano> b = {
      {1, 2, 1, 1, 1}, {2, 3, 1, 2, 1}, {4, 5, 2, 1, 3}, {1, 4, 3, 1, 4}, {3, 5, 4, 1, 2}};
  return b;
}
constexpr int32_t kPilares = 5;
constexpr int32_t kVigas = 4;

inline std::vector<TPontoCalculo> pontosPlano() {
  const int32_t xy[kPilares + 1][2] = {{0, 0}, {1000, 1000}, {4000, 1000}, {7000, 1000}, {1000, 5000}, {7000, 5000}};
  std::vector<TPontoCalculo> p(kPilares + 1);
  for (int32_t j = 1; j <= kPilares; ++j) {
    TPontoCalculo& n = p[std::size_t(j)];
    n.x = xy[j][0];
    n.y = xy[j][1];
    n.NumeroPilar = j;
    n.TipoNo = 1;
    n.TipoSecao = 1;
    n.Auxiliar = 200.0f;
    // The beam nodes at the columns: the width the writer gives a beam node,
    // the distance in metres between the points it joins.
    n.LarguraApoio = 20.0f;
  }
  return p;
}

inline std::vector<TBarraCalculo> barrasDoPiso(int piso, bool fundacao) {
  const auto pts = pontosPlano();
  const CargaLaje q = cargaLajeDoPiso(piso);
  std::vector<TBarraCalculo> v(barrasPlano().size() + 1);
  for (std::size_t b = 1; b < v.size(); ++b) {
    const BarraPlano& s = barrasPlano()[b - 1];
    TBarraCalculo& br = v[b];
    br.PontoInicial = s.inicio;
    br.PontoFinal = s.fim;
    br.IndiceViga = s.viga;
    br.NumeroViga = s.viga;
    br.PosicaoNaViga = s.posicao;
    const auto& a = pts[std::size_t(s.inicio)];
    const auto& f = pts[std::size_t(s.fim)];
    br.Comprimento = float(std::hypot(float(f.x - a.x), float(f.y - a.y))) / 1000.0f;
    if (fundacao) continue;
    if (pisoComParedes(piso)) {
      br.TipoParede = 1;
      br.RevestimentoParede = 1;
      br.EspessuraParede = 15.0;
      br.AlturaParede = 250.0;
      br.EspessuraReboco = 3.0;
      br.AlturaParedeLiquida = 250.0;
    }
    // Edge reaction of L1 on the bar's side: A the whole load, B its live part.
    const double A = (s.lado == 1 || s.lado == 3) ? reacaoLadoLongo(q.total) : reacaoLadoCurto(q.total);
    float c[4] = {0, 0, 0, 0};
    double As[4] = {0, 0, 0, 0}, Bs[4] = {0, 0, 0, 0};
    c[s.lado - 1] = 1.0f;
    As[s.lado - 1] = A;
    Bs[s.lado - 1] = A * q.variavel / q.total;
    br.Laje1 = 1;
    br.LadoLaje1 = s.lado;
    br.ReacaoLaje1 = empacotarReacaoLaje(c, As, Bs).valor;
  }
  return v;
}

inline std::vector<TVigaCalculo> vigasDoPiso() {
  std::vector<TVigaCalculo> v(kVigas + 1);
  for (int32_t r = 1; r <= kVigas; ++r) {
    TVigaCalculo& V = v[std::size_t(r)];
    V.Status = 0;
    V.NumeroViga = r;
    V.TorcaoLiberada = 1;
    V.ConsideraTorcao = 1;
    for (int k = 0; k < kNosViga; ++k) V.TipoNo[k] = 1;
    for (int b = 0; b < kBarrasViga; ++b) V.hBarra[b] = -1.0f;
    int nb = 0;
    for (std::size_t b = 1; b <= barrasPlano().size(); ++b) {
      const BarraPlano& s = barrasPlano()[b - 1];
      if (s.viga != r) continue;
      V.Barra[nb] = int32_t(b);
      V.No[nb] = s.inicio;
      V.No[nb + 1] = s.fim;
      V.bwBarra[nb] = 14.0f;
      V.hBarra[nb] = 50.0f;
      ++nb;
    }
    V.NumeroDeBarras = nb;
  }
  return v;
}

inline std::vector<TPilarCalculo> pilaresDoPiso() {
  std::vector<TPilarCalculo> v(kPilares + 1);
  for (int32_t j = 1; j <= kPilares; ++j) {
    TPilarCalculo& c = v[std::size_t(j)];
    c.PilarAtivo = 1;
    for (std::size_t b = 1; b <= barrasPlano().size() && c.BarraReferencia == 0; ++b)
      if (barrasPlano()[b - 1].inicio == j || barrasPlano()[b - 1].fim == j) c.BarraReferencia = int32_t(b);
    c.NumeroDoPonto = j;
    c.NumeroPilar = j;
    c.TipoSecaoFixo = 1;
    c.TipoSecao = 1;
    c.bw = 20.0f;
    c.h = 20.0f;
    for (float& f : c.FatorViga) f = 1.0f;
  }
  return v;
}

// Writes the model of every floor type of `obra` (the foundation the last one).
inline std::string gravaModeloPercurso(const std::string& obra, int numeroDePisos) {
  for (int piso = 1; piso <= numeroDePisos; ++piso) {
    const bool fundacao = piso == numeroDePisos;
    const auto pts = pontosPlano();
    const auto brs = barrasDoPiso(piso, fundacao);
    if (auto r = gravarPontos(caminhoPontos(obra, piso), pts, kPilares); !r) return r.erro();
    if (auto r = gravarBarras(caminhoBarras(obra, piso), brs, int32_t(brs.size()) - 1); !r) return r.erro();
    if (auto r = gravarPilares(caminhoPilares(obra, piso), pilaresDoPiso(), kPilares); !r) return r.erro();
    std::error_code ec;
    std::filesystem::remove(caminhoVigas(obra, piso), ec);
    if (!fundacao)
      if (auto r = gravarVigas(caminhoVigas(obra, piso), vigasDoPiso(), kVigas); !r) return r.erro();
  }
  return {};
}

}  // namespace vz::percurso::teste
