#pragma once
// The sample project's floor 1 ("Cobertura") as the plan editor and the load
// take-off would leave it: five columns, four beams (one of two spans), every
// beam record at status 1 with its bar lengths and loads, node types agreed.
// Written through the model-files library into a test's own base directory.
// (The repository's sample project now holds the whole road's results,
// written by the road's sample test, percurso/tests/amostra_test.cpp.)
#include <filesystem>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/model/registros.h"

namespace vz::travex::test {

struct PisoExemplo {
  std::vector<TPontoCalculo> Pontos;
  std::vector<TBarraCalculo> Barras;
  std::vector<TVigaCalculo> Vigas;
  std::vector<TPilarCalculo> Pilares;
};

inline PisoExemplo pisoExemplo() {
  PisoExemplo p;
  // Columns P1..P5 at nodes 1..5 (mm): a two-span beam V1 along the front,
  // V2 along the back, V3 and V4 at the sides.
  const int32_t xy[6][2] = {{0, 0}, {1000, 1000}, {4000, 1000}, {7000, 1000}, {1000, 5000}, {7000, 5000}};
  p.Pontos.resize(6);
  for (int j = 1; j <= 5; ++j) {
    TPontoCalculo& n = p.Pontos[std::size_t(j)];
    n.x = xy[j][0];
    n.y = xy[j][1];
    n.NumeroPilar = j;
    n.TipoNo = 1;
    n.TipoSecao = 1;
    n.Auxiliar = 200.0f;
    n.LarguraApoio = 20.0f;  // cm, as the model writer gives a column slot
  }
  // Bars: start, end, beam index (= beam record), beam number, position, length.
  struct B {
    int32_t i, f, viga, pos;
    float comp;
  };
  const B bs[] = {{1, 2, 1, 1, 3.0f}, {2, 3, 1, 2, 3.0f}, {4, 5, 2, 1, 6.0f}, {1, 4, 3, 1, 4.0f}, {3, 5, 4, 1, 4.0f}};
  p.Barras.resize(6);
  for (int b = 1; b <= 5; ++b) {
    const B& s = bs[b - 1];
    TBarraCalculo& br = p.Barras[std::size_t(b)];
    br.PontoInicial = s.i;
    br.PontoFinal = s.f;
    br.TipoParede = 1;
    br.RevestimentoParede = 1;
    br.EspessuraParede = 15.0;
    br.AlturaParede = 250.0;
    br.EspessuraReboco = 1.5;
    br.AlturaParedeLiquida = 250.0;
    br.IndiceViga = s.viga;
    br.NumeroViga = s.viga;
    br.PosicaoNaViga = s.pos;
    br.Comprimento = s.comp;
  }
  // Beam records as the load take-off leaves them.
  p.Vigas.resize(5);
  for (int v = 1; v <= 4; ++v) {
    TVigaCalculo& r = p.Vigas[std::size_t(v)];
    r.Status = 1;
    r.NumeroViga = v;
    r.TorcaoLiberada = 1;
    r.ConsideraTorcao = 1;
    for (int k = 0; k < kNosViga; ++k) r.TipoNo[k] = 1;
    for (int b = 0; b < kBarrasViga; ++b) r.hBarra[b] = -1.0f;
    int nb = 0;
    for (int b = 1; b <= 5; ++b) {
      const B& s = bs[b - 1];
      if (s.viga != v) continue;
      r.Barra[nb] = b;
      r.No[nb] = s.i;
      r.No[nb + 1] = s.f;
      r.bwBarra[nb] = 14.0f;
      r.hBarra[nb] = 50.0f;
      r.ComprimentoBarra[nb] = s.comp;
      r.CargaBarra[nb] = 375.0f;  // 15 cm wall of 2,5 m at 1000 kgf/m³
      r.CargaLaje1[nb] = 450.25f; // 450 kgf/m, of which 0,25 × 450 variable
      ++nb;
    }
    r.NumeroDeBarras = nb;
  }
  // Node/column records: the five column slots, each listing its beams.
  p.Pilares.resize(6);
  const int32_t barraDoPilar[6] = {0, 1, 1, 2, 3, 3};  // first bar at the column
  const std::vector<std::vector<int32_t>> vigasNo = {{}, {1, 3}, {1}, {1, 4}, {2, 3}, {2, 4}};
  for (int j = 1; j <= 5; ++j) {
    TPilarCalculo& c = p.Pilares[std::size_t(j)];
    c.PilarAtivo = 1;
    c.TipoNo = 1;
    c.TipoNoCalculado = 1;
    c.BarraReferencia = barraDoPilar[j];
    c.NumeroDoPonto = j;
    c.NumeroPilar = j;
    c.TipoSecaoFixo = 1;
    c.TipoSecao = 1;
    c.bw = 20.0f;
    c.h = 20.0f;
    c.VigaApoio = 999;
    c.QtdVigasNo = int32_t(vigasNo[std::size_t(j)].size());
    for (std::size_t i = 0; i < vigasNo[std::size_t(j)].size(); ++i) c.Viga[i] = vigasNo[std::size_t(j)][i];
    for (float& f : c.FatorViga) f = 1.0f;
  }
  return p;
}

// Writes the floor's point, bar, beam and node/column files of `obra`, floor
// `piso`, under the current base directory.
inline std::string gravaPisoExemplo(const std::string& obra, int piso) {
  const PisoExemplo p = pisoExemplo();
  std::error_code ec;
  std::filesystem::create_directories(caminhoPontos(obra, piso).parent_path(), ec);
  if (auto r = gravarPontos(caminhoPontos(obra, piso), p.Pontos, 5); !r) return r.erro();
  if (auto r = gravarBarras(caminhoBarras(obra, piso), p.Barras, 5); !r) return r.erro();
  if (auto r = gravarVigas(caminhoVigas(obra, piso), p.Vigas, 4); !r) return r.erro();
  if (auto r = gravarPilares(caminhoPilares(obra, piso), p.Pilares, 5); !r) return r.erro();
  return {};
}

}  // namespace vz::travex::test
