#pragma once
// The points the canvas picks hand to the architecture commands: the snap
// points found (indexes into DXFponto), the first point of a two-point
// auxiliary line, and the points taken at the mouse position.
//
// A picked point is "set" by its own flag, never by a coordinate of 0: a
// drawing moved to its base point has points at x = 0 or y = 0 and below.
#include <cstdint>

namespace vz::plantor {

// Written in place of a snap-point index when the mouse position is used.
inline constexpr int32_t kPontoDoMouse = 999999;

struct PontosEscolhidos {
  int32_t pontodxf1 = 0, pontodxf2 = 0;  // last picked entry and a second one (0 = none)
  int32_t Ptinter = 0;                   // first snap point of a two-point line; column placement point
  bool tem1Mouse = false, tem2Mouse = false;
  double XXX1Mouse = 0, YYY1Mouse = 0;  // first point at the mouse position, metres
  double XXX2Mouse = 0, YYY2Mouse = 0;  // second one
  // The base point picked on the canvas (pontobasex, pontobasey of the state).
  bool pontoBaseEscolhido = false;

  void limpaMouse() {
    tem1Mouse = tem2Mouse = false;
    XXX1Mouse = YYY1Mouse = XXX2Mouse = YYY2Mouse = 0;
  }
};

}  // namespace vz::plantor
