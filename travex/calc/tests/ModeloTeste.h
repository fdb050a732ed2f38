#pragma once
// Span models for the tests and the benchmark: equal-load spans with one load row
// each, and a generator of varied beams.
#include <cstdint>
#include <vector>

#include "travex/calc/viga.h"

namespace vz::travex::calc::teste {

// Spans 1..n of the given lengths (m), each one load row of q kgf/m (without self
// weight), section bw x h; supports 120 mm wide; no cantilevers.
inline ModeloViga Viga(const std::vector<float>& vaos, float q, float bw = 15.0f, float h = 40.0f) {
  ModeloViga m;
  m.NumeroViga = 7;
  m.NumeroDeVaos = static_cast<int>(vaos.size());
  for (int i = 0; i < m.NumeroDeVaos; ++i) {
    const int v = i + 1;
    m.ComprimentoVao[v] = vaos[i];
    m.bwVao[v] = bw;
    m.hVao[v] = h;
    m.NumeroDeCargas[v] = 1;
    m.CargaDistribuida[v][1] = q;
    m.ComprimentoTrecho[v][1] = vaos[i];
  }
  for (int s = 1; s <= m.NumeroDeVaos + 1; ++s) m.LarguraApoio[s] = 120.0f;
  return m;
}

// A cantilever of length L with one row of q kgf/m at span v (0 or n + 1).
inline void Balanco(ModeloViga& m, int v, float L, float q, float bw = 15.0f, float h = 40.0f) {
  m.ComprimentoVao[v] = L;
  m.bwVao[v] = bw;
  m.hVao[v] = h;
  m.NumeroDeCargas[v] = 1;
  m.CargaDistribuida[v][1] = q;
  m.ComprimentoTrecho[v][1] = L;
}

// Beam number `semente` of a generated floor: 1 to 10 spans of 2.5 to 7 m, two to
// four load rows each, a point load at some row ends, a cantilever now and then.
inline ModeloViga VigaGerada(uint32_t semente, int vaos = 0) {
  uint32_t s = semente * 2654435761u + 12345u;
  auto proximo = [&s](int faixa) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(faixa));
  };
  ModeloViga m;
  m.NumeroViga = static_cast<int>(semente);
  const int n = vaos > 0 ? vaos : 1 + proximo(10);
  m.NumeroDeVaos = n;
  for (int v = 0; v <= n + 1; ++v) {
    const bool balanco = v == 0 || v == n + 1;
    if (balanco && proximo(4) != 0) continue;
    const float L = balanco ? 0.8f + 0.1f * static_cast<float>(proximo(10)) : 2.5f + 0.25f * static_cast<float>(proximo(19));
    m.ComprimentoVao[v] = L;
    m.bwVao[v] = proximo(3) == 0 ? 20.0f : 15.0f;
    m.hVao[v] = 40.0f + 10.0f * static_cast<float>(proximo(3));
    const int linhas = 2 + proximo(3);
    m.NumeroDeCargas[v] = linhas;
    for (int j = 1; j <= linhas; ++j) {
      m.ComprimentoTrecho[v][j] = L / static_cast<float>(linhas);
      m.CargaDistribuida[v][j] = 600.0f + 50.0f * static_cast<float>(proximo(20));
      m.QQAdic[v][j] = 150.0f;
      if (j < linhas && proximo(3) == 0) m.CargaConcentrada[v][j] = 1000.0f + 500.0f * static_cast<float>(proximo(6));
      m.DistanciaMeioTrecho[v][j] = 0.01f * static_cast<float>(proximo(5));
    }
  }
  for (int i = 1; i <= n + 1; ++i) m.LarguraApoio[i] = 150.0f + 50.0f * static_cast<float>(proximo(4));
  return m;
}

}  // namespace vz::travex::calc::teste
