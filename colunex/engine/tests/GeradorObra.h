#pragma once
// A generated building for the engine's tests and benchmarks: a grid of columns
// on every level, each node's reference bar running along x to its neighbour,
// loads growing towards the foundation. Files go under the base directory that
// VODOZERO_DIR names.
#include <filesystem>
#include <string>
#include <vector>

#include "colunex/engine/estado.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"

namespace vz::colunex::teste {

struct Predio {
  int32_t colunasX = 3, colunasY = 2;
  int32_t niveis = 4;       // physical levels, the last one the foundation
  float cargaPorNivel = 15; // tf added to a column's load per level down
  float bw = 20, h = 20;    // start section
  float peDireito = 2.8f, flambagem = 2.8f;
  float momentoBw = 0, momentoH = 0;
};

// Floor types: 1 (level 0), 2 repeated niveis - 2 times, 3 the foundation.
inline CabecalhoObra cabecalho(const Predio& p) {
  CabecalhoObra c;
  c.NumeroDePisos = 3;
  c.QtdRepete[1] = 1;
  c.QtdRepete[2] = p.niveis - 2;
  c.QtdRepete[3] = 1;
  for (int t = 1; t <= 3; ++t) c.PeDireito[t] = p.peDireito;
  return c;
}

inline int32_t numeroDeNos(const Predio& p) { return p.colunasX * p.colunasY; }

inline std::vector<TPontoCalculo> pontos(const Predio& p) {
  std::vector<TPontoCalculo> v(std::size_t(numeroDeNos(p)) + 1);
  for (int j = 0; j < p.colunasY; ++j)
    for (int i = 0; i < p.colunasX; ++i) {
      auto& n = v[std::size_t(j * p.colunasX + i + 1)];
      n.x = 1000 + 5000 * i;
      n.y = 1000 + 4000 * j;
      n.NumeroPilar = j * p.colunasX + i + 1;
      n.TipoNo = 0;
      n.TipoSecao = 1;
    }
  return v;
}

// Bar k joins node k to its right neighbour (the last of a row to its left one).
inline std::vector<TBarraCalculo> barras(const Predio& p) {
  std::vector<TBarraCalculo> v(std::size_t(numeroDeNos(p)) + 1);
  for (int32_t k = 1; k <= numeroDeNos(p); ++k) {
    const bool ultimo = (k - 1) % p.colunasX == p.colunasX - 1;
    v[std::size_t(k)].PontoInicial = k;
    v[std::size_t(k)].PontoFinal = ultimo ? k - 1 : k + 1;
    v[std::size_t(k)].NumeroViga = 1;
  }
  return v;
}

inline TPilarCalculo registro(const Predio& p, int32_t k, int32_t nivel) {
  TPilarCalculo r{};
  r.ExisteNoPiso = 1;
  r.TipoNo = 0;
  r.NumeroDoPonto = k;
  r.NumeroPilar = k;
  r.BarraReferencia = k;
  r.TipoSecao = 1;
  r.bw = p.bw;
  r.h = p.h;
  r.PeDireitoPilar = p.peDireito;
  r.Flambagem = p.flambagem;
  r.CargaAcumulada = p.cargaPorNivel * float(nivel + 1);
  r.MomentoBw = p.momentoBw;
  r.MomentoH = p.momentoH;
  r.VigaApoio = 999;
  return r;
}

inline void criaPastaObra(const std::string& obra) { std::filesystem::create_directories(obraDir(obra)); }

// Writes the floor files and the level copies of project `obra`.
inline bool gravaPredio(const Predio& p, const std::string& obra) {
  criaPastaObra(obra);
  const auto pts = pontos(p);
  const auto brs = barras(p);
  const int32_t n = numeroDeNos(p);
  for (int t = 1; t <= 3; ++t) {
    if (!gravarPontos(caminhoPontos(obra, t), pts, n)) return false;
    if (!gravarBarras(caminhoBarras(obra, t), brs, n)) return false;
  }
  for (int32_t nivel = 0; nivel < p.niveis; ++nivel) {
    std::vector<TPilarCalculo> regs(std::size_t(n) + 1);
    for (int32_t k = 1; k <= n; ++k) regs[std::size_t(k)] = registro(p, k, nivel);
    if (!gravarPilares(caminhoPilaresNivel(obra, nivel), regs, n)) return false;
  }
  return true;
}

// Settings of a usual project: fck 250, CA-50 class A, cover 2.5, spacings 10/40,
// steps and multiples of 5 cm, largest ratio 4 %.
inline ConfiguracaoPilar configuracao() {
  ConfiguracaoPilar c;
  c.FckPilar = 250;
  c.AcoPrincPilar = 50;
  c.TipoPrincPilar = 0;
  c.AcoSecunPilar = 60;
  for (int i = 1; i <= 7; ++i) c.BitolasPrincPilar[std::size_t(i)] = 1;
  c.BitolasSecunPilar[3] = 1;
  c.FCKPilar = 0.1786f;
  c.FYD = 4.348f;
  c.FYCD = 4.2f;
  c.cobri_pp = 2.5f;
  c.esp_min_pp = 10;
  c.esp_max_pp = 40;
  c.per_max_pp = 4.0f;
  c.rel_asy_asx = 0.8f;
  c.relmaxh_bw = 3.0f;
  c.deltabwbw = 5;
  c.deltahhh = 5;
  c.bwmultipla = 5;
  c.hmultipla = 5;
  c.custo_conc = 300;
  c.custo_forma = 1.0f / 40.0f;
  c.custo_ferro = 10.0f;
  c.indice_ret = 1.0f;
  c.indice_ele = 1.3f;
  c.indice_te = 1.4f;
  c.indice_duplote = 1.6f;
  c.indice_circular = 2.0f;
  return c;
}

inline void preparaEstado(EstadoPilar& st, const Predio& p, const std::string& obra, MessageSink* msg) {
  st.mensagens = msg;
  st.defineObra(obra, cabecalho(p));
  st.cfg = configuracao();
  st.cobri_ppativo = st.cfg.cobri_pp;
}

}  // namespace vz::colunex::teste
