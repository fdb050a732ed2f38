#pragma once
// Start and end of a beam program session, without the window: the active
// project with its header, the option flags, materials and parameters, the
// first floor and its saved sections; and at the end the active beam stored,
// the floor's files closed and the option flags written back.
#include <string>

#include "shared/messages.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

// The active project: line 1 of tabelas/ObraAtiva.par. A code that is not a
// safe project code (empty, longer than 11 characters, a separator or "..")
// or a project without its header falls back to CUR01, and ObraAtiva.par is
// rewritten as "CUR01", "1", "1"; `aviso` then says why (UTF-8), for the
// message dialog once it exists.
struct ObraAtivaViga {
  std::string ObraEmUso;
  bool temCabecalho = false;
  CabecalhoObra Cabecalho;
  std::string aviso;
};
ObraAtivaViga carregaObraAtivaViga();

struct Arranque {
  std::string avisoObra;      // fallback to CUR01, for the message dialog
  bool opcoesCriadas = false;  // CalcViga.txt was missing and has been created
  bool carregou = false;       // LePonViPi ran
  ResultadoCarga carga = ResultadoCarga::SemArquivos;
  LeituraSecoes secoes;
};

// The start-up sequence on a fresh state. Critiques go to `msg` in order;
// a materials or parameters file that cannot be used stops it before any
// floor is loaded (`st.arranqueCompleto` stays false, `st.motivoParada` says
// why).
Arranque iniciaTravex(EstadoTravex& st, MessageSink& msg);

// The saved sections of the active floor: every entry from the proposed
// width and height as the window shows them (whole numbers), then the file's
// entries. Used at start and by the floor change.
LeituraSecoes leSecoesDoPiso(EstadoTravex& st, float bwProposto, float altProposta);

// "Ok": stores the active beam, closes the floor's files and writes the
// option flags `opcoes` (the window's boxes) to CalcViga.txt. A failure is
// returned after everything that could be done has been done.
ResultadoSimples finalizaTravex(EstadoTravex& st, const OpcoesCalculo& opcoes);

}  // namespace vz::travex
