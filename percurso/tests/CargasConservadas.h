#pragma once
// Loads conserved at each hand-off of the road, for any building: what the
// beams of a floor carry (slab edge loads, walls, their own weight, and the
// load of a column starting on one of them) comes out as the reactions at
// the columns going down; each level of the take-down receives its floor
// type's reactions at the columns; the foundation receives the building's
// whole load. Checked with GoogleTest's non-fatal expectations.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shared/messages.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "travex/calc/viga.h"

namespace vz::percurso::teste {

// The beam program's messages but the reminder it gives for every cantilever
// on a single support, which is what the engineer drew ("Viga 8 com um só vão
// e engastada, Verifique se OK.").
inline std::string mensagensDasVigas(const MessageLog& log) {
  std::string s;
  for (const auto& m : log.msgs)
    if (m.texto.find(" com um só vão e engastada, Verifique se OK.") == std::string::npos)
      s += m.titulo + ": " + m.texto + "\n";
  return s;
}

// Kilograms-force a floor type hands on, by column node.
using ReacoesPorNo = std::map<int32_t, double>;

// Kilograms-force a floor type hands to each column going down, by column
// number (the sum over the column's nodes of the beams' reactions and the
// load entered on the node).
using CargaPorPilar = std::map<int32_t, double>;

struct CargasDoPredio {
  std::map<int, ReacoesPorNo> nosPilares;  // floor → reactions at its columns going down
  std::map<int, ReacoesPorNo> noPonto;     // floor → loads entered on those nodes
  std::map<int, CargaPorPilar> pilares;    // floor → the same, by column number
  std::map<int, std::set<int32_t>> nascendo;  // floor → columns starting on one of its beams
  std::map<int, double> cargas;            // floor → loads its beams carry (with their own weight)
};

// The take-down's floor load of a column from what the beams hand it: a
// column that the beams of a floor lift (a short span beside a long loaded
// one) is not relieved by it; it takes 250 kgf on that level, and the user
// is told ("Ponto %d [%d], do piso %s Negativo, ficou 250 Kg.").
inline double cargaNaDescida(double reacoes) { return reacoes < 0 ? 250.0 : reacoes; }

// Column number of each node of floor `piso` (0 for none).
inline std::vector<int32_t> pilarDoNo(const std::string& obra, int piso) {
  std::vector<int32_t> c;
  if (auto p = lerPontos(caminhoPontos(obra, piso)); p)
    for (const auto& n : *p) c.push_back(n.NumeroPilar);
  return c;
}

// After the beam run of floor `piso` (floors above already checked into `c`):
// every beam calculated, the support nodes list it with a reaction, and the
// reactions at the columns going down add up to what its beams carry plus
// the loads of the columns that start on them. Records the floor in `c`.
inline void confereVigasDoPiso(const std::string& obra, int piso, const CabecalhoObra& cab, CargasDoPredio& c) {
  SCOPED_TRACE("vigas do piso " + std::to_string(piso));
  auto V = lerVigas(caminhoVigas(obra, piso));
  auto N = lerPilares(caminhoPilares(obra, piso));
  ASSERT_TRUE(V) << V.erro();
  ASSERT_TRUE(N) << N.erro();
  const auto pilarNo = pilarDoNo(obra, piso);
  double cargas = 0;
  for (std::size_t v = 1; v < V->size(); ++v) {
    const TVigaCalculo& R = (*V)[v];
    if (!registroVigaEmUso(R)) continue;
    EXPECT_EQ(R.Status, 2) << "V" << v;
    for (int b = 0; b < R.NumeroDeBarras; ++b) {
      EXPECT_TRUE(std::isfinite(R.CargaBarra[b]) && std::isfinite(R.CargaLaje1[b]) && std::isfinite(R.CargaLaje2[b]));
      cargas += (R.CargaBarra[b] + std::floor(R.CargaLaje1[b]) + std::floor(R.CargaLaje2[b])) *
                double(R.ComprimentoBarra[b]);
    }
    // Interior spans 1..n and the cantilevers 0 and n + 1.
    for (int vao = 0; vao <= R.NumeroDeVaos + 1 && vao < kVaosViga; ++vao) {
      if (!(R.ComprimentoVao[vao] > 0)) continue;
      EXPECT_GT(R.bwVao[vao], 0.0f) << "V" << v << " vão " << vao;
      EXPECT_GT(R.hVao[vao], 0.0f) << "V" << v << " vão " << vao;
      cargas += double(travex::calc::PesoProprio(R.bwVao[vao], R.hVao[vao], R.blinhaVao[vao], R.hlinhaVao[vao])) *
                R.ComprimentoVao[vao];
    }
    // Each support node lists the beam with its reaction (a short span beside
    // a long one may lift its far end: a reaction below zero is a result).
    for (int k = 0; k <= R.NumeroDeBarras; ++k) {
      if (R.TipoNo[k] != 1) continue;
      ASSERT_LT(std::size_t(R.No[k]), N->size());
      const TPilarCalculo& P = (*N)[std::size_t(R.No[k])];
      bool achou = false;
      for (int i = 0; i < P.QtdVigasNo; ++i)
        if (P.Viga[i] == int32_t(v)) {
          achou = true;
          EXPECT_TRUE(std::isfinite(P.ReacaoViga[i])) << "V" << v << " no ponto " << R.No[k];
        }
      EXPECT_TRUE(achou) << "V" << v << " no ponto " << R.No[k];
    }
  }
  // The load of a column starting on a beam of this floor, as the beam
  // program takes it: 200 kgf for each floor type above where the column
  // stands, plus that floor's reactions at it and the load entered on its
  // node, times its repetitions.
  double nascidas = 0;
  ReacoesPorNo& pilares = c.nosPilares[piso];
  CargaPorPilar& porPilar = c.pilares[piso];
  for (std::size_t i = 1; i < N->size(); ++i) {
    const TPilarCalculo& P = (*N)[i];
    double s = 0;
    for (int k = 0; k < P.QtdVigasNo; ++k) s += P.ReacaoViga[k];
    if (P.TipoNoCalculado == 1) {
      pilares[int32_t(i)] = s;
      c.noPonto[piso][int32_t(i)] = P.CargaNoPonto;
      if (i < pilarNo.size() && pilarNo[i] > 0) porPilar[pilarNo[i]] += s + P.CargaNoPonto;
    }
    if (P.TipoNoCalculado != 0 || i >= pilarNo.size() || pilarNo[i] <= 0) continue;
    const int32_t col = pilarNo[i];
    c.nascendo[piso].insert(col);
    double dele = 0;
    for (int acima = 1; acima < piso; ++acima) {
      const auto pn = pilarDoNo(obra, acima);
      for (std::size_t q = 1; q < pn.size(); ++q) {
        if (pn[q] != col) continue;
        dele += 200.0;
        auto it = c.nosPilares[acima].find(int32_t(q));
        if (it != c.nosPilares[acima].end())
          dele += (it->second + c.noPonto[acima][int32_t(q)]) * cab.QtdRepete[std::size_t(acima)];
      }
    }
    nascidas += dele;
    // The beam carrying it takes it as a point load at the node, with the
    // load entered there and the other beams' reactions at it.
    double naViga = 0, noNo = P.CargaNoPonto;
    for (int k = 0; k < P.QtdVigasNo; ++k) noNo += P.ReacaoViga[k];
    for (std::size_t v = 1; v < V->size(); ++v)
      for (int vao = 0; vao < kVaosViga; ++vao)
        for (int q = 0; q <= kCargasVao; ++q)
          if ((*V)[v].PilarNascendo[vao][q] == col) naViga += (*V)[v].CargaConcentrada[vao][q];
    EXPECT_NEAR(naViga, dele + noNo, 1.0) << "P" << col << " nascendo no ponto " << i;
  }
  double reacoes = 0;
  for (const auto& [no, r] : pilares) reacoes += r;
  EXPECT_NEAR(reacoes, cargas + nascidas, 0.005 * (cargas + nascidas) + 1.0)
      << "reações nos pilares " << reacoes << " kgf; cargas nas vigas " << cargas << " kgf, pilares que nascem "
      << nascidas << " kgf";
  c.cargas[piso] = cargas + nascidas;
}

// What the take-down must find, kgf: each level's load on its columns (the
// sum over the floors of their columns' floor loads times their repetitions),
// the load on the foundation (that, less what the columns starting on a beam
// hand to the beam below them), and the columns a floor lifts (floor → column
// numbers), each named in a message.
struct DescidaEsperada {
  double niveis = 0, fundacao = 0;
  std::map<int, std::set<int32_t>> levantados;
};
inline DescidaEsperada descidaEsperada(const CargasDoPredio& c, const CabecalhoObra& cab) {
  DescidaEsperada d;
  for (const auto& [piso, cols] : c.pilares)
    for (const auto& [col, r] : cols) {
      d.niveis += cargaNaDescida(r) * cab.QtdRepete[std::size_t(piso)];
      if (r < 0) d.levantados[piso].insert(col);
    }
  d.fundacao = d.niveis;
  // A column starting on a beam of floor k: its loads on the floors above k
  // reach the beam, and so the foundation through the columns below.
  std::set<std::pair<int, int32_t>> descontados;
  for (const auto& [piso, cols] : c.nascendo)
    for (int32_t col : cols)
      for (const auto& [acima, colsAcima] : c.pilares)
        if (acima < piso)
          if (auto it = colsAcima.find(col); it != colsAcima.end() && descontados.insert({acima, col}).second)
            d.fundacao -= cargaNaDescida(it->second) * cab.QtdRepete[std::size_t(acima)];
  return d;
}

}  // namespace vz::percurso::teste
