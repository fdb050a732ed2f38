/*
 * Maps a window of five rows onto the 1-based layer table and writes bulb and padlock changes back
 * to it. Opening, paging and the all-layer changes set LayerInicial and then rebuild the rows
 * through preenche. A change to a single row goes through marca, which writes the table entry and
 * refreshes only that row's two flags.
 */
#include "plantor/architecture/PainelLayers.h"

#include <algorithm>
#include <cstring>

namespace vz::plantor {

// Layers count from 1, so the highest usable index is one below the table size.
int32_t PainelLayers::qtd() const { return std::clamp(st_.qtdlayers, 0, kEntradasNomeLayers - 1); }

void PainelLayers::preenche() {
  const int32_t n = qtd();
  for (int k = 0; k < kLinhas; ++k) {
    Linha& l = linhas[std::size_t(k)];
    l = Linha{};
    const int32_t layer = LayerInicial + k;
    if (layer < 1 || layer > n) continue;
    const TLayerDxf& d = st_.NomeLayers[layer];
    l.visivel = true;
    l.layer = layer;
    l.nome.assign(d.nome, strnlen(d.nome, sizeof d.nome));
    l.lampadaAcesa = d.mostra == 1;
    l.cadeadoFechado = d.trava == 1;
  }
  setas = n >= 6;
}

void PainelLayers::Abre() {
  LayerInicial = 1;
  preenche();
}

void PainelLayers::Image33Click() {
  if (LayerInicial == 1) return;
  LayerInicial = std::max(1, LayerInicial - 4);
  preenche();
}

void PainelLayers::Image29Click() {
  LayerInicial += 5;
  // With 12 layers, going on from 6 gives 11; 15 passes 12, so the page becomes 8..12.
  if (LayerInicial + 4 > qtd()) LayerInicial = qtd() - 4;
  LayerInicial = std::max(1, LayerInicial);  // fewer than five layers: the first page
  preenche();
}

void PainelLayers::marca(int linha, int32_t TLayerDxf::*campo, int32_t valor) {
  if (linha < 1 || linha > kLinhas) return;
  Linha& l = linhas[std::size_t(linha - 1)];
  if (!l.visivel || l.layer < 1 || l.layer > qtd()) return;
  st_.NomeLayers[l.layer].*campo = valor;
  l.lampadaAcesa = st_.NomeLayers[l.layer].mostra == 1;
  l.cadeadoFechado = st_.NomeLayers[l.layer].trava == 1;
}

void PainelLayers::todos(int32_t TLayerDxf::*campo, int32_t valor) {
  for (int32_t i = 1; i <= qtd(); ++i) st_.NomeLayers[i].*campo = valor;
  LayerInicial = 1;
  preenche();
}

}  // namespace vz::plantor
