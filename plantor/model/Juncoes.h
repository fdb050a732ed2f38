#pragma once
// Beam links, beam junctions and the beam-segment graph of the active floor.
#include <cstdint>

namespace vz::plantor {

inline constexpr int32_t kEntradasVinculo = 100;    // links 1 to 99
inline constexpr int32_t kEntradasTabJuncao = 150;  // entry j is junction 300 + j, j = 1 to 149
inline constexpr int32_t kEntradasPtExpande = 700;  // segments 1 to 699
inline constexpr int32_t kJuncaoBase = 300;         // `numerodajuncao` when there is no junction

// One link where a beam meets others. The first six fields are saved.
struct TVinculo {
  int32_t liberado = 0;    // 1 released, 0 linked
  int32_t viga = 0;        // the beam whose bar meets the others here
  int32_t vigas[5] = {};   // the beams met, 0 for an empty slot
  bool operator==(const TVinculo&) const = default;
};

// Two beams that meet.
struct TJuncao {
  int32_t viga1 = 0;
  int32_t viga2 = 0;
  bool operator==(const TJuncao&) const = default;
};

// One beam stretch between two nodes: a column (1 to 299), a junction (from
// 301), 999 a free start, 0 a free end.
struct TPtExpande {
  int32_t viga = 0;
  int32_t noinicio = 0;
  int32_t nofim = 0;
  bool operator==(const TPtExpande&) const = default;
};

}  // namespace vz::plantor
