#pragma once
// Level and column navigation of the column screen: the active level and its
// working file, the level below that holds the column, the index of the column
// numbers on the active level, and the bars at the active node.
#include <cstdint>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

// Command codes of the step buttons.
enum : int32_t { kNivelAcima = 1002, kNivelAbaixo = 1001, kPilarAnterior = 2001, kPilarSeguinte = 2002 };

// Applies ComandoAtivo to the level (bounded to 0 .. Numero_de_Pisos - 2), opens
// the working files of the active and the lower level, indexes the column
// numbers, reads the floor's nodes and bars and loads both buffers (PilarAtual).
// False (message shown, primeira 99) when a file is missing.
bool MaisMenosPiso(EstadoColunex& s);

// Reloads PILAR and PILARant for PILARREFERENCIA, the lower buffer from the
// nearest lower level that holds the column, and the bars at the node.
bool PilarAtual(EstadoColunex& s);

// Steps to the previous or next column number present on the level (no wrap).
bool PilarMaisMenos(EstadoColunex& s);

// "+" beside the bar number: the next bar at the node becomes the reference bar
// (buffer only).
void ProximaBarra(EstadoColunex& s);

// Writes PILAR as record PILARREFERENCIA of the active level. The screen's file
// is reopened when a report or a run closed it; false (message shown) when the
// level's file or the record is not there.
bool GravaPilarAtivo(EstadoColunex& s);
// The same for PILARant on level PISOANTERIOR.
bool GravaPilarAnterior(EstadoColunex& s);

}  // namespace vz::colunex
