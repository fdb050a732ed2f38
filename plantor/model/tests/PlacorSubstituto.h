#pragma once
// Stand-in of the outside slab module, for the tests only (never installed):
// reads the slab file %sLA.%d of the active project's floor and the floor's
// point file, and writes the slab edge reactions %sRLLA.%d, twelve numbers a
// slab in record order, from a plain rule:
//   load of the slab q = 25 kgf/m² per cm of thickness + its extra load,
//   plus a variable load of 150 kgf/m²; the total over the bounding box of
//   its four corner nodes is shared equally by the four sides, so side k
//   carries (total / 4) / (length of side k) kgf/m. A = that reaction,
//   B = the share of the variable load, C = 0. Sides 1 and 3 run along x,
//   sides 2 and 4 along y.
#include <cstdint>
#include <string>

namespace vz::plantor::teste {

inline constexpr float kCargaVariavelSubstituto = 150.0f;  // kgf/m²

// Writes the reactions of floor `piso` of project `obra`; false with `erro`.
bool CalculaReacoesLajes(const std::string& obra, int32_t piso, std::string* erro);

}  // namespace vz::plantor::teste
