#pragma once
// A door or window opening cut into a beam bar.
#include <cstdint>

namespace vz::plantor {

inline constexpr int32_t kEntradasDXFjanela = 200;  // openings 1 to 199

struct TPortaJanela {
  // Points 1 and 2: the first drawing line on the left and right face of the
  // bar; points 3 and 4: the second line on them.
  double xp1 = 0, yp1 = 0;
  double xp2 = 0, yp2 = 0;
  double xp3 = 0, yp3 = 0;
  double xp4 = 0, yp4 = 0;
  int32_t viga = 0;   // above 0 for a present opening
  int32_t barra = 0;  // position of the bar in the beam's bar list
  float alturaabertura = 0;  // m
  int32_t marca = 0;  // 999 when created
  bool operator==(const TPortaJanela&) const = default;
};

}  // namespace vz::plantor
