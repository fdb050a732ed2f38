#pragma once
// The pick steps of the architecture commands, as the canvas dispatcher runs
// them: the two points of the scaling, the base point, the points of an
// auxiliary line and the lower-left point of the drawing adjustment.
#include <cstdint>
#include <optional>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/architecture/Escalonamento.h"
#include "plantor/architecture/LinhasAuxiliares.h"
#include "plantor/elements/DespachoCanvas.h"

namespace vz::plantor {

// A world point where the step wants the pick marker.
struct Marca {
  double x = 0, y = 0;
};

// Scaling point: the nearest snap point becomes the first point, or the
// second once a first is held. `segundo` tells the window to open the
// length panel. With no snap point at all the click ends with " Ponto não
// encontrado".
Seguimento PickEscala(const PlantorState& st, PontosEscolhidos& p, double xp, double yp, std::optional<Marca>& marca,
                      bool& segundo);

// Base point: the nearest snap point goes into pontobasex, pontobasey.
Seguimento PickPontoBase(PlantorState& st, PontosEscolhidos& p, double xp, double yp, std::optional<Marca>& marca);

// The base point as the panel shows it: three decimals, decimal comma.
std::string TextoCotaPontoBase(double v);

// Auxiliary-line point. With "Usa a Posição do Mouse" the click itself is
// the first, then the second point (two equal points are refused); on a
// beam being entered on columns, the nearest column outline point; else the
// window search over every kind into pontodxf1. `mostraPainel` asks for
// Panel9 again, `escondeUsaMouse` for the box to hide after a first mouse
// point.
Seguimento PickPontoAuxiliar(PlantorState& st, const EstadoLinhasAuxiliares& aux, PontosEscolhidos& p, double xp,
                             double yp, int32_t manipulaviga, std::optional<Marca>& marca, bool& mostraPainel,
                             bool& escondeUsaMouse);

// Column references of a beam kept by the auxiliary-line pick on columns.
inline constexpr int32_t kMaxPilaresReferencia = 12;

}  // namespace vz::plantor
