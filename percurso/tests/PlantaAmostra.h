#pragma once
// The sample building on the sample plan (metres from the outer wall's
// corner; outer walls 15 cm, columns 20 cm across flush with the outer face,
// so the outer axes lie at 0,10 from the outer faces; inner walls on the axes
// x = 5,075, y = 2,675 and y = 4,575):
//
//   P4 ------------ V2 ---- P5 ------------ V2 ----- P6 --V2--+ (11,10; 7,90)
//   |                       |                        |        |
//   |        Sala           V5       Dormitório      V4  V9 Varanda
//   |                       |                        |        |
//   |                       P9 ------- V7 ---------- P7 --V8--+ (11,10; 4,575)
//   P8 (20 x 40)            |                        |
//   V3                      V5                       V4
//   +-------------- V6 -----+ (V6 rests on V3 and V5) |
//   |    Área de Serviço    V5       Cozinha         |
//   P1 ------------ V1 ---- P2 ------------ V1 ----- P3
//
// V1 is continuous over P1, P2, P3; V2 runs over P4, P5, P6 and on as the
// eave's cantilever; V8 is a balcony cantilever on P7 alone; V9 rests on the
// tips of V8 and V2; V6 rests on V3 and V5. P9 starts on V5 at the ground floor
// (the ground floor's V5 carries it) and goes up to the roof. The roof's
// beams carry no walls; the balcony's beams carry a 1,10 m parapet.
#include <string>

#include "percurso/tests/PredioNoEditor.h"

namespace vz::percurso::teste {

inline const Predio& predioAmostra() {
  static const Predio p = [] {
    Predio d;
    d.pilares = {
        {{0.1, 0.1}},   {{5.075, 0.1}}, {{9.9, 0.1}},   {{0.1, 7.9}},
        {{5.075, 7.9}}, {{9.9, 7.9}},   {{9.9, 4.575}}, {{0.1, 4.575}, 20, 40},
        {{5.075, 4.575}, 20, 20, true},
    };
    d.vigas = {
        {{0.2, 0.1}, {9.8, 0.1}},         // V1: P1, P2, P3
        {{0.2, 7.9}, {11.1, 7.9}},        // V2: P4, P5, P6 and the eave
        {{0.1, 0.2}, {0.1, 7.8}},         // V3: P1, P8, P4
        {{9.9, 0.2}, {9.9, 7.8}},         // V4: P3, P7, P6
        {{5.075, 0.2}, {5.075, 7.8}},     // V5: P2, P9, P5
        {{0.1, 2.675}, {5.075, 2.675}},   // V6: from V3 to V5
        {{5.175, 4.575}, {9.8, 4.575}},   // V7: P9 to P7
        {{10.0, 4.575}, {11.1, 4.575}, 15, 50, 110},  // V8: the balcony's cantilever on P7
        {{11.1, 4.575}, {11.1, 7.9}, 15, 40, 110},    // V9: on the tips of V8 and V2
    };
    d.lajes = 5;  // Área de Serviço, Sala, Cozinha, Dormitório, Varanda
    return d;
  }();
  return p;
}

// The sample building drawn on every floor of `obra` with each floor's
// model; the slab module "Placor" must be in the base directory and programs
// started for real. Returns "" or the step that failed with the last message.
inline std::string desenhaAmostraNoEditor(const std::string& obra) { return desenhaPredioNoEditor(obra, predioAmostra()); }

}  // namespace vz::percurso::teste
