#pragma once
// The load floor command of the plan editor.
#include "plantor/PlantorState.h"
#include "plantor/architecture/JanelaPiso.h"

namespace vz::plantor {

// The load command (toolbar Image36): reads floor PisoAtivo's files (the
// architecture from `dxfs` while `arquiteturavelha` is 1) into a copy of the
// state and takes the copy only when every file was read; a missing file, a
// file cut short or damaged, or a count beyond its table is told in the
// message dialog and leaves every table as it was. Returns true when loaded.
bool Image36Click(PlantorState& st, const JanelaPiso& j);

}  // namespace vz::plantor
