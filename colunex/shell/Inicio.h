#pragma once
// Start-up of the column program: the active project (read with the suite's one
// project-code reader and limit), its header, the materials and parameters, and
// the names of the physical levels.
#include <cstdint>
#include <string>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

struct Inicio {
  bool cabecalhoLido = false;       // the project header was read
  bool reescreveuObraAtiva = false; // the named project had no header: CUR01 taken
  bool configuracaoLida = false;    // materials and parameters read and usable: the take-down may run
};

// Reads tabelas/ObraAtiva.par; a project without a header (or a code that is not
// a safe project code) falls back to CUR01 and rewrites the file as "CUR01", "1",
// "1". Then the header, the materials "%s.MPI" and the parameters "%s.PPI"; a
// missing or refused file shows its message and stops there.
Inicio IniciaColunex(EstadoColunex& s);

// A number of levels kept per section search below 1 would repeat the search on
// every level and let the bar escalation run to the largest bar: refused.
bool verificaReduzcada(const ConfiguracaoPilar& cfg, MessageSink& msg);

// Display name (UTF-8) of a physical level: the floor type's name, prefixed with
// its repetition counted from below ("3º Tipo", with the ordinal indicator) when the type repeats.
std::string NomePisosTemppi(const EstadoColunex& s, int32_t nivel);

// The lowest level of floor type t (the level whose working copy is written back
// into the floor-type file), or -1 when no level belongs to t.
int32_t nivelDoPiso(const EstadoPilar& st, int32_t piso);

}  // namespace vz::colunex
