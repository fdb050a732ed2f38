#pragma once
// Commands on the active beam, as plain code:
//   - "Calcula Viga Ativa": the beam in the buffer calculated alone, its
//     reactions and record written;
//   - horizontal actions: the frame files that an outside frame analysis
//     leaves (estab%d.hor, Porvigas1.%dtxt, PorVigas2.%dtxt), the beam
//     numbers that have results, and the largest end moments and shears of
//     the active beam's interior spans over every frame, which the next
//     "Calcula Viga Ativa" adds.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/messages.h"
#include "shared/model/resultado.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

// Beam numbers the frame results may name.
inline constexpr int32_t kMaxVigaVento = 1599;
// Frames of one direction the program reads.
inline constexpr int32_t kMaxPorticos = 999;

// ---------------------------------------------------------------------------
struct ResultadoVigaAtiva {
  bool calculada = false;
  int32_t registro = 0;  // record to bring back into the window (0: none)
};
// RecalculaVativaClick steps 2-5: nothing without an active beam; a beam
// whose loads were never taken off is refused with its critique and nothing
// changes. Afterwards no beam is active and the crack check is due again.
ResultadoVigaAtiva RecalculaVigaAtiva(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg);

// ---------------------------------------------------------------------------
std::filesystem::path caminhoContagemPorticos(std::string_view obra, int direcao);          // estab%d.hor
std::filesystem::path caminhoPortico(std::string_view obra, int direcao, int32_t portico);  // Porvigas1.%dtxt ...

// One entry of a frame file.
struct EntradaPortico {
  int32_t a = 0, b = 0, c = 0, d = 0;  // b > 0: another entry follows; c beam number; d span
  float f[6] = {};                     // shear and moment at the left end (f[1], f[2]), right end (f[4], f[5])
};
// Entries up to the first with b <= 0. A file that ends before it, or holds
// something else than a number where one belongs, is refused naming the file
// and the line. A missing file is `ausente`.
Resultado<std::vector<EntradaPortico>> lerPortico(const std::filesystem::path& arquivo);
// The frame count of a direction file; `ausente` when it is missing.
Resultado<int32_t> lerContagemPorticos(const std::filesystem::path& arquivo);

// "Ações Horizontais" (Button15Click): frame counts, then, when both are
// above 0, the beam numbers with results and the smallest one in
// NuVgDoVento. true when the results are loaded (the box and "+" show). A
// garbled file is told and changes nothing.
bool lerAcoesHorizontais(EstadoTravex& st, MessageSink& msg);
// "+" (ExplorerButton7Click): the next beam number with results after the
// one shown, wrapping to the smallest; the number shown when none has.
int32_t proximaVigaVento(const EstadoTravex& st);

// "Calcula Com Esforço Horizontal" (Button16Click) before the calculation:
// for each interior span 1..n of the active beam the largest |moment| and
// |shear| at each end over every frame entry of beam NuVgDoVento and that
// span, into `janela`, with temefeitovento = 1. false (nothing set) when the
// results are not loaded, no beam is active or a frame file is garbled.
bool esforcosVento(const EstadoTravex& st, JanelaCalculo& janela, MessageSink& msg);

}  // namespace vz::travex
