#pragma once
// A small calculation model of a building, as the plan editor and the outside
// load step leave it, for the column program's tests, its benchmark and the
// sample project: a grid of columns standing on every floor type, each node
// with a reference bar to its neighbour, two beam reactions a node.
#include <cmath>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"

namespace vz::colunex::teste {

struct Modelo {
  std::vector<int32_t> repete = {1, 3, 1, 1};     // QtdRepete of floor types 1.., the last the foundation
  std::vector<float> peDireito = {2.8f, 2.8f, 3.0f, 0.0f};
  std::vector<std::string> nomes = {"Cob", "Tipo", "Ter", "Fun"};
  int32_t colunasX = 3, colunasY = 2;
  float reacao1 = 6000, reacao2 = 4000;            // kgf, beams 1 and 2 at every node
  float cargaNoPonto = 0;                          // kgf
  int32_t tipoNo = 1;                              // column continuing below
  int32_t numeroDePisos() const { return int32_t(repete.size()); }
  int32_t nos() const { return colunasX * colunasY; }
};

// Project header "%s.edi" in the header's own format (24 floor types).
inline std::string textoCabecalho(const Modelo& m) {
  std::string s = "Obra de teste\nProprietario\nEndereco\n\n" + cformat("%d\n", m.numeroDePisos());
  for (int t = 1; t <= 24; ++t) {
    const bool usado = t <= m.numeroDePisos();
    s += (usado ? m.nomes[std::size_t(t - 1)] : std::string("(null)")) + "\n";
    s += cformat("%f\n%d\n%d\n", usado ? double(m.peDireito[std::size_t(t - 1)]) : 0.0,
                 usado ? m.repete[std::size_t(t - 1)] : 0, usado ? 1 : 0);
  }
  return s;
}

// Materials: fck 250, CA-50 A main bars, CA-60 stirrups, bars 6.3 to 25 allowed.
inline std::string textoMateriais() {
  std::string s = "250\n0\n50\n0\n60\n0\n12\n6\n";
  for (int i = 0; i < 10; ++i) s += cformat("%d\n%d\n", i >= 1 && i <= 7 ? 1 : 0, i >= 2 && i <= 4 ? 1 : 0);
  return s;
}

// Parameters: cover 2.5, bar spacings 2/30, steps and multiples of 5 cm, ratio up to
// 4 %, `reduzcada` levels per section search.
inline std::string textoParametros(int32_t reduzcada = 2) {
  return cformat(
      "2.5\n2\n30\n0\n4\n1.5\n5\n5\n5\n5\n5\n10\n350\n40\n1\n1.1\n1.2\n1.3\n1.15\n1.2667716\n14\n60\n30\n120\n%d\n",
      reduzcada);
}

inline std::vector<TPontoCalculo> pontosModelo(const Modelo& m) {
  std::vector<TPontoCalculo> v(std::size_t(m.nos()) + 1);
  for (int j = 0; j < m.colunasY; ++j)
    for (int i = 0; i < m.colunasX; ++i) {
      auto& n = v[std::size_t(j * m.colunasX + i + 1)];
      n.x = 1000 + 4500 * i;
      n.y = 1000 + 4000 * j;
      n.NumeroPilar = j * m.colunasX + i + 1;
      n.TipoNo = m.tipoNo;
      n.TipoSecao = 1;
    }
  return v;
}

// Bar k joins node k to its right neighbour (the last of a row to its left one).
inline std::vector<TBarraCalculo> barrasModelo(const Modelo& m) {
  std::vector<TBarraCalculo> v(std::size_t(m.nos()) + 1);
  for (int32_t k = 1; k <= m.nos(); ++k) {
    const bool ultimo = (k - 1) % m.colunasX == m.colunasX - 1;
    v[std::size_t(k)].PontoInicial = k;
    v[std::size_t(k)].PontoFinal = ultimo ? k - 1 : k + 1;
    v[std::size_t(k)].NumeroViga = 1;
  }
  return v;
}

// Node/column records of floor type t: every node a column, loaded on every
// floor type but the foundation.
inline std::vector<TPilarCalculo> pilaresModelo(const Modelo& m, int32_t t) {
  std::vector<TPilarCalculo> v(std::size_t(m.nos()) + 1);
  const bool fundacao = t == m.numeroDePisos();
  for (int32_t k = 1; k <= m.nos(); ++k) {
    TPilarCalculo& r = v[std::size_t(k)];
    r.PilarAtivo = 1;
    r.TipoNo = m.tipoNo;
    r.TipoNoCalculado = m.tipoNo;
    r.NumeroDoPonto = k;
    r.NumeroPilar = k;
    r.BarraReferencia = k;
    r.TipoSecaoFixo = 0;
    r.TipoSecao = 1;
    r.bw = 20;
    r.h = 20;
    r.VigaApoio = 999;
    for (float& f : r.FatorViga) f = 1.0f;
    if (!fundacao) {
      r.QtdVigasNo = 2;  // beams listed at the node
      r.Viga[0] = 1;
      r.Viga[1] = 2;
      // Corner columns carry less than the inner ones.
      const float fator = (k == 1 || k == m.nos()) ? 0.75f : 1.0f;
      r.ReacaoViga[0] = m.reacao1 * fator;
      r.ReacaoViga[1] = m.reacao2 * fator;
      r.CargaNoPonto = m.cargaNoPonto;
    }
  }
  return v;
}

// Writes the model files of every floor type of project `obra`.
inline bool gravaModelo(const Modelo& m, const std::string& obra) {
  std::filesystem::create_directories(obraDir(obra));
  const auto pts = pontosModelo(m);
  const auto brs = barrasModelo(m);
  for (int32_t t = 1; t <= m.numeroDePisos(); ++t) {
    if (!gravarPontos(caminhoPontos(obra, t), pts, m.nos())) return false;
    if (!gravarBarras(caminhoBarras(obra, t), brs, m.nos())) return false;
    const auto pis = pilaresModelo(m, t);
    if (!gravarPilares(caminhoPilares(obra, t), pis, m.nos())) return false;
  }
  return true;
}

// A whole project: active project file, header, materials, parameters, model.
inline bool gravaObra(const Modelo& m, const std::string& obra, int32_t reduzcada = 2) {
  if (!gravarObraAtiva(obra, 1, 1)) return false;
  std::filesystem::create_directories(obraDir(obra));
  return writeFileAtomic(caminhoCabecalho(obra), textoCabecalho(m)) &&
         writeFileAtomic(obraFile(obra, obra + ".MPI"), textoMateriais()) &&
         writeFileAtomic(obraFile(obra, obra + ".PPI"), textoParametros(reduzcada)) && gravaModelo(m, obra);
}

}  // namespace vz::colunex::teste
