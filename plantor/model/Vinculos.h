#pragma once
// Beam links: one record per bar start, or beam end, where a beam meets
// others; linked (continuous) by default or released (simply supported).
#include <cstdint>
#include <string>

#include "plantor/PlantorState.h"

namespace vz::plantor {

// Builds `vinculo` from the beams, every link linked (Button104, and the
// panel's first opening on a floor with an empty table). A floor that needs
// more than 99 links gets a critique naming the table and keeps the table it
// had; returns false then.
bool CriaTabelaVinculos(PlantorState& st);

// What the link panel shows for link `nuvinculoativo`; also publishes the
// link's beams in AchouAViga and AchouAViga1..5.
struct VistaVinculo {
  int32_t atual = 0, total = 0;
  std::string viga;            // Edit53: "V" + the beam
  std::string outras[5];       // Edit54..Edit58, empty = hidden
  bool liberado = false;       // Button119 and the pin icon; else Button118 and the fixed icon
};
VistaVinculo MostraVinculo(PlantorState& st, int32_t nuvinculoativo);

// "+" and "-": the next and the previous link, staying within 1..nuvinculos.
int32_t ProximoVinculo(const PlantorState& st, int32_t atual);
int32_t VinculoAnterior(const PlantorState& st, int32_t atual);

// "Liberar o Vínculo" (true) and "Vincular esta União" (false) on the link
// shown; AlterouVinculos becomes 1. Nothing happens outside 1..nuvinculos.
void LiberaVinculo(PlantorState& st, int32_t atual, bool liberar);

}  // namespace vz::plantor
