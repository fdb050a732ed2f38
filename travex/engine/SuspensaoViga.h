#pragma once
// Suspension check of the active floor: at every node where a beam rests on
// another beam, each other beam meeting there that is wider or deeper (over
// its interior spans) than the supporting beam needs suspension bars between
// the two. Each warning is told and written, one a line, to suspviga.%d in
// the project folder, which holds the warnings of the last run only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/messages.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

std::filesystem::path caminhoSuspensao(std::string_view obra, int piso);  // suspviga.%d

struct ResultadoSuspensao {
  bool feito = false;                 // false: a guard refused the floor (file left empty)
  std::vector<std::string> avisos;    // the warnings, in the order found
  std::filesystem::path arquivo;      // the suspension file, written whole
};

// Button1Click / VeSuspe. The active beam is written back and dropped
// (VigaAtiva 0); no record changes. Critiques and warnings go to `msg`.
ResultadoSuspensao VerificaSuspensao(EstadoTravex& st, MessageSink& msg);

}  // namespace vz::travex
