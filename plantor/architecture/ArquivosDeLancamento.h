#pragma once
// The floor file set: the whole layout of one floor (architecture with its
// layers, snap points and auxiliary lines, columns, beams and bars, openings,
// slabs, links and junction tables) as text files of one value a line in the
// project folder, each named after the floor number. Other copies of this
// program read the same files, so the layouts and printf forms are fixed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/architecture/LinhasLancamento.h"

namespace vz::plantor {

// One file of the set.
enum class ArquivoPiso {
  Cabecalho,      // piso%d.plev10
  Layers,         // layer%d.plev10
  Pontos,         // ponto%d.plev10
  Linhas,         // linha%d.plev10
  Circulos,       // circu%d.plev10
  Arcos,          // arco%d.plev10
  Polilines,      // polili%d.plev10
  LadosPoli,      // ladospoli%d.plev10
  Textos,         // text%d.plev10
  LinhasAux,      // laux%d.plev10
  Vinculos,       // <obra>%d.vincvg, in the project folder itself
  Vigas,          // Vigas%d.plev10
  Barras,         // barrasviga%d.plev10
  Janelas,        // portJanela%d.plev10
  Juncoes,        // expandejuncao%d.plev10
  Pilares,        // pilar%d.plev10
  Lajes,          // lajes%d.plev10
};

// Where an architecture file lies: `projeto`, or the architecture-mode copy in `dxfs`.
enum class PastaArquitetura { Projeto, Dxfs };

// The file's name (without folder) for floor `piso` of project `obra`.
std::string NomeArquivoPiso(ArquivoPiso a, const std::string& obra, int32_t piso);
// Its full path. Architecture files go to `pasta`; the link file lies in the
// project folder, every other file in `projeto`.
std::filesystem::path CaminhoArquivoPiso(ArquivoPiso a, const std::string& obra, int32_t piso,
                                         PastaArquitetura pasta = PastaArquitetura::Projeto);
// The journal of a save of the set in progress (piso%d.gravacao in `projeto`):
// present only while a save commits, or after one was interrupted.
std::filesystem::path CaminhoDiarioDoPiso(const std::string& obra, int32_t piso);

// Lines per record (or per file where the file has no records).
inline constexpr int kLinhasCabecalho = 29;
inline constexpr int kLinhasLayer = 3;
inline constexpr int kLinhasPonto = 6;
inline constexpr int kLinhasLinha = 6;
inline constexpr int kLinhasCirculo = 4;
inline constexpr int kLinhasArco = 6;
inline constexpr int kLinhasPoliline = 4;
inline constexpr int kLinhasLadosPoli = 2 * kMaxLadosPoliline;  // 12022, whatever the polylines
inline constexpr int kLinhasTexto = 6;
inline constexpr int kLinhasLinhaAux = 5;
inline constexpr int kLinhasVinculo = 6;
inline constexpr int kLinhasViga = 123;
inline constexpr int kLinhasBarra = 79;
inline constexpr int kLinhasJanela = 12;
inline constexpr int kLinhasPilar = 108;
inline constexpr int kLinhasLaje = 306;

// View values that travel in the floor header but live in the window.
struct ZoomDoPiso {
  double DeltaZoom = 0;
  double DeltaZoomINOUT = 0;
};

// The contents of each file. `n` is the number of records to write (the
// first ones of the table); the architecture files and the columns, junctions
// and bar ends are always written with their own counts.
std::string EscreveCabecalho(const PlantorState& st, const ZoomDoPiso& z);
std::string EscreveLayers(const PlantorState& st);
std::string EscrevePontos(const PlantorState& st);
std::string EscreveLinhas(const PlantorState& st);
std::string EscreveCirculos(const PlantorState& st);
std::string EscreveArcos(const PlantorState& st);
std::string EscrevePolilines(const PlantorState& st);
std::string EscreveLadosPoli(const PlantorState& st);
std::string EscreveTextos(const PlantorState& st);
std::string EscreveLinhasAux(const PlantorState& st);
std::string EscreveVinculos(const PlantorState& st, int32_t n);
std::string EscreveVigas(const PlantorState& st, int32_t n);
std::string EscreveBarras(const PlantorState& st, int32_t n);
std::string EscreveJanelas(const PlantorState& st, int32_t n);
std::string EscreveJuncoes(const PlantorState& st);
std::string EscrevePilares(const PlantorState& st);
std::string EscreveLajes(const PlantorState& st, int32_t n);

// Before the beams are written: a rectangular beam's bars lose their flange
// sizes, and bars whose centre line is shorter than 0.0001 m in x and in y
// are taken out of their beam's list (the bar records stay in the table).
// Beams 1 to `numeroDeVigas`; changes the tables in memory.
void LimpaBarrasDasVigas(PlantorState& st, int32_t numeroDeVigas);

// What the writer writes and where.
struct DestinoLancamento {
  int32_t PisoAtual = 1;         // floor number in every file name
  int32_t salvaArquitetura = 1;  // 1: header and architecture files into `projeto`
  int32_t tipochamada = 0;       // 10: also into `dxfs`
  int32_t NuBarrasVigaDestino = 0;
  int32_t numerojanelasDestino = 0;
  int32_t NumeroDeVigasDestino = 0;
  int32_t nuvinculosDestino = 0;
  int32_t NumeroDeLajesDestino = 0;
};

// Writes the set of floor `d.PisoAtual`: runs the clean-up, builds every file
// and commits them as one set through the floor's journal (a save interrupted
// earlier is finished first). False with `erro` (Portuguese, naming the file)
// when any could not be written; the previous files then stay as they were.
// `processaMensagens` runs between groups of files; `renomeia` replaces the
// rename step (tests).
bool GravaArquivosDeLancamento(PlantorState& st, const std::string& obra, const DestinoLancamento& d,
                               const ZoomDoPiso& z, std::string* erro,
                               const std::function<void()>& processaMensagens = {},
                               const GravacaoDoPiso::Renomeia& renomeia = {});

// Caption of the load's critiques (two blanks between the words).
inline constexpr const char* kTituloCriticaDados = " Crítica  de dados ";

// The result of reading a set: on failure the critique to show.
struct LeituraDoPiso {
  bool ok = false;
  std::string texto;  // UTF-8
};

// Reads the set of floor `piso` into `st`, in the load's order (a save that
// was interrupted is finished or undone first, as its journal says), stopping at
// the first missing file that has a message, a file that ends early or holds
// something that is not its value, or a count beyond its table. Fills only
// what the files hold (the seventh integer of a link and the entries beyond
// each count keep what `st` held). The caller reads into a copy of its state
// and keeps the copy only when this succeeds.
LeituraDoPiso LeArquivosDeLancamento(PlantorState& st, ZoomDoPiso& z, const std::string& obra, int32_t piso,
                                     bool arquiteturavelha,
                                     const std::function<void()>& processaMensagens = {});

}  // namespace vz::plantor
