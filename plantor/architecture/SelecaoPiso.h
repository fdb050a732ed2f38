#pragma once
// Which floor and which project the plan editor works on, the floor copy and
// the deletion of element tables, without a window. The main window lends its
// JanelaPiso, the floor-save dialog's state and a yes/no question.
//
// The one rule everything here keeps: the tables in memory are always those
// of floor `PisoAtivo` of project `ObraEmUso`, so a save (also the automatic
// ones) can only write a floor's own tables under its own number. The active
// floor therefore changes only together with a load (or an empty plan for a
// floor that has no files yet), and a floor with unsaved changes is saved or
// kept before it is left.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/architecture/JanelaPiso.h"
#include "plantor/architecture/Salvalancamento.h"
#include "shared/project.h"

namespace vz::plantor {

// Messages (UTF-8), as the engineer reads them.
inline constexpr const char* kMsgObraCancelada = " Leitura da Obra, Cancelada";
inline constexpr const char* kMsgSemPontoBase = " Ponto Base não informado";
inline constexpr const char* kMsgNaoEscalonada = " Arquitetuna ainda não foi escalonada";
inline constexpr const char* kMsgOrigemIgualDestino = " Piso de Origem é igual ao Piso de Destino";
inline constexpr const char* kMsgHaVigas = " Há Vigas neste Piso, primeiro apague as vigas";
inline constexpr const char* kMsgHaLajes = " Há lajes neste Piso, primeiro apague as lajes";
inline constexpr const char* kMsgSalveAntes = "Salve os Dados Antes de Mudar de Piso";
inline constexpr const char* kPerguntaSalvar =
    "O Piso Ativo tem alterações não salvas.\nSalvar o piso antes de mudar?";

// What the floor-change commands need besides JanelaPiso.
struct TrocaDePiso {
  bool naoSalvo = false;  // the unsaved marker Image100 is shown
  // Asks whether the changed floor is to be saved first; true for "Sim". Without
  // one the answer is "Não": the floor is kept and nothing changes.
  std::function<bool(const std::string& texto)> perguntaSalvar;
};

// The number of floors the commands step through: the header's count bounded
// to 1..24, so no per-floor array is ever indexed beyond its end.
int32_t PisosDaObra(const CabecalhoObra& cab);

// Whether floor `piso` of `obra` has any file of the set (or the journal of a
// save in progress).
bool PisoTemArquivos(const std::string& obra, int32_t piso);

// Empties every table of the floor: the plan of a floor without files. The
// colours, display options, view, project header and active floor stay.
void LimpaPiso(PlantorState& st);

// Makes `novoPiso` (bounded to the project's floors) the active floor: a
// changed floor is first saved after the question (a "Não" or a failed save
// leaves everything as it was), then the new floor is loaded, or shown empty
// when it has no files yet. A load that fails keeps the previous floor active
// with its tables. With `sempreCarrega` false, a step that stays on the same
// floor does nothing. `arquiteturavelha` (1: architecture from `dxfs`) is
// used by this load only. The writer's floor (`dlg.PisoDestino`) follows.
// True when the floor was (re)loaded.
bool TrocaPiso(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, const TrocaDePiso& t,
               int32_t novoPiso, bool sempreCarrega, int32_t arquiteturavelha = 0);

// ---- Deleting the element tables of the active floor ------------------------
// Each returns false after its critique when refused (nothing deleted); the
// caller then shows the unsaved marker and redraws on success.

// Columns: refused while the floor has beams.
bool DeletaPilares(PlantorState& st);
// Beams: refused while the floor has slabs. Clears with them everything that
// points at a beam: the bars, the openings cut into them, the links, the
// junctions and the bar-end entries, and the beam selection.
bool DeletaVigas(PlantorState& st);
// Slabs and doors/windows: never refused.
void DeletaLajes(PlantorState& st);
void DeletaJanelas(PlantorState& st);

// ---- Floor copy ------------------------------------------------------------------

enum class TipoCopia {
  SomentePilares,  // Button132 "Copia Somente Pilares"
  PilaresEVigas,   // Button131 "Copia Pilares e Vigas."
  Tudo,            // Button128 "Copia Pilares, Vigas, Lajes etc."
};

// The record counts written to the destination.
struct ContagensDestino {
  int32_t NuBarrasVigaDestino = 0;
  int32_t numerojanelasDestino = 0;
  int32_t NumeroDeVigasDestino = 0;
  int32_t nuvinculosDestino = 0;
  int32_t NumeroDeLajesDestino = 0;
  bool operator==(const ContagensDestino&) const = default;
};

// The counts of a copy: by the button, all zero when the destination is the
// foundation (the last floor), which receives only columns.
ContagensDestino ContagensDaCopia(const PlantorState& st, TipoCopia tipo, int32_t pisoDestino);

// The copy panel's opening check: false after " Ponto Base não informado".
bool PodeAbrirCopia(const PlantorState& st);

// Copies the active floor onto `pisoDestino`. Every refusal comes before
// anything is written: no drawing (silent), unscaled drawing, no base point, a
// destination outside the project, the active floor itself, and a copy
// without the architecture onto a floor that has none (it could never be
// loaded). A changed active floor is saved to its own files first (a failed
// save stops the copy). The destination's files are written as one set from a
// copy of the tables, so the active floor's tables are not touched, and the
// writer is left aimed at the active floor again. `tipochamada` 99 for the
// write: no architecture-mode copies into `dxfs`. True when written.
bool CopiaPiso(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, bool naoSalvo, TipoCopia tipo,
               int32_t pisoDestino, bool copiaArquitetura);

// ---- Opening another project -----------------------------------------------------

// The project code in a chosen header file name: its last path component up to
// its last '.', refused (nothing) when it is not a safe code of at most 11
// characters.
std::optional<std::string> CodigoDaObraEscolhida(const std::filesystem::path& escolhido);

// "Ler outra Obra": `escolhido` is the file the dialog returned (nothing when
// cancelled). Refused with a critique, nothing changed: a cancelled dialog, an
// unsafe name, a project without a readable header or with a floor count
// outside 1..24. A changed floor is saved after the question (a "Não" or a
// failed save leaves everything as it was). Then floor 1 of the new project
// is loaded (or shown empty) and `ObraAtiva.par` rewritten with the code, 1
// and 1. On success `obraNova` holds the code; the header is in st.Cabecalho.
bool LerOutraObra(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, const TrocaDePiso& t,
                  const std::optional<std::filesystem::path>& escolhido, std::string* obraNova);

}  // namespace vz::plantor
