#pragma once
// Horizontal actions: the frame moments computed outside the suite (files
// "estab%d.hor", "PorPilares1.%dtxt", "PorPilares2.%dtxt" in the project folder)
// raise the design moments of the columns' records on every level where a frame
// gives a larger moment.
#include <cstdint>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

// Reads the frame counts and every frame file and raises MomentoBw (X frames)
// and MomentoH (Y frames). A record is written only after it was read whole; a
// level or record named by a frame that the working files do not hold is
// reported and passed over. Fills NuPilarVento and NuPiDoVento. False when a
// working file was missing (the command stops there, as it always has).
bool AcoesHorizontais(EstadoColunex& s);

}  // namespace vz::colunex
