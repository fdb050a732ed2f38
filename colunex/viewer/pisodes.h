#pragma once
// Floor data of the column program's floor plan viewer: the project's display
// settings, the floor's nodes, bars, doors and windows, slab marks,
// architecture lines and reference axes, and the node/column records of the
// level shown. The viewer keeps its own copies, apart from the design
// engine's tables, and only reads: viewing never writes or creates a file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/model/registros.h"

namespace vz::colunex {

struct TPortaJanelaPJ {
  int32_t v1 = 0;
  int32_t tipo = 0;  // 0 door, above 0 window, below 0 not drawn
  int32_t v3 = 0, v4 = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mm
};
static_assert(sizeof(TPortaJanelaPJ) == 32);

struct TLajeXY {
  int32_t x = 0, y = 0, numero = 0;
};

struct TLinhaArquitetura {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mm
};

// Capacities of the viewer's tables.
inline constexpr int32_t kMaxPontosDes = 1499;
inline constexpr int32_t kMaxBarrasDes = 999;
inline constexpr int32_t kMaxPortaJanelasDes = 299;
inline constexpr int32_t kMaxLajesDes = 300;  // entries 0..299
inline constexpr int32_t kMaxLinhasArquitetura = 15000;
inline constexpr int32_t kMaxEixos = 60;

// Display settings of the plan ("%s.pd"), colour indexes into the palette.
struct ExibicaoPlanta {
  int32_t corpilardes = 0, corptdes = 0, corlinauxdes = 0, corfundodes = 0, corbrdes = 0, corpjdes = 0,
          corljdes = 0, corvgdes = 0;
  int32_t mostralinauxdes = 0, mostranomepontodes = 0, mostranomelajedes = 0, mostranomebordodes = 0,
          mostranomevigades = 0, mostranomebarrades = 0, mostranomepjdes = 0, cursorauxdes = 0, mostradxfdes = 0,
          mostrapilardes = 1, mostravigades = 0;
  int32_t Limitexdes = 19000, Limiteydes = 19000;
  std::array<int32_t, kMaxEixos + 1> xl{}, yl{};  // entries 1..60; 0 or less: no axis
};

// Reads the display file; false when it is missing (`e` unchanged). A file
// cut short or garbled keeps what was read and sets `mensagem`.
bool LeExibicaoPlanta(const std::filesystem::path& arquivo, double multiplicador, ExibicaoPlanta& e,
                      std::string& mensagem);

// The viewer's floor (tables from index 1 as vectors from 0: node n is
// Pontosdes[n - 1]).
struct PisoViewer {
  std::vector<TPontoCalculo> Pontosdes;
  std::vector<TBarraCalculo> Barrasdes;
  std::vector<TPortaJanelaPJ> PortaJanelasdes;
  std::vector<TLajeXY> Lajesxydes;  // from record 0
  std::vector<TLinhaArquitetura> DXF;
  // Node/column records of the level, indexed by node number (entry 0 is
  // record 0); nodes beyond the file read as all-zero records.
  std::vector<TPilarCalculo> PILARdes;
  int32_t NR_PILARdes = 0;

  const TPilarCalculo& pilarDoNo(int32_t n) const;
};

struct EntradaPiso {
  std::string obra;
  int32_t piso = 1;         // floor type: node, bar, opening, slab and architecture files
  int32_t nivel = 0;        // physical level: the working node/column records
  double multiplicador = 1.0;
};

struct ResultadoPiso {
  std::string mensagem;  // what was missing, garbled or did not fit, once per table
};

// LeDadosDoPisoAtivo: replaces `p` wholly with the floor of `e`; updates the
// display settings `x` from the project's display file when there is one.
// Nodes of the project's control list that this floor's node file lacks are
// added in memory (negated x, node kind 2, a column record numbered after the
// node); nothing is written.
ResultadoPiso LeDadosDoPisoAtivo(const EntradaPiso& e, PisoViewer& p, ExibicaoPlanta& x);

// Architecture lines of "%shig.%d" from its text (numbers with ',' or '.' as
// decimal separator, the line whose x1 is -1 ends the list). Lines beyond
// the capacity are counted into `excedentes`, lines without four numbers
// into `ruins`.
std::vector<TLinhaArquitetura> LeLinhasArquitetura(std::string_view texto, int32_t& excedentes, int32_t& ruins);

}  // namespace vz::colunex
