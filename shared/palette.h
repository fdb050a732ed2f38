#pragma once
// The 16-colour palette (ARGB) that colour settings index into.
#include <array>
#include <cstdint>

namespace vz {

inline constexpr std::array<uint32_t, 16> TabCores = {
    0xFF000000u,  // 0 black
    0xFFA52A2Au,  // 1 brown
    0xFF008000u,  // 2 green
    0xFF808000u,  // 3 olive
    0xFF000080u,  // 4 navy
    0xFF800080u,  // 5 purple
    0xFF008080u,  // 6 teal
    0xFF808080u,  // 7 grey
    0xFFC0C0C0u,  // 8 silver
    0xFFFF0000u,  // 9 red
    0xFF00FF00u,  // 10 lime
    0xFFFFFF00u,  // 11 yellow
    0xFF0000FFu,  // 12 blue
    0xFFFF00FFu,  // 13 fuchsia
    0xFF00FFFFu,  // 14 aqua
    0xFFFFFFFFu,  // 15 white
};

// A colour index read from a file may lie outside the palette: it is clamped.
constexpr uint32_t corDaTabela(int32_t indice) {
  if (indice < 0) indice = 0;
  if (indice > 15) indice = 15;
  return TabCores[std::size_t(indice)];
}

}  // namespace vz
