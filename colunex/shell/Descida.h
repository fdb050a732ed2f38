#pragma once
// Load take-down: brings the per-level working copies of the node/column records
// up to date with the floor-type files, walks the building down adding each
// floor's load (beam reactions plus point load) to every column, then walks it
// up setting storey heights and buckling lengths. The whole walk works on copies
// held in memory and writes the working files only when it finished, so a walk
// stopped by a missing file or a changed model leaves every level as it was and
// never touches the floor-type files.
#include <cstdint>
#include <functional>
#include <vector>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

// Called after each level of each walk: (step done, steps in all).
using Progresso = std::function<void(int32_t feito, int32_t total)>;

// The take-down. True when both walks finished and every level was written.
bool DescidaDeCargas(EstadoColunex& s, Perguntador& perguntas, const Progresso& progresso = {});

}  // namespace vz::colunex
