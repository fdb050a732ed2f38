#pragma once
// The beam commands that act on beams already entered, as plain operations on
// the floor's tables: the beam pick, the removal of a beam with the
// junctions other beams had with it, the span-by-span alteration of a beam,
// the stepping through beams, the undo of the last beam entry, the split of a
// beam at a column placed on it and the column data saved from the column
// alteration panel. Critiques go to the state's message sink; the window
// shows the panels, redraws and marks the floor unsaved.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plantor/PlantorState.h"

namespace vz::plantor {

inline constexpr const char* kTituloRetiradaVigas = " Crítica da Retirada de Vigas ";
inline constexpr const char* kTituloAlteracaoVigas = " Crítica da Alteração de Vigas ";
inline constexpr const char* kMsgSemVigas = " Não há viga informada.";
inline constexpr const char* kMsgVigaDeLaje = " Esta viga pertence a uma Laje, primeiro Retire a Laje";
inline constexpr const char* kMsgBordoLivre = " Viga de Fechamento de Bordo Livre,  somente Incluir e Retirar";
inline constexpr float kMaiorCargaPilar = 500.0f;  // kg, point load of a column

// ---- Picks ---------------------------------------------------------------------

// (The slab pick is the slab commands' LajeMaisProxima.)

// The beam with bars whose reference bar's centre line, taken as an infinite
// line, passes nearest to (xp, yp); the first of equal distances; 0 when the
// floor has no beam with bars (the alter and remove picks then do nothing).
// The reference bar is the first bar k >= 2 whose slope equals bar k-1's
// (within 1e-5), else bar 1.
int32_t ProcuraViga(const PlantorState& st, double xp, double yp);

// ---- Removal ------------------------------------------------------------------

// "Retirar" and "Alterar" of the beam panel: false with the critique
// " Não há viga informada." when the floor has no beam with bars.
bool HaVigasParaManipular(const PlantorState& st);

// The first slab (from 1) whose contour uses beam `viga`: a contour entry of at
// most 300 equal to a column a bar of the beam starts or ends on, or a larger
// entry (first beam x 1000 + second beam) naming the beam; 0 for none.
int32_t LajeQueUsaViga(const PlantorState& st, int32_t viga, int32_t aPartirDe = 1);

// Removes beam `viga` ("Sim" of "Confirma retirada Viga"): refused with a
// critique, nothing changed, when a slab uses it or it is no beam with bars.
// Its bars are marked removed (end column 9999) and its record kept with no
// bars; every junction other beams had with it is undone (a start or end left
// without junctions becomes free, an inner node without junctions joins its
// two bars); openings cut into it go with it. The count drops when it was the
// last record. True when removed.
bool RetiraViga(PlantorState& st, int32_t viga);

// ---- Alteration, span by span ---------------------------------------------------

// What the beam panel holds for one span.
struct DadosVao {
  int32_t apelido = 0;       // apelidoviga: the beam's number
  float rebaixo = 0;         // Edit25, cm
  float reboco = 0;          // Edit27, total plaster, cm
  float alturaParede = 0;    // Edit28, cm
  float h = 0;               // Edit21, cm
  float cargaExtra = 0;      // Edit52, kg/m
  int32_t tipoParede = 0;    // NumeroTIJOLOS
  int32_t tipoRevestimento = 0;  // NumeroAPLICAS
};

// The panel's texts, as typed (decimal comma).
struct TextosVao {
  std::string apelidoviga, Edit25, Edit27, Edit28, Edit21, Edit52;
  int32_t NumeroTIJOLOS = 0, NumeroAPLICAS = 0;
};

// Reads the panel: every field must be a number (the beam's number a whole
// one, none negative); otherwise a critique naming the field and nothing.
std::optional<DadosVao> LeDadosVao(const PlantorState& st, const TextosVao& t);

// The span `vao` (position in the beam's bar list) of beam `viga` as the
// panel shows it.
DadosVao DadosDoVao(const PlantorState& st, int32_t viga, int32_t vao);

// Stores `d` into span `vao` of beam `viga` (the number into the beam).
void GuardaVao(PlantorState& st, int32_t viga, int32_t vao, const DadosVao& d);

// Span "+" (passo 1) and "-" (passo -1): the panel is stored into the active
// span, then VaoAtivo moves within 1 .. the bar count. Nothing is stored and
// the span stays when the panel does not read (critique). Returns the new
// active span, or nothing when refused or when no beam is selected.
std::optional<int32_t> MudaVao(PlantorState& st, const TextosVao& t, int32_t passo);

// "Salva" of the alteration: the panel stored into the active span (the
// selection is then cleared by the caller). False when refused.
bool SalvaVao(PlantorState& st, const TextosVao& t);

// "H Parede H Viga P/Todos": h and wall height for every bar of the selected
// beam. False with a critique when a field is not a number.
bool HParaTodosOsVaos(PlantorState& st, std::string_view Edit21, std::string_view Edit28);

// Beam stepping "+"/"-" of the removal panel.
enum class PassoDeViga {
  Nenhuma,      // no beam to step to
  SemBarras,    // a removed beam reached: nothing more
  BordoLivre,   // a free-edge closing beam: critique shown
  Mostra,       // the beam's span 1 is to be shown (VaoAtivo = 1)
};
PassoDeViga PassoViga(PlantorState& st, int32_t passo);

// ---- Undo of the last beam entry ----------------------------------------------------
// "Desfaz. Vg" puts the beam tables back as they were before the last beam
// was entered, leaving every other unsaved change of the floor in place (the
// window stays open). The beam entry keeps the tables before and after it
// creates the beam; the undo is refused when the beam tables, slabs or
// openings changed since.
class DesfazViga {
 public:
  DesfazViga();
  ~DesfazViga();
  DesfazViga(const DesfazViga&) = delete;
  DesfazViga& operator=(const DesfazViga&) = delete;

  void antesDaViga(const PlantorState& st);   // before "Cria A Viga" changes the tables
  void depoisDaViga(const PlantorState& st);  // once it has created the beam
  bool disponivel() const;
  void esquece();  // after a save, a load or an import: nothing to undo
  // True when undone; otherwise a critique and nothing changed.
  bool desfaz(PlantorState& st);

 private:
  struct Tabelas;
  std::unique_ptr<Tabelas> antes_, depois_;
};

// ---- Columns placed on beams ---------------------------------------------------

struct DivisaoNoPilar {
  int32_t viga = 0;           // the beam split, 0 when none passes through the column
  int32_t lajesRetiradas = 0;
};

// Splits the first beam (table order) whose bar crosses two edges of column
// `pilar`: the bar ends at the edge nearer its start and a new bar, a copy of
// it, starts at the far edge, both ends resting on the column. A beam that
// only touches the column at a bar end (one edge crossed) is not split: a
// critique says so. Slabs that used the split beam are removed, each with its
// message, and the slab table is compacted. Refused, nothing changed, when
// the beam or bar table is full.
DivisaoNoPilar IncluiPilarEmViga(PlantorState& st, int32_t pilar);

// "Salva Pilar" for column `pilar`: its number (apelidopilar), whether it is
// born on this floor (PilarNovo, refused on a repeating floor) and its point
// load in kg (Edit67). Every field is read first: a field that does not read,
// or a load above 500 kg, is a critique and changes nothing of what it would
// have stored. `qtdRepete` is the active floor's repetition count.
bool SalvaPilar(PlantorState& st, int32_t pilar, std::string_view apelidopilar, bool PilarNovo,
                std::string_view Edit67, int32_t qtdRepete);

}  // namespace vz::plantor
