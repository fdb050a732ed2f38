#pragma once
// Loading a floor's calculation model into the beam program: nodes, bars,
// beam records (their beam numbers refreshed from the bars) and node/column
// records, with the refusals that keep a floor from being designed. The beam
// file (twice) and the node/column file stay open for the later commands.
#include "shared/messages.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

enum class ResultadoCarga {
  Carregado,          // model loaded; VigaAtiva = first beam in use (0 = none)
  ObraPadrao,         // the standard project PAD00
  SemArquivos,        // a model file is missing or unreadable
  AcimaDaCapacidade,  // more nodes, bars or beam records than the tables hold
  Fundacao,           // the foundation floor has no beams
  PontosAlterados,    // node types changed since the slabs were calculated
};

// The routine LePonViPi, on `st.PisoAtivo` of `st.ObraEmUso`. Critiques go
// to `msg` with the title "Critica do Calculo de Vigas". The caller closes
// the floor's files (fecharArquivosPiso) before loading another floor.
ResultadoCarga LePonViPi(EstadoTravex& st, MessageSink& msg);

// Writes the active beam's buffer back to its record (when there is one and
// the beam file is open).
ResultadoSimples salvarVigaAtiva(EstadoTravex& st);
// Closes the beam file (both handles) and the node/column file; only what is
// open.
void fecharArquivosPiso(EstadoTravex& st);

}  // namespace vz::travex
