#pragma once
// Stand-in of the outside load take-off, built with the tests and never
// installed: it reads a floor's calculation model as the plan editor left it
// (beam records at status 0) and leaves what the beam and column programs read:
//   - each beam record: the bar lengths and loads (walls and the bar's
//     additional load, the slab loads as the slab module packed them), the
//     node kinds (1 = support: a column going down or another beam carrying
//     it; 2 = a load on the beam: a column starting on it, a beam resting on
//     it, a free end or a joint), status 1;
//   - each node/column record: the beams meeting at the node, the node type
//     (offsets 4 and 152 alike: 1 column going down, 0 column starting on a
//     beam, 2 node without column) and the supporting beam (999 = none).
// The real take-off is a program of its own; this one does only what the road
// test needs, with the simplest rules an engineer would accept.
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/model/resultado.h"

namespace vz::percurso {

// Unit weight of a wall with its plaster, kgf/m³.
inline constexpr float kPesoParede = 1300.0f;

// Faults the stand-in can be told to write, for the bad-input cases of the
// road: a beam record whose bar count is beyond the record's capacity, or a
// beam node whose number lies outside the floor's node table.
struct DefeitoLevantamento {
  int32_t vigaComBarrasDemais = 0;  // record that gets 50 bars
  int32_t vigaComNoFora = 0;        // record whose last node gets a number past the table
};

// Wall load of a bar, kgf/m: (wall + plaster thickness) × net wall height × unit weight.
float cargaParede(double espessuraCm, double rebocoCm, double alturaLiquidaCm);

// Takes off the loads of floor `piso` of project `obra` (under the current base
// directory). Every file is read whole first and written only when the whole
// floor was taken off; a refusal leaves the files as they were.
ResultadoSimples levantaCargas(std::string_view obra, int piso, const DefeitoLevantamento& defeito = {});

}  // namespace vz::percurso
