/*
 * Rebuilds the table of beam links from the bars of the beams, then lets a link be stepped to,
 * shown or released by its number, counted from 1. Entries past nuvinculos may be leftovers, so
 * showing and releasing check against it first. Rebuilding replaces the records, so earlier
 * releases are lost.
 */
#include "plantor/model/Vinculos.h"

#include <algorithm>
#include <vector>

namespace vz::plantor {

bool CriaTabelaVinculos(PlantorState& st) {
  std::vector<TVinculo> novos;
  auto acrescenta = [&](int32_t viga, int32_t n, const int32_t (&vigas)[6]) {
    if (n <= 0) return;
    TVinculo v;
    v.viga = viga;
    // Bar lists start at 1 and the record at 0, so vigas[1] lands in slot 0; beams past
    // kMaxVigasNaPonta are dropped.
    for (int32_t k = 1; k <= std::min(n, kMaxVigasNaPonta); ++k) v.vigas[k - 1] = vigas[k];
    novos.push_back(v);
  };
  const int32_t nv = std::clamp(st.NumeroDeVigas, 0, kEntradasVigas - 1);
  for (int32_t i = 1; i <= nv; ++i) {
    const TViga& vg = st.Vigas[i];
    const int32_t nb = std::clamp(vg.numerobarras, 0, kMaxBarrasPorViga);
    for (int32_t j = 1; j <= nb; ++j) {
      const int32_t b = vg.barras[j];
      if (b < 1 || b >= kEntradasBarrasDaViga) continue;
      const TBarraViga& br = st.BarrasDaViga[b];
      acrescenta(i, br.nvigasinicio, br.vigasinicio);
      // A junction between bars already counts as the start of the next one: the end of bar 1 of 3
      // is recorded with bar 2, so only the last bar adds its end.
      if (j == nb) acrescenta(i, br.nvigasfim, br.vigasfim);
    }
  }
  if (int32_t(novos.size()) >= kEntradasVinculo) {
    st.AvisaTabelaCheia("Vínculos (vinculo)", kEntradasVinculo - 1);
    return false;
  }
  st.nuvinculos = int32_t(novos.size());
  for (std::size_t k = 0; k < novos.size(); ++k) st.vinculo[std::ptrdiff_t(k) + 1] = novos[k];
  return true;
}

VistaVinculo MostraVinculo(PlantorState& st, int32_t k) {
  VistaVinculo r;
  // Cleared before the range check, so an invalid link leaves no beams of the previous one behind.
  st.AchouAViga1 = st.AchouAViga2 = st.AchouAViga3 = st.AchouAViga4 = st.AchouAViga5 = 0;
  r.atual = k;
  r.total = st.nuvinculos;
  if (k < 1 || k > std::min(st.nuvinculos, kEntradasVinculo - 1)) {
    st.AchouAViga = 0;
    return r;
  }
  const TVinculo& v = st.vinculo[k];
  r.viga = std::string("V").append(std::to_string(v.viga));
  st.AchouAViga = v.viga;
  r.liberado = v.liberado == 1;
  int32_t* achou[5] = {&st.AchouAViga1, &st.AchouAViga2, &st.AchouAViga3, &st.AchouAViga4, &st.AchouAViga5};
  for (int i = 0; i < 5; ++i)
    if (v.vigas[i] > 0) {
      r.outras[i] = std::string("V").append(std::to_string(v.vigas[i]));
      *achou[i] = v.vigas[i];
    }
  return r;
}

int32_t ProximoVinculo(const PlantorState& st, int32_t atual) {
  // An empty table gives 1, which MostraVinculo and LiberaVinculo reject.
  return std::max(1, std::min(atual + 1, st.nuvinculos));
}

int32_t VinculoAnterior(const PlantorState&, int32_t atual) { return std::max(atual - 1, 1); }

void LiberaVinculo(PlantorState& st, int32_t atual, bool liberar) {
  if (atual < 1 || atual > std::min(st.nuvinculos, kEntradasVinculo - 1)) return;
  st.AlterouVinculos = 1;
  st.vinculo[atual].liberado = liberar ? 1 : 0;
}

}  // namespace vz::plantor
