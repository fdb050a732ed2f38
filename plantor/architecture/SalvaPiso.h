#pragma once
// The save floor command of the plan editor with its slab-edge pass, and the
// save on close.
#include <cstdint>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/architecture/JanelaPiso.h"
#include "plantor/architecture/Salvalancamento.h"

namespace vz::plantor {

// ---- Slab-edge pass ---------------------------------------------------------

// A contour vertex written as a beam meeting (1000 x p + q) becomes the number
// of the junction of beams p and q (300 + j) when the junction table has it;
// any other identifier is returned unchanged.
int32_t TraduzVertice(const PlantorState& st, int32_t id);

// For every slab: its plan area and equivalent spans, and for the slabs with
// an automatic contour the lengths their edges share with other slabs or lay
// on free-edge beams, and from them the support condition of their four sides
// (CodigoBordo). Slabs whose contour was given by hand keep the conditions
// set in the edge panel.
void CalculaBordosLajes(PlantorState& st);

// ---- Commands -----------------------------------------------------------------

// Marks the active floor's beam records of the calculation model as not
// calculated (status 0), only within the records its beam file holds. A
// missing file is passed over; false with `erro` when the file could not be
// read or written.
bool AlterouDadosCalculo(const std::string& obra, int32_t piso, int32_t numeroDeVigas, std::string* erro = nullptr);

// The save command (toolbar Image35 and the unsaved marker Image100). Refuses
// without a drawing (silently), with an unscaled drawing or without a base
// point (critiques), changing nothing. On the foundation floor the beams,
// bars, openings, links and slabs are emptied before the write. Returns true
// when the floor's files were written; a failed write is told in the message
// dialog and the unsaved marker stays.
bool Image35Click(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j);

// The close path: with the unsaved marker showing, the message
// "Piso Ativo não tinha sido  Salvo" and then the save command.
bool SalvaAoFechar(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, bool marcadorNaoSalvoVisivel);

}  // namespace vz::plantor
